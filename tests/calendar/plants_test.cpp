// Herbs and mushrooms spreading, grass growing, and the seasonal withering.
#include <deque>
#include <string>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/events/weather.h"
#include "game/map/cells.h"
#include "tests/calendar/calendar_fixture.h"

namespace {

class PlantsTest : public CalendarTest {
 protected:
  PlantsTest() { ground = '~'; }  // only the cells a test lays out can change
};

TEST_F(PlantsTest, ATreeSpreadsOnlyInTheDirectionDrawn) {
  // A tree with rock to the west, north and south; only the east cell is free.
  const char* dirs[] = {"west", "east", "north", "south"};
  for (int dir = 0; dir < 4; ++dir) {
    SCOPED_TRACE(dirs[dir]);
    reset_world(ground);
    play();
    load_ascii_map({".#.", "#T.", ".#."}, 10, 10);
    script_draws({0 /* the tree is a source */, dir});
    spread_plant2();
    EXPECT_EQ(map_d[12][11].chip2, dir == 1 ? upper_chip::herbs : 0);
    EXPECT_EQ(map_d[10][11].chip2, upper_chip::rock);
  }
}

TEST_F(PlantsTest, MushroomsSpreadFromTreesAndFields) {
  struct Case {
    const char* name;
    char source;
    std::deque<int> draws;
    bool spreads;
  };
  const Case cases[] = {
      {"tree, one in three", 'T', {0, 1}, true},
      {"tree, draw fails, no field under it", 'T', {1}, false},
      {"field, one in fifty", 'f', {0, 1}, true},
      {"field, draw fails", 'f', {1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_world(ground);
    play();
    draw_cell(20, 20, c.source);
    draw_cell(21, 20, '.');
    script_draws(c.draws);
    spread_plant3();
    EXPECT_EQ(map_d[21][20].chip2, c.spreads ? upper_chip::mushrooms : 0);
  }
}

TEST_F(PlantsTest, NothingSpreadsNearAGrassMothOrInWinter) {
  load_ascii_map({"T."}, 30, 30);
  const int moth = place_building(build_kind::grass_moth, 30 + build_table[build_kind::grass_moth].radius, 30);
  script_draws({0, 1, 0, 1});
  spread_plant2();
  spread_plant3();
  EXPECT_EQ(map_d[31][30].chip2, 0) << "the moth covers the tree";

  obj[moth].done = 0;  // a moth still being built covers nothing
  my.season = season::winter;
  script_draws({0, 1, 0, 1});
  spread_plant2();
  spread_plant3();
  EXPECT_EQ(map_d[31][30].chip2, 0);
  EXPECT_TRUE(rng().scripted()) << "no draws in winter";

  my.season = season::spring;
  spread_plant2();
  EXPECT_EQ(map_d[31][30].chip2, upper_chip::herbs);
}

TEST_F(PlantsTest, GrassGrowsInPlaceSoANewTuftSeedsTheNextCell) {
  // A tree above a column of two free cells; the pass goes down the column.
  load_ascii_map({"T", ".", "."}, 40, 40);
  script_draws({0 /* (40,41) a candidate */, 0 /* (40,42) a candidate */});
  grow_grass();
  EXPECT_EQ(map_d[40][41].chip2, upper_chip::grass) << "beside the tree";
  EXPECT_EQ(map_d[40][42].chip2, upper_chip::grass) << "beside the new grass, no wild draw needed";
}

TEST_F(PlantsTest, AFieldDiagonallyBesideSeedsGrassOneTimeInFour) {
  struct Case {
    const char* name;
    std::deque<int> draws;  // candidate, field, then the wild draw if it comes
    bool grows;
  };
  for (const Case& c : {Case{"field draw", {0, 0}, true}, Case{"wild draw", {0, 1, 0}, true},
                        Case{"neither", {0, 1, 1}, false}}) {
    SCOPED_TRACE(c.name);
    reset_world(ground);
    play();
    load_ascii_map({"f~", "~."}, 50, 50);  // the field is north-west of the free cell
    script_draws(c.draws);
    grow_grass();
    EXPECT_EQ(map_d[51][51].chip2, c.grows ? upper_chip::grass : 0);
  }
}

TEST_F(PlantsTest, WinterAndSummerWitherPlantsByPlayLevel) {
  struct Level {
    int level, herbs, mushrooms, grass;
  };
  const Level levels[] = {{1, 10, 10, 5},  {2, 15, 15, 10}, {3, 25, 20, 15}, {4, 32, 25, 20}, {5, 40, 30, 25},
                          {6, 50, 45, 40}, {7, 70, 65, 60}, {8, 90, 85, 80}, {0, 50, 40, 30}};
  for (const Level& l : levels) {
    SCOPED_TRACE(l.level);
    reset_world(ground);
    play();
    my.play_level = l.level;
    // Each plant twice, on sea cells so that nothing grows back: the first drawn
    // just under its chance goes, the second drawn at it stays.
    map_d[60][60].chip2 = map_d[61][60].chip2 = upper_chip::herbs;
    map_d[60][61].chip2 = map_d[61][61].chip2 = upper_chip::grass;
    my.season = season::winter;
    script_draws({l.herbs - 1, l.grass - 1, l.herbs, l.grass});  // x outer, y inner
    run_hour(6);
    EXPECT_EQ(map_d[60][60].chip2, 0);
    EXPECT_EQ(map_d[60][61].chip2, 0);
    EXPECT_EQ(map_d[61][60].chip2, upper_chip::herbs);
    EXPECT_EQ(map_d[61][61].chip2, upper_chip::grass);

    map_d[70][70].chip2 = map_d[71][70].chip2 = upper_chip::mushrooms;
    my.season = season::summer;
    script_draws({l.mushrooms - 1, l.mushrooms});
    run_hour(6);
    EXPECT_EQ(map_d[70][70].chip2, 0);
    EXPECT_EQ(map_d[71][70].chip2, upper_chip::mushrooms);
  }
}

TEST_F(PlantsTest, FieldsGrowOneStepAMorningOnOddValues) {
  load_ascii_map({"fff"}, 80, 80);
  map_d[80][80].grow = 1;
  map_d[81][80].grow = 2;
  map_d[82][80].grow = 0;
  run_hour(6);
  EXPECT_EQ(map_d[80][80].grow, 2);
  EXPECT_EQ(map_d[81][80].grow, 2);
  EXPECT_EQ(map_d[82][80].grow, 0);
}

TEST_F(PlantsTest, SpreadingStaysOnTheMap) {
  // Trees on the map's edge drawing the direction off the map.
  map_d[0][50].chip2 = upper_chip::tree;
  map_d[199][60].chip2 = upper_chip::tree;
  map_d[-1][50].chip = map_d[200][60].chip = ground_chip::land;  // free-looking margin cells
  map_d[-1][50].chip2 = map_d[200][60].chip2 = 0;
  script_draws({0, 0 /* west */, 0, 1 /* east */});
  spread_plant2();
  EXPECT_EQ(map_d[-1][50].chip2, 0);
  EXPECT_EQ(map_d[200][60].chip2, 0);
}

}  // namespace
