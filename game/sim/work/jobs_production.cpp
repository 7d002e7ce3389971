// Workshops and shops: the worker checks fuel and inputs, runs production for a
// number of ticks and puts the product into the store; household goods go on to
// a home short of them, a full firewood factory sends him to homes short of fuel.
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/core/capped.h"
#include "game/core/core.h"
#include "game/world/action_steps.h"
#include "game/sim/things/fire.h"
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
#include "platform/clock.h"
#include "platform/random.h"

namespace {

constexpr int fire_challenge = 6;  // the island challenge where workshops burn more
constexpr int input_pairs = 4;
constexpr int tick_ms = 1000;
// Homes a full workshop looks for around its worker, and a fresh product around the workshop.
constexpr int full_store_home_reach = 320;
constexpr int new_product_home_reach = 192;

namespace step = production_step;

int product_of(int i) { return workplace_kind(i).store_item[0]; }

// Input pair j is used: pair 1 and every pair after it while the pairs before
// name an item; a pair without an item is absent.
bool pair_used(const tbuild& k, int j) {
  if (k.use_item[static_cast<size_t>(j)] == 0) return false;
  return j == 0 || k.use_item[static_cast<size_t>(j - 1)] != 0;
}

// A missing input sends him fetching it; true when all are there.
bool inputs_there(int i) {
  tman& p = man[i];
  const tbuild& k = workplace_kind(i);
  for (int j = 0; j < input_pairs; ++j) {
    if (!pair_used(k, j)) continue;
    const int item = k.use_item[static_cast<size_t>(j)];
    if (get_obj_item_stock(p.target, item) >= k.use_num[static_cast<size_t>(j)]) continue;
    fetch_for_workplace(i, item, "I'm looking for ");
    return false;
  }
  return true;
}

void full_for_homes(int i) {
  tman& p = man[i];
  const int product = product_of(i);
  const std::string name = get_item_name(product);
  if (find_near_home_with_room(product, p.x, p.y, full_store_home_reach) < 1) {
    if (obj[p.target].auto_employ >= 1) {
      add_man_log(i, name + " is full and no house of need it,but waiting because during auto employ",
                  name + "は既に一杯だし、近くに不足の家もないが、オート雇用中なので待機");
    } else {
      add_man_log(i, name + " is full and there is no house of need it",
                  name + "は既に一杯だし、ない家も見つからないので待機");
    }
    set_man_rest(i, 5000);
    p.koudou = step::go;
    return;
  }
  p.koudou = step::go;
  p.work_item = product;
  add_man_log(i, "Let's deliver to a house without " + name, name + "は既に一杯なので、ない家に届けよう");
  p.work = work_state::find_goods;
}

void produce(int i);

void start_run(int i) {
  tman& p = man[i];
  if (!inputs_there(i)) return;
  const tbuild& k = workplace_kind(i);
  const int product = product_of(i);
  const std::string name = get_item_name(product);
  if (get_obj_item_stock(p.target, product) >= k.capacity) {
    if (k.to_home >= 1) {
      full_for_homes(i);
    } else if (obj[p.target].build == build_kind::firewood_factory) {
      p.koudou = step::go;
      p.work = work_state::find_cold_house;
    } else {
      add_man_log(i, name + " is full", name + "は既に一杯なので、休憩");
      p.koudou = step::go;
      set_man_rest(i, 5000);
    }
    return;
  }
  if (obj[p.target].energy < k.fuel_use) {
    add_man_log(i, "It can not be manufactured because there is no fuel", "燃料がないので製造できない");
    p.koudou = step::go;
    set_man_rest(i, 5000);
    return;
  }
  // The run's fuel is spent at its start, even if he is called away.
  home_energy_add(p.target, -k.fuel_use);
  add_man_log(i, "Production start " + name, name + "の製作開始");
  const std::string& sound = job_table[p.job].se_work;
  if (!sound.empty()) play_se_at_pitch(sound, p.x, p.y);
  approach_obj(i, p.target);
  p.last_fx = 0;
  p.work_n = 0;
  p.koudou = step::produce;
  produce(i);
}

// Units one run makes at workshop kind `kind`.
int run_amount(int kind) {
  int a = 1;
  switch (kind) {
    case build_kind::sushi_shop:
      a = 2;
      break;
    case build_kind::bakers_croissant:
    case build_kind::bakers_corn_bread:
    case build_kind::apple_pie_shop:
    case build_kind::pumpkin_soup_shop:
    case build_kind::fried_chicken_stand:
    case build_kind::burger_shop:
    case build_kind::big_firewood_factory:
      a += 1;
      break;
    case build_kind::bakers_sandwich:
      a += 2;
      break;
    case build_kind::nachos_shop:
      a += 3;
      break;
    case build_kind::riceball_shop: {
      a += 1;
      const int draw = random(4);
      if (draw == 0) a += 1;
      break;
    }
    case build_kind::mithril_factory: {
      const int draw = random(4);
      if (draw == 0) a += 1;
      break;
    }
    case build_kind::cake_shop: {
      const int coin = random(2);
      if (coin == 0) a += 1;
      break;
    }
    case build_kind::grape_ice_shop: {
      const int first = random(4);
      if (first == 0) a += 1;
      const int second = random(4);
      if (second == 0) a += 1;
      break;
    }
    default:
      break;
  }
  return a;
}

void consume_inputs(int b, const tbuild& k) {
  for (int j = 0; j < input_pairs; ++j) {
    if (k.use_item[static_cast<size_t>(j)] != 0) {
      obj_item_dec(b, k.use_item[static_cast<size_t>(j)], k.use_num[static_cast<size_t>(j)]);
    }
  }
}

// Much fuel in a workshop makes a fire likelier.
void fire_risk(int b) {
  const int energy = obj[b].energy;
  if (energy > 0 && energy >= static_cast<int>(get_home_energy_capacity(b) * 0.5)) roll_fire(b, 350 - 3 * energy);
  if (my.challenge == fire_challenge && energy > 0) roll_fire(b, 100);
}

// A fresh household good goes straight to a home short of it nearby.
void take_to_home(int i, int product) {
  tman& p = man[i];
  const tobj& shop = obj[p.target];
  p.koudou = step::go;
  p.work_item = product;
  const int home = find_near_home_with_room(product, shop.cx, shop.cy, new_product_home_reach);
  if (home >= 1 && carry_from_store(i, p.target, product) >= 1) {
    approach_obj(i, home);
    p.life_obj = home;
    const std::string name = get_item_name(product);
    add_man_log(i, "I found house of need +" + name, name + "の不足家" + get_obj_name(home) + "を発見");
    p.work = work_state::goods_to_house;
    return;
  }
  p.work_item = 0;
  set_man_rest(i, 1000);
  p.koudou = step::start;
}

void finish_run(int i) {
  tman& p = man[i];
  const int b = p.target;
  const tbuild& k = workplace_kind(i);
  const int product = product_of(i);
  const std::string name = get_item_name(product);
  p.work_n = 0;
  add_man_log(i, "Completed", name + "が完成");
  const tjob& job = job_table[p.job];
  const int coin = random(2);
  const std::string& sound = job.se_make.empty() || coin == 0 ? job.se_done : job.se_make;
  if (!sound.empty()) play_se_at_pitch(sound, p.x, p.y);
  consume_inputs(b, k);
  const int a = run_amount(obj[b].build);
  obj_item_add(b, product, a);
  add_man_log(i, "Done", get_obj_name(b) + "に納品");
  count_made(product, a);
  obj[b].link = add_capped(obj[b].link, a, saved_limit::total);
  fire_risk(b);
  if (k.to_home < 1) {
    p.koudou = step::start;
    return;
  }
  take_to_home(i, product);
}

void produce(int i) {
  tman& p = man[i];
  p.pose = 2;
  if (get_game_msec_since(p.idle_time) < tick_ms) return;
  p.idle_time = now_days();
  add_man_log(i, "In production", get_item_name(product_of(i)) + "の製作中");
  p.work_n = add_capped(p.work_n, 1, saved_limit::amount);
  const int coin = random(2);
  if (coin == 0 && starved_by_work(i, 1)) return;
  const int make = workplace_kind(i).make_work;
  const int needed = p.tool_life >= 1 ? make - (make / 5 + 1) : make;
  if (p.work_n < needed) return;
  finish_run(i);
}

// 1 when the step ends, 0 while he walks to the workshop.
int production_turn(int i) {
  tman& p = man[i];
  switch (p.koudou) {
    case step::go:
      job_go_to_workplace(i);
      return 1;
    case step::arrive: {
      const int at = job_at_workplace(i);
      if (at == 0) return 0;
      if (at < 0) return 1;
      p.koudou = step::fuel;
      [[fallthrough]];
    }
    case step::fuel:
      if (workplace_kind(i).fuel_use > 0 && job_fuel_check(i, 0.5, 5) == 0) return 1;
      p.koudou = step::start;
      [[fallthrough]];
    case step::start:
      start_run(i);
      return 1;
    case step::produce:
      produce(i);
      return 1;
    default:
      return 1;
  }
}

}  // namespace

int step_production_job(int i) {
  int answer = 1;
  if (!branch_runs(i, answer)) return answer;
  return production_turn(i);
}
