// Effects on the back buffer of their own sort: the screen shake, the word
// whose letters hop one after another, and the picture rising out of a chest.
#include <algorithm>
#include <cstring>

#include "game/core/fonts.h"
#include "game/core/globals.h"
#include "game/core/images.h"
#include "game/core/surfaces.h"
#include "game/effects/pool.h"
#include "game/effects/spawn.h"
#include "game/map/cells.h"
#include "platform/random.h"

namespace {

constexpr int shake_most = 10;
constexpr int shake_least = 2;
constexpr int letters_most = 20;
constexpr Color letter_shadow = 0x333333;
constexpr Color letter_colour = 0xCCCCCC;
constexpr int picture_rise = 16;
constexpr int picture_life = 60;

// Moves the top-left w x h of the picture by (dx, dy) in place, as a block copy
// that reads every source pixel as it was before: the strip the picture leaves
// keeps what it showed.
void shift_picture(Bitmap& b, int w, int h, int dx, int dy) {
  w = std::min(w, b.width());
  h = std::min(h, b.height());
  const int x_from = std::max(0, dx), x_to = std::min(w, w + dx);
  const int y_from = std::max(0, dy), y_to = std::min(h, h + dy);
  if (x_from >= x_to || y_from >= y_to) return;
  const size_t bytes = static_cast<size_t>(x_to - x_from) * 3;
  auto move_row = [&](int y) { std::memmove(b.row(y) + x_from * 3, b.row(y - dy) + (x_from - dx) * 3, bytes); };
  // Rows move down from the bottom up, and up from the top down, so no row is
  // read after it was written.
  if (dy > 0)
    for (int y = y_to - 1; y >= y_from; --y) move_row(y);
  else
    for (int y = y_from; y < y_to; ++y) move_row(y);
}

}  // namespace

void step_screen_shake(effect_slot& s, int, int) {
  const int n = text_number(s.text, 30);
  const int strength = std::clamp(n - s.age, shake_least, shake_most);
  const int dx = random_difference(strength, strength);
  const int dy = random_difference(strength, strength);
  shift_picture(surfaces.cg, canvas_w, canvas_h, dx, dy);
  if (s.age > n) s.age = -1;
}

void step_hopping_letters(effect_slot& s, int x, int y) {
  Canvas& c = back_canvas();
  const int length = static_cast<int>(s.text.size());
  const int letters = std::min(length, letters_most);
  c.pen.width = 1;
  c.font.face = ui_font_face();
  c.font.size_pt = get_font_size(8);
  c.font.bold = true;
  run_parts(
      s, letters,
      [&](int l, effect_part& p) {
        p.px = x;
        p.py = y;
        p.oy = y - 16;
        p.life = (length - l) * 3;
        p.aux_a = 5;
        p.angle = 0;  // 0 rising, 1 falling, 2 landed
      },
      [&](int l, effect_part& p) {
        if (p.life < 3 * length) return;
        if (p.angle == 0) {
          p.py -= p.aux_a < 1 ? 1 : p.aux_a;
          p.aux_a -= 1;
          if (p.py < p.oy) {
            p.angle = 1;
            p.aux_a = 0;
          }
        } else if (p.angle == 1) {
          p.py += p.aux_a < 1 ? 1 : p.aux_a;
          p.aux_a += 1;
          if (p.py > s.y) {
            p.angle = 2;
            p.aux_a = 0;
            p.py = s.y;
          }
        }
        c.brush.clear = true;
        const int w = c.text_width("A");
        const int X = canvas_x(p.px) + w * l - w * length / 2, Y = canvas_y(p.py);
        const std::string_view letter(s.text.data() + l, 1);
        c.font.color = letter_shadow;
        c.text_out(X + 1, Y + 1, letter);
        c.font.color = letter_colour;
        c.text_out(X, Y, letter);
      });
  if (s.age > 3 * length + 90) s.age = -1;
}

void step_rising_picture(effect_slot& s, int x, int y) {
  if (s.work.ready == 0) {
    s.y0 = s.y - picture_rise;
    s.work.ready = 1;
  }
  if (s.y0 < s.y) s.y -= (s.y - s.y0) / 8 + 1;
  back_canvas().draw(canvas_x(x - 4), canvas_y(y), get_image(s.text, 1));
  if (s.age >= picture_life) {
    s.age = -1;
    add_effect(s.x, s.y + 2, effect::starburst, "");
  }
}
