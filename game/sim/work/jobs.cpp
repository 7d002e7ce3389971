/*
 * Keeps track of who works where and what job each islander holds. A building's ten member places
 * and each islander's target form a two-way link, which add_obj_worker, remove_obj_worker and
 * release_man_job keep in step; remove_obj_worker also repairs places whose link has broken. Job
 * changes go through change_work, skill grows as work is done, and free men are searched near a
 * site or pulled from other construction sites. step_job_chain sends each islander to his job's
 * step function, and job_preamble decides whether that branch runs a turn.
 */
#include "game/sim/work/jobs.h"

#include <array>
#include <utility>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/map/cells.h"
#include "game/map/queries.h"
#include "game/map/renderer.h"
#include "game/world/action_steps.h"
#include "game/sim/islanders/home.h"
#include "game/world/home_states.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/islanders/rest.h"
#include "game/sim/islanders/searches.h"
#include "game/sim/town/stores.h"
#include "game/sim/work/work.h"
#include "game/world/thing_steps.h"
#include "game/world/work_states.h"
#include "platform/random.h"

namespace {

constexpr int worker_places = 10;
// Matches the age <= 11 test in move_nearer_to_work.
constexpr int adult_age = 12;
constexpr int skill_cap = 99;
// Adults hired by a finished workplace move to a free home this near it.
constexpr int move_closer_reach = 400;
// find_near_free_man measures from a cell, turning each islander's pixels into a cell with
// pixel_to_cell; only distances strictly under 40 count.
constexpr int free_man_reach = 40;  // cells
constexpr int pull_reach = 800;     // pixels between centres

bool slot_named(int m) { return m >= 1 && m <= man.last && !man[m].name.empty(); }
bool obj_in_use(int b) { return b >= 1 && b <= obj.last && !obj[b].name.empty(); }

const tbuild& kind_of(int b) { return build_table[obj[b].build]; }

int distance_between_centres(int a, int b) { return get_distance(obj[a].cx, obj[a].cy, obj[b].cx, obj[b].cy); }

// The home nearest to the new workplace, when it is nearer than his own.
void move_nearer_to_work(int b, int m) {
  const tman& p = man[m];
  if (p.age <= 11 || p.house <= 0 || obj[b].done < 1) return;
  const int h = find_near_home_with_vacancy(obj[b].cx, obj[b].cy, move_closer_reach, b);
  if (h < 1 || h == p.house) return;
  if (distance_between_centres(h, b) >= distance_between_centres(p.house, b)) return;
  remove_man_from_home(m);
  move_man_into_home(h, m);
}

}  // namespace

// The first free place counting from 0 is taken. Any old job is released before target is set,
// because release_man_job clears the place in whatever building his target names. An unfinished
// building gives its build job; a finished one gives offering_manager when it offers an item,
// otherwise its work job.
void add_obj_worker(int b, int m) {
  if (!slot_named(m) || !obj_in_use(b)) return;
  // His home's places are his own already; letting him go would clear his one.
  if (man[m].house == b) return;
  tobj& o = obj[b];
  int place = -1;
  for (int p = 0; p < worker_places; ++p) {
    if (o.member[p] == 0) {
      place = p;
      break;
    }
  }
  if (place < 0) {
    add_message(get_obj_name(b) + "s Worker is Full", get_obj_name(b) + "の職人は一杯です");
    return;
  }
  tman& p = man[m];
  p.koudou = job_step::go;
  p.work = work_state::none;
  p.work_n = 0;
  p.home = home_state::idle;
  p.work_item = 0;
  if (p.target > 0) release_man_job(m);
  o.member[place] = m;
  p.target = b;

  const tbuild& kind = kind_of(b);
  int job = kind.build_job;
  if (o.done >= 1) job = kind.offer_item >= 1 ? job_id::offering_manager : kind.work_job;
  set_man_job(m, job);
  redraw_obj_cells(b);
  move_nearer_to_work(b, m);
}

int remove_obj_worker(int i) {
  tobj& o = obj[i];
  // The highest occupied place is freed first. Returns the released islander, or -1 once every
  // place is cleared and anyone still targeting i has been released.
  for (int place = worker_places - 1; place >= 0; --place) {
    const int m = o.member[place];
    if (m <= 0) continue;
    o.member[place] = 0;
    // A place naming nobody, or someone who works elsewhere now, is only cleared:
    // the next place is tried, so every call frees a place or repairs below.
    if (!slot_named(m) || man[m].target != i) continue;
    tman& p = man[m];
    p.target = 0;
    p.koudou = job_step::go;
    p.work = work_state::none;
    p.home = home_state::idle;
    set_man_job(m, job_id::free_man);
    redraw_obj_cells(i);
    return m;
  }
  add_message(get_obj_name(i) + "s non Worker", get_obj_name(i) + "の職人はいません");
  for (int m = 1; m <= man.last; ++m) {
    if (slot_named(m) && man[m].target == i) release_man_job(m);
  }
  return -1;
}

namespace {
// What he did for his job is over: nothing ordered, no work area, what he carries
// put down, then job j taken. With `restart` the job chain starts over from its
// first step and his home life's errand ends too.
void change_work(int m, int j, bool restart) {
  tman& p = man[m];
  if (restart) {
    p.koudou = job_step::go;
    p.work = work_state::none;
    p.home = home_state::idle;
  }
  p.order = 0;
  p.work_r = 0;
  p.work_cx = 0;
  p.work_cy = 0;
  if (p.carry > 0) drop_man_thing(m);
  p.job = j;
}
}  // namespace

// The target is cleared before the building is touched. The loop has no break, so if he fills two
// places only the last one is cleared. On an animal farm, one thing of each animal kind tied to
// the building is removed. He always ends up a free man with his chain restarted.
void release_man_job(int m) {
  if (m < 0 || m > man.last) return;
  tman& p = man[m];
  const int b = p.target;
  p.target = 0;
  if (b > 0 && b <= obj.last) {
    tobj& o = obj[b];
    int held = -1;
    for (int place = 0; place < worker_places; ++place) {
      if (o.member[place] == m) held = place;
    }
    if (held >= 0) {
      o.member[held] = 0;
      const tbuild& kind = kind_of(b);
      if (kind.category == build_category::animal_farm) {
        for (const int animal : {kind.animal, kind.animal2}) {
          if (animal < 1) continue;
          const int t = find_thing_by_kind_and_obj(b, animal);
          if (t >= 1) remove_thing(t);
        }
      }
    }
    if (!o.name.empty()) redraw_obj_cells(b);
  }
  change_work(m, job_id::free_man, true);
}

// Any other change also resets koudou, work and home.
void set_man_job(int i, int j) {
  if (i < 0 || i > man.last) return;
  if (man[i].job == j) return;
  // A free man taking a job keeps his steps and home life.
  change_work(i, j, man[i].job != job_id::free_man);
}

// Satiety drops by one on every call, even at the cap. Level n needs n * 10 + 50 exp, so level 3
// needs 80. Exp goes back to 0 on a level-up and the excess is lost: at level 0, 48 + 5 = 53 gives
// level 1 with 0 exp.
void add_man_skill_exp(int i, int s, int n) {
  change_man_satiety(i, -1);
  tman& p = man[i];
  const int level = p.skill_lv[s];
  if (level >= skill_cap) return;
  p.skill_exp[s] += n;
  if (p.skill_exp[s] >= level * 10 + 50) {
    p.skill_exp[s] = 0;
    p.skill_lv[s] = level + 1;
  }
}

// Scans from the last islander down with a strict less-than, so on a tie the higher index wins.
// Children count only when allow_children is 1 and they have no workplace. An employed of 0 takes
// only men without a target, 1 only men with one, and any other value takes both.
int find_near_free_man(int x, int y, int allow_children, int employed, int job) {
  int best_d = free_man_reach;
  int found = -1;
  for (int m = man.last; m >= 0; --m) {
    const tman& p = man[m];
    if (p.name.empty() || p.dead != 0 || p.away != 0 || p.job != job) continue;
    const bool adult = p.age >= adult_age;
    if (!adult && !(allow_children == 1 && p.target == 0)) continue;
    if (employed == 0 && p.target != 0) continue;
    if (employed == 1 && p.target == 0) continue;
    const int d = get_distance(x, y, pixel_to_cell(p.x), pixel_to_cell(p.y));
    if (d < best_d) {
      best_d = d;
      found = m;
    }
  }
  return found;
}

int find_worker_for_obj(int i) {
  // Employed diggers and carpenters come before the gatherers of the player's
  // own orders.
  static constexpr std::array<std::pair<int, int>, 8> tries = {{
      {0, job_id::free_man},
      {1, job_id::digger},
      {1, job_id::carpenter},
      {0, job_id::lumber_jack},
      {0, job_id::stone_mason},
      {0, job_id::herb_picker},
      {0, job_id::mushroom_hunter},
      {0, job_id::grass_cutter},
  }};
  // The first pair that finds anyone ends the search, even if a later job has someone nearer.
  for (const auto& [employed, job] : tries) {
    const int m = find_near_free_man(obj[i].x, obj[i].y, 0, employed, job);
    if (m >= 0) return m;
  }
  return -1;
}

// Head counts are taken once and adjusted here as workers move, so a site emptied in this loop is
// not chosen again. Each missing round takes one worker from the nearest other unfinished site
// within 800 pixels between centres; on equal distances the lower index is kept. A man counts as
// filled only if add_obj_worker really linked him.
void pull_workers_to_construction(int i) {
  ObjHeadCounts heads;
  count_obj_heads(heads);
  auto workers = [&heads](int b) -> int& { return heads.workers[static_cast<size_t>(b)]; };
  const int missing = get_obj_worker_max(i) - workers(i);
  int filled = 0;
  for (int n = 0; n < missing; ++n) {
    int from = -1;
    int best_d = 0;
    for (int d = 1; d <= obj.last; ++d) {
      const tobj& o = obj[d];
      if (o.name.empty() || o.done != 0 || d == i || workers(d) < 1) continue;
      const int dist = distance_between_centres(d, i);
      if (dist > pull_reach || (from >= 0 && dist >= best_d)) continue;
      from = d;
      best_d = dist;
    }
    if (from < 0) continue;
    add_message("worker in " + get_obj_name(from) + " building move to this build",
                get_obj_name(from) + "を建設中の労働者を、この建設に移籍させました");
    const int m = remove_obj_worker(from);
    // Nobody came out: that site's workers were all released by the repair.
    if (m < 0) {
      workers(from) = 0;
      continue;
    }
    --workers(from);
    add_obj_worker(i, m);
    if (man[m].target == i) {
      ++workers(i);
      ++filled;
    }
  }
  if (filled == 0) {
    play_se("no.wav");
    add_message("Search failed. Nobody is Free man", "雇える人がいません");
  }
}

// The explicit cases come first. Any other job with in_facility above 0 is a production job, and a
// farmer reaches step_farmer_fruit_hunter here only when his job is not in a facility. Anything
// else returns 0.
int step_job_chain(int i) {
  const int job = man[i].job;
  switch (job) {
    case job_id::fisher:
    case job_id::hunter:
      return step_fisher_hunter(i);
    case job_id::afforester:
    case job_id::astronomer:
    case job_id::driller:
    case job_id::seismologist:
      return step_field_site_job(i);
    case job_id::balloon_mechanic:
    case job_id::power_staff:
    case job_id::station_worker:
      return step_fuel_keeper(i);
    case job_id::trader:
    case job_id::immigration_inspector:
      return step_ship_visit_job(i);
    case job_id::offering_manager:
    case job_id::ark_maker:
      return step_offering_ark_job(i);
    case job_id::diary_farmer:
      return step_livestock_farmer(i);
    case job_id::fruit_hunter:
      return step_farmer_fruit_hunter(i);
    default:
      break;
  }
  if (job_table[job].in_facility > 0) return step_production_job(i);
  if (job == job_id::farmer) return step_farmer_fruit_hunter(i);
  return 0;
}

// Returns 1 to run a turn, 0 while a work state holds him, and -1 when the step ends. A gather
// state ends here: a farmer rests 4000 and restarts. Everyone else loses the state, and ship and
// offering jobs also restart at go before the checks below.
int job_preamble(int i) {
  tman& p = man[i];
  if (p.work == work_state::gather) {
    if (p.job == job_id::farmer) {
      p.work = work_state::none;
      set_man_rest(i, 4000);
      p.koudou = job_step::go;
      return -1;
    }
    p.work = work_state::none;
    switch (p.job) {
      case job_id::trader:
      case job_id::immigration_inspector:
      case job_id::offering_manager:
      case job_id::ark_maker:
        p.koudou = job_step::go;
        break;
      default:
        break;
    }
  }
  if (p.work != work_state::none) return 0;
  // A workplace gone from under him would send him to building 0's corner.
  if (!obj_in_use(p.target)) {
    release_man_job(i);
    return -1;
  }
  return 1;
}

void clear_work(int i) {
  tman& p = man[i];
  p.koudou = job_step::go;
  p.work = work_state::none;
  p.work_n = 0;
  drop_man_thing(i);
}

// clear_work sets koudou to go, so arrive has to be set after it.
void job_go_to_workplace(int i) {
  tman& p = man[i];
  clear_work(i);
  approach_obj(i, p.target);
  add_man_log(i, "I go to " + get_obj_name(p.target), get_obj_name(p.target) + "へ向かう");
  p.koudou = job_step::arrive;
}

// The same test as workplace_arrival, plus the log line and a rest of 1000 when no workplace is
// found there.
int job_at_workplace(int i) {
  tman& p = man[i];
  if (!is_man_near_dest(i)) return 0;
  if (is_man_near_obj(i, p.target) == 1) return 1;
  add_man_log(i, "There is no " + get_obj_name(p.target), "目的地についたのに " + get_obj_name(p.target) + "がない....");
  p.koudou = job_step::go;
  set_man_rest(i, 1000);
  return -1;
}

// Only the first input slot is checked. A kind below 1, or a stock of at least use_num[0], returns
// 1. With use_num 3 and a stock of 2, he goes to fetch and 0 is returned.
int job_input_check(int i, const std::string& opening_en) {
  tman& p = man[i];
  const tbuild& kind = kind_of(p.target);
  p.work_item = kind.use_item[0];
  if (p.work_item < 1) return 1;
  if (get_obj_item_stock(p.target, p.work_item) >= kind.use_num[0]) return 1;
  const std::string item = get_item_name(p.work_item);
  add_man_log(i, opening_en + item, get_obj_name(p.target) + "に" + item + "が不足しているので置き場を探しにいく");
  p.work = work_state::find_input;
  p.koudou = job_step::go;
  return 0;
}

// Low means energy under capacity * f and random(d) returning 0. Fuel is fetched when low, and
// also whenever energy is not above fuel_use. With capacity 200 and f 0.25 the mark is 50: energy
// 40 fetches only on a zero draw, and energy 60 with fuel_use 10 lets him work.
int job_fuel_check(int i, double f, int d) {
  tman& p = man[i];
  const tobj& o = obj[p.target];
  const int capacity = get_home_energy_capacity(p.target);
  const int draw = random(d);
  const bool low = o.energy < static_cast<int>(capacity * f) && draw == 0;
  if (!low && o.energy > kind_of(p.target).fuel_use) return 1;
  p.work = work_state::find_fuel;
  return 0;
}
