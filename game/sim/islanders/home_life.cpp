// Home life: going home when hungry, meals, fetching food and fuel, carrying the
// garbage out, the hospital, drinks, and leaving for work again.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/capped.h"
#include "game/core/core.h"
#include "game/world/calendar.h"
#include "game/map/cells.h"
#include "game/map/queries.h"
#include "game/map/renderer.h"
#include "game/world/action_steps.h"
#include "game/sim/islanders/behaviour.h"
#include "game/world/census.h"
#include "game/sim/things/fire.h"
#include "game/sim/islanders/home.h"
#include "game/world/home_states.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/town/percent.h"
#include "game/sim/islanders/rest.h"
#include "game/sim/islanders/searches.h"
#include "game/sim/town/stores.h"
#include "game/sim/work/work.h"
#include "game/world/thing_steps.h"
#include "game/world/work_states.h"
#include "platform/clock.h"
#include "platform/random.h"

using namespace home_state;

namespace {
// my.challenge value that makes stay_at_home roll for fire once fuel reaches 30% of capacity
// instead of 90%.
constexpr int challenge_fire_island = 6;
// my.challenge value under which every counted bite adds one unit of garbage to the home.
constexpr int challenge_garbage_island = 7;
// Index into my.event_state; while that entry is 1 or more, a counted bite adds garbage one time
// in ten.
constexpr int request_garbage = 113;
// Search range passed to find_store_with_room, both from where he stands and from his home.
constexpr int garbage_reach = 400;
// Garbage units one carried thing takes out of a home, and the units per thing when garbage is
// scattered.
constexpr int garbage_per_thing = 30;
// Wait in milliseconds after each bite, so a meal goes one unit at a time.
constexpr int bite_ms = 100;

void log(int i, const std::string& en, const std::string& ja) { add_man_log(i, en, ja); }

// True only when is_man_near_obj reports exactly 1 for building b.
bool at_building(int i, int b) { return is_man_near_obj(i, b) == 1; }

// Links both ways: the man records the thing, and the thing records its carrier.
void carry(int i, int t) {
  man[i].carry = t;
  thing[t].carrier = i;
}

// Clears the carried thing: it has been used up.
void use_up_carried(tman& p, int left) {
  if (p.carry >= 1) remove_thing(p.carry);
  p.carry = left;
}

// One unit of the kind out of store b, carried; false (and he stays) when no
// thing could be made for it.
bool take_from_store(int i, int b, int item) {
  // A negative result means no thing was made; man[i].carry is then left as it was.
  const int t = carry_from_store(i, b, item);
  if (t < 0) {
    log(i, "ITEM generation failure", "ITEM生成失敗");
    return false;
  }
  carry(i, t);
  return true;
}

// Sets off toward the home, then sets the state and a 500 rest, so the walk starts on a later
// step.
void head_home_with(int i, int state, const char* en, const char* ja) {
  tman& p = man[i];
  approach_obj(i, p.house);
  p.home = state;
  set_man_rest(i, 500);
  log(i, en, ja);
}

// The lower the stomach, the sooner he goes home; for example a stomach of 40 triggers after 420
// seconds since home_time through the 50/419 clause, and a stomach above 75 never triggers.
void go_home_triggers(tman& p) {
  const long long s = get_game_sec_since(p.home_time);
  if ((p.stomach <= 75 && s > 899) || (p.stomach <= 50 && s > 419) || (p.stomach <= 25 && s > 179) ||
      (p.stomach <= 10 && s > 59) || (p.stomach <= 5 && s > 29))
    p.home = go_home;
}

// Clears work and drops any carried thing first; he walks home even when head_for_obj fails, with
// a notice in dev mode only.
void start_home(int i) {
  tman& p = man[i];
  p.work = work_state::none;
  p.koudou = job_step::go;
  drop_man_thing(i);
  if (head_for_obj(i, p.house)) {
    log(i, "go back home", "家に帰る");
  } else if (is_dev_mode()) {
    const std::string line = "帰宅 > " + get_man_name(i) + "が" + get_obj_name(p.house) + "に到達できないが目指してみる";
    add_message_ex(line, line, "yellow", "", i, p.house);
  }
  p.home = walk_home;
}

// 1 when the step ends.
int arrive_home(int i) {
  tman& p = man[i];
  if (!is_man_near_dest(i)) return 0;
  if (!at_building(i, p.house)) {
    p.home = idle;
    if (p.target < 1) {
      set_man_rest(i, 5000);
      p.home = try_home_again;
      return 1;
    }
    p.home_time = now_days();
    approach_obj(i, p.target);
    log(i, "I can not go home,For the time being to work place", "家に帰れない....とりあえず仕事場へ");
    return 0;
  }
  log(i, "I came back home", "帰宅");
  p.home = at_home;
  return 0;
}

// counter is a pointer to a tman member, so one routine serves coat, boots and tool. It equips
// only when stock remains, the counter is 0 (nothing worn) and age is over 11. A nonzero
// obj_item_dec result leaves him unequipped.
void equip(int i, int item, int tman::*counter, const char* en, const char* ja) {
  tman& p = man[i];
  if (get_obj_item_stock(p.house, item) <= 0 || p.*counter != 0 || p.age <= 11) return;
  if (obj_item_dec(p.house, item, 1) != 0) return;
  p.*counter = item_table[item].effect_val;
  log(i, en, ja);
}

void settle_at_home(int i) {
  tman& p = man[i];
  equip(i, item_kind::wool_coat, &tman::coat_life, "Wear a fur coat", "毛皮のコートを着用");
  equip(i, item_kind::boots, &tman::boots_life, "I wore boots", "ブーツを履いた");
  equip(i, item_kind::tool, &tman::tool_life, "I Equipped with tools", "道具を身に着けた");
  // Birth monuments within the monument's own radius of his house.
  const int monuments =
      count_build_near_obj(build_kind::birth_monument, p.house, build_table[build_kind::birth_monument].radius);
  // Made wide and kept where the island file takes it back, whatever the level.
  p.monument_bonus = clamp_to_int((int64_t{my.offering_level[build_kind::birth_monument]} + 1) * monuments, 0,
                                  saved_limit::amount);
  // Any flag in range gives 1; more flags add nothing.
  p.flag_bonus =
      count_build_near_obj(build_kind::island_flag, p.house, build_table[build_kind::island_flag].radius) >= 1 ? 1 : 0;
  p.home_time = now_days();
  p.home = meal;
  set_man_rest(i, 1000);
}

// Fuller stomachs eat only from fuller larders. Example with capacity 100 and 40 food: a stomach
// of 45 eats (40 >= 30), while a stomach of 60 does not (40 < 60).
bool hungry_for_a_bite(int stomach, int food, int cap) {
  // Every bite takes one unit: an empty larder feeds nobody.
  if (food < 1) return false;
  return stomach < 25 || (stomach < 50 && food >= percent_of(cap, 30)) ||
         (stomach < 75 && food >= percent_of(cap, 60)) || (stomach < 100 && food >= percent_of(cap, 75));
}

// Returns a percentage tested against random(100) in take_bite, so values above 100 or below 0 are
// possible. Example: capacity 100 and 20 energy gives (20 + 50) * 100 / 100 = 70. On hard levels
// with 50 or more people the half becomes a third, giving 53.
int warmth(int h) {
  const int energy = obj[h].energy;
  const int cap = get_home_energy_capacity(h);
  // A home that cannot hold fuel is neither warm nor cold.
  int w = 50;
  if (cap > 0) {
    const bool hard = my.play_level >= 5 && my.play_level <= 8 && adults + children >= 50;
    const int half = hard ? cap / 3 : cap / 2;
    // The 64-bit product keeps energy * 100 from overflowing int.
    w = static_cast<int>(static_cast<long long>(energy + half) * 100 / cap);
  }
  // Indexed by play_level 1 to 8; any other level gets no penalty. Snow and winter each subtract
  // it, so a snowy winter at level 8 costs 38.
  static constexpr int cold_penalty[] = {0, 3, 5, 7, 8, 10, 13, 16, 19};
  const int penalty = my.play_level >= 1 && my.play_level <= 8 ? cold_penalty[my.play_level] : 0;
  if (my.weather == weather_kind::snow) w -= penalty;
  if (my.season == season::winter) w -= penalty;
  if (my.cold_wave >= 1) w -= 5;
  if (my.cold_wave >= 2) w -= 5;
  if (my.drought >= 1) w += 10;
  if (obj[h].build == build_kind::orange_roof_house) w += 10;
  return w;
}

// A unit of food is spent on every call, even when the warmth or appetite roll then fails.
void take_bite(int i) {
  tman& p = man[i];
  const int h = p.house;
  home_food_add(h, -1);
  const int w = warmth(h);
  if (random(100) < w) {
    // At culture level 0 the appetite roll always passes; otherwise a cleaner home (higher env)
    // raises the chance.
    const int appetite = my.culture_level == 0 ? 100 : obj[h].env + 30;
    if (random(100) < appetite) {
      change_man_satiety(i, 1);
      log(i, "Meals> Stomach Recovery up to " + std::to_string(p.stomach),
          "食事 > お腹 " + std::to_string(p.stomach) + "まで回復");
      int& garbage = obj[h].garbage;
      if (my.event_state[request_garbage] >= 1 && random(10) == 0)
        garbage = add_capped(garbage, 1, saved_limit::amount);
      if (my.challenge == challenge_garbage_island) garbage = add_capped(garbage, 1, saved_limit::amount);
    } else {
      log(i, "Meals> concerned about environment,no appetite", "食事 > 環境が気になり食欲がでなかった..");
    }
  } else {
    log(i, "Meals> It's cold and my stomach doesn't recover", "食事 > 寒くてお腹が回復しない");
  }
  // wait_ms with wait_time sets the pause before the next bite.
  p.wait_ms = bite_ms;
  p.wait_time = now_days();
}

// 1 when the step ends.
int look_for_food(int i) {
  tman& p = man[i];
  const int h = p.house;
  const int food = obj[h].food;
  const int cap = get_home_food_capacity(h);
  // Only a nearly empty stomach looks for loose food, within 80 pixels, that fits the larder's
  // free room.
  if (p.stomach <= 25) {
    const int t = find_near_food_thing_ex(get_home_food_room(h), p.x, 80, p.y);
    if (t >= 0) {
      log(i, "I found a food droped", "落ちている食料を発見");
      p.dest_x = thing[t].x;
      p.dest_y = thing[t].y;
      p.home = to_dropped_food;
      return 1;
    }
  }
  const int src = choose_food_source(i, get_home_food_room(h), pixel_to_cell(p.x), pixel_to_cell(p.y));
  if (src < 0) {
    log(i, "There is no nearby food store", "食料のある食料庫が近辺にない");
    if (p.stomach <= 20) set_man_emote(i, "icon_food.bmp");
    return 0;
  }
  // Without a target he tops up below 85% of capacity. With a target he fetches only below 70%,
  // and only when the roll plus 50 reaches his stomach; at a stomach of 65 the roll must be at
  // least 15.
  if (p.target < 1) {
    if (food < percent_of(cap, 85)) {
      p.home = choose_food;
      return 1;
    }
    return 0;
  }
  const int r = random(30);
  if (r + 50 >= p.stomach && (food < percent_of(cap, 70) || food < 1)) {
    p.home = choose_food;
    return 1;
  }
  return 0;
}

// 1 when the step ends.
int look_for_fuel(int i) {
  tman& p = man[i];
  const int h = p.house;
  const int energy = obj[h].energy;
  const int cap = get_home_energy_capacity(h);
  const int busy = count_housemates_busy(i);
  // Example: capacity 60 with two housemates fetching gives 2 * 30 >= 60, so he leaves it to them.
  if (busy > 0 && busy * 30 >= cap) {
    log(i, "fuel...roommate is picking it.", "燃料探し、同居人が取りに行っているのでやらない");
    return 0;
  }
  if (find_near_service_obj(pixel_to_cell(p.x), pixel_to_cell(p.y)) < 0) {
    log(i, "There is no bunker with fuel nearby", "燃料のある燃料庫が近辺にない");
    if (energy <= 10) set_man_emote(i, "icon_energy.bmp");
    return 0;
  }
  const int low = percent_of(cap, 10), half = percent_of(cap, 50);
  bool fetch = false;
  // Without a target he fetches at half capacity or less. With one he always fetches below 10% or
  // at zero, and up to half capacity only one roll in five.
  if (p.target < 1) {
    fetch = energy <= half;
  } else if (energy < low || energy == 0) {
    fetch = true;
  } else if (energy <= half) {
    fetch = random(5) == 0;
  }
  if (!fetch) return 0;
  p.home = choose_fuel;
  return 1;
}

// 1 when the step ends.
int take_garbage_out(int i) {
  tman& p = man[i];
  tobj& home = obj[p.house];
  const int cap = get_home_garbage_capacity(p.house);
  if (home.garbage < cap / 2 || p.stomach <= 49) return 0;
  const StoreRoom s = find_store_with_room(i, item_kind::garbage, p.x, p.y, garbage_reach);
  if (s.obj >= 1) {
    // The garbage leaves the house only once there is a thing to carry it in.
    const int t = add_thing(item_kind::garbage, p.x, p.y);
    if (t < 0) {
      log(i, "ITEM generation failure", "ITEM生成失敗");
      return 0;
    }
    home.garbage = std::max(home.garbage - garbage_per_thing, 0);
    carry(i, t);
    log(i, "Move to garbage storage", "ゴミ置き場へ移動");
    head_for_store_room(i, s);
    p.home = to_garbage_store;
    return 1;
  }
  log(i, "There is no free space for garbage in the range", "範囲内に空きのゴミ置き場がない。");
  // With no store in range, nothing happens until garbage exceeds capacity.
  if (home.garbage <= cap) return 0;
  home.garbage = cap;
  // With 3 or more garbage things already within 64, the garbage stays clamped at capacity instead
  // of being scattered.
  if (count_near_things_of_kind(item_kind::garbage, p.x, p.y, 64) >= 3) return 0;
  // One thing per 30 units, each offset by the difference of two rolls on each axis. Example:
  // capacity 100 and 130 garbage is clamped to 100, giving 3 things, and the remaining 10 units
  // are cleared with the rest.
  for (int n = home.garbage / garbage_per_thing; n > 0; --n) {
    const int ax = random(3);
    const int bx = random(3);
    const int ay = random(3);
    const int by = random(3);
    add_thing(item_kind::garbage, p.x + ax - bx, p.y + ay - by);
  }
  home.garbage = 0;
  log(i, "There was no place to take the trash, so I threw it around", "ゴミを持っていく場所がないので、周囲へぶちまけた");
  return 0;
}

// Skips children up to 19, stomachs of 90 or more, and pregnancy. One roll in three passes on the
// drink even when all of these allow it.
void drink(int i, int item, int gain, const std::string& en, const std::string& ja) {
  tman& p = man[i];
  if (get_obj_item_stock(p.house, item) < 1 || p.age <= 19 || p.stomach >= 90 || p.pregnant != 0) return;
  if (random(3) == 2) return;
  if (obj_item_dec(p.house, item, 1) != 0) return;
  change_man_satiety(i, gain);
  log(i, en, ja);
}

// 1 when the step ends.
int stay_at_home(int i) {
  tman& p = man[i];
  const int h = p.house;
  if (at_building(i, h) && hungry_for_a_bite(p.stomach, obj[h].food, get_home_food_capacity(h))) {
    take_bite(i);
    return 1;
  }
  set_man_rest(i, 3000);
  if (look_for_food(i) == 1) return 1;
  if (look_for_fuel(i) == 1) return 1;
  if (take_garbage_out(i) == 1) return 1;

  const int energy = obj[h].energy;
  const int cap = get_home_energy_capacity(h);
  const int risky = my.challenge == challenge_fire_island ? 30 : 90;
  // A well-stocked home risks fire; the roll is given capacity + 140.
  if (energy >= percent_of(cap, risky)) roll_fire(h, cap + 140);
  roll_illness(i, 0, 0);

  // An ill islander goes to a hospital within the hospital's radius; with none in range he stays
  // and the visit continues.
  if (p.ill > 0) {
    const int hospital = find_near_obj_of_build(build_kind::hospital, pixel_to_cell(p.x), pixel_to_cell(p.y),
                                                build_table[build_kind::hospital].radius);
    if (hospital >= 1) {
      p.life_obj = hospital;
      p.dest_x = obj[hospital].cx;
      p.dest_y = obj[hospital].cy;
      log(i, "I found a hospital, so I went to the hospital", "病院を発見したので、病院へ");
      p.home = to_hospital;
      return 1;
    }
  }

  // Each drink and the tart are tried in turn on the same call, so one visit can give several.
  drink(i, item_kind::red_beer, 8, "I drank a red beer", "赤ビールを飲んだ");
  drink(i, item_kind::wine, 4, "I drank a " + item_table[item_kind::wine].name, "ワインを飲んだ");
  drink(i, item_kind::vodka, 6, "I drank a " + item_table[item_kind::vodka].name, "ウォッカを飲んだ");
  if (get_obj_item_stock(h, item_kind::tart) >= 1 && p.age > 9 && p.stomach < 90 && random(3) != 2 &&
      obj_item_dec(h, item_kind::tart, 1) == 0) {
    change_man_satiety(i, 5);
    log(i, "I eat a strawberry tart", "苺タルトを食べた");
  }

  p.home = idle;
  log(i, "End of the break at home", "家での休憩終わり");
  // With no target but a job, he is sent to gather.
  if (p.target < 1 && p.job >= 1) p.work = work_state::gather;
  return 0;
}

// life_obj records the chosen store; walk_to_food_store, walk_to_bunker and walk_to_hospital read
// it back.
void go_to_store(int i, int b, int state) {
  tman& p = man[i];
  approach_obj(i, b);
  p.life_obj = b;
  p.home = state;
}

// Searches from the home's cell, not from where he stands as look_for_food does.
void pick_food_store(int i) {
  tman& p = man[i];
  const tobj& home = obj[p.house];
  const int src =
      choose_food_source(i, get_home_food_room(p.house), pixel_to_cell(home.cx), pixel_to_cell(home.cy));
  if (src < 0) {
    log(i, "There is no storage with food", "食料のある倉庫がない");
    // Going back to at_home makes settle_at_home run again on the next call.
    p.home = at_home;
    return;
  }
  go_to_store(i, src, to_food_store);
  log(i, "to Nearby stocked food storage," + obj[src].name, "近くの在庫のある食料庫(" + obj[src].name_j + ")へ");
}

void give_up_store(int i, const char* en, const char* ja, int rest) {
  log(i, en, ja);
  set_man_rest(i, rest);
  // nudge_man_dest moves his destination before he returns to the at_home state.
  nudge_man_dest(i);
  man[i].home = at_home;
}

// The kind to take from the food store, or 0 when he goes back empty-handed.
int pick_food_item(int i, int b) {
  const tobj& o = obj[b];
  const tbuild& k = build_table[o.build];
  const int first = k.store_item[0], second = k.store_item[1], third = k.store_item[2];
  const int p1 = get_obj_product1_stock(b), p2 = get_obj_product2_stock(b);
  const bool locked = o.lock >= 1;
  const int r = random(3);
  if (!(r < 2 && (p1 >= 1 || p2 >= 1))) {
    if (item_table[third].edible >= 1 && get_obj_product3_stock(b) >= 1 && !locked) return third;
  }
  const int coin = random(2);
  const bool second_unusable = second == 0 || item_table[second].name.empty() || item_table[second].edible < 1 ||
                               p2 < 1 || locked;
  if ((coin == 0 && p1 >= 1) || second_unusable) {
    if (p1 >= 1 && !locked) return first;
    if (locked)
      give_up_store(i, "I returned because the food storage was locked", "食料庫がLOCKされていたので戻る", 3000);
    else
      give_up_store(i, "I returned because the food storage was empty", "食料庫が空だったので戻る", 3000);
    return 0;
  }
  return second;
}

// 1 when the step ends.
int walk_to_food_store(int i) {
  tman& p = man[i];
  const int b = p.life_obj;
  // The emptiness check runs only every 30 frames, staggered by i, so islanders do not all check
  // on the same frame.
  if ((i + frame_no) % 30 == 0 && get_obj_product1_stock(b) < 1 && get_obj_product2_stock(b) < 1 &&
      get_obj_product3_stock(b) < 1) {
    log(i, "I go another search because the food storage was empty", "食料庫が空なので、別のを探す");
    set_man_rest(i, 1000);
    nudge_man_dest(i);
    p.home = choose_food;
    return 0;
  }
  if (!is_man_near_dest(i)) return 0;
  // A building that is no longer a food store sends him to choose again.
  if (build_table[obj[b].build].food_store == 0) {
    p.home = choose_food;
    return 1;
  }
  if (!at_building(i, b)) {
    give_up_store(i, "I returned because I didn't have the desired food storage", "目的の食料庫がなかったので戻る",
                  5000);
    return 0;
  }
  const int item = pick_food_item(i, b);
  // A result of 0 means pick_food_item has already sent him back.
  if (item == 0) return 0;
  // If no thing was made he keeps this state and tries again on the next call.
  if (!take_from_store(i, b, item)) return 0;
  // Curry that is the store's first item is eaten on the spot. work_n is reset to count the bites
  // in eat_at_restaurant.
  if (item == item_kind::curry && item == build_table[obj[b].build].store_item[0]) {
    log(i, "Eat it here", "この場で食べます");
    p.meal_time = now_days();
    p.home = eat_out;
    p.work_n = 0;
    nudge_man_dest(i);
    set_man_rest(i, 2000);
    return 1;
  }
  head_home_with(i, home_with_food, "Go home because I got food at the food storage", "食料庫で食べ物をゲットしたので家へ");
  return 1;
}

// Each call gives one satiety point. Carried curry allows 25 bites, anything else 1. With curry,
// work_n reaches 26 before the meal ends, so it gives 26 calls of one point each, within the
// satiety cap of 100.
void eat_at_restaurant(int i) {
  tman& p = man[i];
  p.work_n = add_capped(p.work_n, 1, saved_limit::amount);
  change_man_satiety(i, 1);
  log(i, "Meals> Stomach Recovery up to " + std::to_string(p.stomach),
      "食事 > お腹 " + std::to_string(p.stomach) + "まで回復");
  const int bites = p.carry >= 1 && thing[p.carry].item == item_kind::curry ? 25 : 1;
  if (p.work_n <= bites) return;
  use_up_carried(p, -1);
  set_man_rest(i, 500);
  p.home = ate_out;
}

// 1 when the step ends.
int fetch_dropped_food(int i) {
  tman& p = man[i];
  const int room = get_home_food_room(p.house);
  // Every 30 frames it checks that food is still within 32 pixels of the destination.
  if ((i + frame_no) % 30 == 0 && find_near_food_thing_ex(room, p.dest_x, 32, p.dest_y) < 0) {
    log(i, "I lost sight of the desired item", "目的物を見失ったので再検索");
    p.home = meal;
    return 1;
  }
  // Arrival means a Manhattan distance no greater than half his size plus one; the pickup then
  // searches within his full size.
  if (std::abs(p.x - p.dest_x) + std::abs(p.y - p.dest_y) <= p.size / 2 + 1) {
    const int t = find_near_food_thing_ex(room, p.x, p.size, p.y);
    if (t < 0) {
      log(i, "I lost sight of foods", "到達地点に食べ物がなかったので探索に戻る");
      p.home = meal;
      return 0;
    }
    carry(i, t);
    head_home_with(i, home_with_food, "Got home because I got food", "食べ物をゲットしたので家へ");
    return 0;
  }
  // A lost flag means the spot cannot be reached; he clears it and goes back to the meal state.
  if (p.lost >= 1) {
    p.lost = 0;
    log(i, "Unreachable place", "到達できない場所のようなので戻る");
    p.home = meal;
  }
  return 0;
}

// Searches from where he stands, unlike pick_food_store.
void pick_bunker(int i) {
  tman& p = man[i];
  const int b = find_near_service_obj(pixel_to_cell(p.x), pixel_to_cell(p.y));
  if (b < 0) {
    log(i, "There is no bunker with fuel, break end", "燃料のある燃料庫がない、休憩おわり");
    p.home = at_home;
    return;
  }
  go_to_store(i, b, to_bunker);
  log(i, "go to near stock bunkers,(" + obj[b].name + ")", "近くの在庫のある燃料庫(" + obj[b].name_j + ")へ");
}

// 1 when the step ends.
int walk_to_bunker(int i) {
  tman& p = man[i];
  const int b = p.life_obj;
  // Checked on every call. If the store runs out while he is on the way, he heads home
  // empty-handed.
  if (get_obj_product1_stock(b) < 1) {
    log(i, "There is no bunker with fuel, break end", obj[b].name_j + "の燃料がなくなったので、家へ");
    approach_obj(i, p.house);
    p.home = home_empty_handed;
    return 0;
  }
  if (!is_man_near_dest(i)) return 0;
  const tbuild& k = build_table[obj[b].build];
  if (k.fuel_store == 0) {
    p.home = choose_fuel;
    return 1;
  }
  if (!at_building(i, b)) {
    give_up_store(i, "I returned because I didn't have the desired bunker", "目的の燃料庫がなかったので戻る", 5000);
    return 0;
  }
  // The fuel is the store's first listed item, and its own stock is checked again on arrival.
  const int fuel = k.store_item[0];
  if (get_obj_item_stock(b, fuel) < 1) {
    give_up_store(i, "I returned because the bunker was empty", "燃料庫が空だったので戻る", 5000);
    return 0;
  }
  if (!take_from_store(i, b, fuel)) return 0;
  head_home_with(i, home_with_fuel, "I got a fuel at the bunker so I went home", "燃料庫で燃料をゲットしたので家へ");
  return 1;
}

// What he says bringing food or fuel home.
struct HomeDelivery {
  bool fuel;
  const char* no_home_en;
  const char* no_home_ja;
  const char* done_en;
  const char* done_ja;
  const char* full_en;
  const char* full_ja;
};
constexpr HomeDelivery food_delivery{false,
                                     "I came home with food, but there was no home",
                                     "食料を持って家に戻ったのに、家がなかった",
                                     "I got my food back home",
                                     "食料を持って家に戻った",
                                     "The food for my house was already full",
                                     "すでに家の食料は一杯だった"};
constexpr HomeDelivery fuel_delivery{true,
                                     "I got home with fuel but there was no home",
                                     "燃料を持って家に戻ったのに、家がなかった",
                                     "I got home with fuel",
                                     "燃料を持って家に戻った",
                                     "The fuel for the house was already full",
                                     "すでに家の燃料は一杯だった"};

// Any free unit counts as room. home_food_add and home_energy_add keep the result within capacity,
// so capacity 100, 95 food and an item worth 20 ends at 100. With nothing carried, no food or fuel
// is added but the done message is still logged.
void bring_home(int i, const HomeDelivery& d) {
  tman& p = man[i];
  if (!is_man_near_dest(i)) return;
  if (!at_building(i, p.house)) {
    drop_man_thing(i);
    log(i, d.no_home_en, d.no_home_ja);
    p.home = idle;
    return;
  }
  const int h = p.house;
  const bool room = d.fuel ? obj[h].energy < get_home_energy_capacity(h) : obj[h].food < get_home_food_capacity(h);
  if (room) {
    if (p.carry >= 1) {
      const int item = thing[p.carry].item;
      if (d.fuel)
        home_energy_add(h, item_table[item].value);
      else
        home_food_add(h, get_food_value(item));
    }
    use_up_carried(p, -1);
    log(i, d.done_en, d.done_ja);
  } else {
    log(i, d.full_en, d.full_ja);
    // With the home full, the thing is dropped where he stands instead of being stored.
    drop_man_thing(i);
  }
  p.home = at_home;
  // Resetting home_time restarts the countdown in go_home_triggers.
  p.home_time = now_days();
}

// 1 when the step ends.
int walk_to_hospital(int i) {
  tman& p = man[i];
  if (is_man_near_dest(i)) {
    if (!at_building(i, p.life_obj)) {
      p.home = idle;
      return 0;
    }
    log(i, "Medical examination at the hospital", "病院で診察");
    set_man_rest(i, 5000);
    p.home = at_hospital;
    return 1;
  }
  if (p.lost >= 1) {
    p.lost = 0;
    log(i, "Why a hospital in an unreachable place?", "なぜか到達できない場所に病院？");
    p.home = idle;
    return 1;
  }
  return 0;
}

// The notice and sound play only if he was still ill; in either case he returns to idle.
void cured_at_hospital(int i) {
  tman& p = man[i];
  if (p.ill > 0) {
    p.ill = 0;
    log(i, "The disease has been cured!", "病気が治った！");
    play_se("drop.wav");
    add_message_ex(p.name + " is cured.", p.name_j + "は病気から回復した", "silver", "cure.bmp", i, 0);
  }
  p.home = idle;
  set_man_rest(i, 1000);
}

// 1 when the step ends.
int deliver_garbage(int i) {
  tman& p = man[i];
  if (!is_man_near_dest(i)) return 0;
  const int b = p.life_obj;
  // Each failure drops the carried thing and sends him home.
  auto give_up = [&](const std::string& en, const std::string& ja) {
    log(i, en, ja);
    drop_man_thing(i);
    p.home = go_home;
  };
  if (p.lost >= 1) {
    p.lost = 0;
    give_up("Storage is too far", "置き場が遠すぎるので放置する");
    return 0;
  }
  if (p.carry <= 0) {
    give_up("I do not have an item for some time", "いつの間にかゴミを持っていないので戻る");
    return 0;
  }
  if (!at_building(i, b)) {
    give_up("I could not find " + obj[b].name, obj[b].name_j + "が消滅したので、戻る");
    return 0;
  }
  // The store cell is map_d at work_x, work_y; its grow counts the garbage held there, up to the
  // building's capacity.
  tcell& c = map_d[p.work_x][p.work_y];
  if (c.grow < build_table[obj[b].build].capacity) {
    log(i, "Delivery completed", "置き場へ届けた");
    play_item_se(item_kind::garbage, p.x, p.y);
    c.grow += 1;
    // Clears the carried thing and sets carry to 0.
    use_up_carried(p, 0);
    redraw_cell(p.work_x, p.work_y);
    p.home = go_home;
    return 0;
  }
  log(i, "The material storage was full", "材料置き場が一杯だったので材料置き場を探す");
  const tobj& home = obj[p.house];
  // A full store starts a new search from the home's cell. The state stays to_garbage_store, so
  // arrival at the new store is handled here again.
  const StoreRoom s = find_store_with_room(i, item_kind::garbage, home.cx, home.cy, garbage_reach);
  if (s.obj >= 1) {
    log(i, "Move to garbage storage", "ゴミ置き場へ移動");
    head_for_store_room(i, s);
    return 1;
  }
  log(i, "There is no free space in the range", "範囲内に空きの置き場がないのて戻る");
  // With no store found he keeps the thing; start_home drops it.
  p.home = go_home;
  return 0;
}

// 1 when the step ends.
int try_home_once_more(int i) {
  tman& p = man[i];
  // pass_wait is set to 150 before every attempt.
  p.pass_wait = 150;
  const CellPoint c = find_reachable_obj_cell(i, p.house);
  // A result of -1, -1 means no reachable cell of the house was found.
  if (c.x == -1 && c.y == -1) {
    log(i, "I couldn't go home", "やっぱり家に帰れない");
    set_man_rest(i, 5000);
    p.home = give_home_up;
    return 1;
  }
  p.dest_x = c.x;
  p.dest_y = c.y;
  log(i, "go back home", "家に帰る");
  // walk_home checks arrival again. If it fails again with no target, he comes back here, so the
  // loop repeats until no cell is found.
  p.home = walk_home;
  return 0;
}

void leave_home(int i) {
  tman& p = man[i];
  remove_man_from_home(i);
  log(i, "I couldn't go home, so I left home.", "家に帰れないので、家を出ました");
  if (is_dev_mode()) add_message_color(p.name_j + "が家に帰れない", p.name_j + "が家に帰れない", "yellow");
  p.home = idle;
}
}  // namespace

// The states are tested in a fixed order within one call, so a handler that moves him to a
// later-tested state runs that state in the same call; for example choose_food goes straight to
// to_food_store. A move to an earlier-tested state, such as bring_home setting at_home, waits for
// the next call.
int step_home_life(int i) {
  tman& p = man[i];
  if (p.home == idle) go_home_triggers(p);
  if (p.home == go_home) start_home(i);
  if (p.home == walk_home && arrive_home(i) == 1) return 1;
  if (p.home == at_home) settle_at_home(i);
  if (p.home == meal && stay_at_home(i) == 1) return 1;
  if (p.home == choose_food) pick_food_store(i);
  if (p.home == to_food_store && walk_to_food_store(i) == 1) return 1;
  if (p.home == home_with_food) bring_home(i, food_delivery);
  if (p.home == eat_out) eat_at_restaurant(i);
  if (p.home == ate_out) {
    log(i, "Yam yam,ok,I will go home", "あーおいしかった！ 家に戻ろう");
    p.home = go_home;
  }
  if (p.home == to_dropped_food && fetch_dropped_food(i) == 1) return 1;
  if (p.home == choose_fuel) pick_bunker(i);
  if (p.home == to_bunker && walk_to_bunker(i) == 1) return 1;
  if (p.home == home_with_fuel) bring_home(i, fuel_delivery);
  // Once he reaches his destination, being at his house lets him settle there; otherwise he goes
  // to try_home_again.
  if (p.home == home_empty_handed && is_man_near_dest(i)) p.home = at_building(i, p.house) ? at_home : try_home_again;
  if (p.home == to_hospital && walk_to_hospital(i) == 1) return 1;
  if (p.home == at_hospital) cured_at_hospital(i);
  if (p.home == to_garbage_store && deliver_garbage(i) == 1) return 1;
  if (p.home == try_home_again && try_home_once_more(i) == 1) return 1;
  if (p.home == give_home_up) leave_home(i);
  // Returns 0 once the state is idle or any value at or below it, and 1 otherwise.
  return p.home <= idle ? 0 : 1;
}
