// Fire: lighting cells, the random fire check, and what a fire does as it burns.
#include "game/sim/things/fire.h"

#include <algorithm>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/capped.h"
#include "game/core/core.h"
#include "game/core/watch.h"
#include "game/effects/spawn.h"
#include "game/map/cells.h"
#include "game/map/queries.h"
#include "game/map/renderer.h"
#include "game/world/action_steps.h"
#include "game/world/census.h"
#include "game/sim/islanders/man.h"
#include "game/sim/islanders/men_grid.h"
#include "game/sim/town/obj.h"
#include "game/world/thing_steps.h"
#include "game/core/menu_ids.h"
#include "platform/random.h"

namespace {
constexpr int burns_out = 70;   // slow ticks a fire lasts
// From this decay on, each slow tick may spread the fire to a neighbour.
constexpr int spreads_from = 20;
// Up to this decay, every fifth slow tick calls the islanders near the fire.
constexpr int calls_until = 50;
// These are my.weather values. Each of them stops random fires, and while a fire burns, rain and
// hurricane rain add 4 decay per slow tick and snow adds 2.
constexpr int rain = 2, snow = 3, hurricane_rain = 7;
// In this challenge fires spread at 1 in 17 instead of 1 in 21, the year gap shrinks by 10, n is
// halved, and the gap no longer stops a fire.
constexpr int fire_challenge = 6;

bool fireproof(int kind) {
  return build_table[kind].category == build_category::monument || kind == build_kind::rice_field ||
         kind == build_kind::luxury_house || kind == build_kind::huge_house || kind == build_kind::blue_roof_house;
}

bool fire_on_cell(int x, int y) {
  for (int j = 1; j <= thing.last; ++j) {
    // A thing counts only while its tick is 1 or more.
    const tman& t = thing[j];
    if (t.tick >= 1 && t.item == item_kind::fire && pixel_to_cell(t.x) == x && pixel_to_cell(t.y) == y) return true;
  }
  return false;
}

// A fire at a random point inside cell (x, y); false when no thing could be made.
bool light(int x, int y) {
  const int dx = random(8);
  const int dy = random(8);
  // A negative index from add_thing means no thing was made.
  return add_thing(item_kind::fire, x * cell_px + 4 + dx, y * cell_px + 4 + dy) >= 0;
}

// A fire on every cell building b owns that is not burning yet; stops when no
// more fires can be made. True when it lit one.
bool light_building(int b) {
  // Only cells the map gives to b are lit. The footprint is clipped to the map, and a failed light
  // stops the loop but keeps the fires already lit.
  const tobj& o = obj[b];
  bool lit = false;
  for (int cx = std::max(o.x, 0); cx < o.x + o.xw && cx < map_cols; ++cx)
    for (int cy = std::max(o.y, 0); cy < o.y + o.yw && cy < map_rows; ++cy) {
      if (map_d[cx][cy].flug != b || fire_on_cell(cx, cy)) continue;
      if (!light(cx, cy)) return lit;
      lit = true;
    }
  return lit;
}

bool is_water(int chip) {
  return chip == ground_chip::sea || chip == ground_chip::bridge_row || chip == ground_chip::bridge_column;
}

// A cell with a building, a plant on top, or field ground can catch a spreading fire.
bool feeds_fire(const tcell& c) {
  if (is_obj_in_use(c.flug)) return true;
  switch (c.chip2) {
    case upper_chip::tree:
    case upper_chip::tree2:
    case upper_chip::herbs:
    case upper_chip::mushrooms:
    case upper_chip::grass:
      return true;
    default:
      return c.chip == ground_chip::field;
  }
}

void burn_cell(int x, int y) {
  tcell& c = map_d[x][y];
  // The building on the cell is removed whole, and then the ground turns burnt.
  if (is_obj_in_use(c.flug)) {
    const std::string name = get_obj_name(c.flug);
    add_message_color(name + " was fired!", name + "が火事です！", "pink2");
    remove_obj(c.flug);
  }
  // Water stays water; a cell already burnt needs no redraw.
  if (is_water(c.chip) || (c.chip == ground_chip::burnt && c.chip2 == 0)) return;
  c.chip = ground_chip::burnt;
  c.chip2 = 0;
  redraw_cell(x, y);
}

void spread(int x, int y) {
  // Roughly one call in 17 or 21 spreads, and the chosen neighbour must still pass start_fire's
  // own checks.
  const int odds = my.challenge == fire_challenge ? 17 : 21;
  if (random(odds) != 0) return;
  static constexpr int dx[4] = {0, 0, -1, 1};  // above, below, left, right
  static constexpr int dy[4] = {-1, 1, 0, 0};
  const int d = random(4);
  const int nx = x + dx[d], ny = y + dy[d];
  if (feeds_fire(map_d[nx][ny])) start_fire(nx, ny);
}

void call_fighters(const tman& f) {
  // Reach is 8 cells when at least one fire tower is built, else 5. Only named, living islanders
  // who are not away and not already on a forced action are called.
  const int cells = my.build_count[build_kind::fire_tower] >= 1 ? 8 : 5;
  const int r = cells * cell_px;
  const int fx = pixel_to_cell(f.x), fy = pixel_to_cell(f.y);
  for (int m : men_grid.near(f.x, f.y, r)) {
    tman& p = man[m];
    if (p.name.empty() || p.dead != 0 || p.away != 0 || p.main != forced_action::none) continue;
    if (get_distance(p.x, p.y, f.x, f.y) > r) continue;
    p.main = forced_action::fire_fighting;
    p.koudou = fire_fighting_step::to_fire;
    const CellPoint side = find_near_open_side(m, fx, fy);
    // Without an open side, the islander keeps the old goal but still switches to fire fighting.
    if (side.x >= 0) {
      p.dest_x = side.x;
      p.dest_y = side.y;
    }
    add_man_log(m, "Express to the fire site", "火事現場へ急行!");
    drop_man_thing(m);
  }
}

int year_gap(int& n) {
  // The base gap in years depends on play level: 25 down to 8 for levels 1 to 8, and 1 otherwise.
  // For example, level 3 gives 18, an odo_fire_protection building adds 5 and year 250 adds 2, for
  // 25 in all.
  static constexpr int gaps[8] = {25, 20, 18, 16, 14, 12, 10, 8};
  int b = my.play_level >= 1 && my.play_level <= 8 ? gaps[my.play_level - 1] : 1;
  if (count_obj_of_build(build_kind::odo_fire_protection) >= 1) b += 5;
  b += my.offering_level[build_kind::odo_fire_protection];
  for (int y : {100, 200, 300, 400, 500})
    if (my.year >= y) b += 1;
  if (my.challenge == fire_challenge) {
    b -= 10;
    // n - n/2 rounds up, so 21 becomes 11.
    n -= n / 2;
  }
  return std::max(b, 1);
}

// A building near a reservoir or hydrant, or one of the three big house kinds, never gets a random
// fire.
bool guarded(int i) {
  for (int k : {build_kind::fire_reservoir, build_kind::fire_hydrant, build_kind::fire_hydrant_2,
                build_kind::fire_hydrant_3})
    if (count_build_near_obj(k, i, build_table[k].radius) >= 1) return true;
  const int kind = obj[i].build;
  return kind == build_kind::luxury_house || kind == build_kind::huge_house || kind == build_kind::blue_roof_house;
}

}  // namespace

bool start_fire(int x, int y) {
  if (!in_game_area(x, y)) return false;
  const int b = map_d[x][y].flug;
  bool lit = false;
  if (is_obj_in_use(b)) {
    if (obj[b].done < 1 || fireproof(obj[b].build)) return false;
    lit = light_building(b);
  } else if (!fire_on_cell(x, y)) {
    lit = light(x, y);
  }
  if (!lit) return false;
  add_effect(cell_centre(x), cell_centre(y), effect::fire_glow, "");
  add_effect(cell_centre(x), cell_centre(y), effect::embers, "");
  my.fires = add_capped(my.fires, 1, saved_limit::total);
  play_se_at_pitch("fire.wav", x * cell_px, y * cell_px);
  return true;
}

void roll_fire(int i, int n) {
  if (call_watch.fire_roll) call_watch.fire_roll(i, n);
  if (my.fire_off == 1 && my.challenge == 0) return;
  if (my.weather == rain || my.weather == hurricane_rain || my.weather == snow) return;
  if (guarded(i)) return;
  // A hungry island is spared: from year 20 on, with under 20 food per adult at home, there is no
  // fire.
  if (my.year >= 20 && home_food_total >= 1 && 20 * adults > home_food_total) return;
  const int b = year_gap(n);
  // The years come from the island file: the gap is worked out wide.
  n = clamp_to_int(n - (int64_t{my.year} - my.fire_year - b) * 10);
  n = std::max(n, 10);
  const int draw = random(n);
  if (draw != 0) return;
  // Winning the draw inside the gap, or while a dialog, menu, tool or pause is active, still gives
  // no fire.
  if (my.year - my.fire_year < b && my.challenge != fire_challenge) return;
  if (msgbox_state >= 1 || hint_open >= 1 || tool_active >= 1 || pick_man_mode >= 1 || menu_no != menu_id::none || paused != 0)
    return;
  my.fire_year = my.year;
  add_message_color("Fire!!", "火事だ！", "pink2");
  start_fire(obj[i].x, obj[i].y);
  my.x = obj[i].cx;
  my.y = obj[i].cy;
}

void fire_slow(int i) {
  tman& f = thing[i];
  if (my.weather == rain || my.weather == hurricane_rain) f.decay = add_capped(f.decay, 4, saved_limit::amount);
  if (my.weather == snow) f.decay = add_capped(f.decay, 2, saved_limit::amount);
  if (f.decay % 10 == 0) play_se_at("fire2.wav", f.x, f.y);
  const int x = pixel_to_cell(f.x), y = pixel_to_cell(f.y);
  const int burn = random(20);
  // The cell burns when random(20) is at most decay, so from decay 19 on it burns on every tick.
  if (burn <= f.decay) burn_cell(x, y);
  if (f.decay >= spreads_from) spread(x, y);
  if (f.decay <= calls_until && f.decay % 5 == 0) call_fighters(f);
  if (f.decay >= burns_out) remove_thing(i);
}
