/*
 * Small helpers shared by the job branches, working on the global man, obj and build tables and on
 * the island record my. A branch first calls branch_runs or run_two_job_branch, which turn
 * job_preamble's three-way verdict into the branch's return value. The workplace helpers then walk
 * him there and test his arrival. The rest charge skill, count output, size harvests and scatter
 * new things on the ground.
 */
#include "game/sim/work/job_steps.h"

#include "game/core/capped.h"
#include "game/core/core.h"
#include "game/map/queries.h"
#include "game/world/action_steps.h"
#include "game/sim/work/jobs.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/islanders/rest.h"
#include "game/sim/town/stores.h"
#include "game/sim/work/work.h"
#include "game/world/work_states.h"
#include "platform/random.h"

namespace {
constexpr int good_harvest = 1;
constexpr int great_harvest = 2;
}  // namespace

// A verdict of 1 runs the turn; 0 gives answer 0, and -1 gives answer 1.
bool branch_runs(int i, int& answer) {
  const int verdict = job_preamble(i);
  if (verdict == 1) return true;
  answer = verdict == 0 ? 0 : 1;
  return false;
}

int run_two_job_branch(int i, int first_job, void (*first_turn)(int), void (*other_turn)(int)) {
  int answer = 1;
  if (!branch_runs(i, answer)) return answer;
  if (man[i].job == first_job) {
    first_turn(i);
  } else {
    other_turn(i);
  }
  return 1;
}

const tbuild& workplace_kind(int i) { return build_table[obj[man[i].target].build]; }

// clear_work resets the chain to go and drops what he carries before he heads off.
bool head_for_workplace(int i) {
  clear_work(i);
  return head_for_obj(i, man[i].target);
}

int workplace_arrival(int i) {
  if (!is_man_near_dest(i)) return 0;
  return is_man_near_obj(i, man[i].target) == 1 ? 1 : -1;
}

void log_no_workplace(int i) {
  const std::string name = get_obj_name(man[i].target);
  add_man_log(i, "There is no " + name, "目的地についたのに " + name + "がない....");
}

void retry_workplace(int i) {
  log_no_workplace(i);
  man[i].koudou = job_step::go;
  set_man_rest(i, 1000);
}

bool starved_by_work(int i, int n) {
  add_man_skill_exp(i, man[i].job, n);
  return gone_after_work(i);
}

bool in_reach_of(int kind, int x, int y) { return count_build_near_cell(kind, x, y, build_table[kind].radius) >= 1; }

// Kinds outside 0..item_table.last are ignored. The two counters each go through add_capped with a
// different limit.
void count_made(int k, int n) {
  if (k < 0 || k > item_table.last) return;
  my.item_made[k] = add_capped(my.item_made[k], n, saved_limit::total);
  my.item_book[static_cast<size_t>(k)] = add_capped(my.item_book[static_cast<size_t>(k)], n, profile_count_max);
}

// Gives the same log line and states as job_input_check, but for the kind passed in rather than
// the workplace's first input.
void fetch_for_workplace(int i, int k, const std::string& opening_en) {
  tman& p = man[i];
  p.work_item = k;
  const std::string item = get_item_name(k);
  add_man_log(i, opening_en + item, get_obj_name(p.target) + "に" + item + "が不足しているので置き場を探しにいく");
  p.work = work_state::find_input;
  p.koudou = job_step::go;
}

bool holds(int o, int k) { return get_obj_item_stock(o, k) >= 1; }

int harvest_bonus() {
  int n = 0;
  if (my.harvest >= good_harvest) n += random(3) + 1;
  // A great year also passes the good test and so gets both: 2..5 extra units in all.
  if (my.harvest >= great_harvest) n += random(2) + 1;
  return n;
}

// An n of 0 or less adds nothing.
void drop_things(int k, int n, int x, int y, int sx, int sy) {
  for (int j = 0; j < n; ++j) {
    const int dx = random_difference(sx, sx);
    const int dy = random_difference(sy, sy);
    add_thing(k, x + dx, y + dy);
  }
}
