// Buildings: houses, workshops, farms, fields, monuments and their construction
// stages (0 stakes, 1 foundation, 2 scaffolding, 3 finished), plus the
// animated overlays of a few buildings.
#include <string>

#include "tools/assetgen/assetgen.h"

namespace ag {

namespace {

// True when word occurs anywhere in s; the match is case-sensitive, so "Brick" and "BRICK" are
// different tests in the callers.
bool has(const std::string& s, const char* word) { return s.find(word) != std::string::npos; }

// Coarse kind of picture that decides which drawer and which style rules a building gets.
enum class Cat { House, Storage, Center, Factory, Shop, Public, Monument, Office, Farm, Tree, Flower, Bridge };

// Maps a use to a category, mostly by numeric kind and only falling back to the name for kinds no
// range claims. The tests run in order, so an earlier range wins: kind 180 lies inside the shop
// range 168..189 but is caught as Factory first, and any kind of 350 or more is a Shop before the
// kind >= 338 Office test is reached.
Cat category_of(const UseRef& u) {
  int k = u.kind;
  if (k == 15) return Cat::Flower;
  if (k == 26 || k == 209) return Cat::Bridge;
  if ((k >= 12 && k <= 14) || k == 20 || k == 21 || k == 23 || k == 24) return Cat::Farm;
  if (k >= 30 && k <= 49) return Cat::House;
  if (k >= 50 && k <= 99) return Cat::Storage;
  if (k >= 100 && k <= 149) return Cat::Center;
  if (k == 180 || (k >= 150 && k <= 167) || (k >= 190 && k <= 199)) return Cat::Factory;
  if ((k >= 168 && k <= 189) || k >= 350) return Cat::Shop;
  if (k >= 205 && k <= 208) return Cat::Tree;
  // Only kinds 338..349 get here as Office, because 350 and above already returned Shop.
  if (k >= 338) return Cat::Office;
  // Kinds not covered by a range above, such as 16..19 or 210..337, are sorted by name: any of
  // these words makes a Monument, otherwise Public.
  const std::string& n = u.name;
  for (const char* w : {"Statue", "Jizo", "Moth", "Scarecrow", "Eye", "Grave", "Monument", "henge", "Cube", "Gate",
                        "Circle", "hydrant", "Face", "straw", "Flag", "Odo", "Shrine", "temple"})
    if (has(n, w)) return Cat::Monument;
  return Cat::Public;
}

// Drawing options for a generic building, filled by style_for and read by finished and
// under_construction; the defaults give a plain red-roofed cream plaster block.
struct Style {
  Color roof = pal::red;
  Color wall = pal::cream;
  int material = 0;  // 0 plaster, 1 planks, 2 brick, 3 stone, 4 mud
  bool chimney = false;
  bool flag = false;
  bool stack = false;      // factory smokestack
  bool awning = false;     // shop front
  bool barn_door = false;  // storage
  bool columns = false;
  // NO_COLOR means no emblem; finished then skips the sign and the flag falls back to red.
  Color emblem = NO_COLOR;
};

// Returns one list entry chosen by an index from r.range over the list's indices, so the list must
// not be empty and each call consumes one draw from r.
Color pick(Rng& r, std::initializer_list<Color> list) {
  int i = r.range(0, static_cast<int>(list.size()) - 1);
  return *(list.begin() + i);
}

// Colour of the thing a building deals in, read from its name.
Color goods_colour(const std::string& n) {
  struct W { const char* w; Color c; };
  static const W table[] = {
      {"Herb", rgb(90, 170, 70)},     {"Mushroom", rgb(220, 70, 60)}, {"Strawberry", rgb(230, 50, 70)},
      {"Wheat", rgb(230, 190, 80)},   {"Tomato", rgb(220, 50, 40)},   {"Peanut", rgb(200, 160, 100)},
      {"Grape", rgb(130, 70, 170)},   {"Poteto", rgb(190, 150, 90)},  {"Egg", rgb(250, 240, 220)},
      {"Milk", rgb(240, 244, 250)},   {"Rice", rgb(240, 236, 220)},   {"Corn", rgb(250, 210, 60)},
      {"Pumpkin", rgb(240, 140, 40)}, {"Fish", rgb(90, 150, 220)},    {"Carrot", rgb(250, 130, 30)},
      {"Apple", rgb(220, 40, 40)},    {"Orange", rgb(250, 160, 30)},  {"Cacao", rgb(130, 80, 40)},
      {"Wool", rgb(240, 240, 232)},   {"Beast", rgb(170, 90, 70)},    {"Precious", rgb(250, 220, 80)},
      {"Dairy", rgb(240, 240, 250)},  {"Bread", rgb(220, 160, 80)},   {"Bakers", rgb(220, 160, 80)},
      {"Croissant", rgb(230, 170, 70)}, {"Ice", rgb(180, 220, 250)},  {"Cake", rgb(250, 180, 200)},
      {"Sushi", rgb(240, 110, 90)},   {"Curry", rgb(200, 140, 40)},   {"Burger", rgb(200, 120, 60)},
      {"Chicken", rgb(210, 140, 70)}, {"Popcorn", rgb(250, 240, 180)}, {"Choco", rgb(110, 60, 40)},
      {"Soup", rgb(240, 150, 60)},    {"juice", rgb(250, 150, 40)},   {"Pie", rgb(210, 150, 80)},
      {"Firewood", rgb(160, 100, 50)}, {"Grass", rgb(150, 190, 80)},  {"Sewing", rgb(200, 120, 200)},
      {"Boots", rgb(120, 80, 50)},    {"Brew", rgb(230, 170, 40)},    {"Wine", rgb(140, 30, 70)},
      {"Vodka", rgb(200, 230, 250)},  {"Brick", rgb(190, 80, 60)},    {"Tool", rgb(150, 150, 170)},
      {"mithril", rgb(120, 220, 230)}, {"Lumber", rgb(110, 160, 60)}, {"Mason", rgb(160, 160, 170)},
      {"Clay", rgb(190, 110, 80)},    {"Mining", rgb(90, 90, 110)},   {"Hunter", rgb(150, 90, 60)},
      {"Fisher", rgb(80, 140, 220)},  {"Carry", rgb(200, 160, 90)},   {"Plant", rgb(70, 170, 70)},
      {"Fruit", rgb(240, 120, 40)},   {"Nachos", rgb(240, 200, 80)},  {"Fertilizer", rgb(120, 100, 60)},
      {"recycling", rgb(90, 170, 120)}, {"Soylent", rgb(80, 120, 220)}, {"Ark", rgb(160, 120, 220)},
  };
  for (const auto& t : table)
    if (has(n, t.w)) return t.c;
  return pal::gold;
}

// Builds the style for one category. Each branch makes its random picks before the name-based
// overrides, so the number of draws from r depends only on the category and not on the name.
// Categories without a branch, including Public, Monument and Farm, share the default look.
Style style_for(Cat cat, const UseRef& u, Rng& r) {
  Style s;
  const std::string& n = u.name;
  switch (cat) {
    case Cat::House:
      // Random roof first; the name words below then replace it, and a later match replaces an
      // earlier one.
      s.roof = pick(r, {pal::red, rgb(200, 96, 60), rgb(90, 130, 200), rgb(80, 150, 90), rgb(150, 90, 60)});
      if (has(n, "Orange")) s.roof = pal::orange;
      if (has(n, "Blue")) s.roof = rgb(70, 120, 210);
      s.wall = pick(r, {pal::cream, rgb(250, 240, 220), rgb(236, 220, 190)});
      // These name tests switch the wall material and colour; if several words match, the last one
      // applied decides.
      if (has(n, "BRICK")) { s.material = 2; s.wall = rgb(190, 90, 66); }
      if (has(n, "LODGE") || has(n, "COTTAGE")) { s.material = 1; s.wall = pal::wood_lt; }
      if (has(n, "Muddy")) { s.material = 4; s.wall = rgb(176, 140, 100); }
      if (has(n, "Pretty")) s.wall = rgb(252, 226, 230);
      s.chimney = true;
      break;
    case Cat::Storage:
      s.roof = pick(r, {rgb(130, 90, 60), rgb(90, 130, 80), rgb(170, 70, 60)});
      s.wall = pal::wood;
      s.material = 1;
      s.barn_door = true;
      s.emblem = goods_colour(n);
      break;
    case Cat::Center:
      s.roof = pick(r, {rgb(70, 110, 190), rgb(60, 140, 170), rgb(90, 100, 180)});
      s.wall = rgb(236, 232, 214);
      s.flag = true;
      s.emblem = goods_colour(n);
      // "EX" or "Big" in the name gives a darker variant of the picked roof.
      if (has(n, "EX") || has(n, "Big")) s.roof = shade(s.roof, 80);
      break;
    case Cat::Factory:
      s.roof = pick(r, {rgb(120, 110, 140), rgb(110, 120, 120), rgb(140, 100, 90)});
      s.wall = rgb(200, 196, 188);
      // Factories named with "Brick" get brick courses, all others get stone blocks.
      s.material = has(n, "Brick") ? 2 : 3;
      s.stack = true;
      s.emblem = goods_colour(n);
      break;
    case Cat::Shop:
      s.roof = pick(r, {rgb(230, 110, 90), rgb(240, 160, 60), rgb(220, 100, 150), rgb(110, 170, 90)});
      s.wall = rgb(252, 244, 226);
      s.awning = true;
      s.emblem = goods_colour(n);
      break;
    case Cat::Office:
      s.roof = rgb(50, 70, 130);
      s.wall = rgb(240, 236, 226);
      s.material = 3;
      s.flag = true;
      s.columns = true;
      break;
    default:
      s.roof = pick(r, {rgb(60, 150, 150), rgb(70, 130, 170), rgb(150, 80, 80)});
      s.wall = rgb(246, 242, 232);
      s.columns = true;
      // Public and monument styles get a flag only on a 30% chance, which is drawn from r after
      // the roof.
      s.flag = r.chance(0.3);
      break;
  }
  return s;
}

// Fills the wall rectangle, corners inclusive, with a texture chosen by material, then darkens its
// top row as the eaves shadow. Brick (2) draws a mortar row every third row and a vertical joint
// every fifth column, shifted 2 px per course: in course 0 the joints fall where x % 5 == 0, in
// course 1 where (x + 2) % 5 == 0, which staggers the bricks. Mud (4) draws one chance per pixel,
// so it uses r far more than the other materials.
void walls(Img& img, int x0, int y0, int x1, int y1, const Style& s, Rng& r) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      Color c = s.wall;
      switch (s.material) {
        // Planks: every third row from the top is a darker seam.
        case 1: c = (y - y0) % 3 == 2 ? shade(s.wall, 80) : s.wall; break;
        case 2: c = ((y - y0) % 3 == 2 || ((x + ((y - y0) / 3) * 2) % 5 == 0)) ? shade(s.wall, 78) : s.wall; break;
        // Stone: 4-row courses with joints every 6 px, offset 3 px per course.
        case 3: c = ((y - y0) % 4 == 3 || ((x + ((y - y0) / 4) * 3) % 6 == 0)) ? shade(s.wall, 88) : s.wall; break;
        case 4: c = r.chance(0.15) ? shade(s.wall, 90) : s.wall; break;
        default: c = s.wall; break;
      }
      img.put(x, y, c);
    }
  img.hline(x0, x1, y0, shade(s.wall, 72));  // shadow under the eaves
}

// Window of w by h with a lighter top-left pixel; the dark sill lies on row y + h, one row below
// the rectangle.
void window_at(Img& img, int x, int y, int w, int h) {
  img.rect(x, y, w, h, pal::window);
  img.put(x, y, rgb(220, 240, 252));
  img.hline(x, x + w - 1, y + h, pal::window_dk);
}

// Dark door with a shaded right edge. A gold knob is added only on doors at least 4 high, at half
// height one column in from the right edge, falling back to x when the door is a single pixel
// wide.
void door_at(Img& img, int x, int y, int w, int h) {
  img.rect(x, y, w, h, pal::wood_dk);
  img.vline(x + w - 1, y, y + h - 1, shade(pal::wood_dk, 75));
  if (h >= 4) img.put(x + w - 2 >= x ? x + w - 2 : x, y + h / 2, pal::gold);
}

// Sloped roof seen from the front-top: a band from y0 to y1 spanning x0..x1.
void roof(Img& img, int x0, int y0, int x1, int y1, Color c, bool flat) {
  for (int y = y0; y <= y1; ++y) {
    int inset = flat ? 0 : std::max(0, (y1 - y) / 3 - 1);
    Color row = (y - y0) % 2 ? shade(c, 88) : c;
    if (y == y0) row = lighten(c, 40);
    img.hline(x0 + inset, x1 - inset, y, row);
  }
  img.hline(x0, x1, y1, shade(c, 65));
}

// A 4x4 sign: cream with a dark frame and a 2x2 centre in the goods colour.
void emblem_at(Img& img, int x, int y, Color c) {
  img.rect(x, y, 4, 4, pal::cream);
  img.frame(x, y, 4, 4, pal::wood_dk);
  img.rect(x + 1, y + 1, 2, 2, c);
}

// Declared ahead because finished uses it before its definition below.
int wall_top_for(int bh);

// A finished building of the generic kind in the box.
void finished(Img& img, int bx, int by, int bw, int bh, const Style& s, Rng& r) {
  int x0 = bx + 1, x1 = bx + bw - 2;
  int roof_top = by + std::max(1, bh / 8);
  int wall_top = by + wall_top_for(bh);
  int base = by + bh - 1;
  // Walls are inset one more pixel on each side than the roof, leaving the roof to overhang by
  // one.
  walls(img, x0 + 1, wall_top, x1 - 1, base, s, r);
  // Windows along the front, door in the middle.
  int door_w = bw >= 32 ? 4 : 3, door_h = std::min(5, base - wall_top);
  int door_x = bx + bw / 2 - door_w / 2;
  if (s.barn_door) {
    // Barn doors are at most 8 wide and 7 high; two diagonals and a cream frame draw the crossed
    // planks.
    int dw = std::min(bw - 6, 8), dx = bx + bw / 2 - dw / 2, dh = std::min(base - wall_top - 1, 7);
    img.rect(dx, base - dh + 1, dw, dh, rgb(150, 60, 50));
    img.line(dx, base - dh + 1, dx + dw - 1, base, pal::cream);
    img.line(dx + dw - 1, base - dh + 1, dx, base, pal::cream);
    img.frame(dx, base - dh + 1, dw, dh, pal::cream);
  } else {
    door_at(img, door_x, base - door_h + 1, door_w, door_h);
  }
  int wy = wall_top + 2;
  // Up to 4 rows of 2x2 windows on a 5 px grid, stopping before the base.
  for (int row = 0; wy + 2 < base - 1 && row < 4; ++row, wy += 5) {
    for (int wx = x0 + 2; wx + 2 <= x1 - 2; wx += 5) {
      // Skips any window whose cell overlaps the door area, including one pixel of margin on each
      // side.
      if (wx + 3 > door_x - 1 && wx < door_x + door_w + 1 && wy + 3 > base - door_h) continue;
      // For barn doors, windows within 5 px of the centre are skipped so the wide door stays
      // clear.
      if (s.barn_door && std::abs(wx + 1 - (bx + bw / 2)) < 6) continue;
      window_at(img, wx, wy, 2, 2);
    }
  }
  // Columns are spaced max(3, bw / 5) apart; the door is drawn again afterwards because a column
  // could have crossed it.
  if (s.columns && bw >= 16) {
    for (int cx = x0 + 1; cx <= x1 - 1; cx += std::max(3, bw / 5)) img.vline(cx, wall_top + 1, base, rgb(252, 250, 244));
    door_at(img, door_x, base - door_h + 1, door_w, door_h);
  }
  if (s.awning) {
    int ay = wall_top + 1;
    for (int x = x0; x <= x1; ++x) {
      // Awning stripes are 2 px wide and alternate between cream and the roof colour; the third
      // row gives a dotted fringe.
      Color c = ((x - x0) / 2) % 2 ? pal::cream : s.roof;
      img.vline(x, ay, ay + 1, c);
    }
    for (int x = x0; x <= x1; x += 2) img.put(x, ay + 2, s.roof);
  }
  // Roof and its features.
  roof(img, x0, roof_top, x1, wall_top, s.roof, s.stack);
  if (s.stack) {
    int sx = x1 - 3;
    // The stack runs from the top of the box down to the wall top at the right end; the triangles
    // along the roof form a sawtooth skyline.
    img.rect(sx, by, 3, wall_top - by, rgb(150, 80, 60));
    img.hline(sx, sx + 2, by + 1, rgb(220, 220, 220));
    for (int x = x0 + 1; x < sx - 1; x += 4) img.tri(x, roof_top + 3, x + 3, roof_top, x + 3, roof_top + 3, lighten(s.roof, 30));
  }
  if (s.chimney) {
    int cx = x0 + (x1 - x0) * 3 / 4;
    // The chimney top is clamped so it never starts above the box.
    img.rect(cx, roof_top - 1 < by ? by : roof_top - 1, 2, 3, rgb(150, 80, 60));
  }
  if (s.flag) {
    int fx = x0 + 1;
    int top = std::max(by, roof_top - 4);
    img.vline(fx, top, roof_top + 2, pal::stone_dk);
    // The flag takes the emblem colour when there is one, otherwise red.
    img.rect(fx + 1, top, 3, 2, s.emblem != NO_COLOR ? s.emblem : pal::red);
  }
  // The emblem goes on the wall's upper right for plain fronts at least 16 wide; shops put it on
  // the roof at the left, since the awning covers the wall top.
  if (s.emblem != NO_COLOR && bw >= 16 && !s.awning) emblem_at(img, x1 - 5, wall_top + 1, s.emblem);
  if (s.emblem != NO_COLOR && s.awning) emblem_at(img, x0 + 1, roof_top + 1, s.emblem);
}

// Wall top of a finished building in a box of this height (shared with the stages).
int wall_top_for(int bh) {
  // Height 16 is special-cased to 7. For other heights the wall top is the larger of 45% of the
  // height and the height minus min(bh - 4, 10 + (bh - 16) / 2). For bh = 32: 1440 / 100 = 14 and
  // 32 - min(28, 18) = 14, giving 14. For bh = 48: 21 against 48 - 26 = 22, giving 22.
  if (bh == 16) return 7;
  return std::max(bh * 45 / 100, bh - std::min(bh - 4, 10 + (bh - 16) / 2));
}

// Stages before completion, shared by every building of a footprint:
// 0 staked-out plot, 1 foundation and first posts, 2 frame with scaffolding.
void under_construction(Img& img, int w, int h, int stage, const Style& s, Rng& r) {
  int x0 = 1, x1 = w - 2;
  int wall_top = wall_top_for(h);
  // The plot starts two rows above the wall top, never higher than row 2, and ends one row above
  // the bottom edge.
  int y0 = std::max(2, wall_top - 2), y1 = h - 2;
  auto stake = [&](int x, int y) {
    img.vline(x, y - 3, y, pal::wood);
    img.put(x, y - 3, pal::red);  // marker ribbon
  };
  auto planks = [&](int x, int y, int n) {
    // Each plank row is at most 6 px long, shorter on narrow images, with alternating dark and
    // light rows.
    for (int i = 0; i < n; ++i) img.hline(x, x + std::min(5, w / 3), y + i, i % 2 ? pal::wood_dk : pal::wood_lt);
  };
  if (stage == 0) {
    // Strings between corner stakes; the ground still shows through.
    for (int x = x0 + 1; x < x1; x += 2) { img.put(x, y0, pal::cream); img.put(x, y1, pal::cream); }
    for (int y = y0 + 1; y < y1; y += 2) { img.put(x0, y, pal::cream); img.put(x1, y, pal::cream); }
    stake(x0, y0 + 2);
    stake(x1, y0 + 2);
    stake(x0, y1);
    stake(x1, y1);
    // 1 + w / 16 soil patches, e.g. 3 on a 32 px image. The max guards keep the range bounds
    // ordered on small plots.
    for (int i = 0; i < 1 + w / 16; ++i) img.oval(r.range(x0 + 2, std::max(x0 + 2, x1 - 5)), r.range(y0 + 2, std::max(y0 + 2, y1 - 3)), 4, 2, pal::soil);
    return;
  }
  // Dug ground and a stone footing along the wall line.
  for (int y = y0 + 1; y <= y1; ++y)
    for (int x = x0 + 1; x <= x1 - 1; ++x) img.put(x, y, r.chance(0.2) ? pal::soil_dk : pal::soil_lt);
  img.rect(x0 + 1, y1 - 1, x1 - x0 - 1, 2, pal::stone);
  img.hline(x0 + 1, x1 - 1, y1 - 1, pal::stone_lt);
  img.frame(x0 + 1, y0 + 1, x1 - x0 - 1, y1 - y0, pal::stone);
  // Post spacing: for w = 32, x1 - x0 = 29 gives step 7, placing posts at x = 2, 9, 16 and 23.
  int step = std::max(3, (x1 - x0) / 4);
  if (stage == 1) {
    // Stage 1 posts rise only from halfway between wall top and ground, and a small plank stack
    // lies above the plot.
    for (int x = x0 + 1; x <= x1 - 1; x += step) img.vline(x, (wall_top + y1) / 2, y1 - 2, pal::wood);
    planks(x0 + 2, std::max(1, y0 - 3), 3);
    return;
  }
  // Stage 2: posts and beams at full height, lower courses of wall, roof truss, scaffold.
  for (int x = x0 + 1; x <= x1 - 1; x += step) img.vline(x, wall_top, y1 - 2, pal::wood);
  // Adds a post at the right end, since the step grid may not land there.
  img.vline(x1 - 1, wall_top, y1 - 2, pal::wood);
  img.hline(x0 + 1, x1 - 1, wall_top, pal::wood_dk);
  Style low = s;
  // Lower third of the wall courses, using the building's own material so the finished look is
  // already hinted.
  walls(img, x0 + 2, std::max(wall_top + 1, y1 - (y1 - wall_top) / 3), x1 - 2, y1 - 2, low, r);
  int roof_top = std::max(1, h / 8);
  int mid = w / 2;
  // Rafters from both wall ends meet at the centre at the finished roof height, with a king post
  // below the apex.
  img.line(x0 + 1, wall_top, mid, roof_top, pal::wood_dk);
  img.line(x1 - 1, wall_top, mid, roof_top, pal::wood_dk);
  img.vline(mid, roof_top, wall_top, pal::wood);
  // Wide frames get an extra upright halfway along each side.
  if (w >= 32) {
    img.line(x0 + 1 + (mid - x0) / 2, (wall_top + roof_top) / 2, x0 + 1 + (mid - x0) / 2, wall_top, pal::wood);
    img.line(mid + (x1 - mid) / 2, (wall_top + roof_top) / 2, mid + (x1 - mid) / 2, wall_top, pal::wood);
  }
  // Scaffold poles, a plank walk and a ladder.
  Color pole = rgb(214, 184, 130);
  // Scaffold poles stand just outside the wall line, reaching two rows above the wall top; the
  // walk crosses at half wall height.
  img.vline(x0, wall_top - 2, y1 + 1, pole);
  img.vline(x1, wall_top - 2, y1 + 1, pole);
  int walk = (wall_top + y1) / 2;
  img.hline(x0, x1, walk, pole);
  // Slanted lines from each pole foot up to the walk, at most 4 px inward.
  img.line(x0, y1 + 1, x0 + std::min(4, w / 4), walk, shade(pole, 85));
  img.line(x1, y1 + 1, x1 - std::min(4, w / 4), walk, shade(pole, 85));
}

// Animals and things on farms.
void animal(Img& img, int x, int y, int kind, Rng& r) {
  switch (kind) {
    case 0:  // chicken
      img.rect(x, y, 3, 2, rgb(250, 250, 244));
      img.put(x + 2, y - 1, rgb(250, 250, 244));
      img.put(x + 2, y - 2, pal::red);
      img.put(x + 3, y - 1, pal::orange);
      break;
    case 1:  // sheep
      img.oval(x, y - 1, 5, 4, rgb(244, 244, 236));
      img.rect(x + 4, y, 2, 2, rgb(60, 56, 56));
      img.put(x + 1, y + 3, rgb(60, 56, 56));
      img.put(x + 3, y + 3, rgb(60, 56, 56));
      break;
    case 2:  // goat
      img.rect(x, y, 5, 2, rgb(236, 228, 210));
      img.rect(x + 4, y - 2, 2, 2, rgb(236, 228, 210));
      img.put(x + 5, y - 3, rgb(120, 100, 80));
      img.put(x, y + 2, rgb(120, 100, 80));
      img.put(x + 4, y + 2, rgb(120, 100, 80));
      break;
    case 3:  // cow
      img.rect(x, y, 7, 3, rgb(250, 250, 246));
      img.rect(x + 1 + r.range(0, 2), y, 2, 2, rgb(40, 36, 36));
      img.rect(x + 6, y - 1, 2, 3, rgb(250, 250, 246));
      img.put(x + 7, y + 1, rgb(240, 160, 160));
      img.put(x, y + 3, rgb(40, 36, 36));
      img.put(x + 5, y + 3, rgb(40, 36, 36));
      break;
    default:  // duck
      img.rect(x, y, 3, 2, rgb(250, 250, 244));
      img.put(x + 2, y - 1, rgb(250, 250, 244));
      img.put(x + 3, y - 1, pal::orange);
      break;
  }
}

// Fenced field with a barn, a trough and a herd. Background pixels are 8% darker grass. The barn
// fills the top-left 16 rows, and animals are placed from row 18 down so they land below it.
void farm(Img& img, const std::string& stem, const UseRef& u, int variant, Rng& r) {
  int w = img.w, h = img.h;
  Color field = rgb(128, 196, 88);
  for (int y = 2; y < h - 1; ++y)
    for (int x = 1; x < w - 1; ++x) img.put(x, y, r.chance(0.08) ? pal::grass_dk : field);
  // Fence.
  for (int x = 1; x < w - 1; ++x) {
    // Fence rails run along rows 3 and h - 2 and columns 1 and w - 2, with posts every 4 px.
    img.put(x, 3, pal::wood_lt);
    img.put(x, h - 2, pal::wood_lt);
  }
  for (int y = 3; y < h - 1; ++y) {
    img.put(1, y, pal::wood_lt);
    img.put(w - 2, y, pal::wood_lt);
  }
  for (int x = 1; x < w - 1; x += 4) { img.vline(x, 2, 4, pal::wood_dk); img.vline(x, h - 3, h - 1, pal::wood_dk); }
  // Barn in the top-left.
  Style barn;
  // A stem containing "ex" gives a pink barn roof and, at the end, a flower bed.
  barn.roof = has(stem, "ex") ? pal::pink : rgb(180, 60, 50);
  barn.wall = rgb(200, 80, 60);
  barn.material = 1;
  barn.barn_door = true;
  // The barn is 24 px wide on fields at least 48 wide, otherwise 16.
  finished(img, 0, 0, w >= 48 ? 24 : 16, 16, barn, r);
  // Water trough.
  img.rect(w - 9, h - 7, 6, 3, pal::wood_dk);
  img.hline(w - 8, w - 5, h - 6, pal::sea_lt);
  int kind = 0;
  // Later tests override earlier ones, so a name with both "Goat" and "Cow" gets cows. Duck farms
  // also get a pond in the lower middle.
  if (has(u.name, "Sheep") || has(stem, "sheep")) kind = 1;
  if (has(u.name, "Goat")) kind = 2;
  if (has(u.name, "Cow")) kind = 3;
  if (has(u.name, "Duck")) {
    kind = 4;
    img.oval(w / 2 - 2, h / 2, w / 2 - 2, h / 2 - 4, pal::sea_lt);
  }
  // Herd size grows with variant and width: w = 48, variant 1 gives 2 + 2 + 3 = 7 animals.
  int count = 2 + variant * 2 + w / 16;
  for (int i = 0; i < count; ++i) animal(img, r.range(4, w - 10), r.range(18, h - 6), kind, r);
  if (has(stem, "ex")) art_flowers(img, 2, 16, w - 4, h - 18, pal::pink, pal::yellow, 4, r);
}

// Per-cell ground works: fields, storage areas, roads, irrigation, landfill.
Img ground_work(const Entry& e, const UseRef& u, Rng& r) {
  std::string s = e.stem();
  Img img(e.w, e.h, pal::soil);
  // A non-digit last character, or an empty stem, counts as 0.
  int last = s.empty() ? 0 : s.back() - '0';
  if (last < 0 || last > 9) last = 0;
  auto soil = [&] {
    for (int y = 0; y < e.h; ++y)
      for (int x = 0; x < e.w; ++x) img.put(x, y, r.chance(0.15) ? pal::soil_dk : (r.chance(0.1) ? pal::soil_lt : pal::soil));
  };
  auto furrows = [&] {
    soil();
    for (int y = 1; y < e.h; y += 4) img.hline(0, e.w - 1, y, pal::soil_dk);
    for (int y = 2; y < e.h; y += 4) img.hline(0, e.w - 1, y, pal::soil_lt);
  };
  auto stakes = [&] {
    art_grass_tile(img, 0, 0, e.w, e.h, r);
    for (int x = 1; x < e.w; x += 3) { img.put(x, 1, pal::cream); img.put(x, e.h - 2, pal::cream); }
    for (int y = 1; y < e.h; y += 3) { img.put(1, y, pal::cream); img.put(e.w - 2, y, pal::cream); }
    img.vline(1, 0, 3, pal::wood);
    img.vline(e.w - 2, e.h - 4, e.h - 1, pal::wood);
  };
  // Crop rows are every 4 px from row 3, with plants every 3 px, staggered by one column on
  // alternate rows. Plant height is growth, or growth + 1 for tall crops. Fruit appears only from
  // growth 3, and low crops get a second fruit pixel at the foot.
  auto crop = [&](int growth, Color leaf, Color fruit, bool tall) {
    furrows();
    for (int y = 3; y < e.h; y += 4)
      for (int x = 1 + (y / 4) % 2; x < e.w; x += 3) {
        int hgt = tall ? growth + 1 : std::max(1, growth);
        img.vline(x, y - hgt + 1, y, leaf);
        if (growth >= 2) img.put(x + 1, y - hgt + 1, shade(leaf, 80));
        if (growth >= 3 && fruit != NO_COLOR) img.put(x, y - hgt, fruit);
        if (growth >= 3 && fruit != NO_COLOR && !tall) img.put(x + 1, y, fruit);
      }
  };
  // For the nut, rice, corn, pumpkin and carrot prefixes, the growth step is the last digit minus
  // 3; others use the digit directly. The result is clamped to 1..3: e.g. "corn5" gives 2, and
  // "corn3" gives 0, clamped to 1.
  int growth = s.starts_with("nut") ? last - 3 : (s.starts_with("rice") || s.starts_with("corn") || s.starts_with("pumpkin") || s.starts_with("carrot")) ? last - 3 : last;
  growth = std::clamp(growth, 1, 3);
  // Must be tested before the plain "hatake" prefix, which would also match it.
  if (s.starts_with("hatake_grass")) {
    crop(growth, pal::grass_dk, pal::grass_lt, true);
  } else if (s.starts_with("hatake")) {
    // hatake steps: 0 staked grass, 1 half grass and half soil, 2 bare furrows, 3 or more
    // seedlings.
    if (last == 0) stakes();
    else if (last == 1) { soil(); for (int x = 0; x < e.w / 2; ++x) img.vline(x, 0, e.h - 1, pal::grass); art_grass_tile(img, 0, 0, e.w / 2, e.h, r); }
    else if (last == 2) furrows();
    else crop(1, pal::leaf_lt, NO_COLOR, false);
  } else if (s.starts_with("mugi")) {
    // Wheat colour moves from light leaf through green-gold to gold as growth rises, and ears
    // appear only at 3.
    Color c = growth == 3 ? rgb(226, 190, 80) : (growth == 2 ? rgb(170, 190, 70) : pal::leaf_lt);
    crop(growth + 1, c, growth == 3 ? rgb(244, 214, 110) : NO_COLOR, true);
  } else if (s.starts_with("tomato")) {
    crop(growth + 1, pal::leaf, pal::red, true);
  } else if (s.starts_with("nut")) {
    crop(growth, rgb(90, 160, 60), rgb(200, 160, 100), false);
  } else if (s.starts_with("grape")) {
    furrows();
    for (int x = 2; x < e.w; x += 6) img.vline(x, 1, e.h - 2, pal::wood);
    img.hline(0, e.w - 1, 3, pal::wood_lt);
    img.hline(0, e.w - 1, 10, pal::wood_lt);
    // Vine leaves: growth * 5 random pixels, then bunches of grapes only at growth 3.
    for (int i = 0; i < growth * 5; ++i) img.put(r.range(0, e.w - 1), r.range(2, 12), pal::leaf);
    if (growth == 3)
      for (int i = 0; i < 5; ++i) { int x = r.range(1, e.w - 3), y = r.range(4, 12); img.rect(x, y, 2, 2, pal::purple); }
  } else if (s.starts_with("poteto")) {
    crop(growth, rgb(80, 150, 60), growth == 3 ? rgb(240, 240, 230) : NO_COLOR, false);
  } else if (s.starts_with("itigo")) {
    crop(growth, pal::leaf, rgb(230, 40, 60), false);
  } else if (s.starts_with("rice")) {
    // Rice stands in water: a blue-grey cell with 10% lighter pixels, and stalks of height growth
    // + 1.
    for (int y = 0; y < e.h; ++y)
      for (int x = 0; x < e.w; ++x) img.put(x, y, r.chance(0.1) ? pal::sea_lt : rgb(110, 150, 170));
    Color c = growth == 3 ? rgb(220, 190, 80) : pal::leaf_lt;
    for (int y = 3; y < e.h; y += 4)
      for (int x = 1 + (y / 4) % 2; x < e.w; x += 3) img.vline(x, y - growth, y, c);
  } else if (s.starts_with("corn")) {
    crop(growth + 2, pal::leaf, pal::yellow, true);
  } else if (s.starts_with("pumpkin")) {
    crop(growth, pal::leaf, NO_COLOR, false);
    if (growth >= 2)
      for (int i = 0; i < growth; ++i) img.oval(r.range(1, e.w - 5), r.range(2, e.h - 5), 4, 3, pal::orange);
  } else if (s.starts_with("carrot")) {
    crop(growth, rgb(110, 190, 80), growth == 3 ? pal::orange : NO_COLOR, false);
  } else if (s.starts_with("kangai")) {
    if (last == 0) stakes();
    else {
      soil();
      // Channel is 2 px wide at step 1 and 6 px after; at step 3 it holds water between stone
      // banks.
      int cw = last == 1 ? 2 : 6;
      img.rect(e.w / 2 - cw / 2, 0, cw, e.h, last == 3 ? pal::sea_lt : pal::soil_dk);
      if (last == 3) { img.vline(e.w / 2 - cw / 2 - 1, 0, e.h - 1, pal::stone); img.vline(e.w / 2 + cw / 2, 0, e.h - 1, pal::stone); }
    }
  } else if (s.starts_with("landfill")) {
    for (int y = 0; y < e.h; ++y)
      for (int x = 0; x < e.w; ++x) img.put(x, y, pal::sea);
    // Sand rises from the bottom by a quarter of the height per step: h = 16, last 1 gives 8 rows.
    // Below step 3 a foam line marks the waterline, and at step 3 the sand fills the cell.
    int fill = (last + 1) * e.h / 4;
    for (int y = e.h - fill; y < e.h; ++y)
      for (int x = 0; x < e.w; ++x) img.put(x, y, r.chance(0.2) ? pal::sand_dk : pal::sand);
    if (last < 3) img.hline(0, e.w - 1, e.h - fill, pal::foam);
  } else if (s.starts_with("d_road") || s.starts_with("r_road") || s.starts_with("s_road") || s.starts_with("road") || s.starts_with("rail")) {
    // rail and road share the staged look: stage 0 stakes, 1 soil with grass edges, 2 gravel, 3
    // the surface. Stems starting with "rail" always use stage 3; the others use the last digit.
    bool rail = s.starts_with("rail") || s.starts_with("road");
    int stage = rail ? (s.starts_with("rail") ? 3 : last) : last;
    if (stage == 0) stakes();
    else if (stage == 1) { soil(); art_grass_tile(img, 0, 0, e.w, 3, r); art_grass_tile(img, 0, e.h - 3, e.w, 3, r); }
    else if (stage == 2) { for (int y = 0; y < e.h; ++y) for (int x = 0; x < e.w; ++x) img.put(x, y, r.chance(0.3) ? pal::stone_dk : pal::stone); }
    else if (rail) {
      for (int y = 0; y < e.h; ++y) for (int x = 0; x < e.w; ++x) img.put(x, y, r.chance(0.3) ? rgb(134, 122, 110) : rgb(160, 148, 132));
      for (int x = 1; x < e.w; x += 4) img.vline(x, 2, e.h - 3, pal::wood_dk);
      img.hline(0, e.w - 1, 4, rgb(120, 124, 136));
      img.hline(0, e.w - 1, 11, rgb(120, 124, 136));
    } else {
      // The first letter picks the paving: 'r' reddish bricks with a mortar grid offset 4 px per
      // row, 's' grey with a white centre line, and 'd' sandy.
      Color base = s[0] == 'r' ? rgb(182, 88, 64) : (s[0] == 's' ? rgb(146, 146, 156) : rgb(198, 172, 124));
      for (int y = 0; y < e.h; ++y)
        for (int x = 0; x < e.w; ++x) {
          Color c = r.chance(0.15) ? shade(base, 88) : base;
          if (s[0] == 'r' && (y % 4 == 3 || (x + (y / 4 % 2) * 4) % 8 == 7)) c = rgb(150, 96, 80);
          img.put(x, y, c);
        }
      if (s[0] == 's') img.hline(3, e.w - 4, e.h / 2, rgb(236, 236, 230));
    }
  } else {
    // Storage areas: a fenced dirt yard with the stored goods piled up.
    int area_stage = s.starts_with("dirt") && std::isdigit(static_cast<unsigned char>(s[4])) ? last : 3;
    if (s.starts_with("dirt_gomi0")) area_stage = 3;
    if (area_stage == 0) stakes();
    else {
      soil();
      if (area_stage >= 2) img.frame(0, 0, e.w, e.h, pal::soil_dk);
      if (area_stage >= 3) {
        img.put(0, 0, pal::wood_dk); img.put(e.w - 1, 0, pal::wood_dk);
        img.put(e.w - 1, e.h - 1, pal::wood_dk);
      }
      if (area_stage == 1) art_grass_tile(img, 0, 0, e.w, e.h / 2, r);
    }
    // Piles: max(1, last) for "dirt_" stems other than "dirt_gomi0", none otherwise. level * 2
    // piles sit on a 3-column grid 4 px apart with rows 5 px apart, each nudged 0..1 px: level 3
    // gives 6 piles in two rows.
    int level = (s.starts_with("dirt_") && !s.starts_with("dirt_gomi0")) ? std::max(1, last) : 0;
    for (int i = 0; i < level * 2; ++i) {
      int x = 2 + (i % 3) * 4 + r.range(0, 1), y = 3 + (i / 3) * 5 + r.range(0, 1);
      // The first material word found in the stem chooses the pile drawing; a stem with none gets
      // the yard only.
      if (has(s, "grass")) { img.rect(x, y, 4, 3, rgb(200, 200, 90)); img.hline(x, x + 3, y + 1, rgb(160, 150, 60)); }
      else if (has(s, "wood")) { img.rect(x, y, 4, 2, pal::wood); img.put(x + 3, y, pal::wood_lt); img.put(x + 3, y + 1, pal::wood_lt); }
      else if (has(s, "stone")) art_rock(img, x, y, 4, 3, pal::stone, r);
      else if (has(s, "nendo")) img.oval(x, y, 4, 3, rgb(190, 110, 80));
      else if (has(s, "iron")) { img.rect(x, y, 4, 2, pal::iron); img.hline(x, x + 3, y, rgb(150, 150, 170)); }
      else if (has(s, "reigin")) { img.rect(x + 1, y, 2, 3, rgb(180, 220, 240)); img.put(x + 1, y, rgb(240, 250, 252)); }
      else if (has(s, "gomi")) img.oval(x, y, 4, 3, pick(r, {rgb(90, 90, 100), rgb(70, 120, 70), rgb(120, 100, 80)}));
    }
  }
  (void)u;
  // A bottom-left colour found nowhere else, so menus that key on it lose one pixel only.
  Color bl = img.get(0, e.h - 1);
  // Starts from the bottom-left colour with the low bits of red and blue flipped. While that
  // colour occurs in the image, red is stepped by 3 modulo 256, up to 50 times; after the last try
  // the current candidate is used even if it was found.
  Color unique = rgb(red_of(bl) ^ 1, green_of(bl), blue_of(bl) ^ 1);
  for (int tries = 0; tries < 50; ++tries) {
    bool seen = false;
    for (auto c : img.px) seen |= (c == unique);
    if (!seen) break;
    unique = rgb((red_of(unique) + 3) & 255, green_of(unique), blue_of(unique));
  }
  // Writes with raw rather than put.
  img.raw(0, e.h - 1, unique);
  return img;
}

// Draws one monument chosen by the first matching name word, in the order tested here; names
// matching none get a statue, or an obelisk for "Monument" names and "anniv" stems. Most figures
// stand on a stone pedestal centred at the bottom, two rows above the bottom edge.
void monument(Img& img, const UseRef& u, const std::string& stem, Rng& r) {
  int w = img.w, h = img.h;
  const std::string& n = u.name;
  int cx = w / 2, base = h - 2;
  Color st = pal::stone_lt;
  // Pedestal of width pw, 3 rows high with a light top edge, centred on cx.
  auto pedestal = [&](int pw) {
    img.rect(cx - pw / 2, base - 2, pw, 3, pal::stone);
    img.hline(cx - pw / 2, cx - pw / 2 + pw - 1, base - 2, pal::stone_lt);
  };
  if (has(n, "hydrant")) {
    img.rect(cx - 2, base - 7, 5, 8, pal::red);
    img.rect(cx - 3, base - 5, 7, 2, shade(pal::red, 80));
    img.oval(cx - 2, base - 9, 5, 3, shade(pal::red, 90));
    img.put(cx, base - 8, pal::yellow);
  } else if (has(n, "Jizo") || has(n, "Grave") || has(n, "Odo")) {
    // "Twins" draws two figures 6 px apart, otherwise one centred figure.
    int count = has(n, "Twins") ? 2 : 1;
    for (int i = 0; i < count; ++i) {
      int x = count == 2 ? cx - 4 + i * 6 : cx - 2;
      if (has(n, "Grave")) {
        img.rect(x - 1, base - 9, 6, 10, pal::stone);
        img.rect(x, base - 8, 4, 6, pal::stone_lt);
        img.put(x + 1, base - 12, pal::leaf); img.put(x + 2, base - 11, pal::pink);
      } else {
        img.oval(x, base - 10, 5, 5, st);
        img.rect(x, base - 6, 5, 7, st);
        img.rect(x, base - 5, 5, 2, pal::red);  // bib
        img.put(x + 1, base - 9, pal::ink); img.put(x + 3, base - 9, pal::ink);
      }
    }
    pedestal(w - 4);
  } else if (has(n, "Scarecrow")) {
    img.vline(cx, base - 12, base, pal::wood);
    img.hline(cx - 5, cx + 5, base - 8, pal::wood);
    img.oval(cx - 2, base - 14, 5, 5, rgb(230, 210, 150));
    img.rect(cx - 4, base - 15, 9, 1, rgb(220, 180, 70));
    img.rect(cx - 3, base - 7, 7, 4, pal::blue);
  } else if (has(n, "Pumpkin")) {
    img.oval(cx - 6, base - 10, 13, 11, pal::orange);
    img.vline(cx, base - 12, base - 9, pal::leaf_dk);
    img.tri(cx - 4, base - 6, cx - 2, base - 8, cx - 1, base - 6, pal::ink);
    img.tri(cx + 1, base - 6, cx + 2, base - 8, cx + 4, base - 6, pal::ink);
    img.hline(cx - 3, cx + 3, base - 3, pal::ink);
  } else if (has(n, "Eye")) {
    img.vline(cx, 1, base - 8, pal::wood_dk);
    img.oval(cx - 5, base - 9, 11, 7, rgb(250, 250, 244));
    img.disc(cx, base - 6, 2, pal::blue);
    img.put(cx, base - 6, pal::ink);
    pedestal(8);
  } else if (has(n, "Moth")) {
    img.vline(cx, base - 10, base, pal::wood_dk);
    img.tri(cx, base - 8, cx - 6, base - 13, cx - 6, base - 4, has(n, "Grass") ? pal::leaf_lt : pal::sky);
    img.tri(cx, base - 8, cx + 6, base - 13, cx + 6, base - 4, has(n, "Grass") ? pal::leaf : pal::blue);
    pedestal(8);
  } else if (has(n, "Flag")) {
    img.vline(cx - 3, 1, base, pal::stone_dk);
    img.rect(cx - 2, 2, 8, 6, pal::cream);
    img.disc(cx + 2, 5, 1, pal::red);
    pedestal(8);
  } else if (has(n, "henge")) {
    for (int i = 0; i < 5; ++i) {
      int x = 2 + i * (w - 6) / 4;
      img.rect(x, base - 10 - (i % 2) * 2, 3, 11, pal::stone);
      img.vline(x, base - 10 - (i % 2) * 2, base, pal::stone_lt);
    }
    img.rect(2, base - 14, w / 2, 2, pal::stone_dk);
  } else if (has(n, "Cube")) {
    // Cube edge is the smaller side minus 10: 22 on a 32x32 image. The top face and right side are
    // offset 4 px to fake depth.
    int s = std::min(w, h) - 10;
    img.rect(cx - s / 2, base - s, s, s, rgb(120, 180, 230));
    img.tri(cx - s / 2, base - s, cx - s / 2 + 4, base - s - 4, cx + s / 2 + 3, base - s - 4, rgb(180, 220, 250));
    img.rect(cx - s / 2 + 4, base - s - 4, s, 4, rgb(180, 220, 250));
    img.rect(cx + s / 2, base - s - 3, 4, s, rgb(70, 120, 180));
  } else if (has(n, "Gate")) {
    // Stone frame with two nested ovals inset 4 px and then 8 px on each side.
    img.rect(3, 6, w - 6, h - 8, pal::stone_dk);
    img.oval(7, 10, w - 14, h - 14, rgb(150, 80, 220));
    img.oval(11, 16, w - 22, h - 26, rgb(220, 170, 250));
  } else if (has(n, "Circle")) {
    // Two concentric-looking rings: the outer spans the width and is 12 high, the inner is half as
    // wide and 6 high.
    img.ring(1, h / 2 - 6, w - 2, 12, pal::grass_dk);
    img.ring(w / 4, h / 2 - 3, w / 2, 6, pal::grass_dk);
  } else if (has(n, "straw") || has(n, "Straw")) {
    img.oval(cx - 5, base - 8, 11, 9, rgb(220, 190, 100));
    img.hline(cx - 4, cx + 4, base - 5, rgb(170, 140, 60));
    img.hline(cx - 4, cx + 4, base - 2, rgb(170, 140, 60));
  } else if (has(n, "Shrine") || has(n, "temple")) {
    // Red gate with a little hall.
    img.vline(3, base - 10, base, pal::red); img.vline(w - 4, base - 10, base, pal::red);
    img.hline(1, w - 2, base - 11, pal::red); img.hline(2, w - 3, base - 9, pal::red);
    Style s; s.roof = rgb(80, 80, 90); s.wall = pal::cream; s.material = 1;
    // The hall is drawn only on images taller than 16, in a box 8 px narrower and 14 rows shorter
    // than the image.
    if (h > 16) finished(img, 4, 0, w - 8, h - 14, s, r);
  } else {
    // Statue or monument: a figure or obelisk on a pedestal.
    bool obelisk = has(n, "Monument") || has(stem, "anniv");
    // "glutton" and "God" names are gold, "air" names sky blue, and others light stone.
    Color c = has(n, "glutton") ? pal::gold : (has(n, "God") ? pal::gold : (has(n, "air") ? pal::sky : st));
    if (obelisk) {
      int top = 2;
      img.rect(cx - 2, top + 3, 5, base - top - 4, c);
      img.tri(cx - 2, top + 3, cx, top, cx + 2, top + 3, c);
      img.vline(cx + 2, top + 3, base - 2, shade(c, 80));
      // Stems with "100" get a gold dot near the obelisk top.
      if (has(stem, "100")) img.disc(cx, top + 6, 1, pal::gold);
    } else {
      // The figure's head starts 16 rows above the bottom, or at row 1 on shorter images.
      int top = std::max(1, h - 16);
      img.oval(cx - 2, top, 5, 5, c);
      img.rect(cx - 3, top + 5, 7, base - top - 7, c);
      img.vline(cx + 3, top + 5, base - 3, shade(c, 80));
      if (has(n, "glutton")) img.oval(cx - 4, top + 6, 9, 6, c);
    }
    pedestal(std::min(w - 2, 10));
  }
}

// Handles special public buildings by name word, each drawing its own picture and returning early,
// in the order tested. Names that match none get finished with the Public style, recoloured for a
// few kinds. The style is drawn from r before any test, so every path uses r the same way up to
// that point.
void public_building(Img& img, const UseRef& u, Rng& r) {
  int w = img.w, h = img.h;
  const std::string& n = u.name;
  Style s = style_for(Cat::Public, u, r);
  if (has(n, "fountain")) {
    img.oval(1, h - 12, w - 2, 10, pal::stone);
    img.oval(3, h - 10, w - 6, 6, pal::sea_lt);
    img.rect(w / 2 - 1, h - 20, 3, 12, pal::stone_lt);
    img.vline(w / 2, 2, h - 20, pal::foam);
    return;
  }
  if (has(n, "Well")) {
    img.oval(2, h - 9, w - 4, 7, pal::stone);
    img.oval(4, h - 8, w - 8, 4, rgb(30, 60, 110));
    img.vline(3, 2, h - 6, pal::wood_dk); img.vline(w - 4, 2, h - 6, pal::wood_dk);
    img.hline(2, w - 3, 2, pal::red); img.hline(3, w - 4, 3, pal::red);
    img.vline(w / 2, 3, h - 9, pal::stone_dk);
    return;
  }
  if (has(n, "Park")) {
    art_grass_tile(img, 1, 1, w - 2, h - 2, r);
    img.rect(1, h / 2 - 1, w - 2, 3, rgb(214, 190, 140));
    for (int i = 0; i < w / 16 + 1; ++i) art_tree(img, 2 + i * 16 + r.range(0, 2), 1, 12, TREE_ROUND, SUMMER, r);
    art_flowers(img, 2, h / 2 + 2, w - 4, h / 2 - 4, pal::pink, pal::yellow, w / 4, r);
    img.rect(w - 10, h - 6, 6, 2, pal::wood);  // bench
    return;
  }
  if (has(n, "Lighthouse") || has(n, "Tower") || has(n, "tower")) {
    int tw = std::max(6, w / 2);
    int x = w / 2 - tw / 2;
    bool light = has(n, "Lighthouse");
    // Lighthouses alternate red and white every 4 rows; other towers are wood with diagonal lines
    // every 4 rows.
    for (int y = 5; y < h - 1; ++y) img.hline(x, x + tw - 1, y, light ? (((y / 4) % 2) ? pal::red : rgb(250, 250, 244)) : pal::wood);
    if (!light) for (int y = 6; y < h - 1; y += 4) img.line(x, y, x + tw - 1, y + 3, pal::wood_dk);
    img.rect(x - 1, 3, tw + 2, 3, light ? pal::yellow : pal::wood_dk);
    img.tri(x - 1, 3, w / 2, 0, x + tw, 3, pal::red);
    if (has(n, "Bell")) img.oval(w / 2 - 2, 4, 4, 3, pal::gold);
    return;
  }
  if (has(n, "Windmill")) {
    img.tri(w / 2 - 5, h - 1, w / 2, 4, w / 2 + 5, h - 1, rgb(236, 226, 200));
    door_at(img, w / 2 - 1, h - 4, 3, 3);
    img.line(w / 2 - 6, 0, w / 2 + 6, 12, pal::wood_dk);
    img.line(w / 2 + 6, 0, w / 2 - 6, 12, pal::wood_dk);
    return;
  }
  if (has(n, "Hot spring")) {
    img.oval(1, h / 3, w - 2, h - h / 3 - 1, pal::stone);
    img.oval(3, h / 3 + 2, w - 6, h - h / 3 - 5, rgb(120, 200, 220));
    for (int i = 0; i < 3; ++i) img.line(w / 4 + i * w / 4, h / 3 - 1, w / 4 + i * w / 4 + 1, 1, pal::foam);
    return;
  }
  if (has(n, "Observatory")) {
    // The body takes the lower two thirds and the dome sits over the upper part.
    finished(img, 0, h / 3, w, h - h / 3, s, r);
    img.oval(w / 4, 1, w / 2, h / 2, rgb(220, 226, 236));
    img.vline(w / 2, 2, h / 4, pal::ink);
    return;
  }
  if (has(n, "Port") || has(n, "Dock")) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) img.put(x, y, y > h / 2 ? pal::sea : pal::sand);
    for (int y = h / 2 - 2; y < h - 2; ++y) img.hline(w / 2 - 3, w / 2 + 3, y, (y % 2) ? pal::wood : pal::wood_lt);
    img.vline(w / 2 - 4, h / 2, h - 2, pal::wood_dk); img.vline(w / 2 + 4, h / 2, h - 2, pal::wood_dk);
    Style hut; hut.roof = rgb(60, 110, 170); hut.wall = pal::cream;
    finished(img, 0, 0, w / 2, h / 2, hut, r);
    return;
  }
  if (has(n, "Balloon")) {
    img.oval(1, h / 3, w - 2, h * 2 / 3 - 1, pal::stone);
    img.rect(w / 2 - 3, h / 2 + 1, 2, 6, pal::cream); img.rect(w / 2 + 2, h / 2 + 1, 2, 6, pal::cream); img.hline(w / 2 - 1, w / 2 + 1, h / 2 + 4, pal::cream);
    return;
  }
  if (has(n, "School")) s.roof = rgb(60, 130, 90);
  // Hospitals get a near-white roof with a red emblem, and a red cross drawn after finished so it
  // lies over the roof.
  if (has(n, "Hospital")) { s.roof = rgb(240, 240, 236); s.emblem = pal::red; }
  if (has(n, "Wedding") || has(n, "Funeral")) s.roof = has(n, "Wedding") ? pal::pink : rgb(90, 80, 110);
  if (has(n, "Station")) s.roof = rgb(180, 80, 60);
  if (has(n, "Inn")) s.roof = rgb(150, 70, 120);
  finished(img, 0, 0, w, h, s, r);
  if (has(n, "Hospital")) { img.rect(w / 2 - 2, 3, 5, 1, pal::red); img.rect(w / 2, 1, 1, 5, pal::red); }
  if (has(n, "Wedding")) { img.vline(w / 2, 0, 4, pal::gold); img.hline(w / 2 - 1, w / 2 + 1, 1, pal::gold); }
}

// Makes the still picture of a building or ground cell. The picture starts filled with KEY, which
// is also its reserved colour. Ground tiles go to ground_work; every other entry is chosen by
// category and stage, then outlined in ink and given KEY at the bottom-left pixel.
Img building_picture(const Entry& e) {
  // Seeded from the entry path, so the same entry always redraws identically.
  Rng r(e.path);
  UseRef u = first_use(e.use);
  std::string stem = e.stem();
  if (e.key == "groundtile") return ground_work(e, u, r);
  Img img(e.w, e.h, KEY);
  img.reserved = KEY;
  Cat cat = category_of(u);
  // pic 1..3 are construction stages 0..2; any other pic, including 0, counts as finished (3). pic
  // 4 and up also give a production variant of pic - 4.
  int stage = (u.pic >= 1 && u.pic <= 3) ? u.pic - 1 : 3;
  int variant = u.pic >= 4 ? u.pic - 4 : 0;
  // The style is seeded only from the kind, so every stage and variant of one kind shares roof,
  // wall and emblem: kind 40 gives seed 40 * 7919 + 17 = 316777.
  Rng style_rng(static_cast<uint64_t>(u.kind) * 7919u + 17u);
  Style s = style_for(cat, u, style_rng);
  if (cat == Cat::Bridge) {
    bool vertical = u.kind == 209;
    // Bridges fill a fixed 16x16 area. While unfinished, rows with i % 4 == 0 are always drawn,
    // and other rows only up to i = stage * 4: stage 1 shows rows 0..4 plus 8 and 12. Kind 209
    // swaps the axes to run vertically.
    for (int i = 0; i < 16; ++i)
      for (int j = 1; j < 15; ++j) {
        if (stage < 3 && (i % 4 != 0) && stage * 4 < i) continue;
        Color c = (i % 4 == 3) ? pal::wood_dk : ((i % 4 == 0) ? pal::wood_lt : pal::wood);
        if (j == 1 || j == 14) c = pal::wood_dk;
        if (vertical) img.put(j, i, c); else img.put(i, j, c);
      }
  } else if (cat == Cat::Tree) {
    TreeLook look = u.kind == 208 ? TREE_APPLE : (u.kind == 207 ? TREE_ORANGE : TREE_CACAO);
    // Growth is the last stem character minus '3', clamped to 0..3: a stem ending in '5' gives 2,
    // a 12 px tree with its fruit look. Growth 0 is a small tree and 1 a plain round one.
    int growth = std::clamp(stem.back() - '3', 0, 3);
    int size = 6 + growth * 3;
    if (growth == 0) art_tree(img, (e.w - size) / 2, e.h - size - 1, size, TREE_SMALL, SUMMER, r);
    else art_tree(img, (e.w - size) / 2, e.h - size - 1, size, growth >= 2 ? look : TREE_ROUND, SUMMER, r);
  } else if (stage < 3) {
    // Every remaining category shares the same construction stages; only finished pictures differ
    // by category.
    under_construction(img, e.w, e.h, stage, s, r);
  } else if (cat == Cat::Flower) {
    art_flowers(img, 1, 2, 14, 13, pal::pink, pal::yellow, 6, r);
    art_flowers(img, 1, 2, 14, 13, pal::yellow, pal::orange, 4, r);
    img.frame(0, 3, 16, 12, pal::wood);
  } else if (cat == Cat::Farm) {
    farm(img, stem, u, variant, r);
  } else if (cat == Cat::Monument) {
    monument(img, u, stem, r);
  } else if (cat == Cat::Public || has(u.name, "Dock") || has(u.name, "Balloon")) {
    public_building(img, u, r);
  } else {
    finished(img, 0, 0, e.w, e.h, s, r);
    // Busier shop fronts and fuller yards at higher production levels.
    for (int i = 0; i < variant; ++i) {
      Color g = s.emblem != NO_COLOR ? s.emblem : pal::gold;
      int x = (i % 2) ? e.w - 3 : 1;
      img.rect(x, e.h - 3 - (i / 2) * 2, 2, 2, g);
    }
  }
  img.outline(KEY, pal::ink);
  // The bottom-left pixel is forced back to KEY after the outline.
  img.raw(0, e.h - 1, KEY);
  return img;
}

// Animated overlays: full opaque frames of the building, no pure white.
Img animation_strip(const Entry& e) {
  Rng r(e.path);
  int frames = std::max(1, e.frames);
  int fw = e.w / frames;
  Img strip(e.w, e.h, WHITE);
  strip.reserved = WHITE;
  std::string s = e.stem();
  for (int f = 0; f < frames; ++f) {
    Img fr(fw, e.h, pal::grass);
    fr.reserved = WHITE;
    Rng fr_r(hash_name(e.path));
    art_grass_tile(fr, 0, 0, fw, e.h, fr_r);
    if (s.starts_with("rice")) {
      for (int y = 0; y < e.h; ++y)
        for (int x = 0; x < fw; ++x) fr.put(x, y, rgb(110, 150, 170));
      for (int y = 3; y < e.h; y += 4)
        for (int x = 1 + (y / 4) % 2; x < fw; x += 3) fr.line(x, y, x + (f ? 1 : -1), y - 3, pal::leaf_lt);
    } else if (s.starts_with("fuusya")) {
      fr.tri(fw / 2 - 5, e.h - 1, fw / 2, 5, fw / 2 + 5, e.h - 1, rgb(236, 226, 200));
      // Blades rotate by pi / 8 per frame and sit 90 degrees apart; frame 2 starts at 45 degrees.
      // Tips are 6 px from the hub, rounded to whole pixels.
      double a = f * 3.14159 / 8;
      for (int k = 0; k < 4; ++k) {
        double ang = a + k * 3.14159 / 2;
        fr.line(fw / 2, 6, fw / 2 + static_cast<int>(std::lround(6 * std::cos(ang))), 6 + static_cast<int>(std::lround(6 * std::sin(ang))), pal::wood_dk);
      }
    } else if (s.starts_with("funsui")) {
      fr.oval(1, e.h - 12, fw - 2, 10, pal::stone);
      fr.oval(3, e.h - 10, fw - 6, 6, pal::sea_lt);
      fr.rect(fw / 2 - 1, e.h - 20, 3, 12, pal::stone_lt);
      // The jet top drops 2 px per frame while its side sprays lengthen by 1 px.
      int top = 2 + f * 2;
      fr.vline(fw / 2, top, e.h - 20, pal::foam);
      fr.line(fw / 2, top, fw / 2 - 4, top + 6 + f, pal::foam);
      fr.line(fw / 2, top, fw / 2 + 4, top + 6 + f, pal::foam);
    } else if (s.starts_with("onsen")) {
      fr.oval(1, 2, fw - 2, e.h - 3, pal::stone);
      fr.oval(3, 4, fw - 6, e.h - 7, rgb(120, 200, 220));
      // Three foam pixels shift right by 1 px and cycle through three heights as f rises.
      for (int k = 0; k < 3; ++k) fr.put(6 + k * 8 + f, 3 + (f + k) % 3, pal::foam);
    } else if (s.starts_with("anime_thermal")) {
      Style st; st.roof = rgb(120, 110, 140); st.wall = rgb(200, 196, 188); st.material = 3; st.stack = true;
      // A fixed seed keeps the building identical in every frame; only the steam puffs alternate
      // height with f % 2.
      Rng br(7);
      finished(fr, 0, 8, fw, e.h - 8, st, br);
      for (int k = 0; k < 3; ++k) fr.disc(fw - 5 + k, 6 - k * 2 - f % 2, 2 + k / 2, rgb(200, 200, 206));
    } else if (s.starts_with("ark")) {
      Style st; st.roof = rgb(160, 120, 220); st.wall = rgb(210, 200, 230); st.material = 3;
      Rng br(9);
      finished(fr, 0, 0, fw, e.h, st, br);
      fr.disc(fw / 2, 4, 1 + f % 2, rgb(250, 240, 140));
    } else {
      // Monument flag and obelisk sparkle.
      bool flag = s.starts_with("annivm");
      if (flag) {
        fr.vline(4, 1, e.h - 2, pal::stone_dk);
        for (int x = 0; x < 9; ++x) {
          // sin((x + 2f) * 0.8) is rounded to -1, 0 or 1, so each cloth column moves at most one
          // pixel and the wave shifts by two columns each frame.
          int wave = static_cast<int>(std::lround(std::sin((x + f * 2) * 0.8)));
          fr.vline(5 + x, 2 + wave, 7 + wave, x > 3 && x < 7 ? pal::red : pal::cream);
        }
      } else {
        fr.rect(fw / 2 - 2, 6, 5, e.h - 9, pal::stone_lt);
        fr.tri(fw / 2 - 2, 6, fw / 2, 2, fw / 2 + 2, 6, pal::stone_lt);
        // The sparkle moves 1 px right and 3 px down per frame along the obelisk.
        fr.put(fw / 2 - 2 + f, 8 + f * 3, pal::yellow);
      }
      fr.rect(fw / 2 - 5, e.h - 3, 10, 3, pal::stone);
    }
    // Frame f lands at x = f * fw in the strip.
    strip.blit(fr, f * fw, 0);
  }
  return strip;
}

}  // namespace

// Entries keyed "white" are animation strips; every other entry, including ground tiles, goes to
// building_picture.
Img paint_building(const Entry& e) {
  if (e.key == "white") return animation_strip(e);
  return building_picture(e);
}

}  // namespace ag
