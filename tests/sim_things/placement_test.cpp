// Placing buildings cell by cell, and ready-made buildings.
#include "game/catalogues/kinds.h"
#include "game/map/queries.h"
#include "game/sim/work/tools.h"
#include "tests/sim_things/things_fixture.h"

namespace {

using Placement = ThingsTest;

// add_obj takes inclusive corners, so this house covers 40..41 x 20..21. Each cell is applied
// separately. Every cell ends up naming the house and showing its chip, and the grass on (41, 20)
// is cleared. Stage and done stay 0, so laying the cells does not count as building.
TEST_F(Placement, AHouseOwnsEveryCellOfItsFootprint) {
  const int kind = kind_named("BIG HOUSE");
  map_d[41][20].chip2 = upper_chip::grass;
  const int o = add_obj(kind, 40, 20, 41, 21);
  ASSERT_GE(o, 1);
  for (int x = 40; x <= 41; ++x)
    for (int y = 20; y <= 21; ++y) apply_tool_at(kind, o, x, y);
  for (int x = 40; x <= 41; ++x)
    for (int y = 20; y <= 21; ++y) {
      EXPECT_EQ(map_d[x][y].flug, o) << x << "," << y;
      EXPECT_EQ(map_d[x][y].chip, build_table[kind].chip);
      EXPECT_EQ(map_d[x][y].chip2, 0);
    }
  EXPECT_EQ(obj[o].stage, 0);
  EXPECT_EQ(obj[o].done, 0);
}

// Ground kinds lay their ground; what a cell gets depends on the kind and the cell.
struct GroundCase {
  const char* kind;
  char cell;      // legend character under the cell
  int chip;       // ground chip afterwards
  bool taken;     // the cell names the building afterwards
};

TEST_F(Placement, GroundKindsLayTheirGround) {
  const GroundCase cases[] = {
      {"WOOD STORAGE AREA", '.', 19, true},  // storage area: its own ground
      {"ROAD", '.', ground_chip::site, true},  // a ground work is a site until built
      {"ROAD", '=', 3, false},                 // no road on road
      {"Bride", '~', ground_chip::bridge_row, true},
      {"Flower Bed", '.', 4, true},
      {"Flower Bed", 's', ground_chip::flower_shore, true},
  };
  int x = 20;
  for (const GroundCase& c : cases) {
    draw_cell(x, 30, c.cell);
    const int chip_before = map_d[x][30].chip;
    const int kind = kind_named(c.kind);
    const int o = add_obj(kind, x, 30, x, 30);
    apply_tool_at(kind, o, x, 30);
    const int expected = c.taken ? c.chip : chip_before;
    EXPECT_EQ(map_d[x][30].chip, expected) << c.kind << " on '" << c.cell << "'";
    EXPECT_EQ(map_d[x][30].flug, c.taken ? o : 0) << c.kind << " on '" << c.cell << "'";
    x += 3;
  }
}

// A small house already owns (50, 50). Neither a second house nor a storage area applied there
// takes the cell.
TEST_F(Placement, ACellOfAnotherBuildingIsNeverTaken) {
  const int house = place_building(kind_named("SMALL HOUSE"), 50, 50);
  for (const char* name : {"SMALL HOUSE", "WOOD STORAGE AREA"}) {
    const int kind = kind_named(name);
    const int o = add_obj(kind, 50, 50, 50, 50);
    apply_tool_at(kind, o, 50, 50);
    EXPECT_EQ(map_d[50][50].flug, house) << name;
  }
}

// On a tree cell, applying a house or a storage area with no object (-1) does nothing; the cell
// stays unowned and the tree remains.
TEST_F(Placement, WithoutABuildingOnlyIslandersAndTheDestroyToolAct) {
  draw_cell(60, 40, 'T');
  for (const char* name : {"SMALL HOUSE", "WOOD STORAGE AREA"}) apply_tool_at(kind_named(name), -1, 60, 40);
  EXPECT_EQ(map_d[60][40].flug, 0);
  EXPECT_EQ(map_d[60][40].chip2, upper_chip::tree);
}

// Kind 0 must be the islander category. The lineage draw becomes the man's kind. The age draw
// gives the age as drawn outside creative mode (7 gives 7), while in creative mode a draw of 5
// gave age 15.
TEST_F(Placement, AnIslanderDrawsLineageThenAge) {
  const int islander_kind = 0;
  ASSERT_EQ(build_table[islander_kind].category, build_category::islander);
  struct Case {
    int creative, lineage_draw, age_draw, age;
  };
  for (const Case& c : {Case{0, 3, 7, 7}, Case{1, 2, 5, 15}}) {
    creative_mode = c.creative;
    script_draws({c.lineage_draw, c.age_draw});
    apply_tool_at(islander_kind, -1, 70, 70);
    int found = -1;
    for (int m = 1; m <= man.last; ++m)
      if (!man[m].name.empty() && man[m].age == c.age && man[m].kind == c.lineage_draw) found = m;
    EXPECT_GE(found, 1) << "creative " << c.creative;
    // All men are cleared so the next case's search can only find its own new islander.
    for (int m = 1; m <= man.last; ++m) man.clear(m);
  }
  // creative_mode is global, so it is put back for later tests.
  creative_mode = 0;
}

TEST_F(Placement, AReadyMadeBuildingIsFinishedAtOnce) {
  const int kind = kind_named("BIG HOUSE");
  place_finished_obj(kind, 80, 30);
  const int o = map_d[80][30].flug;
  ASSERT_GE(o, 1);
  // A ready-made house is at stage 3 at once, and its far corner (81, 31) is already owned.
  EXPECT_EQ(obj[o].stage, 3);
  EXPECT_EQ(map_d[81][31].flug, o);
}

TEST_F(Placement, AReadyMadeBuildingNeedsAFreeSlot) {
  // Naming every slot leaves none free, so nothing is placed and the full-slot message is logged.
  for (int s = 1; s <= obj.last; ++s) obj[s].name = "taken";
  place_finished_obj(kind_named("SMALL HOUSE"), 80, 30);
  EXPECT_EQ(map_d[80][30].flug, 0);
  EXPECT_TRUE(log_has("obj building is full!"));
}

}  // namespace
