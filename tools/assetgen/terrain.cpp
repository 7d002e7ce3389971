// Ground: chip sheets, coast autotiles, trees, flower beds and the map image.
#include <functional>

#include "tools/assetgen/assetgen.h"

namespace ag {

namespace {

// Position-stable noise so neighbouring tiles continue each other's texture.
uint32_t cell_noise(int x, int y, uint32_t salt) {
  // Multiplies x, y and salt by separate odd constants and sums them in wrapping 32-bit
  // arithmetic. Negative coordinates wrap too, so the y - 1 lookup in grass_at is defined on row
  // 0. The result depends only on these three inputs, so a pixel's texture is fixed by its sheet
  // position and salt, never by drawing order or the Rng.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + salt * 2246822519u;
  // The xor-shift and multiply steps stir the sum so that the low bits, which callers reduce with
  // % 100, % 4 or % 3, vary from cell to cell.
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Buckets a 0–99 roll: under 10 is dark and 10–17 is light. 18–21 gives a mid green only when the
// pixel above rolls under 40; everything else is plain grass. Example: a roll of 20 with 35 above
// gives rgb(90,164,70), but with 60 above it gives pal::grass.
Color grass_at(int x, int y) {
  uint32_t n = cell_noise(x, y, 1) % 100;
  if (n < 10) return pal::grass_dk;
  if (n < 18) return pal::grass_lt;
  if (n < 22 && (cell_noise(x, y - 1, 1) % 100) < 40) return rgb(90, 164, 70);
  return pal::grass;
}

// Salt 2 keeps sand specks independent of the grass pattern at the same position: 12 in 100 pixels
// are dark, 4 are pale and the rest are plain.
Color sand_at(int x, int y) {
  uint32_t n = cell_noise(x, y, 2) % 100;
  if (n < 12) return pal::sand_dk;
  if (n < 16) return rgb(246, 228, 176);
  return pal::sand;
}

Color sea_at(int x, int y) {
  // Mostly the exact authored sea so the darkened sheet matches the backdrop.
  uint32_t n = cell_noise(x / 3, y, 3) % 100;
  // Dividing x by 3 shares one roll across each run of three columns, and x % 3 != 2 lights only
  // the first two of a run. The rare glints (rolls under 5) therefore show as two-pixel dashes.
  if (n < 5 && (x % 3) != 2) return pal::sea_lt;
  return pal::sea;
}

// Salt 4, with 14 dark and 8 light pixels in every 100.
Color soil_at(int x, int y) {
  uint32_t n = cell_noise(x, y, 4) % 100;
  if (n < 14) return pal::soil_dk;
  if (n < 22) return pal::soil_lt;
  return pal::soil;
}

// Only rail_art uses this, for its two outermost rings.
constexpr Color VERGE = rgb(98, 170, 74);  // grass fringe of road sheets (see-through by the sea)

// Edge art of the autotile families; d = distance in pixels from the outside.
using EdgeArt = std::function<Color(int d, int x, int y)>;

// d 0 and 1 give sand with a dark speck wherever the salt-9 roll is divisible by 4. d 2 gives the
// sand texture and d 3 a dark grass line. Deeper pixels use the same grass texture as the ground
// chips, so a hill cell's centre blends with plain grass.
Color hill_art(int d, int x, int y) {
  if (d <= 1) return (cell_noise(x, y, 9) % 4 == 0) ? pal::sand_dk : pal::sand;
  if (d == 2) return sand_at(x, y);
  if (d == 3) return pal::grass_dk;
  return grass_at(x, y);
}

// Rings from the rim inward: foam, then foam mixed with pale blue on a third of the pixels, two
// rows of deep blue and one of light sea. From d 5 on it is the sea texture that ground chip 0
// uses.
Color sea_art(int d, int x, int y) {
  if (d == 0) return pal::foam;
  if (d == 1) return (cell_noise(x, y, 8) % 3 == 0) ? pal::foam : rgb(110, 190, 220);
  if (d <= 3) return rgb(40, 150, 210);
  if (d == 4) return pal::sea_lt;
  return sea_at(x, y);
}

Color road_surface(int kind, int x, int y) {
  switch (kind) {
    case 1: {  // brick
      // Bricks are 4 rows high and 8 wide, and odd rows shift by 4 so the joints stagger. Example:
      // x 5, y 6 is row 1, with bx (5 + 4) % 8 = 1 and y % 4 = 2, so it is brick face. y 7, or x 3
      // on that row, would be mortar.
      int row = y / 4;
      int bx = (x + (row % 2) * 4) % 8;
      if (y % 4 == 3 || bx == 7) return rgb(150, 96, 80);
      // The face colour comes from one roll per (x / 8, row), so all pixels in that span share one
      // of the two reds.
      return (cell_noise(x / 8, row, 5) % 3 == 0) ? rgb(196, 98, 72) : rgb(182, 88, 64);
    }
    case 2: {  // paved
      // Paved: 10 in 100 pixels are dark grey, 6 light, the rest mid grey.
      uint32_t n = cell_noise(x, y, 6) % 100;
      return n < 10 ? rgb(128, 128, 138) : (n < 16 ? rgb(168, 168, 176) : rgb(146, 146, 156));
    }
    default: {  // dirt road
      // Kind 0 and any other unlisted kind land here: 12 in 100 dark, 8 light.
      uint32_t n = cell_noise(x, y, 7) % 100;
      return n < 12 ? rgb(178, 150, 104) : (n < 20 ? rgb(214, 190, 140) : rgb(198, 172, 124));
    }
  }
}

// The shoulder of a road: a shade close to its surface, used nowhere else in the
// sheet. Next to the sea the game keys a road variant on its bottom-left pixel,
// so shoulders (and every block corner, where variants have their corners)
// turn see-through and the coast below shows, while the surface stays.
Color road_verge(int kind) {
  // One shoulder shade per kind. road_art writes the same value at d 0–1 and paint_terrain writes
  // it on block corners, so every pixel meant to turn see-through shares one colour per sheet.
  switch (kind) {
    case 1: return rgb(170, 84, 61);
    case 2: return rgb(138, 138, 149);
    default: return rgb(186, 160, 113);
  }
}

// The lambda captures kind by value, so the returned EdgeArt outlives the call. d 0–1 give the
// shoulder and d 2 a one-pixel kerb shade chosen per kind. Everything deeper is the plain surface
// that road chips 3, 28 and 29 also use.
EdgeArt road_art(int kind) {
  return [kind](int d, int x, int y) -> Color {
    if (d <= 1) return road_verge(kind);
    if (d == 2) return kind == 2 ? rgb(200, 200, 206) : (kind == 1 ? rgb(132, 84, 66) : rgb(164, 136, 92));
    return road_surface(kind, x, y);
  };
}

// Inside each 16-pixel block, rails run along columns and rows 4 and 11, so an interior patch
// shows a crossing. Ties sit on every fourth row or column (remainder 1) between 2 and 13, and
// everything else is gravel. Example: x 20, y 9 gives mx 4, a rail pixel once d is at least 3.
// Since rails start at d 3, d 2 stays plain gravel.
Color rail_art(int d, int x, int y) {
  if (d <= 1) return VERGE;
  int mx = x % 16, my = y % 16;
  bool rail = (d >= 3) && (mx == 4 || mx == 11 || my == 4 || my == 11);
  if (rail) return rgb(120, 124, 136);
  bool tie = (d >= 3) && ((my % 4 == 1 && mx >= 2 && mx <= 13) || (mx % 4 == 1 && my >= 2 && my <= 13));
  if (tie) return pal::wood_dk;
  return (cell_noise(x, y, 10) % 3 == 0) ? rgb(134, 122, 110) : rgb(160, 148, 132);
}

// 32x48 autotile sheet: isolated cell, inner corners, closed 2x2 patch.
Img autotile(const EdgeArt& art) {
  // The canvas starts as colour 0, and the loops below cover all 32x48 pixels: the 16x16 isolated
  // cell at top left, four 8x8 corner pieces at top right, and the 32x32 patch beneath.
  Img img(32, 48, 0);
  // Isolated cell.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) img.put(x, y, art(std::min({x, y, 15 - x, 15 - y}), x, y));
  // Inner corners: the diagonal neighbour is outside.
  for (int q = 0; q < 4; ++q) {
    // q % 2 picks the right half and q / 2 the lower half of the top-right 16x16 area, so the
    // origins are (16,0), (24,0), (16,8) and (24,8).
    int ox = 16 + (q % 2) * 8, oy = (q / 2) * 8;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        // Mirroring makes cx and cy count from each quadrant's outer corner, and std::max gives
        // the Chebyshev distance from it, so the rim is a quarter ring bent around that one corner
        // pixel. Example: q 3 at x 7, y 7 maps to cx 0, cy 0, so sheet pixel (31,15) gets d 0.
        int cx = (q % 2) ? 7 - x : x, cy = (q / 2) ? 7 - y : y;
        // The art receives sheet coordinates, so noise textures continue across neighbouring
        // pieces.
        img.put(ox + x, oy + y, art(std::max(cx, cy), ox + x, oy + y));
      }
  }
  // Closed patch.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) img.put(x, 16 + y, art(std::min({x, y, 31 - x, 31 - y}), x, 16 + y));
  return img;
}

// Chip k fills rows k*16 to k*16+15 of the 16-wide sheet. fill passes the absolute sheet y, so two
// chips with the same art still get different noise. Every k without a case becomes grass. The Rng
// is shared across chips in k order, so adding a random draw to one chip changes the random
// details of all later chips.
void ground_chip(Img& sheet, int k, Rng& r) {
  int oy = k * 16;
  auto fill = [&](const std::function<Color(int, int)>& f) {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) sheet.put(x, oy + y, f(x, oy + y));
  };
  switch (k) {
    case 0: fill(sea_at); break;
    // Road chips reuse the autotile surfaces without shoulders: dirt (kind 0) here, brick (kind 1)
    // at 28 and paved (kind 2) at 29.
    case 3: fill([](int x, int y) { return road_surface(0, x, y); }); break;
    case 28: fill([](int x, int y) { return road_surface(1, x, y); }); break;
    case 29: fill([](int x, int y) { return road_surface(2, x, y); }); break;
    case 4:
      fill(soil_at);
      // Flowers are kept to a 14x14 area inset one pixel from the chip edges.
      art_flowers(sheet, 1, oy + 1, 14, 14, pal::pink, pal::yellow, 10, r);
      break;
    case 5:
      fill(sand_at);
      art_flowers(sheet, 1, oy + 1, 14, 14, pal::orange, pal::yellow, 7, r);
      break;
    case 6:
      fill(soil_at);
      // Dark furrows run through all 16 rows at columns 0, 4, 8 and 12.
      for (int x = 0; x < 16; x += 4) sheet.vline(x, oy, oy + 15, pal::soil_dk);
      break;
    case 7:
    case 8:
      fill(sea_at);
      // Planks cover rows or columns 2–13 over sea, shaded by i % 4 into light, mid, mid and dark.
      // Chip 7 writes (i, j), so the shading changes across columns; chip 8 swaps the axes. Either
      // way a two-pixel sea margin stays on the open sides.
      for (int i = 0; i < 16; ++i) {
        for (int j = 2; j < 14; ++j) {
          Color c = (i % 4 == 3) ? pal::wood_dk : ((i % 4 == 0) ? pal::wood_lt : pal::wood);
          if (k == 7) sheet.put(i, oy + j, c); else sheet.put(j, oy + i, c);
        }
      }
      break;
    case 10:
    case 11:
    case 12:
      fill(sand_at);
      // The pebble count falls as k rises: (12 - k) * 3 gives 6 for chip 10, 3 for chip 11 and 0
      // for chip 12, which stays plain sand. Each pebble is a 3x2 dark patch with a shadow line
      // beneath it.
      for (int n = 0; n < (12 - k) * 3; ++n) {
        int x = r.range(1, 12), y = r.range(1, 12);
        sheet.rect(x, oy + y, 3, 2, pal::sand_dk);
        sheet.hline(x, x + 2, oy + y + 2, rgb(190, 164, 104));
      }
      break;
    case 19: fill(soil_at); break;
    case 27:
      fill(soil_at);
      // Two nested ovals give a pit with a darker centre.
      sheet.oval(2, oy + 3, 12, 10, rgb(70, 52, 40));
      sheet.oval(4, oy + 5, 8, 6, rgb(46, 36, 30));
      break;
    // A fixed d of 8 is past the d <= 1 verge and meets the d >= 3 rule, so the chip shows rails,
    // ties and gravel with no verge.
    case 31: fill([](int x, int y) { return rail_art(8, x, y); }); break;
    default: fill(grass_at); break;
  }
}

// Each upper chip is drawn on its own 16x16 canvas filled with KEY, then copied into slot k of the
// sheet. Values of k with no case leave the chip all KEY. As with the ground chips, the shared Rng
// is consumed in k order.
void upper_chip(Img& sheet, int k, Rng& r) {
  int oy = k * 16;
  Img c(16, 16, KEY);
  c.reserved = KEY;
  switch (k) {
    case 2:  // herbs
      for (int i = 0; i < 4; ++i) {
        // Four herb stalks sit three columns apart, jittered randomly in x and y. Each is two
        // lines from a shared base plus a tip pixel.
        int x = 2 + i * 3 + r.range(0, 1), y = 6 + r.range(0, 4);
        c.line(x, y + 6, x - 1, y, pal::leaf);
        c.line(x, y + 6, x + 2, y + 1, pal::leaf_lt);
        c.put(x - 1, y - 1, pal::leaf_lt);
      }
      break;
    case 3:  // mushrooms
      for (int i = 0; i < 3; ++i) {
        // Three mushrooms four columns apart; the middle one is orange and sits three rows lower.
        int x = 2 + i * 4, y = 7 + (i % 2) * 3;
        c.rect(x + 1, y + 2, 2, 3, pal::cream);
        c.oval(x - 1, y - 1, 6, 4, i == 1 ? pal::orange : pal::red);
        c.put(x + 1, y, pal::cream);
      }
      break;
    case 7: art_tree(c, 1, 0, 14, TREE_ROUND, AUTUMN, r); break;
    case 8: art_tree(c, 1, 0, 14, TREE_ROUND, WINTER, r); break;
    case 9: art_tree(c, 1, 0, 14, TREE_ROUND, SUMMER, r); break;
    case 10:
    case 11:
      // Chips 10 and 11 share a dark rock with five rust-coloured flecks, and chip 11 adds a snow
      // band on top.
      art_rock(c, 1, 4, 14, 11, pal::stone_dk, r);
      for (int i = 0; i < 5; ++i) c.rect(r.range(3, 11), r.range(6, 12), 2, 1, rgb(196, 120, 80));
      if (k == 11) c.rect(3, 4, 10, 2, pal::snow);
      break;
    case 12:
    case 13:
      // The two triangles share the apex (8,1): a lit left face and a shaded right face. Chip 12
      // gets a white cap, chip 13 a grey one.
      c.tri(0, 15, 8, 1, 15, 15, rgb(120, 112, 104));
      c.tri(8, 1, 15, 15, 10, 15, rgb(92, 86, 80));
      if (k == 12) c.tri(5, 6, 8, 1, 11, 6, pal::snow);
      else c.tri(6, 4, 8, 1, 10, 4, rgb(170, 164, 156));
      break;
    case 14: art_tree(c, 1, 0, 14, TREE_APPLE, SUMMER, r); break;
    case 16:  // wild grass tufts
      for (int i = 0; i < 6; ++i) {
        int x = r.range(1, 13), y = r.range(4, 13);
        c.line(x, y + 2, x - 1, y, pal::grass_lt);
        c.line(x + 1, y + 2, x + 1, y - 1, pal::grass_dk);
        c.line(x + 2, y + 2, x + 3, y, pal::grass_lt);
      }
      break;
    // Small trees are drawn at (3,3) with size 10, leaving a border around them that the size-14
    // trees fill.
    case 17: art_tree(c, 3, 3, 10, TREE_SMALL, SUMMER, r); break;
    case 18: art_tree(c, 3, 3, 10, TREE_SMALL, WINTER, r); break;
    case 21: art_tree(c, 1, 0, 14, TREE_ORANGE, SUMMER, r); break;
    case 22: art_tree(c, 1, 0, 14, TREE_CACAO, SUMMER, r); break;
    // Chip 29 is a full-size rock; chip 31 is a small one low in the cell.
    case 29: art_rock(c, 1, 3, 14, 12, pal::stone, r); break;
    case 31: art_rock(c, 4, 7, 8, 7, pal::stone, r); break;
    default: break;
  }
  // Forces the chip's bottom-left pixel to KEY even when art covers it, since that pixel is the
  // one the game reads as the see-through colour.
  c.raw(0, 15, KEY);
  // After the blit, the loop rewrites every KEY pixel of the chip with raw. The sheet then carries
  // KEY exactly where the chip does, whatever blit does with that colour.
  sheet.blit(c, 0, oy);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (c.get(x, y) == KEY) sheet.raw(x, oy + y, KEY);
}

// Row 0 stays KEY. Rows 1–15 take the sand texture when the stem contains "sand", soil otherwise,
// inside a dark frame. season runs from 0 for spring to 3 for winter and stays 1 when no prefix
// below matches.
Img flower_bed(const std::string& stem, Rng& r) {
  Img img(16, 16, KEY);
  img.reserved = KEY;
  bool sand = stem.find("sand") != std::string::npos;
  for (int y = 1; y < 16; ++y)
    for (int x = 0; x < 16; ++x) img.put(x, y, sand ? sand_at(x, y) : soil_at(x, y));
  img.frame(0, 1, 16, 15, sand ? pal::sand_dk : pal::soil_dk);
  int season = 1;
  // Each prefix reads this last character. Examples: "flower_margaret2" gives season 2, and a
  // margaret stem ending in 't' gives 0. An azisai stem gives 0 for '0', 1 for 'i' and 3 for
  // anything else. Sand beds matching none of the prefixes give 1 for '1' and 2 otherwise.
  char last = stem.back();
  // Look order per kind: spring, summer, autumn, winter (see the flower table).
  if (stem.starts_with("flower_margaret")) season = last == 't' ? 0 : last - '0';
  else if (stem.starts_with("flower_azisai")) season = last == '0' ? 0 : (last == 'i' ? 1 : 3);
  else if (stem.starts_with("flower_garbera")) season = last == 'a' ? 1 : (last == '1' ? 2 : 3);
  else if (stem.starts_with("flower_asura")) season = last == '1' ? 0 : (last == 'a' ? 1 : 3);
  else if (stem.starts_with("flower_sumire")) season = last == 'e' ? 1 : (last == '1' ? 2 : 3);
  else if (stem.starts_with("flower_spring")) season = last == 'g' ? 0 : (last == '1' ? 1 : 2);
  else if (sand) season = last == '1' ? 1 : 2;
  // The ifs run in order and do not stop at a match, so a later keyword overrides an earlier one,
  // and a sand bed always ends with the amber petals and orange centres.
  Color petal = pal::pink, centre = pal::yellow;
  if (stem.find("margaret") != std::string::npos) { petal = rgb(250, 250, 240); centre = pal::yellow; }
  if (stem.find("azisai") != std::string::npos) { petal = rgb(120, 140, 230); centre = rgb(170, 120, 220); }
  if (stem.find("garbera") != std::string::npos) { petal = rgb(240, 80, 70); centre = pal::orange; }
  if (stem.find("asura") != std::string::npos) { petal = rgb(250, 160, 200); centre = rgb(250, 240, 200); }
  if (stem.find("sumire") != std::string::npos) { petal = rgb(140, 80, 200); centre = pal::yellow; }
  if (stem.find("spring") != std::string::npos) { petal = rgb(250, 120, 120); centre = rgb(250, 220, 90); }
  if (sand) { petal = rgb(250, 196, 60); centre = rgb(230, 110, 40); }
  // Leaves first, then blossoms by season.
  for (int i = 0; i < 9; ++i) {
    int x = r.range(2, 13), y = r.range(3, 13);
    // Nine leaf pairs at random spots, each a leaf pixel with a darker one diagonally below right.
    // Autumn turns them olive and winter brown.
    Color leaf = season == 3 ? rgb(120, 100, 70) : (season == 2 ? rgb(150, 140, 60) : pal::leaf);
    img.put(x, y, leaf);
    img.put(x + 1, y + 1, season == 3 ? rgb(100, 84, 60) : pal::leaf_dk);
  }
  // Spring draws 6 blossoms with lightened petals and light-leaf centres, summer 9 in full colour,
  // and autumn 5 with petals shaded to 75. Winter, or any season above 3, leaves only the leaves.
  if (season == 0) art_flowers(img, 2, 3, 12, 11, lighten(petal, 30), pal::leaf_lt, 6, r);
  if (season == 1) art_flowers(img, 2, 3, 12, 11, petal, centre, 9, r);
  if (season == 2) art_flowers(img, 2, 3, 12, 11, shade(petal, 75), centre, 5, r);
  img.raw(0, 15, KEY);
  return img;
}

// Stems starting with "tree3" draw a pine and all others a round tree. The last character picks
// the season: 'a' is autumn, 'b' winter, anything else summer.
Img tree_picture(const std::string& stem, Rng& r) {
  Img img(16, 16, KEY);
  img.reserved = KEY;
  TreeLook look = stem.starts_with("tree3") ? TREE_PINE : TREE_ROUND;
  Season s = stem.back() == 'a' ? AUTUMN : (stem.back() == 'b' ? WINTER : SUMMER);
  art_tree(img, 1, 0, 14, look, s, r);
  img.raw(0, 15, KEY);
  return img;
}

}  // namespace

// Noise is sampled at the local x, y rather than at x0 + x, y0 + y, so every tile painted this way
// shows the same pattern wherever it lands. The Rng parameter is not used.
void art_grass_tile(Img& img, int x0, int y0, int w, int h, Rng&) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.put(x0 + x, y0 + y, grass_at(x, y));
}

// Each flower is a centre pixel with one petal on each of its four sides. std::max(1, ...) keeps
// each upper bound at least the lower bound of 1 when w or h is below 3.
void art_flowers(Img& img, int x, int y, int w, int h, Color petal, Color centre, int count, Rng& r) {
  for (int i = 0; i < count; ++i) {
    int fx = x + r.range(1, std::max(1, w - 2)), fy = y + r.range(1, std::max(1, h - 2));
    img.put(fx - 1, fy, petal);
    img.put(fx + 1, fy, petal);
    img.put(fx, fy - 1, petal);
    img.put(fx, fy + 1, petal);
    img.put(fx, fy, centre);
  }
}

// The base oval is one pixel smaller from the same top-left, so the darker shadow oval stays
// visible along the right and bottom. A highlight fills the top-left quarter, and w / 3 dark
// specks fall in the lower half.
void art_rock(Img& img, int x, int y, int w, int h, Color base, Rng& r) {
  img.oval(x, y, w, h, shade(base, 70));
  img.oval(x, y, w - 1, h - 1, base);
  img.oval(x + 1, y + 1, w / 2, h / 2, lighten(base, 36));
  for (int i = 0; i < w / 3; ++i) img.put(x + r.range(2, w - 3), y + r.range(h / 2, h - 2), shade(base, 80));
}

// Autumn recolours all three leaf shades, while spring keeps green leaves but makes the light
// shade pink. Winter is handled separately for each shape below.
void art_tree(Img& img, int x, int y, int size, TreeLook look, Season season, Rng& r) {
  int s = size;
  int cx = x + s / 2;
  Color leaf = pal::leaf, leaf_dk = pal::leaf_dk, leaf_lt = pal::leaf_lt;
  if (season == AUTUMN) { leaf = rgb(224, 140, 40); leaf_dk = rgb(176, 84, 32); leaf_lt = rgb(248, 192, 72); }
  if (season == SPRING) { leaf = rgb(120, 190, 90); leaf_dk = rgb(70, 140, 60); leaf_lt = rgb(250, 190, 210); }
  // Trunk.
  int trunk_h = s / 3 + 1;
  // Trunk height is size / 3 + 1. For size 14 that is 5 rows, drawn from y + 9 to y + 14 with
  // width max(2, 14 / 6) = 2, with a darker line down its left edge.
  img.rect(cx - 1, y + s - trunk_h, std::max(2, s / 6), trunk_h + 1, pal::trunk);
  img.vline(cx - 1, y + s - trunk_h, y + s, shade(pal::trunk, 75));
  if (look == TREE_PINE) {
    // A pine is three triangles stacked downwards, each wider than the last. For size 14 the tops
    // are y, y + 3 and y + 7 and the half-widths 2, 3 and 5, because t * s is divided as a whole.
    // In winter every tier is one dark green with a snow line near its top; otherwise tiers
    // alternate plain and dark leaf.
    for (int t = 0; t < 3; ++t) {
      int top = y + t * s / 4, half = 2 + t * s / 8;
      Color c = season == WINTER ? rgb(60, 110, 90) : (t % 2 ? leaf_dk : pal::leaf);
      img.tri(cx - half - 1, top + s / 3 + 1, cx, top, cx + half, top + s / 3 + 1, c);
      if (season == WINTER) img.hline(cx - half / 2, cx + half / 2, top + 2, pal::snow);
    }
    return;
  }
  // Non-pine winter trees end here, with three branches from the trunk top, two twigs and snow on
  // the tips. No crown, specks or fruit are drawn.
  if (season == WINTER) {
    // Bare branches with a cap of snow.
    img.line(cx, y + s - trunk_h, cx - s / 3, y + s / 4, pal::trunk);
    img.line(cx, y + s - trunk_h, cx + s / 3, y + s / 5, pal::trunk);
    img.line(cx, y + s - trunk_h, cx, y + 1, pal::trunk);
    img.line(cx - s / 5, y + s / 2, cx - s / 3 - 1, y + s / 2 - 2, shade(pal::trunk, 80));
    img.line(cx + s / 5, y + s / 2, cx + s / 3 + 1, y + s / 2 - 3, shade(pal::trunk, 80));
    img.put(cx - s / 3, y + s / 4 - 1, pal::snow);
    img.put(cx + s / 3, y + s / 5 - 1, pal::snow);
    img.put(cx, y, pal::snow);
    return;
  }
  // The crown overlaps the trunk top by one row: size 14 gives crown_h 10, covering y to y + 9,
  // while the trunk starts at y + 9.
  int crown_h = s - trunk_h + 1;
  // TREE_SMALL stops after the three crown ovals, so it gets no specks or fruit and draws nothing
  // from the Rng.
  if (look == TREE_SMALL) {
    img.oval(x, y, s, crown_h, leaf_dk);
    img.oval(x + 1, y, s - 2, crown_h - 2, leaf);
    img.oval(x + 2, y + 1, s / 2, crown_h / 2, leaf_lt);
    return;
  }
  img.oval(x, y, s, crown_h, leaf_dk);
  img.oval(x + 1, y, s - 2, crown_h - 2, leaf);
  img.oval(x + 2, y + 1, s / 2, crown_h / 2, leaf_lt);
  // size random specks, each dark or light leaf by a coin flip.
  for (int i = 0; i < s; ++i) img.put(x + r.range(2, s - 3), y + r.range(2, crown_h - 3), r.chance(0.5) ? leaf_dk : leaf_lt);
  // NO_COLOR marks looks without fruit. There are 4 + size / 4 fruits (7 for size 14), each two
  // pixels wide, and cacao pods are three pixels.
  Color fruit = NO_COLOR;
  if (look == TREE_APPLE) fruit = rgb(220, 40, 40);
  if (look == TREE_ORANGE) fruit = rgb(250, 150, 20);
  if (look == TREE_CACAO) fruit = rgb(150, 90, 40);
  if (fruit != NO_COLOR) {
    for (int i = 0; i < 4 + s / 4; ++i) {
      int fx = x + r.range(2, s - 3), fy = y + r.range(2, crown_h - 3);
      img.put(fx, fy, fruit);
      img.put(fx + 1, fy, fruit);
      if (look == TREE_CACAO) img.put(fx, fy + 1, fruit);
    }
  }
}

// The Rng is seeded from the entry's path, so each asset gets the same random details on every
// run. The chip and chip2 sheets stack 100 chips of 16 rows, 1600 in all. Any stem not matched
// below becomes a flower bed.
Img paint_terrain(const Entry& e) {
  Rng r(e.path);
  std::string s = e.stem();
  if (s == "chip") {
    Img img(16, 1600, pal::ink);
    for (int k = 0; k < 100; ++k) ground_chip(img, k, r);
    return img;
  }
  if (s == "chip2") {
    Img img(16, 1600, KEY);
    for (int k = 0; k < 100; ++k) upper_chip(img, k, r);
    return img;
  }
  if (s == "auto_hill") return autotile(hill_art);
  if (s == "auto_sea") return autotile(sea_art);
  if (s.starts_with("auto_road")) {
    // "auto_road" is kind 0 (dirt), "auto_road2" is kind 1 (brick), and any other auto_road stem
    // is kind 2 (paved).
    int kind = s == "auto_road" ? 0 : s == "auto_road2" ? 1 : 2;
    // The corner pass touches four pixels in each 8x8 block. The 32x48 sheet has 4 by 6 blocks, so
    // 96 pixels take the shoulder colour, some of them inside the road surface.
    Img img = autotile(road_art(kind));
    // Variants are put together from 8x8 blocks of the sheet, so their corners
    // are block corners.
    for (int y = 0; y < img.h; ++y)
      for (int x = 0; x < img.w; ++x)
        if ((x % 8 == 0 || x % 8 == 7) && (y % 8 == 0 || y % 8 == 7)) img.put(x, y, road_verge(kind));
    return img;
  }
  if (s == "auto_rail") return autotile(rail_art);
  if (s.starts_with("tree")) return tree_picture(s, r);
  return flower_bed(s, r);
}

}  // namespace ag
