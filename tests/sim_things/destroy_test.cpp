// The destroy tool: gather marks, refunds, bare ground, bridges, ruins, and the
// records a worked cell leaves behind.
#include "game/catalogues/kinds.h"
#include "game/sim/work/tools.h"
#include "tests/sim_things/things_fixture.h"

namespace {

using Destroy = ThingsTest;

// The helper applies the destroy tool, with -1 as its second argument, to one cell.
void destroy(int x, int y) { apply_tool_at(build_kind::destroy_area, -1, x, y); }

TEST_F(Destroy, AStorageAreaDropsWhatItsCellsHold) {
  const int area = place_building(kind_named("WOOD STORAGE AREA"), 30, 30);
  // The 2 x 2 area holds 5 and 3 on two of its cells, so destroying it drops 5 + 3 = 8 Wood and
  // resets each cell to bare land with no growth and no building.
  map_d[30][30].grow = 5;
  map_d[30][31].grow = 0;
  map_d[31][30].grow = 3;
  map_d[31][31].grow = 0;
  destroy(30, 30);
  EXPECT_TRUE(obj[area].name.empty());
  EXPECT_EQ(count_things(item_kind::wood), 8);
  for (int x = 30; x <= 31; ++x)
    for (int y = 30; y <= 31; ++y) {
      EXPECT_EQ(map_d[x][y].chip, ground_chip::land);
      EXPECT_EQ(map_d[x][y].grow, 0);
      EXPECT_EQ(map_d[x][y].flug, 0);
    }
  EXPECT_TRUE(heard("destroy.wav"));
}

TEST_F(Destroy, AFieldsGrowthIsNoStock) {
  place_building(kind_named("Wheat Field"), 30, 30);
  map_d[30][30].grow = 6;
  // Growth 6 on a Wheat Field cell drops nothing: afterwards no item kind has a single thing.
  destroy(30, 30);
  for (int k = 0; k <= item_table.last; ++k) EXPECT_EQ(count_things(k), 0) << "item " << k;
}

TEST_F(Destroy, AHouseGivesBackMaterialsByPlayLevel) {
  // BRICK HOUSE: 5 Wood, 5 Stone, 4 of item 19; its household goods stay with it.
  struct Case {
    int level, wood, stone, item19;
  };
  const int kind = kind_named("BRICK HOUSE");
  // At play level 2 the full cost comes back, 5, 5 and 4; at levels 4 and 6 only one of each. The
  // 3 wool coats in item slot 5 are not dropped at any level.
  for (const Case& c : {Case{2, 5, 5, 4}, Case{4, 1, 1, 1}, Case{6, 1, 1, 1}}) {
    my.play_level = c.level;
    const int house = place_building(kind, 40, 40);
    obj[house].item[5] = item_kind::wool_coat;
    obj[house].item_num[5] = 3;
    destroy(40, 40);
    EXPECT_EQ(count_things(item_kind::wood), c.wood) << "level " << c.level;
    EXPECT_EQ(count_things(item_kind::stone), c.stone) << "level " << c.level;
    EXPECT_EQ(count_things(item_kind::brick), c.item19) << "level " << c.level;
    EXPECT_EQ(count_things(item_kind::wool_coat), 0) << "level " << c.level;
    for (int i = 1; i <= thing.last; ++i) thing.clear(i);
  }
}

TEST_F(Destroy, AMaterialOfOneComesBackOnlyOnEasyLevels) {
  // Chicken Farm: 2 of item 5 as its one material; a kind with a single piece:
  const int kind = kind_named("Chicken Farm");
  // With the Chicken Farm's first material cut to one piece, that piece comes back at levels 3 and
  // 4 but not at 5 or 6.
  build_table[kind].sozai_num[0] = 1;
  for (int level : {3, 4, 5, 6}) {
    my.play_level = level;
    place_building(kind, 40, 40);
    destroy(40, 40);
    EXPECT_EQ(count_things(build_table[kind].sozai[0]), level <= 4 ? 1 : 0) << "level " << level;
    for (int i = 1; i <= thing.last; ++i) thing.clear(i);
  }
}

TEST_F(Destroy, AFarmRefundsArkForItsLevel) {
  struct Case {
    int lv, ark;
  };
  const int kind = kind_named("Chicken Farm");
  // Farm levels 1, 2 and 3 refund 30, 80 and 150 Ark on top of the 100 set each round; level 0
  // refunds nothing and logs no line.
  for (const Case& c : {Case{1, 30}, Case{2, 80}, Case{3, 150}, Case{0, 0}}) {
    my.ark = 100;
    const int farm = place_building(kind, 40, 40);
    obj[farm].lv = c.lv;
    const std::string name = obj[farm].name;
    destroy(40, 40);
    EXPECT_EQ(my.ark, 100 + c.ark) << "lv " << c.lv;
    const std::string line =
        "Destoryed " + name + " : Returned Ark for production Lv > " + std::to_string(c.ark) + " Ark";
    EXPECT_EQ(log_has(line), c.lv >= 1) << line;
    if (c.lv >= 1) {
      // The refund line is the newest message and has the blue2 colour.
      EXPECT_EQ(msg_log[0].color, message_color_code("blue2"));
    }
    // Clearing messages leaves msg_log[0] free for the next case's own line.
    clear_messages();
    for (int i = 1; i <= thing.last; ++i) thing.clear(i);
  }
}

TEST_F(Destroy, ASiteGivesNothingBack) {
  // An unfinished BRICK HOUSE is removed from its cell but refunds nothing.
  place_building(kind_named("BRICK HOUSE"), 40, 40, {.finished = false});
  destroy(40, 40);
  EXPECT_EQ(map_d[40][40].flug, 0);
  for (int k = 0; k <= item_table.last; ++k) EXPECT_EQ(count_things(k), 0) << "item " << k;
}

TEST_F(Destroy, AFullThingTableStopsTheRefund) {
  // With every slot filled there is no room for a refund; the house still leaves its cell, and the
  // shortage is logged just once.
  for (int i = 1; i <= thing.last; ++i) place_thing(item_kind::stone, 10, 10);  // fresh: nothing to recycle
  my.play_level = 2;
  place_building(kind_named("BRICK HOUSE"), 40, 40);
  destroy(40, 40);
  EXPECT_EQ(map_d[40][40].flug, 0);
  int full_lines = 0;
  for (const auto& line : log_texts()) full_lines += line == "Item socket full";
  EXPECT_EQ(full_lines, 1);
}

TEST_F(Destroy, ATreeMarkToggles) {
  draw_cell(50, 50, 'T');
  // With area 1 and no marks yet, the first destroy on a tree marks it and raises the count to 1.
  gather_area = 1;
  gather_mark_count = 0;
  destroy(50, 50);
  EXPECT_EQ(map_d[50][50].gather, 1);
  EXPECT_EQ(gather_mark_count, 1);

  const int m = place_man(52, 50, {.job = job_id::lumber_jack});
  man[m].work_cx = 50;
  man[m].work_cy = 50;
  man[m].dest_x = cell_centre(50);
  map_d[50][50].gather_man = m;
  // Destroying the marked tree a second time clears the mark and the cell's gather_man, and stops
  // the lumberjack by setting his goal to where he stands; the tree itself stays.
  destroy(50, 50);
  EXPECT_EQ(map_d[50][50].gather, 0);
  EXPECT_EQ(map_d[50][50].gather_man, 0);
  EXPECT_EQ(man[m].dest_x, man[m].x);  // stops where he stands
  EXPECT_EQ(map_d[50][50].chip2, upper_chip::tree);
}

TEST_F(Destroy, MarksStopInLargeAreasAndAtTwenty) {
  struct Case {
    int chip2, area, count;
    bool marked;
  };
  // Area 49 still marks but 50 does not, and a count of 20 blocks a new mark while 19 allows it;
  // grass, both rocks, herbs, mushrooms and tree2 mark like trees, while chip2 10 does not.
  const Case cases[] = {
      {upper_chip::tree, 49, 19, true},  {upper_chip::tree, 50, 0, false}, {upper_chip::tree, 1, 20, false},
      {upper_chip::grass, 1, 0, true},   {upper_chip::rock, 1, 0, true},   {upper_chip::rock2, 1, 0, true},
      {upper_chip::herbs, 1, 0, true},   {upper_chip::mushrooms, 1, 0, true}, {upper_chip::tree2, 1, 0, true},
      {10, 1, 0, false},  // ore is not marked here
  };
  for (const Case& c : cases) {
    // The cell is reset for each case so a mark from one case cannot carry into the next.
    map_d[60][60] = tcell{};
    map_d[60][60].chip = ground_chip::land;
    map_d[60][60].chip2 = c.chip2;
    gather_area = c.area;
    gather_mark_count = c.count;
    destroy(60, 60);
    EXPECT_EQ(map_d[60][60].gather == 1, c.marked) << c.chip2 << " area " << c.area << " count " << c.count;
    // Marking or not, the cell's upper chip is unchanged.
    EXPECT_EQ(map_d[60][60].chip2, c.chip2);
  }
  // gather_area and gather_mark_count are shared globals, so they are set back to zero.
  gather_area = gather_mark_count = 0;
}

TEST_F(Destroy, BareGroundWorksDownTheShore) {
  // Bare flower shore is worked down one step per use: first to sand, then to land.
  draw_cell(70, 70, 'F');
  map_d[70][70].chip = ground_chip::flower_shore;
  destroy(70, 70);
  EXPECT_EQ(map_d[70][70].chip, ground_chip::sand);
  destroy(70, 70);
  EXPECT_EQ(map_d[70][70].chip, ground_chip::land);
}

TEST_F(Destroy, SeaAndDugShoreStayUnlessIrrigated) {
  // Sea and dug shore keep their chip under the tool; an IRRIGATION on sea is removed instead.
  for (char c : {'~', 's'}) {
    draw_cell(70, 70, c);
    const int chip = map_d[70][70].chip;
    destroy(70, 70);
    EXPECT_EQ(map_d[70][70].chip, chip) << c;
  }
  draw_cell(70, 70, '~');
  const int ditch = place_building(kind_named("IRRIGATION"), 70, 70);
  destroy(70, 70);
  EXPECT_TRUE(obj[ditch].name.empty());
}

TEST_F(Destroy, ABridgeGoesAsAWholeRun) {
  // The b run lies at x 22 to 26 on row 21, with land at 21 and 27; destroying cell 23 turns all
  // five back to sea while the land beside them stays.
  load_ascii_map({"~~~~~~~~~",  //
                  "~.bbbbb.~",
                  "~~~~~~~~~"},
                 20, 20);
  // The B run covers y 20 to 22 at x 41.
  load_ascii_map({"~B~", "~B~", "~B~"}, 40, 20);
  // A site of the kind on the run's middle cell goes with it.
  const int site = place_building(kind_named("Bride"), 24, 21, {.finished = false});
  // Setting the site's cell to bridge_row keeps x 24 inside the run of bridge cells.
  map_d[24][21].chip = ground_chip::bridge_row;
  destroy(23, 21);
  for (int x = 22; x <= 26; ++x) EXPECT_EQ(map_d[x][21].chip, ground_chip::sea) << x;
  EXPECT_EQ(map_d[21][21].chip, ground_chip::land);
  EXPECT_TRUE(obj[site].name.empty());

  // Destroying the run's end cell at y 22 clears all three cells.
  destroy(41, 22);
  for (int y = 20; y <= 22; ++y) EXPECT_EQ(map_d[41][y].chip, ground_chip::sea) << y;
}

TEST_F(Destroy, AFoundRuinIsClearedAway) {
  // Destroying any cell of a found 2 x 2 ruin sets its found to 2, zeroes its position and clears
  // the ruin id from all four cells.
  const truin& r = place_ruin(3, 80, 80, {.xw = 2, .yw = 2, .mark_cells = true});
  destroy(81, 81);
  EXPECT_EQ(r.found, 2);
  EXPECT_EQ(r.x, 0);
  EXPECT_EQ(r.y, 0);
  for (int x = 80; x <= 81; ++x)
    for (int y = 80; y <= 81; ++y) EXPECT_EQ(map_d[x][y].ruin, 0);
}

TEST_F(Destroy, ABuriedRuinSurvivesTheGround) {
  // A ruin marked placed keeps its id on the cell after the ground is destroyed.
  map_d[82][82].ruin = 4;
  ruin_table[4].placed = 1;
  destroy(82, 82);
  EXPECT_EQ(map_d[82][82].ruin, 4);
}

TEST_F(Destroy, ARecordLeftOverTheCellGoesWithoutOrphans) {
  // A record covers (90, 90) and (91, 90), but only (91, 90) names it; its
  // worker and resident must not keep naming a cleared slot.
  const int kind = kind_named("BRICK HOUSE");
  const int o = place_building(kind, 90, 90);
  // With the flug at (90, 90) cleared, the destroyed cell holds no building id, though the record
  // still covers it.
  map_d[90][90].flug = 0;
  const int worker = place_man(95, 95, {.work = o});
  const int resident = place_man(96, 95, {.home = o});
  destroy(90, 90);
  EXPECT_TRUE(obj[o].name.empty());
  EXPECT_EQ(map_d[91][90].flug, 0);
  // When the record goes, the worker's target and the resident's house are both reset to 0.
  EXPECT_EQ(man[worker].target, 0);
  EXPECT_EQ(man[resident].house, 0);
  // add_obj hands back the same freed slot, and the worker still does not point at it.
  const int next = add_obj(kind, 91, 90, 92, 90);
  EXPECT_EQ(next, o);
  EXPECT_EQ(man[worker].target, 0);
}

}  // namespace
