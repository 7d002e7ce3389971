// The Ark popups at the Ark counter, the ember burst of fires, and the clouds
// of smoke and dust.
#include <algorithm>
#include <array>

#include "game/core/fonts.h"
#include "game/core/globals.h"
#include "game/core/images.h"
#include "game/effects/pool.h"
#include "game/effects/spawn.h"
#include "game/map/cells.h"
#include "platform/random.h"

namespace {

// --- Ark popups (glow overlay, canvas pixels) ---------------------------------

constexpr Color loss_colour = 0x7070FF;  // light red, sinking
constexpr Color gain_colour = 0xF0C090;  // light blue, rising
// popup_life is the age limit for Ark popups: once the slot's age goes past 120, step_ark_popup
// sets the age to -1.
constexpr int popup_life = 120;

// --- embers (glow overlay) --------------------------------------------------------

// Yellow through orange and red to near black, by life / 3.
constexpr std::array<Color, 10> ember_ramp = {0x00FFFF, 0x00CCEE, 0x00AAEE, 0x0088EE, 0x0066EE,
                                              0x0044DD, 0x0022AA, 0x000088, 0x000055, 0x000033};
// An ember is killed before it is drawn once its life reaches 30. For any life from 0 to 29, life
// / 3 is 0 to 9, so the index into ember_ramp stays within its ten entries.
constexpr int ember_burnt_out = 30;
// Growing embers stop at a size of 5 in step_embers. Shrinking embers never go below 1.
constexpr int ember_max_size = 5;
// This is the age after which step_embers ends the whole embers slot.
constexpr int embers_life = 40;

// --- puffs (back buffer) ----------------------------------------------------------

struct PuffRule {
  // step_radial shifts base by spread * i - fade * life for part i. For example, work_dust (spread
  // 1, fade 2) at part 3 and life 5 gets a shift of 3 - 10 = -7.
  Color base;
  int spread;      // i x spread added to the colour delta
  int fade;        // life x fade taken from it
  int rise;        // the origin rises when life is a multiple of this
  int shrink;      // from life 8 the size shrinks when life is a multiple of this
  int spread_for;  // the spread grows every step while life is below this
  int y_div;       // the vertical offset is r / y_div (a flatter cloud)
  // This is the age after which step_puffs ends a radial slot: 60 for debris and 80 for every
  // other radial kind.
  int slot_life;
};

// The radial bursts: the particles fly out from the point and fade.
PuffRule radial_rule(int kind) {
  // The fields follow the order of PuffRule: base, spread, fade, rise, shrink, spread_for, y_div,
  // slot_life. Any kind not named here takes the default row. The debris row's shrink goes unread,
  // because step_radial sizes debris by its own branch.
  switch (kind) {
    case effect::work_dust:
      return {0x557788, 1, 2, 7, 4, 7, 1, 80};
    case effect::rock_dust:
      return {0x666666, 1, 1, 7, 4, 7, 1, 80};
    case effect::douse_plume:
      return {0x999999, 1, 3, 6, 4, 7, 1, 80};
    case effect::crash_dust:
      return {0x666666, 2, 1, 6, 4, 9, 2, 80};
    case effect::debris:
      return {0x666666, 2, 1, 6, 1, 29, 3, 60};
    default:  // dust
      return {0x99AABB, 1, 3, 6, 2, 7, 1, 80};
  }
}

// This chooses the path in step_puffs. These three kinds start and step as drifting parts, and
// every other kind goes through radial_rule, start_radial and step_radial.
bool drifts(int kind) { return kind == effect::smoke || kind == effect::fire_glow || kind == effect::crash_cloud; }

// The part is placed at x with a vertical jitter that the -5 centres on y. Its size is 3 plus a
// draw, and its starting life is drawn too, so the parts of one slot start out of phase.
void start_drifting(effect_part& p, int x, int y) {
  p.px = x;
  const int dy = random(10);
  p.py = y + dy - 5;
  const int size = random(5);
  p.size = size + 3;
  p.life = random(10);
}

// fire_glow rises one pixel every fourth life and wanders sideways every second life. smoke and
// crash_cloud rise every second life and wander on each step. From life 15, the size drops by one
// on every fourth life.
void step_drifting(int kind, int i, effect_part& p, Canvas& c, double z) {
  if (kind == effect::fire_glow) {
    if (p.life % 4 == 0) p.py -= 1;
    if (p.life % 2 == 0) {
      const int wander = random(3);
      p.px += wander - 1;
    }
  } else {
    if (p.life % 2 == 0) p.py -= 1;
    const int wander = random(3);
    p.px += wander - 1;
  }
  if (p.life >= 15 && p.life % 4 == 0) p.size -= 1;
  if (p.size < 1) {
    // Setting life to 0 and returning skips the draw for a part whose size has run out. The same
    // pattern is used for spent parts throughout these effects.
    p.life = 0;
    return;
  }
  // The shift falls by 10 per life. For fire_glow it starts at +50 and crosses 0 at life 5. The
  // grey clouds start at 0 and only go down.
  const Color base = kind == effect::fire_glow ? shift_color(0x0000FF, 50 - 10 * p.life)
                                               : shift_color(0xC0C0C0, -10 * p.life);
  Color outline = base;
  // Only crash_cloud recolours its outline. The three checks tighten in turn (life under 11, then
  // under 7, then under 4), so the last one that matches wins: life 2 takes the third colour. The
  // shift d grows with part index i and falls with life.
  if (kind == effect::crash_cloud) {
    const int d = 5 * (i - p.life);
    if (p.life < 11) outline = shift_color(0x0000FF, d);
    if (p.life < 7) outline = shift_color(0x00CCFF, d);
    if (p.life < 4) outline = shift_color(0xFFCC00, d);
  }
  set_colours(c, outline, shift_color(base, 30));
  c.pen.width = 1;
  // fire_glow is drawn as an unscaled ellipse of radius size in canvas pixels. The other kinds
  // draw a disc that gets 2 * size * z, so only they follow the puff zoom.
  const int X = canvas_x(p.px), Y = canvas_y(p.py);
  if (kind == effect::fire_glow)
    c.ellipse(X - p.size, Y - p.size, X + p.size, Y + p.size);
  else
    disc(c, X, Y, static_cast<int>(2 * p.size * z));
}

void start_radial(int kind, effect_part& p, int x, int y) {
  // A douse_plume's origin is scattered around (x, y) by the difference of two draws. Every other
  // radial kind starts exactly at the point.
  if (kind == effect::douse_plume) {
    const int left = random(5);
    const int right = random(5);
    p.ox = x - left + right;
    const int dy = random(10);
    p.oy = y + dy - 5;
  } else {
    p.ox = x;
    p.oy = y;
  }
  if (kind == effect::douse_plume) {
    const int a = random(20);
    p.angle = a - 100;  // a narrow upward plume
  } else {
    p.angle = random(360);
  }
  if (kind == effect::debris) {
    // The burst avoids straight up.
    for (int again = 0; again < 2 && p.angle > 240 && p.angle < 300; ++again) p.angle = random(360);
  }
  switch (kind) {
    case effect::work_dust:
    case effect::rock_dust:
      p.size = random(10) + 1;
      break;
    case effect::douse_plume:
      p.size = random(10) + 3;
      break;
    case effect::crash_dust:
      p.size = random(10) + 5;
      break;
    case effect::debris:
      p.size = random(5) + 1;
      break;
    default:
      p.size = random(12) + 1;
  }
  // debris draws its starting life from twice the range used by the other kinds. This matters
  // because step_radial's debris branches switch at life 20, 21 and 28.
  p.life = random(kind == effect::debris ? 20 : 10);
  // rate is the part's distance from its origin before zoom. step_radial raises it as the burst
  // spreads.
  switch (kind) {
    case effect::douse_plume:
      p.rate = random(5) + 5;
      break;
    case effect::crash_dust:
      p.rate = random(15) + 12;
      break;
    case effect::debris:
      p.rate = random(30) + 20;
      break;
    default:
      p.rate = random(5) + 4;
  }
}

void step_radial(int kind, const PuffRule& r, int i, effect_part& p, Canvas& c, double z) {
  // The origin rises one pixel whenever life is a multiple of rise. debris rises only from life 20
  // on, so its early flight stays level.
  if (p.life % r.rise == 0 && (kind != effect::debris || p.life >= 20)) p.oy -= 1;
  // Below spread_for, the reach grows on every step. After that it grows only on frames that are
  // multiples of life - (spread_for - 1). For dust (spread_for 7) at life 10, that is every 4th
  // frame, and the growth slows as life rises. The short-circuit keeps the divisor at 1 or more.
  if (p.life < r.spread_for || frame_no % (p.life - (r.spread_for - 1)) == 0) p.rate += 1;
  // debris grows from life 21 to 27 and shrinks from 28 on. The other kinds grow while life is
  // under 8, then shrink on lives that are multiples of shrink.
  if (kind == effect::debris) {
    if (p.life >= 21 && p.life < 28) p.size += 1;
    if (p.life >= 28) p.size -= 1;
  } else if (p.life < 8) {
    p.size += 1;
  } else if (p.life % r.shrink == 0) {
    p.size -= 1;
  }
  if (p.size < 1) {
    p.life = 0;
    return;
  }
  // Reach is scaled by z before the vertical offset is divided by y_div. This gives crash_dust
  // (y_div 2) and debris (y_div 3) a flatter ellipse than the other kinds.
  const int reach = static_cast<int>(p.rate * z);
  const int X = canvas_x(p.ox) + cos_off(p.angle, reach, pi_full);
  const int Y = canvas_y(p.oy) + sin_off(p.angle, reach / r.y_div, pi_full);
  const Color outline = shift_color(r.base, r.spread * i - r.fade * p.life);
  set_colours(c, outline, shift_color(outline, 30));
  c.pen.width = 1;
  disc(c, X, Y, static_cast<int>(p.size * z));
}

}  // namespace

void step_ark_popup(effect_slot& s, int x, int y) {
  Canvas& c = glow_canvas();
  const bool loss = s.kind == effect::ark_loss;
  c.brush.clear = true;
  c.font.face = ui_font_face();
  c.font.size_pt = 8;
  c.font.bold = false;
  // Every fourth frame, loss text sinks one pixel and gain text rises one.
  if (frame_no % 4 == 0) s.y += loss ? 1 : -1;
  // The colour shift is (2 - age) times 5 for a loss and times 2 for a gain. At age 12 that is -50
  // and -20.
  c.font.color = loss ? shift_color(loss_colour, (2 - s.age) * 5) : shift_color(gain_colour, (2 - s.age) * 2);
  // The text is right-aligned to x by subtracting its width. Loss text is drawn 20 pixels above y
  // and gain text 10 above.
  c.text_out(x - c.text_width(s.text), loss ? y - 20 : y - 10, s.text);
  if (s.age > popup_life) s.age = -1;
}

void step_embers(effect_slot& s, int x, int y) {
  Canvas& c = glow_canvas();
  run_parts(
      s, effect_parts,
      [&](int, effect_part& p) {
        // The horizontal spread is the difference of two draws around x. The vertical offset only
        // goes upward from y.
        const int left = random(9);
        const int right = random(9);
        p.px = x - left + right;
        const int up = random(11);
        p.py = y - up;
        p.size = random(3) + 1;
        p.life = random(9) + 1;
        p.rate = random(3) + 1;
      },
      [&](int, effect_part& p) {
        // rate works as a frame divisor: the ember rises once every rate frames. rate grows every
        // 10th frame, so embers slow down as they climb, and they drift sideways once every rate +
        // 5 frames.
        if (frame_no % p.rate == 0) p.py -= 1;
        if (frame_no % 10 == 0) p.rate += 1;
        if (frame_no % (p.rate + 5) == 0) {
          const int drift = random(3);
          p.px += drift - 1;
        }
        if (p.life >= ember_burnt_out) {
          p.life = 0;
          return;
        }
        // Below life 8, the size grows on every other life up to ember_max_size. Later it shrinks
        // on every step while above 3, and on every other life once it is 3 or less, never going
        // below 1.
        if (p.life < 8) {
          if (p.life % 2 == 0) p.size = std::min(p.size + 1, ember_max_size);
        } else if (p.size > 3 || p.life % 2 == 0) {
          p.size = std::max(p.size - 1, 1);
        }
        const Color pen = ember_ramp[p.life / 3];
        // The fill is the pen colour plus 0x1111 as a number, the carry running
        // on: a dark fill inside a bright outline.
        set_colours(c, pen, pen + 0x1111);
        c.ellipse(canvas_x(p.px - p.size), canvas_y(p.py - p.size), canvas_x(p.px + p.size),
                  canvas_y(p.py + p.size));
      });
  if (s.age > embers_life) s.age = -1;
  c.pen.width = 1;
}

void step_puffs(effect_slot& s, int x, int y) {
  Canvas& c = back_canvas();
  const double z = puff_zoom();
  const int kind = s.kind;
  // slot_life decides when the slot ends. Drifting kinds end past age 80 for fire_glow and 60
  // otherwise, and radial kinds end at the slot_life in their rule.
  int slot_life = 0;
  if (drifts(kind)) {
    run_parts(
        s, effect_parts, [&](int, effect_part& p) { start_drifting(p, x, y); },
        [&](int i, effect_part& p) { step_drifting(kind, i, p, c, z); });
    slot_life = kind == effect::fire_glow ? 80 : 60;
  } else {
    // The rule is built once per step and shared by reference with the step of every part.
    const PuffRule rule = radial_rule(kind);
    run_parts(
        s, effect_parts, [&](int, effect_part& p) { start_radial(kind, p, x, y); },
        [&](int i, effect_part& p) { step_radial(kind, rule, i, p, c, z); });
    slot_life = rule.slot_life;
  }
  if (s.age > slot_life) s.age = -1;
}

void step_smoke_ring(effect_slot& s, int, int) {
  // r is read from the slot text by text_number with 50 as its second argument. Twelve smoke
  // effects are then placed 30 degrees apart on an ellipse r across and r / 3 down around (x0,
  // y0).
  const int r = text_number(s.text, 50);
  const int cx = s.x0, cy = s.y0;
  // The serial is saved before the twelve add_effect calls. The slot is ended afterwards only if
  // still_mine confirms it against that serial.
  const unsigned mine = s.serial;
  for (int j = 0; j < 12; ++j)
    add_effect(cx + cos_off(30 * j, r, pi_full), cy + sin_off(30 * j, r / 3, pi_full), effect::smoke, "");
  if (still_mine(s, mine)) s.age = -1;
}
