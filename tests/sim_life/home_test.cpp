// Satiety, homes and food: hunger and starvation, capacities, residents, food
// sources and values, home food and fuel.
#include "game/catalogues/kinds.h"
#include "game/world/home_states.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "tests/sim_life/life_fixture.h"

namespace {

using Homes = LifeTest;

// One row of the satiety table. `what` labels a failure, and its prefix picks the extra setup in
// the loop: age 8, play level 1 or 8, a coat, a road cell under him, or a flag bonus. `draws` are
// the random values queued before the call, and `expected` is his stomach afterwards.
struct SatietyCase {
  const char* what;
  int delta;
  int stomach;
  std::deque<int> draws;
  int expected;
};

// Three rows traced: the meal adds 5 to 98 and stops at 100. On level 8 the draw 0 costs a second
// point, taking 50 to 48. With the flag, the draw 0 adds a bite, so 50 + 1 + 1 = 52.
TEST_F(Homes, SatietyRisesToAHundredAndHungerSkipsByItsChances) {
  const SatietyCase cases[] = {
      {"meal: capped", 5, 98, {}, 100},
      {"hunger", -1, 50, {}, 49},
      {"child: three ticks in four skipped", -1, 50, {1}, 50},
      {"child: the fourth", -1, 50, {0}, 49},
      {"level 1: one in two skipped", -1, 50, {0}, 50},
      {"level 8: one in four a tick more", -1, 50, {0}, 48},
      {"coat takes the tick", -1, 50, {0}, 50},
      {"road: 10 % skipped", -1, 50, {9}, 50},
      {"road: the other 90 %", -1, 50, {10}, 49},
      {"flag: one in six a bite more", 1, 50, {0}, 52},
  };
  // reset_world runs for every row, so a road cell, coat or level left by the previous row cannot
  // change the next. Level 5 and year 20 are then set again as each row's starting values.
  for (const SatietyCase& c : cases) {
    reset_world();
    my.play_level = 5;
    my.year = 20;
    const std::string what = c.what;
    // rfind(prefix, 0) == 0 is a starts-with test. Only rows whose label begins with "child" get
    // an eight-year-old; the rest are 30.
    const int m = place_man(50, 50, {.age = what.rfind("child", 0) == 0 ? 8 : 30});
    man[m].stomach = c.stomach;
    if (what.rfind("level 1", 0) == 0) my.play_level = 1;
    if (what.rfind("level 8", 0) == 0) my.play_level = 8;
    if (what.rfind("coat", 0) == 0) man[m].coat_life = 3;
    // The road rows pair draws 9 and 10. Draw 9 skips the tick and 10 does not, which pins the cut
    // between them.
    if (what.rfind("road", 0) == 0) draw_cell(50, 50, '=');
    if (what.rfind("flag", 0) == 0) man[m].flag_bonus = 1;
    script_draws(c.draws);
    change_man_satiety(m, c.delta);
    EXPECT_EQ(man[m].stomach, c.expected) << c.what;
    // The coat row also checks that the coat paid for the skipped tick, wearing from 3 to 2.
    if (what.rfind("coat", 0) == 0) { EXPECT_EQ(man[m].coat_life, 2); }
  }
}

// With draws 0 and 1 queued, only the boots wear (5 to 4) and the tool stays at 5. The stomach at
// 99 shows that a freshly placed islander starts at 100.
TEST_F(Homes, BootsAndToolsWearWithHunger) {
  const int m = place_man(50, 50);
  man[m].boots_life = 5;
  man[m].tool_life = 5;
  script_draws({0, 1});
  change_man_satiety(m, -1);
  EXPECT_EQ(man[m].boots_life, 4);
  EXPECT_EQ(man[m].tool_life, 5);
  EXPECT_EQ(man[m].stomach, 99);
}

// A loss and a gain of five are both tried on each islander. The stomach staying at 50 shows that
// neither call changes it.
TEST_F(Homes, TheDeadAndTheDrawnNeitherEatNorHunger) {
  const int body = place_man(50, 50);
  man[body].dead = 1;
  man[body].stomach = 50;
  const int drawn = place_man(51, 50);
  man[drawn].main = 1;
  man[drawn].stomach = 50;
  for (const int m : {body, drawn}) {
    change_man_satiety(m, -1);
    change_man_satiety(m, 5);
    EXPECT_EQ(man[m].stomach, 50);
  }
}

// At stomach 1 a single point of hunger kills him. The emptied name marks the freed slot, the
// hunger and overall death counters both rise, and the log line is matched exactly.
TEST_F(Homes, AtOneALossStarvesHim) {
  const int m = place_man(50, 50);
  man[m].stomach = 1;
  change_man_satiety(m, -1);
  EXPECT_TRUE(man[m].name.empty());
  EXPECT_EQ(my.hunger_deaths, 1);
  EXPECT_EQ(my.deaths, 1);
  EXPECT_TRUE(log_has("M" + std::to_string(m) + " (Free Man) is Deaded by Hunger...."));
}

// A worker of a building with auto_employ set still starves, but no "Deaded by Hunger" line is
// logged for him.
TEST_F(Homes, AStarvingAutoEmployedWorkerDiesQuietly) {
  const int farm = place_building(kind("Wheat Field"), 30, 20);
  obj[farm].auto_employ = 1;
  const int m = place_man(50, 50, {.job = job_id::farmer, .work = farm});
  man[m].stomach = 1;
  change_man_satiety(m, -1);
  EXPECT_TRUE(man[m].name.empty());
  EXPECT_FALSE(log_has("Deaded by Hunger"));
}

// Expected food, energy and garbage capacities for one building kind, looked up by its catalogue
// name.
struct CapacityCase {
  const char* kind;
  int food, energy, garbage;
};

TEST_F(Homes, CapacitiesByHouseKind) {
  // Non-house kinds are listed too: Station and Dock have food capacity 0, and the Dock has no
  // energy room either.
  const CapacityCase cases[] = {
      {"SMALL HOUSE", 150, 60, 60},       {"BRICK HOUSE", 250, 100, 90},      {"BIG HOUSE", 350, 90, 120},
      {"LUXURY HOUSE", 200, 60, 80},      {"HUGE HOUSE", 450, 150, 180},      {"LODGE", 300, 20, 135},
      {"GARDEN HOUSE", 300, 110, 90},     {"Orange Roof HOUSE", 200, 100, 90}, {"COTTAGE", 100, 20, 60},
      {"FLOWER HOUSE", 250, 130, 125},    {"Blue Roof HOUSE", 200, 60, 90},   {"Ark convert factory", 200, 60, 60},
      {"Station", 0, 25, 60},             {"Dock", 0, 0, 90},
  };
  // Each kind is placed four cells right of the last, so all fourteen stand together on row 10.
  int x = 10;
  for (const CapacityCase& c : cases) {
    const int h = place_building(kind(c.kind), x, 10);
    x += 4;
    EXPECT_EQ(get_home_food_capacity(h), c.food) << c.kind;
    EXPECT_EQ(get_home_energy_capacity(h), c.energy) << c.kind;
    EXPECT_EQ(get_home_garbage_capacity(h), c.garbage) << c.kind;
  }
}

// The first islander holds place 0, so moving the second in takes place 1 and the home counts two
// residents.
TEST_F(Homes, MovingInTakesTheLowestFreePlace) {
  const int h = house(60, 50);
  const int first = place_man(61, 50, {.home = h});
  const int m = place_man(62, 50);
  move_man_into_home(h, m);
  EXPECT_EQ(man[m].house, h);
  EXPECT_EQ(obj[h].member[1], m);
  EXPECT_EQ(count_obj_residents(h), 2);

  // Moving him in again changes nothing and only logs that he already lives there.
  move_man_into_home(h, m);
  EXPECT_TRUE(log_has("M" + std::to_string(m) + " is already live in " + obj[h].name));

  // Leaving clears both sides of the link: place 0 goes back to 0, and so does his house.
  remove_man_from_home(first);
  EXPECT_EQ(obj[h].member[0], 0);
  EXPECT_EQ(man[first].house, 0);
  // Places 0 through 9 are filled with another index. He finds no free place, keeps house 0, and
  // the full-home line is logged.
  for (int k = 0; k <= 9; ++k) obj[h].member[k] = 900;
  move_man_into_home(h, first);
  EXPECT_EQ(man[first].house, 0);
  EXPECT_TRUE(log_has(obj[h].name + "s people is Full"));
}

// b was placed second, into place 1, so the first eviction takes him and leaves a in place 0.
TEST_F(Homes, EvictingTakesTheHighestPlaceAndAlwaysEmptiesTheHome) {
  const int h = house(60, 50);
  const int a = place_man(61, 50, {.home = h});
  const int b = place_man(62, 50, {.home = h});
  evict_last_resident(h);
  EXPECT_EQ(man[b].house, 0);
  EXPECT_EQ(man[a].house, h);
  EXPECT_TRUE(log_has(obj[h].name + " > M" + std::to_string(b) + " lost home."));

  // Places out of step with the islanders: one names someone living elsewhere,
  // one islander names the home without a place.
  const int other = house(70, 50);
  const int elsewhere = place_man(71, 50, {.home = other});
  obj[h].member[5] = elsewhere;
  obj[h].member[0] = 0;
  // The loop is capped at 20 rounds, so a home that eviction never empties ends the test instead
  // of hanging it. Reaching 0 in fewer rounds shows two things: eviction also frees a, who names h
  // but holds no place, and a place naming someone of another home does not take that home from
  // him.
  int loops = 0;
  while (count_obj_residents(h) >= 1 && loops < 20) {
    evict_last_resident(h);
    ++loops;
  }
  EXPECT_EQ(count_obj_residents(h), 0);
  EXPECT_LT(loops, 20);
  EXPECT_EQ(man[a].house, 0);
  EXPECT_EQ(man[elsewhere].house, other) << "his own home is left alone";
}

// His house field names h, but no place of h holds him. Removal therefore refuses, keeps his house
// and logs the mismatch.
TEST_F(Homes, LeavingAHomeThatDoesNotHoldHimKeepsHisHome) {
  const int h = house(60, 50);
  const int m = place_man(61, 50);
  man[m].house = h;
  remove_man_from_home(m);
  EXPECT_EQ(man[m].house, h);
  EXPECT_TRUE(log_has("M" + std::to_string(m) + " is not line in " + obj[h].name));
}

// Five housemates get home states 20, 21, 22, 23 and 4, and exactly three of them count as busy.
TEST_F(Homes, HousematesFetchingFuelAndCoworkersFetchingAnItem) {
  const int h = house(60, 50);
  const int m = place_man(61, 50, {.home = h});
  for (const int state : {20, 21, 22, 23, 4}) {
    const int mate = place_man(62, 50, {.home = h});
    man[mate].home = state;
  }
  EXPECT_EQ(count_housemates_busy(m), 3);

  // An unfinished site has three coworkers fetching items 1, 1 and 2. Asking for item 1 gives 2
  // and asking for item 0 gives none. Once the site is marked done, nobody counts.
  const int site = place_building(kind("BRICK HOUSE"), 70, 50, {.finished = false});
  const int w = place_man(71, 50, {.work = site});
  for (const int k : {1, 1, 2}) {
    const int mate = place_man(72, 50, {.work = site});
    man[mate].work_item = k;
  }
  EXPECT_EQ(count_coworkers_fetching(w, 1), 2);
  EXPECT_EQ(count_coworkers_fetching(w, 0), 0);
  obj[site].done = 1;
  EXPECT_EQ(count_coworkers_fetching(w, 1), 0);
}

// A food store at cell (50 + d, 50) offering `stock` Meat worth `value`.
class FoodSource : public LifeTest {
 protected:
  void SetUp() override {
    LifeTest::SetUp();
    my.play_level = 7;  // food values unscaled
    meat = item("Meat");
    m = place_man(50, 50);
    man[m].stomach = 50;  // wants at least 3 in stock
  }
  // Sets Meat's value in the shared item table and the store_item of the storage's building entry.
  // Each call therefore changes these for every store already placed. A negative d puts the store
  // to his left.
  int store_at(int d, int stock, int value = 20) {
    item_table[meat].value = value;
    const int s = place_building(kind("DairyFarm Storage"), 50 + d, 50);
    build_table[obj[s].build].store_item[0] = meat;
    obj[s].item[0] = meat;
    obj[s].item_num[0] = stock;
    return s;
  }
  // meat is the Meat item index and m the hungry islander, both set in SetUp.
  int meat = 0, m = 0;
};

TEST_F(FoodSource, ScoresFallWithDistanceButNearbyStoresStayChoices) {
  struct Case {
    int d, stock, value, room;
    bool chosen;
  };
  // Each row differs from the first in one field. A score below 1 is lifted to 1 only within 25
  // cells, so distance 20 still qualifies and 25 does not.
  const Case cases[] = {
      {5, 10, 20, 30, true},   // 25 - 9 + 3 = 19
      {20, 10, 20, 30, true},  // 25 - 37 + 3 < 1, but within 25 cells: 1
      {25, 10, 20, 30, false},  // 25 - 46 + 3
      {5, 10, 0, 30, false},    // worth nothing
      {5, 2, 20, 30, false},    // fewer than he wants
  };
  for (const Case& c : cases) {
    // obj.reset_all clears the previous row's store, so each row offers exactly one. A result of
    // -1 means no source was chosen.
    obj.reset_all();
    const int s = store_at(c.d, c.stock, c.value);
    EXPECT_EQ(choose_food_source(m, c.room, 50, 50), c.chosen ? s : -1) << "distance " << c.d;
  }
}

TEST_F(FoodSource, TheBestScoreWinsAndTiesKeepTheLowerIndex) {
  // far, at 20 cells, scores below near, at 5 cells. twin, 5 cells to the left, ties with near,
  // and the lower index keeps winning until near is locked.
  const int far = store_at(20, 10);
  const int near = store_at(5, 10);
  EXPECT_EQ(choose_food_source(m, 30, 50, 50), near);
  const int twin = store_at(-5, 10);
  ASSERT_GT(twin, near);
  EXPECT_EQ(choose_food_source(m, 30, 50, 50), near);
  obj[near].lock = 1;
  EXPECT_EQ(choose_food_source(m, 30, 50, 50), twin) << "a locked store is no choice";
  (void)far;
}

// The restaurant is skipped until his home state is choose_food. After a meal stamped at
// now_days(), it stays closed to him through 119 s of game time and opens at 120.
TEST_F(FoodSource, TheCurryRestaurantOnlyForAHomeActionAndNotTwiceInTwoMinutes) {
  const int shop = place_building(kind("Curry Restaurant"), 52, 50);
  obj[shop].item[0] = item("Curry");
  obj[shop].item_num[0] = 5;
  EXPECT_EQ(choose_food_source(m, 30, 50, 50), -1);
  man[m].home = home_state::choose_food;
  EXPECT_EQ(choose_food_source(m, 30, 50, 50), shop);
  man[m].meal_time = now_days();
  pass_s(119);
  EXPECT_EQ(choose_food_source(m, 30, 50, 50), -1);
  pass_s(1);
  EXPECT_EQ(choose_food_source(m, 30, 50, 50), shop);
}

// A store holding 2 is refused while open. With lock 1 the call with 3 finds it and the call with
// 2 does not. Lock 2 refuses it again.
TEST_F(FoodSource, NearbySourceWithinARadiusAndHalfLockedStoresSellLittle) {
  const int s = store_at(3, 2);
  EXPECT_EQ(choose_food_source_near(50, 50, 3), -1) << "an open store needs 3";
  obj[s].lock = 1;
  EXPECT_EQ(choose_food_source_near(50, 50, 3), s);
  EXPECT_EQ(choose_food_source_near(50, 50, 2), -1);
  obj[s].lock = 2;
  EXPECT_EQ(choose_food_source_near(50, 50, 3), -1);
}

// One food-value row: the item, the play level, the year, the adult population the value reads,
// and the expected result.
struct ValueCase {
  const char* what;
  const char* item;
  int level, year, population, expected;
};

// Each row changes its inputs against the first row, where Meat keeps its 35 at level 7, year 20
// and no population. Each label names the factors its row applies.
TEST_F(Homes, FoodValues) {
  const ValueCase cases[] = {
      {"meat as it is", "Meat", 7, 20, 0, 35},
      {"herb on a small island: x 1.1", "Herb", 7, 20, 0, 24},
      {"herb on an easy small island: x 1.35, x 1.25", "Herb", 2, 20, 0, 36},
      {"herb on a crowded island: x 0.4", "Herb", 7, 20, 100, 8},
      {"young island", "Meat", 7, 4, 0, 37},
      {"younger than ten", "Meat", 7, 7, 0, 36},
      {"old and crowded", "Meat", 7, 100, 100, 33},
      {"easy and very crowded: -2, x 1.2", "Meat", 3, 20, 350, 39},
      {"x 0.95 on level 8", "Meat", 8, 20, 0, 33},
  };
  for (const ValueCase& c : cases) {
    my.play_level = c.level;
    my.year = c.year;
    // adults is set directly as the population count instead of placing islanders.
    adults = c.population;
    EXPECT_EQ(get_food_value(item(c.item)), c.expected) << c.what;
  }
}

TEST_F(Homes, FoodValueFactorsAreExact) {
  my.play_level = 4;  // x 1.15
  item_table[item("Meat")].value = 20;
  EXPECT_EQ(get_food_value(item("Meat")), 23) << "20 x 1.15 is 23, not 22.999...";
}

// Setting these four event states to -1 changes the values of Mushroom, Egg, Fish and Wheat at
// level 7. They stay set for the rest of the test, so Fish still reads 21 below.
TEST_F(Homes, FoodValueRequestsColdPlentyAndChallenges) {
  my.play_level = 7;
  my.event_state[1] = -1;
  my.event_state[3] = -1;
  my.event_state[14] = -1;
  my.event_state[15] = -1;
  EXPECT_EQ(get_food_value(item("Mushroom")), 18 + 2);
  EXPECT_EQ(get_food_value(item("Egg")), 27);
  EXPECT_EQ(get_food_value(item("Fish")), 21);
  EXPECT_EQ(get_food_value(item("Wheat")), 17);

  // A cold wave takes Meat from 35 to 18 at strength 1 and to 14 at strength 2. It is reset to 0
  // so the later checks see no cold.
  my.cold_wave = 1;
  EXPECT_EQ(get_food_value(item("Meat")), 18);
  my.cold_wave = 2;
  EXPECT_EQ(get_food_value(item("Meat")), 14);
  my.cold_wave = 0;

  // With 65 of 100 room filled island-wide, Meat drops by one to 34. With no room at all, the
  // plenty step is skipped and 35 stands.
  island_food_room = 100;
  island_food_stock = 65;
  EXPECT_EQ(get_food_value(item("Meat")), 34);
  island_food_room = 0;
  island_food_stock = 0;
  EXPECT_EQ(get_food_value(item("Meat")), 35) << "no food stores: no plenty";

  // Challenge 1 makes Meat worthless but not Herb. Challenge 2 makes Herb worthless while Fish
  // keeps 21.
  my.challenge = 1;
  EXPECT_EQ(get_food_value(item("Meat")), 0);
  EXPECT_GT(get_food_value(item("Herb")), 0);
  my.challenge = 2;
  EXPECT_EQ(get_food_value(item("Herb")), 0);
  EXPECT_EQ(get_food_value(item("Fish")), 21);
}

// Year 100, 400 adults and a full island store all push Meat's value of 1 down, yet the result
// stops at 1.
TEST_F(Homes, CrowdingNeverTakesAValueBelowOne) {
  my.play_level = 7;
  my.year = 100;
  adults = 400;
  item_table[item("Meat")].value = 1;
  island_food_room = 10;
  island_food_stock = 10;
  EXPECT_EQ(get_food_value(item("Meat")), 1);
}

// A SMALL HOUSE holds 150 food, so adding 200 stops at 150 and a loss of 500 stops at 0. Going
// empty sets the food gauge flag.
TEST_F(Homes, HomeFoodAndFuelStayWithinTheirCapacities) {
  const int h = house(60, 50);
  home_food_add(h, 200);
  EXPECT_EQ(obj[h].food, 150);
  home_food_add(h, -500);
  EXPECT_EQ(obj[h].food, 0);
  EXPECT_EQ(obj[h].gauge_state[food_gauge_on], 1);

  struct Gain {
    int level, add, energy;
  };
  // Fuel gains scale with play level: 7 becomes 14 at level 1, 10 at level 2, 9 at level 3, and
  // stays 7 at level 5. Adding 99 at level 5 stops at the 60 energy capacity.
  for (const Gain g : {Gain{1, 7, 14}, Gain{2, 7, 10}, Gain{3, 7, 9}, Gain{5, 7, 7}, Gain{5, 99, 60}}) {
    obj[h].energy = 0;
    my.play_level = g.level;
    home_energy_add(h, g.add);
    EXPECT_EQ(obj[h].energy, g.energy) << "level " << g.level;
  }
  home_energy_add(h, -100);
  EXPECT_EQ(obj[h].energy, 0);

  // Index 1500 names no object, so both adders only log and return.
  home_food_add(1500, 5);
  EXPECT_TRUE(log_has("home food add > obj 1500 is not found"));
  home_energy_add(1500, 5);
  EXPECT_TRUE(log_has("home energy add > obj 1500 is not found"));
}

// The house has two mats and 30 fuel. Draws 0, 0: the mat saves the 5 and one mat wears out. Draws
// 0, 1: the 5 is saved again with no wear. Draw 1: nothing is saved and 5 burns, taking 30 to 25.
TEST_F(Homes, AGrassMatSavesFuelAndWearsOut) {
  const int h = house(60, 50);
  obj_item_add(h, item("GrassMat"), 2);
  obj[h].energy = 30;
  script_draws({0, 0});
  home_energy_add(h, -5);
  EXPECT_EQ(obj[h].energy, 30);
  EXPECT_EQ(get_obj_item_stock(h, item("GrassMat")), 1);
  script_draws({0, 1});
  home_energy_add(h, -5);
  EXPECT_EQ(obj[h].energy, 30);
  EXPECT_EQ(get_obj_item_stock(h, item("GrassMat")), 1);
  script_draws({1});
  home_energy_add(h, -5);
  EXPECT_EQ(obj[h].energy, 25);
}

TEST_F(Homes, LodgesAndCottagesBurnHalf) {
  for (const char* k : {"LODGE", "COTTAGE"}) {
    const int h = house(60, 50, k);
    obj[h].energy = 20;
    home_energy_add(h, -5);
    EXPECT_EQ(obj[h].energy, 18) << k;
    home_energy_add(h, -1);
    EXPECT_EQ(obj[h].energy, 17) << k;
    obj.clear(h);
  }
}

// far stands 25 cells away with stock. empty, 5 cells away, is passed over until it holds 1, then
// wins by distance. From cell 40, far is 35 cells off and out of reach.
TEST_F(Homes, TheNearestFuelStoreWithFuelWithinThirtyCells) {
  const int far = place_building(kind("Firewood Factory"), 75, 50);
  const int empty = place_building(kind("Firewood Factory"), 55, 50);
  obj[far].item_num[0] = 3;
  EXPECT_EQ(find_near_service_obj(50, 50), far);
  EXPECT_EQ(find_near_service_obj(40, 50), -1) << "35 cells away";
  obj[empty].item_num[0] = 1;
  EXPECT_EQ(find_near_service_obj(50, 50), empty);
}

// The Milk lies two cells, 32 px, from the point. The call with 80 finds it and the call with 31
// does not, and the nearer Stone is skipped because it is not food. A tie goes to the later thing
// (twin at cell 48), and a thing with a carrier is skipped.
TEST_F(Homes, TheNearestLooseFoodThatFits) {
  const int milk = place_thing(item("Milk"), 52, 50);
  const int stone = place_thing(item("Stone"), 51, 50);
  (void)stone;  // nearer, but no food
  EXPECT_EQ(find_near_food_thing_ex(10, cell_centre(50), 80, cell_centre(50)), milk);
  EXPECT_EQ(find_near_food_thing_ex(10, cell_centre(50), 31, cell_centre(50)), -1);
  const int twin = place_thing(item("Milk"), 48, 50);
  EXPECT_EQ(find_near_food_thing_ex(10, cell_centre(50), 80, cell_centre(50)), twin) << "equally near: the later";
  thing[twin].carrier = 3;
  EXPECT_EQ(find_near_food_thing_ex(10, cell_centre(50), 80, cell_centre(50)), milk);
}

}  // namespace
