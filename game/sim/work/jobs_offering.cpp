// The offering manager brings a monument's offered goods in until the level is
// cleared; the Ark maker feeds food into the Ark convert factory, which turns
// a full store of food into one Ark.
#include <algorithm>
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/job_ids.h"
#include "game/core/capped.h"
#include "game/core/core.h"
#include "game/effects/spawn.h"
#include "game/map/cells.h"
#include "game/map/queries.h"
#include "game/world/action_steps.h"
#include "game/sim/islanders/home.h"
#include "game/sim/work/job_steps.h"
#include "game/sim/work/jobs.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/islanders/rest.h"
#include "game/sim/town/stores.h"
#include "game/sim/work/work.h"
#include "game/world/thing_steps.h"
#include "game/world/work_states.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {

namespace offering {
// These are values of the monument's link field; offering_work leaves the job on any value other
// than open.
constexpr int open = 1;
constexpr int cleared = 2;
}  // namespace offering
constexpr int last_offering_level = 3;  // levels 0..2 can be cleared

// On the way to a store he looks at its stock only every this many frames,
// staggered by index.
constexpr int stock_look_period = 30;
// These are store lock values: above lock_half nothing is taken from the store, and only lock_full
// is reported as locked.
constexpr int lock_half = 1;
constexpr int lock_full = 2;

namespace step = offering_step;

// Both jobs: step 0 and the arrival with "Preparing"; true when it was one of them.
bool shared_steps(int i) {
  tman& p = man[i];
  if (p.koudou == step::go) {
    job_go_to_workplace(i);
    return true;
  }
  if (p.koudou != step::arrive) return false;
  // He stays at arrive until job_at_workplace returns 1; the function still returns true, so the
  // job's own turn does nothing that frame.
  if (job_at_workplace(i) == 1) {
    add_man_log(i, "Preparing", "準備中");
    p.koudou = step::work;
    set_man_rest(i, 1000);
  }
  return true;
}

void clear_offering(int i) {
  tman& p = man[i];
  const int b = p.target;
  // The level is read before the clear, and the message shows it counted from 1: level 0 shows as
  // Lv1.
  const int level = my.offering_level[obj[b].build];
  obj[b].link = offering::cleared;
  play_se("quest_item.wav");
  const std::string name = get_obj_name(b);
  const std::string lv = std::to_string(level + 1);
  add_message_ex("Cleared offering Lv" + lv + " for " + name + "!", name + "へのお供え物Lv" + lv + "を達成！",
                 "yellow2", "icon_osonae.bmp", 0, b);
  my.offering_clears = add_capped(my.offering_clears, 1, saved_limit::total);
  // One worker is taken off the monument, if it has any.
  if (count_obj_workers(b) >= 1) remove_obj_worker(b);
  p.koudou = step::go;
  p.work = work_state::none;
}

void offering_work(int i) {
  tman& p = man[i];
  const tobj& o = obj[p.target];
  if (o.link != offering::open) {
    add_man_log(i, "change to freeman by no offering", "もうお供えしていないので無職に");
    release_man_job(i);
    return;
  }
  // item[1] is the offered kind and item_num[3] the amount asked.
  p.work_item = o.item[1];
  // Only the whole amount asked, in the building at once, clears the level.
  if (get_obj_item_stock(p.target, o.item[1]) < o.item_num[3]) {
    fetch_for_workplace(i, p.work_item, "I'm looking for ");
    return;
  }
  // At level 3 or above nothing is cleared, and the step stays at work.
  if (my.offering_level[o.build] < last_offering_level) clear_offering(i);
}

void show_food_gauge(tobj& o) {
  o.gauge_state[food_gauge_on] = 1;
  o.gauge_time[food_gauge_time] = now_days();
}

void convert_to_ark(int i) {
  tman& p = man[i];
  tobj& o = obj[p.target];
  add_man_log(i, "The maximum food value was reached, so we converted to Ark....!", "食料値が最大に達したので、Arkに変換....!");
  add_effect(o.cx, o.cy, effect::convert_rays, "");
  add_ark("Ark converted in " + get_obj_name(p.target), 1);
  o.link = add_capped(o.link, 1, saved_limit::total);
  // Food goes back to zero after each Ark, so the next Ark starts from empty; link counts the Arks
  // made.
  o.food = 0;
  show_food_gauge(o);
  my.ark_converted = add_capped(my.ark_converted, 1, saved_limit::total);
  // When starved_by_work returns true, the rest below is skipped.
  if (starved_by_work(i, 1)) return;
  set_man_rest(i, 5000);
}

void ark_work(int i) {
  tman& p = man[i];
  const tobj& o = obj[p.target];
  if (o.food >= get_home_food_capacity(p.target)) {
    convert_to_ark(i);
    return;
  }
  // Food stores are searched from the factory's cell within the workplace radius.
  const int store = choose_food_source_near(pixel_to_cell(o.cx), pixel_to_cell(o.cy), workplace_kind(i).radius);
  if (store < 1) {
    add_man_log(i, "There is no storage with food", "食料のある倉庫がない");
    set_man_emote(i, "mark_food.bmp");
    set_man_rest(i, 10000);
    // With no store found he rests and goes back to arrive, which through shared_steps checks the
    // arrival again before the next try.
    p.koudou = step::arrive;
    return;
  }
  approach_obj(i, store);
  // life_obj holds the chosen store for walk_to_store and take_food.
  p.life_obj = store;
  const std::string name = get_obj_name(store);
  add_man_log(i, "to Nearby stocked food storage," + name, "近くの在庫のある食料庫(" + name + ")へ");
  p.koudou = step::to_store;
}

void turn_back(int i, const std::string& en, const std::string& jp, int rest) {
  // Every failed trip goes back to work, which picks a store afresh.
  add_man_log(i, en, jp);
  set_man_rest(i, rest);
  nudge_man_dest(i);
  man[i].koudou = step::work;
}

bool store_emptied(int s) {
  // Negative stocks count as zero; the store counts as emptied only when all three together are
  // under 1.
  return std::max(0, get_obj_product1_stock(s)) + std::max(0, get_obj_product2_stock(s)) +
             std::max(0, get_obj_product3_stock(s)) <
         1;
}

// Which of the store's three products he takes: the third now and then when it
// is edible, else the first or the second.
void take_food(int i) {
  tman& p = man[i];
  const int s = p.life_obj;
  const tobj& store = obj[s];
  const tbuild& k = build_table[store.build];
  const int p1 = get_obj_product1_stock(s), p2 = get_obj_product2_stock(s), p3 = get_obj_product3_stock(s);
  int chosen = -1;
  const int draw = random(3);
  // On one draw in three, or always when products 1 and 2 are both out of stock, the third product
  // is tried; it must be edible, in stock, and locked no more than lock_half.
  if (!(draw != 0 && p1 + p2 > 0)) {
    if (item_table[k.store_item[2]].edible >= 1 && p3 >= 1 && store.lock <= lock_half) chosen = 2;
  }
  if (chosen < 0) {
    const int coin = random(2);
    const int k2 = k.store_item[1];
    const bool second_unusable = k2 == 0 || item_table[k2].edible < 1 || p2 < 1 || store.lock > lock_half;
    // Otherwise the first product is picked on coin 1 when it is in stock, or whenever the second
    // is missing, inedible, out of stock or locked; in every other case the second is picked.
    chosen = (coin == 1 && p1 > 0) || second_unusable ? 0 : 1;
    // The first product picked this way may itself be empty or locked; he then turns back, and
    // gives the locked message only at lock_full.
    if (chosen == 0 && (p1 < 1 || store.lock > lock_half)) {
      if (store.lock == lock_full) {
        turn_back(i, "I returned because the food storage was locked", "食料庫がLOCKされていたので戻る", 5000);
      } else {
        turn_back(i, "I returned because the food storage was empty", "食料庫が空だったので戻る", 5000);
      }
      return;
    }
  }
  // The thing comes first: with the thing table full nothing leaves the store.
  if (carry_from_store(i, s, k.store_item[static_cast<size_t>(chosen)]) < 1) {
    turn_back(i, "ITEM generation failure", "ITEM生成失敗", 5000);
    return;
  }
  approach_obj(i, p.target);
  set_man_rest(i, 500);
  p.koudou = step::back_with_food;
  add_man_log(i, "Go back because I got food at the food storage", "食料庫で食べ物をゲットしたので戻る");
}

void walk_to_store(int i) {
  tman& p = man[i];
  const int s = p.life_obj;
  // A store index out of range sends him back to work.
  if (s < 1 || s > obj.last) {
    p.koudou = step::work;
    return;
  }
  // Store i's stock is checked every 30 frames on the way, staggered by i.
  if ((i + frame_no) % stock_look_period == 0 && store_emptied(s)) {
    turn_back(i, "I go another search because the food storage was empty", "食料庫が空なので、別のを探す", 1000);
    return;
  }
  if (!is_man_near_dest(i)) return;
  // A store that has lost its name, or is no longer a food store, sends him back to work.
  if (obj[s].name.empty() || build_table[obj[s].build].food_store == 0) {
    p.koudou = step::work;
    return;
  }
  if (is_man_near_obj(i, s) != 1) {
    turn_back(i, "I returned because I didn't have the desired food storage", "目的の食料庫がなかったので戻る", 5000);
    return;
  }
  take_food(i);
}

void back_with_food(int i) {
  const int at = workplace_arrival(i);
  if (at == 0) return;
  tman& p = man[i];
  if (at < 0) {
    // He drops what he carries when the workplace is gone.
    drop_man_thing(i);
    add_man_log(i, "I was back with food, but there was no obj", "食料を持って戻ったのに、仕事場がなかった");
    p.koudou = step::go;
    return;
  }
  tobj& o = obj[p.target];
  const int capacity = workplace_kind(i).capacity;
  // At full capacity the carried food is dropped, not added.
  if (o.food >= capacity) {
    add_man_log(i, "The food for my house was already full", "すでに食料は一杯だった");
    drop_man_thing(i);
    p.koudou = step::work;
    return;
  }
  // The last item is cut to what the factory takes.
  if (p.carry >= 1) {
    // Worked case: food 90, capacity 100, and an item worth 25 give min(115, 100) = 100.
    o.food = std::min(o.food + get_food_value(thing[p.carry].item), capacity);
    remove_thing(p.carry);
  }
  show_food_gauge(o);
  // carry is set to -1 even when nothing was carried.
  p.carry = -1;
  add_man_log(i, "I got my food back obj", "食料を持って戻った");
  p.koudou = step::work;
  // The result of starved_by_work is not used; the step is already set to work.
  starved_by_work(i, 1);
}

void offering_turn(int i) {
  // Each job handles go and arrive in shared_steps first; the steps that remain are its own.
  if (shared_steps(i)) return;
  if (man[i].koudou == step::work) offering_work(i);
}

void ark_turn(int i) {
  if (shared_steps(i)) return;
  switch (man[i].koudou) {
    case step::work:
      ark_work(i);
      break;
    case step::to_store:
      walk_to_store(i);
      break;
    case step::back_with_food:
      back_with_food(i);
      break;
    default:
      break;
  }
}

}  // namespace

// The offering manager and the Ark maker share this entry: run_two_job_branch is given
// job_id::offering_manager, with offering_turn first and ark_turn second.
int step_offering_ark_job(int i) {
  return run_two_job_branch(i, job_id::offering_manager, offering_turn, ark_turn);
}
