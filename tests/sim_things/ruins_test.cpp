// Burying ruins and chests, and digging them up.
#include "game/catalogues/kinds.h"
#include "game/sim/things/ruins.h"
#include "game/ui/ui.h"
#include "tests/sim_things/things_fixture.h"

namespace {

class Ruins : public ThingsTest {
 protected:
  void SetUp() override {
    ThingsTest::SetUp();
    // Culture level 1 is needed for digging to find anything; see the culture level 0 case below.
    my.culture_level = 1;
    // All ruin names are cleared so that only ruins a test names take part.
    for (int id = 1; id <= ruin_table.last; ++id) ruin_table[id].name.clear();
  }
  // Ruin `id` of w x h cells, buried at (x, y).
  void bury(int id, int x, int y, int w, int h) {
    // The ruin is written as placed and not yet found, and every cell of its footprint is marked
    // with its id.
    truin& r = ruin_table[id];
    r.name = "Old Stones";
    r.xw = w;
    r.yw = h;
    r.x = x;
    r.y = y;
    r.placed = 1;
    r.found = 0;
    for (int cx = x; cx < x + w; ++cx)
      for (int cy = y; cy < y + h; ++cy) map_d[cx][cy].ruin = id;
  }
  // Only the name and size are set; where the ruin lies is left to place_ruins.
  void one_ruin(int w, int h) {
    ruin_table[1].name = "Old Stones";
    ruin_table[1].xw = w;
    ruin_table[1].yw = h;
  }
};

TEST_F(Ruins, ARuinIsBuriedOnPlainLandOutsideTheStartArea) {
  // The whole map is sea except a 4 x 3 land patch. The 3 x 2 ruin must lie inside that patch and
  // mark exactly 6 cells.
  reset_map('~');
  for (int x = 20; x <= 23; ++x)
    for (int y = 30; y <= 32; ++y) draw_cell(x, y, '.');
  one_ruin(3, 2);
  place_ruins();
  const truin& r = ruin_table[1];
  ASSERT_EQ(r.placed, 1);
  EXPECT_EQ(r.found, 0);
  EXPECT_GE(r.x, 20);
  EXPECT_LE(r.x + r.xw - 1, 23);
  EXPECT_GE(r.y, 30);
  EXPECT_LE(r.y + r.yw - 1, 32);
  int cells = 0;
  for (int x = 0; x < map_cols; ++x)
    for (int y = 0; y < map_rows; ++y) cells += map_d[x][y].ruin == 1;
  EXPECT_EQ(cells, 6);
}

TEST_F(Ruins, TheStartAreaKeepsOnlyItsOwnTopLeftCellsFree) {
  struct Case {
    int x, y;
    bool placed;
  };
  // A 3 x 2 patch of land, the only place a 3 x 2 ruin can lie.
  for (const Case& c : {Case{89, 60, true}, Case{95, 60, false}, Case{100, 49, true}}) {
    reset_map('~');
    for (int x = c.x; x < c.x + 3; ++x)
      for (int y = c.y; y < c.y + 2; ++y) draw_cell(x, y, '.');
    one_ruin(3, 2);
    // Clearing placed makes place_ruins consider this ruin again.
    ruin_table[1].placed = 0;
    place_ruins();
    EXPECT_EQ(ruin_table[1].placed == 1, c.placed) << c.x << "," << c.y;
  }
}

// A ruin already placed at (30, 30) keeps its position, and place_ruins marks no cells for it.
TEST_F(Ruins, OnlyUnplacedRuinsMove) {
  one_ruin(2, 2);
  ruin_table[1].placed = 1;
  ruin_table[1].x = 30;
  ruin_table[1].y = 30;
  place_ruins();
  EXPECT_EQ(ruin_table[1].x, 30);
  int cells = 0;
  for (int x = 0; x < map_cols; ++x)
    for (int y = 0; y < map_rows; ++y) cells += map_d[x][y].ruin != 0;
  EXPECT_EQ(cells, 0);
}

// The sea cell at (40, 40) and the ruin cell at (41, 41) must not get chests. Every one of the 100
// chests lies on plain land, off ruin cells, outside the box x 91..109, y 51..69, and its cell
// names it.
TEST_F(Ruins, ChestsAreBuriedOnePerCell) {
  draw_cell(40, 40, '~');
  map_d[41][41].ruin = 7;
  place_treasures();
  int buried = 0;
  for (int id = 1; id <= treasure_table.last; ++id) {
    const truin& t = treasure_table[id];
    if (t.placed != 1) continue;
    ++buried;
    EXPECT_EQ(map_d[t.x][t.y].treasure, id);
    EXPECT_FALSE(t.x > 90 && t.x < 110 && t.y > 50 && t.y < 70);
    EXPECT_EQ(map_d[t.x][t.y].chip, ground_chip::land);
    EXPECT_EQ(map_d[t.x][t.y].ruin, 0);
  }
  EXPECT_EQ(buried, 100);
}

TEST_F(Ruins, ADugRuinIsFound) {
  struct Case {
    int level, ark;
  };
  // In these cases ark becomes twice the level minus 5: 3 gives 1, 4 gives 3 and 8 gives 11.
  for (const Case& c : {Case{3, 1}, Case{4, 3}, Case{8, 11}}) {
    // The last find's hint and ruin menu are read and closed.
    hint_open = 0;
    msgbox_state = 0;
    close_menu();
    bury(2, 30, 30, 2, 2);
    // The dig at (31, 31) is not the ruin's first cell, so digging any cell of the ruin finds it.
    // The road laid over it is turned back to land.
    map_d[30][31].chip = ground_chip::road;  // a road was laid over it since
    my.play_level = c.level;
    my.ark = 0;
    my.ruin_book[2] = 0;
    const int m = place_man(32, 30, {.name = "Ann"});
    dig_ruin(m, 31, 31);
    EXPECT_EQ(ruin_table[2].found, 1);
    EXPECT_EQ(my.ark, c.ark) << "level " << c.level;
    EXPECT_EQ(my.ruin_book[2], 1);
    EXPECT_TRUE(log_has("Annaccidentally found [Old Stones]!"));
    EXPECT_EQ(msg_log[0].color, message_color_code("aqua"));
    EXPECT_EQ(sel_ruin, 2);
    // The view moves to the middle of the 2-cell-wide ruin at 16 units a cell: 30 * 16 + 16 = 496.
    EXPECT_EQ(my.x, 30 * 16 + 16);
    EXPECT_EQ(map_d[30][31].chip, ground_chip::land);
    EXPECT_TRUE(heard("reaitem1.wav"));
    // The man and the messages are cleared so that each case checks only its own find message in
    // msg_log[0].
    man.clear(m);
    clear_messages();
  }
}

TEST_F(Ruins, NothingIsFoundWhileTheAreaIsCoveredOrTheGameWaits) {
  struct Case {
    const char* what;
    void (*set)();
  };
  // Each case sets a single blocker. After each dig every blocker is undone, and the final dig
  // with none in place finds the ruin.
  const Case cases[] = {
      {"grass on a cell", [] { map_d[31][30].chip2 = upper_chip::grass; }},
      {"a building on a cell", [] { place_building(build_kind::cat_house, 30, 31); }},
      {"paused", [] { paused = 1; }},
      {"culture level 0", [] { my.culture_level = 0; }},
      {"a hint window", [] { hint_open = 1; }},
      {"a message box", [] { msgbox_state = 2; }},
  };
  const int m = place_man(32, 30);
  for (const Case& c : cases) {
    // Burying again each round resets found to 0.
    bury(2, 30, 30, 2, 2);
    c.set();
    dig_ruin(m, 30, 30);
    EXPECT_EQ(ruin_table[2].found, 0) << c.what;
    map_d[31][30].chip2 = 0;
    for (int o = 1; o <= obj.last; ++o) obj.clear(o);
    // The cat house's cell at (30, 31) is also unmarked so that it is free for the next case.
    map_d[30][31].flug = 0;
    paused = hint_open = msgbox_state = 0;
    my.culture_level = 1;
  }
  dig_ruin(m, 30, 30);
  EXPECT_EQ(ruin_table[2].found, 1);
}

TEST_F(Ruins, ADugChestBecomesATreasureChest) {
  treasure_table[5] = buried_at(40, 40);
  map_d[40][40].treasure = 5;
  const int m = place_man(41, 40, {.name = "Ann"});
  // A coin draw of 1 leaves the chest empty.
  script_draws({1});  // no content this time
  dig_treasure(m, 40, 40);
  const int chest = map_d[40][40].flug;
  ASSERT_GE(chest, 1);
  EXPECT_EQ(obj[chest].build, build_kind::treasure_chest);
  // The chest appears as a finished building, with done at 1 and stage at 3, and the find is
  // credited to the digger in msg_log[0].
  EXPECT_EQ(obj[chest].done, 1);
  EXPECT_EQ(obj[chest].stage, 3);
  EXPECT_EQ(obj[chest].item[0], 0);
  EXPECT_EQ(treasure_table[5].found, 1);
  EXPECT_EQ(my.treasures_found, 1);
  EXPECT_TRUE(log_has("Ann found [ Treasure Chest ]!"));
  EXPECT_EQ(msg_log[0].man, m);
}

TEST_F(Ruins, WithNoBuildingSlotTheChestStaysBuried) {
  treasure_table[5] = buried_at(40, 40);
  map_d[40][40].treasure = 5;
  // With every object slot taken the chest cannot appear. It stays buried, no counter changes, and
  // only the slot error is logged.
  for (int s = 1; s <= obj.last; ++s) obj[s].name = "taken";
  const int m = place_man(41, 40);
  dig_treasure(m, 40, 40);
  EXPECT_EQ(treasure_table[5].found, 0);
  EXPECT_EQ(my.treasures_found, 0);
  EXPECT_TRUE(log_has("Error obj max"));
  EXPECT_FALSE(log_has("Treasure Chest"));
}

}  // namespace
