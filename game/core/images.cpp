/*
 * Loads pictures from cg/ and keeps them in two fixed ring caches. get_image stores whole
 * pictures, each with an effect variant, keyed by name and variant. get_sprite cuts one frame from
 * a horizontal strip, recolours it by scheme and status, scales it and stores it keyed by name,
 * frame, mirror and scale. Each new key takes the next ring slot and overwrites what was there, so
 * a reference returned earlier can later show a different picture. A failed load leaves a
 * one-pixel see-through picture in the slot and rethrows PictureLoadError.
 */
#include "game/core/images.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "game/core/dev.h"
#include "game/core/surfaces.h"
#include "game/core/messages.h"
#include "game/core/resets.h"
#include "platform/canvas.h"
#include "platform/files.h"
#include "platform/image_io.h"
#include "platform/random.h"

ImageCache image_cache;
SpriteCache sprite_cache;
int icon_cg_n = 0;
int anime_Cg_n = 0;

namespace {
// Slot of each sprite key: every drawn islander asks for a sprite each frame, and
// 1001 string compares per request add up. Mirrors sprite_cache.key exactly.
std::unordered_map<std::string, int>& sprite_slots() {
  // A function-local static, so the map exists on first use regardless of the order in which
  // statics are initialised.
  static std::unordered_map<std::string, int> slots;
  return slots;
}
}  // namespace

void reset_image_caches() {
  // The map is emptied together with the key arrays so that no key is left pointing at an emptied
  // slot.
  sprite_slots().clear();
  for (auto& b : image_cache.bmp) b = Bitmap();
  for (auto& k : image_cache.key) k.clear();
  for (auto& b : sprite_cache.bmp) b = Bitmap();
  for (auto& k : sprite_cache.key) k.clear();
  icon_cg_n = 0;
  anime_Cg_n = 0;
}

namespace {
[[maybe_unused]] const bool registered = register_state_reset(StateScope::game, reset_image_caches);
}  // namespace

namespace {
int clamp255(double v) { return v < 0 ? 0 : v > 255 ? 255 : static_cast<int>(v); }

// Applies f to every pixel's (b, g, r) bytes.
template <class F>
void for_each_pixel(Bitmap& b, F f) {
  // Steps 3 bytes per pixel along each row, passing them to f in b, g, r order.
  for (int y = 0; y < b.height(); ++y) {
    uint8_t* p = b.row(y);
    for (int x = 0; x < b.width(); ++x, p += 3) f(p[0], p[1], p[2]);
  }
}

void scale_bytes(Bitmap& b, double fb, double fg, double fr) {
  for_each_pixel(b, [&](uint8_t& B, uint8_t& G, uint8_t& R) {
    // Each channel is truncated, then clamped. For example, 200 * 1.5 = 300 becomes 255, and 7 *
    // 0.5 = 3.5 becomes 3.
    B = static_cast<uint8_t>(clamp255(std::trunc(B * fb)));
    G = static_cast<uint8_t>(clamp255(std::trunc(G * fg)));
    R = static_cast<uint8_t>(clamp255(std::trunc(R * fr)));
  });
}

// Stretches the picture onto a new size (nearest), keeping its transparency.
void restretch(Bitmap& b, int w, int h) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  // The source is copied because b is replaced at the end. Copying the three transparency fields
  // keeps the see-through colour after the stretch.
  Bitmap src = b;
  Bitmap out(w, h);
  out.transparent = src.transparent;
  out.auto_key = src.auto_key;
  out.key_color = src.key_color;
  out.canvas().copy_rect({0, 0, w, h}, src, {0, 0, src.width(), src.height()});
  b = std::move(out);
}

void enlarge(Bitmap& b, double f) {
  restretch(b, static_cast<int>(std::trunc(b.width() * f)), static_cast<int>(std::trunc(b.height() * f)));
}

void human_marker(Bitmap& b, const std::string& name, Color brush, Color pen) {
  // Only pictures whose file name contains "human" get the filled ellipse at (4,4)-(10,10).
  if (name.find("human") == std::string::npos) return;
  Canvas& c = b.canvas();
  c.brush.color = brush;
  c.brush.clear = false;
  c.pen.color = pen;
  c.pen.visible = true;
  c.ellipse(4, 4, 10, 10);
}

void apply_variant(Bitmap& b, const std::string& name, int variant) {
  // Variant 0 and unlisted numbers leave the picture as loaded. The exceptions are 20..29, which
  // darken all channels by the factor 0.1 * random(9) + 0.1.
  switch (variant) {
    case 1:
      human_marker(b, name, rgb(153, 153, 153), rgb(68, 68, 68));
      break;
    case 2:
      scale_bytes(b, 0.5, 0.5, 1.0);
      for_each_pixel(b, [](uint8_t&, uint8_t&, uint8_t& R) { R = static_cast<uint8_t>(std::min(R + 10, 255)); });
      human_marker(b, name, colors::red, colors::maroon);
      break;
    case 3: {
      human_marker(b, name, colors::gray, rgb(68, 68, 68));
      // Blacks out every even row and then every even column before halving all channels.
      for (int y = 0; y < b.height(); y += 2)
        for (int x = 0; x < b.width(); ++x) b.set_pixel(x, y, colors::black);
      for (int x = 0; x < b.width(); x += 2)
        for (int y = 0; y < b.height(); ++y) b.set_pixel(x, y, colors::black);
      scale_bytes(b, 0.5, 0.5, 0.5);
      break;
    }
    case 4:
      scale_bytes(b, 1.1, 0.7, 0.7);
      break;
    case 5:
      b.flip();
      break;
    case 6:
      // Halves the size. The two star pictures then switch to white as their fixed see-through
      // colour.
      restretch(b, static_cast<int>(std::trunc(b.width() * 0.5)), static_cast<int>(std::trunc(b.height() * 0.5)));
      if (name == "star0.bmp" || name == "star.bmp") b.set_transparent_fixed(colors::white);
      break;
    case 7:
      scale_bytes(b, 0.5, 1.0, 1.0);
      for_each_pixel(b, [](uint8_t&, uint8_t& G, uint8_t& R) {
        G = static_cast<uint8_t>(std::min(G + 60, 255));
        R = static_cast<uint8_t>(std::min(R + 60, 255));
      });
      human_marker(b, name, colors::olive, colors::olive);
      break;
    case 8:
      scale_bytes(b, 0.7, 0.7, 0.7);
      break;
    case 9:
      enlarge(b, 2);
      break;
    case 10:
      enlarge(b, 1.5);
      break;
    case 11:
      enlarge(b, 1.5);
      scale_bytes(b, 1.5, 1.5, 1.5);
      break;
    case 12:
      enlarge(b, 3);
      break;
    case 13:
      enlarge(b, 1.25);
      break;
    case 14:
      enlarge(b, 0.8);
      break;
    case 15:
      for_each_pixel(b, [](uint8_t& B, uint8_t& G, uint8_t& R) {
        B = static_cast<uint8_t>(std::min(B + 25, 255));
        G = static_cast<uint8_t>(std::min(G + 25, 255));
        R = static_cast<uint8_t>(std::min(R + 25, 255));
      });
      break;
    case 16:
      enlarge(b, 4);
      break;
    case 17:
      enlarge(b, 5);
      break;
    default:
      if (variant >= 20 && variant <= 29) {
        double f = 0.1 * random(9) + 0.1;
        scale_bytes(b, f, f, f);
      }
      break;
  }
}

// What a failed slot holds instead of its old picture: one see-through pixel.
Bitmap missing_picture(Color c) {
  // A single pixel of colour c marked auto-transparent.
  Bitmap b(1, 1, c);
  b.set_transparent_auto();
  return b;
}

void load_or_throw(const std::string& name, Bitmap& out) {
  std::string error;
  // The loader's message, if any, is appended to the path in the exception text.
  if (!load_image(game_path("cg/" + name), out, &error))
    throw PictureLoadError("cg/" + name + (error.empty() ? "" : ": " + error));
}

// One sprite recolouring rule.
struct Recolor {
  Color from, to;
};
// The rules run in order on each pixel, so a later rule can re-map a colour that an earlier rule
// produced.
void recolor(Bitmap& b, std::initializer_list<Recolor> rules) {
  for_each_pixel(b, [&](uint8_t& B, uint8_t& G, uint8_t& R) {
    for (const auto& r : rules) {
      if (R == red_of(r.from) && G == green_of(r.from) && B == blue_of(r.from)) {
        R = static_cast<uint8_t>(red_of(r.to));
        G = static_cast<uint8_t>(green_of(r.to));
        B = static_cast<uint8_t>(blue_of(r.to));
      }
    }
  });
}

// Schemes 1 and 2 recolour shared colours, then add rules chosen by sex and age. Schemes 3 and 4
// apply one list to every strip. Any other scheme changes nothing.
void apply_scheme(Bitmap& b, int scheme, bool female, bool child) {
  switch (scheme) {
    case 1:
      recolor(b, {{rgb(31, 31, 31), rgb(0, 90, 125)}});
      if (!child && female)
        recolor(b, {{rgb(51, 51, 51), rgb(170, 121, 28)}, {rgb(89, 89, 89), rgb(242, 183, 56)}});
      if (!child && !female)
        recolor(b, {{rgb(51, 51, 51), rgb(184, 148, 19)}, {rgb(89, 89, 89), rgb(238, 209, 0)}});
      if (child && female)
        recolor(b, {{rgb(88, 46, 46), rgb(157, 69, 25)}, {rgb(139, 77, 77), rgb(238, 156, 0)}});
      if (child && !female)
        recolor(b, {{rgb(88, 59, 46), rgb(160, 127, 65)}, {rgb(139, 96, 77), rgb(224, 191, 64)}});
      break;
    case 2:
      recolor(b, {{rgb(190, 117, 87), rgb(94, 60, 30)},
                  {rgb(220, 144, 87), rgb(115, 74, 40)},
                  {rgb(253, 209, 184), rgb(160, 100, 57)},
                  {rgb(253, 233, 210), rgb(174, 112, 65)}});
      if (!child) recolor(b, {{rgb(51, 51, 51), rgb(59, 30, 0)}, {rgb(89, 89, 89), rgb(71, 46, 0)}});
      if (child && female) recolor(b, {{rgb(88, 46, 46), rgb(79, 60, 0)}, {rgb(139, 77, 77), rgb(91, 66, 0)}});
      if (child && !female) recolor(b, {{rgb(88, 59, 46), rgb(69, 45, 0)}, {rgb(139, 96, 77), rgb(81, 56, 0)}});
      break;
    case 3:
      recolor(b, {{rgb(31, 31, 31), rgb(0, 90, 125)},
                  {rgb(51, 51, 51), rgb(0, 110, 145)},
                  {rgb(89, 89, 89), rgb(57, 150, 216)},
                  {rgb(88, 59, 46), rgb(0, 110, 145)},
                  {rgb(139, 96, 77), rgb(63, 187, 238)},
                  {rgb(88, 46, 46), rgb(0, 110, 145)},
                  {rgb(139, 77, 77), rgb(59, 204, 223)}});
      break;
    case 4:
      recolor(b, {{rgb(31, 31, 31), rgb(136, 0, 179)},
                  {rgb(51, 51, 51), rgb(165, 62, 141)},
                  {rgb(89, 89, 89), rgb(237, 107, 203)},
                  {rgb(88, 46, 46), rgb(165, 62, 141)},
                  {rgb(139, 77, 77), rgb(237, 107, 157)}});
      break;
    default:
      break;
  }
}

bool is_white(uint8_t B, uint8_t G, uint8_t R) { return B == 255 && G == 255 && R == 255; }
}  // namespace

Bitmap& get_image(const std::string& name, int variant) {
  // mark_.bmp is answered with the verup pool bitmap, plus a red message in developer mode. An
  // empty name gets the same bitmap without a message.
  if (name == "mark_.bmp") {
    if (is_dev_mode()) add_message_color("mark_.bmp error", "mark_.bmp error", "red");
    return surfaces.bmp_pool[pool_slot::verup];
  }
  if (name.empty()) return surfaces.bmp_pool[pool_slot::verup];

  // "tree.bmp" with variant 4 gives the key "tree.bmp,4". The search checks every slot from 200
  // down to 0.
  const std::string key = name + "," + std::to_string(variant);
  for (int i = 200; i >= 0; --i)
    if (image_cache.key[i] == key) return image_cache.bmp[i];

  // The counter advances before use, so the first request after a reset fills slot 1, and after
  // slot 199 the next one used is 0.
  icon_cg_n += 1;
  if (icon_cg_n >= 200) icon_cg_n = 0;
  const int slot = icon_cg_n;
  image_cache.key[slot] = key;
  Bitmap& b = image_cache.bmp[slot];

  std::string file = name;
  int v = variant;
  // A ",dark_red" or ",dark_balck" suffix is cut from the file name and replaces the variant with
  // 4 or 8. For example, "rock.bmp,dark_red" loads rock.bmp with variant 4, while the cache key
  // keeps the full name.
  if (name.find(",dark_red") != std::string::npos) {
    file = name.substr(0, name.find(','));
    v = 4;
  } else if (name.find(",dark_balck") != std::string::npos) {
    file = name.substr(0, name.find(','));
    v = 8;
  }

  Bitmap loaded;
  try {
    load_or_throw(file, loaded);
  } catch (...) {
    // The key stays, so a missing picture is not loaded again every frame, but it
    // shows nothing rather than whatever the slot held before.
    b = missing_picture(colors::fuchsia);
    throw;
  }
  b = std::move(loaded);
  // Auto-transparency is set before the variant runs, and restretch copies those settings, so
  // resized variants keep it.
  b.set_transparent_auto();
  apply_variant(b, file, v);
  return b;
}

Bitmap& get_sprite(const std::string& name, int frame, int mirror, int frames, double scale) {
  const std::string key = name + "," + std::to_string(frame) + "," + std::to_string(mirror) + "," + format_double(scale);
  auto& slots = sprite_slots();
  // A hit in the slot map returns the cached frame without scanning the key array.
  if (auto found = slots.find(key); found != slots.end()) return sprite_cache.bmp[found->second];

  anime_Cg_n += 1;
  if (anime_Cg_n > 1000) anime_Cg_n = 0;
  const int slot = anime_Cg_n;
  // The evicted key leaves the map only while the map still points it at this slot, so an entry
  // belonging to another slot is never lost.
  if (auto old = slots.find(sprite_cache.key[slot]); old != slots.end() && old->second == slot) slots.erase(old);
  sprite_cache.key[slot] = key;
  slots[key] = slot;
  Bitmap& out = sprite_cache.bmp[slot];

  std::string file = name;
  bool dead = false, light = false;
  // Each suffix is cut at the first comma, ",dead" being checked first. A name carrying both
  // suffixes loses both in that first cut, so only dead is set.
  if (file.find(",dead") != std::string::npos) {
    dead = true;
    file = file.substr(0, file.find(','));
  }
  if (file.find(",light") != std::string::npos) {
    light = true;
    file = file.substr(0, file.find(','));
  }
  int scheme = 0;
  // The digits are tried in order against the current first character. A prefix "12" loses both
  // digits and ends with scheme 2, while "21" loses only the 2.
  for (char d : {'1', '2', '3', '4'}) {
    if (!file.empty() && file[0] == d) {
      scheme = d - '0';
      file.erase(0, 1);
    }
  }
  const bool human = file.find("human") != std::string::npos;
  // Sex and age come from the name: "_f." marks a female and "child" a child, both only for human
  // strips.
  const bool female = human && file.find("_f.") != std::string::npos;
  const bool child = human && file.find("child") != std::string::npos;

  // The strip goes into a shared scratch bitmap that every sprite request overwrites.
  Bitmap& strip = surfaces.bmp_pool[pool_slot::sprite_scratch];
  try {
    load_or_throw(file, strip);
  } catch (...) {
    out = missing_picture(colors::white);
    out.set_transparent_fixed(colors::white);
    throw;
  }
  // Mirroring and flipping transform the whole strip before the frame is cut, so frame numbers
  // index the transformed strip.
  if (mirror == 1) strip.mirror();
  if (dead) strip.flip();
  if (frames < 1) frames = 1;
  // Integer division: a 100-pixel strip of 3 frames gives 33-pixel frames, and frame 1 covers x
  // 33..66. A scale of 1.5 then makes the sprite trunc(49.5) = 49 pixels wide.
  const int fw = strip.width() / frames;
  const int sw = std::max(1, static_cast<int>(std::trunc(scale * fw)));
  const int sh = std::max(1, static_cast<int>(std::trunc(scale * strip.height())));

  apply_scheme(strip, scheme, female, child);
  if (dead) {
    for_each_pixel(strip, [](uint8_t& B, uint8_t& G, uint8_t& R) {
      // White pixels are skipped in both effects because white becomes the sprite's see-through
      // colour at the end.
      if (is_white(B, G, R)) return;
      G = static_cast<uint8_t>(std::trunc(G * 0.7));
      B = static_cast<uint8_t>(std::trunc(B * 0.7));
      R = static_cast<uint8_t>(std::min(R + 40, 255));
    });
  }
  if (light) {
    for_each_pixel(strip, [](uint8_t& B, uint8_t& G, uint8_t& R) {
      if (is_white(B, G, R)) return;
      // Blue and green stop at 254, so a lit pixel never turns pure white and vanishes.
      B = B >= 195 ? 254 : static_cast<uint8_t>(B + 60);
      G = G >= 225 ? 254 : static_cast<uint8_t>(G + 30);
      R = static_cast<uint8_t>(std::max(R - 10, 0));
    });
  }

  // The output starts white, so any area the copy leaves uncovered stays see-through.
  out = Bitmap(sw, sh, colors::white);
  out.canvas().copy_rect({0, 0, sw, sh}, strip, {frame * fw, 0, frame * fw + fw, strip.height()});
  out.set_transparent_fixed(colors::white);
  return out;
}

Color shift_color(Color c, int delta) {
  // Each channel moves by delta and is clamped, and half the clipped total is added to all three.
  // For example, (250, 100, 0) with delta 20 clamps to (255, 120, 20) with a spill of 15, so s = 7
  // and the result is (255, 127, 27).
  int comp[3] = {red_of(c), green_of(c), blue_of(c)};
  int spill = 0;
  for (int& v : comp) {
    int n = v + delta;
    if (n < 0) spill += n;
    if (n > 255) spill += n - 255;
    v = std::clamp(n, 0, 255);
  }
  const int s = spill / 2;
  for (int& v : comp) v = std::clamp(v + s, 0, 255);
  return rgb(comp[0], comp[1], comp[2]);
}
