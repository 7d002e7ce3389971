// The environment map: base, flowers, ruins, garbage, the buildings' own values
// and area effects, and the house levels.
#include <string>
#include <vector>

#include "tests/sim_town/town_fixture.h"

namespace {

using Env = TownTest;

struct HouseCase {
  const char* what;
  const char* house;
  std::vector<std::string> around;  // drawn with its first cell at (49, 49)
  int expected;                     // env of the house's top-left cell (50, 50)
};

TEST_F(Env, HousesTakeTheirOwnValueAndLoseForClosedSides) {
  const HouseCase cases[] = {
      {"open on four sides", "SMALL HOUSE", {}, 50},
      {"walled in by sea", "SMALL HOUSE", {"~~~", "~ ~", "~~~"}, 35},
      {"one side open", "SMALL HOUSE", {"~~~", "~  ", "~~~"}, 39},
      // Its own two cells block each other; the six outer sides are what a
      // house of two cells is expected to have.
      {"two cells, six outer sides open", "BRICK HOUSE", {}, 54},
      {"own value below the base", "Muddy HOUSE", {}, 40},
  };
  for (const HouseCase& c : cases) {
    reset_world();
    load_ascii_map(c.around, 49, 49);
    const int h = place_building(kind(c.house), 50, 50);
    rebuild_env_map();
    EXPECT_EQ(env(50, 50), c.expected) << c.what;
    EXPECT_EQ(obj[h].env, c.expected) << c.what;
  }
}

TEST_F(Env, FlowersAndDugUpRuinsRaiseCellsWithoutClamp) {
  load_ascii_map({"F"}, 50, 50);
  truin& r = place_ruin(1, 100, 60, {.xw = 2, .yw = 1, .radius = 2});
  rebuild_env_map();
  EXPECT_EQ(env(50, 50), 58);
  EXPECT_EQ(env(51, 50), 58);
  EXPECT_EQ(env(50, 49), 58);
  EXPECT_EQ(env(51, 51), 50);
  // Each ruin cell in reach counts: 2 x 1 x 3 = 6 per cell.
  EXPECT_EQ(env(99, 60), 50 + 12);
  EXPECT_EQ(env(98, 60), 50 + 6);
  EXPECT_EQ(env(100, 60), 50 + 12);
  EXPECT_EQ(env(97, 60), 50);

  r.effect = 1;  // a fertility ruin leaves the environment alone
  rebuild_env_map();
  EXPECT_EQ(env(99, 60), 50);
}

TEST_F(Env, ABigRuinAtTheEdgeChangesOnlyGameCells) {
  int reported = 0;
  table_detail::set_out_of_range_reporter([&](const char*, int, int, int) { ++reported; });
  place_ruin(1, 9, 2, {.xw = 5, .yw = 4, .radius = 23});
  rebuild_env_map();
  EXPECT_EQ(reported, 0);
  EXPECT_GT(env(0, 0), 50);
  EXPECT_EQ(env(-1, 0), 0);  // the margin keeps its blank value
  EXPECT_EQ(env(199, 119), 50);
}

TEST_F(Env, LooseGarbageLowersCellsWithinFour) {
  place_thing(item("Garbage"), 50, 50);
  const int carried = place_thing(item("Garbage"), 150, 50);
  thing[carried].carrier = 1;
  rebuild_env_map();
  EXPECT_EQ(env(50, 50), 45);
  EXPECT_EQ(env(54, 50), 45);
  EXPECT_EQ(env(52, 52), 45);
  EXPECT_EQ(env(55, 50), 50);
  EXPECT_EQ(env(53, 52), 50);
  EXPECT_EQ(env(150, 50), 50);
}

TEST_F(Env, AreaEffectsClampAfterEachAdditionSoSlotOrderMatters) {
  // Six storage cells in reach of (53, 51) take it from 50 to 0 in any order; a
  // park before them is lost in the clamp, a park after them is kept.
  auto build = [&](bool park_first) {
    reset_world();
    const BuildingOptions area{.xw = 2, .yw = 3};
    if (park_first) place_building(kind("Park"), 56, 51);
    place_building(kind("GARBAGE STORAGE AREA"), 50, 50, area);
    if (!park_first) place_building(kind("Park"), 56, 51);
    rebuild_env_map();
    return env(53, 51);
  };
  EXPECT_EQ(build(true), 0);
  EXPECT_EQ(build(false), 10);
}

TEST_F(Env, AreaEffectsStayInsideTheInnerMapAndWithinBounds) {
  const int park = place_building(kind("Park"), 1, 1);
  rebuild_env_map();
  EXPECT_EQ(env(1, 2), 50);  // border cells are never reached
  EXPECT_EQ(env(2, 2), 50 + 5 + 5);
  add_cell_value_area(park, 4, 90);
  EXPECT_EQ(env(2, 2), 100);
  add_cell_value_area(park, 4, -150);
  EXPECT_EQ(env(2, 2), 0);
}

TEST_F(Env, MonumentsGetTheirOwnRowAndTheMonumentRow) {
  const int gate = kind("Dimention Gate");
  place_building(gate, 50, 50);
  rebuild_env_map();
  // 4 cells right of the gate's right column: only its nearest column's cells
  // in reach, one per row within distance 4 of it.
  const int x = 50 + build_table[gate].xw - 1 + 4;
  EXPECT_EQ(env(x, 51), 50 + 10 + 2);
}

TEST_F(Env, NuisancesOnlyWithoutTheOption) {
  place_building(kind("GARBAGE STORAGE AREA"), 50, 50);
  const int h = place_building(kind("SMALL HOUSE"), 53, 50);
  draw_cell(54, 50, '~');
  rebuild_env_map();
  const int with_nuisance = obj[h].env;
  EXPECT_LT(with_nuisance, 50 - 3);
  my.mod_no_bad_env = 1;
  rebuild_env_map();
  // The house's own crowding still counts.
  EXPECT_EQ(obj[h].env, 50 - 3);
}

TEST_F(Env, AHouseLevelIsTheClampedMeanOfItsCells) {
  // Brick house cells (50, 50) and (51, 50): a flower under the left one.
  load_ascii_map({"F"}, 49, 50);
  const int h = place_building(kind("BRICK HOUSE"), 50, 50);
  rebuild_env_map();
  EXPECT_EQ(env(50, 50), 54 + 8);
  EXPECT_EQ(obj[h].env, (54 + 8 + 54) / 2);

  place_ruin(1, 52, 50, {.xw = 5, .yw = 4, .radius = 2});
  rebuild_env_map();
  EXPECT_EQ(env(50, 50), 62 + 60);
  EXPECT_EQ(env(51, 50), 54 + 3 * 60);
  EXPECT_EQ(obj[h].env, 100);
}

}  // namespace
