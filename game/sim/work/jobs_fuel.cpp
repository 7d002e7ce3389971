// Fuel keepers: the balloon mechanic and the station worker keep their
// facility's fuel up; the power station staff feed wood into the plant, which
// runs on for a while on every load.
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/job_ids.h"
#include "game/core/core.h"
#include "game/world/action_steps.h"
#include "game/sim/work/job_steps.h"
#include "game/sim/work/jobs.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/islanders/rest.h"
#include "game/sim/town/stores.h"
#include "game/sim/work/work.h"
#include "platform/clock.h"

namespace {

// One load of wood runs the plant this many ticks; loading stops at this much.
constexpr int ticks_per_load = 30;
constexpr int load_limit = 30;
// A tick of the plant takes more than this many game seconds per staff member.
constexpr int tick_seconds = 2;
constexpr int wood_slot = 1;  // store slot of the plant's wood once it is finished

namespace step = fuel_keeper_step;

// Both wait with the same English line; the staff's Japanese speaks of the plant.
void wait_for_next_time(int i, const char* jp) {
  add_man_log(i, "Wait until the fuel runs out next time", jp);
  man[i].koudou = step::go;
  set_man_rest(i, 5000);
}

void keeper_wait(int i) { wait_for_next_time(i, "次に燃料がなくなるまで待機"); }
void staff_wait(int i) { wait_for_next_time(i, "次に運転が停止するまでがなくなるまで待機"); }

// The balloon mechanic's line in the developer view shows where he heads from where.
void mechanic_go(int i) {
  if (dev_view == 0) {
    job_go_to_workplace(i);
    return;
  }
  tman& p = man[i];
  // Unreachable: approached once more for the developer line step 0 gives.
  if (!head_for_workplace(i)) approach_obj(i, p.target);
  const std::string line = get_obj_name(p.target) + " " + std::to_string(p.dest_x) + "," + std::to_string(p.dest_y) +
                           " (now:" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
  add_man_log(i, line, line);
  p.koudou = step::arrive;
}

// Beside the workplace he prepares; arrived elsewhere he leaves the job, or
// tries again after a second.
void arrive(int i, bool leaves) {
  tman& p = man[i];
  const int at = workplace_arrival(i);
  if (at == 0) return;
  if (at < 0) {
    if (leaves) {
      log_no_workplace(i);
      release_man_job(i);
    } else {
      retry_workplace(i);
    }
    return;
  }
  add_man_log(i, "Preparing", "準備中");
  p.koudou = step::check;
  set_man_rest(i, 1000);
}

void keeper_turn(int i) {
  tman& p = man[i];
  const bool mechanic = p.job == job_id::balloon_mechanic;
  switch (p.koudou) {
    case step::go:
      if (mechanic) {
        mechanic_go(i);
      } else {
        job_go_to_workplace(i);
      }
      break;
    case step::arrive:
      arrive(i, mechanic);
      break;
    case step::check:
      if (job_fuel_check(i, 0.8, 5) == 0) break;
      keeper_wait(i);
      break;
    case step::wait:
      keeper_wait(i);
      break;
    default:
      break;
  }
}

// Each staff member runs the plant down on his own clock, also while he is out
// fetching wood.
void count_plant_down(int i) {
  tman& p = man[i];
  if (p.target < 1 || obj[p.target].name.empty()) return;
  tobj& plant = obj[p.target];
  if (plant.link <= 0 || get_game_sec_since(p.idle_time) <= tick_seconds) return;
  p.idle_time = now_days();
  plant.link -= 1;
}

void load_plant(int i) {
  tman& p = man[i];
  tobj& plant = obj[p.target];
  // What he last looked for: nothing yet on his first visit.
  if (holds(p.target, p.work_item) && plant.link < load_limit) {
    obj_item_dec(p.target, plant.item[wood_slot], 1);
    plant.link += ticks_per_load;
    add_man_log(i, "Consumption of wood and operation of power plants", "木材を消費し、発電所を運転");
    set_man_rest(i, 2000);
  }
  const tbuild& k = workplace_kind(i);
  p.work_item = k.use_item[0];
  if (plant.link > 0 && get_obj_item_stock(p.target, p.work_item) >= k.capacity) {
    staff_wait(i);
    return;
  }
  fetch_for_workplace(i, p.work_item, "I'm looking for a place of ");
}

void staff_turn(int i) {
  tman& p = man[i];
  switch (p.koudou) {
    case step::go:
      job_go_to_workplace(i);
      break;
    case step::arrive:
      arrive(i, true);
      break;
    case step::check:
      load_plant(i);
      break;
    case step::wait:
      staff_wait(i);
      break;
    default:
      break;
  }
}

}  // namespace

int step_fuel_keeper(int i) {
  if (man[i].job == job_id::power_staff) count_plant_down(i);
  return run_two_job_branch(i, job_id::power_staff, staff_turn, keeper_turn);
}
