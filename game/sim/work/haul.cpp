// Hauling: loose things on the ground become stock only when somebody carries
// them into a store; and the way back to the workplace after a failed trip.
#include <cstdlib>
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/core/requests.h"
#include "game/core/hint_topics.h"
#include "game/map/cells.h"
#include "game/map/queries.h"
#include "game/map/renderer.h"
#include "game/world/action_steps.h"
#include "game/world/home_states.h"
#include "game/sim/work/jobs.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/islanders/rest.h"
#include "game/sim/islanders/searches.h"
#include "game/sim/town/stores.h"
#include "game/sim/work/work.h"
#include "game/world/thing_steps.h"
#include "game/world/work_states.h"
#include "game/core/menu_ids.h"

namespace {

constexpr int unemployed_reach = 128;  // pixels around an islander without workplace
// haul_walk tests (i + frame_no) % 90, so each islander rechecks once every 90 frames, and the
// index spreads islanders over different frames.
constexpr int sight_check_period = 90;  // frames
constexpr int sight_reach = 32;
constexpr int store_reach_cells = 30;
// Hunters search for a store 40 cells out and everyone else 30; both are multiplied by cell_px
// into pixels.
constexpr int hunter_store_reach_cells = 40;
constexpr int order_stop_cycle = 5;

// The item kind of what he carries, or 0 when carry is below 1 and he holds nothing.
int carried_kind(const tman& p) { return p.carry >= 1 ? thing[p.carry].item : 0; }

// The thing is delivered: it ceases to exist.
void consume_carried(tman& p) {
  if (p.carry >= 1) remove_thing(p.carry);
  p.carry = 0;
}

void log_full(int i) { add_man_log(i, "The material storage was full", "材料置き場が一杯だったので材料置き場を探す"); }

// After a delivery: traders go back to their chain, carriers stay in their district.
void after_delivery(int i) {
  // Anyone else keeps the work state the caller just set. A carrier's distance is measured from
  // his office's centre: beyond build radius times cell_px, his work is cleared instead of going
  // on to look for more loose things.
  tman& p = man[i];
  if (p.job == job_id::trader) {
    p.work = work_state::none;
    p.koudou = ship_job_step::go;
    return;
  }
  if (p.job == job_id::carrier) {
    const tobj& office = obj[p.target];
    const int reach = build_table[office.build].radius * cell_px;
    if (get_distance(p.x, p.y, office.cx, office.cy) > reach) {
      add_man_log(i, "Return because it is out of jurisdiction", "管轄範囲外にいるため、戻る");
      p.work = work_state::none;
    }
  }
}

// A ground-work store keeps its stock in the grow count of cell (work_x, work_y), capped by the
// building's capacity. When that is full he keeps the thing and looks for another store. Skill exp
// comes before gone_after_work because add_man_skill_exp costs a point of satiety. Returns true
// only when he is gone, and the caller must then leave him.
bool deliver_to_area(int i, int store) {
  tman& p = man[i];
  tcell& c = map_d[p.work_x][p.work_y];
  if (c.grow >= build_table[obj[store].build].capacity) {
    log_full(i);
    p.work = work_state::find_store;
    return false;
  }
  add_man_log(i, "Delivery completed", "置き場へ届けた");
  play_item_se(carried_kind(p), p.x, p.y);
  c.grow += 1;
  consume_carried(p);
  redraw_cell(p.work_x, p.work_y);
  add_man_skill_exp(i, p.job, 1);
  if (gone_after_work(i)) return true;
  p.work = work_state::find_loose_thing;
  after_delivery(i);
  return false;
}

// Here stock is per item kind in the building. If obj_item_add refuses, the thing is dropped and
// he rests 500 before searching again; a success also rests him 500. Only workshops redraw their
// cells.
bool deliver_to_building(int i, int store) {
  tman& p = man[i];
  const int k = carried_kind(p);
  if (get_obj_item_stock(store, k) >= build_table[obj[store].build].capacity) {
    log_full(i);
    p.work = work_state::find_store;
    return false;
  }
  if (obj_item_add(store, k, 1) != 0) {
    // Refused: the thing stays on the ground, not lost.
    log_full(i);
    drop_man_thing(i);
    p.work = work_state::find_loose_thing;
    set_man_rest(i, 500);
    return false;
  }
  add_man_log(i, "Delivery completed", "置き場へ届けた");
  consume_carried(p);
  if (build_table[obj[store].build].category == build_category::workshop) redraw_obj_cells(store);
  add_man_skill_exp(i, p.job, 1);
  if (gone_after_work(i)) return true;
  p.work = work_state::find_loose_thing;
  set_man_rest(i, 500);
  after_delivery(i);
  return false;
}

}  // namespace

// The search is centred on the workplace's corner cell (o.x, o.y), not on its centre. The reach is
// (radius + 1) cells, or (yw + 2) cells when radius is 0: radius 3 gives 4 cells, and so does
// radius 0 with yw 2. A find sets dest to the thing's position; none sends him back to gather.
bool haul_look(int i) {
  tman& p = man[i];
  int t = -1;
  if (p.target == 0) {
    t = find_near_thing_of_kind(p.work_item, p.x, p.y, unemployed_reach);
  } else {
    const tobj& o = obj[p.target];
    const tbuild& kind = build_table[o.build];
    const int reach = kind.radius == 0 ? (kind.yw + 2) * cell_px : (kind.radius + 1) * cell_px;
    t = find_near_thing_of_kind(p.work_item, o.x * cell_px, o.y * cell_px, reach);
  }
  if (t < 0) {
    add_man_log(i, "Material not in range", "材料が範囲内にないので探索に戻る");
    p.work = work_state::gather;
    return false;
  }
  add_man_log(i, "I found a material", "材料を発見");
  p.dest_x = thing[t].x;
  p.dest_y = thing[t].y;
  p.work = work_state::to_loose_thing;
  return false;
}

// The periodic sight check looks around the destination, not around him. Arrival is a Manhattan
// distance under size / 2 + 1, so size 8 allows up to 4 pixels. On arrival he searches again
// around himself within size * 2, and whatever thing of that kind is found there is the one taken.
// Only the hunter branch returns true.
bool haul_walk(int i) {
  tman& p = man[i];
  if ((i + frame_no) % sight_check_period == 0 &&
      find_near_thing_of_kind(p.work_item, p.dest_x, p.dest_y, sight_reach) < 0) {
    add_man_log(i, "I lost sight of the desired item", "目的物を見失ったので再検索");
    if (p.job == job_id::hunter) {
      p.work = work_state::none;
      p.koudou = hunter_step::look;
      return true;
    }
    p.work = p.job == job_id::carrier ? work_state::none : work_state::find_loose_thing;
    return false;
  }
  if (std::abs(p.dest_x - p.x) + std::abs(p.dest_y - p.y) < p.size / 2 + 1) {
    const int t = find_near_thing_of_kind(p.work_item, p.x, p.y, p.size * 2);
    if (t < 0) {
      add_man_log(i, "I lost sight of the desired item", "到達地点に材料がなかったので探索に戻る");
      p.work = work_state::find_loose_thing;
      return false;
    }
    thing[t].carrier = i;
    p.carry = t;
    p.work = work_state::find_store;
    return false;
  }
  if (p.lost > 0) {
    add_man_log(i, "Unreachable place", "到達できない場所のようなので、一旦仕事場へ帰る");
    p.work = work_state::give_up_trip;
  }
  return false;
}

// With no store in reach, an ordered islander drops the thing, rests 1000 and rotates his
// gathering. Anyone else also drops it: a work_r of 1 makes him unemployed, and any other value
// sends him back to gather after a rest of 10000.
bool haul_find_store(int i) {
  tman& p = man[i];
  const int cells = p.job == job_id::hunter ? hunter_store_reach_cells : store_reach_cells;
  const StoreRoom s = find_store_with_room(i, p.work_item, p.x, p.y, cells * cell_px);
  if (s.obj >= 0) {
    add_man_log(i, "Move to storage", "置き場へ移動");
    head_for_store_room(i, s);
    p.work = work_state::to_store;
    return false;
  }
  add_man_log(i, "x There is no vacant storage in the range", "×範囲内に空きの置き場がない。");
  if (p.order >= 1) {
    set_man_rest(i, 1000);
    p.work = work_state::gather;
    drop_man_thing(i);
    rotate_gather_job(i, order_stop_cycle);
    return false;
  }
  set_man_emote(i, "mark_no_storage.bmp");
  // The kind is read before drop_man_thing. The hint is asked only for inedible kinds.
  const int k = carried_kind(p);
  if (item_table[k].edible == 0) {
    ask_hint(hint_topic::no_vacant_storage, i);
  }
  drop_man_thing(i);
  if (p.work_r == 1) {
    add_man_log(i, "be unemploy", "無職になる");
    release_man_job(i);
    return false;
  }
  p.work = work_state::gather;
  set_man_rest(i, 10000);
  return false;
}

// Returns false until he is near his destination. The checks then run in order: lost on the way,
// nothing carried, and a store (life_obj) that is gone or not beside him. Each one changes his
// state before any stock changes.
bool haul_deliver(int i) {
  tman& p = man[i];
  if (!is_man_near_dest(i)) return false;
  if (p.lost >= 1) {
    add_man_log(i, "Storage is too far", "置き場が遠すぎるので一旦戻る");
    p.work = work_state::give_up_trip;
    return false;
  }
  if (p.carry < 1) {
    add_man_log(i, "I do not have an item for some time",
                "いつの間にか" + get_item_name(p.work_item) + "を持っていないので、もう一度探索に戻る");
    p.work = work_state::find_loose_thing;
    return false;
  }
  const int store = p.life_obj;
  if (store < 1 || obj[store].name.empty() || is_man_near_obj(i, store) != 1) {
    add_man_log(i, "I could not find " + get_obj_name(store),
                get_obj_name(store) + "が消滅したので、オブジェ探索に戻る");
    p.work = work_state::find_store;
    return false;
  }
  if (build_table[obj[store].build].category == build_category::ground_work) return deliver_to_area(i, store);
  return deliver_to_building(i, store);
}

// The state and the lost count are reset before the workplace check, so even the early return
// leaves lost at 0.
bool back_to_work_start(int i) {
  tman& p = man[i];
  p.work = work_state::back_to_workplace;
  p.lost = 0;
  // Without a workplace there is nowhere to go back to (not building 0's corner).
  if (p.target < 1 || obj[p.target].name.empty()) {
    p.work = work_state::none;
    return false;
  }
  approach_obj(i, p.target);
  return false;
}

// Arrival is a Manhattan distance under p.near. Being lost ends the work, restarts the job chain
// at go and sends him home.
bool back_to_work_walk(int i) {
  tman& p = man[i];
  if (p.target < 1) {
    p.work = work_state::none;
    return false;
  }
  if (std::abs(p.dest_x - p.x) + std::abs(p.dest_y - p.y) < p.near) {
    p.work = work_state::none;
    return false;
  }
  if (p.lost > 0) {
    p.work = work_state::none;
    p.koudou = job_step::go;
    p.lost = 0;
    p.home = home_state::go_home;
    add_man_log(i, "Unable to reach work place", "仕事場へは到達不可能なので、帰宅します");
  }
  return false;
}
