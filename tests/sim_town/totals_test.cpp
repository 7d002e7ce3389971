// The evaluation's rhythm and the island totals.
#include "game/sim/islanders/home.h"
#include "tests/sim_town/town_fixture.h"

namespace {

using Totals = TownTest;

TEST_F(Totals, CountedEveryThirtyFramesWhileTheIslandIsPlayed) {
  const int h = place_building(kind("SMALL HOUSE"), 50, 50);
  place_man(50, 51, {.home = h});
  obj[h].food = 7;
  obj[h].energy = 3;
  const int store = place_building(kind("Mushroom Storage"), 60, 50);
  obj[store].item[0] = item("Mushroom");
  obj[store].item_num[0] = 5;
  place_building(kind("Well"), 70, 50);
  place_building(kind("Park"), 72, 50);
  place_building(kind("Big Park"), 80, 50);
  place_building(kind("SMALL HOUSE"), 90, 50);                   // nobody lives here
  place_building(kind("SMALL HOUSE"), 92, 50, {.finished = false});  // a site

  // Frame 31 is not a multiple of 30, so nothing is counted.
  evaluate_at(31);
  EXPECT_EQ(buildings, 0);
  my.game_state = 1;
  // In game state 1 nothing is counted even on frame 30; only state 2 counts.
  evaluate_at(30);
  EXPECT_EQ(buildings, 0);
  my.game_state = 2;
  evaluate_at(30);
  // Only the house with a resident adds food and energy. The store's 5 Mushrooms count as island
  // stock.
  EXPECT_EQ(home_food_total, 7);
  EXPECT_EQ(home_food_capacity_total, get_home_food_capacity(h));
  EXPECT_EQ(home_energy_total, 3);
  EXPECT_EQ(home_energy_capacity_total, get_home_energy_capacity(h));
  EXPECT_EQ(inhabited_homes_x100, 100);
  EXPECT_EQ(home_env_total, obj[h].env);
  EXPECT_EQ(island_food_stock, 5);
  EXPECT_EQ(island_food_room, get_obj_food_capacity(store));
  EXPECT_EQ(wells, 1);
  EXPECT_EQ(parks, 2);
  // The six buildings are the house, the store, the Well, the Park, the Big Park and the empty
  // house; the unfinished site is not counted.
  EXPECT_EQ(buildings, 6);

  // Between evaluations the totals keep the last result.
  obj[h].food = 9;
  // At frame 31 the total stays at 7. At frame 60 it is recounted and gives 9.
  evaluate_at(31);
  EXPECT_EQ(home_food_total, 7);
  evaluate_at(60);
  EXPECT_EQ(home_food_total, 9);
}

TEST_F(Totals, TheEnvironmentIsRebuiltEveryNinetyFrames) {
  const int h = place_building(kind("SMALL HOUSE"), 50, 50);
  // At frame 60, not a multiple of 90, the environment is not built, so env stays 0. At frame 90
  // it is built and gives 50.
  evaluate_at(60);
  EXPECT_EQ(obj[h].env, 0);
  evaluate_at(90);
  EXPECT_EQ(obj[h].env, 50);
  // This draws sea around the house's cell (50,50), leaving only that cell open.
  load_ascii_map({"~~~", "~ ~", "~~~"}, 49, 49);
  // Frame 120 is not a multiple of 90, so the sea has no effect yet. At frame 180 the rebuild
  // lowers env to 35.
  evaluate_at(120);
  EXPECT_EQ(obj[h].env, 50);
  evaluate_at(180);
  EXPECT_EQ(obj[h].env, 35);
}

TEST_F(Totals, FoodStoresAreFullWhenOneKindReachesCapacity) {
  const int store = place_building(kind("Mushroom Storage"), 60, 50);
  const int mushroom = item("Mushroom");
  obj[store].item[0] = mushroom;
  // One unit below capacity does not mark the store full; the added unit reaches capacity, and the
  // next evaluation sets full to 1.
  obj[store].item_num[0] = build_table[obj[store].build].capacity - 1;
  evaluate_at(30);
  EXPECT_EQ(obj[store].full, 0);
  obj[store].item_num[0] += 1;
  evaluate_at(60);
  EXPECT_EQ(obj[store].full, 1);
}

}  // namespace
