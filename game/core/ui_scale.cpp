/*
 * Converts layout sizes, mouse positions and picture variants by my.screen_mode or the window
 * width, and caches word-wrapped text. Mode 0 leaves values as they are, mode 2 takes the middle
 * factors and modes 1 and 3 up take the larger ones; for the mouse, modes 3 and up instead scale
 * by the ratio of window size to canvas size.
 */
#include "game/core/ui_scale.h"

#include <cmath>
#include <unordered_map>

#include "game/core/globals.h"
#include "game/core/my.h"
#include "game/core/surfaces.h"
#include "platform/canvas.h"
#include "platform/font.h"

namespace {
// v times f, truncated toward zero.
int times(int v, double f) { return static_cast<int>(std::trunc(v * f)); }

// The factor of a screen mode: mode 0 none, 1 and 3+ `big`, 2 `middle`.
int by_mode(int v, double middle, double big) {
  switch (my.screen_mode) {
    case 0:
      return v;
    case 2:
      // Truncation drops the fraction, e.g. scale_ui_by_175(7) in mode 2 is 7 x 1.4, which gives
      // 9.
      return times(v, middle);
    default:
      return times(v, big);
  }
}
}  // namespace

int scale_ui_by_2(int v) { return by_mode(v, 1.5, 2.0); }
int scale_ui_by_175(int v) { return by_mode(v, 1.4, 1.75); }
int scale_ui_by_14(int v) { return by_mode(v, 1.2, 1.4); }

int scale_ui_offset(int v) {
  switch (my.screen_mode) {
    case 0:
      return v;
    case 2:
      return v + 1;
    default:
      return v + 2;
  }
}

int scale_by_window_width(int v) {
  // e.g. v 10 gives 10 at width 800, 15 at 1024 and 20 at 1920.
  if (window_w <= 800) return v;
  if (window_w < 1600) return times(v, 1.5);
  return v * 2;
}

int mouse_window_x() {
  switch (my.screen_mode) {
    case 0:
      return mouse_x;
    case 1:
      return mouse_x * 2;
    case 2:
      return times(mouse_x, 1.5);
    default:
      // Widened to long long so the product of mouse position and window size cannot overflow
      // before the division.
      return static_cast<int>(static_cast<long long>(mouse_x) * window_w / canvas_w);
  }
}

int mouse_window_y() {
  switch (my.screen_mode) {
    case 0:
      return mouse_y;
    case 1:
      return mouse_y * 2;
    case 2:
      return times(mouse_y, 1.5);
    default:
      return static_cast<int>(static_cast<long long>(mouse_y) * window_h / canvas_h);
  }
}

void draw_text_scaled(int x, int y, std::string_view text) {
  surfaces.cg0.canvas().text_out(scale_ui_by_175(x), scale_ui_by_175(y), text);
}

int small_picture_variant() {
  switch (my.screen_mode) {
    case 0:
      return 6;
    case 2:
      return 14;
    default:
      return 1;
  }
}

int window_picture_variant() {
  switch (my.screen_mode) {
    case 0:
      return 1;
    case 2:
      return 10;
    default:
      return 9;
  }
}

int large_picture_variant() {
  switch (my.screen_mode) {
    case 0:
      return 1;
    case 2:
      return 13;
    default:
      return 10;
  }
}

const std::vector<std::string>& wrapped_cached(const std::string& text, const FontSpec& font, int width) {
  // One map shared by every caller; the returned reference stays valid until a later call clears
  // the map.
  static std::unordered_map<std::string, std::vector<std::string>> cache;
  std::string key = text;
  // The unit separator keeps the text apart from the font and width part of the key.
  key += '\x1f';
  key += font.face + ',' + std::to_string(font.size_pt) + ',' + (font.bold ? "b" : "") + ',' + std::to_string(width);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  // Past 1024 entries the whole cache is dropped rather than trimmed, before the new entry goes
  // in.
  if (cache.size() > 1024) cache.clear();
  return cache.emplace(std::move(key), wrap_text(text, font, width)).first->second;
}
