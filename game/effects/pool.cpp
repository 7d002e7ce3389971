/*
 * Runs the pool of 100 transient effects. add_effect and add_screen_effect first report to
 * call_watch, then drop the call when no game runs or the point is out of bounds, and otherwise
 * spawn into the next free slot. update_effects ages each live slot once per frame and dispatches
 * it by kind to a step routine, which ends it by setting age to -1. clear_effects empties the pool
 * and is registered to run on each island reset. The helpers after it are the drawing and number
 * tools the kind routines share.
 */
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "game/core/dev.h"
#include "game/core/globals.h"
#include "game/core/messages.h"
#include "game/core/my.h"
#include "game/core/resets.h"
#include "game/core/surfaces.h"
#include "game/core/requests.h"
#include "game/core/watch.h"
#include "game/effects/effects.h"
#include "game/effects/pool.h"
#include "game/effects/spawn.h"
#include "game/map/cells.h"

EffectPool effect_pool;

namespace {

void spawn(int x, int y, int kind, const std::string& text) {
  EffectPool& p = effect_pool;
  // At most 1000 steps: a full pool brings the cursor back to the newest effect,
  // which the new one replaces; older effects are never cut short.
  p.next = (p.next + 1) % effect_slots;
  // With 100 slots, 999 skips starting from next+1 land on next+1000, which is next again.
  for (int n = 0; n < 999 && p.slot[p.next].age >= 1; ++n) p.next = (p.next + 1) % effect_slots;
  effect_slot& s = p.slot[p.next];
  s.age = 1;
  s.kind = kind;
  s.x = s.x0 = x;
  s.y = s.y0 = y;
  s.aux1 = s.aux2 = 0;
  s.text = text;
  // Zeroing the work block sets ready back to 0, so the kind routine sets up its particles afresh.
  s.work = effect_work{};
  // The serial lets a step routine tell, through still_mine, whether its slot was handed to a new
  // effect during the step.
  s.serial += 1;
}

// The Ark popups age only on odd frames, so they last twice as many frames as their age count.
bool half_speed(int kind) { return kind == effect::ark_loss || kind == effect::ark_gain; }

void step_unknown(effect_slot& s) {
  // Ends the effect at once; only dev mode reports the unknown kind.
  if (is_dev_mode()) add_message_color("effect kind " + std::to_string(s.kind) + " is unknown", "", "red");
  s.age = -1;
}

void step(effect_slot& s, int x, int y) {
  switch (s.kind) {
    case effect::ark_loss:
    case effect::ark_gain:
      return step_ark_popup(s, x, y);
    case effect::embers:
      return step_embers(s, x, y);
    case effect::smoke:
    case effect::fire_glow:
    case effect::crash_cloud:
    case effect::dust:
    case effect::work_dust:
    case effect::rock_dust:
    case effect::douse_plume:
    case effect::crash_dust:
    case effect::debris:
      return step_puffs(s, x, y);
    case effect::smoke_ring:
      return step_smoke_ring(s, x, y);
    case effect::splash_sparks:
    case effect::pull_sparks:
    case effect::trail_sparks:
    case effect::beam_strokes:
    case effect::gold_fountain:
    case effect::light_pillars:
    case effect::treasure_swirl:
      return step_sparkles(s, x, y);
    case effect::item_sparkles:
      return step_item_sparkles(s, x, y);
    case effect::shock_ring:
    case effect::crash_ring:
      return step_shock_ring(s, x, y);
    case effect::unlock_rays:
    case effect::notice_rays:
    case effect::level_rays:
    case effect::convert_rays:
    case effect::rising_flames:
    case effect::starburst:
      return step_rays(s, x, y);
    case effect::ripple:
    case effect::unreachable_mark:
    case effect::search_mark:
      return step_rings(s, x, y);
    case effect::screen_shake:
      return step_screen_shake(s, x, y);
    case effect::hopping_letters:
      return step_hopping_letters(s, x, y);
    case effect::rising_picture:
      return step_rising_picture(s, x, y);
    case effect::meteorite_fire:
    case effect::meteorite_crater:
      return step_meteorite(s, x, y);
    default:
      return step_unknown(s);
  }
}

}  // namespace

void add_effect(int x, int y, int kind, const std::string& text) {
  if (call_watch.effect) call_watch.effect(x, y, kind, text);
  // Game state 0 spawns nothing, though the watch has already seen the call.
  if (my.game_state == 0) return;
  // Map effects may sit up to 10 pixels beyond the top or left edge and exactly on the far edge.
  if (x < -10 || x > world_w || y < -10 || y > world_h) return;
  spawn(x, y, kind, text);
}

void add_screen_effect(int x, int y, int kind, const std::string& text) {
  if (call_watch.screen_effect) call_watch.screen_effect(x, y, kind, text);
  if (my.game_state == 0) return;
  // Screen effects allow 10 pixels past the left, top and right edges and 20 below.
  if (x < -10 || x >= canvas_w + 10 || y < -10 || y > canvas_h + 20) return;
  spawn(x, y, kind, text);
}

void update_effects() {
  Canvas& glow = glow_canvas();
  for (effect_slot& s : effect_pool.slot) {
    if (s.age < 1) continue;
    // Age rises before the step, so a new effect takes its first step at age 2.
    if (!half_speed(s.kind) || frame_no % 2 == 1) s.age += 1;
    step(s, s.x, s.y);
    // Restores a solid glow brush after each step, so a routine that cleared it does not leave the
    // next slot drawing unfilled.
    glow.brush.clear = false;
  }
}

void clear_effects() {
  for (effect_slot& s : effect_pool.slot) {
    // Only age and text are cleared; the other fields wait for the next spawn, and the serial
    // keeps counting.
    s.age = 0;
    s.text.clear();
  }
  effect_pool.next = 0;
}

namespace {
// Effects of the island left behind must not play, or strike, on the next.
[[maybe_unused]] const bool registered = register_state_reset(StateScope::island, clear_effects);
}  // namespace

// --- shared by the kind routines ---------------------------------------------

Canvas& back_canvas() { return surfaces.cg.canvas(); }
Canvas& glow_canvas() { return surfaces.bak.canvas(); }
Canvas& window_glow_canvas() { return surfaces.bak2.canvas(); }

int text_number(const std::string& text, int fallback) {
  int v = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, v);
  // Empty text, a parse error, overflow or trailing characters give fallback: "12" gives 12, "12a"
  // and "" give fallback; a leading minus parses, a plus sign or space does not.
  if (text.empty() || ec != std::errc{} || ptr != end) return fallback;
  return v;
}

// Truncation moves toward zero, so an offset of -4.7 becomes -4.
int cos_off(int angle, int r, double pi) { return static_cast<int>(std::cos(angle * pi / 180) * r); }
int sin_off(int angle, int r, double pi) { return static_cast<int>(std::sin(angle * pi / 180) * r); }

// e.g. zoom 16 gives 0.5 and zoom 64 gives 2.0.
double puff_zoom() { return my.zoom / 32.0; }

void set_colours(Canvas& c, Color outline, Color fill) {
  c.pen.color = outline;
  c.pen.visible = true;
  c.brush.color = fill;
  c.brush.clear = false;
}

void disc(Canvas& c, int x, int y, int d) {
  const int h = d / 2;
  // e.g. d 4 gives the box (x-2, y-2)..(x+2, y+2), while d 5 (h 2) gives (x-3, y-3)..(x+2, y+2).
  if (d % 2 == 0)
    c.ellipse(x - h, y - h, x + h, y + h);
  else
    c.ellipse(x - h - 1, y - h - 1, x + h, y + h);
}

void stroke(Canvas& c, int x1, int y1, int x2, int y2) {
  c.move_to(x1, y1);
  c.line_to(x2, y2);
}

void shoot_then_drift(effect_part& p, int slowing) {
  // Shooting phase, e.g. rate 20 and slowing 5: up 6 pixels, the rate drops by 5 to 15 and aux_a
  // gains 15.
  if (p.rate > 0) {
    p.py -= p.rate / 4 + 1;
    p.rate -= p.rate / slowing + 1;
    p.aux_a += p.rate;
    return;
  }
  // A rate of exactly 0 goes to -1 at once, which keeps the modulo below from dividing by zero;
  // afterwards it grows more negative on even frames, so the drift steps come ever further apart.
  if (p.rate == 0 || frame_no % 2 == 0) p.rate -= 1;
  // e.g. rate -3 moves one pixel up and out on every life divisible by 3.
  if (p.life % std::abs(p.rate) == 0) {
    p.py -= 1;
    p.aux_a += 1;
  }
}

namespace {
// Answers the request with a mark at (a, b) and reports 0.
int answer_unreachable_mark(const Request& r) {
  add_effect(r.a, r.b, effect::unreachable_mark, "");
  return 0;
}
[[maybe_unused]] const bool answers = answer_requests(request_kind::unreachable_mark, answer_unreachable_mark);
}  // namespace
