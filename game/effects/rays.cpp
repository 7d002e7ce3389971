// Streaks, rays and rings on the glow overlays: the whirling shock ring of a
// blast, the unlock and notice rays, the rising rays of a level-up and of the
// Ark converter, the flames and starburst of a treasure, the ripple of an item
// used on the map and the target rings of a place nobody can reach.
#include <algorithm>
#include <array>

#include "game/core/globals.h"
#include "game/core/images.h"
#include "game/core/my.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/effects/pool.h"
#include "game/effects/spawn.h"
#include "game/map/cells.h"
#include "platform/random.h"

namespace {

// --- the whirling shock ring ---------------------------------------------------

// A chord of the flat ellipse of radii (r, r / 3) around (x, y), from angle a
// to angle a + span, in map pixels.
void ring_chord(Canvas& c, int x, int y, int r, int a, int span) {
  // Ends are computed in map pixels with pi_short angles, and only converted by canvas_x and
  // canvas_y at the stroke.
  const int x1 = x + cos_off(a, r, pi_short), y1 = y + sin_off(a, r / 3, pi_short);
  const int x2 = x + cos_off(a + span, r, pi_short), y2 = y + sin_off(a + span, r / 3, pi_short);
  stroke(c, canvas_x(x1), canvas_y(y1), canvas_x(x2), canvas_y(y2));
}

// --- the unlock rays (window glow overlay, canvas pixels) ----------------------

Color unlock_colour(int life) {
  static constexpr std::array<Color, 18> by_life = {
      0xDDFFFF, 0xDDFFFF, 0xDDFFFF, 0xBBFFFF, 0x99FFFF, 0x77FFFF, 0x55FFFF, 0x33EEFF, 0x11DDFF,
      0x00CCFF, 0x00BBFF, 0x0099FF, 0x0077FF, 0x0044FF, 0x0022CC, 0x000099, 0x000055, 0x000022};
  // life is clamped to 0..17, so a life past the table keeps the last entry and a negative life
  // takes the first.
  return by_life[std::clamp(life, 0, static_cast<int>(by_life.size()) - 1)];
}

// A ray along angle a from distance `from` to distance `to` of (x, y), on the
// canvas as it is.
void ray(Canvas& c, int x, int y, int a, int from, int to) {
  // Unlike ring_chord, the coordinates are used as given: there is no canvas conversion and no
  // vertical flattening. Both ends lie on the same angle, so the stroke runs along it.
  stroke(c, x + cos_off(a, from, pi_short), y + sin_off(a, from, pi_short), x + cos_off(a, to, pi_short),
         y + sin_off(a, to, pi_short));
}

void step_unlock(effect_slot& s, int x, int y) {
  Canvas& c = window_glow_canvas();
  bak2_on = 1;
  c.brush.clear = false;
  run_parts(
      s, effect_parts,
      [&](int, effect_part& p) {
        // Parts spread over about 125 pixels around x and face either 0 or 180 degrees. Since each
        // step also draws the opposite angle, every part is a horizontal pair of rays.
        const int dx = random(125);
        p.px = x + dx - 60;
        const int side = random(2);
        p.angle = 180 * side;
        const int dy = random(20);
        p.py = y + dy - 10;
        p.size = random(10) + 15;
        p.life = random(9) + 1;
        p.rate = random(5) + 25;
        p.aux_a = random(5);
      },
      [&](int, effect_part& p) {
        // From life 5, rate loses half plus one on each step, with a floor of 1. For example: 27,
        // 13, 6, 2, then 1. aux_a travels by rate, so the rays shoot out fast and then creep.
        if (p.life >= 5) p.rate -= p.rate / 2 + 1;
        p.rate = std::max(p.rate, 1);
        p.aux_a += p.rate;
        // Size shrinks by the distance just moved, but not below 1. A ray spans aux_a - size to
        // aux_a + 2 * size, so fast rays are long and slow ones short.
        p.size = std::max(p.size - p.rate, 1);
        const Color colour = unlock_colour(p.life);
        set_colours(c, colour, colour);
        // Pen width is 6 - life / 2 until life / 2 passes 5, then 1. Lives 0 and 1 give 6, and
        // life 10 gives 1.
        c.pen.width = p.life / 2 > 5 ? 1 : 6 - p.life / 2;
        ray(c, p.px, p.py, p.angle, p.aux_a - p.size, p.aux_a + 2 * p.size);
        ray(c, p.px, p.py, p.angle - 180, p.aux_a - p.size, p.aux_a + 2 * p.size);
      });
  // 17 matches the last index of unlock_colour's table.
  if (s.age > 17) s.age = -1;
}

void step_notice(effect_slot& s, int x, int y) {
  Canvas& c = glow_canvas();
  c.pen.width = 1;
  run_parts(
      s, effect_parts,
      [&](int, effect_part& p) {
        p.px = x;
        p.py = y;
        p.angle = random(360);
        p.life = random(3) + 1;
        p.aux_a = random(10) + 5;
        p.rate = 1;
      },
      [&](int, effect_part& p) {
        // rate is a divisor, and it is kept at 1 or more before the modulo.
        p.rate = std::max(p.rate, 1);
        if (p.life % p.rate == 0) p.aux_a += 1;
        if (p.life % 10 == 0) p.rate += 1;
        // Width is 4 - aux_a / 10 with a floor of 1, so rays thin as they travel out: aux_a 25
        // gives width 2.
        p.size = std::max(1, 4 - p.aux_a / 10);
        c.pen.width = p.size;
        // Brightness is 290 - 7 * life, clamped to 0..255. It stays at 255 up to life 5 and
        // reaches 0 at life 42. The third channel is always 0.8 of the other two.
        const int v = std::clamp(290 - 7 * p.life, 0, 255);
        c.pen.color = rgb(v, v, static_cast<int>(0.8 * v));
        c.pen.visible = true;
        c.brush.clear = true;
        const int d = p.aux_a;
        // The two rays face opposite ways with different spans: rate / 3 back to rate / 2 ahead,
        // and rate / 4 back to rate / 3 ahead. max(0, ...) keeps both ends from crossing the
        // centre.
        ray(c, p.px, p.py, p.angle, std::max(0, d - p.rate / 3), std::max(0, d + p.rate / 2));
        ray(c, p.px, p.py, p.angle + 180, std::max(0, d - p.rate / 4), std::max(0, d + p.rate / 3));
      });
  if (s.age > 40) s.age = -1;
}

// The rising rays of a level-up (798) and of the Ark converter (819).
void step_rising_rays(effect_slot& s, int x, int y) {
  Canvas& c = glow_canvas();
  const bool level = s.kind == effect::level_rays;
  run_parts(
      s, effect_parts,
      [&](int, effect_part& p) {
        // Level rays spread 33 pixels wide at y. Converter rays spread 17 wide, 8 pixels lower.
        if (level) {
          const int dx = random(33);
          p.px = x + dx - 16;
          p.py = y;
        } else {
          const int dx = random(17);
          p.px = x + dx - 8;
          p.py = y + 8;
        }
        p.size = random(6) + 3;
        p.life = random(20) + 1;
        p.angle = -90;
        p.aux_a = random(2) + 2;
        p.rate = random(5) + 5;
      },
      [&](int, effect_part& p) {
        // A part neither moves nor draws until its life reaches 20. Starting lives differ, so the
        // rays begin on different steps.
        if (p.life <= 19) return;
        shoot_then_drift(p, 2);
        if (p.life % 3 == 0) p.size = std::max(p.size - 1, 1);
        const int w = std::max(1, p.size / 3);
        // The ends lie aux_a and aux_a - size sixteenths of masu_w along -90 degrees. With masu_w
        // 32, aux_a 3 and size 6, they lie at 6 and -6.
        const int l1 = static_cast<int>(masu_w() * 0.0625 * p.aux_a);
        const int l2 = static_cast<int>(masu_w() * 0.0625 * (p.aux_a - p.size));
        const int X = canvas_x(p.px), Y = canvas_y(p.py);
        const int x1 = X + cos_off(p.angle, l1, pi_short), y1 = Y + sin_off(p.angle, l1, pi_short);
        const int x2 = X + cos_off(p.angle, l2, pi_short), y2 = Y + sin_off(p.angle, l2, pi_short);
        // Each ray is stroked twice between the same ends. First an outer pass, wider by 2 for
        // level rays and by 1 for converter rays, then an inner pass of width w on top.
        const Color outer = level ? shift_color(0x00FFFF, 150 - 6 * p.life) : shift_color(0xFF0000, 100 - 4 * p.life);
        set_colours(c, outer, outer);
        c.pen.width = w + (level ? 2 : 1);
        stroke(c, x1, y1, x2, y2);
        const Color inner = level ? shift_color(0xCCFFFF, 100 - 4 * p.life) : shift_color(0xFFCC00, 100 - 4 * p.life);
        set_colours(c, inner, inner);
        c.pen.width = w;
        stroke(c, x1, y1, x2, y2);
      });
  if (s.age > 60) s.age = -1;
}

// A line drawn twice, wide in the glow colour and thin in the core colour.
void flame_line(Canvas& c, int life, int x1, int y1, int x2, int y2) {
  // Both passes shift by 25 - 5 * life: 20 at life 1, 0 at life 5, negative after.
  const Color glow = shift_color(0xFF3300, 25 - 5 * life);
  set_colours(c, glow, glow);
  c.pen.width = 6;
  stroke(c, x1, y1, x2, y2);
  const Color core = shift_color(0xFFEEDD, 25 - 5 * life);
  set_colours(c, core, core);
  c.pen.width = 1;
  stroke(c, x1, y1, x2, y2);
}

void step_flames(effect_slot& s, int x, int y) {
  Canvas& c = glow_canvas();
  run_parts(
      s, effect_parts,
      [&](int, effect_part& p) {
        p.size = random(10) + 5;
        p.life = random(9) + 1;
        const int right = random(16);
        const int left = random(16);
        p.px = x + right - left;
        const int down = random(32);
        p.py = y + down;
        p.rate = random(10) + 15;
      },
      [&](int i, effect_part& p) {
        p.rate = std::max(p.rate, 1);
        // Part i drifts sideways every i / 2 + 2 frames, so higher-index parts wander less often.
        if (frame_no % (i / 2 + 2) == 0) {
          const int drift = random(3);
          p.px += drift - 1;
        }
        // The flame climbs by rate, and rate then loses a third plus one, with a floor of 1.
        // Starting from 20, it climbs 20, 13, 8, 5, 3, 1, 1.
        p.py -= p.rate;
        p.rate -= p.rate / 3 + 1;
        p.rate = std::max(p.rate, 1);
        // Size drops by one on every step, so a part of starting size 8 is drawn seven times, each
        // as a vertical line size pixels long ending at py.
        p.size -= 1;
        if (p.size < 1) {
          p.life = 0;
          return;
        }
        flame_line(c, p.life, canvas_x(p.px), canvas_y(p.py + p.size), canvas_x(p.px), canvas_y(p.py));
      });
  if (s.age > 60) s.age = -1;
  c.pen.width = 1;
}

void step_starburst(effect_slot& s, int x, int y) {
  Canvas& c = glow_canvas();
  if (s.work.ready == 0) play_se("kira.wav");
  run_parts(
      s, effect_parts,
      [&](int, effect_part& p) {
        p.size = random(10) + 5;
        p.life = random(9) + 1;
        p.px = x;
        p.py = y;
        p.angle = random(360);
        p.aux_a = 0;
        p.rate = random(5) + 5;
      },
      [&](int, effect_part& p) {
        p.rate = std::max(p.rate, 1);
        // Once rate is down to 1, the distance grows only on even lives, which halves the final
        // creep.
        if (p.rate > 1 || p.life % 2 == 0) p.aux_a += p.rate;
        p.rate -= p.rate / 3 + 1;
        p.rate = std::max(p.rate, 1);
        p.size = std::max(p.size - 1, 1);
        const int from = p.aux_a - p.size, to = p.aux_a;
        // Vertical offsets use half the distance, so the burst is an ellipse twice as wide as it
        // is tall.
        const int x1 = p.px + cos_off(p.angle, from, pi_short), y1 = p.py + sin_off(p.angle, from / 2, pi_short);
        const int x2 = p.px + cos_off(p.angle, to, pi_short), y2 = p.py + sin_off(p.angle, to / 2, pi_short);
        flame_line(c, p.life, canvas_x(x1), canvas_y(y1), canvas_x(x2), canvas_y(y2));
      });
  if (s.age > 60) s.age = -1;
  c.pen.width = 1;
}

// --- rings without particles -----------------------------------------------------

// Four short chords of the ellipse of radii (r, 0.7 r) around (x, cy), turning
// with the frame: `turn` 1 clockwise, -1 the other way.
void target_ring(Canvas& c, Color colour, int x, int cy, int r, int turn) {
  // The four chords are each 20 degrees long and 90 degrees apart. They turn 3 degrees per frame
  // in the direction of turn. The pen is 2 wide for each chord and back at 1 afterwards.
  set_colours(c, colour, shift_color(colour, 30));
  const int ry = static_cast<int>(0.7 * r);
  for (int l = 0; l < 4; ++l) {
    const int a = 90 * l + turn * 3 * frame_no;
    c.pen.width = 2;
    stroke(c, canvas_x(x + cos_off(a, r, pi_full)), canvas_y(cy + sin_off(a, ry, pi_full)),
           canvas_x(x + cos_off(a + 20, r, pi_full)), canvas_y(cy + sin_off(a + 20, ry, pi_full)));
    c.pen.width = 1;
  }
}

constexpr Color target_red = 0x0000FF;
constexpr Color target_gold = 0x0099CC;

}  // namespace

void step_shock_ring(effect_slot& s, int x, int y) {
  Canvas& c = glow_canvas();
  const bool crash = s.kind == effect::crash_ring;
  // While work.ready is 0, the flat outer ring is set to radius 6 and growth 15.
  if (s.work.ready == 0) {
    s.aux1 = 6;   // ring radius
    s.aux2 = 15;  // ring growth
  }
  c.pen.width = 1;
  run_parts(
      s, effect_parts,
      [&](int, effect_part& p) {
        p.px = x;
        p.py = y;
        p.angle = random(360);
        p.size = random(15) + 12;
        p.life = random(6) + 1;
        p.aux_b = random(20) + 1;
        const int speed = crash ? random(7) : random(15);
        // rate can start at zero or below. The first step's decay and clamp lift any such value to
        // 1.
        p.rate = speed - p.aux_b + (crash ? 5 : 10);
        p.aux_a = random(3);
        p.aux_c = random(15);
      },
      [&](int i, effect_part& p) {
        p.rate -= p.rate / 6 + 1;
        p.rate = std::max(p.rate, 1);
        const Color colour = shift_color(0xDDCCFF, -10 * p.life);
        set_colours(c, colour, colour);
        // Each step draws aux_a + 1 chords in a row, each aux_b degrees wide, starting at angle.
        // The part then widens by rate and turns by aux_c: forward for even parts, backward for
        // odd ones. aux_c loses a fifth plus one while it is 2 or more.
        for (int j = 0; j <= p.aux_a; ++j) ring_chord(c, p.px, p.py, p.size, p.angle + p.aux_b * j, p.aux_b);
        p.size += p.rate;
        p.angle += i % 2 == 0 ? p.aux_c : -p.aux_c;
        if (p.aux_c >= 2) p.aux_c -= p.aux_c / 5 + 1;
      });
  // d is the radius before this step's growth. Growth goes 15, 10, 7, 5, 4, 3, 2 and stays at 2,
  // since 2 / 3 is 0. So the radii run 6, 21, 31, 38, 43, 47, 50, 52 and on.
  const int d = s.aux1;
  s.aux1 += s.aux2;
  s.aux2 -= s.aux2 / 3;
  // The pen is 3 wide for ages 0 to 4, 2 for ages 5 to 9, and 1 after that.
  c.pen.width = std::max(1, 3 - s.age / 5);
  c.brush.clear = true;
  c.pen.color = shift_color(0x9966AA, -10 * s.age);
  c.pen.visible = true;
  // The ring's vertical radius is d / 3, the same flattening that ring_chord uses.
  c.ellipse(canvas_x(x - d), canvas_y(y - d / 3), canvas_x(x + d), canvas_y(y + d / 3));
  c.pen.width = 1;
  if (s.age > 17) s.age = -1;
}

void step_rays(effect_slot& s, int x, int y) {
  // Kinds not listed fall to step_starburst.
  switch (s.kind) {
    case effect::unlock_rays:
      return step_unlock(s, x, y);
    case effect::notice_rays:
      return step_notice(s, x, y);
    case effect::level_rays:
    case effect::convert_rays:
      return step_rising_rays(s, x, y);
    case effect::rising_flames:
      return step_flames(s, x, y);
    default:
      return step_starburst(s, x, y);
  }
}

void step_rings(effect_slot& s, int x, int y) {
  Canvas& c = glow_canvas();
  switch (s.kind) {
    case effect::ripple: {
      c.brush.clear = true;
      // Setting ready here makes the radius and growth start at 20 only once.
      if (s.work.ready == 0) {
        s.aux1 = 20;
        s.aux2 = 20;
        s.work.ready = 1;
      }
      c.pen.color = shift_color(0x993333, 16 - 4 * s.age);
      c.pen.visible = true;
      // Width is 7 - age, with a floor of 1.
      c.pen.width = std::max(1, 7 - s.age);
      const int d = s.aux1;
      s.aux1 += s.aux2;
      // Growth loses a third plus one, with a floor of 1: 20, 13, 8, 5, 3, 1. So the radii go 20,
      // 40, 53, 61, 66, 69, 70 and then widen by one per step.
      s.aux2 -= s.aux2 / 3 + 1;
      s.aux2 = std::max(s.aux2, 1);
      c.ellipse(canvas_x(x - d), canvas_y(y - d / 2), canvas_x(x + d), canvas_y(y + d / 2));
      if (s.age > 50) s.age = -1;
      return;
    }
    case effect::unreachable_mark: {
      // Both target rings share a centre lowered by a quarter of my.zoom. The red ring turns one
      // way with radius my.zoom / 3 + 1, and the gold ring turns the other way, slightly smaller.
      const int cy = y + static_cast<int>(my.zoom * 0.25);
      target_ring(c, target_red, x, cy, my.zoom / 3 + 1, 1);
      target_ring(c, target_gold, x, cy, static_cast<int>(my.zoom * 0.25) + 1, -1);
      if (s.age > 120) s.age = -1;
      return;
    }
    default: {  // the developer view's search mark
      const int cy = y + static_cast<int>(my.zoom * 0.25);
      target_ring(c, target_red, x, cy, static_cast<int>(my.zoom * 0.25) + 1, 1);
      c.font.size_pt = 9;
      c.font.color = colors::white;
      c.brush.color = colors::black;
      c.brush.clear = false;
      c.text_out(canvas_x(x), canvas_y(y), s.text);
      if (s.age > 30) s.age = -1;
      return;
    }
  }
}
