// The thing loop: every item, animal, vehicle, fire and storm on the map, once a
// frame: its clock, its kind's rules, movement, drawing and ageing.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/capped.h"
#include "game/core/core.h"
#include "game/core/resets.h"
#include "game/effects/spawn.h"
#include "game/map/cells.h"
#include "game/map/passability.h"
#include "game/map/world_view.h"
#include "game/world/census.h"
#include "game/sim/islanders/loops.h"
#include "game/sim/islanders/man.h"
#include "game/sim/islanders/men_grid.h"
#include "game/sim/town/obj.h"
#include "game/world/thing_steps.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/random.h"

// Per-frame state shared with the movers: dt in seconds, plus the rail-sound flag and nearest
// distance that step_trolley fills in and update_things reads.
ThingFrame thing_frame;

namespace {
// tick counts frames and wraps back to 2, never below 1, because a tick under 1 marks the slot as
// free.
constexpr int tick_wrap = 9999;
constexpr int age_limit = 420;  // slow ticks a loose thing lies before it goes
// Water is removed after this many slow ticks on the ground.
constexpr int water_age_limit = 5;
// Livestock and lasting things (trolleys, vessels, balloons) count slow ticks for
// as long as a game goes on; their counter steps back by this much past what a
// file keeps, a whole number of every cadence read from it (4, 5 and 10 ticks)
// and far above every age limit.
constexpr int lasting_clock_period = 600'000;
// Pixel bounds that step_thing clamps every position and destination to after movement.
constexpr int max_x = 3184, max_y = 1904;

// Time of the last frame in days from now_days(); 0 means there has been no frame yet, so the
// first frame gets dt 0.
double last_run = 0.0;

// Converts the gap in days to whole milliseconds and keeps only the part under one second. A 1250
// ms gap gives dt 0.25, and a gap of exactly 2000 ms gives 0.
void update_frame_time() {
  const double now = now_days();
  double dt = 0.0;
  if (last_run != 0.0) {
    const long long ms = std::llround((now - last_run) * 86400000.0);
    if (ms > 0) dt = static_cast<double>(ms % 1000) / 1000.0;
  }
  last_run = now;
  thing_frame.dt = dt;
}

// These kinds skip the age limit in run_slow_rules. Livestock is exempted separately there.
bool never_ages(int item) {
  switch (item) {
    case item_kind::trolley:
    case item_kind::balloon:
    case item_kind::ship:
    case item_kind::ufo:
    case item_kind::raft:
    case item_kind::ship2:
    case item_kind::hurricane:
      return true;
    default:
      return false;
  }
}

// Moves by |diff|/d + 1, so it always takes at least one step. From 0 to 100 with d 4 it moves to
// 26; from 0 to 3 it moves to 1. With d of 2 or more it never passes the target.
int ease(int from, int to, int d) {
  const int diff = to - from;
  if (diff == 0) return from;
  const int step = std::abs(diff) / d + 1;
  return diff > 0 ? from + step : from - step;
}

// Higher speeds give a smaller divisor and so faster balloon easing: 1000 at speed 0 and 125 at
// speed 3.
int balloon_divisor() {
  static constexpr int by_speed[4] = {1000, 500, 250, 125};
  return by_speed[std::clamp(game_speed, 0, 3)];
}

// Fire eases with divisor 10 and other kinds with 4. balloon_moves_now is asked before the pause
// check, so it is still called while the game is paused.
void slide(int i) {
  tman& t = thing[i];
  const int mk = item_table[t.item].move_kind;
  int d = 4;
  if (mk == move_kind::fire) d = 10;
  if (mk == move_kind::balloon) {
    if (!balloon_moves_now(i)) return;
    d = balloon_divisor();
  }
  if (paused != 0) return;
  t.x = ease(t.x, t.dest_x, d);
  t.y = ease(t.y, t.dest_y, d);
}

// Advances the frame every other tick and wraps at anime_frames. Animals, balloons, cats and kinds
// with no animation are left to their own code.
void animate_still_kind(tman& t, const titem& it) {
  if (it.anime.empty() || t.animal >= 1 || it.move_kind == move_kind::balloon || t.item == item_kind::cat) return;
  if (paused != 0 || t.tick % 2 != 0) return;
  t.anime += 1;
  if (t.anime >= it.anime_frames) t.anime = 0;
}

// Carried things follow their carrier; things on the ground slide off blocked cells.
void follow_or_settle(int i, const titem& it) {
  tman& t = thing[i];
  if (t.carrier >= 1) {
    const tman& p = man[t.carrier];
    t.dest_x = p.x;
    t.dest_y = p.y;
    // If the carrier no longer lists this thing, the link is dropped. This frame still takes the
    // carrier's position.
    if (p.carry != i) t.carrier = 0;
    return;
  }
  if (it.move_kind != move_kind::ordinary) return;
  // Jitters the destination off blocked cells with a spread that grows by 1 per try, for up to 99
  // tries. It may still end on a blocked cell.
  for (int k = 1; k <= 99 && map_tuuka(pixel_to_cell(t.dest_x), pixel_to_cell(t.dest_y)) != 0; ++k) {
    t.dest_x += random_difference(16 + k, 16 + k);
    t.dest_y += random_difference(16 + k, 16 + k);
  }
  // Only animals also have their current position pushed off blocked cells, and not while paused.
  if (t.animal < 1 || paused != 0) return;
  bool moved = false;
  for (int k = 1; k <= 100 && map_tuuka(pixel_to_cell(t.x), pixel_to_cell(t.y)) != 0; ++k) {
    t.x += random_difference(16 + k, 16 + k);
    t.y += random_difference(16 + k, 16 + k);
    moved = true;
  }
  // The destination is reset to the new position so the animal does not slide back onto the
  // blocked cell.
  if (moved) {
    t.dest_x = t.x;
    t.dest_y = t.y;
  }
}

// Zoom 32 is scale 1: zoom 32 and size 20 give trunc(20) / 2 = 10. The result is never below 1.
int half_size(int zoom, int size) { return std::max(1, static_cast<int>(std::trunc(zoom * 0.03125 * size)) / 2); }

// Maps the camera's zoom target to the variant index passed to get_image; anything outside the
// listed bands uses 6.
int still_variant() {
  const int z = my.zoom_target;
  if (z >= 32 && z <= 47) return 1;
  if (z >= 48 && z <= 63) return 10;
  if (z >= 64 && z <= 127) return 9;
  if (z == 128) return 12;
  return 6;
}

int manhattan(int x1, int y1, int x2, int y2) { return std::abs(x1 - x2) + std::abs(y1 - y2); }

// Height a flying thing floats at: lower near where it lands and where it set out.
void ease_altitude(tman& t, int i, int h) {
  const int mk = item_table[t.item].move_kind;
  int target = 2 * h;
  if (mk != move_kind::hurricane) {
    const int d = manhattan(t.x, t.y, t.dest_x, t.dest_y);
    if (d < 2 * h) target = std::max(3, target - (2 * h - d));
    const int origin = mk == move_kind::balloon ? balloon_dip_building(i) : 0;
    if (origin >= 1) {
      const int od = manhattan(t.x, t.y, obj[origin].cx, obj[origin].cy);
      if (od < 2 * h) target = std::max(1, target - (2 * h - od));
    }
  }
  if (my.cam_moved == 1)
    t.alt = target;
  else if (t.alt < target)
    t.alt += 1;
  else if (t.alt > target)
    t.alt -= 1;
}

// Draws ten layers from layer 9 down to 0. Higher layer numbers sit lower on screen and are
// narrower: base is h at layer 0 and h/10 at layer 9. Each layer draws 10 - layer ellipses,
// growing with e, and the bottom two layers get extra vertical jitter.
void draw_swirl(const tman& t, int h) {
  Canvas& c = surfaces.cg.canvas();
  const int top = t.draw_y - t.alt;
  for (int layer = 9; layer >= 0; --layer) {
    const int cx = t.draw_x + random_difference(4, 4);
    int cy = top + (t.alt / 10 + 1) * layer;
    const bool low = layer <= 1;
    if (low) {
      const int up = random(3);
      const int down = random(6);
      cy += down - up;
    }
    const int tint = random(29) - 14;
    const Color pen =
        shift_color(rgb(170, 153, 136), get_wave_offset(30, 10, layer) - 20 * layer - 50 * (layer % 2) + tint);
    const int base = h - static_cast<int>(std::trunc(h * layer * 0.1));
    for (int e = 0; e < 10 - layer; ++e) {
      const int wide = random(3);
      const int hw = std::max(1, base + wide + e);
      const int hh = std::max(1, hw / 3);
      c.pen = Pen{pen, 1, true};
      c.brush = Brush{shift_color(pen, 60), e >= 1 || low};
      c.ellipse(cx - hw, cy - hh, cx + hw, cy + hh);
    }
  }
}

// Draws a ground shadow at the thing's point, then eases the altitude. A hurricane is drawn as a
// swirl; any other flyer is drawn as a sprite lifted by a bob wave, 0.8h and the altitude. UFOs
// are lifted by one more cell width, and zoom is treated as at least 16.
void draw_flying(tman& t, int i, const titem& it) {
  Canvas& c = surfaces.cg.canvas();
  const int z = std::max(my.zoom, 16);
  const int h = half_size(z, t.size);
  c.brush = Brush{rgb(17, 17, 17), false};
  c.pen = Pen{rgb(51, 51, 51), 1, true};
  c.ellipse(t.draw_x - h / 4, t.draw_y, t.draw_x + h / 4, t.draw_y + h / 4);
  ease_altitude(t, i, h);
  if (it.move_kind == move_kind::hurricane) {
    if (random(30) == 0) add_effect(t.x, t.y, effect::debris, "");
    draw_swirl(t, h);
    return;
  }
  const int wave = get_wave_offset(4, 2, i);
  int top = t.draw_y - h - (wave + static_cast<int>(std::trunc(h * 0.8)) + t.alt);
  if (it.move_kind == move_kind::ufo) top -= masu_w();
  c.draw(t.draw_x - h, top, get_sprite(it.anime, t.anime, t.dir_x, it.anime_frames, z / 32.0));
}

// Draws thing i at canvas point (px, py); the half size it was drawn with.
int draw_thing(int i, int px, int py) {
  tman& t = thing[i];
  const titem& it = item_table[t.item];
  Canvas& c = surfaces.cg.canvas();
  const int z = my.zoom;
  // Plays only while ufo_announced is 0; this code only ever sets the flag to 1.
  if (it.move_kind == move_kind::ufo && my.ufo_announced == 0) {
    my.ufo_announced = 1;
    play_se("ufo_a.wav");
  }
  // At zoom 15 or less, kinds ordered before balloon are drawn as small dots (gold for animals,
  // brown otherwise). This relies on the numeric order of move_kind.
  if (z <= 15 && it.move_kind < move_kind::balloon) {
    const Color col = t.animal >= 1 ? rgb(204, 153, 34) : rgb(102, 68, 34);
    c.pen = Pen{col, 1, true};
    c.brush = Brush{col, false};
    c.rectangle(px - 1, py - 1, px + 2, py + 2);
    return half_size(z, t.size);
  }
  if (it.move_kind == move_kind::balloon || it.move_kind == move_kind::ufo || it.move_kind == move_kind::hurricane) {
    draw_flying(t, i, it);
    return half_size(std::max(z, 16), t.size);
  }
  if (it.anime.empty()) {
    const int h = half_size(z, t.size);
    // Trolleys use their own sprite field because step_trolley swaps it by load and by direction
    // of travel.
    const std::string& pic = t.item == item_kind::trolley ? t.sprite : it.pic;
    c.draw(px - h, py - h, get_image(pic, still_variant()));
    return h;
  }
  const double scale = z / 32.0;
  // Vessels are drawn with their top 1.8h above the point, so the hull sits just above the thing's
  // position.
  if (it.move_kind == move_kind::vessel) {
    const int h = half_size(std::max(z, 16), t.size);
    c.draw(px - h, py - static_cast<int>(std::trunc(2 * h * 0.9)),
           get_sprite(it.anime, t.anime, t.dir_x, it.anime_frames, scale));
    return h;
  }
  const int h = half_size(z, t.size);
  c.draw(px - h, py - h, get_sprite(it.anime, t.anime, t.dir_x, it.anime_frames, scale));
  return h;
}

// The text is centred on px with its bottom edge at y.
void draw_label(int y, int px, const std::string& text, Color colour) {
  Canvas& c = surfaces.cg.canvas();
  c.font = FontSpec{ui_font_face(), get_font_size(8), false, colour};
  c.brush.clear = true;
  const int w = c.text_width(text), th = c.text_height(text);
  c.text_out(px - w / 2, y - th, text);
}

// The hit box is a square of half size h around the drawn point. The selected thing is labelled
// even without the mouse over it, and hover_thing ends as the last thing in loop order that
// qualifies.
void hover_and_label(int i, int px, int py, int h) {
  const tman& t = thing[i];
  const bool over = mouse_x >= px - h && mouse_x <= px + h && mouse_y >= py - h && mouse_y <= py + h;
  if (!over && i != sel_thing) return;
  hover_thing = i;
  if (dev_view != 0)
    draw_label(py - 10, px, t.name + std::to_string(i) + "(" + std::to_string(t.decay) + ")", colors::white);
  else
    draw_label(py - 10, px, t.name, rgb(102, 68, 51));
  if (t.item == item_kind::trolley) {
    const std::string cargo = trolley_cargo_label(i);
    if (!cargo.empty()) draw_label(py - 22, px, cargo, rgb(102, 68, 51));
  }
}

// decay counts slow ticks only while the thing is not carried. At game_speed 0 a slow tick is 30
// frames, so the 420 limit is 12600 frames. Age removal returns before any kind rule runs.
void run_slow_rules(int i) {
  tman& t = thing[i];
  const titem& it = item_table[t.item];
  if (t.carrier < 1) t.decay = add_wrapped(t.decay, 1, saved_limit::amount, lasting_clock_period);
  if (t.decay >= age_limit && t.carrier < 1 && t.animal != animal_class::livestock && !never_ages(t.item)) {
    remove_thing(i);
    return;
  }
  if (t.item == item_kind::trolley) trolley_slow(i);
  if (it.move_kind == move_kind::balloon) balloon_slow(i);
  if (it.move_kind == move_kind::ufo) ufo_slow(i);
  if (it.move_kind == move_kind::hurricane) hurricane_slow(i);
  if (it.move_kind == move_kind::fire) fire_slow(i);
  // The tick check is there because a kind rule above may already have freed the slot.
  if (t.tick >= 1 && t.item == item_kind::water && t.decay >= water_age_limit && t.carrier < 1) remove_thing(i);
}

void step_thing(int i) {
  tman& t = thing[i];
  const titem& it = item_table[t.item];
  if (paused == 0) {
    t.tick += 1;
    if (t.tick >= tick_wrap) t.tick = 2;
  }
  // animal is recomputed from the catalogue every frame, and cats are forced to none whatever the
  // catalogue says.
  t.animal = it.animal_kind == animal_class::wild || it.animal_kind == animal_class::livestock ? it.animal_kind
                                                                                               : animal_class::none;
  if (t.item == item_kind::cat) t.animal = animal_class::none;

  if (t.animal >= 1) {
    if (paused == 0) step_animal(i);
  } else {
    if (t.item == item_kind::trolley) step_trolley(i);
    if (t.tick >= 1 && it.move_kind == move_kind::vessel) step_vessel(i);
    if (t.tick >= 1 && it.move_kind == move_kind::ufo) fly_ufo(i);
    if (t.tick >= 1 && it.move_kind == move_kind::hurricane) fly_hurricane(i);
    // These kinds move through their own float positions; all others ease towards their
    // destination via slide.
    const bool smooth = it.move_kind == move_kind::vessel || it.move_kind == move_kind::ufo ||
                        it.move_kind == move_kind::hurricane || t.item == item_kind::cat ||
                        t.item == item_kind::trolley;
    if (t.tick >= 1 && !smooth) slide(i);
    if (t.tick >= 1 && t.item == item_kind::cat && paused == 0) step_cat(i);
  }
  // Any step above may have freed the slot (a vessel leaving, a trolley off its rail), so nothing
  // is drawn or aged after that.
  if (t.tick < 1) return;

  animate_still_kind(t, it);
  follow_or_settle(i, it);

  int px = canvas_x(t.x), py = canvas_y(t.y);
  // Carried things are lifted by the carrier's own drawing offset.
  if (t.carrier >= 1) py -= man[t.carrier].draw_dy;
  const int e = it.move_kind == move_kind::fire ? 10 : (it.move_kind == move_kind::balloon ? 1000 : 4);
  // The drawn point snaps when the camera moved or the thing is carried; otherwise it eases,
  // slowest for balloons.
  if (my.cam_moved == 1 || t.carrier >= 1) {
    t.draw_x = px;
    t.draw_y = py;
  } else {
    t.draw_x = ease(t.draw_x, px, e);
    t.draw_y = ease(t.draw_y, py, e);
  }

  t.x = std::clamp(t.x, 0, max_x);
  t.dest_x = std::clamp(t.dest_x, 0, max_x);
  t.y = std::clamp(t.y, 0, max_y);
  t.dest_y = std::clamp(t.dest_y, 0, max_y);

  // Only things on screen are counted, drawn and offered for hover.
  if (is_thing_on_screen(i) == 1) {
    npc_visible += 1;
    const int h = draw_thing(i, px, py);
    hover_and_label(i, px, py, h);
  }

  if (paused == 0 && t.tick % slow_period() == 0) run_slow_rules(i);
}

}  // namespace

// 1, 2, 4 or 8 for game_speed 0 to 3.
int speed_factor() { return 1 << std::clamp(game_speed, 0, 3); }

// Frames per slow tick at each speed. Multiplied by speed_factor this gives 30, 30, 32 and 32, so
// game time per slow tick stays about the same.
int slow_period() {
  static constexpr int by_speed[4] = {30, 15, 8, 4};
  return by_speed[std::clamp(game_speed, 0, 3)];
}

// Moves by step without passing the target.
double approach(double from, double to, double step) {
  if (from < to) return std::min(to, from + step);
  if (from > to) return std::max(to, from - step);
  return from;
}

// Each axis moves separately and only if map_tuuka_thing_px reports the move free. A blocked x
// step still lets y move, and a blocked axis stays where it is.
void glide_to_waypoint(int i, double step) {
  tman& t = thing[i];
  if (static_cast<int>(std::trunc(t.fx)) != t.step_x) {
    const double nx = approach(t.fx, t.step_x, step);
    if (map_tuuka_thing_px(i, t.fx, t.fy, nx - t.fx, 0) == 0) t.fx = nx;
  }
  if (static_cast<int>(std::trunc(t.fy)) != t.step_y) {
    const double ny = approach(t.fy, t.step_y, step);
    if (map_tuuka_thing_px(i, t.fx, t.fy, 0, ny - t.fy) == 0) t.fy = ny;
  }
  t.x = static_cast<int>(std::trunc(t.fx));
  t.y = static_cast<int>(std::trunc(t.fy));
}

// Makes up to 100 random jumps of the float position with a growing spread; the thing may still
// end on a blocked cell.
void nudge_off_blocked(int i) {
  tman& t = thing[i];
  for (int k = 1; k <= 100 && map_tuuka_thing(i, pixel_to_cell(t.x), pixel_to_cell(t.y)) != 0; ++k) {
    t.fx += random_difference(16 + k, 16 + k);
    t.fy += random_difference(16 + k, 16 + k);
    t.x = static_cast<int>(std::trunc(t.fx));
    t.y = static_cast<int>(std::trunc(t.fy));
  }
}

// The waypoint is set to the destination and both axes use the same step, so a long leg starts
// diagonal and then finishes along one axis.
void fly_straight(tman& t, double step) {
  if (t.fx == 0.0 && t.fy == 0.0) {
    t.fx = t.x;
    t.fy = t.y;
  }
  t.step_x = t.dest_x;
  t.step_y = t.dest_y;
  t.fx = approach(t.fx, t.step_x, step);
  t.fy = approach(t.fy, t.step_y, step);
  t.x = static_cast<int>(std::trunc(t.fx));
  t.y = static_cast<int>(std::trunc(t.fy));
}

int distance_to_dest(const tman& t) { return manhattan(t.x, t.y, t.dest_x, t.dest_y); }

double thing_now() { return now_days(); }

// Registered for the game scope below, so a new game starts with no previous frame time and a
// fresh frame state.
void reset_thing_loop() {
  last_run = 0.0;
  thing_frame = ThingFrame{};
  men_grid.invalidate();
}

namespace {
[[maybe_unused]] const bool registered = register_state_reset(StateScope::game, reset_thing_loop);
}  // namespace

// The loop includes slot 0. The men grid is invalidated before and after it, so lookups rebuild
// rather than reuse positions from before the things moved.
void update_things() {
  if (my.game_state == 0) return;
  hover_thing = -1;
  npc_visible = 0;
  thing_frame.rail_heard = false;
  thing_frame.rail_nearest = 99999999;
  update_frame_time();
  men_grid.invalidate();
  for (int i = 0; i <= thing.last; ++i)
    if (thing[i].tick >= 1) step_thing(i);
  men_grid.invalidate();
  // The volume is -15 per pixel of Manhattan distance to the nearest moving trolley, capped at
  // se_volume. For example, 10 px gives -150.
  if (thing_frame.rail_heard) {
    play_loop_se("rail.wav", 1);
    set_loop_se_volume("rail.wav", std::min(-15 * thing_frame.rail_nearest, my.se_volume));
  } else {
    play_loop_se("rail.wav", 2);
  }
  // A storm whose hurricane is gone (recycled by a full table, or not in a loaded
  // file) would never clear.
  if (my.hurricane_on == 1 && !any_hurricane_left()) end_hurricane_weather();
}
