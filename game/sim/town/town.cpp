// The town evaluation: every 30 frames the island totals, the services of the
// finished buildings and the construction sites; every 90 frames first the
// environment map.
#include "game/sim/town/town.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/capped.h"
#include "game/core/core.h"
#include "game/core/requests.h"
#include "game/map/autotiles.h"
#include "game/map/cells.h"
#include "game/map/passability.h"
#include "game/map/queries.h"
#include "game/map/renderer.h"
#include "game/world/census.h"
#include "game/sim/work/construction.h"
#include "game/sim/islanders/home.h"
#include "game/sim/work/jobs.h"
#include "game/sim/islanders/loops.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/town/stores.h"
#include "game/sim/town/town_pass.h"
#include "game/core/map_tools.h"
#include "game/core/menu_ids.h"
#include "game/world/thing_steps.h"
#include "platform/random.h"

namespace {

constexpr int evaluation_period = 30;  // frames
constexpr int env_period = 90;         // frames; also the fuel floor's round of three
constexpr int fuel_turns = env_period / evaluation_period;

constexpr int finished_stage = 3;

constexpr int school_age = 12;
constexpr int graduate_intel = 10;
constexpr int balloon_cargo_first = 3, balloon_cargo_last = 5;

// The environment.
constexpr int env_base = 50;
constexpr int env_min = 0, env_max = 100;
constexpr int flower_bonus = 8;
constexpr int ruin_bonus_per_cell = 3;
constexpr int garbage_reach = 4;  // cells, Manhattan
constexpr int garbage_loss = 5;
constexpr int full_garbage_loss = 20;
constexpr int crowding_loss = 15;
constexpr int monument_reach = 4, monument_gain = 2;
// Area effects reach only cells whose neighbours all lie on the map.
constexpr int area_first_x = 2, area_last_x = 198;
constexpr int area_first_y = 2, area_last_y = 118;
constexpr int flower_first_x = 2, flower_last_x = 198;
constexpr int flower_first_y = 2, flower_last_y = 118;
constexpr int base_last_x = 200, base_last_y = 120;

struct OwnValue {
  int kind, value;
};
constexpr OwnValue own_values[] = {{build_kind::brick_house, 4},   {build_kind::big_house, 7},
                                   {build_kind::luxury_house, 15}, {build_kind::huge_house, 10},
                                   {build_kind::garden_house, 13}, {build_kind::muddy_house, -10},
                                   {build_kind::pretty_house, 5},  {build_kind::orange_roof_house, 5},
                                   {build_kind::cottage, 6},       {build_kind::flower_house, 8}};

struct GoodsValue {
  int item, value;
};
// Household goods that make a home pleasant.
constexpr GoodsValue goods_values[] = {{item_kind::grass_mat, 3}, {item_kind::wool_coat, 1}, {item_kind::boots, 1},
                                       {item_kind::red_beer, 7},  {item_kind::wine, 9},      {item_kind::vodka, 5}};

constexpr int kind_radius = -1;  // the area reaches the kind's own radius
struct AreaEffect {
  int kind, r, d;
};
constexpr AreaEffect amenities[] = {
    {build_kind::well, kind_radius, 4},       {build_kind::park, kind_radius, 5},
    {build_kind::flower_bed, kind_radius, 8}, {build_kind::school, kind_radius, 1},
    {build_kind::hospital, kind_radius, 1},   {build_kind::big_park, kind_radius, 3},
    {build_kind::fountain, kind_radius, 4},   {build_kind::garden_house, 4, 2},
    {build_kind::flower_house, 3, 3},         {build_kind::dimension_gate, kind_radius, 10}};
// In the order they apply: clamping after each addition makes the order matter.
constexpr AreaEffect nuisances[] = {{build_kind::grass_storage_area, 4, -2},
                                    {build_kind::wood_storage_area, 4, -2},
                                    {build_kind::stone_storage_area, 4, -3},
                                    {build_kind::clay_storage_area, 4, -4},
                                    {build_kind::iron_storage_area, 4, -5},
                                    {build_kind::spirit_silver_storage_area, 5, -6},
                                    {build_kind::garbage_storage_area, 5, -10},
                                    {build_kind::fish_storage, 4, -3},
                                    {build_kind::beast_storage, 4, -4},
                                    {build_kind::chicken_farm, 4, -4},
                                    {build_kind::goat_farm, 4, -4},
                                    {build_kind::sheep_farm, 4, -4},
                                    {build_kind::duck_farm, 4, -4},
                                    {build_kind::cow_farm, 4, -4},
                                    {build_kind::lovely_chicken_farm, 4, -4},
                                    {build_kind::lovely_cow_farm, 4, -4},
                                    {build_kind::firewood_factory, 4, -2},
                                    {build_kind::big_firewood_factory, 7, -4},
                                    {build_kind::grass_craft_factory, 4, -3},
                                    {build_kind::sewing_shop, 4, -3},
                                    {build_kind::boots_factory, 4, -3},
                                    {build_kind::recycling_fuel_factory, 4, -7},
                                    {build_kind::mithril_factory, 5, -5},
                                    {build_kind::soylent_food_factory, 5, -5},
                                    {build_kind::ark_convert_factory, 5, -3},
                                    {build_kind::brewery, 4, -5},
                                    {build_kind::wine_factory, 4, -5},
                                    {build_kind::vodka_factory, 4, -5},
                                    {build_kind::fertilizer_plant, 5, -13},
                                    {build_kind::brickyard, 4, -10},
                                    {build_kind::clay_miner_center, 4, -4},
                                    {build_kind::mining_site, 5, -10},
                                    {build_kind::observatory, 11, -10},
                                    {build_kind::mason_center_ex, 5, -5},
                                    {build_kind::groundwater_drill_station, 7, -7},
                                    {build_kind::port, 6, -5},
                                    {build_kind::gear_factory, 5, -4},
                                    {build_kind::tool_factory, 5, -4},
                                    {build_kind::seismic_station, 10, -5},
                                    {build_kind::thermal_power_plant, 8, -4}};

const tbuild& kind_of(int b) { return build_table[obj[b].build]; }

int clamp_env(int v) { return std::clamp(v, env_min, env_max); }

// Cells of the w x h rectangle at (x0, y0) within Manhattan distance r of (X, Y).
int cells_in_reach(int x0, int y0, int w, int h, int X, int Y, int r) {
  const int first = std::max(x0, X - r), last = std::min(x0 + w - 1, X + r);
  const int y1 = y0 + h - 1;
  int k = 0;
  for (int a = first; a <= last; ++a) {
    const int rest = r - std::abs(X - a);
    const int lo = std::max(y0, Y - rest), hi = std::min(y1, Y + rest);
    if (hi >= lo) k += hi - lo + 1;
  }
  return k;
}

// Open sides a house of this footprint area should have.
int expected_open_sides(int area) {
  switch (area) {
    case 1:
      return 4;
    case 2:
      return 6;
    case 6:
      return 10;
    case 8:
    case 9:
    case 10:
      return 12;
    case 12:
      return 14;
    default:
      return 8;
  }
}

// What a house loses for being walled in (a negative loss for more open sides).
int crowding_penalty(const tobj& o) {
  const int expected = expected_open_sides(o.xw * o.yw);
  int open = 0;
  for (int x = o.x; x < o.x + o.xw; ++x) {
    for (int y = o.y; y < o.y + o.yw; ++y) {
      for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
        if (map_tuuka(nx, ny) == 0) ++open;
      }
    }
  }
  return (expected - open) * crowding_loss / expected;
}

void add_flowers() {
  for (int x = flower_first_x; x <= flower_last_x; ++x) {
    for (int y = flower_first_y; y <= flower_last_y; ++y) {
      const int chip = map_d[x][y].chip;
      if (chip != ground_chip::flower_bed && chip != ground_chip::flower_shore) continue;
      for (const auto& [cx, cy] : {std::pair{x, y}, {x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
        map_d[cx][cy].env += flower_bonus;
      }
    }
  }
}

// Dug-up ruins of the environment kind: every ruin cell in reach counts.
void add_ruins() {
  for (int r = 1; r <= ruin_table.last; ++r) {
    const truin& ru = ruin_table[r];
    if (ru.name.empty() || ru.found != 1 || ru.effect != 0) continue;
    const int b = ru.radius;
    const int gain = ru.xw * ru.yw * ruin_bonus_per_cell;
    // Only cells of the game area: a big ruin near the edge reaches past it.
    const int x1 = std::max(0, ru.x - b), x2 = std::min(map_cols - 1, ru.x + ru.xw - 1 + b);
    const int y1 = std::max(0, ru.y - b), y2 = std::min(map_rows - 1, ru.y + ru.yw - 1 + b);
    for (int X = x1; X <= x2; ++X) {
      for (int Y = y1; Y <= y2; ++Y) {
        map_d[X][Y].env += gain * cells_in_reach(ru.x, ru.y, ru.xw, ru.yw, X, Y, b);
      }
    }
  }
}

void add_garbage() {
  for (int t = 1; t <= thing.last; ++t) {
    const tman& g = thing[t];
    if (g.tick < 1 || g.item != item_kind::garbage || g.carrier >= 1) continue;
    const int gx = pixel_to_cell(g.x), gy = pixel_to_cell(g.y);
    for (int X = gx - garbage_reach; X <= gx + garbage_reach; ++X) {
      for (int Y = gy - garbage_reach; Y <= gy + garbage_reach; ++Y) {
        if (std::abs(X - gx) + std::abs(Y - gy) > garbage_reach || !in_game_area(X, Y)) continue;
        map_d[X][Y].env -= garbage_loss;
      }
    }
  }
}

void set_house_levels() {
  for (int b = 0; b <= obj.last; ++b) {
    tobj& o = obj[b];
    if (kind_of(b).is_house <= 0) continue;
    int sum = 0, cells = 0;
    for (int x = o.x; x < o.x + o.xw; ++x) {
      for (int y = o.y; y < o.y + o.yw; ++y) {
        sum += map_d[x][y].env;
        ++cells;
      }
    }
    if (cells > 0) o.env = sum / cells;
    o.env = clamp_env(o.env);
  }
}

int own_value(int kind) {
  for (const OwnValue& v : own_values) {
    if (v.kind == kind) return v.value;
  }
  return 0;
}

void apply_area(int i, const AreaEffect& e) {
  add_cell_value_area(i, e.r == kind_radius ? build_table[e.kind].radius : e.r, e.d);
}

// A thing slot still holding the thing a building put there: slots are
// recycled, so a free slot, another kind or another owner means it is gone.
bool is_bound_thing(int t, int item, int b) {
  if (t < 1 || t > thing.last) return false;
  const tman& th = thing[t];
  return !th.name.empty() && th.item == item && th.target == b;
}

// Everything one evaluation counts once and keeps current as it hires.
struct TownPass {
  PassHeads heads;
  FreeMen free_men;
  PowerSupply power{heads};
  // Each storage may hold ten slots of the island file's largest amount: the
  // island's sum is made wide and kept in the int range when the pass ends.
  int64_t food_stock = 0;

  void hire(int b, int m) {
    const int old_target = man[m].target;
    const int old_house = man[m].house;
    add_obj_worker(b, m);
    heads.moved(m, old_target, old_house);
    free_men.hired(m);
    if (obj[b].build == build_kind::thermal_power_plant) power.changed();
  }
  // Workers were released and buildings or ground changed: count again.
  void recount() {
    heads.recount();
    free_men.released();
    power.changed();
  }
};

void reset_totals() {
  for (int* t : {&home_food_total, &home_food_capacity_total, &home_energy_total, &home_energy_capacity_total,
                 &home_env_total, &inhabited_homes_x100, &island_food_stock, &island_food_room, &buildings, &wells,
                 &parks}) {
    *t = 0;
  }
}

// A balloon that landed or got lost ends its site's transport.
void check_balloon(int k) {
  tobj& o = obj[k];
  if (o.extra == 0) {
    for (int t = 1; t <= thing.last; ++t) {
      if (!thing[t].name.empty() && thing[t].item == item_kind::balloon && thing[t].target == k) o.extra = t;
    }
  }
  if (o.extra != 0 && is_bound_thing(o.extra, item_kind::balloon, k)) return;
  // A slot now holding another thing is left alone; an empty one is blanked.
  if (o.extra >= 1 && o.extra <= thing.last && thing[o.extra].name.empty()) remove_thing(o.extra);
  o.lv = 0;
  o.link = 0;
  for (int j = balloon_cargo_first; j <= balloon_cargo_last; ++j) o.item[j] = 0;
  redraw_obj_cells(k);
}

// The nearest child who may start school, or -1.
int find_pupil(int school) {
  const tobj& s = obj[school];
  int best_d = build_table[build_kind::school].radius * cell_px;
  int found = -1;
  for (int m = 0; m <= man.last; ++m) {
    const tman& p = man[m];
    // A kept body or an abducted child would hold a place for ever.
    if (p.name.empty() || p.dead >= 1 || p.away >= 1) continue;
    if (p.age >= school_age || p.target >= 1 || p.intel >= graduate_intel || p.job != 0) continue;
    const int d = get_distance(p.x, p.y, s.cx, s.cy);
    if (d < best_d) {
      best_d = d;
      found = m;
    }
  }
  return found;
}

void enrol_pupil(TownPass& pass, int k) {
  if (pass.heads.workers(k) >= get_obj_worker_max(k)) return;
  const int m = find_pupil(k);
  if (m < 0) return;
  pass.hire(k, m);
  add_man_log(m, "I entered school", get_obj_name(k) + "に入学");
}

void keep_cat(int k) {
  tobj& o = obj[k];
  if (o.link == 0) {
    const int t = add_thing(item_kind::cat, o.cx, o.cy);
    if (t >= 1) {
      o.link = t;
      thing[t].target = k;
    }
  } else if (!is_bound_thing(o.link, item_kind::cat, k)) {
    o.link = 0;
  }
}

// A trolley on the first rail beside the station (columns left to right, each
// top down; neighbours left, right, up, down).
void place_trolley(int k) {
  tobj& o = obj[k];
  for (int x = o.x; x < o.x + o.xw; ++x) {
    for (int y = o.y; y < o.y + o.yw; ++y) {
      for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
        if (is_rail_chip(nx, ny) != 1) continue;
        const int t = add_thing(item_kind::trolley, cell_centre(nx), cell_centre(ny));
        if (t < 1) continue;
        o.link = t;
        thing[t].target = k;
        return;
      }
    }
  }
}

void keep_trolley(int k) {
  tobj& o = obj[k];
  if (o.link == 0) {
    place_trolley(k);
  } else if (!is_bound_thing(o.link, item_kind::trolley, k)) {
    o.link = 0;
  }
}

void auto_employ(TownPass& pass, int k) {
  const tobj& o = obj[k];
  const int workers = pass.heads.workers(k);
  const int wanted = std::min(o.auto_employ - workers, get_obj_worker_max(k) - workers);
  if (wanted < 1) return;
  // A home's worker shares its places with its residents: hiring one of them
  // would list him twice and lose his home with the job.
  const int m = pass.free_men.find(o.x, o.y, k);
  if (m < 0) return;
  pass.hire(k, m);
  const std::string who = get_obj_name(k) + " > " + get_man_name(m);
  add_message_ex(who + " was auto employed", who + "がオート雇用されました", "green", "icon_auto_e.bmp", 0, k);
}

void set_full_flag(int k) {
  tobj& o = obj[k];
  const tbuild& kind = kind_of(k);
  o.full = 0;
  if (kind.food_store < 1) return;
  for (const int item : kind.store_item) {
    if (item >= 1 && get_obj_item_stock(k, item) >= kind.capacity) o.full = 1;
  }
}

void finished_steps(TownPass& pass, int k, int fuel_turn) {
  tobj& o = obj[k];
  const int K = o.build;
  const tbuild& kind = kind_of(k);

  if (kind.is_house == 1 && pass.heads.residents(k) > 0) {
    // Food and energy are +-1e6 a home in the island file: 2000 homes still fit an int.
    home_food_total += o.food;
    home_food_capacity_total += get_home_food_capacity(k);
    home_energy_total += o.energy;
    home_energy_capacity_total += get_home_energy_capacity(k);
    home_env_total += o.env;
    inhabited_homes_x100 += 100;
  }
  if (kind.food_store > 0) {
    pass.food_stock += get_obj_food_stock(k);
    island_food_room += get_obj_food_capacity(k);
  }
  if (k % fuel_turns == fuel_turn && (kind.is_house >= 1 || kind.fuel_use >= 1)) {
    const int floor = pass.power.floor_for(k);
    if (floor >= 1 && o.energy < floor) o.energy = floor;
  }
  if (kind.category != build_category::ground_work && kind.category != build_category::animal_farm) ++buildings;
  if (K == build_kind::balloon_site && tool_mode == map_tool::apply_kind && (o.link >= 1 || o.lv >= 1)) check_balloon(k);
  if (K == build_kind::well) ++wells;
  if (K == build_kind::park || K == build_kind::big_park) ++parks;
  set_full_flag(k);
  if (K == build_kind::school) enrol_pupil(pass, k);
  if (K == build_kind::cat_house) keep_cat(k);
  if (K == build_kind::station) keep_trolley(k);
  if (o.auto_employ >= 1) auto_employ(pass, k);
}

// The finished ground work becomes plain ground: only the cells that are still
// its own; placement may have left cells to another building.
void turn_into_ground(int k) {
  const tobj o = obj[k];
  const tbuild& kind = kind_of(k);
  for (int x = o.x; x < o.x + o.xw; ++x) {
    for (int y = o.y; y < o.y + o.yw; ++y) {
      tcell& c = map_d[x][y];
      if (c.flug != k) continue;
      c.flug = 0;
      c.grow = 0;
      if (o.build != build_kind::flower_bed) c.chip = kind.chip;
      if (kind.chip2 >= 1) c.chip2 = kind.chip2;
    }
  }
  if (o.build == build_kind::land_fill) {
    for (int x = o.x - 1; x <= o.x + o.xw; ++x) {
      for (int y = o.y - 1; y <= o.y + o.yw; ++y) update_cell_surround(x, y);
    }
  }
  for (int x = o.x - 2; x <= o.x + o.xw + 1; ++x) {
    for (int y = o.y - 2; y <= o.y + o.yw + 1; ++y) redraw_cell(x, y);
  }
  if (sel_obj == k) {
    ask_close_menu();
    sel_obj = -1;
  }
  obj.clear(k);
}

void complete_site(TownPass& pass, int k) {
  tobj& o = obj[k];
  const int K = o.build;
  const tbuild& kind = kind_of(k);
  release_obj_workers(k);
  for (int j = 0; j <= o.item.last; ++j) {
    o.item[j] = 0;
    o.item_num[j] = 0;
  }
  // Finished slots: product 1, input 1, product 2, inputs 2-4, product 3.
  const std::array<int, 7> slot_kinds = {kind.store_item[0], kind.use_item[0], kind.store_item[1], kind.use_item[1],
                                         kind.use_item[2],   kind.use_item[3], kind.store_item[2]};
  for (size_t j = 0; j < slot_kinds.size(); ++j) {
    if (slot_kinds[j] >= 1) o.item[static_cast<int>(j)] = slot_kinds[j];
  }
  o.done = 1;
  my.build_book[static_cast<size_t>(K)] = add_capped(my.build_book[static_cast<size_t>(K)], 1, profile_count_max);
  if (kind.ground_work < 1) {
    redraw_obj_cells(k);
  } else {
    turn_into_ground(k);
  }
  pass.recount();
}

void construction_steps(TownPass& pass, int k) {
  tobj& o = obj[k];
  const tbuild& kind = kind_of(k);
  if (o.xw == 0) o.xw = 1;
  if (o.yw == 0) o.yw = 1;

  if (creative_mode == 1) {
    for (int j = 0; j <= 3; ++j) o.item_num[j] += 1;
    if (kind.category == build_category::ground_work) {
      for (int x = o.x; x < o.x + o.xw; ++x) {
        for (int y = o.y; y < o.y + o.yw; ++y) {
          const int first = random(2);
          if (first == 0) get_obj_field_build_exp(x, y, 3);
          const int second = random(2);
          if (second == 0) get_obj_field_build_exp(x, y, 3);
        }
      }
    } else {
      add_obj_build_exp(k, kind.build_step / 5 + 1);
    }
  }

  const int places = get_obj_worker_max(k) - pass.heads.workers(k);
  for (int n = 0; n < places; ++n) {
    const int m = pass.free_men.find(o.x, o.y);
    // Nobody moved and nobody was freed: the next search would miss as well.
    if (m < 0) break;
    pass.hire(k, m);
  }

  if (o.stage >= finished_stage) complete_site(pass, k);
}

}  // namespace

void add_cell_value_area(int i, int r, int d) {
  if (i < 0 || i > obj.last) return;
  const tobj& o = obj[i];
  const int x1 = std::max(area_first_x, o.x - r), x2 = std::min(area_last_x, o.x + o.xw - 1 + r);
  const int y1 = std::max(area_first_y, o.y - r), y2 = std::min(area_last_y, o.y + o.yw - 1 + r);
  for (int X = x1; X <= x2; ++X) {
    for (int Y = y1; Y <= y2; ++Y) {
      const int k = cells_in_reach(o.x, o.y, o.xw, o.yw, X, Y, r);
      if (k == 0) continue;
      // Clamping after each of the k additions: d has one sign, so all but the
      // first only move the value towards the bound they can reach.
      int& env = map_d[X][Y].env;
      env = clamp_env(clamp_env(env + d) + (k - 1) * d);
    }
  }
}

void apply_obj_influence(int i) {
  if (i < 0 || i > obj.last) return;
  const tobj& o = obj[i];
  if (o.done == 0 || o.name.empty()) return;
  const int K = o.build;
  const tbuild& kind = kind_of(i);

  int f = own_value(K);
  for (const GoodsValue& g : goods_values) {
    if (get_obj_item_stock(i, g.item) >= 1) f += g.value;
  }
  if (o.garbage >= get_home_garbage_capacity(i)) f -= full_garbage_loss;
  if (kind.is_house > 0) f -= crowding_penalty(o);
  for (int x = o.x; x < o.x + o.xw; ++x) {
    for (int y = o.y; y < o.y + o.yw; ++y) map_d[x][y].env += f;
  }

  for (const AreaEffect& e : amenities) {
    if (e.kind == K) apply_area(i, e);
  }
  if (kind.category == build_category::monument) add_cell_value_area(i, monument_reach, monument_gain);
  if (my.mod_no_bad_env != 0) return;
  for (const AreaEffect& e : nuisances) {
    if (e.kind == K) apply_area(i, e);
  }
}

void rebuild_env_map() {
  for (int x = 0; x <= base_last_x; ++x) {
    for (int y = 0; y <= base_last_y; ++y) map_d[x][y].env = env_base;
  }
  add_flowers();
  add_ruins();
  add_garbage();
  for (int i = 0; i <= obj.last; ++i) apply_obj_influence(i);
  set_house_levels();
}

void evaluate_town() {
  if (my.game_state <= 1 || frame_no % evaluation_period != 0) return;
  if (frame_no % env_period == 0) rebuild_env_map();
  reset_totals();
  TownPass pass;
  const int fuel_turn = (frame_no % env_period) / evaluation_period;
  for (int k = 0; k <= obj.last; ++k) {
    if (obj[k].name.empty()) continue;
    if (obj[k].done != 0) {
      finished_steps(pass, k, fuel_turn);
    } else {
      construction_steps(pass, k);
    }
  }
  island_food_stock = clamp_to_int(pass.food_stock);
}
