// Workers fetching a missing input or fuel for their workplace: to a storage
// area cell, a store building or a water point, one unit, back to work.
#include "game/sim/town/supply.h"

#include <string>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/map/cells.h"
#include "game/map/queries.h"
#include "game/map/renderer.h"
#include "game/world/action_steps.h"
#include "game/sim/work/deliveries.h"
#include "game/sim/islanders/home.h"
#include "game/sim/work/job_steps.h"
#include "game/sim/work/jobs.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/islanders/rest.h"
#include "game/sim/islanders/searches.h"
#include "game/sim/town/stores.h"
#include "game/sim/work/work.h"
#include "game/world/work_states.h"
#include "platform/random.h"

namespace {

// Reaches in cells for water and storage areas, in pixels for store buildings; look_for_input
// picks the area reach by whether he has a workplace.
constexpr int water_reach = 30;         // cells
constexpr int area_reach_alone = 30;    // cells around him without a workplace
constexpr int area_reach_for_work = 40;  // cells around the workplace
constexpr int area_retry_reach = 2;     // cells, when the chosen cell was empty
constexpr int store_reach = 480;        // pixels
// An astronomer finding no store in reach gives up his job when random(astronomer_quit_odds)
// returns 0; otherwise he rests like anyone else.
constexpr int astronomer_quit_odds = 4;
// A store whose lock equals this value hands out nothing in at_store, even when it holds the kind.
constexpr int full_lock = 2;

// What a step answers the work chain.
constexpr int step_ends = 1;
// With goes_on, step_supply_work goes on to test the following states in the same call, so a state
// just set further down the list acts at once; step_ends stops the call.
constexpr int goes_on = 0;

bool has_workplace(const tman& p) { return is_obj_in_use(p.target); }

// Log pairs (English, Japanese) that take_bunker_fuel writes when the bunker is gone or empty.
constexpr BunkerVisit workplace_bunker{false,
                                       {"There was no bunker", "目的の燃料庫がなかったので戻る"},
                                       {"The bunker was empty", "燃料庫が空だったので戻る"}};

// Log pairs for deliver_fuel_trip: workplace gone, its fuel already full, fuel handed over.
constexpr Handover workplace_fuel{false,
                                  false,
                                  {"I lost object", "燃料を持って仕事場に戻ったのに、仕事場がなかった"},
                                  {"already full", "すでに仕事場の燃料は一杯だった"},
                                  {"I returned to work with the fuel", "燃料を持って仕事場に戻った"}};

// Back to the workplace with the goods (nowhere to go without one).
void head_back(int i) {
  if (has_workplace(man[i])) approach_obj(i, man[i].target);
}

// With the input in hand: a step in his skill, and back to the workplace.
int bring_to_work(int i) {
  // The destination is set first; if starved_by_work ends the step, work is left as it was and
  // does not become input_to_workplace in this call.
  head_back(i);
  if (starved_by_work(i, 1)) return step_ends;
  const std::string w = get_obj_name(man[i].target);
  add_man_log(i, "Take item to " + w, "必要資材を作業場:" + w + "へ持って行く");
  man[i].work = work_state::input_to_workplace;
  return goes_on;
}

// Both failures (no water cell within water_reach, or no open side next to it) rest him 5000 and
// end the trip. Even on success it returns step_ends, so the walk starts on the next call.
int look_for_water(int i) {
  tman& p = man[i];
  const CellPoint water = find_near_water_cell(i, water_reach);
  // A water cell walled in on all sides is no water point: never walk to (-1, -1).
  const CellPoint side = water.x >= 0 ? find_near_open_side(i, water.x, water.y) : CellPoint{};
  if (side.x < 0) {
    add_man_log(i, "There is no water supply point nearby", "近くに給水ポイントがない....");
    show_missing(i, p.work_item);
    set_man_rest(i, 5000);
    p.work = work_state::input_trip_done;
    return step_ends;
  }
  add_man_log(i, "I discover water supply point near", "近くに給水ポイントを発見");
  p.dest_x = side.x;
  p.dest_y = side.y;
  p.work = work_state::to_input_source;
  return step_ends;
}

// Three sources in turn: water always goes to a water point; a kind kept in storage areas is
// searched around the workplace (40 cells) or, with none, around him (30 cells); anything else
// goes to the nearest store building within 480 pixels of his own position.
int look_for_input(int i) {
  tman& p = man[i];
  const int k = p.work_item;
  const std::string item = get_item_name(k);
  add_man_log(i, "I'm looking for " + item, "周辺の資材置き場から必要な素材" + item + "を検索");
  if (k == item_kind::water) return look_for_water(i);

  if (in_area_stores(k)) {
    CellPoint c;
    if (has_workplace(p)) {
      const tobj& w = obj[p.target];
      c = find_near_stocked_area_cell(k, pixel_to_cell(w.cx), pixel_to_cell(w.cy), area_reach_for_work);
    } else {
      c = find_near_stocked_area_cell(k, pixel_to_cell(p.x), pixel_to_cell(p.y), area_reach_alone);
    }
    if (c.x < 0) {
      add_man_log(i, "There was no material storage of " + item, "必要資材:" + item + "のある資材置き場がなかったので戻る");
      show_missing(i, k);
      set_man_rest(i, 2000);
      p.work = work_state::input_trip_done;
      return step_ends;
    }
    // The search answers cells; the destination is in pixels, the cell's top-left corner.
    p.dest_x = c.x * cell_px;
    p.dest_y = c.y * cell_px;
    // The cell's flug is the storage area building it belongs to, used here only for its name.
    const std::string area = get_obj_name(map_d[c.x][c.y].flug);
    add_man_log(i, "I go to " + area, "必要資材:" + item + "のある資材置き場:" + area + "へ");
    p.work = work_state::to_input_area;
    return goes_on;
  }

  const int store = find_near_store_for_item(k, p.x, p.y, store_reach);
  if (store < 0) {
    if (p.job == job_id::astronomer) {
      const int quit = random(astronomer_quit_odds);
      if (quit == 0) {
        add_man_log(i, "I am unemployed because I can not get " + item, item + "を入手できないので、無職になる");
        release_man_job(i);
        p.work = work_state::input_trip_done;
        return step_ends;
      }
    }
    add_man_log(i, "There was no storage of " + item, "必要素材:" + item + "のある建物がなかったので戻る");
    show_missing(i, k);
    set_man_rest(i, 2000);
    p.work = work_state::input_trip_done;
    return step_ends;
  }
  approach_obj(i, store);
  // life_obj remembers the chosen store; at_store reads it on arrival.
  p.life_obj = store;
  add_man_log(i, "I go to " + get_obj_name(store), "必要素材:" + item + "のある建物:" + get_obj_name(store) + "へ");
  p.work = work_state::to_input_source;
  return goes_on;
}

// Runs once he stands exactly on the destination. The cell is checked again because stock or the
// area's kind may have changed during the walk; if it no longer serves, a stocked cell within two
// cells becomes the new destination and the state stays to_input_area.
int at_area_cell(int i) {
  tman& p = man[i];
  if (!exactly_at_dest(p)) return goes_on;
  const int k = p.work_item;
  const int x = pixel_to_cell(p.x), y = pixel_to_cell(p.y);
  const tcell& c = map_d[cell_under(p.x)][cell_under(p.y)];
  if (c.grow >= 1 && build_table[obj[c.flug].build].store_item[0] == k) {
    // A count below 1 from take_from_area_cell means he got nothing in hand: he rests 2000 and
    // gives up the trip.
    if (take_from_area_cell(i, k) < 1) {
      add_man_log(i, "Could not secure necessary materials", "必要資材を確保できなかったので戻る");
      set_man_rest(i, 2000);
      nudge_man_dest(i);
      p.work = work_state::input_trip_done;
      return step_ends;
    }
    return bring_to_work(i);
  }
  const std::string item = get_item_name(k);
  const CellPoint next = find_near_stocked_area_cell(k, x, y, area_retry_reach);
  if (next.x < 0) {
    add_man_log(i, "There is no material", "必要資材:到達地点の置き場に資材がないので戻る");
    nudge_man_dest(i);
    p.work = work_state::input_trip_done;
    // goes_on lets end_input_trip run in this same call.
    return goes_on;
  }
  p.dest_x = next.x * cell_px;
  p.dest_y = next.y * cell_px;
  p.path_goal_x = 0;
  p.path_goal_y = 0;
  add_man_log(i, "I found " + item, "2マス以内で必要資材:" + item + "があったので");
  return step_ends;
}

// At the water point: fresh water, nothing taken from any store.
int at_water(int i) {
  tman& p = man[i];
  add_man_log(i, "Arrive at water supply point", "給水ポイントに到着");
  const int t = add_thing(item_kind::water, p.x, p.y);
  if (t >= 1) {
    carry_thing(i, t);
    add_man_log(i, "I got water", "水をゲット");
    head_back(i);
    const std::string w = get_obj_name(p.target);
    add_man_log(i, "Take item to " + w, "必要素材を作業場:" + w + "へ持って行く");
    p.work = work_state::input_to_workplace;
    return step_ends;
  }
  add_man_log(i, "I could not get water", "水を得られなかった....");
  p.koudou = job_step::arrive;
  return goes_on;
}

// Needs the building remembered in life_obj to still stand where he is, to hold at least one unit
// (get_obj_item_stock is -1 for a non-house without the kind), and not to carry full_lock.
int at_store(int i) {
  tman& p = man[i];
  const int k = p.work_item;
  const int store = p.life_obj;
  const std::string item = get_item_name(k);
  if (!at_building(i, store)) {
    add_man_log(i, "There is no building", "必要素材:到達地点の建物がないので戻る");
    p.work = work_state::input_trip_done;
    return goes_on;
  }
  if (get_obj_item_stock(store, k) < 1 || obj[store].lock == full_lock) {
    if (obj[store].lock == full_lock) {
      add_man_log(i, "Can't get " + item + " because locked", "必要素材:" + item + "は、LOCKされていて入手できなかった");
    } else {
      add_man_log(i, "There is no " + item, "必要素材:建物に" + item + "がないので戻る");
    }
    p.work = work_state::input_trip_done;
    return goes_on;
  }
  // Water is made fresh; anything else leaves the store with the thing made.
  const int t = k == item_kind::water ? add_thing(k, p.x, p.y) : carry_from_store(i, store, k);
  if (t < 1) {
    add_man_log(i, "I could not get material", "必要素材を確保できなかったので戻る");
    nudge_man_dest(i);
    p.work = work_state::input_trip_done;
    return goes_on;
  }
  if (k == item_kind::water) carry_thing(i, t);
  return bring_to_work(i);
}

// A water trip he is lost on (lost > 0) is abandoned at once; otherwise both branches wait until
// he is near the destination.
int at_source(int i) {
  tman& p = man[i];
  if (p.work_item == item_kind::water) {
    if (p.lost > 0) {
      add_man_log(i, "No, I can not go to the water supply point", "だめだ、給水ポイントへ行けない");
      p.work = work_state::input_trip_done;
      return step_ends;
    }
    if (!is_man_near_dest(i)) return goes_on;
    if (at_water(i) == step_ends) return step_ends;
    return at_store(i);
  }
  if (!is_man_near_dest(i)) return goes_on;
  return at_store(i);
}

// Ends the input trip on every path; it waits until he stands exactly at the destination.
int deliver_input(int i) {
  tman& p = man[i];
  if (!exactly_at_dest(p)) return goes_on;
  const int w = p.target;
  const std::string name = get_obj_name(w);
  if (!at_building(i, w)) {
    add_man_log(i, "I lost " + name, "必要資材:資材を持って" + name + "に着いたはずなのに、ない....");
    p.work = work_state::input_trip_done;
    return goes_on;
  }
  // Nothing in hand is nothing to put in.
  if (p.carry < 1) {
    p.work = work_state::input_trip_done;
    return goes_on;
  }
  const int k = carried_kind(p);
  // At the store limit the unit would be clamped away: it stays on the ground.
  if (get_obj_item_stock(w, k) >= get_obj_store_limit(w) || obj_item_add(w, k, 1) != 0) {
    drop_man_thing(i);
    add_man_log(i, "I left it because I did not need any more materials", "必要資材:もう資材が必要なかったので放置");
    p.work = work_state::input_trip_done;
    return goes_on;
  }
  play_item_se(k, p.x, p.y);
  consume_carried(p);
  add_man_log(i, "Delivered materials", "必要資材:無事、資材を届けた");
  // Only reached after the unit is stored; if the hunger check ends the step, work is not set to
  // input_trip_done in this call.
  if (starved_by_work(i, 1)) return step_ends;
  redraw_obj_cells(w);
  p.work = work_state::input_trip_done;
  return goes_on;
}

// Hands him back to gather through end_trip; the fuel trip does the same with 6000 in place of
// 7000.
int end_input_trip(int i) {
  end_trip(i, 7000, work_state::gather);
  return step_ends;
}

// It always returns goes_on, so at_bunker, or end_fuel_trip after a failure, is tried in the same
// call.
int look_for_fuel(int i) {
  if (!head_for_near_bunker(i, work_state::to_bunker,
                            {"There is no bunker with fuel", "燃料のある燃料庫がないので戻る"}))
    man[i].work = work_state::fuel_trip_done;
  return goes_on;
}

int at_bunker(int i) {
  tman& p = man[i];
  if (!is_man_near_dest(i)) return goes_on;
  // The bunker taken from is the one in life_obj; any answer but taken ends the trip.
  if (take_bunker_fuel(i, p.life_obj, workplace_bunker) != AtBunker::taken) {
    p.work = work_state::fuel_trip_done;
    return goes_on;
  }
  head_back(i);
  p.work = work_state::fuel_to_workplace;
  set_man_rest(i, 500);
  add_man_log(i, "I got fuel", "燃料庫で燃料をゲットしたので仕事場へ");
  return step_ends;
}

int deliver_fuel(int i) {
  return deliver_fuel_trip(i, man[i].target, workplace_fuel, work_state::fuel_trip_done) ? step_ends : goes_on;
}

int end_fuel_trip(int i) {
  end_trip(i, 6000, work_state::gather);
  return step_ends;
}

}  // namespace

// p is a reference, so each test reads work as the previous state left it, and states earlier in
// the list are not revisited. Example: look_for_input picks a storage area, sets to_input_area and
// returns goes_on; at_area_cell then runs at once and returns goes_on until he arrives, and the
// call ends with goes_on.
int step_supply_work(int i) {
  const tman& p = man[i];
  // One transition of each state, in order; a later state may act at once.
  if (p.work == work_state::find_input && look_for_input(i) == step_ends) return step_ends;
  if (p.work == work_state::to_input_area && at_area_cell(i) == step_ends) return step_ends;
  if (p.work == work_state::to_input_source && at_source(i) == step_ends) return step_ends;
  if (p.work == work_state::input_to_workplace && deliver_input(i) == step_ends) return step_ends;
  if (p.work == work_state::input_trip_done && end_input_trip(i) == step_ends) return step_ends;
  if (p.work == work_state::find_fuel && look_for_fuel(i) == step_ends) return step_ends;
  if (p.work == work_state::to_bunker && at_bunker(i) == step_ends) return step_ends;
  if (p.work == work_state::fuel_to_workplace && deliver_fuel(i) == step_ends) return step_ends;
  if (p.work == work_state::fuel_trip_done && end_fuel_trip(i) == step_ends) return step_ends;
  return goes_on;
}
