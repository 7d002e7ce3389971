// The carrier's tours (loose things to stores, food and fuel to homes, household
// goods), and the deliveries of household goods and fuel to homes that workers
// of full workshops make.
#include "game/sim/work/carrier.h"

#include <algorithm>
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/map/cells.h"
#include "game/map/queries.h"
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

// The percentage handed to find_near_home_short_of_food on every food search of the carrier.
constexpr int half_full_percent = 50;
constexpr int pickup_near_reach = 112;      // pixels around the carrier
constexpr int pickup_store_reach = 400;     // pixels from the thing, when he passes by
constexpr int tour_store_reach = 320;       // pixels from the thing, on a pickup tour
constexpr int delivery_house_reach = 320;   // pixels around him once he has the goods
constexpr int goods_reach = 192;            // pixels around the workplace
constexpr int home_fuel_reach = 160;        // pixels around him
// random(tour_draw) is split by the last_* bounds below. A draw up to 19 starts a pickup tour, 20
// to 26 a food tour and 27 to 32 a fuel tour. Anything higher sends him on a household-goods trip.
constexpr int tour_draw = 37;
constexpr int last_pickup_draw = 19;
constexpr int last_food_draw = 26;
constexpr int last_fuel_draw = 32;
constexpr int open_lock = 0;

// What a step answers the work chain.
constexpr int step_ends = 1;
constexpr int goes_on = 0;


// The office radius in cells, turned into pixels. It is the reach of every tour search made around
// the office.
int office_reach(const tman& p) { return build_table[obj[p.target].build].radius * cell_px; }

// Messages handed to take_bunker_fuel on a tour: the first pair reads as no bunker, the second as
// an empty one.
constexpr BunkerVisit tour_bunker{true,
                                  {"There was no bunker", "目的の燃料庫がなかったので戻る"},
                                  {"燃料庫が空だった", "運搬屋:燃料庫が空だったので戻る"}};
constexpr BunkerVisit home_bunker{true,
                                  {"There was no target bunker", "目的の燃料庫がなかったので戻る"},
                                  {"The bunker was empty", "燃料庫が空だったので戻る"}};

// Settings for hand_over. deliver_on_tour also reuses the full message when he arrives
// empty-handed.
constexpr Handover tour_food{true,
                             true,
                             {"I lost delivery address", "食料を持って家に戻ったのに、家がなかった"},
                             {"already full", "運搬屋:すでに家の食料は一杯だった"},
                             {"I delivered food", "運搬屋:食料を宅配し、戻る"}};
constexpr Handover tour_fuel{false,
                             true,
                             {"I lost delivery address", "燃料を持って家に戻ったのに、家がなかった"},
                             {"already full", "運搬屋:すでに家の燃料は一杯だった"},
                             {"I delivered the fuel", "運搬屋:燃料を宅配し、戻る"}};
constexpr Handover home_fuel{false,
                             true,
                             {"I lost delivery address", "燃料を持って家に戻ったのに、家がなかった"},
                             {"The fuel for the house was already full", "すでに家の燃料は一杯だった"},
                             {"I delivered the fuel", "燃料を宅配し、戻る"}};

// With food (or fuel) in hand: to the nearest house still short of it, which
// becomes his life_obj; false when none is left.
bool head_for_house_short_of(int i, bool food) {
  const tman& p = man[i];
  const int home = food ? find_near_home_short_of_food(p.x, p.y, half_full_percent, delivery_house_reach)
                        : find_near_home_short_of_energy(p.x, p.y, delivery_house_reach);
  // The house is searched for around where he stands, within delivery_house_reach, not around the
  // office.
  if (home < 0) return false;
  approach_obj(i, home);
  // The delivery steps read the house back from life_obj.
  man[i].life_obj = home;
  return true;
}

// Tour step 1: something lying close by, with a store near it, comes first.
bool picks_up_nearby(int i) {
  tman& p = man[i];
  const tobj& office = obj[p.target];
  // The nearby pickup is tried only while he stands within the office's reach of its centre.
  if (get_distance(p.x, p.y, office.cx, office.cy) >= office_reach(p)) return false;
  const int t = find_near_pickup_thing(i, p.x, p.y, pickup_near_reach);
  if (t < 0) return false;
  add_man_log(i, "Discover what is left on the ground near here", "自分の近くに落ち物を発見");
  // The thing is taken only if a store with room lies within 400 pixels of it. Otherwise false
  // lets the tour draw go on.
  if (find_store_with_room(i, thing[t].item, thing[t].x, thing[t].y, pickup_store_reach).obj < 0) {
    add_man_log(i, "but there is no storage for it near hehe", "しかしその置き場が近くにない");
    return false;
  }
  p.dest_x = thing[t].x;
  p.dest_y = thing[t].y;
  p.work_item = thing[t].item;
  // With work set to to_loose_thing, true makes step_carrier_tour end the step.
  p.work = work_state::to_loose_thing;
  return true;
}

int start_food_tour(int i) {
  tman& p = man[i];
  const tobj& office = obj[p.target];
  // Both the house and the food source are searched for around the office. Without a house, or
  // with a source index below 1, the step ends with koudou still at choose.
  const int home = find_near_home_short_of_food(office.cx, office.cy, half_full_percent, office_reach(p));
  if (home < 0) return step_ends;
  const int source =
      choose_food_source(i, get_home_food_room(home), pixel_to_cell(office.cx), pixel_to_cell(office.cy));
  if (source < 1) return step_ends;
  approach_obj(i, source);
  p.life_obj = source;
  p.koudou = carrier_tour::to_food_store;
  add_man_log(i, "Move to a nearby stock store", "運搬屋:近くの在庫のある食料庫(" + get_obj_name(source) + ")へ");
  return step_ends;
}

// The kind of food to take from store s, or 0 with the reason logged.
int choose_food(int i, int s) {
  const tobj& o = obj[s];
  const tbuild& kind = build_table[o.build];
  const int first = kind.store_item[0], second = kind.store_item[1], third = kind.store_item[2];
  const int stock1 = get_obj_product1_stock(s);
  const int stock2 = get_obj_product2_stock(s);
  const bool open = o.lock == open_lock;
  // The third slot is tried only on a draw of 0 or when the first two slots are empty. After that
  // the second slot wins unless the coin is 1 and the first slot has stock. Example: first holds
  // 3, second 0, third 2: a draw of 0 takes the third, any other draw the first.
  const int mostly = random(3);
  if (!(mostly != 0 && (stock1 >= 1 || stock2 >= 1))) {
    if (third != 0 && item_table[third].edible >= 1 && get_obj_product3_stock(s) >= 1 && open) return third;
  }
  const int coin = random(2);
  const bool second_ok = second != 0 && item_table[second].edible >= 1 && stock2 >= 1 && open;
  if (!((coin == 1 && stock1 >= 1) || !second_ok)) return second;
  if (stock1 >= 1 && open) return first;
  // When nothing was chosen, a locked store is logged as locked and an open one as empty.
  if (!open) {
    add_man_log(i, "I returned because the food storage was locked", "食料庫がLOCKされていたので戻る");
  } else {
    add_man_log(i, "食料庫が空だった", "運搬屋:食料庫が空だったので戻る");
  }
  return 0;
}

int take_food(int i) {
  tman& p = man[i];
  // Until he reaches the store, the step just ends with koudou still at to_food_store.
  if (!is_man_near_dest(i)) return step_ends;
  const int s = p.life_obj;
  if (!at_building(i, s)) {
    add_man_log(i, "There was no food store", "目的の食料庫がなかったので戻る");
    set_man_rest(i, 5000);
    p.koudou = carrier_tour::choose;
    return step_ends;
  }
  const int k = choose_food(i, s);
  if (k == 0) {
    set_man_rest(i, 5000);
    p.koudou = carrier_tour::choose;
    return step_ends;
  }
  // The thing is made before the unit leaves the store: nothing is lost.
  if (carry_from_store(i, s, k) < 1) {
    add_man_log(i, "ITEM generation failure", "ITEM生成失敗");
    set_man_rest(i, 5000);
    p.koudou = carrier_tour::choose;
    return step_ends;
  }
  // The house is searched for again from the store, so it may differ from the one that started the
  // tour.
  if (!head_for_house_short_of(i, true)) {
    add_man_log(i, "A house with few food was gone", "運搬屋:食料の少ない家がなくなっていたので戻る");
    p.koudou = carrier_tour::choose;
    return step_ends;
  }
  p.koudou = carrier_tour::food_to_home;
  add_man_log(i, "Got home because I got food at the food storehouse", "運搬屋:食料庫で食べ物をゲットしたので家へ");
  set_man_rest(i, 500);
  return step_ends;
}

// The food or fuel of a tour into the house; back to choosing the next tour.
int deliver_on_tour(int i, const Handover& how) {
  tman& p = man[i];
  if (!is_man_near_dest(i)) return step_ends;
  const Handed h = hand_over(i, p.life_obj, how);
  // A starved handover ends the step with koudou left unchanged.
  if (h == Handed::starved) return step_ends;
  // On a tour, empty hands are met like a full house.
  if (h == Handed::empty_handed) add_man_log(i, how.full.en, how.full.ja);
  // Only a finished delivery earns the 1000 rest. Every outcome but starved returns him to choose.
  if (h == Handed::done) set_man_rest(i, 1000);
  p.koudou = carrier_tour::choose;
  return step_ends;
}

int start_fuel_tour(int i) {
  tman& p = man[i];
  const tobj& office = obj[p.target];
  const int home = find_near_home_short_of_energy(office.cx, office.cy, office_reach(p));
  if (home < 0) return step_ends;
  // The bunker is the service building nearest the office's cell. The house found above is only a
  // condition: the house served is picked after the fuel is taken.
  const int store = find_near_service_obj(pixel_to_cell(office.cx), pixel_to_cell(office.cy));
  if (store < 0) return step_ends;
  p.koudou = carrier_tour::to_bunker;
  head_for_bunker(i, store, "運搬屋:");
  return step_ends;
}

int take_fuel(int i) {
  tman& p = man[i];
  if (!is_man_near_dest(i)) return step_ends;
  const AtBunker at = take_bunker_fuel(i, p.life_obj, tour_bunker);
  if (at != AtBunker::taken) {
    // A missing bunker sends him straight back to choose. Any other failure adds a 5000 rest
    // first.
    if (at != AtBunker::not_a_bunker) set_man_rest(i, 5000);
    p.koudou = carrier_tour::choose;
    return step_ends;
  }
  if (!head_for_house_short_of(i, false)) {
    add_man_log(i, "A house with little fuel was gone", "運搬屋:燃料の少ない家がなくなっていたので戻る");
    p.koudou = carrier_tour::choose;
    return step_ends;
  }
  p.koudou = carrier_tour::fuel_to_home;
  set_man_rest(i, 500);
  add_man_log(i, "I got fuel so I went home", "運搬屋:燃料庫で燃料をゲットしたので家へ");
  return step_ends;
}

void office_gone(int i) {
  add_man_log(i, "The office is gone! Unemployed", "事務所がなくなっている！　無職に");
  release_man_job(i);
}

int pickup_tour(int i) {
  tman& p = man[i];
  const tobj& office = obj[p.target];
  // has_office is read up front but checked only on the branches that would send him back to the
  // office.
  const bool has_office = is_obj_in_use(p.target);
  const int t = find_near_pickup_thing(i, office.cx, office.cy, office_reach(p));
  if (t < 0) {
    add_man_log(i, "There is nothing left on the ground", "何も落ちてないから、事務所に戻り休憩");
    // The rest is set even when the office turns out to be gone.
    set_man_rest(i, 3000);
    if (!has_office) {
      office_gone(i);
      return step_ends;
    }
    // He walks back to a cell of the office he can reach. If none is reachable he loses the job,
    // as if the office were gone.
    const CellPoint c = find_reachable_obj_cell(i, p.target);
    if (c.x < 0) {
      add_man_log(i, "I can not go to office, be freeman", "事務所に戻れない....無職になる");
      release_man_job(i);
      return step_ends;
    }
    p.dest_x = c.x;
    p.dest_y = c.y;
    return step_ends;
  }
  const int k = thing[t].item;
  // The thing is fetched only when a store with room lies within 320 pixels of it. Otherwise he
  // rests and walks back to the office.
  if (find_store_with_room(i, k, thing[t].x, thing[t].y, tour_store_reach).obj < 0) {
    if (!has_office) {
      office_gone(i);
      return step_ends;
    }
    const std::string item = get_item_name(k);
    add_man_log(i, "There is no storage of space near item point:" + item, "落ち物:" + item + "から近くに空きの置き場がない");
    set_man_rest(i, 3000);
    approach_obj(i, p.target);
    return step_ends;
  }
  add_man_log(i, "Discover what is left on the ground near here", "近くに落ち物を発見");
  p.dest_x = thing[t].x;
  p.dest_y = thing[t].y;
  p.work = work_state::to_loose_thing;
  p.work_item = k;
  // goes_on lets the work chain carry on in the new to_loose_thing state.
  return goes_on;
}

// Household goods: a workshop near the workplace holding a good some house lacks.
int find_goods(int i) {
  tman& p = man[i];
  const tobj& w = obj[p.target];
  add_man_log(i, "Search for a house of need something", "職場周辺に余っている家具と、それが不足している家を検索");
  // Here p.target is his workplace. Both the workshop and the house must lie within 192 pixels of
  // its centre.
  const ProductPick pick = pick_random_product_obj(w.cx, w.cy, goods_reach);
  if (pick.obj < 0) {
    // A failed search sets goods_trip_done but returns step_ends, so end_goods_trip runs on the
    // next step, not in this call.
    add_man_log(i, "N / A, break back", "該当なし、休憩して戻る");
    set_man_rest(i, 1000);
    p.work = work_state::goods_trip_done;
    return step_ends;
  }
  const std::string item = get_item_name(pick.kind);
  const int home = find_near_home_with_room(pick.kind, w.cx, w.cy, goods_reach);
  if (home < 0) {
    add_man_log(i, "There is no houes of need " + item, get_obj_name(pick.obj) + "はあったが、不足の家がないので戻る");
    set_man_rest(i, 1000);
    p.work = work_state::goods_trip_done;
    return step_ends;
  }
  approach_obj(i, pick.obj);
  p.life_obj = pick.obj;
  p.work_item = pick.kind;
  add_man_log(i, "I found house of need +" + item,
              "余品:" + item + "のある置場:" + get_obj_name(pick.obj) + "と、不足家" + obj[home].name + "を発見");
  p.work = work_state::to_goods_workshop;
  // goes_on makes take_goods run in the same call. It returns goes_on until he arrives.
  return goes_on;
}

int take_goods(int i) {
  tman& p = man[i];
  // While he walks, no later state matches, so step_home_delivery_work ends with goes_on.
  if (!is_man_near_dest(i)) return goes_on;
  const int k = p.work_item;
  const int s = p.life_obj;
  const std::string item = get_item_name(k);
  if (!at_building(i, s)) {
    add_man_log(i, "I lost " + get_obj_name(s), "宅配品" + item + "のあるはずの " + get_obj_name(s) + "がないので戻る");
    p.work = work_state::goods_trip_done;
    return goes_on;
  }
  // The stock is checked again on arrival, since it may have been taken meanwhile.
  if (get_obj_item_stock(s, k) < 1) {
    add_man_log(i, "There is no storage of " + item, "宅配品" + item + "の在庫がないので戻る");
    p.work = work_state::goods_trip_done;
    return goes_on;
  }
  if (carry_from_store(i, s, k) < 1) {
    add_man_log(i, "faild get item", "宅配品" + item + "の出現に失敗");
    p.work = work_state::goods_trip_done;
    return goes_on;
  }
  const tobj& w = obj[p.target];
  // The house is looked up again after the good is taken. If none is left, goods_trip_done makes
  // end_goods_trip drop the good in this same call.
  const int home = find_near_home_with_room(k, w.cx, w.cy, goods_reach);
  if (home < 0) {
    add_man_log(i, "I lost house of need it", "宅配品を確保したが、不足している家がなかった");
    p.work = work_state::goods_trip_done;
    return goes_on;
  }
  approach_obj(i, home);
  p.life_obj = home;
  add_man_log(i, "I got " + item, "宅配品" + item + "を確保、家:" + get_obj_name(home) + "へ持って行く");
  p.work = work_state::goods_to_house;
  return goes_on;
}

int deliver_goods(int i) {
  tman& p = man[i];
  if (!is_man_near_dest(i)) return goes_on;
  const int home = p.life_obj;
  const int k = p.work_item;
  const std::string item = get_item_name(k);
  if (!at_building(i, home)) {
    drop_man_thing(i);
    add_man_log(i, "I lost delivery address", item + "を持って向かったのに、辿り着けなかった");
    p.work = work_state::goods_trip_done;
    return goes_on;
  }
  // Nothing in hand is nothing to deliver.
  if (p.carry < 1) {
    p.work = work_state::goods_trip_done;
    return goes_on;
  }
  // Each delivered thing adds the kind's value in units, and held counts a negative stock as 0.
  // Example: capacity 10, held 8, value 3 gives 11 > 10, so the good is dropped.
  const int n = item_table[k].value;
  const int held = std::max(0, get_obj_item_stock(home, k));
  // A house without a free slot for a new kind refuses it: the thing stays on
  // the ground rather than vanishing.
  if (held + n > build_table[obj[home].build].capacity || obj_item_add(home, k, n) != 0) {
    add_man_log(i, item + " is full", item + "が既に一杯だったで戻る");
    drop_man_thing(i);
    p.work = work_state::goods_trip_done;
    return goes_on;
  }
  // The carried thing is consumed only after obj_item_add succeeded. A true from starved_by_work
  // then ends the step.
  consume_carried(p);
  if (starved_by_work(i, 1)) return step_ends;
  add_man_log(i, "Delivery home and back", item + "を宅配し、戻る");
  p.work = work_state::goods_trip_done;
  return goes_on;
}

int end_goods_trip(int i) {
  drop_man_thing(i);
  // Anything still in hand is dropped, e.g. after a failed delivery. The trip then ends through
  // end_trip with 6000 and the gather state.
  end_trip(i, 6000, work_state::gather);
  return step_ends;
}

int find_cold_home(int i) {
  tman& p = man[i];
  // Only a house within 160 pixels of him starts the trip. It is not kept: take_home_fuel searches
  // again within 320 pixels.
  const int home = find_near_home_short_of_energy(p.x, p.y, home_fuel_reach);
  if (home < 0) {
    add_man_log(i, "There is no house lacking in fuel", "燃料の不足している家がないな……");
    p.work = work_state::house_fuel_trip_done;
    return goes_on;
  }
  if (!head_for_near_bunker(i, work_state::to_bunker_for_house,
                            {"There is no stock of fuel nearby", "燃料の在庫が近くにないな……"})) {
    p.work = work_state::house_fuel_trip_done;
    return goes_on;
  }
  return step_ends;
}

int take_home_fuel(int i) {
  tman& p = man[i];
  if (!is_man_near_dest(i)) return goes_on;
  const AtBunker at = take_bunker_fuel(i, p.life_obj, home_bunker);
  // A building that is not a bunker restarts the search and ends the step. find_cold_home comes
  // earlier in the chain, so it runs on the next call.
  if (at == AtBunker::not_a_bunker) {
    p.work = work_state::find_cold_house;
    return step_ends;
  }
  // Other failures fall through to end_home_fuel_trip in this same call.
  if (at != AtBunker::taken) {
    p.work = work_state::house_fuel_trip_done;
    return goes_on;
  }
  if (!head_for_house_short_of(i, false)) {
    add_man_log(i, "A house with little fuel was gone", "燃料の少ない家がなくなっていたので戻る");
    p.work = work_state::house_fuel_trip_done;
    return goes_on;
  }
  p.work = work_state::fuel_to_house;
  set_man_rest(i, 500);
  add_man_log(i, "I got fuel in the fuel tank", "燃料庫で燃料をゲットしたので運ぼう");
  return step_ends;
}

int deliver_home_fuel(int i) {
  // A true from deliver_fuel_trip ends the step.
  return deliver_fuel_trip(i, man[i].life_obj, home_fuel, work_state::house_fuel_trip_done) ? step_ends : goes_on;
}

int end_home_fuel_trip(int i) {
  end_trip(i, 3000, work_state::none);
  return step_ends;
}

}  // namespace

int step_carrier_tour(int i) {
  tman& p = man[i];
  // koudou holds the tour stage. An unknown stage ends the step and does nothing.
  switch (p.koudou) {
    case carrier_tour::to_food_store:
      return take_food(i);
    case carrier_tour::food_to_home:
      return deliver_on_tour(i, tour_food);
    case carrier_tour::to_bunker:
      return take_fuel(i);
    case carrier_tour::fuel_to_home:
      return deliver_on_tour(i, tour_fuel);
    case carrier_tour::choose:
      break;
    default:
      return step_ends;
  }
  // A nearby pickup comes before any draw. Every tour start then ends the step, except a pickup
  // tour that found a thing and the goods trip, which return goes_on.
  if (picks_up_nearby(i)) return step_ends;
  const int r = random(tour_draw);
  if (r <= last_pickup_draw) return pickup_tour(i);
  if (r <= last_food_draw) return start_food_tour(i);
  if (r <= last_fuel_draw) return start_fuel_tour(i);
  // Setting work to find_goods moves him from the tour into the states that
  // step_home_delivery_work handles.
  p.work = work_state::find_goods;
  return goes_on;
}

int step_home_delivery_work(int i) {
  // p refers to man[i], so each test sees the state the previous call left. For example,
  // take_goods failing sets goods_trip_done and returns goes_on, and end_goods_trip runs in the
  // same call.
  const tman& p = man[i];
  // One transition of each state, in order; a later state may act at once.
  if (p.work == work_state::find_goods && find_goods(i) == step_ends) return step_ends;
  if (p.work == work_state::to_goods_workshop && take_goods(i) == step_ends) return step_ends;
  if (p.work == work_state::goods_to_house && deliver_goods(i) == step_ends) return step_ends;
  if (p.work == work_state::goods_trip_done && end_goods_trip(i) == step_ends) return step_ends;
  if (p.work == work_state::find_cold_house && find_cold_home(i) == step_ends) return step_ends;
  if (p.work == work_state::to_bunker_for_house && take_home_fuel(i) == step_ends) return step_ends;
  if (p.work == work_state::fuel_to_house && deliver_home_fuel(i) == step_ends) return step_ends;
  if (p.work == work_state::house_fuel_trip_done && end_home_fuel_trip(i) == step_ends) return step_ends;
  return goes_on;
}
