// Wild deer and livestock, the cat of a Cat House, and keeping deer on the island.
#include "game/sim/things/animals.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/effects/spawn.h"
#include "game/map/cells.h"
#include "game/map/passability.h"
#include "game/map/queries.h"
#include "game/map/routes.h"
#include "game/sim/islanders/man.h"
#include "game/sim/islanders/men_grid.h"
#include "game/sim/town/obj.h"
#include "game/sim/islanders/searches.h"
#include "game/world/thing_steps.h"
#include "platform/random.h"

namespace {
// Deer keep this far (pixels) from islanders who are not hunters.
constexpr int deer_shy_px = 160;
// Random draws a goal search makes before it keeps its last candidate (choose_wild_goal) or gives
// up on a new goal (choose_farm_goal).
constexpr int deer_goal_tries = 1000;
// spawn_wild_animals adds only the difference between this and the deer alive, so with four or
// more it adds none.
constexpr int deer_wanted = 4;
// spawn_wild_animal_near returns -1 once this many deer or more are on the island.
constexpr int deer_near_limit = 10;

// Only a named islander counts, so empty slots never scare deer; hunters may come near.
bool scares_deer(const tman& p) { return !p.name.empty() && p.job != job_id::hunter; }

// No islander but a hunter within the shy distance of (x, y).
bool deer_may_settle(int x, int y) {
  // The predicate makes the exact distance test itself, so the answer does not rest on how wide
  // the grid query reaches.
  return !men_grid.any_near(x, y, deer_shy_px, [x, y](int m) {
    const tman& p = man[m];
    return scares_deer(p) && get_distance(p.x, p.y, x, y) <= deer_shy_px;
  });
}

// Pairs with wait_over: the animal stands until wait_ms game milliseconds have passed since this
// stamp, and step_animal then clears wait_ms.
void start_wait(tman& t, int ms) {
  t.wait_ms = ms;
  t.wait_time = thing_now();
}

// The goal is drawn around the old goal rather than the deer, and the arguments grow by one each
// try (33 and 25 on the first), so later tries reach wider. If all 1000 tries fail, the last
// candidate is taken anyway; either way the deer then rests for a second.
void choose_wild_goal(tman& t) {
  int cx = t.dest_x, cy = t.dest_y;
  for (int n = 1; n <= deer_goal_tries; ++n) {
    cx = t.dest_x + random_difference(n + 32, n + 32);
    cy = t.dest_y + random_difference(n + 24, n + 24);
    if (deer_may_settle(cx, cy)) break;
  }
  t.dest_x = cx;
  t.dest_y = cy;
  start_wait(t, 1000);
}

// A livestock animal's target must still be an in-use building of the animal farm category;
// otherwise step_animal removes the animal.
bool farm_alive(int f) {
  return is_obj_in_use(f) && build_table[obj[f].build].category == build_category::animal_farm;
}

// Candidates lie near the animal itself. They must be on a cell the farm owns and inside the box
// between the centres of its first and last columns, with rows starting 4 px into the cell. For
// example, a farm at column 10 that is three wide allows x from cell_centre(10) to
// cell_centre(12). If no candidate fits, the old goal stays.
void choose_farm_goal(tman& t) {
  const tobj& farm = obj[t.target];
  const tbuild& kind = build_table[farm.build];
  const int left_px = cell_centre(farm.x), right_px = cell_centre(farm.x + kind.xw - 1);
  const int top_px = farm.y * cell_px + 4, bottom_px = (farm.y + kind.yw - 1) * cell_px + 4;
  for (int n = 1; n <= deer_goal_tries; ++n) {
    const int cx = t.x + random_difference(16, 16);
    const int cy = t.y + random_difference(16, 16);
    if (map_d[cell_under(cx)][cell_under(cy)].flug != t.target) continue;
    if (cx < left_px || cx > right_px || cy < top_px || cy > bottom_px) continue;
    t.dest_x = cx;
    t.dest_y = cy;
    const int extra = random(1000);
    start_wait(t, 1000 + extra);
    break;
  }
  // Whatever the search gave, an animal that is off the farm, or whose goal is off it, is sent to
  // the farm's centre.
  const bool goal_on_farm = map_d[cell_under(t.dest_x)][cell_under(t.dest_y)].flug == t.target;
  const bool on_farm = map_d[cell_under(t.x)][cell_under(t.y)].flug == t.target;
  if (!goal_on_farm || !on_farm) {
    t.dest_x = farm.cx;
    t.dest_y = farm.cy;
  }
}

// One pixel toward the destination on one axis, unless the step is blocked.
int step_toward(int pos, int dest, int x, int y, bool horizontal) {
  // d is the sign of dest - pos; for example, pos 40 and dest 37 give -1. The blocked test looks
  // one pixel from (x, y) along the chosen axis.
  const int d = pos < dest ? 1 : (pos > dest ? -1 : 0);
  if (d == 0) return pos;
  const int dx = horizontal ? d : 0, dy = horizontal ? 0 : d;
  return is_thing_blocked_at(x, y, dx, dy) == 0 ? pos + d : pos;
}

void animate_walk(tman& t, int frames) {
  // last_fx/last_fy are saved by step_animal before each move, so a blocked or waiting animal
  // counts as standing.
  const bool moved = t.x != static_cast<int>(t.last_fx) || t.y != static_cast<int>(t.last_fy);
  if (moved && t.wait_ms == 0) {
    t.dir_x = t.x < t.dest_x ? 0 : 1;
    int advance = 0;
    if (game_speed == 0)
      advance = t.tick % 2 == 0 ? 1 : 0;
    else
      advance = game_speed == 1 ? 1 : 2;
    // At game speed 0 the frame advances every other tick, at speed 1 by one, and otherwise by
    // two. It resets to 0 instead of wrapping by modulo.
    t.anime += advance;
    if (t.anime >= frames) t.anime = 0;
  } else {
    // A standing animal shows the first frame when facing right (dir_x 0) and the last frame when
    // facing left.
    t.anime = t.dir_x == 0 ? 0 : frames - 1;
  }
}

// A deer counts only while its slot has a name; slot 0 is included in the scan.
int count_deer() {
  int n = 0;
  for (int i = 0; i <= thing.last; ++i)
    if (thing[i].item == item_kind::deer && !thing[i].name.empty()) ++n;
  return n;
}

// ---- cat ----

constexpr int cat_stroll_cells = 12;
// Each cat rest lasts this long plus random(3000) more ms.
constexpr int cat_rest_ms = 6000;

void cat_rest(tman& t) {
  const int extra = random(3000);
  start_wait(t, cat_rest_ms + extra);
}

void cat_sound(const tman& t) {
  const int n = random(7);
  play_se_at("cat" + std::to_string(n) + ".wav", t.x, t.y);
}

// The house must also point back at this cat through link, so a reused slot or a house keeping
// another cat makes step_cat drop it.
bool owns_cat(int h, int i) {
  return is_obj_in_use(h) && obj[h].build == build_kind::cat_house && obj[h].link == i;
}

// In dev view only, once every 39 frames, marks are placed at the cat, its goal and its current
// waypoint, plus its path_ok count.
void cat_debug_marks(int i) {
  const tman& t = thing[i];
  if (dev_view == 0 || frame_no % 39 != 0) return;
  add_effect(t.x, t.y, effect::search_mark, "x");
  add_effect(t.dest_x, t.dest_y, effect::search_mark, "xn");
  add_effect(t.step_x, t.step_y, effect::search_mark, "xn0");
  add_effect(t.x, t.y - 20, effect::search_mark, "tansaku_num=" + std::to_string(t.path_ok));
}

// The phases run in a loop: to_house, rest_at_house, stroll, rest_after_stroll, to_fish_storage,
// rest_at_fish_storage, start (heading home), then to_house again. Arrival means exact pixel
// equality, and at_dest is taken once, before this call changes any goal.
void cat_routine(tman& t) {
  const tobj& home = obj[t.target];
  const bool at_dest = t.x == t.dest_x && t.y == t.dest_y;
  auto go_home = [&] {
    t.dest_x = home.cx;
    t.dest_y = home.cy;
  };
  // A goal of (0, 0) means none was set yet. From start, reaching home turns into to_house with
  // the same goal, so the switch goes straight on to rest_at_house in the same call.
  if ((t.dest_x == 0 && t.dest_y == 0) || (t.koudou == cat_step::start && at_dest)) {
    t.koudou = cat_step::to_house;
    go_home();
  }
  // Once decay reaches 300 it is set back to 1, and the loop restarts from home whatever phase the
  // cat was in.
  if (t.decay >= 300) {
    t.decay = 1;
    go_home();
    t.koudou = cat_step::start;
  }
  switch (t.koudou) {
    case cat_step::to_house:
      if (at_dest) {
        t.koudou = cat_step::rest_at_house;
        cat_rest(t);
      }
      break;
    case cat_step::rest_at_house:
      if (wait_over(t)) {
        const CellPoint c = pick_free_cell_near(pixel_to_cell(t.x), pixel_to_cell(t.y), cat_stroll_cells);
        // With no free cell found, the cat stays in rest_at_house and tries again on the next
        // step.
        if (c.x >= 0) {
          t.dest_x = cell_centre(c.x);
          t.dest_y = cell_centre(c.y);
          t.koudou = cat_step::stroll;
        }
      }
      break;
    case cat_step::stroll:
      if (at_dest) {
        t.koudou = cat_step::rest_after_stroll;
        cat_rest(t);
      }
      break;
    case cat_step::rest_after_stroll:
      if (wait_over(t)) {
        t.koudou = cat_step::to_fish_storage;
        cat_sound(t);
        const int fish = find_near_obj_of_build(build_kind::fish_storage, pixel_to_cell(t.x), pixel_to_cell(t.y),
                                                cat_stroll_cells);
        // Without a storage the cat skips to rest_at_fish_storage with no new rest, so the
        // finished earlier rest sends it home on the next step.
        if (fish >= 1) {
          t.dest_x = obj[fish].cx;
          t.dest_y = obj[fish].cy;
          t.life_obj = fish;
        } else {
          t.koudou = cat_step::rest_at_fish_storage;
        }
      }
      break;
    case cat_step::to_fish_storage:
      if (at_dest) {
        cat_sound(t);
        t.life_obj = 0;
        t.koudou = cat_step::rest_at_fish_storage;
        cat_rest(t);
      }
      break;
    case cat_step::rest_at_fish_storage:
      if (wait_over(t)) {
        t.koudou = cat_step::start;
        go_home();
      }
      break;
    default:
      break;
  }
}

}  // namespace

bool wait_over(const tman& t) { return get_game_msec_since(t.wait_time) >= t.wait_ms; }

// Each step runs in this order: a livestock animal without a farm is removed; on even frames,
// unless it is waiting, the animal moves one pixel per axis; an expired wait is cleared; the walk
// frame is set; every 90 ticks a new goal is chosen; a wild animal that did not move picks a
// nearby goal.
void step_animal(int i) {
  tman& t = thing[i];
  const titem& it = item_table[t.item];
  if (t.animal == animal_class::livestock && !farm_alive(t.target)) {
    // Its farm is gone: nowhere left to graze.
    remove_thing(i);
    return;
  }
  if (frame_no % 2 == 0 && t.wait_ms == 0) {
    t.last_fx = t.x;
    t.last_fy = t.y;
    // x moves first, so the y step tests blocking from the already moved x.
    t.x = step_toward(t.x, t.dest_x, t.x, t.y, true);
    t.y = step_toward(t.y, t.dest_y, t.x, t.y, false);
  }
  if (t.wait_ms != 0 && wait_over(t)) t.wait_ms = 0;
  animate_walk(t, it.anime_frames);
  if (t.tick % 90 == 0) {
    if (t.animal == animal_class::wild)
      choose_wild_goal(t);
    else
      choose_farm_goal(t);
  }
  // last_fx/last_fy are renewed only on even frames, so odd frames still see the last move. An
  // animal that is blocked, arrived or waiting gets a goal a random number of cells away, wider
  // across than down.
  if (t.animal != animal_class::livestock && t.x == static_cast<int>(t.last_fx) && t.y == static_cast<int>(t.last_fy)) {
    t.dest_x = t.x + cell_px * random_difference(5, 5);
    t.dest_y = t.y + cell_px * random_difference(3, 3);
  }
}

void step_cat(int i) {
  tman& t = thing[i];
  if (!owns_cat(t.target, i)) {
    // The house is gone or keeps another cat; the slot may hold a new building.
    remove_thing(i);
    return;
  }
  cat_debug_marks(i);
  // Exactly (0, 0) in fx/fy is read as unset, so the float position starts from the integer one.
  if (t.fx == 0.0 && t.fy == 0.0) {
    t.fx = t.x;
    t.fy = t.y;
  }
  if (t.step_x == 0 && t.step_y == 0) {
    t.step_x = t.dest_x;
    t.step_y = t.dest_y;
  }
  // lost is cleared so that the pass_wait check at the end reflects only this step's routing.
  t.lost = 0;
  route_thing(i);
  const int frames = item_table[t.item].anime_frames;
  if (t.fx != t.last_fx || t.fy != t.last_fy) {
    // The cat faces right when fx grew since the last step, and its frame advances once every
    // fourth tick while it moves.
    t.dir_x = t.fx > t.last_fx ? 0 : 1;
    if (t.tick % 4 == 0) {
      t.anime += 1;
      if (t.anime >= frames) t.anime = 0;
    }
  } else {
    // The standing frame is 1 when facing right (0 for deer) and the last frame when facing left.
    t.anime = t.dir_x == 0 ? 1 : frames - 1;
  }
  t.last_fx = t.fx;
  t.last_fy = t.fy;
  glide_to_waypoint(i, 10.0 * speed_factor() * thing_frame.dt);
  nudge_off_blocked(i);
  cat_routine(t);
  if (t.pass_wait > 0) t.pass_wait -= 1;
  // A lost route holds pass_wait at 90; otherwise pass_wait counts down by one each step.
  if (t.lost >= 1) t.pass_wait = 90;
}

// Each missing deer gets its own search of up to 1000 random cells; for example, one deer alive
// gives three searches. A deer is placed on the top-left pixel of the chosen cell.
void spawn_wild_animals() {
  const int missing = deer_wanted - count_deer();
  if (missing <= 0) return;
  // Deer come where islanders are neither too near nor too far: every islander who
  // is not a hunter between 21 and 49 cells away.
  struct Cell {
    int x, y;
  };
  std::vector<Cell> people;
  // The box starts inverted so that the first islander sets all four edges.
  int x0 = map_cols, y0 = map_rows, x1 = -map_cols, y1 = -map_rows;
  for (int m = 1; m <= man.last; ++m) {
    if (!scares_deer(man[m])) continue;
    const Cell c{pixel_to_cell(man[m].x), pixel_to_cell(man[m].y)};
    people.push_back(c);
    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  }
  auto accepted = [&](int cx, int cy) {
    if (people.empty()) return true;
    // An islander 50 or more cells off along one axis is 50 or more away.
    if (cx - x0 >= 50 || x1 - cx >= 50 || cy - y0 >= 50 || y1 - cy >= 50) return false;
    for (const Cell& c : people) {
      const int d = get_distance(c.x, c.y, cx, cy);
      if (d <= 20 || d >= 50) return false;
    }
    return true;
  };
  for (int n = 0; n < missing; ++n) {
    for (int t = 1; t <= 1000; ++t) {
      const int cx = random(map_cols);
      const int cy = random(map_rows);
      if (!accepted(cx, cy)) continue;
      // A fit found on try 990 or later is dropped, and that deer is not added this call.
      if (t < 990) add_thing(item_kind::deer, cx * cell_px, cy * cell_px);
      break;
    }
  }
}

// Candidates are drawn around (cx, cy) and kept only at 15 to 30 cells away. A candidate is turned
// down when a non-hunter stands within 5 cells of it. The first fit found before try 99 gets a
// deer, and its try number is returned.
int spawn_wild_animal_near(int cx, int cy) {
  if (count_deer() >= deer_near_limit) return -1;
  men_grid.invalidate();
  bool in_ring = false;
  for (int t = 1; t <= 100; ++t) {
    const int x = cx + random_difference(15, 15);
    const int y = cy + random_difference(15, 15);
    const int d = get_distance(cx, cy, x, y);
    if (d < 15 || d > 30) continue;
    in_ring = true;
    // The grid query reaches 6 cells around the candidate's centre, while the predicate makes the
    // real 5-cell test in cell units.
    const bool crowded = men_grid.any_near(cell_centre(x), cell_centre(y), 6 * cell_px, [x, y](int m) {
      const tman& p = man[m];
      return scares_deer(p) && get_distance(pixel_to_cell(p.x), pixel_to_cell(p.y), x, y) <= 5;
    });
    if (crowded) continue;
    // Tries 99 and 100 never place a deer, even when their cell fits.
    if (t >= 99) break;
    add_thing(item_kind::deer, x * cell_px, y * cell_px);
    return t;
  }
  // Islanders were looked at when a candidate lay in the ring and someone who is
  // not a hunter lives here.
  bool examined = false;
  for (int m = 1; m <= man.last && in_ring && !examined; ++m) examined = scares_deer(man[m]);
  return examined ? -3 : -2;
}
