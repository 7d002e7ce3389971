// Sprite strips on white: islanders (with the exact colours the recolouring
// looks for), animals, vehicles, fire.
#include <string>

#include "tools/assetgen/assetgen.h"

namespace ag {

namespace {

// Paints the sprite strips on white: islander walk and work sheets, animals, fire, tear drops and
// single vehicle pictures. paint_sprite picks a painter by the entry's stem. Each sheet painter
// splits the width into equal frames, paints every frame into its own white image, outlines it and
// blits it into place, and paint_sprite then runs seal_holes frame by frame. Islander shirts and
// legs vary per sheet, but heads and hair are drawn only in the fixed key colours below, so
// changing any of those values changes what the recolouring finds.
bool has(const std::string& s, const char* word) { return s.find(word) != std::string::npos; }

// Recolouring keys: hair and skin of the islander sheets.
constexpr Color HAIR_EDGE = rgb(31, 31, 31);
// person takes the adult pair for every adult, and the girl or boy pair only for children.
constexpr Color ADULT_DARK = rgb(51, 51, 51), ADULT_LIGHT = rgb(89, 89, 89);
constexpr Color GIRL_DARK = rgb(88, 46, 46), GIRL_LIGHT = rgb(139, 77, 77);
constexpr Color BOY_DARK = rgb(88, 59, 46), BOY_LIGHT = rgb(139, 96, 77);
// SKIN_DEEP marks ears, nose and the two low face pixels, SKIN_SHADE the right edge of the head
// and the hands, and SKIN_LIGHT the highlights.
constexpr Color SKIN_DEEP = rgb(190, 117, 87), SKIN_SHADE = rgb(220, 144, 87);
constexpr Color SKIN = rgb(253, 209, 184), SKIN_LIGHT = rgb(253, 233, 210);
constexpr Color FIG_INK = rgb(52, 40, 48);  // body outline, outside the recolour set

enum class Pose { Walk, Build, Work, Fish, Dance, Axe };
enum class View { Side, Front, Back };

// The defaults are a blue shirt with brown legs and shoes. islander_sheet overrides them per
// sheet.
struct Person {
  bool female = false, child = false;
  Color shirt = rgb(70, 120, 200), legs = rgb(92, 72, 60), shoes = rgb(70, 50, 40);
};

// One 16x16 islander frame at (ox, 0).
void person(Img& img, int ox, int f, Pose pose, View view, const Person& p) {
  Color dark = p.child ? (p.female ? GIRL_DARK : BOY_DARK) : ADULT_DARK;
  Color light = p.child ? (p.female ? GIRL_LIGHT : BOY_LIGHT) : ADULT_LIGHT;
  // An adult's head spans rows 1 to 6, the body 7 to 10 and the legs 11 to 15. A child's head
  // spans rows 4 to 8, the body 9 to 11 and the legs 12 to 15, so children stand shorter on the
  // same baseline.
  int top = p.child ? 4 : 1;          // head top
  int head = p.child ? 5 : 6;         // head height
  int body_top = top + head;
  int body_h = p.child ? 3 : 4;
  int leg_top = body_top + body_h;    // legs down to row 15
  int cx = ox + 7;
  // Walking frames 2 and 5 sink by one row and odd dance frames rise by one, moving head, body and
  // legs together.
  int bob = (pose == Pose::Walk && (f == 2 || f == 5)) ? 1 : 0;
  if (pose == Pose::Dance && f % 2) bob = -1;
  top += bob; body_top += bob; leg_top += bob;

  // Legs: a six-step stride for walking, planted otherwise.
  static const int stride[6] = {0, 2, 1, 0, -2, -1};
  // The six-step stride moves the two feet in opposite directions. Dancing shuffles by f % 3 - 1,
  // that is -1, 0 or 1.
  int s = (pose == Pose::Walk) ? stride[f % 6] : 0;
  if (pose == Pose::Dance) s = (f % 3) - 1;
  int leg_len = 15 - leg_top;
  if (view == View::Side) {
    // Legs end at row 14 and each shoe is two pixels on row 15. The far leg is shaded.
    img.line(cx - 1, leg_top, cx - 1 + s, 15 - 1, p.legs);
    img.line(cx + 1, leg_top, cx + 1 - s, 15 - 1, shade(p.legs, 80));
    img.put(cx - 1 + s, 15, p.shoes); img.put(cx + s, 15, p.shoes);
    img.put(cx + 1 - s, 15, p.shoes); img.put(cx + 2 - s, 15, p.shoes);
  } else {
    // Front and back views have no stride. Instead, walking lifts the left foot when f % 3 is 1
    // and the right one when it is 2.
    int lift = (pose == Pose::Walk) ? (f % 3 == 1 ? 1 : 0) : 0;
    int lift2 = (pose == Pose::Walk) ? (f % 3 == 2 ? 1 : 0) : 0;
    img.vline(cx - 1, leg_top, 14 - lift, p.legs);
    img.vline(cx + 1, leg_top, 14 - lift2, p.legs);
    img.put(cx - 1, 15 - lift, p.shoes);
    img.put(cx + 1, 15 - lift2, p.shoes);
  }
  (void)leg_len;
  // Body (a skirt widens it for women).
  img.rect(cx - 2, body_top, 5, body_h, p.shirt);
  img.vline(cx + 2, body_top, body_top + body_h - 1, shade(p.shirt, 80));
  // Grown women get a skirt one pixel wider on each side, over the last body row and the row below
  // it.
  if (p.female && !p.child) img.rect(cx - 3, body_top + body_h - 1, 7, 2, p.shirt);
  // Arms and held tools.
  auto arm = [&](int x0, int y0, int x1, int y1) {
    // An arm is a sleeve-coloured line ending in one SKIN_SHADE hand pixel.
    img.line(x0, y0, x1, y1, shade(p.shirt, 88));
    img.put(x1, y1, SKIN_SHADE);
  };
  int ay = body_top + 1;
  switch (pose) {
    case Pose::Walk:
      if (view == View::Side) arm(cx, ay, cx + (s > 0 ? 2 : (s < 0 ? -2 : 0)), ay + 2);
      else { arm(cx - 3, ay, cx - 3, ay + 2); arm(cx + 3, ay, cx + 3, ay + 2); }
      break;
    case Pose::Build: {
      // The hammer is raised on every third frame and lowered otherwise.
      int up = (f % 3 == 0);
      arm(cx + 1, ay, cx + 3, up ? ay - 3 : ay + 1);
      int hx = cx + 3, hy = up ? ay - 3 : ay + 1;
      img.line(hx, hy, hx + 2, hy - 1, pal::wood_dk);
      img.rect(hx + 2, hy - 2, 2, 2, pal::iron);
      break;
    }
    case Pose::Work: {
      int down = f % 2;
      arm(cx + 1, ay, cx + 3, ay + 2 + down);
      img.line(cx + 3, ay + 2 + down, cx + 5, 15, pal::wood);
      img.hline(cx + 4, cx + 6, 15, pal::iron);
      break;
    }
    case Pose::Fish: {
      arm(cx + 1, ay, cx + 3, ay + 1);
      // The rod tip moves down one row per frame over a three-frame cycle, and the line hangs from
      // column 14 down to row 14.
      int tip = (f % 3);
      img.line(cx + 3, ay + 1, ox + 14, top + tip, pal::wood);
      img.vline(ox + 14, top + tip + 1, 14, rgb(200, 200, 210));
      break;
    }
    case Pose::Dance: {
      bool left = f % 2 == 0;
      arm(cx - 2, ay, cx - 4, left ? ay - 3 : ay + 1);
      arm(cx + 2, ay, cx + 4, left ? ay + 1 : ay - 3);
      break;
    }
    case Pose::Axe: {
      // Negative swing angles raise the hand above the shoulder row and put the axe head above the
      // shaft. The others put it below.
      static const int ang[6] = {-4, -3, -1, 1, 2, 0};
      int a = ang[f % 6];
      int hx = cx + 3, hy = ay + a;
      arm(cx + 1, ay, hx, hy);
      img.line(hx, hy, hx + 2, hy + (a < 0 ? -2 : 2), pal::wood_dk);
      img.rect(hx + 2, hy + (a < 0 ? -3 : 2), 2, 2, pal::stone_lt);
      break;
    }
  }
  // Head: skin with the four shades, hair with its keys.
  int hx0 = cx - 3, hw = 6;
  // The head is six pixels wide from cx - 3 and is filled with the skin keys before the hair is
  // laid over it.
  img.rect(hx0, top + 1, hw, head - 1, SKIN);
  img.vline(hx0 + hw - 1, top + 2, top + head - 1, SKIN_SHADE);
  img.put(hx0 + 1, top + 2, SKIN_LIGHT);
  img.put(hx0 + 2, top + head - 1, SKIN_LIGHT);
  // Hair cap.
  img.hline(hx0, hx0 + hw - 1, top, dark);
  // In side view the second hair row starts one pixel further right, so no hair falls in front of
  // the face.
  img.hline(hx0 - 1 + (view == View::Side), hx0 + hw - 1, top + 1, light);
  img.put(hx0 + 1, top, light);
  img.put(hx0 + 2, top, light);
  img.put(hx0 - 1, top + 1, HAIR_EDGE);
  img.put(hx0 + hw, top + 1, HAIR_EDGE);
  // From behind, hair covers all but the last head row.
  if (view == View::Back) {
    img.rect(hx0, top + 1, hw, head - 2, dark);
    img.hline(hx0 + 1, hx0 + hw - 2, top + 1, light);
    img.vline(hx0 - 1, top + 2, top + head - 2, HAIR_EDGE);
    // Nape and ears still show from behind.
    img.hline(hx0 + 1, hx0 + hw - 2, top + head - 1, SKIN);
    img.put(hx0 + 2, top + head - 1, SKIN_LIGHT);
    img.put(hx0, top + head - 2, SKIN_DEEP);
    img.put(hx0 + hw - 1, top + head - 2, SKIN_DEEP);
  } else if (view == View::Side) {
    img.vline(hx0, top + 1, top + 3, dark);  // back of the head
    img.put(hx0 + 4, top + 3, HAIR_EDGE);    // eye
    img.put(hx0 + hw, top + 3, SKIN_DEEP);   // nose
    img.put(hx0 + 2, top + 3, SKIN_DEEP);    // ear
  } else {
    img.put(hx0 + 1, top + 3, HAIR_EDGE);
    img.put(hx0 + 4, top + 3, HAIR_EDGE);
    img.put(hx0 + 2, top + head - 2, SKIN_DEEP);
    img.put(hx0 + 3, top + head - 2, SKIN_DEEP);
  }
  if (p.female) {
    // Female hair hangs down the sides, reaching two rows below the head for adults. The side view
    // shows only the strand at the back.
    img.vline(hx0 - 1, top + 1, top + head + (p.child ? 0 : 2), dark);
    if (view != View::Side) img.vline(hx0 + hw, top + 1, top + head + (p.child ? 0 : 2), dark);
    img.put(hx0 - 1, top + head + (p.child ? 1 : 3), HAIR_EDGE);
  }
}

Img islander_sheet(const Entry& e) {
  std::string s = e.stem();
  // A zero frame count means six frames.
  int frames = e.frames > 0 ? e.frames : 6;
  Img img(e.w, e.h, WHITE);
  img.reserved = WHITE;
  Person p;
  p.child = has(s, "child");
  // Female sheets end in "_f" or contain "_f_". Girls and boys then get their own shirt and leg
  // colours.
  p.female = s.ends_with("_f") || has(s, "_f_");
  if (p.female) { p.shirt = rgb(226, 92, 120); p.legs = rgb(120, 80, 90); }
  if (p.child) { p.shirt = p.female ? rgb(246, 140, 180) : rgb(246, 186, 60); p.legs = rgb(70, 90, 150); }
  Pose pose = Pose::Walk;
  // The pose checks run in order, so a stem matching several words takes the last pose and shirt:
  // "ono" wins over "kensetu".
  if (has(s, "kensetu")) { pose = Pose::Build; p.shirt = rgb(236, 150, 40); }
  if (has(s, "work2")) { pose = Pose::Work; p.shirt = rgb(80, 150, 90); }
  if (has(s, "work3")) { pose = Pose::Fish; p.shirt = rgb(60, 140, 180); }
  if (has(s, "dance")) pose = Pose::Dance;
  if (has(s, "ono")) { pose = Pose::Axe; p.shirt = rgb(170, 70, 60); }
  View view = has(s, "front") ? View::Front : (has(s, "back") ? View::Back : View::Side);
  // Costume sheets take a shirt from an Rng seeded with the path, and legs at 55% of that shirt.
  if (s.starts_with("style") || s == "human" || s == "seven" || s == "parpalas") {
    // Costume sheets: the same walker in festival colours.
    Rng r(e.path);
    p.shirt = rgb(r.range(60, 240), r.range(60, 200), r.range(60, 240));
    p.legs = shade(p.shirt, 55);
  }
  // Frames split the width evenly, so 96 wide with 6 frames gives 16 each, and each figure is
  // centred in its frame.
  int fw = e.w / frames;
  for (int f = 0; f < frames; ++f) {
    Img fr(fw, e.h, WHITE);
    fr.reserved = WHITE;
    person(fr, (fw - 16) / 2, f, pose, view, p);
    // Outlining each frame on its own before the blit keeps an outline from running into the
    // neighbouring frame.
    fr.outline(WHITE, FIG_INK);
    img.blit(fr, f * fw, 0, WHITE);
  }
  return img;
}

// 16x16 animal frames facing right; frame 0 stands.
void animal_frame(Img& img, int ox, int f, const std::string& kind) {
  // Frames 1 and 3 drop a row for a trot, and step alternates the leg pair every frame.
  int bob = (f == 1 || f == 3) ? 1 : 0;
  auto at = [&](int x, int y, Color c) { img.put(ox + x, y + bob, c); };
  auto rect = [&](int x, int y, int w, int h, Color c) { img.rect(ox + x, y + bob, w, h, c); };
  auto oval = [&](int x, int y, int w, int h, Color c) { img.oval(ox + x, y + bob, w, h, c); };
  int step = (f % 2) ? 1 : 0;
  if (kind == "chicken" || kind == "hiyoko" || kind == "duck") {
    bool chick = kind == "hiyoko";
    Color body = chick ? rgb(250, 226, 80) : rgb(250, 250, 244);
    // Chicks have a 5-pixel body with y0 at 8, adults an 8-pixel body with y0 at 5, so both keep
    // their feet on rows 13 to 15.
    int sz = chick ? 5 : 8;
    int y0 = 15 - sz - 2;
    oval(4, y0 + sz / 3, sz, sz - sz / 3, body);
    oval(4 + sz - 3, y0, 4, 4, body);
    at(4 + sz, y0 + 1, pal::ink);
    at(4 + sz + 1, y0 + 2, pal::orange);
    at(4 + sz + 2, y0 + 2, pal::orange);
    if (kind == "chicken") { at(4 + sz - 1, y0 - 1, pal::red); at(4 + sz, y0 - 1, pal::red); }
    if (kind == "duck") { at(4 + sz + 1, y0 + 2, pal::orange); at(4 + sz + 2, y0 + 3, pal::orange); }
    img.vline(ox + 6 + step, 13, 15, pal::orange);
    img.vline(ox + 8 - step, 13, 15, pal::orange);
    return;
  }
  if (kind == "cat") {
    Color c = rgb(236, 160, 70);
    rect(3, 9, 8, 4, c);
    oval(9, 5, 6, 5, c);
    at(10, 4, c); at(13, 4, c);
    at(12, 7, pal::ink);
    img.line(ox + 3, 9 + bob, ox + 1, 5 + f % 2, c);
    img.vline(ox + 4 + step, 13, 15, shade(c, 80));
    img.vline(ox + 9 - step, 13, 15, shade(c, 80));
    return;
  }
  // Any kind not named above gets the default white four-legged body with dark legs and no
  // markings.
  Color body = rgb(250, 250, 244), leg = rgb(70, 60, 60), head = body;
  int bw = 10, bh = 5, y0 = 7;
  // A calf ("kousi") is smaller: an 8x4 body one row lower.
  if (kind == "cow" || kind == "kousi") { if (kind == "kousi") { bw = 8; bh = 4; y0 = 8; } }
  if (kind == "sheep") { body = rgb(244, 244, 236); head = rgb(60, 56, 56); }
  if (kind == "goat") { body = rgb(236, 228, 210); leg = rgb(150, 130, 110); }
  if (kind == "deer") { body = rgb(180, 120, 70); head = body; leg = rgb(130, 84, 50); }
  if (kind == "sheep") oval(2, y0 - 1, bw + 1, bh + 2, body);
  else rect(2, y0, bw, bh, body);
  if (kind == "cow" || kind == "kousi") { rect(4, y0, 3, 2, pal::ink); rect(8, y0 + 2, 2, 2, pal::ink); }
  if (kind == "deer") for (int i = 0; i < 3; ++i) at(4 + i * 2, y0 + 1, rgb(236, 210, 170));
  rect(2 + bw - 1, y0 - 3, 4, 4, head);
  at(2 + bw + 1, y0 - 2, pal::ink);
  if (kind == "deer") { img.line(ox + bw + 2, y0 - 4 + bob, ox + bw + 1, y0 - 6 + bob, pal::wood_dk); img.line(ox + bw + 3, y0 - 4 + bob, ox + bw + 3, y0 - 6 + bob, pal::wood_dk); }
  if (kind == "goat") { at(2 + bw, y0 - 4, pal::stone_dk); at(2 + bw + 1, y0 + 1, pal::cream); }
  if (kind == "cow") { at(2 + bw + 2, y0 - 1, pal::pink); at(2 + bw - 1, y0 - 4, pal::cream); }
  int legs_top = y0 + bh;
  // The legs swing one pixel forward and back over four frames, the two legs of each pair moving
  // in opposite directions.
  static const int swing[4] = {0, 1, 0, -1};
  int sw = swing[f % 4];
  img.line(ox + 3, legs_top, ox + 3 + sw, 15, leg);
  img.line(ox + 5, legs_top, ox + 5 - sw, 15, leg);
  img.line(ox + bw - 1, legs_top, ox + bw - 1 + sw, 15, leg);
  img.line(ox + bw + 1, legs_top, ox + bw + 1 - sw, 15, leg);
}

Img animal_sheet(const Entry& e) {
  std::string s = e.stem();
  // The kind is the stem up to its first underscore, so "cow_anime" gives "cow".
  std::string kind = s.substr(0, s.find('_'));
  int frames = e.frames > 0 ? e.frames : 4;
  int fw = e.w / frames;
  Img img(e.w, e.h, WHITE);
  img.reserved = WHITE;
  for (int f = 0; f < frames; ++f) {
    Img fr(fw, e.h, WHITE);
    fr.reserved = WHITE;
    animal_frame(fr, 0, f, kind);
    fr.outline(WHITE, pal::ink);
    img.blit(fr, f * fw, 0, WHITE);
  }
  return img;
}

Img fire_sheet(const Entry& e) {
  int frames = e.frames > 0 ? e.frames : 4;
  int fw = e.w / frames;
  Img img(e.w, e.h, WHITE);
  img.reserved = WHITE;
  for (int f = 0; f < frames; ++f) {
    // Each frame has its own seed, the path hash plus the frame number, so the flames change
    // height and place from frame to frame.
    Rng r(hash_name(e.path) + static_cast<uint64_t>(f));
    int ox = f * fw;
    for (int k = 0; k < 3; ++k) {
      // Each frame has three flames three pixels apart, each 8 to 13 pixels tall in red, orange
      // and yellow layers.
      int x = ox + 5 + k * 3 + r.range(-1, 1), hgt = 8 + r.range(0, 5);
      img.tri(x - 2, 15, x, 15 - hgt, x + 2, 15, pal::red);
      img.tri(x - 1, 15, x, 15 - hgt + 3, x + 1, 15, pal::orange);
      img.vline(x, 15 - hgt + 6, 15, pal::yellow);
    }
  }
  return img;
}

// The stem is matched exactly, and any stem not listed paints the ship.
Img vehicle(const Entry& e) {
  std::string s = e.stem();
  Img img(e.w, e.h, WHITE);
  img.reserved = WHITE;
  int w = e.w, h = e.h;
  if (s == "balloon") {
    img.oval(8, 2, w - 16, h * 2 / 3, pal::red);
    // Yellow stripes every eight columns are drawn only where the pixel and both its neighbours
    // are red, so they stay inside the envelope.
    for (int x = 12; x < w - 12; x += 8)
      for (int y = 2; y < h * 2 / 3; ++y)
        if (img.get(x, y) == pal::red && img.get(x - 1, y) == pal::red && img.get(x + 1, y) == pal::red) img.put(x, y, pal::yellow);
    img.oval(14, 6, 10, 14, rgb(250, 150, 140));
    img.tri(w / 2 - 9, h * 2 / 3 - 2, w / 2 + 9, h * 2 / 3 - 2, w / 2, h - 12, rgb(200, 60, 50));
    img.vline(w / 2, h * 2 / 3, h - 12, pal::wood_dk);
    img.rect(w / 2 - 6, h - 12, 12, 9, pal::wood);
    img.hline(w / 2 - 6, w / 2 + 5, h - 10, pal::wood_dk);
  } else if (s == "ufo_big") {
    img.oval(18, 14, 28, 22, rgb(150, 220, 240));
    img.oval(4, 28, w - 8, 16, rgb(170, 176, 190));
    img.oval(8, 30, w - 16, 8, rgb(210, 214, 224));
    for (int i = 0; i < 5; ++i) img.disc(12 + i * 10, 38, 2, i % 2 ? pal::yellow : rgb(120, 250, 160));
    img.tri(22, h - 4, 32, 44, 42, h - 4, rgb(240, 250, 200));
  } else if (s == "raft") {
    for (int i = 0; i < 5; ++i) img.rect(4, 16 + i * 3, 24, 3, i % 2 ? pal::wood : pal::wood_lt);
    img.vline(15, 2, 17, pal::wood_dk);
    img.rect(16, 3, 9, 10, pal::cream);
  } else if (s == "yotto") {
    img.tri(3, 22, 28, 22, 24, 28, pal::cream);
    img.rect(6, 22, 20, 4, rgb(240, 240, 250));
    img.hline(6, 25, 25, pal::blue);
    img.vline(15, 3, 22, pal::wood_dk);
    img.tri(16, 4, 16, 20, 27, 20, rgb(250, 250, 246));
    img.tri(14, 6, 14, 20, 6, 20, rgb(240, 120, 100));
  } else {  // ship
    img.rect(3, 18, 26, 7, pal::red);
    img.tri(29, 18, 29, 24, 31, 18, pal::red);
    img.hline(3, 28, 18, rgb(240, 240, 250));
    img.rect(8, 11, 14, 7, rgb(240, 240, 250));
    for (int x = 10; x < 20; x += 3) img.rect(x, 13, 2, 2, pal::window);
    img.rect(16, 5, 4, 6, rgb(60, 60, 70));
    img.hline(16, 19, 6, pal::red);
  }
  img.outline(WHITE, pal::ink);
  return img;
}

Img cry_sheet(const Entry& e) {
  int frames = e.frames > 0 ? e.frames : 6;
  int fw = e.w / frames;
  Img img(e.w, e.h, WHITE);
  img.reserved = WHITE;
  for (int f = 0; f < frames; ++f) {
    int ox = f * fw;
    // The drops fall two rows per frame, from row 2 in frame 0 to row 12 in frame 5, and the
    // smaller drop bobs.
    int y = 2 + f * 2;
    img.oval(ox + 3, y, 4, 5, pal::sky);
    img.put(ox + 4, y + 1, rgb(220, 240, 252));
    img.oval(ox + 10, y + 3 - (f % 2), 3, 4, pal::sky);
  }
  img.outline(WHITE, rgb(60, 110, 170));
  return img;
}

}  // namespace

Img paint_sprite(const Entry& e) {
  std::string s = e.stem();
  Img img;
  int frames = e.frames > 0 ? e.frames : 1;
  // Islander sheets default to six frames here, as in islander_sheet, so seal_holes works on the
  // same frame boundaries.
  if (s.starts_with("human") || s.starts_with("style") || s == "seven" || s == "parpalas") {
    img = islander_sheet(e);
    frames = e.frames > 0 ? e.frames : 6;
  } else if (s == "fire_anime") img = fire_sheet(e);
  else if (s == "anime_cry") img = cry_sheet(e);
  else if (s.ends_with("_anime")) img = animal_sheet(e);
  else img = vehicle(e);
  int fw = img.w / frames;
  // seal_holes runs on each fw-wide strip separately.
  for (int f = 0; f < frames; ++f) img.seal_holes(WHITE, f * fw, fw);
  return img;
}

}  // namespace ag
