// Gathering: an islander picks a cell of his work area that bears what his job
// gathers, walks there, works it and leaves the yield on the ground.
#include <cstdlib>
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/core/capped.h"
#include "game/core/core.h"
#include "game/core/requests.h"
#include "game/effects/spawn.h"
#include "game/core/hint_topics.h"
#include "game/map/cells.h"
#include "game/map/renderer.h"
#include "game/sim/work/jobs.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/islanders/rest.h"
#include "game/sim/things/ruins.h"
#include "game/sim/islanders/searches.h"
#include "game/sim/work/work.h"
#include "game/world/work_states.h"
#include "game/core/menu_ids.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {

// This is how many loose things of his item near his area make him carry them before he gathers
// again. Side picks and order mode lower it.
constexpr int loose_threshold = 5;
// This is how many digs a silver mountain cell takes before its mountain chip is cleared. The
// count is kept in the cell's grow field.
constexpr int silver_mountain_yields = 4;
// Passed to rotate_gather_job as last_cycle: it is the order count at which the gather-all round
// releases him.
constexpr int order_stop_cycle = 3;
// A found gather cell must lie this close to where he stands (Manhattan pixels).
constexpr int site_reach = 31;
// gather_work yields once work_n exceeds this, which is on the fifth count after the wait.
constexpr int gather_steps = 4;

// Returns 0 when he has no workplace, so no center-specific bonus applies.
int workplace_kind(const tman& p) { return p.target > 0 ? obj[p.target].build : 0; }

// A job with a ground chip works the lower layer (chip). A job without one works the upper layer
// (chip2).
bool ground_job(int job) { return job_table[job].chip != 0; }

// The cell still bears what the job works.
bool bears_job_chip(int job, int x, int y) {
  const tjob& j = job_table[job];
  const tcell& c = map_d[x][y];
  // An after chip of 0 stands for none and is never matched, so only the main chip counts then.
  if (ground_job(job)) return c.chip == j.chip || (j.chip_after != 0 && c.chip == j.chip_after);
  return c.chip2 == j.chip2 || (j.chip2_after != 0 && c.chip2 == j.chip2_after);
}

void log_lost_site(int i) {
  const char* jp = ground_job(man[i].job) ? "対象チップ1オブジェを見失ったので資材を探す"
                                           : "対象チップ2オブジェを見失ったので資材を探す";
  add_man_log(i, "I lost gather site,looking for material", jp);
}

// The easier play levels yield one more (or sometimes one more).
int with_level_bonus(int n) {
  // Level 1 always adds one. Level 2 adds random(2), which is zero or one. Any other level adds
  // nothing.
  if (my.play_level == 1) return n + 1;
  if (my.play_level == 2) {
    const int extra = random(2);
    return n + extra;
  }
  return n;
}

// n things of kind k scattered around islander i, counted as made.
void yield_things(int i, int n, int k) {
  const tman& p = man[i];
  for (int c = 0; c < n; ++c) {
    const int dx = random_difference(16, 16);
    const int dy = random_difference(3, 3);
    add_thing(k, p.x + dx, p.y + dy);
  }
  my.item_made[k] = add_capped(my.item_made[k], n, saved_limit::total);
  if (k >= 0 && k < static_cast<int>(my.item_book.size()))
    my.item_book[static_cast<size_t>(k)] = add_capped(my.item_book[static_cast<size_t>(k)], n, profile_count_max);
}

// One thing of kind k on a 1 in `odds` draw.
void yield_one_in(int i, int odds, int k, bool allowed) {
  // The draw is made even when the find is not allowed, so the random sequence advances the same
  // way either way. With odds 5, only a draw of 0 hits, one in five.
  const int draw = random(odds);
  if (draw == 0 && allowed) yield_things(i, 1, k);
}

void felled_effect(int x, int y, int kind) { add_effect(cell_centre(x), cell_centre(y), kind, ""); }

void yield_lumber_jack(int i, int x, int y, int place) {
  tcell& c = map_d[x][y];
  // chip2 is cleared inside each branch, so after a tree the tree2 test fails and one cell never
  // yields twice in a call.
  if (c.chip2 == upper_chip::tree) {
    c.chip2 = 0;
    felled_effect(x, y, effect::work_dust);
    yield_things(i, with_level_bonus(place == build_kind::big_lumber_jack_center ? 3 : 2), item_kind::wood);
  }
  if (c.chip2 == upper_chip::tree2) {
    c.chip2 = 0;
    felled_effect(x, y, effect::work_dust);
    // Example for tree2 before the level bonus: lumber_jack_center gives 2, lumber_jack_center_ex
    // gives 1+1=2, big_lumber_jack_center gives 1+2=3, and any other place gives 1.
    int n = 1;
    if (place == build_kind::lumber_jack_center) n = 2;
    if (place == build_kind::lumber_jack_center_ex) n += 1;
    if (place == build_kind::big_lumber_jack_center) n += 2;
    yield_things(i, with_level_bonus(n), item_kind::wood);
  }
}

void yield_stone_mason(int i, int x, int y, int place) {
  tcell& c = map_d[x][y];
  if (c.chip2 == upper_chip::rock) {
    c.chip2 = 0;
    felled_effect(x, y, effect::rock_dust);
    yield_things(i, with_level_bonus(place == build_kind::big_mason_center ? 3 : 2), item_kind::stone);
    // Crystal is found only at mason_center_ex: one in five for rock and one in six for rock2.
    yield_one_in(i, 5, item_kind::crystal, place == build_kind::mason_center_ex);
  }
  if (c.chip2 == upper_chip::rock2) {
    c.chip2 = 0;
    felled_effect(x, y, effect::rock_dust);
    int n = 1;
    // mason_center and mason_center_ex give 2, big_mason_center gives 1+2=3, and every other place
    // gives 1.
    if (place == build_kind::mason_center || place == build_kind::mason_center_ex) n = 2;
    if (place == build_kind::big_mason_center) n += 2;
    yield_things(i, with_level_bonus(n), item_kind::stone);
    yield_one_in(i, 6, item_kind::crystal, place == build_kind::mason_center_ex);
  }
}

// Herbs, mushrooms and grass yield whatever the cell bears.
void yield_plants(int i, int x, int y, int plant_chip, int n, int k) {
  tcell& c = map_d[x][y];
  if (c.chip2 == plant_chip) c.chip2 = 0;
  yield_things(i, n, k);
}

void yield_clay_miner(int i, int x, int y, int place) {
  tcell& c = map_d[x][y];
  // Dug shore is tested before plain shore. The reverse order would let one call take shore to dug
  // shore and then straight on to sand, so each shore cell gives two separate digs.
  if (c.chip == ground_chip::shore_dug) {
    c.chip = ground_chip::sand;
    c.chip2 = 0;
    felled_effect(x, y, effect::work_dust);
    yield_things(i, 2, item_kind::clay);
    yield_one_in(i, 2, item_kind::stone, true);
    yield_one_in(i, 13, item_kind::gold, place == build_kind::clay_miner_center_ex);
  }
  if (c.chip == ground_chip::shore) {
    c.chip = ground_chip::shore_dug;
    c.chip2 = 0;
    felled_effect(x, y, effect::work_dust);
    yield_things(i, 2, item_kind::clay);
    yield_one_in(i, 4, item_kind::stone, true);
    yield_one_in(i, 6, item_kind::gold, place == build_kind::clay_miner_center_ex);
  }
}

// Miners get three on the easiest level and sometimes three on the next.
int miner_amount() {
  if (my.play_level == 1) return 3;
  if (my.play_level == 2) {
    const int extra = random(2);
    return 2 + extra;
  }
  return 2;
}

void yield_iron_miner(int i, int x, int y) {
  tcell& c = map_d[x][y];
  if (c.chip2 != upper_chip::iron_ore) return;
  c.chip2 = 0;
  felled_effect(x, y, effect::rock_dust);
  yield_things(i, miner_amount(), item_kind::iron);
  // Each dig also brings one or two stones. Copper is found only when the culture level is above
  // 3.
  const int stones = random(2);
  yield_things(i, 1 + stones, item_kind::stone);
  yield_one_in(i, 4, item_kind::clay, true);
  yield_one_in(i, 6, item_kind::copper, my.culture_level > 3);
}

void yield_silver_miner(int i, int x, int y) {
  tcell& c = map_d[x][y];
  if (c.chip2 != upper_chip::mountain) return;
  // The mountain lasts through four digs: grow counts 1, 2, 3, 4 and the chip is cleared at 4,
  // while every one of those digs yields in full.
  c.grow = add_capped(c.grow, 1, saved_limit::amount);
  if (c.grow >= silver_mountain_yields) c.chip2 = 0;
  felled_effect(x, y, effect::rock_dust);
  yield_things(i, miner_amount(), item_kind::spirit_silver);
  yield_one_in(i, 4, item_kind::stone, true);
  yield_one_in(i, 5, item_kind::iron, true);
  yield_one_in(i, 6, item_kind::clay, true);
}

}  // namespace

// Dispatches on his job, and jobs that are not listed yield nothing here. Center bonuses come from
// the kind of his workplace building.
void gather_yield(int i, int x, int y) {
  const tman& p = man[i];
  const int place = workplace_kind(p);
  switch (p.job) {
    case job_id::lumber_jack:
      yield_lumber_jack(i, x, y, place);
      break;
    case job_id::stone_mason:
      yield_stone_mason(i, x, y, place);
      break;
    case job_id::herb_picker:
      yield_plants(i, x, y, upper_chip::herbs, 2, item_kind::herb);
      break;
    case job_id::mushroom_hunter:
      yield_plants(i, x, y, upper_chip::mushrooms, 2, item_kind::mushroom);
      break;
    case job_id::grass_cutter:
      yield_plants(i, x, y, upper_chip::grass, place == build_kind::big_grass_cut_center ? 3 : 2, item_kind::grass);
      break;
    case job_id::clay_miner:
      yield_clay_miner(i, x, y, place);
      break;
    case job_id::iron_miner:
      yield_iron_miner(i, x, y);
      break;
    case job_id::silver_miner:
      yield_silver_miner(i, x, y);
      break;
    default:
      break;
  }
}

namespace {

// One entry of side_picks. For islanders of this job, a random(odds) draw below hits makes kind
// his work item, with this threshold, when any of that kind lies in his area.
struct SidePick {
  int job;
  int odds;  // the draw of 0..odds-1
  int hits;  // draws below this pick
  int kind;
  int threshold;
};

// Miners carry off other loose finds of their area before they dig again.
constexpr SidePick side_picks[] = {
    {job_id::clay_miner, 3, 1, item_kind::stone, 2},    {job_id::clay_miner, 4, 3, item_kind::gold, 1},
    {job_id::stone_mason, 4, 3, item_kind::crystal, 1}, {job_id::iron_miner, 3, 1, item_kind::stone, 2},
    {job_id::iron_miner, 5, 1, item_kind::clay, 2},     {job_id::iron_miner, 3, 2, item_kind::copper, 1},
    {job_id::silver_miner, 5, 1, item_kind::iron, 1},   {job_id::silver_miner, 5, 1, item_kind::stone, 1},
    {job_id::silver_miner, 5, 1, item_kind::clay, 1},
};

// Work area corner in pixels, where the loose-thing counts are taken from.
int corner_x(const tman& p) { return p.work_cx * cell_px; }
int corner_y(const tman& p) { return p.work_cy * cell_px; }

bool carry_first(int i, int threshold) {
  tman& p = man[i];
  // The count reaches one cell beyond his area while the search below stays inside it, so a
  // counted thing may lie outside the search's reach.
  const int around = count_near_things_of_kind(p.work_item, corner_x(p), corner_y(p), p.work_r * cell_px + cell_px);
  if (around < threshold) return false;
  const std::string item_name = get_item_name(p.work_item);
  add_man_log(i, "I carry " + item_name,
              "管轄範囲内に" + item_name + "が" + std::to_string(threshold) + "つ以上あるので、まず運びます");
  // The rest is set before the search, so he pauses even when nothing is found.
  set_man_rest(i, 1000);
  const int t = find_near_thing_of_kind(p.work_item, corner_x(p), corner_y(p), p.work_r * cell_px);
  if (t < 0) {
    add_man_log(i, "I lost material", "管轄範囲内の5つ以上の資材を運ぼうと思ったのに、何故かない");
    return false;
  }
  p.dest_x = thing[t].x;
  p.dest_y = thing[t].y;
  p.work = work_state::to_loose_thing;
  return true;
}

}  // namespace

// Always returns false. He drops what he carries and his work item resets to the job's item; side
// picks and order mode may then change it. If enough of that item lies about he carries first;
// otherwise he heads for the nearest cell bearing the job's chip, searching within one cell less
// than his area's radius.
bool gather_choose(int i) {
  tman& p = man[i];
  drop_man_thing(i);
  p.work_item = job_table[p.job].item;
  int threshold = loose_threshold;
  // Each matching pick draws in turn, and a later hit overrides an earlier one. Example: a clay
  // miner hits the stone pick on a draw of 0 from random(3), one in three; if stone lies in his
  // area, stone becomes his item with threshold 2.
  for (const SidePick& pick : side_picks) {
    if (pick.job != p.job) continue;
    const int draw = random(pick.odds);
    if (draw >= pick.hits) continue;
    if (count_near_things_of_kind(pick.kind, corner_x(p), corner_y(p), p.work_r * cell_px) > 0) {
      p.work_item = pick.kind;
      threshold = pick.threshold;
    }
  }
  // In order mode, any free thing in the area becomes his item and a single one is enough to carry
  // first. Even when none is found, the threshold is still set to 1.
  if (p.order >= 1) {
    const int t = find_near_free_thing(corner_x(p), corner_y(p), p.work_r * cell_px);
    if (t >= 1) p.work_item = thing[t].item;
    threshold = 1;
  }
  if (carry_first(i, threshold)) return false;

  const tjob& j = job_table[p.job];
  const CellPoint cell = ground_job(p.job) ? find_near_ground_cell(j.chip, j.chip_after, p.work_r - 1, p.work_cx, p.work_cy)
                                           : find_near_upper_chip_cell(j.chip2, j.chip2_after, p.work_r - 1, p.work_cx, p.work_cy);
  if (cell.x < 0) {
    // Only outside order mode does he rest 3 s and step aside before the nothing-to-gather state
    // takes over.
    if (p.order < 1) {
      set_man_rest(i, 3000);
      add_man_log(i, "break", "休憩");
      nudge_man_dest(i);
    }
    p.work = work_state::nothing_to_gather;
    return false;
  }
  p.work_x = cell.x;
  p.work_y = cell.y;
  p.dest_x = cell_centre(cell.x);
  p.dest_y = cell_centre(cell.y);
  add_man_log(i, "Move to gather site", "採取地へ移動");
  p.work = work_state::to_gather_cell;
  return false;
}

bool gather_walk(int i) {
  tman& p = man[i];
  if (p.x != p.dest_x || p.y != p.dest_y) return false;
  // Reach is measured to the cell's corner, not to the centre he walked to.
  if (std::abs(p.x - p.work_x * cell_px) + std::abs(p.y - p.work_y * cell_px) > site_reach) {
    add_man_log(i, "I lost gather site", "到着地点の近くに採取ポイントがないので戻る");
    p.work = work_state::none;
    return false;
  }
  // If the cell no longer bears the chip, he looks for loose things instead.
  if (!bears_job_chip(p.job, p.work_x, p.work_y)) {
    log_lost_site(i);
    p.work = work_state::find_loose_thing;
    return false;
  }
  p.work = work_state::gathering;
  p.work_n = 0;
  p.idle_time = now_days();
  add_man_log(i, "gathering", "採取中");
  if (p.job == job_id::lumber_jack) {
    p.pose = 5;
  } else {
    play_se_at_pitch(job_table[p.job].se_work, p.x, p.y);
  }
  return false;
}

bool gather_work(int i) {
  tman& p = man[i];
  if (p.job == job_id::lumber_jack) p.pose = 5;
  // The wait is 3000 ms less 10 per skill level, so 2500 ms at level 50, counted from his arrival.
  // Once it has passed, every later call adds one to work_n.
  if (get_game_msec_since(p.idle_time) >= 3000 - 10 * p.skill_lv[p.job]) {
    p.work_n = add_capped(p.work_n, 1, saved_limit::amount);
    if (!bears_job_chip(p.job, p.work_x, p.work_y)) {
      log_lost_site(i);
      p.work = work_state::find_loose_thing;
      return false;
    }
  }
  if (p.work_n <= gather_steps) return false;
  const int x = p.work_x, y = p.work_y;
  // State and skill are handled first. If the skill step ends him, gone_after_work returns true,
  // and the cell keeps its chip and yields nothing.
  p.work = work_state::find_loose_thing;
  add_man_skill_exp(i, p.job, 1);
  if (gone_after_work(i)) return true;
  play_se_at_pitch(job_table[p.job].se_done, p.x, p.y);
  // The yield changes the cell's chips before the redraw, and ruins and treasure are dug after it.
  map_d[x][y].gather = 0;
  gather_yield(i, x, y);
  set_man_rest(i, 2000);
  redraw_cell(x, y);
  dig_ruin(i, x, y);
  dig_treasure(i, x, y);
  return true;
}

bool gather_nothing_found(int i) {
  tman& p = man[i];
  // The search reaches eight cells beyond his area.
  int t = find_near_thing_of_kind(p.work_item, corner_x(p), corner_y(p), (p.work_r + 8) * cell_px);
  // In order mode a find is dropped when no store with room lies within 480 pixels, so he picks up
  // nothing he could not put away.
  if (t >= 0 && p.order >= 1 && find_store_with_room(i, p.work_item, p.x, p.y, 480).obj < 0) {
    add_man_log(i, "gather all > there is no storage", "全てを収集 > 置き場がない");
    t = -1;
  }
  if (t >= 0) {
    add_man_log(i, "I found a material", "材料を発見");
    p.dest_x = thing[t].x;
    p.dest_y = thing[t].y;
    p.work = work_state::to_loose_thing;
    return false;
  }
  if (p.order >= 1) {
    rotate_gather_job(i, order_stop_cycle);
    return false;
  }
  const tjob& j = job_table[p.job];
  const int draw = random(5);
  // With a workplace he waits four times in five, and always when it auto-employs or he is a fruit
  // hunter. While waiting he shows the chip he lacks and returns to state none; otherwise he may
  // quit.
  if (p.target > 0 && (draw != 0 || obj[p.target].auto_employ >= 1 || p.job == job_id::fruit_hunter)) {
    add_man_log(i, "I found a material and object", "範囲内にオブジェも材料もない");
    if (j.chip != 0) {
      set_man_emote(i, "mark_chip_" + std::to_string(j.chip) + ".bmp");
    } else {
      set_man_emote(i, "mark_chip2_" + std::to_string(j.chip2) + ".bmp");
    }
    set_man_rest(i, 2000);
    p.work = work_state::none;
    return false;
  }
  // With center_auto_quit at 1, a non-mason with a workplace only rests 5 s and keeps his state. A
  // mason, or anyone without a workplace, falls through and is released.
  if (my.center_auto_quit == 1) {
    if (p.target > 0 && p.job != job_id::stone_mason) {
      set_man_rest(i, 5000);
      add_man_log(i, "There is no sample within range, but \"Auto quit in Center\"=OFF, so waiting..",
                  "範囲内に採取物はないが \"Auto quit in Center = OFF\" なので待機");
      return false;
    }
  } else if (p.target > 0) {
    int topic = -1;
    // Lumberjacks get a hint only once a plant-tree center has been built. Only the stone hint
    // also names the workplace.
    if (p.job == job_id::lumber_jack && my.build_count[build_kind::plant_tree_center] > 0) topic = hint_topic::lost_work_trees;
    if (p.job == job_id::herb_picker) topic = hint_topic::lost_work_herbs;
    if (p.job == job_id::mushroom_hunter) topic = hint_topic::lost_work_mushrooms;
    if (p.job == job_id::grass_cutter) topic = hint_topic::lost_work_grass;
    if (p.job == job_id::stone_mason) topic = hint_topic::lost_work_stone;
    if (topic >= 0) {
      if (topic == hint_topic::lost_work_stone)
        ask_hint(topic, i, p.target);
      else
        ask_hint(topic, i);
    }
  }
  add_man_log(i, "I found a material and object,unemploy", "範囲内にオブジェも材料もないので無職になる");
  release_man_job(i);
  return false;
}

void rotate_gather_job(int i, int last_cycle) {
  tman& p = man[i];
  // The gather state is set even for jobs outside the cycle, and those keep their job. The cycle
  // runs lumber jack, herb picker, mushroom hunter, grass cutter, stone mason, then back to lumber
  // jack. Each wrap from stone mason raises order: with order 1 and last_cycle 3, the first wrap
  // gives 2 and continues, and the second gives 3 and releases him.
  p.work = work_state::gather;
  int next = -1;
  switch (p.job) {
    case job_id::lumber_jack:
      next = job_id::herb_picker;
      break;
    case job_id::herb_picker:
      next = job_id::mushroom_hunter;
      break;
    case job_id::mushroom_hunter:
      next = job_id::grass_cutter;
      break;
    case job_id::grass_cutter:
      next = job_id::stone_mason;
      break;
    case job_id::stone_mason:
      p.order = add_capped(p.order, 1, saved_limit::amount);
      if (p.order >= last_cycle) {
        add_man_log(i, "I found a material and object,unemploy", "範囲内にオブジェも材料もないので無職になる");
        release_man_job(i);
        return;
      }
      next = job_id::lumber_jack;
      break;
    default:
      return;
  }
  // The order keeps its work area and cycle count, so the job id changes alone.
  p.job = next;
  add_man_log(i, "gather all > change to " + get_job_name(next), "全てを収集 > " + get_job_name(next) + "に切り替え");
}
