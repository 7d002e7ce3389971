// Supply trips of workshop workers, builders fetching and delivering materials,
// and the carrier's tours and deliveries to homes.
#include <string>

#include "game/catalogues/kinds.h"
#include "game/world/action_steps.h"
#include "game/sim/work/carrier.h"
#include "game/sim/work/construction.h"
#include "game/sim/islanders/home.h"
#include "game/sim/work/jobs.h"
#include "game/sim/town/supply.h"
#include "game/sim/work/work.h"
#include "game/world/work_states.h"
#include "tests/sim_town/town_fixture.h"

namespace {

using Trips = TownTest;

// Islander m stands where he was sent.
void arrive(int m) {
  // The islander is put straight at his destination, skipping the walk, so the next step runs as
  // on arrival. This follows approach_obj, which sets the destination.
  man[m].x = man[m].dest_x;
  man[m].y = man[m].dest_y;
}

void fill_thing_table() {
  // Every empty slot up to thing.last gets a Wood thing far from the action, so a step that needs
  // a new thing finds no free slot.
  for (int t = 1; t <= thing.last; ++t) {
    if (thing[t].name.empty()) place_thing(item_kind::wood, 150, 100);
  }
}

// A store building holding n units of kind k in its first slot.
int store_of(int k, int n, int x, int y) {
  const int s = place_building(kind_named("Mushroom Storage"), x, y);
  obj[s].item[0] = k;
  obj[s].item_num[0] = n;
  return s;
}

int carried(int m, int k) {
  // The thing is created at his current cell and linked both ways: the thing's carrier is him, and
  // his carry is the thing.
  const int t = place_thing(k, pixel_to_cell(man[m].x), pixel_to_cell(man[m].y));
  thing[t].carrier = m;
  man[m].carry = t;
  return t;
}

TEST_F(Trips, AWorkerTakesAnInputFromAStoreUnlessLockedOrEmpty) {
  struct Case {
    const char* what;
    int lock, stock;
    bool full_things;
    const char* line;
    int stock_after, state;
  };
  // Locks 0 and 1 both let him take one unit, so 3 becomes 2. Lock 2, an empty store and a full
  // thing table each leave the stock as it was and send him back to gather.
  const Case cases[] = {
      {"open", 0, 3, false, "Take item to ", 2, work_state::input_to_workplace},
      {"half locked", 1, 3, false, "Take item to ", 2, work_state::input_to_workplace},
      // A failed trip ends (input_trip_done) and rests in the same step.
      {"locked", 2, 3, false, "Can't get Wood because locked", 3, work_state::gather},
      {"empty", 0, 0, false, "There is no Wood", 0, work_state::gather},
      {"thing table full: nothing taken", 0, 3, true, "I could not get material", 3, work_state::gather},
  };
  for (const Case& c : cases) {
    fresh_island();
    const int shop = place_building(kind_named("Firewood Factory"), 50, 50);
    const int store = store_of(item_kind::wood, c.stock, 56, 50);
    obj[store].lock = c.lock;
    const int m = place_man(54, 50, {.job = job_id::seamstress, .work = shop});
    man[m].work = work_state::to_input_source;
    man[m].work_item = item_kind::wood;
    man[m].life_obj = store;
    approach_obj(m, store);
    arrive(m);
    // The table is filled after placing, so only the step's own creation of the carried thing
    // fails.
    if (c.full_things) fill_thing_table();
    step_supply_work(m);
    // Only the start of the latest log line is compared, because the successful line goes on with
    // the workplace's name.
    EXPECT_EQ(man[m].log[1].rfind(c.line, 0), 0u) << c.what << ": " << man[m].log[1];
    EXPECT_EQ(get_obj_item_stock(store, item_kind::wood), c.stock_after) << c.what;
    EXPECT_EQ(man[m].work, c.state) << c.what;
    EXPECT_EQ(man[m].carry >= 1, c.state == 13) << c.what;
  }
}

TEST_F(Trips, AtTheStoreLimitTheInputIsLeftOnTheGround) {
  for (const bool at_limit : {false, true}) {
    fresh_island();
    const int shop = place_building(kind_named("Firewood Factory"), 50, 50);
    // The store slots are opened first so that obj_item_add has a slot for Wood.
    open_store_slots(shop);
    // At the limit the delivery is refused: stock stays, and the carried thing remains on the
    // ground. Below the limit the stock rises by 1 and the thing is removed.
    obj_item_add(shop, item_kind::wood, at_limit ? get_obj_store_limit(shop) : 1);
    const int before = get_obj_item_stock(shop, item_kind::wood);
    const int m = place_man(54, 50, {.job = job_id::seamstress, .work = shop});
    man[m].work = work_state::input_to_workplace;
    approach_obj(m, shop);
    arrive(m);
    const int t = carried(m, item_kind::wood);
    step_supply_work(m);
    EXPECT_EQ(get_obj_item_stock(shop, item_kind::wood), at_limit ? before : before + 1) << at_limit;
    EXPECT_EQ(thing[t].name.empty(), !at_limit) << at_limit;
    EXPECT_EQ(man[m].work, work_state::gather);  // through input_trip_done at once
    EXPECT_EQ(man[m].log[1], at_limit ? "I left it because I did not need any more materials" : "Delivered materials");
  }
}

TEST_F(Trips, AFuelTripWithAFullThingTableTakesNothing) {
  const int shop = place_building(kind_named("Bread Bakers"), 50, 50);
  const int bunker = place_building(kind_named("Firewood Factory"), 56, 50);
  open_store_slots(bunker);
  obj_item_add(bunker, item_kind::firewood, 3);
  const int m = place_man(54, 50, {.job = job_id::baker, .work = shop});
  man[m].work = work_state::to_bunker;
  man[m].life_obj = bunker;
  approach_obj(m, bunker);
  arrive(m);
  fill_thing_table();
  // The bunker's 3 Firewood stay, because no thing could be made to carry one.
  step_supply_work(m);
  EXPECT_EQ(man[m].log[1], "ITEM generation failure");
  EXPECT_EQ(get_obj_item_stock(bunker, item_kind::firewood), 3);
  EXPECT_EQ(man[m].work, work_state::gather);  // through fuel_trip_done at once
}

TEST_F(Trips, TheCarrierDrawsOneOfFourTours) {
  struct Case {
    int draw;
    const char* tour;
  };
  // Draws 0..19 pick the pickup tour, 20..26 food, 27..32 fuel and 33..36 goods. Both ends of each
  // range are checked.
  const Case cases[] = {{0, "pickup"}, {19, "pickup"}, {20, "food"}, {26, "food"},
                        {27, "fuel"},  {32, "fuel"},   {33, "goods"}, {36, "goods"}};
  for (const Case& c : cases) {
    fresh_island();
    const int office = place_building(kind_named("Carry Center"), 50, 50);
    const int m = place_man(51, 50, {.job = job_id::carrier, .work = office});
    const int house = place_building(kind_named("SMALL HOUSE"), 53, 50);
    place_man(53, 51, {.home = house});
    // With a full house no food or fuel tour finds a home to serve, so those tours end at once in
    // state none. Only the goods tour leaves him at find_goods.
    obj[house].food = obj[house].energy = 100;  // nobody short of anything
    script_draws({c.draw});
    step_carrier_tour(m);
    const std::string tour = c.tour;
    const std::string what = std::to_string(c.draw);
    EXPECT_EQ(man[m].log[1] == "There is nothing left on the ground", tour == "pickup") << what;
    EXPECT_EQ(man[m].work, tour == "goods" ? work_state::find_goods : work_state::none) << what;
    EXPECT_EQ(man[m].koudou, carrier_tour::choose) << what;
  }
}

TEST_F(Trips, HomesGetTheFuelKindsValue) {
  const int house = place_building(kind_named("BRICK HOUSE"), 50, 50);
  place_man(50, 51, {.home = house});
  obj[house].energy = 0;
  const int m = place_man(52, 50, {.job = job_id::carrier});
  man[m].work = work_state::fuel_to_house;
  man[m].life_obj = house;
  approach_obj(m, house);
  arrive(m);
  const int t = carried(m, item_kind::firewood);
  step_home_delivery_work(m);
  // The house starts at 0 energy, so afterwards it holds exactly one Firewood's value, and the
  // carried thing is used up.
  EXPECT_EQ(obj[house].energy, item_table[item_kind::firewood].value);
  EXPECT_TRUE(thing[t].name.empty());
  EXPECT_EQ(man[m].work, work_state::none);  // through house_fuel_trip_done at once
}

TEST_F(Trips, AHouseTakesGoodsUpToItsCapacityAndRefusesMore) {
  const int house = place_building(kind_named("BRICK HOUSE"), 50, 50);  // capacity 20
  ASSERT_EQ(item_table[item_kind::grass_mat].value, 10);
  // Starting at 10 with each GrassMat worth 10: the first delivery reaches 20, the capacity, and
  // the second is refused, so the stock stays 20.
  obj_item_add(house, item_kind::grass_mat, 10);
  const int m = place_man(52, 50, {.job = job_id::carrier});
  for (const int expected : {20, 20}) {
    // The trip's state, item, target and position are reset on each pass, because the finished
    // step leaves him at gather.
    man[m].work = work_state::goods_to_house;
    man[m].work_item = item_kind::grass_mat;
    man[m].life_obj = house;
    approach_obj(m, house);
    arrive(m);
    const int t = carried(m, item_kind::grass_mat);
    step_home_delivery_work(m);
    EXPECT_EQ(get_obj_item_stock(house, item_kind::grass_mat), expected);
    EXPECT_EQ(man[m].work, work_state::gather);  // through goods_trip_done at once
    if (man[m].log[1] == "GrassMat is full") {
      EXPECT_FALSE(thing[t].name.empty());  // left on the ground
      EXPECT_LT(thing[t].carrier, 1);
    } else {
      EXPECT_EQ(man[m].log[1], "Delivery home and back");
    }
  }
  EXPECT_EQ(man[m].log[1], "GrassMat is full");
}

// The four ways food or fuel is brought to a building, and what each says.
struct Bringer {
  // Each entry gives the state he arrives in, the state the step leaves him in, and the lines he
  // writes when the building is gone, full or served.
  const char* who;
  bool to_home;  // a house named by life_obj, or his workplace
  bool food;
  int work, koudou;  // the state he arrives in
  int work_after;    // where the step leaves him (the trip's end runs at once)
  const char* lost;
  const char* full;
  const char* done;
};
constexpr Bringer bringers[] = {
    {"worker bringing fuel", false, false, work_state::fuel_to_workplace, carrier_tour::choose, work_state::gather,
     "I lost object", "already full", "I returned to work with the fuel"},
    {"fuel to a home", true, false, work_state::fuel_to_house, carrier_tour::choose, work_state::none,
     "I lost delivery address", "The fuel for the house was already full", "I delivered the fuel"},
    {"food tour", true, true, work_state::none, carrier_tour::food_to_home, work_state::none, "I lost delivery address",
     "already full", "I delivered food"},
    {"fuel tour", true, false, work_state::none, carrier_tour::fuel_to_home, work_state::none,
     "I lost delivery address", "already full", "I delivered the fuel"},
};

// This returns a reference to the stock being tested, food or energy, so a case can both set it
// and read it.
int& larder(int b, bool food) { return food ? obj[b].food : obj[b].energy; }
int larder_capacity(int b, bool food) { return food ? get_home_food_capacity(b) : get_home_energy_capacity(b); }

TEST_F(Trips, FoodAndFuelGoIntoTheBuildingOnlyWhileThereIsRoom) {
  enum class At { room, full, gone, empty_handed };
  const int fish = item_named("Fish");
  for (const Bringer& who : bringers) {
    for (const At at : {At::room, At::full, At::gone, At::empty_handed}) {
      fresh_island();
      const int b = place_building(kind_named(who.to_home ? "BRICK HOUSE" : "Bread Bakers"), 50, 50);
      if (who.to_home) place_man(50, 51, {.home = b});
      const int m = place_man(52, 50, {.job = who.to_home ? 7 : 14, .work = who.to_home ? 0 : b});
      man[m].work = who.work;
      man[m].koudou = who.koudou;
      man[m].life_obj = b;
      approach_obj(m, b);
      arrive(m);
      const int k = who.food ? fish : item_kind::firewood;
      // A value of -1 means he arrives empty-handed and nothing is carried.
      const int t = at == At::empty_handed ? -1 : carried(m, k);
      // The full case fills the stock to capacity before the step; the gone case clears the
      // building, so the step finds no target.
      if (at == At::full) larder(b, who.food) = larder_capacity(b, who.food);
      if (at == At::gone) obj.clear(b);
      // The stock is read after the case's setup, so "before" is the value the step starts from.
      const int before = larder(b, who.food);
      // Food is worth get_food_value of the item and fuel its item_table value; only the room case
      // adds it.
      const int value = who.food ? get_food_value(k) : item_table[k].value;
      // This marker line stays as the latest log entry when the step writes nothing, which is how
      // silence is checked.
      add_man_log(m, "on the doorstep", "on the doorstep");
      // Tour states run through step_carrier_tour, home deliveries through
      // step_home_delivery_work, and a worker's fuel through step_supply_work.
      if (who.koudou != carrier_tour::choose) {
        step_carrier_tour(m);
      } else if (who.to_home) {
        step_home_delivery_work(m);
      } else {
        step_supply_work(m);
      }
      const std::string what = std::string(who.who) + " / " + std::to_string(static_cast<int>(at));
      // Room, full and gone select the done, full and lost lines; empty hands select no line, so
      // the marker is expected.
      const char* line = at == At::room ? who.done : at == At::full ? who.full : at == At::gone ? who.lost : nullptr;
      // Empty hands say nothing, except on a tour, where they count as a full house.
      if (at == At::empty_handed && who.koudou != carrier_tour::choose) line = who.full;
      EXPECT_EQ(man[m].log[1], line ? line : "on the doorstep") << what;
      // A cleared building has no stock to check.
      if (at != At::gone) {
        EXPECT_EQ(larder(b, who.food), at == At::room ? before + value : before) << what;
      }
      // Whatever he carried is used up only when there was room. Otherwise it stays on the ground
      // unclaimed, and in every case his hands end empty.
      if (t >= 1) {
        EXPECT_EQ(thing[t].name.empty(), at == At::room) << what;  // otherwise left on the ground
        EXPECT_LT(thing[t].carrier, 1) << what;
      }
      EXPECT_LT(man[m].carry, 1) << what;
      EXPECT_EQ(man[m].work, who.work_after) << what;
      EXPECT_EQ(man[m].koudou, carrier_tour::choose) << what;
    }
  }
}

// The three ways fuel is fetched from a bunker.
struct Fetcher {
  const char* who;
  // These are the states he arrives in, the state a failed visit leaves, and the state and tour
  // step after he takes fuel.
  int work, koudou;      // the state he arrives in
  int work_failed;       // where a failed visit leaves him
  int work_taken, koudou_taken;
  const char* gone;
  const char* empty;
  const char* taken;
};
constexpr Fetcher fetchers[] = {
    {"worker", work_state::to_bunker, carrier_tour::choose, work_state::gather, work_state::fuel_to_workplace,
     carrier_tour::choose, "There was no bunker", "The bunker was empty", "I got fuel"},
    {"fuel to a home", work_state::to_bunker_for_house, carrier_tour::choose, work_state::none,
     work_state::fuel_to_house, carrier_tour::choose, "There was no target bunker", "The bunker was empty",
     "I got fuel in the fuel tank"},
    {"fuel tour", work_state::none, carrier_tour::to_bunker, work_state::none, work_state::none,
     carrier_tour::fuel_to_home, "There was no bunker", "燃料庫が空だった", "I got fuel so I went home"},
};

TEST_F(Trips, FuelIsTakenFromABunkerThatStandsAndHoldsSome) {
  enum class At { stocked, empty, gone, not_a_bunker };
  for (const Fetcher& who : fetchers) {
    for (const At at : {At::stocked, At::empty, At::gone, At::not_a_bunker}) {
      // The worker's trip takes from whatever building he was sent to.
      if (at == At::not_a_bunker && who.work == work_state::to_bunker) continue;
      fresh_island();
      const int shop = place_building(kind_named("Bread Bakers"), 44, 50);
      // The "not a bunker" case is a Mushroom Storage holding 3 Firewood. The other cases use a
      // Firewood Factory stocked with 0 or 3.
      const int bunker = at == At::not_a_bunker ? store_of(item_kind::firewood, 3, 56, 50)
                                                : place_building(kind_named("Firewood Factory"), 56, 50);
      if (at != At::not_a_bunker) {
        open_store_slots(bunker);
        obj_item_add(bunker, item_kind::firewood, at == At::empty ? 0 : 3);
      }
      // An occupied house at 0 energy gives the home fetchers a cold house to take the fuel to.
      const int house = place_building(kind_named("BRICK HOUSE"), 58, 53);
      place_man(58, 54, {.home = house});
      obj[house].energy = 0;
      const int m = place_man(54, 50, {.job = who.work == work_state::to_bunker ? 14 : 7, .work = shop});
      man[m].work = who.work;
      man[m].koudou = who.koudou;
      man[m].life_obj = bunker;
      approach_obj(m, bunker);
      arrive(m);
      // The bunker is cleared after he has arrived, so the step finds its target gone.
      if (at == At::gone) obj.clear(bunker);
      add_man_log(m, "at the gate", "at the gate");
      if (who.koudou != carrier_tour::choose) {
        step_carrier_tour(m);
      } else if (who.work == work_state::to_bunker) {
        step_supply_work(m);
      } else {
        step_home_delivery_work(m);
      }
      const std::string what = std::string(who.who) + " / " + std::to_string(static_cast<int>(at));
      switch (at) {
        case At::stocked:
          EXPECT_EQ(man[m].log[1], who.taken) << what;
          // Exactly one unit is taken, 3 becoming 2, and it becomes the Firewood thing he now
          // carries.
          EXPECT_EQ(get_obj_item_stock(bunker, item_kind::firewood), 2) << what;
          ASSERT_GE(man[m].carry, 1) << what;
          EXPECT_EQ(thing[man[m].carry].item, item_kind::firewood) << what;
          EXPECT_EQ(man[m].work, who.work_taken) << what;
          EXPECT_EQ(man[m].koudou, who.koudou_taken) << what;
          // Homes get it; the worker takes it back to his workplace.
          EXPECT_EQ(man[m].life_obj, who.work == work_state::to_bunker ? bunker : house) << what;
          break;
        case At::not_a_bunker:
          // A building that keeps no fuel sends him to look again, without a word.
          EXPECT_EQ(man[m].log[1], "at the gate") << what;
          // The 3 Firewood stay; a tour ends at none, and a home delivery goes back to finding a
          // cold house.
          EXPECT_EQ(get_obj_item_stock(bunker, item_kind::firewood), 3) << what;
          EXPECT_EQ(man[m].work, who.koudou != carrier_tour::choose ? work_state::none : work_state::find_cold_house)
              << what;
          EXPECT_EQ(man[m].koudou, carrier_tour::choose) << what;
          break;
        default:
          // A gone or empty bunker writes its own line, leaves him empty-handed and ends the tour
          // step.
          EXPECT_EQ(man[m].log[1], at == At::gone ? who.gone : who.empty) << what;
          EXPECT_LT(man[m].carry, 1) << what;
          EXPECT_EQ(man[m].work, who.work_failed) << what;
          EXPECT_EQ(man[m].koudou, carrier_tour::choose) << what;
          break;
      }
    }
  }
}

TEST_F(Trips, OneUnitIsTakenFromTheStorageAreaCellHeStandsOn) {
  struct Case {
    const char* what;
    bool builder;
    bool full_things;
    int grow_after;
    const char* line;  // the start of his last line
  };
  // A successful take lowers the area cell's grow from 2 to 1. With the thing table full the cell
  // keeps 2 and a failure line is written.
  const Case cases[] = {
      {"worker", false, false, 1, "Take item to "},
      {"worker, thing table full", false, true, 2, "Could not secure necessary materials"},
      {"builder", true, false, 1, "I bring the necessary materials to the construction site "},
      {"builder, thing table full", true, true, 2, "I could not secure the materials"},
  };
  for (const Case& c : cases) {
    fresh_island();
    const int place = c.builder ? place_building(kind_named("Park"), 50, 50, {.finished = false})
                                : place_building(kind_named("Firewood Factory"), 50, 50);
    place_building(kind_named("WOOD STORAGE AREA"), 60, 50);
    // The cell's grow of 2 is what the trip takes from.
    map_d[60][50].grow = 2;
    const int m = place_man(58, 50, {.work = c.builder ? 0 : place});
    if (c.builder) {
      add_obj_worker(place, m);
      man[m].koudou = construction_step::to_area;
    } else {
      man[m].job = job_id::seamstress;
      man[m].work = work_state::to_input_area;
    }
    man[m].work_item = item_kind::wood;
    // He is put exactly on cell (60,50) in pixels, with the destination the same, so the step runs
    // as on arrival.
    man[m].x = man[m].dest_x = 60 * cell_px;
    man[m].y = man[m].dest_y = 50 * cell_px;
    if (c.full_things) fill_thing_table();
    if (c.builder) {
      step_workplace(m);
    } else {
      step_supply_work(m);
    }
    EXPECT_EQ(man[m].log[1].rfind(c.line, 0), 0u) << c.what << ": " << man[m].log[1];
    EXPECT_EQ(map_d[60][50].grow, c.grow_after) << c.what;
    const bool taken = c.grow_after == 1;
    EXPECT_EQ(man[m].carry >= 1, taken) << c.what;
    if (taken) {
      EXPECT_EQ(thing[man[m].carry].item, item_kind::wood) << c.what;
      EXPECT_EQ(thing[man[m].carry].carrier, m) << c.what;
    }
    // On his way back with it; a failed trip rests and starts over.
    if (c.builder) {
      EXPECT_EQ(man[m].koudou, taken ? construction_step::carrying : construction_step::go) << c.what;
    } else {
      EXPECT_EQ(man[m].work, taken ? work_state::input_to_workplace : work_state::input_trip_done) << c.what;
    }
  }
}

// A builder at his site (a Park: 3 Wood and 2 Stone, both kept in storage areas).
struct BuilderCase {
  const char* what;
  int wood_done, stone_done;
  bool other_fetches_wood, other_fetches_stone;
  bool wood_area, stone_area;
  int koudou;
  int work_item;
};

TEST_F(Trips, BuildersFetchTheFirstMaterialNobodyFetches) {
  // The Park needs 3 Wood and 2 Stone. Wood delivered 2 plus 1 fetched by another is 3, so Stone
  // comes next. Stone 1 plus 1 fetched is 2, so with everything covered he waits at go.
  const BuilderCase cases[] = {
      {"no source for the missing wood", 0, 0, false, false, false, false, construction_step::at_work, 0},
      {"wood in a storage area", 0, 0, false, false, true, false, construction_step::to_area, item_kind::wood},
      {"wood delivered: stone next", 3, 0, false, false, true, true, construction_step::to_area, item_kind::stone},
      {"wood fetched by another: stone", 2, 0, true, false, true, true, construction_step::to_area, item_kind::stone},
      {"all fetched by others: wait", 2, 1, true, true, true, true, construction_step::go, 0},
      {"all delivered: build", 3, 2, false, false, false, false, construction_step::build, 0},
  };
  for (const BuilderCase& c : cases) {
    fresh_island();
    const int park = place_building(kind_named("Park"), 50, 50, {.finished = false});
    obj[park].item[0] = item_kind::wood;
    obj[park].item_num[0] = c.wood_done;
    obj[park].item[1] = item_kind::stone;
    obj[park].item_num[1] = c.stone_done;
    if (c.wood_area) {
      place_building(kind_named("WOOD STORAGE AREA"), 60, 50);
      map_d[60][50].grow = 2;
    }
    if (c.stone_area) {
      place_building(kind_named("STONE STORAGE AREA"), 60, 54);
      map_d[60][54].grow = 2;
    }
    const int m = place_man(52, 50);
    add_obj_worker(park, m);
    // The second builder fetches Wood unless only Stone is being fetched; when both are, a third
    // builder fetches Stone.
    if (c.other_fetches_wood || c.other_fetches_stone) {
      const int other = place_man(53, 51);
      add_obj_worker(park, other);
      man[other].work_item = c.other_fetches_wood ? item_kind::wood : item_kind::stone;
      if (c.other_fetches_wood && c.other_fetches_stone) {
        const int third = place_man(53, 52);
        add_obj_worker(park, third);
        man[third].work_item = item_kind::stone;
      }
    }
    man[m].koudou = construction_step::at_work;
    step_workplace(m);
    EXPECT_EQ(man[m].koudou, c.koudou) << c.what;
    EXPECT_EQ(man[m].work_item, c.work_item) << c.what;
    if (c.koudou == construction_step::to_area) {
      const int cx = c.work_item == item_kind::wood ? 60 : 60, cy = c.work_item == item_kind::wood ? 50 : 54;
      // The expected destination is the chosen area's cell in pixels, 16 per cell.
      EXPECT_EQ(man[m].dest_x, cx * 16) << c.what;
      EXPECT_EQ(man[m].dest_y, cy * 16) << c.what;
    }
  }
}

// A builder still at a site that is finished (a job changed under him, a file)
// leaves it and his place with it: hired there again, he holds one place.
TEST_F(Trips, ABuilderAtAFinishedSiteLeavesItsPlace) {
  const int park = place_building(kind_named("Park"), 50, 50, {.finished = false});
  const int m = place_man(52, 50);
  add_obj_worker(park, m);
  // The site is marked done while he is still at its build step.
  obj[park].done = 1;
  man[m].koudou = construction_step::build;
  step_workplace(m);
  EXPECT_EQ(man[m].target, 0);
  // Every member place from 0 to last is checked, so no copy of him remains anywhere.
  for (int k = 0; k <= obj[park].member.last; ++k) EXPECT_NE(obj[park].member[k], m) << "place " << k;
  add_obj_worker(park, m);
  int places = 0;
  // Hiring him again must give exactly one place, not one alongside a leftover.
  for (int k = 0; k <= obj[park].member.last; ++k) places += obj[park].member[k] == m ? 1 : 0;
  EXPECT_EQ(places, 1);
}

TEST_F(Trips, BuildersDeliverOrGiveUp) {
  const int park = place_building(kind_named("Park"), 50, 50, {.finished = false});
  obj[park].item[0] = item_kind::wood;
  obj[park].item[1] = item_kind::stone;
  const int m = place_man(52, 50);
  add_obj_worker(park, m);
  man[m].koudou = construction_step::carrying;
  approach_obj(m, park);
  arrive(m);
  const int t = carried(m, item_kind::wood);
  step_workplace(m);
  // Delivering uses up the carried thing, clears his carry to -1 and sends him back to go.
  EXPECT_EQ(man[m].log[1], "Delivered materials");
  EXPECT_TRUE(thing[t].name.empty());
  EXPECT_EQ(man[m].koudou, construction_step::go);
  EXPECT_EQ(man[m].carry, -1);
  int delivered = 0;
  // One Wood has been delivered, summed over item slots 0..4 wherever Wood is kept.
  for (int j = 0; j < 5; ++j) delivered += obj[park].item[j] == item_kind::wood ? obj[park].item_num[j] : 0;
  EXPECT_EQ(delivered, 1);

  // Step 99: what he carries is dropped, and he rests.
  const int u = carried(m, item_kind::stone);
  // Giving up drops the Stone, which stays as a thing with no carrier, and sends him back to go
  // with empty hands.
  man[m].koudou = construction_step::give_up;
  step_workplace(m);
  EXPECT_EQ(man[m].koudou, construction_step::go);
  EXPECT_EQ(man[m].carry, -1);
  EXPECT_FALSE(thing[u].name.empty());
  EXPECT_LT(thing[u].carrier, 1);
}

}  // namespace
