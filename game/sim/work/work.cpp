/*
 * Runs one behaviour step of islander i's work state machine. step_work_chain reads man[i].work
 * and passes control to the gathering, hauling, supply, delivery and return-to-work handlers. It
 * runs the local sightseeing steps itself. When the state is none or lower, it calls idle_step for
 * islanders with no target or step_workplace for the rest. An idle islander acts only when he has
 * nearly reached his destination and his staggered interval has passed. He then fetches food for
 * an under-stocked home, goes sightseeing when the random roll is 0, or hangs around. Sightseeing
 * moves through to_sight, at_sight and watching_sight, and reuses idle_time as the watching timer.
 */
#include "game/sim/work/work.h"

#include <cstdlib>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/job_ids.h"
#include "game/core/core.h"
#include "game/map/cells.h"
#include "game/map/queries.h"
#include "game/world/action_steps.h"
#include "game/sim/work/carrier.h"
#include "game/sim/work/construction.h"
#include "game/sim/islanders/home.h"
#include "game/world/home_states.h"
#include "game/sim/work/jobs.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/islanders/rest.h"
#include "game/sim/islanders/searches.h"
#include "game/sim/town/supply.h"
#include "game/world/work_states.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {

// Only islanders this old fetch food for their home, and only they show the hanging-around emote.
constexpr int adult_age = 12;
constexpr int sightseeing_odds = 50;
// sightseeing_leave compares with <=, so he leaves only once more than this many milliseconds have
// passed since sightseeing_look.
constexpr int sightseeing_look_ms = 9999;

// Idle islanders look around this often, staggered over five groups by index.
int idle_interval_ms(int i) { return 3000 + (i * 400) % 2000; }

// The states whose transitions step_supply_work handles.
bool is_supply_state(int w) {
  switch (w) {
    case work_state::find_input:
    case work_state::to_input_area:
    case work_state::to_input_source:
    case work_state::input_to_workplace:
    case work_state::input_trip_done:
    case work_state::find_fuel:
    case work_state::to_bunker:
    case work_state::fuel_to_workplace:
    case work_state::fuel_trip_done:
      return true;
    default:
      return false;
  }
}

// The states whose transitions step_home_delivery_work handles.
bool is_delivery_state(int w) {
  switch (w) {
    case work_state::find_goods:
    case work_state::to_goods_workshop:
    case work_state::goods_to_house:
    case work_state::goods_trip_done:
    case work_state::find_cold_house:
    case work_state::to_bunker_for_house:
    case work_state::fuel_to_house:
    case work_state::house_fuel_trip_done:
      return true;
    default:
      return false;
  }
}

// A finished event building or monument nearby; false when he saw none.
bool go_sightseeing(int i) {
  tman& p = man[i];
  add_man_log(i, "Is there anything unusual?", "何か珍しいものはないかなー");
  // A negative result means no building was picked; the work state is then left unchanged.
  const int b = pick_near_facility_obj(i);
  if (b < 0) return false;
  add_man_log(i, "I go to " + obj[b].name, get_obj_name(b) + "へ行こう!");
  approach_obj(i, b);
  // Remembered so that sightseeing_look can name the building he watches.
  p.life_obj = b;
  p.work = work_state::to_sight;
  return true;
}

// Without a workplace: fetch food for a hungry home, look at a monument, or hang around.
void idle_step(int i) {
  tman& p = man[i];
  if (p.dead > 0) return;
  // Still walking: he acts only within size/2 + 1 pixels, Manhattan distance, of his destination.
  // For example, size 16 allows 9.
  if (std::abs(p.x - p.dest_x) + std::abs(p.y - p.dest_y) > p.size / 2 + 1) return;
  if (get_game_msec_since(p.idle_time) < idle_interval_ms(i)) return;
  // Restarts the interval that the check above measures.
  p.idle_time = now_days();
  nudge_man_dest(i);

  if (p.house > 0 && p.age >= adult_age) {
    const int capacity = get_home_food_capacity(p.house);
    const int food = obj[p.house].food;
    // Below 80% of capacity. For example, capacity 50 gives 50*8/10 = 40, so food 39 qualifies and
    // he asks a source for 11.
    if (food < capacity * 8 / 10 &&
        choose_food_source(i, capacity - food, pixel_to_cell(p.x), pixel_to_cell(p.y)) >= 1) {
      // Drops what he carries before the home chain takes over with choose_food.
      drop_man_thing(i);
      p.home = home_state::choose_food;
      add_man_log(i, "I'm looking for food", "することないから食料探し");
      return;
    }
  }
  const int look = random(sightseeing_odds);
  if (look == 0) {
    // When no building is found, he stays idle and tries again after the next interval.
    go_sightseeing(i);
    return;
  }
  add_man_log(i, "Hanging around....", "ぶらぶら");
  release_man_job(i);
  if (p.age >= adult_age) set_man_emote(i, "icon_bra.bmp");
}

void sightseeing_arrive(int i) {
  if (!is_man_near_dest(i)) return;
  add_man_log(i, "I arrived near obj", "多分目的地の傍まで来た....");
  man[i].work = work_state::at_sight;
  // Makes him rest for 3000 before sightseeing_look runs.
  set_man_rest(i, 3000);
}

void sightseeing_look(int i) {
  tman& p = man[i];
  // Marks the start of watching, which sightseeing_leave times.
  p.idle_time = now_days();
  add_man_log(i, "I look at " + obj[p.life_obj].name, get_obj_name(p.life_obj) + "を眺めている....");
  p.work = work_state::watching_sight;
}

void sightseeing_leave(int i) {
  tman& p = man[i];
  // Set on every step while he watches, not only when he leaves.
  p.pose = 4;
  if (get_game_msec_since(p.idle_time) <= sightseeing_look_ms) return;
  // Without a house he stays where he is; returning to none still hands him back to the idle or
  // workplace dispatch.
  if (p.house > 0) {
    approach_obj(i, p.house);
    add_man_log(i, "I go home", "さて戻ろう....");
  }
  p.work = work_state::none;
}

}  // namespace

bool head_for_obj(int i, int b) {
  tman& p = man[i];
  const CellPoint c = find_reachable_obj_cell(i, b);
  // A negative x means no footprint cell of b was reachable.
  if (c.x >= 0) {
    p.dest_x = c.x;
    p.dest_y = c.y;
    return true;
  }
  // Falls back to the building's centre so he at least walks toward it.
  p.dest_x = obj[b].cx;
  p.dest_y = obj[b].cy;
  return false;
}

void approach_obj(int i, int b) {
  if (head_for_obj(i, b)) return;
  if (is_dev_mode()) {
    const std::string line = get_man_name(i) + "が" + get_obj_name(b) + "に到達できないが目指してみる";
    add_message_ex(line, line, "yellow", "", i, b);
  }
}

bool is_man_near_dest(int i) {
  const tman& p = man[i];
  // Manhattan distance in pixels against his own arrival distance near.
  return std::abs(p.x - p.dest_x) + std::abs(p.y - p.dest_y) <= p.near;
}

// An empty name counts as gone, the same as death.
bool gone_after_work(int i) { return man[i].dead >= 1 || man[i].name.empty(); }

void step_work_chain(int i) {
  tman& p = man[i];
  if (p.job == job_id::carrier) {
    // A nonzero result from the tour means the carrier's step is used up.
    if (p.work == work_state::none && step_carrier_tour(i) != 0) return;
    // A gather order does not apply to a carrier.
    if (p.work == work_state::gather) {
      // Restarts his tour at the choosing stage instead of running the gather states.
      p.koudou = carrier_tour::choose;
      p.work = work_state::none;
      return;
    }
  }
  // The state none and lower states are dispatched by whether he has a workplace target.
  if (p.work <= work_state::none) {
    if (p.target == 0) {
      idle_step(i);
    } else {
      step_workplace(i);
    }
    return;
  }
  // The states run in this order; a move to a later one acts in the same step.
  if (p.work == work_state::gather && gather_choose(i)) return;
  if (p.work == work_state::to_gather_cell && gather_walk(i)) return;
  if (p.work == work_state::gathering && gather_work(i)) return;
  if (p.work == work_state::find_loose_thing && haul_look(i)) return;
  if (p.work == work_state::nothing_to_gather && gather_nothing_found(i)) return;
  if (p.work == work_state::to_loose_thing && haul_walk(i)) return;
  if (p.work == work_state::find_store && haul_find_store(i)) return;
  if (p.work == work_state::to_store && haul_deliver(i)) return;
  if (is_supply_state(p.work) && step_supply_work(i) != 0) return;
  if (is_delivery_state(p.work) && step_home_delivery_work(i) != 0) return;
  // These three steps do not return, so arriving, starting to look and the first timer check can
  // all happen in one step. That first check never passes, because the timer was just reset.
  if (p.work == work_state::to_sight) sightseeing_arrive(i);
  if (p.work == work_state::at_sight) sightseeing_look(i);
  if (p.work == work_state::watching_sight) sightseeing_leave(i);
  // A true result ends the step; otherwise back_to_workplace is tried at once.
  if (p.work == work_state::give_up_trip && back_to_work_start(i)) return;
  if (p.work == work_state::back_to_workplace) back_to_work_walk(i);
}
