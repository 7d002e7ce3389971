// Home life: going home, meals bite by bite, equipment, drinks, food and fuel
// trips, the restaurant, the garbage, the hospital, and giving a home up.
#include "game/world/action_steps.h"
#include "game/world/work_states.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "tests/sim_life/life_fixture.h"

namespace {

using namespace home_state;

// An islander standing at the door of his SMALL HOUSE (food capacity 150, fuel 60,
// garbage 60) at cell (60, 50).
class HomeLife : public LifeTest {
 protected:
  void SetUp() override {
    LifeTest::SetUp();
    // A SMALL HOUSE at (60, 50) with the islander one cell east, so he starts at its door.
    home = house(60, 50);
    m = place_man(61, 50, {.age = 30, .home = home});
  }
  // Runs the chain until the state leaves `state`; how many steps stayed in it.
  int steps_in(int state, int limit = 200) {
    // The step that leaves the state is not counted, and the loop stops at limit even if the state
    // never changes.
    int n = 0;
    while (n < limit) {
      step_home_life(m);
      if (man[m].home != state) break;
      ++n;
    }
    return n;
  }
  // Puts him on his destination so the next step sees him as arrived.
  void arrive() {
    man[m].x = man[m].dest_x;
    man[m].y = man[m].dest_y;
  }
  int home = 0, m = 0;
};

// 39 bites lift the stomach from 60 to 99 and use 39 food units, 150 down to 111.
TEST_F(HomeLife, AMealTakesOneUnitABiteUntilTheLarderRunsBelowThreeQuarters) {
  obj[home].food = 150;
  obj[home].energy = 48;
  man[m].stomach = 60;
  man[m].home = meal;
  EXPECT_EQ(steps_in(meal), 39);
  EXPECT_EQ(man[m].stomach, 99);
  EXPECT_EQ(obj[home].food, 111);
  EXPECT_TRUE(man_log_has(m, "Meals> Stomach Recovery up to 99"));
  EXPECT_EQ(last_log(m), "End of the break at home");
  EXPECT_EQ(man[m].home, idle);
}

TEST_F(HomeLife, EachBiteWaitsAHundredMilliseconds) {
  obj[home].food = 150;
  man[m].stomach = 60;
  man[m].home = meal;
  step_home_life(m);
  EXPECT_EQ(man[m].wait_ms, 100);
  // wait_time is stamped with the current game time, so the 100 ms wait is measured from this
  // bite.
  EXPECT_EQ(man[m].wait_time, now_days());
}

TEST_F(HomeLife, ColdOnLevelEightInASnowyWinterWithAGreatColdWave) {
  my.play_level = 8;
  my.weather = 3;
  my.season = 4;
  my.cold_wave = 2;
  obj[home].food = 150;
  obj[home].energy = 48;  // warmth (48 + 30) / 60 = 130, less 19 + 19 + 5 + 5
  struct Case {
    int draw;
    bool warm;
  };
  // Only the first draw differs: 81 is still warm enough for the bite, while 82 is not, so it logs
  // the cold line.
  for (const Case c : {Case{81, true}, Case{82, false}}) {
    man[m].stomach = 60;
    man[m].home = meal;
    script_draws({c.draw, 0});
    step_home_life(m);
    EXPECT_EQ(man[m].stomach, c.warm ? 61 : 60) << c.draw;
    if (!c.warm) { EXPECT_EQ(last_log(m), "Meals> It's cold and my stomach doesn't recover"); }
  }
}

TEST_F(HomeLife, ABiteNeedsFoodAndAHomeWithoutFuelRoomIsLukewarm) {
  // These table entries are shared by every house of this kind for the rest of the test.
  build_table[obj[home].build].worker_max = 0;  // no fuel room: warmth 50
  build_table[obj[home].build].residents = 0;   // no food room either
  man[m].stomach = 40;
  man[m].home = meal;
  step_home_life(m);
  EXPECT_NE(man[m].home, meal) << "an empty larder feeds nobody";
  EXPECT_EQ(man[m].wait_ms, 3000);

  build_table[obj[home].build].residents = 3;
  obj[home].food = 10;
  // At warmth 50 a draw of 49 still lets the bite through, while 50 does not.
  for (const int draw : {49, 50}) {
    man[m].stomach = 20;
    man[m].home = meal;
    script_draws({draw, 0});
    step_home_life(m);
    EXPECT_EQ(man[m].stomach, draw < 50 ? 21 : 20) << draw;
  }
}

TEST_F(HomeLife, FromTwelveHePutsOnCoatBootsAndTool) {
  // 11 and 12 bracket the age limit. From 12 each piece is put on with 30 life and taken from the
  // house stock; at 11 the stock stays. Leftovers are removed after each round so the next age
  // starts equal.
  for (const int age : {11, 12}) {
    for (const char* goods : {"WoolCoat", "Boots", "Tool"}) obj_item_add(home, item(goods), 1);
    man[m].age = age;
    man[m].coat_life = man[m].boots_life = man[m].tool_life = 0;
    man[m].home = at_home;
    step_home_life(m);
    const int expected = age > 11 ? 30 : 0;
    EXPECT_EQ(man[m].coat_life, expected) << age;
    EXPECT_EQ(man[m].boots_life, expected) << age;
    EXPECT_EQ(man[m].tool_life, expected) << age;
    EXPECT_EQ(get_obj_item_stock(home, item("Boots")), age > 11 ? 0 : 1);
    for (const char* goods : {"WoolCoat", "Boots", "Tool"}) obj_item_dec(home, item(goods), get_obj_item_stock(home, item(goods)));
  }
}

struct DrinkCase {
  const char* goods;
  int age;
  int pregnant;
  int gain;
  const char* line;
};

TEST_F(HomeLife, DrinksFromTwentyAndTartFromTen) {
  // Age, pregnant flag, stomach gain and log line per item. Beer, Wine and Vodka need age 20 and
  // no pregnancy, and give 8, 4 and 6. The Tart needs age 10, ignores pregnancy and gives 5.
  const DrinkCase cases[] = {{"RedBeer", 19, 0, 0, ""},
                             {"RedBeer", 20, 0, 8, "I drank a red beer"},
                             {"Wine", 20, 0, 4, "I drank a Wine"},
                             {"Vodka", 20, 0, 6, "I drank a Vodka"},
                             {"RedBeer", 20, 50, 0, ""},
                             {"Tart", 9, 0, 0, ""},
                             {"Tart", 10, 0, 5, "I eat a strawberry tart"},
                             {"Tart", 10, 50, 5, "I eat a strawberry tart"}};
  for (const DrinkCase& c : cases) {
    obj_item_add(home, item(c.goods), 1);
    man[m].age = c.age;
    man[m].pregnant = c.pregnant;
    man[m].stomach = 80;
    man[m].home = meal;
    man[m].log[2].clear();
    script_draws({0});
    step_home_life(m);
    EXPECT_EQ(man[m].stomach, 80 + c.gain) << c.goods << " at " << c.age;
    if (c.gain > 0) { EXPECT_EQ(man[m].log[2], c.line); }
    obj_item_dec(home, item(c.goods), get_obj_item_stock(home, item(c.goods)));
    // An empty script drops any draws this case left unused.
    rng().script({});
  }
}

TEST_F(HomeLife, HungryAfterLongEnoughHeGoesHome) {
  struct Case {
    int stomach, seconds;
    bool goes;
  };
  // How long he waits before going home depends on hunger: stomach 75 needs 900 s, 50 needs 420,
  // 25 needs 180, 10 needs 60 and 5 needs 30. At 76 he never goes, even after 5000 s.
  const Case cases[] = {{75, 900, true}, {75, 899, false}, {50, 420, true}, {50, 419, false}, {25, 180, true},
                        {10, 60, true},  {10, 59, false},  {5, 30, true},   {76, 5000, false}};
  for (const Case& c : cases) {
    man[m].home = idle;
    man[m].stomach = c.stomach;
    man[m].home_time = now_days() - c.seconds / 86400.0;
    step_home_life(m);
    EXPECT_EQ(man[m].home >= go_home, c.goes) << c.stomach << " after " << c.seconds;
  }
}

// Going home abandons the work and its step and drops the load (carrier -1). The next step after
// arrival logs the return.
TEST_F(HomeLife, HomeFromWorkHeDropsWhatHeCarries) {
  const int wood = place_thing(item("Wood"), 40, 40);
  man[m].carry = wood;
  thing[wood].carrier = m;
  man[m].work = work_state::find_loose_thing;
  man[m].koudou = construction_step::at_cell;
  man[m].home = go_home;
  step_home_life(m);
  EXPECT_EQ(man[m].home, walk_home);
  EXPECT_EQ(man[m].work, work_state::none);
  EXPECT_EQ(man[m].koudou, job_step::go);
  EXPECT_EQ(thing[wood].carrier, -1);
  EXPECT_EQ(last_log(m), "go back home");
  arrive();
  step_home_life(m);
  EXPECT_TRUE(man_log_has(m, "I came back home"));
}

TEST_F(HomeLife, AtTheCurryRestaurantHeEatsTwentySixBitesOnTheSpot) {
  const int shop = place_building(kind("Curry Restaurant"), 64, 50);
  obj[shop].item[0] = item("Curry");
  obj[shop].item_num[0] = 5;
  // One cell west of the restaurant at (64, 50), already on his destination, so the first step
  // arrives.
  man[m].x = cell_centre(63);
  man[m].dest_x = man[m].x;
  man[m].life_obj = shop;
  man[m].stomach = 50;
  man[m].home = to_food_store;
  frame_no = 1;
  script_draws({0, 0});  // two in three: the two-product choice; the coin: the first
  step_home_life(m);
  ASSERT_EQ(man[m].home, eat_out) << last_log(m);
  EXPECT_EQ(last_log(m), "Eat it here");
  EXPECT_EQ(obj[shop].item_num[0], 4);
  EXPECT_EQ(steps_in(eat_out), 25);
  // 26 bites raise the stomach from 50 to 76 and use one curry. He ends with no carried thing, and
  // the step after eating sends him home.
  EXPECT_EQ(man[m].stomach, 76) << "26 bites";
  EXPECT_EQ(man[m].carry, -1);
  step_home_life(m);
  EXPECT_EQ(man[m].home, walk_home) << "Yam yam, then home";
}

TEST_F(HomeLife, NoGoodsVanishWhenNoThingCanBeMade) {
  // 999 stones fill the thing table. Taking firewood then fails without lowering the store's
  // count, and he stays on his way to the bunker.
  for (int k = 1; k <= 999; ++k) place_thing(item("Stone"), 10 + k % 100, 10 + k / 100);
  const int store = place_building(kind("Firewood Factory"), 64, 50);
  obj[store].item[0] = item("Firewood");
  obj[store].item_num[0] = 5;
  man[m].x = cell_centre(63);
  man[m].dest_x = man[m].x;
  man[m].life_obj = store;
  man[m].home = to_bunker;
  step_home_life(m);
  EXPECT_EQ(man[m].home, to_bunker);
  EXPECT_EQ(last_log(m), "ITEM generation failure");
  EXPECT_EQ(obj[store].item_num[0], 5);

  const int dump = place_building(kind("GARBAGE STORAGE AREA"), 70, 50);
  (void)dump;
  // With the table still full, the garbage trip fails the same way and the house keeps all 40.
  obj[home].garbage = 40;
  man[m].stomach = 60;
  man[m].home = meal;
  step_home_life(m);
  EXPECT_EQ(obj[home].garbage, 40) << "the garbage stays until a thing carries it";
  EXPECT_TRUE(man_log_has(m, "ITEM generation failure"));
}

TEST_F(HomeLife, FuelFromTheBunkerWarmsTheHome) {
  const int bunker = place_building(kind("Firewood Factory"), 64, 50);
  obj[bunker].item[0] = item("Firewood");
  obj[bunker].item_num[0] = 3;
  man[m].home = choose_fuel;
  step_home_life(m);
  ASSERT_EQ(man[m].home, to_bunker);
  arrive();
  step_home_life(m);
  ASSERT_EQ(man[m].home, home_with_fuel);
  // Collecting fuel takes one unit from the bunker, 3 to 2. Delivering it brings the house's fuel
  // to 28.
  EXPECT_EQ(obj[bunker].item_num[0], 2);
  arrive();
  step_home_life(m);
  EXPECT_EQ(obj[home].energy, 28) << "Firewood is worth 28 (play level 5: unscaled)";
  EXPECT_EQ(last_log(m), "I got home with fuel");
  EXPECT_EQ(man[m].home, at_home) << "back home: the chores start next step";
}

TEST_F(HomeLife, AHomeWithTooMuchGarbageAndNowhereToTakeItScattersIt) {
  // 95 is over the house's garbage limit and no storage exists, so all of it is dropped. It lands
  // as two garbage things (60 / 30).
  obj[home].garbage = 95;
  man[m].stomach = 60;
  man[m].home = meal;
  step_home_life(m);
  EXPECT_EQ(obj[home].garbage, 0);
  int dropped = 0;
  for (int t = 1; t <= 999; ++t) dropped += thing[t].tick >= 1 && thing[t].item == item("Garbage");
  EXPECT_EQ(dropped, 2) << "60 / 30";
  EXPECT_TRUE(man_log_has(m, "There was no place to take the trash, so I threw it around"));

  obj[home].garbage = 95;
  man[m].home = meal;
  place_thing(item("Garbage"), 61, 50);
  step_home_life(m);
  // The two dropped before plus the one placed make three on the ground. The house is then cut to
  // 60 instead of scattering more.
  EXPECT_EQ(obj[home].garbage, 60) << "three lie around already: clamped, not scattered";
}

TEST_F(HomeLife, GarbageGoesToTheGarbageStorage) {
  const int dump = place_building(kind("GARBAGE STORAGE AREA"), 66, 50);
  obj[home].garbage = 40;
  man[m].stomach = 60;
  man[m].home = meal;
  step_home_life(m);
  ASSERT_EQ(man[m].home, to_garbage_store) << last_log(m);
  // One trip carries 30 units as a single thing, 40 down to 10. Delivery marks the work cell's
  // grow field and sends him home.
  EXPECT_EQ(obj[home].garbage, 10);
  EXPECT_EQ(man[m].life_obj, dump);
  ASSERT_GE(man[m].carry, 1);
  arrive();
  step_home_life(m);
  EXPECT_EQ(last_log(m), "Delivery completed");
  EXPECT_EQ(map_d[man[m].work_x][man[m].work_y].grow, 1);
  EXPECT_EQ(man[m].carry, 0);
  EXPECT_EQ(man[m].home, go_home);
}

// An ill islander leaves his meal for the hospital. Reaching the cell beside it moves him to
// at_hospital, and that step cures him, returns 0 and plays a sound.
TEST_F(HomeLife, AnIllIslanderIsCuredAtTheHospital) {
  const int hospital = place_building(kind("Hospital"), 66, 50);
  man[m].ill = 4;
  man[m].stomach = 80;
  man[m].home = meal;
  step_home_life(m);
  ASSERT_EQ(man[m].home, to_hospital);
  EXPECT_EQ(man[m].dest_x, obj[hospital].cx);
  man[m].x = cell_centre(65);
  man[m].y = cell_centre(50);
  man[m].dest_x = man[m].x;
  man[m].dest_y = man[m].y;
  step_home_life(m);
  ASSERT_EQ(man[m].home, at_hospital);
  EXPECT_EQ(step_home_life(m), 0) << "the job chain runs in the same step";
  EXPECT_EQ(man[m].ill, 0);
  EXPECT_TRUE(log_has("M" + std::to_string(m) + " is cured."));
  EXPECT_TRUE(heard("drop.wav"));
}

TEST_F(HomeLife, AnUnreachableHomeIsGivenUp) {
  // A ring of sea around (58..62, 49..51) keeps him, at cell 50, from reaching the house at 60.
  load_ascii_map({"~~~~~", "~...~", "~~~~~"}, 58, 49);
  man[m].x = cell_centre(50);
  man[m].y = cell_centre(50);
  man[m].home = try_home_again;
  // The first step returns 1, sets a pass wait of 150 and queues giving the home up. The next step
  // returns 0 and removes him from the house.
  EXPECT_EQ(step_home_life(m), 1);
  EXPECT_EQ(man[m].pass_wait, 150);
  EXPECT_EQ(man[m].home, give_home_up);
  EXPECT_EQ(last_log(m), "I couldn't go home");
  EXPECT_EQ(step_home_life(m), 0);
  EXPECT_EQ(man[m].house, 0);
  EXPECT_EQ(obj[home].member[0], 0);
  EXPECT_EQ(last_log(m), "I couldn't go home, so I left home.");
}

TEST_F(HomeLife, NotAtHomeOnArrivalHeTriesOnceMoreOrGoesToWork) {
  // Standing on his destination 20 cells from the house counts as arriving somewhere else, so he
  // tries once more.
  man[m].x = cell_centre(80);
  man[m].dest_x = man[m].x;
  man[m].home = walk_home;
  EXPECT_EQ(step_home_life(m), 1);
  EXPECT_EQ(man[m].home, try_home_again);

  const int farm = place_building(kind("Wheat Field"), 90, 50);
  // With a work target set, failing to reach home sends him to work instead: idle, return value 0.
  man[m].target = farm;
  man[m].home = walk_home;
  EXPECT_EQ(step_home_life(m), 0);
  EXPECT_EQ(man[m].home, idle);
  EXPECT_EQ(last_log(m), "I can not go home,For the time being to work place");
}

}  // namespace
