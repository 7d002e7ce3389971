// Sparkle bursts on the glow overlay: splash and collision sparks, gold
// fountains and pillars of light, the sparkle spiral around an islander and
// the gold swirl over a treasure.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "game/core/images.h"
#include "game/core/globals.h"
#include "game/core/view.h"
#include "game/effects/pool.h"
#include "game/effects/spawn.h"
#include "game/map/cells.h"
#include "game/world/man_fields.h"
#include "platform/random.h"

namespace {

constexpr int sparks_few = 10;  // the pull and trail sparks use the first ten parts

// The meteorite trail's colour set: a fire ramp by (life - 5) / 2.
constexpr int trail_set = 2;
// In set_outline, any set other than trail_set and orange_set uses the grey base.
constexpr int orange_set = 3;
// This table has eleven entries. set_outline clamps its index, so a life of 25 or more keeps the
// last entry.
constexpr std::array<Color, 11> trail_ramp = {0x00FFFF, 0x00CCEE, 0x00AAEE, 0x0088EE, 0x0066EE, 0x0044DD,
                                              0x0022AA, 0x000088, 0x000055, 0x000033, 0x000011};

// Outline of a spark of the pull and trail kinds; set 2 leaves the pen as it
// is while the ramp has not begun.
Color set_outline(const Canvas& c, int set, int life, int delta) {
  // Integer division truncates toward zero, so life 4 already gives index 0. Only a life of 3 or
  // less returns the current pen colour, which leaves the outline as whatever the canvas last
  // used.
  if (set == trail_set) {
    const int k = (life - 5) / 2;
    if (k < 0) return c.pen.color;
    return trail_ramp[std::min(k, static_cast<int>(trail_ramp.size()) - 1)];
  }
  return shift_color(set == orange_set ? 0xFF9900 : 0xC0C0C0, delta);
}

// The fill is shifted 15 from the outline.
void bright_colours(Canvas& c, Color outline) { set_colours(c, outline, shift_color(outline, 15)); }

// This converts a distance into a fraction of masu_w. With factor 0.03125 and a masu_w of 32,
// aux_a 12 gives 12.
int scaled(double factor, int distance) { return static_cast<int>(masu_w() * factor * distance); }

void step_splash(effect_slot& s, int x, int y) {
  Canvas& c = glow_canvas();
  // Text "3" selects the first base, and any other text takes the second.
  const Color base = s.text == "3" ? 0xFF9900 : 0xEEFFFF;
  run_parts(
      s, effect_parts,
      [&](int, effect_part& p) {
        p.px = x;
        p.py = y;
        p.size = random(3) + 1;
        p.life = random(3) + 1;
        p.angle = random(360);
        p.aux_a = random(4) + 5;
        p.rate = random(4) + 3;
      },
      [&](int, effect_part& p) {
        // The distance grows by rate while rate is non-negative. The decay runs 6, 4, 3, 2, 1, 0,
        // -1 and on down to -6, where -6 / 6 + 1 is 0 and it stays. After that the spark creeps
        // one pixel on every sixth life. The abs is only reached with a negative rate, so it never
        // divides by zero.
        if (p.rate >= 0)
          p.aux_a += p.rate;
        else if (p.life % std::abs(p.rate) == 0)
          p.aux_a += 1;
        p.rate -= p.rate / 6 + 1;
        if (p.life % 10 == 0) p.size = std::max(p.size - 1, 1);
        const Color outline = shift_color(base, 40 - 10 * p.life);
        set_colours(c, outline, outline);
        disc(c, canvas_x(p.px + cos_off(p.angle, p.aux_a, pi_short)),
             canvas_y(p.py + sin_off(p.angle, p.aux_a / 2, pi_short)), p.size);
      });
  if (s.age > 60) s.age = -1;
}

void step_pull(effect_slot& s, int x, int y) {
  Canvas& c = glow_canvas();
  // The colour set is parsed from the text only while work.ready is 0, then kept in x0 for later
  // steps.
  if (s.work.ready == 0) s.x0 = text_number(s.text, 0);
  const int set = s.x0;
  run_parts(
      s, sparks_few,
      [&](int, effect_part& p) {
        const int left = random(5);
        const int right = random(5);
        p.px = x - left + right;
        const int up = random(9);
        p.py = y - up;
        p.size = random(3) + 1;
        p.life = random(9) + 1;
        p.rate = random(2) + 1;
      },
      [&](int, effect_part& p) {
        // Pull sparks are first drawn and moved at life 10.
        if (p.life <= 9) return;
        if (p.life % 4 == 0) p.size = std::max(p.size - 1, 1);
        bright_colours(c, set_outline(c, set, p.life, 100 - 10 * p.life));
        c.pen.width = 1;
        disc(c, canvas_x(p.px), canvas_y(p.py), p.size);
        // On every rate-th life, the spark falls one pixel and jitters sideways. rate grows on
        // every fourth life, so the fall slows.
        if (p.life % p.rate == 0) {
          p.py += 1;
          p.px += random_difference(2, 2);
        }
        if (p.life % 4 == 0) p.rate += 1;
      });
  if (s.age > 50) s.age = -1;
  c.pen.width = 1;
}

void step_trail(effect_slot& s, int x, int y) {
  Canvas& c = glow_canvas();
  // The set is read from the text the same way as in step_pull.
  if (s.work.ready == 0) s.x0 = text_number(s.text, 0);
  const int set = s.x0;
  run_parts(
      s, sparks_few,
      [&](int, effect_part& p) {
        const int left = random(9);
        const int right = random(9);
        p.px = x - left + right;
        const int up = random(5);
        const int down = random(9);
        p.py = y - up + down;
        p.size = random(4) + 2;
        p.life = random(9) + 1;
        p.rate = 0;
      },
      [&](int, effect_part& p) {
        if (p.life % 2 == 0) p.size = std::max(p.size - 1, 1);
        bright_colours(c, set_outline(c, set, p.life, 60 - 15 * p.life));
        c.pen.width = 1;
        const int jitter_x = random(2);
        const int jitter_y = random(2);
        // The ellipse runs from (px - size, py - size) to the point itself, plus a jitter of the
        // draws added after conversion. So the spark sits up and to the left of px, py, and its
        // size flickers.
        c.ellipse(canvas_x(p.px - p.size), canvas_y(p.py - p.size), canvas_x(p.px) + jitter_x,
                  canvas_y(p.py) + jitter_y);
        // rate starts at 0 and is lifted to 1 here. The decay takes it to 0 and the clamp back to
        // 1, so a trail spark climbs one pixel per step.
        p.rate = std::max(p.rate, 1);
        p.py -= p.rate;
        p.rate -= p.rate / 3 + 1;
        p.rate = std::max(p.rate, 1);
        if (frame_no % p.rate == 0) {
          const int drift = random(3);
          p.px += drift - 1;
        }
      });
  if (s.age > 20) s.age = -1;
  c.pen.width = 1;
}

Color beam_base(const std::string& text) {
  // Texts "1" to "4" each pick a base, and any other text gets the grey default.
  if (text == "1") return 0xFF00FF;
  if (text == "2") return 0x00FF00;
  if (text == "3") return 0x0099FF;
  if (text == "4") return 0xFF9900;
  return 0xC0C0C0;
}

void step_beam(effect_slot& s, int x, int y) {
  Canvas& c = glow_canvas();
  const Color base = beam_base(s.text);
  run_parts(
      s, effect_parts,
      [&](int, effect_part& p) {
        const int left = random(5);
        const int right = random(5);
        p.px = x - left + right;
        const int up = random(9);
        p.py = y - up;
        p.size = random(5) + 2;
        p.life = random(9) + 1;
        p.angle = random(360);
        p.rate = random(2) + 1;
      },
      [&](int, effect_part& p) {
        if (p.life % 2 == 0) p.size = std::max(p.size - 1, 1);
        bright_colours(c, shift_color(base, 150 - 15 * p.life));
        c.pen.width = p.size / 2 + 1;
        // The stroke is vertical and 2 * size tall, centred rate out along the angle, with a third
        // of that offset vertically.
        const int rx = p.px + cos_off(p.angle, p.rate, pi_short);
        const int ry = p.py + sin_off(p.angle, p.rate / 3, pi_short);
        stroke(c, canvas_x(rx), canvas_y(ry - p.size), canvas_x(rx), canvas_y(ry + p.size));
        // Once rate is down to 1, it alternates between 1 on even lives and 0 on odd lives, so the
        // beam climbs on every other step. The decay and clamp bring it back to 1 before the
        // modulo.
        if (p.rate <= 1) p.rate = p.life % 2 == 0 ? 1 : 0;
        p.py -= p.rate;
        p.rate -= p.rate / 4 + 1;
        p.rate = std::max(p.rate, 1);
        if (frame_no % p.rate == 0) {
          const int drift = random(3);
          p.px += drift - 1;
        }
      });
  if (s.age > 15) s.age = -1;
  c.pen.width = 1;
}

void step_fountain(effect_slot& s, int x, int y) {
  Canvas& c = glow_canvas();
  run_parts(
      s, effect_parts,
      [&](int i, effect_part& p) {
        p.px = x;
        p.py = y + 4;
        p.size = random(2) + 4;
        p.life = random(20) + 1;
        // Parts fan out 32 degrees apart by index.
        p.angle = 32 * i;
        p.aux_a = random(5) + 10;
        p.rate = random(10) + 5;
      },
      [&](int, effect_part& p) {
        shoot_then_drift(p, 4);
        if (p.life % 9 == 0) p.size = std::max(p.size - 1, 1);
        c.pen.width = std::max(1, p.size / 3);
        const Color outline = shift_color(0x00DDFF, 15 - 3 * p.life);
        set_colours(c, outline, outline);
        // The radius is aux_a thirty-seconds of masu_w, and the vertical offset uses half of it.
        const int rr = scaled(0.03125, p.aux_a);
        disc(c, canvas_x(p.px) + cos_off(p.angle, rr, pi_short), canvas_y(p.py) + sin_off(p.angle, rr / 2, pi_short),
             p.size);
      });
  if (s.age > 60) s.age = -1;
}

void step_pillars(effect_slot& s, int x, int y) {
  Canvas& c = glow_canvas();
  // text_number 1 picks the first base, and any other value gives grey.
  const Color base = text_number(s.text, 0) == 1 ? 0x00CCFF : 0xC0C0C0;
  run_parts(
      s, effect_parts,
      [&](int i, effect_part& p) {
        p.px = x;
        p.py = y + 4;
        p.size = random(3) + 4;
        p.life = random(20) + 1;
        // Parts start 18 degrees apart. Each step they turn 1 degree and their radius widens by
        // one.
        p.angle = 18 * i;
        p.aux_a = 20;
        p.rate = random(5) + 10;
      },
      [&](int, effect_part& p) {
        p.rate = std::max(p.rate, 1);
        p.rate -= p.rate / 4 + 1;
        p.rate = std::max(p.rate, 1);
        p.angle += 1;
        p.aux_a += 1;
        // Unlike the other kinds, size can fall to 0 here. Then only the core discs are drawn.
        if (p.life % 5 == 0) p.size = std::max(p.size - 1, 0);
        c.pen.width = std::max(1, p.size / 3);
        const int rr = scaled(0.03125, p.aux_a);
        const int X = canvas_x(p.px) + cos_off(p.angle, rr, pi_short);
        const int Y0 = canvas_y(p.py) + sin_off(p.angle, rr / 2, pi_short);
        // Seven discs are stacked size pixels apart, drawn from j = 6 down to the base. d is size
        // - j / 2 for j above 2 and size + j / 2 below, so size 6 gives 3, 4, 4, 5, 7, 6, 6.
        for (int j = 6; j >= 0; --j) {
          const int Y = Y0 - p.size * j;
          const int d = j > 2 ? p.size - j / 2 : p.size + j / 2;
          if (p.size > 0) {
            // The glow disc is 3 larger than the core and uses a smaller shift.
            const Color glow = shift_color(base, 2 * (5 - p.life - j));
            set_colours(c, glow, glow);
            disc(c, X, Y, d + 3);
          }
          const Color core = shift_color(base, 2 * (15 - p.life - j));
          set_colours(c, core, core);
          disc(c, X, Y, d);
        }
      });
  if (s.age > 60) s.age = -1;
}

void step_swirl(effect_slot& s, int x, int y) {
  Canvas& c = glow_canvas();
  run_parts(
      s, effect_parts,
      [&](int i, effect_part& p) {
        p.px = x;
        p.py = y + 20;
        p.size = random(2) + 4;
        p.life = random(20) + 1;
        p.angle = 16 * i;
        p.aux_a = 26;
        p.rate = random(7) + 20;
      },
      [&](int, effect_part& p) {
        p.rate = std::max(p.rate, 1);
        // The part climbs rate / 2 + 1 while rate loses a quarter plus one. Angle and radius both
        // grow by the same rate, so the spiral opens as it turns.
        p.py -= p.rate / 2 + 1;
        p.rate -= p.rate / 4 + 1;
        p.rate = std::max(p.rate, 1);
        p.angle += p.rate;
        p.aux_a += p.rate;
        if (p.life % 3 == 0) p.size = std::max(p.size - 1, 1);
        c.pen.width = std::max(1, p.size / 3);
        const Color outline = shift_color(0x00CCFF, 35 - 7 * p.life);
        set_colours(c, outline, outline);
        const int rr = scaled(0.025, p.aux_a);
        disc(c, canvas_x(p.px) + cos_off(p.angle, rr, pi_short), canvas_y(p.py) + sin_off(p.angle, rr / 3, pi_short),
             p.size);
        c.brush.clear = true;
        c.pen.width = 1;
        c.pen.color = shift_color(0x00CCFF, 60 - 12 * p.life);
        // The outline ring stays centred on the fixed point (x, y), not on the climbing part. Its
        // radius rr is the same in both directions.
        const int cx = canvas_x(x), cy = canvas_y(y);
        c.ellipse(cx - rr, cy - rr, cx + rr, cy + rr);
      });
  if (s.age > 40) s.age = -1;
}

// The colours of the item sparkles by the set the caller put in x (0..5).
Color item_sparkle_base(int set) {
  // Set 0 and any value outside 1 to 5 take the default.
  switch (set) {
    case 1:
      return 0x0099CC;
    case 2:
      return 0xCC6699;
    case 3:
      return 0x66CC33;
    case 4:
      return 0xCC55DD;
    case 5:
      return 0xFF9999;
    default:
      return 0xFF99AA;
  }
}

// The islander an item sparkle follows: a decimal slot of an islander in use.
int followed_islander(const std::string& text) {
  // The function returns 0 for a number outside 1 to man.last or for a slot with an empty name.
  const int m = text_number(text, 0);
  if (m < 1 || m > man.last || man[m].name.empty()) return 0;
  return m;
}

}  // namespace

void step_sparkles(effect_slot& s, int x, int y) {
  // Kinds not listed fall to step_swirl.
  switch (s.kind) {
    case effect::splash_sparks:
      return step_splash(s, x, y);
    case effect::pull_sparks:
      return step_pull(s, x, y);
    case effect::trail_sparks:
      return step_trail(s, x, y);
    case effect::beam_strokes:
      return step_beam(s, x, y);
    case effect::gold_fountain:
      return step_fountain(s, x, y);
    case effect::light_pillars:
      return step_pillars(s, x, y);
    default:
      return step_swirl(s, x, y);
  }
}

void step_item_sparkles(effect_slot& s, int x, int) {
  Canvas& c = glow_canvas();
  // aux1 marks an islander gone: the sparkles stay where he was last, even when
  // his slot is taken by somebody else.
  const int m = s.aux1 == 0 ? followed_islander(s.text) : 0;
  // With no islander at the start, the slot ends at once. Losing him later sets aux1, so
  // followed_islander is never asked again and the sparkles stay at the last s.x, s.y.
  if (m == 0) {
    if (s.work.ready == 0) {
      s.age = -1;
      return;
    }
    s.aux1 = 1;
  }
  const Color base = item_sparkle_base(s.x0);
  run_parts(
      s, effect_parts,
      [&](int, effect_part& p) {
        p.size = random(4) + 3;
        p.life = random(20) + 1;
        p.angle = random(360);
        p.aux_a = random(14) + 10;
        p.rate = random(3) + 1;
      },
      [&](int, effect_part& p) {
        if (m != 0) {
          // While he is followed, s.x and s.y are rewritten in canvas coordinates on each part
          // step. The drawing below uses them with no further conversion.
          s.x = canvas_x(man[m].x);
          s.y = canvas_y(man[m].y);
        }
        p.px = s.x;
        p.py = s.y;
        p.rate = std::max(p.rate, 1);
        if (p.life % p.rate == 0) p.aux_a += 1;
        if (p.life % 2 == 0) p.rate += 1;
        p.angle += p.rate / 2 + 1;
        if (p.life % 6 == 0) p.size = std::max(p.size - 1, 1);
        c.pen.width = std::max(1, p.size / 3);
        const Color outline = shift_color(base, 25 - 5 * p.life);
        set_colours(c, outline, outline);
        const int d = p.aux_a;
        // Each sparkle sits on an ellipse d across and d / 3 down, raised by d, so sparkles float
        // higher as they spread.
        disc(c, p.px + cos_off(p.angle, d, pi_short), p.py + sin_off(p.angle, d / 3, pi_short) - d, p.size);
        c.brush.clear = true;
        c.pen.width = 1;
        // The ground ellipse takes its centre from the x argument rather than s.x, and sits 8
        // pixels below the followed point.
        c.ellipse(x - d, p.py + 8 - d / 3, x + d, p.py + 8 + d / 3);
      });
  if (s.age > 60) s.age = -1;
}
