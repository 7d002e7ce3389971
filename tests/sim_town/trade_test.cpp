// The goods a ship asks for and offers at a Port or a Dock.
#include "game/sim/town/trade.h"

#include <deque>

#include "game/catalogues/kinds.h"
#include "tests/sim_town/town_fixture.h"

namespace {

using Trade = TownTest;

// Puts n units of item k on the island, in a store slot of its own.
void stock(int k, int n) {
  // The store for kind k is placed at x = 20 + 3k, one store per kind.
  const int store = place_building(kind_named("Mushroom Storage"), 20 + k * 3, 20);
  obj[store].item[0] = k;
  obj[store].item_num[0] = n;
}

TEST_F(Trade, TheRandomDrawAsksOnlyForKindsHeldTenTimes) {
  struct Case {
    int held;
    int expected;
  };
  for (const Case c : {Case{10, item_kind::mushroom}, Case{9, -1}}) {
    reset_world();
    stock(item_kind::mushroom, c.held);
    // script_draws feeds the given values to the random draws in order. With Mushroom drawn, 10
    // held is enough to be asked for, and 9 gives -1.
    script_draws({0, item_kind::mushroom});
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
      {"plain", item_kind::mushroom, 2, {1, 3}, item_kind::mushroom},
      {"food-heavy", item_kind::mushroom, 2, {2, 3}, item_kind::mushroom},
      {"goods-heavy: a food weighs nothing", item_kind::mushroom, 2, {3}, -1},
      {"held once, plain", item_kind::mushroom, 1, {1, 3}, item_kind::mushroom},
      {"held once, food-heavy: a food", item_kind::mushroom, 1, {2, 3}, item_kind::mushroom},
      {"held once, goods-heavy: a good", 12, 1, {3, 0, 4}, 12},
      {"held once, food-heavy: a good halves to 0", 12, 1, {2}, -1},
      {"dock, plain", item_kind::mushroom, 2, {0, 5}, item_kind::mushroom},
      {"dock, food-heavy", item_kind::herb, 1, {1}, item_kind::herb},
  };
  for (const Case& c : cases) {
    reset_world();
    stock(c.k, c.held);
    script_draws(c.draws);
    const std::string what = c.what;
    // The rfind call with position 0 is a prefix test: case names starting with "dock" use the
    // weighted pick, and the others use the random pick.
    const int got = what.rfind("dock", 0) == 0 ? pick_item_kind_weighted() : pick_item_kind_random();
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

TEST_F(Trade, TheDockAsksForMushroomWhenNothingWeighs) {
  // A household good held once is halved to 0 by a food-heavy draw, so nothing has weight and the
  // weighted pick falls back to Mushroom.
  stock(12, 1);  // a household good held once: food-heavy halves it to 0
  script_draws({1});
  EXPECT_EQ(pick_item_kind_weighted(), item_kind::mushroom);
}

TEST_F(Trade, OffersNeverTheAskedKindNorAnUntradedOne) {
  struct Case {
    const char* what;
    int stone_held;
    std::deque<int> draws;
    int expected;
  };
  const Case cases[] = {
      {"the asked kind is drawn again", 0, {item_kind::wood, item_kind::stone, 1}, item_kind::stone},
      {"a kind never offered is drawn again", 0, {item_kind::herb, item_kind::stone, 0}, item_kind::stone},
      {"a kind held 12 times needs the coin", 12, {item_kind::stone, 0, item_kind::grass, 0}, item_kind::grass},
      {"held 12 times, the coin falls", 12, {item_kind::stone, 1}, item_kind::stone},
  };
  for (const Case& c : cases) {
    reset_world();
    stock(item_kind::stone, c.stone_held);
    script_draws(c.draws);
    EXPECT_EQ(pick_other_item_kind(item_kind::wood), c.expected) << c.what;
  }
  // On an empty island with unscripted draws, fifty picks in a row must never return the asked
  // kind.
  reset_world();
  for (int n = 0; n < 50; ++n) EXPECT_NE(pick_other_item_kind(item_kind::grass), item_kind::grass);
}

TEST_F(Trade, TheDockOffersOnlyGoodsWhoseStoreWasBuilt) {
  // Nothing built: every draw fails and Stone comes as the fallback.
  EXPECT_EQ(pick_other_item_kind_in_class(item_kind::wood), item_kind::stone);
  // Counting one building of Wood's store kind makes Wood offerable: Grass is refused and Wood is
  // accepted.
  my.build_count[item_table[item_kind::wood].store_build] = 1;
  script_draws({item_kind::grass, item_kind::wood, 1});
  EXPECT_EQ(pick_other_item_kind_in_class(item_kind::stone), item_kind::wood);
  // When Wood itself is asked and only Wood's store is built, no other kind qualifies, so each of
  // the fifty picks is the Stone fallback.
  for (int n = 0; n < 50; ++n) EXPECT_EQ(pick_other_item_kind_in_class(item_kind::wood), item_kind::stone);
}

}  // namespace
