// Production and growth times: monuments, the temple, ruins, harvests, creative.
#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/map/cells.h"
#include "game/sim/town/growth.h"
#include "game/sim/town/obj.h"
#include "tests/sim_work/fixture.h"

namespace {

using Growth = WorkTest;

// Each row sets the kind's grow_time, the shrine level, the temple, the harvest and creative mode,
// then expects get_obj_work_time of the field. Traced from the rows: shrine levels 0, 2 and 3 take
// 10 down to 9, 7 and 6, while level 4 leaves it at 10. The temple takes shrine 2's 7 on to 5, and
// at 100 the same shrine gives 70, or 62 with the temple.
TEST_F(Growth, WorkTimeOfAField) {
  const int shrine = kind_named("Shrine");
  struct Case {
    const char* what;
    int grow_time;
    int shrine_level;  // -1: no shrine
    bool temple;
    int harvest;
    int creative;
    int time;
  } cases[] = {
      {"plain", 10, -1, false, 0, 0, 10},
      {"shrine level 0", 10, 0, false, 0, 0, 9},
      {"shrine level 2", 10, 2, false, 0, 0, 7},
      {"shrine level 3", 10, 3, false, 0, 0, 6},
      {"shrine level 4", 10, 4, false, 0, 0, 10},
      {"shrine 2 and temple", 10, 2, true, 0, 0, 5},
      {"great harvest", 10, -1, false, 2, 0, 6},
      {"good harvest", 10, -1, false, 1, 0, 8},
      {"creative", 10, 2, true, 2, 1, 2},
      {"100, shrine 2", 100, 2, false, 0, 0, 70},
      {"100, shrine 2, temple", 100, 2, true, 0, 0, 62},
      {"100, great harvest", 100, -1, false, 2, 0, 77},
      {"never below 2", 2, 2, true, 2, 0, 2},
  };
  for (const Case& c : cases) {
    // The world is reset for each row, so the shrine and temple placed for earlier rows are gone.
    reset_world();
    const int wheat = kind_named("Wheat Field");
    build_table[wheat].grow_time = c.grow_time;
    const int field = place_building(wheat, 20, 20);
    if (c.shrine_level >= 0) {
      place_building(shrine, 23, 20);
      // The offering level is indexed by the shrine's kind, not by the placed building.
      my.offering_level[shrine] = c.shrine_level;
    }
    if (c.temple) place_building(kind_named("Island stone temple"), 20, 23);
    my.harvest = c.harvest;
    // Harvest and creative mode are written on every row, so no value leaks in from the row
    // before.
    creative_mode = c.creative;
    EXPECT_EQ(get_obj_work_time(field), c.time) << c.what;
  }
}

TEST_F(Growth, MonumentsShortenOnlyTheirCropsAndOnlyInRange) {
  struct Case {
    const char* field;
    const char* monument;
    int dx;  // monument's column offset from the field
    bool shorter;
  } cases[] = {
      {"Tomato Field", "Scarecrow", 3, true},   {"Wheat Field", "Scarecrow", 3, false},
      {"Peanuts Field", "Hanging Eye", 3, true}, {"Rice Field", "rice straw bag", 3, true},
      {"Rice Field", "Shrine", 3, true},         {"Tomato Field", "Scarecrow", 8, false},
  };
  for (const Case& c : cases) {
    reset_world();
    const int kind = kind_named(c.field);
    build_table[kind].grow_time = 100;
    const int field = place_building(kind, 20, 20);
    // Column 20 + xw - 1 is the field's last column, so dx counts columns past its right edge. The
    // Scarecrow at 3 shortens a Tomato Field, and at 8 it does not.
    place_building(kind_named(c.monument), 20 + build_table[kind].xw + c.dx - 1, 20);
    // With grow_time 100, a monument in reach gives exactly 90, so anything else counts as not
    // shortened.
    EXPECT_EQ(get_obj_work_time(field) == 90, c.shorter) << c.field << " / " << c.monument;
  }
}

TEST_F(Growth, RuinsOfFertilityAndTheTempleShortenCropCells) {
  const int apple = kind_named("Apple tree");  // 16
  draw_cell(50, 50, 'f');
  // Giving the cell the apple kind's chip2 is what makes it read as an apple tree with 16.
  map_d[50][50].chip2 = build_table[apple].chip2;
  EXPECT_EQ(get_crop_grow_time(50, 50), 16);
  place_building(kind_named("Island stone temple"), 53, 50);
  EXPECT_EQ(get_crop_grow_time(50, 50), 13);
  // A found ruin of fertility 20 over the cell: below 2 is 2.
  truin& r = place_ruin(1, 50, 50, {.effect = 1, .power = 20, .radius = 2});
  EXPECT_EQ(get_crop_grow_time(50, 50), 2);
  // The harvest, the monuments and creative mode leave the cells alone.
  my.harvest = 2;
  creative_mode = 1;
  // r refers to the placed ruin, so lowering its power to 3 takes effect on the next lookup
  // without placing it again.
  r.power = 3;
  EXPECT_EQ(get_crop_grow_time(50, 50), 10);
}

}  // namespace
