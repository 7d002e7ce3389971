// Crops grow only while somebody tends them: the farmer walks his field square
// by square and harvests the full ones; the fruit hunter tends the fruit trees
// around his centre and picks the ripe ones.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/core/capped.h"
#include "game/core/core.h"
#include "game/effects/spawn.h"
#include "game/map/cells.h"
#include "game/map/crop_at.h"
#include "game/map/queries.h"
#include "game/map/renderer.h"
#include "game/world/action_steps.h"
#include "game/sim/town/growth.h"
#include "game/sim/work/job_steps.h"
#include "game/sim/work/jobs.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/islanders/rest.h"
#include "game/sim/islanders/searches.h"
#include "game/sim/town/stores.h"
#include "game/sim/work/work.h"
#include "game/world/work_states.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {

// Harvested things land around the worker, this many pixels either way.
constexpr int harvest_spread_x = 16, harvest_spread_y = 3;
constexpr int ruin_fertility = 1;  // ruin effect kind
constexpr int loose_crop_limit = 5;
constexpr int loose_crop_reach = 32;  // pixels
constexpr int tend_tick_ms = 2500;
constexpr int care_tick_ms = 600;
constexpr int tended_mode = 2;     // the tree search skips trees tended this period
constexpr int lost_site_reach = 31;  // pixels from the cell's corner, Manhattan
constexpr int fruit_near_reach = 32;  // pixels

// Squares are numbered column by column.
CellPoint square_cell(const tobj& field, int n) { return {field.x + n / field.yw, field.y + n % field.yw}; }

// Squares run column by column, so a field 3 cells wide and 2 tall has 6 squares, and square 4
// lies in column 4 / 2 = 2, row 4 % 2 = 0.
int square_count(const tobj& field) { return field.xw * field.yw; }

// Linear scan. The strict "<" keeps the lowest index on a tie, so a field with even growth, or
// with a single square, gives square 0.
int least_grown_square(const tobj& field) {
  int best = 0;
  for (int n = 1; n < square_count(field); ++n) {
    const CellPoint a = square_cell(field, n), b = square_cell(field, best);
    if (map_d[a.x][a.y].grow < map_d[b.x][b.y].grow) best = n;
  }
  return best;
}

// Callers return straight after this, because the islander no longer holds the field.
void log_fields_gone(int i) {
  add_man_log(i, "I'm unemployed because the fields are gone", "目的の田畑がなくなっていたので無職になります");
  release_man_job(i);
}

// Starts a round at the least grown square. farmer_next_square then visits squares from work_n
// upward to the last one, so squares below the starting index wait for a later round.
void farmer_go(int i) {
  tman& p = man[i];
  const tobj& field = obj[p.target];
  p.work = work_state::none;
  p.work_n = least_grown_square(field);
  add_man_log(i, "I will go to the field", "田畑へ行きます");
  p.dest_x = field.cx;
  p.dest_y = field.cy;
  p.koudou = farmer_step::next_square;
}

// The second material a field may need, checked as the first is.
bool second_material_there(int i) {
  tman& p = man[i];
  const tbuild& k = workplace_kind(i);
  // A second item of 0 means the field needs only one material.
  if (k.use_item[1] == 0) return true;
  // work_item is set before the stock test so that fetch_for_workplace knows what to look for.
  p.work_item = k.use_item[1];
  if (get_obj_item_stock(p.target, p.work_item) >= k.use_num[1]) return true;
  fetch_for_workplace(i, p.work_item, "I'm looking for a place of ");
  return false;
}

// The order of the checks matters: loose crop is carried away before any input check, and the
// round-end test comes only once both materials are there.
void farmer_next_square(int i) {
  tman& p = man[i];
  const int crop = workplace_kind(i).crop;
  // Five or more of his crop lying within 32 pixels of him interrupt the round. He rests 4 s and
  // then hauls, without moving on a square.
  if (count_near_things_of_kind(crop, p.x, p.y, loose_crop_reach) >= loose_crop_limit) {
    const std::string name = get_item_name(crop);
    add_man_log(i, "I carry " + name, "周囲に既に" + name + "が5つ以上あるので運びます");
    p.koudou = farmer_step::haul;
    set_man_rest(i, 4000);
    return;
  }
  // Both checks return early once he has gone fetching. The step stays next_square, so the check
  // runs again when he is back.
  if (job_input_check(i, "I'm looking for a place of ") == 0) return;
  if (!second_material_there(i)) return;
  const tobj& field = obj[p.target];
  // work_n reaching the square count means every square from the start index was tended this
  // round.
  if (p.work_n >= square_count(field)) {
    if (starved_by_work(i, 1)) return;
    add_man_log(i, "I took care of all the squares", "全てのマスを世話した");
    // The next round counts from square 0 unless farmer_go runs again and picks the least grown
    // square.
    p.work_n = 0;
    p.koudou = farmer_step::haul;
    return;
  }
  const CellPoint c = square_cell(field, p.work_n);
  // The Japanese line numbers squares from 1.
  add_man_log(i, "Move to square in the field", "田畑の中のマス " + std::to_string(p.work_n + 1) + "個めへ移動");
  p.dest_x = cell_centre(c.x);
  p.dest_y = cell_centre(c.y);
  p.koudou = farmer_step::walk_to_square;
}

// He stays in this step until he stands exactly on the square's centre. The cell's flug must still
// name his field, otherwise the field is treated as gone.
void farmer_walk(int i) {
  tman& p = man[i];
  if (p.x != p.dest_x || p.y != p.dest_y) return;
  if (map_d[cell_under(p.x)][cell_under(p.y)].flug != p.target) {
    log_fields_gone(i);
    return;
  }
  // Taking the time on arrival makes the first tending tick wait the full 2500 ms.
  p.idle_time = now_days();
  p.koudou = farmer_step::tend;
}

// Units of a harvest before the field's level doubles them.
int crop_units(int crop, int x, int y) {
  // Base units are corn 4, wheat 2 or 3 (3 on one draw in three), rice 2 or 3 (3 on one draw in
  // two), peanut 3, and 2 for any other crop.
  int n = 2;
  switch (crop) {
    case item_kind::corn:
      n = 4;
      break;
    case item_kind::wheat: {
      const int draw = random(3);
      if (draw == 0) n += 1;
      break;
    }
    case item_kind::rice: {
      const int coin = random(2);
      if (coin == 0) n += 1;
      break;
    }
    case item_kind::peanut:
      n += 1;
      break;
    default:
      break;
  }
  // Drought resets only the base. The bonuses below still add, so rice in a drought with no bonus,
  // ruins or monument gives exactly 1.
  if (my.drought >= 1) n = 1;
  n += harvest_bonus();
  const int ruins = sum_ruin_effect(ruin_fertility, x, y);
  // Fertility from ruins adds a random share of up to ruins units, and only when the summed effect
  // is positive.
  if (ruins > 0) n += random(ruins + 1);
  const bool grain = crop == item_kind::wheat || crop == item_kind::rice || crop == item_kind::corn;
  if (grain && in_reach_of(build_kind::straw_dried_monument, x, y)) n += random(2);
  if (crop == item_kind::pumpkin && in_reach_of(build_kind::pumpkin_face, x, y)) n += random(2);
  return n;
}

// Materials are not spent on every harvest. The first is spent on one draw in four and the second
// on one in three, and each only while the field still holds it.
void use_materials(int i) {
  tman& p = man[i];
  const tbuild& k = workplace_kind(i);
  const int first = random(4);
  if (first == 0 && holds(p.target, k.use_item[0])) {
    add_man_log(i, "I have consumed the necessary materials", "必要資材を消費しました");
    obj_item_dec(p.target, k.use_item[0], k.use_num[0]);
  }
  if (k.use_item[1] == 0) return;
  const int second = random(3);
  if (second == 0 && holds(p.target, k.use_item[1])) {
    add_man_log(i, "I have consumed the necessary materials", "必要資材を消費しました");
    obj_item_dec(p.target, k.use_item[1], k.use_num[1]);
  }
}

// Growth is reset before the units are worked out at the worker's own cell. The island count and
// the field's link total take n before the level's doubling, so they never see the doubled amount.
void harvest_square(int i, tcell& c) {
  tman& p = man[i];
  const int field = p.target;
  const int crop = workplace_kind(i).crop;
  c.grow = 0;
  add_man_log(i, "Harvest", "収穫");
  int n = crop_units(crop, pixel_to_cell(p.x), pixel_to_cell(p.y));
  // The island counts what grew; the field's level doubles it afterwards.
  count_made(crop, n);
  obj[field].link = add_capped(obj[field].link, n, saved_limit::total);
  const int draw = random(100);
  // The draw runs from 0 to 99, so a level 3 field doubles 30% of harvests and a level of 10 or
  // more doubles every one.
  if (draw < int64_t{obj[field].lv} * 10) n *= 2;  // the level as large as the island file allows
  drop_things(crop, n, p.x, p.y, harvest_spread_x, harvest_spread_y);
  use_materials(i);
}

// One tick every 2500 ms tends the single square he stands on and then sends him on. A square
// therefore gains about one point per round, and a work time of 6 needs roughly six rounds.
void farmer_tend(int i) {
  tman& p = man[i];
  p.pose = 1;
  if (get_game_msec_since(p.idle_time) < tend_tick_ms) return;
  p.idle_time = now_days();
  tcell& c = map_d[cell_under(p.x)][cell_under(p.y)];
  // The square may have left the field while he waited, for example when the building was removed.
  if (c.flug != p.target) {
    log_fields_gone(i);
    return;
  }
  int growth = 1;
  // While the tool lasts, one tick in five adds 2 points. tool_life is not spent here.
  if (p.tool_life >= 1) {
    const int draw = random(5);
    if (draw == 0) growth = 2;
  }
  c.grow = add_capped(c.grow, growth, saved_limit::amount);
  // A tool's extra point may step past the time, so reaching it is enough.
  if (c.grow >= get_obj_work_time(p.target)) harvest_square(i, c);
  // The whole field is redrawn because the square's growth, and maybe its harvest, changed its
  // look.
  redraw_obj_cells(p.target);
  p.work_n = add_capped(p.work_n, 1, saved_limit::amount);
  p.koudou = farmer_step::next_square;
}

// Hands the crop over to the find_loose_thing work state, searching the workplace kind's width
// plus one. In after_haul, farmer_turn returns 0 so that the work state runs.
void farmer_haul(int i) {
  tman& p = man[i];
  p.work_item = workplace_kind(i).crop;
  p.work = work_state::find_loose_thing;
  p.work_r = workplace_kind(i).xw + 1;
  p.koudou = farmer_step::after_haul;
}

// 1 when the step ends, 0 when it goes on to the workplace steps.
int farmer_turn(int i) {
  // An unknown step does nothing and still ends the behaviour step.
  switch (man[i].koudou) {
    case farmer_step::go:
      farmer_go(i);
      break;
    case farmer_step::next_square:
      farmer_next_square(i);
      break;
    case farmer_step::walk_to_square:
      farmer_walk(i);
      break;
    case farmer_step::tend:
      farmer_tend(i);
      break;
    case farmer_step::haul:
      farmer_haul(i);
      break;
    case farmer_step::after_haul:
      return 0;
    default:
      break;
  }
  return 1;
}

// Loose fruit within r pixels of (x, y): he carries it first.
bool carry_fruit_first(int i, int x, int y, int r, const std::string& jp_opening) {
  // Counting first ensures that find_near_food_thing has a thing to return. When nothing lies
  // there the islander's state is left untouched.
  if (count_near_food_things(x, y, r) < 1) return false;
  tman& p = man[i];
  const int t = find_near_food_thing(x, y, r);
  // He carries whatever food item lies there, not only his trees' fruit. Setting koudou to go
  // makes him head back to the workplace once it is carried.
  p.work_item = thing[t].item;
  const std::string name = get_item_name(p.work_item);
  add_man_log(i, "I carry " + name, jp_opening + name + "があるので、まず運びます");
  p.work = work_state::find_loose_thing;
  p.koudou = fruit_step::go;
  return true;
}

// Stores the centre cell and the radius in cells, which the tree search later reads. The
// loose-fruit check uses the same radius converted to pixels.
void fruit_look_around(int i) {
  tman& p = man[i];
  const tobj& centre = obj[p.target];
  p.work_cx = pixel_to_cell(centre.cx);
  p.work_cy = pixel_to_cell(centre.cy);
  p.work_r = workplace_kind(i).radius;
  if (carry_fruit_first(i, cell_centre(p.work_cx), cell_centre(p.work_cy), p.work_r * cell_px, "範囲内に")) {
    set_man_rest(i, 1000);
    return;
  }
  p.koudou = fruit_step::find_tree;
}

void fruit_after_harvest(int i) {
  tman& p = man[i];
  // After a harvest only fruit within 32 pixels of his own cell's centre is carried first, not
  // fruit from the whole range.
  if (carry_fruit_first(i, cell_centre(pixel_to_cell(p.x)), cell_centre(pixel_to_cell(p.y)), fruit_near_reach,
                        "すぐ傍に"))
    return;
  p.koudou = fruit_step::find_tree;
}

void fruit_find_tree(int i) {
  tman& p = man[i];
  const CellPoint c = find_field_cell_to_tend(tended_mode, p.work_cx, p.work_cy, p.work_r);
  // A negative x means no tree in range needs care. He rests 5 s, is nudged off his spot and then
  // walks back to the workplace.
  if (c.x < 0) {
    set_man_rest(i, 5000);
    add_man_log(i, "break, because there is no fruit tree that need care", "世話の必要な果樹がないので休憩");
    nudge_man_dest(i);
    p.koudou = fruit_step::go;
    return;
  }
  p.work_x = c.x;
  p.work_y = c.y;
  p.dest_x = cell_centre(c.x);
  p.dest_y = cell_centre(c.y);
  p.koudou = fruit_step::walk_to_tree;
  add_man_log(i, "Move to fruit tree that need care", "世話の必要な果樹へ移動");
}

// An odd growth below the tree's time: tended in this period already.
bool tended_already(const tman& p) {
  // Care at arrival adds 1 and picking sets growth to 1, so growth becomes odd in both cases. For
  // example, 4 tended becomes 5, which is odd and below a time of 8, so the tree is skipped. A
  // freshly picked tree counts as tended in the same way.
  const int g = map_d[p.work_x][p.work_y].grow;
  return g % 2 == 1 && g < get_crop_grow_time(p.work_x, p.work_y);
}

// The tended test runs on every call, even while he is still walking, so a tree that another
// hunter tends first sends him back to searching.
void fruit_walk(int i) {
  tman& p = man[i];
  if (tended_already(p)) {
    add_man_log(i, "re-search,because no need care target fruie tree", "行き先が既に世話が必要ないので、再検索");
    p.koudou = fruit_step::look_around;
    return;
  }
  if (p.x != p.dest_x || p.y != p.dest_y) return;
  tcell& c = map_d[p.work_x][p.work_y];
  if (c.chip != ground_chip::field) {
    // The distance decides only which Japanese line is logged. Both cases return to look_around.
    const bool away = std::abs(p.x - p.work_x * cell_px) + std::abs(p.y - p.work_y * cell_px) > lost_site_reach;
    add_man_log(i, "I lost gather site,looking for material",
                away ? "対象チップ2オブジェを見失ったので資材を探す" : "対象チップ1オブジェを見失ったので資材を探す");
    p.koudou = fruit_step::look_around;
    return;
  }
  p.koudou = fruit_step::care;
  p.work_n = 0;
  p.idle_time = now_days();
  add_man_log(i, "start to care", "世話開始");
  const int coin = random(2);
  play_se_at_pitch(coin == 0 ? "tree_farm2.wav" : "tree_farm1.wav", p.x, p.y);
  // Tending a tree adds a single growth point, at the moment he arrives, which makes its growth
  // odd.
  c.grow = add_capped(c.grow, 1, saved_limit::amount);
  redraw_cell(p.work_x, p.work_y);
}

// Ticks come every 600 ms. work_n counts them, and after the second tick he moves on to picking,
// whether or not the tree is ripe.
void fruit_care(int i) {
  tman& p = man[i];
  p.pose = 2;
  if (get_game_msec_since(p.idle_time) < care_tick_ms) return;
  if (map_d[p.work_x][p.work_y].chip != ground_chip::field) {
    add_man_log(i, "Lost fruit tree", "果樹を見失ったので戻る");
    p.koudou = fruit_step::go;
    return;
  }
  add_man_log(i, "Taking care of fruit tree", "果樹の世話中");
  p.work_n = add_capped(p.work_n, 1, saved_limit::amount);
  const int draw = random(3);
  // Starvation is checked on only one tick in three.
  if (draw == 0 && starved_by_work(i, 1)) return;
  if (p.work_n > 1) {
    p.koudou = fruit_step::pick;
    p.work_n = 0;
  }
  p.idle_time = now_days();
}

// The fruit of a ripe tree; a cell whose tree kind is unknown yields nothing.
void pick_fruit(int i) {
  // Sounds and dust play even when the cell yields no fruit.
  tman& p = man[i];
  const int wx = p.work_x, wy = p.work_y;
  const int song = random(2);
  play_se_at_pitch(song == 0 ? "farm2.wav" : "farm.wav", p.x, p.y);
  const int drop = random(2);
  play_se_at_pitch(drop == 0 ? "drop_fruit2.wav" : "drop_fruit1.wav", p.x, p.y);
  add_effect(cell_centre(wx), cell_centre(wy), effect::work_dust, "");
  const int tree = get_crop_build_at(wx, wy);
  // A tree index below 1, or a tree kind with no fruit item, yields nothing.
  const int fruit = tree >= 1 ? build_table[tree].fruit_item : 0;
  if (fruit >= 1) {
    // Oranges start at 3 units and other fruit at 2. Drought and ruins then act as they do on
    // field crops.
    int n = fruit == item_kind::orange ? 3 : 2;
    if (fruit == item_kind::chocolate) n += 2;  // no tree in the catalogue bears it
    if (my.drought >= 1) n = 1;
    n += harvest_bonus();
    const int ruins = sum_ruin_effect(ruin_fertility, wx, wy);
    if (ruins > 0) n += random(ruins + 1);
    drop_things(fruit, n, p.x, p.y, harvest_spread_x, harvest_spread_y);
    count_made(fruit, n);
  }
  // Growth restarts at 1 even when nothing was picked. Because 1 is odd, the tree is skipped as
  // already tended until its growth changes.
  map_d[wx][wy].grow = 1;
  if (fruit >= 1) {
    const std::string name = get_item_name(fruit);
    add_man_log(i, "I got " + name, name + "を収穫！");
  }
  redraw_cell(wx, wy);
  p.koudou = fruit_step::after_harvest;
  set_man_rest(i, 2000);
}

// Picking needs the cell to still be a field and its growth to have reached the crop's time. An
// unripe tree sends him back to look_around after 1 s, with no growth added.
void fruit_pick(int i) {
  tman& p = man[i];
  if (map_d[p.work_x][p.work_y].chip != ground_chip::field) {
    p.koudou = fruit_step::look_around;
    return;
  }
  if (map_d[p.work_x][p.work_y].grow < get_crop_grow_time(p.work_x, p.work_y)) {
    p.koudou = fruit_step::look_around;
    set_man_rest(i, 1000);
    return;
  }
  pick_fruit(i);
}

void fruit_turn(int i) {
  tman& p = man[i];
  switch (p.koudou) {
    case fruit_step::go:
      job_go_to_workplace(i);
      break;
    case fruit_step::arrive:
      // job_at_workplace returns 1 only at the workplace. While he is walking, or sent back to
      // step 0, the step just ends.
      if (job_at_workplace(i) != 1) break;
      p.koudou = fruit_step::look_around;
      set_man_rest(i, 1000);
      break;
    case fruit_step::look_around:
      fruit_look_around(i);
      break;
    case fruit_step::after_harvest:
      fruit_after_harvest(i);
      break;
    case fruit_step::find_tree:
      fruit_find_tree(i);
      break;
    case fruit_step::walk_to_tree:
      fruit_walk(i);
      break;
    case fruit_step::care:
      fruit_care(i);
      break;
    case fruit_step::pick:
      fruit_pick(i);
      break;
    default:
      break;
  }
}

}  // namespace

// branch_runs sets answer whenever the branch does not run. Farmers may pass the step on through
// after_haul, while fruit hunters always end it.
int step_farmer_fruit_hunter(int i) {
  int answer = 1;
  if (!branch_runs(i, answer)) return answer;
  if (man[i].job == job_id::farmer) return farmer_turn(i);
  fruit_turn(i);
  return 1;
}
