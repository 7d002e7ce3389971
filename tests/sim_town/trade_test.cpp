// The goods a ship asks for and offers at a Port or a Dock.
#include <deque>

#include "game/sim/trade.h"
#include "tests/sim_town/town_fixture.h"

namespace {

using Trade = TownTest;

constexpr int wood = 1, stone = 2, herb = 3, mushroom = 4, grass = 5;

// Puts n units of item k on the island, in a store slot of its own.
void stock(int k, int n) {
  const int store = place_building(kind_named("Mushroom Storage"), 20 + k * 3, 20);
  obj[store].item[0] = k;
  obj[store].item_num[0] = n;
}

TEST_F(Trade, TheRandomDrawAsksOnlyForKindsHeldTenTimes) {
  struct Case {
    int held;
    int expected;
  };
  for (const Case c : {Case{10, mushroom}, Case{9, -1}}) {
    reset_world();
    stock(mushroom, c.held);
    script_draws({0, mushroom});
    EXPECT_EQ(pick_item_kind_random(), c.expected) << c.held;
  }
}

TEST_F(Trade, OneKindOnTheIslandByWeightRule) {
  // Mushroom is a food and no household good; GrassMat a household good.
  struct Case {
    const char* what;
    int k, held;
    std::deque<int> draws;
    int expected;
  };
  const Case cases[] = {
      {"plain", mushroom, 2, {1, 3}, mushroom},
      {"food-heavy", mushroom, 2, {2, 3}, mushroom},
      {"goods-heavy: a food weighs nothing", mushroom, 2, {3}, -1},
      {"held once, plain", mushroom, 1, {1, 3}, mushroom},
      {"held once, food-heavy: a food", mushroom, 1, {2, 3}, mushroom},
      {"held once, goods-heavy: a good", 12, 1, {3, 0, 4}, 12},
      {"held once, food-heavy: a good halves to 0", 12, 1, {2}, -1},
      {"dock, plain", mushroom, 2, {0, 5}, mushroom},
      {"dock, food-heavy", herb, 1, {1}, herb},
  };
  for (const Case& c : cases) {
    reset_world();
    stock(c.k, c.held);
    script_draws(c.draws);
    const std::string what = c.what;
    const int got = what.rfind("dock", 0) == 0 ? pick_item_kind_weighted() : pick_item_kind_random();
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

TEST_F(Trade, TheDockAsksForMushroomWhenNothingWeighs) {
  stock(12, 1);  // a household good held once: food-heavy halves it to 0
  script_draws({1});
  EXPECT_EQ(pick_item_kind_weighted(), mushroom);
}

TEST_F(Trade, OffersNeverTheAskedKindNorAnUntradedOne) {
  struct Case {
    const char* what;
    int stone_held;
    std::deque<int> draws;
    int expected;
  };
  const Case cases[] = {
      {"the asked kind is drawn again", 0, {wood, stone, 1}, stone},
      {"a kind never offered is drawn again", 0, {herb, stone, 0}, stone},
      {"a kind held 12 times needs the coin", 12, {stone, 0, grass, 0}, grass},
      {"held 12 times, the coin falls", 12, {stone, 1}, stone},
  };
  for (const Case& c : cases) {
    reset_world();
    stock(stone, c.stone_held);
    script_draws(c.draws);
    EXPECT_EQ(pick_other_item_kind(wood), c.expected) << c.what;
  }
  reset_world();
  for (int n = 0; n < 50; ++n) EXPECT_NE(pick_other_item_kind(grass), grass);
}

TEST_F(Trade, TheDockOffersOnlyGoodsWhoseStoreWasBuilt) {
  // Nothing built: every draw fails and Stone comes as the fallback.
  EXPECT_EQ(pick_other_item_kind_in_class(wood), stone);
  my.build_count[item_table[wood].store_build] = 1;
  script_draws({grass, wood, 1});
  EXPECT_EQ(pick_other_item_kind_in_class(stone), wood);
  for (int n = 0; n < 50; ++n) EXPECT_EQ(pick_other_item_kind_in_class(wood), stone);
}

}  // namespace
