// Full-screen pictures: title scenes, the opening picture, the Books
// background and the blank map image.
#include <mutex>
#include <string>

#include "platform/bitmap.h"
#include "platform/font.h"
#include "tools/assetgen/assetgen.h"

namespace ag {

namespace {

// Paints the full-screen pictures: plain black for the "empty" and "0" stems, a parchment page for
// "book_haikei", and otherwise an island scene under the game title. A variant digit in the stem
// picks a Mood with sky, sea, land, season and night. island_scene draws the sea, the island and
// enlarged pictures made by the building and tree painters, with randomness from an Rng seeded
// with the entry path. Japanese text goes through the shared font renderer under font_mutex,
// because paint_screen can run on several worker threads at once.
struct Mood {
  Color sky_top, sky_low, sea, land;
  Season season;
  bool night;
};

// Variant 1, and any number without its own case, takes the default summer day. Only variant 3
// sets night.
Mood mood_for(int variant) {
  switch (variant) {
    case 2: return {rgb(250, 170, 110), rgb(255, 226, 170), rgb(40, 110, 170), pal::grass, SUMMER, false};  // evening
    case 3: return {rgb(20, 30, 80), rgb(60, 70, 130), rgb(20, 50, 100), rgb(60, 110, 70), SUMMER, true};     // night
    case 4: return {rgb(150, 200, 250), rgb(230, 240, 255), pal::sea, rgb(130, 196, 96), SPRING, false};       // spring
    case 5: return {rgb(120, 170, 230), rgb(240, 220, 190), rgb(20, 100, 160), rgb(190, 160, 80), AUTUMN, false};
    case 6: return {rgb(170, 190, 220), rgb(236, 240, 248), rgb(40, 90, 140), rgb(230, 236, 244), WINTER, false};
    case 7: return {rgb(250, 200, 220), rgb(255, 240, 230), rgb(30, 120, 190), pal::grass, SPRING, false};
    default: return {rgb(70, 150, 230), rgb(190, 226, 250), pal::sea, pal::grass, SUMMER, false};
  }
}

// Builds an Entry of group D with key "bottomleft", so paint_building paints on KEY, the colour
// island_scene leaves out when blitting.
Img small_building(const char* path, const char* use, int w, int h) {
  Entry e;
  e.path = path;
  e.group = "D";
  e.format = "bmp";
  e.w = w;
  e.h = h;
  e.key = "bottomleft";
  e.use = use;
  return paint_building(e);
}

void island_scene(Img& img, int variant, Rng& r) {
  Mood m = mood_for(variant);
  int W = img.w, H = img.h;
  // The horizon sits at 45% of the height, row 216 on a 480-high screen, with sky above it and sea
  // below.
  int horizon = H * 45 / 100;
  for (int y = 0; y < horizon; ++y) img.hline(0, W - 1, y, mix(m.sky_top, m.sky_low, static_cast<double>(y) / horizon));
  if (m.night) {
    for (int i = 0; i < 120; ++i) img.put(r.range(0, W - 1), r.range(0, horizon - 1), rgb(250, 250, 220));
    img.disc(W * 3 / 4, 70, 26, rgb(250, 244, 210));
  } else {
    // Evening, variant 2, gets an orange sun.
    img.disc(W * 4 / 5, 80, 34, variant == 2 ? rgb(255, 150, 70) : rgb(255, 244, 200));
    for (int i = 0; i < 5; ++i) {
      int cx = r.range(0, W), cy = r.range(30, horizon - 60);
      for (int k = 0; k < 4; ++k) img.oval(cx + k * 26 - 40, cy - (k % 2) * 10, 60, 28, mix(rgb(255, 255, 255), m.sky_low, 0.15));
    }
  }
  for (int y = horizon; y < H; ++y) {
    // The sea runs from a lighter tone at the horizon to a darker one at the bottom edge.
    Color c = mix(lighten(m.sea, 20), shade(m.sea, 85), static_cast<double>(y - horizon) / (H - horizon));
    img.hline(0, W - 1, y, c);
  }
  for (int i = 0; i < 160; ++i) {
    int x = r.range(0, W - 1), y = r.range(horizon + 4, H - 1);
    img.hline(x, x + r.range(4, 14), y, lighten(m.sea, 50));
  }
  // The island: beach ring, grass, hills.
  int icx = W * 36 / 100, icy = H * 70 / 100, irx = W * 30 / 100, iry = H * 20 / 100;
  // The outer ring, paler than the sea, is the surf. The sand, the grass and the two hills each
  // sit inside the oval before them.
  img.oval(icx - irx - 14, icy - iry - 8, 2 * irx + 28, 2 * iry + 22, lighten(m.sea, 60));
  img.oval(icx - irx, icy - iry, 2 * irx, 2 * iry + 6, pal::sand);
  img.oval(icx - irx + 22, icy - iry - 4, 2 * irx - 44, 2 * iry - 14, m.land);
  img.oval(icx - 90, icy - iry - 60, 200, 110, shade(m.land, 85));
  img.oval(icx - 60, icy - iry - 80, 120, 90, shade(m.land, 75));
  if (m.season == WINTER) img.oval(icx - 30, icy - iry - 80, 60, 30, pal::snow);
  // Houses, trees and a windmill at three times their map size.
  static const struct { const char* path; const char* use; int w, h; } builds[] = {
      {"cg/title_house_a.bmp", "30 SMALL HOUSE pic[4]", 16, 16},
      {"cg/title_house_b.bmp", "39 Orange Roof HOUSE pic[4]", 16, 16},
      {"cg/title_house_c.bmp", "42 Blue Roof HOUSE pic[4]", 32, 16},
      {"cg/title_shop.bmp", "170 Bread Bakers pic[4]", 16, 16},
      {"cg/title_mill.bmp", "259 Windmill pic[4]", 16, 32},
      {"cg/title_light.bmp", "262 Lighthouse pic[4]", 16, 32},
  };
  // Pictures are laid out left to right from 60 pixels inside the island's left edge. Each is
  // scaled by three and followed by a random 10 to 30 pixel gap, and each bottom lands near icy +
  // 20, give or take 20.
  int bx = icx - irx + 60;
  for (const auto& b : builds) {
    Img pic = small_building(b.path, b.use, b.w, b.h);
    int by = icy - 10 + r.range(-20, 20) - pic.h * 3 + 30;
    img.blit(pic, bx, by, KEY, 3);
    bx += pic.w * 3 + r.range(10, 30);
  }
  for (int i = 0; i < 9; ++i) {
    // Each tree is painted into its own 16x16 image on KEY, so the blit leaves its background out.
    // Every third tree, i = 0, 3 and 6, is a pine.
    Img t(16, 16, KEY);
    t.reserved = KEY;
    art_tree(t, 1, 0, 14, i % 3 == 0 ? TREE_PINE : TREE_ROUND, m.season, r);
    int tx = icx - irx + 40 + r.range(0, 2 * irx - 100), ty = icy - iry + r.range(0, iry) - 10;
    img.blit(t, tx, ty, KEY, 3);
  }
  // The night tint darkens the whole scene before paint_screen adds the title, so the lettering
  // keeps its colours.
  if (m.night)
    for (auto& c : img.px) c = mix(c, rgb(20, 30, 70), 0.25);
}

// Japanese lettering through the game's own font renderer (its glyph cache is
// shared, so one title at a time).
std::mutex font_mutex;

// Copies the image into a Bitmap and draws the text twice: a darker copy 3 pixels down and right
// as a shadow, then the colour itself. Every pixel is then copied back, and the lock covers all of
// it.
void font_text(Img& img, int x, int y, const std::string& utf8, int size_pt, Color c) {
  std::lock_guard lock(font_mutex);
  Bitmap b(img.w, img.h);
  for (int j = 0; j < img.h; ++j)
    for (int i = 0; i < img.w; ++i) b.set_pixel(i, j, img.get(i, j));
  FontSpec f;
  f.face = kFaceJapanese;
  f.size_pt = size_pt;
  f.bold = true;
  f.color = shade(c, 30);
  draw_text(b, x + 3, y + 3, f, utf8);
  f.color = c;
  draw_text(b, x, y, f, utf8);
  for (int j = 0; j < img.h; ++j)
    for (int i = 0; i < img.w; ++i) img.put(i, j, b.pixel(i, j));
}

void title_text(Img& img, bool english, int variant) {
  const std::string word = "TIDEWICK";
  int scale = 10;
  // Each tile letter is 6 scaled units wide, so "TIDEWICK" at scale 10 is 480 pixels, centred in
  // the left 70% of the screen. On an 800-wide screen x is (560 - 480) / 2 = 40.
  int tw = static_cast<int>(word.size()) * 6 * scale;
  int x = (img.w * 70 / 100 - tw) / 2, y = 40;
  art_tile_text(img, x + 6, y + 6, word, rgb(30, 40, 70), scale);
  art_tile_text(img, x, y, word, rgb(255, 248, 220), scale);
  // Redrawing only the first letter gives it its own colour, a paler gold at night.
  art_tile_text(img, x, y, word.substr(0, 1), variant == 3 ? rgb(250, 220, 120) : rgb(250, 190, 60), scale);
  // The subtitle band starts 6 pixels below the 8-unit-high title, at row 126 when y is 40.
  int band_y = y + 8 * scale + 6;
  if (english) {
    std::string sub = "AN ISLAND STORY";
    int sw = static_cast<int>(sub.size()) * 6 * 3;
    int sx = (img.w * 70 / 100 - sw) / 2;
    img.rect(sx - 10, band_y, sw + 20, 30, rgb(40, 90, 140));
    art_tile_text(img, sx, band_y + 4, sub, rgb(250, 244, 220), 3);
  } else {
    const std::string sub = "タイドウィック　島のくらし";
    FontSpec f;
    f.face = kFaceJapanese;
    f.size_pt = 18;
    f.bold = true;
    // The Japanese band is at least 200 wide. Its measured width is read under font_mutex, the
    // same lock as the drawing.
    int sw = 200;
    {
      std::lock_guard lock(font_mutex);
      sw = std::max(sw, text_width(f, sub));
    }
    int sx = (img.w * 70 / 100 - sw) / 2;
    img.rect(sx - 10, band_y, sw + 20, 36, rgb(140, 60, 60));
    font_text(img, sx, band_y + 4, sub, 18, rgb(250, 244, 220));
  }
}

}  // namespace

Img paint_screen(const Entry& e) {
  std::string s = e.stem();
  Rng r(e.path);
  // Stems "empty" and "0" give a plain black picture of the entry's size.
  if (s == "empty" || s == "0") return Img(e.w, e.h, rgb(0, 0, 0));
  Img img(e.w, e.h, 0);
  if (s == "book_haikei") {
    for (int y = 0; y < e.h; ++y)
      for (int x = 0; x < e.w; ++x) {
        // The distance to the nearest edge, divided by 40, blends brown at the border into cream
        // 40 pixels in. About one pixel in twenty is darkened for grain.
        double edge = std::min({x, y, e.w - 1 - x, e.h - 1 - y}) / 40.0;
        Color c = mix(rgb(190, 150, 100), rgb(246, 234, 206), std::min(1.0, edge));
        img.put(x, y, r.chance(0.05) ? shade(c, 96) : c);
      }
    img.frame(12, 12, e.w - 24, e.h - 24, rgb(150, 110, 70));
    img.vline(e.w / 2, 14, e.h - 15, rgb(200, 170, 130));
    return img;
  }
  int variant = 1;
  bool english = s.ends_with("_e");
  // The digit after "title_3_" is the variant, so "title_3_4_e" gives spring with English text.
  // Other stems keep variant 1.
  if (s.starts_with("title_3_")) variant = s[8] - '0';
  island_scene(img, variant, r);
  title_text(img, english, variant);
  return img;
}

}  // namespace ag
