#pragma once
// The effect pool's slots and what its kind routines share. Only game/effects
// includes this; the rest of the game spawns through spawn.h.
#include <array>
#include <string>

#include "platform/bitmap.h"
#include "platform/canvas.h"

// One particle of a slot's work block: 13 words, named after their most common
// use (each kind says what it keeps in them).
struct effect_part {
  int ox = 0, oy = 0;  // origin
  int unused2 = 0;
  int angle = 0;       // degrees, or a per-kind start value
  int px = 0, py = 0;  // position
  int aux_a = 0;       // per kind; in the sparkles the distance from the centre
  int rate = 0;        // speed, or frames per step of a slow motion
  int size = 0;        // radius or size in pixels
  int aux_b = 0;
  int life = 0;  // the particle's own frame counter; below 1 dead, neither moved nor drawn
  int aux_c = 0;
  int unused12 = 0;
};

constexpr int effect_parts = 20;

// 270 words private to the kind routine, zeroed at spawn.
struct effect_work {
  int ready = 0;  // 1 once the kind has set up its particles
  int unused[2] = {};
  std::array<effect_part, effect_parts> part{};
  int spare[7] = {};
};
static_assert(sizeof(effect_work) == 270 * sizeof(int));

struct effect_slot {
  int age = 0;      // below 1 free; 1 at spawn, raised before each step; -1 ends the effect
  int kind = 0;     // effect_kinds.h
  int x = 0, y = 0;  // canvas pixels (add_screen_effect) or map pixels (add_effect)
  int x0 = 0, y0 = 0;  // the spawn point; some kinds keep values of their own here
  int aux1 = 0, aux2 = 0;
  std::string text;
  effect_work work;
  unsigned serial = 0;  // raised by every spawn into the slot
};

constexpr int effect_slots = 100;

struct EffectPool {
  std::array<effect_slot, effect_slots> slot;
  int next = 0;  // round-robin cursor, resting on the slot of the last spawn
};
extern EffectPool effect_pool;

// --- shared by the kind routines ---------------------------------------------

// The back buffer, its glow overlay and the window glow overlay.
Canvas& back_canvas();
Canvas& glow_canvas();
Canvas& window_glow_canvas();

// The slot text as a 32-bit decimal, or `fallback` for anything else (overflow too).
int text_number(const std::string& text, int fallback);

// Offsets of length r in direction a (degrees), truncated toward zero; pi is the
// value the kind uses.
constexpr double pi_short = 3.1415;
constexpr double pi_full = 3.14159265358979323846;
int cos_off(int angle, int r, double pi);
int sin_off(int angle, int r, double pi);

// The zoom factor of the puffs: the cell size / 32 (0.5 at 1:1).
double puff_zoom();

// Outline and fill of the next shapes; the fill is solid.
void set_colours(Canvas& c, Color outline, Color fill);
// A filled disc of diameter d centred on (x, y): the box (x-h, y-h)..(x+h, y+h)
// with h = d / 2, one pixel larger up and left for an odd d.
void disc(Canvas& c, int x, int y, int d);
// A straight line (the end point is not drawn).
void stroke(Canvas& c, int x1, int y1, int x2, int y2);

// The common frame of the kinds with particles: on the slot's first step
// start(i, part) sets up parts 0..count-1; then every live part (life >= 1) of
// them gains one life and takes step(i, part), in index order.
template <class Start, class Step>
void run_parts(effect_slot& s, int count, Start start, Step step) {
  auto& parts = s.work.part;
  if (s.work.ready == 0) {
    for (int i = 0; i < count; ++i) start(i, parts[i]);
    s.work.ready = 1;
  }
  for (int i = 0; i < count; ++i) {
    effect_part& p = parts[i];
    if (p.life < 1) continue;
    p.life += 1;
    step(i, p);
  }
}

// The fountain and the rising rays: a particle shoots up and out while its
// rate lasts (the rate falling by rate / slowing + 1 a step), then drifts on ever
// more slowly, a pixel up and out on every |rate|-th life.
void shoot_then_drift(effect_part& p, int slowing);

// True while the slot still holds the effect that read `serial` from it: a
// routine that spawns may hand its own slot to the new effect when the pool is
// full.
inline bool still_mine(const effect_slot& s, unsigned serial) { return s.serial == serial; }

// The kind routines: one step of a live slot, drawing at (x, y), the slot's
// position as the step began.
void step_ark_popup(effect_slot& s, int x, int y);
void step_embers(effect_slot& s, int x, int y);
void step_puffs(effect_slot& s, int x, int y);
void step_smoke_ring(effect_slot& s, int x, int y);
void step_sparkles(effect_slot& s, int x, int y);
void step_item_sparkles(effect_slot& s, int x, int y);
void step_shock_ring(effect_slot& s, int x, int y);
void step_rays(effect_slot& s, int x, int y);
void step_rings(effect_slot& s, int x, int y);
void step_screen_shake(effect_slot& s, int x, int y);
void step_hopping_letters(effect_slot& s, int x, int y);
void step_rising_picture(effect_slot& s, int x, int y);
void step_meteorite(effect_slot& s, int x, int y);
