/*
 * Checks the passability queries on a small drawn map, where the cell forms answer 0 for open and
 * 1 for blocked and the pixel forms answer 0 or -1. The fixture fills the map with sea and draws a
 * patch at (10,10). The islander forms add exceptions for pass_wait and away, and the thing forms
 * judge by the move kind of the item a thing holds. Solid buildings and dug-up ruins block on top
 * of the ground.
 */
#include "game/map/passability.h"

#include <gtest/gtest.h>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/globals.h"
#include "game/map/cells.h"
#include "game/map/chip_attr.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "tests/support/harness.h"

namespace {

class Passability : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    reset_map('~');
    // Row y=11 holds land, field, tree and rock at x 11..14; row y=12 holds land, bridge cells at
    // x 12..13, then land; sea rings it all.
    load_ascii_map({"~~~~~~", "~.fT#~", "~.bb.~", "~~~~~~"}, 10, 10);
    // Move kinds go by item, so a thing whose item is deer moves as a ship and one holding chicken
    // moves as a loose item.
    item_table[item_kind::deer].move_kind = move_kind::vessel;       // a ship
    item_table[item_kind::chicken].move_kind = move_kind::ordinary;  // a loose item
  }
};

// Column 200 is inside the drawn range -1..200, so map_tuuka reads its ground, while 201 and -1
// count as blocked; the islander and thing forms block column 200 as well.
TEST_F(Passability, MapEdgeAndMargin) {
  reset_map('~');
  draw_cell(200, 5, '.');
  EXPECT_EQ(map_tuuka(200, 5), 0) << "the margin column is judged by its content";
  EXPECT_EQ(map_tuuka(201, 5), 1);
  EXPECT_EQ(map_tuuka(-1, 5), 1);
  EXPECT_EQ(map_tuuka_man(1, 200, 5), 1) << "islanders treat the margin as outside";
  EXPECT_EQ(map_tuuka_thing(1, 200, 5), 1);
}

TEST_F(Passability, IslanderExceptionsWhileWaiting) {
  struct Case {
    int x, y, pass_wait, expected;
    const char* what;
  } cases[] = {
      {11, 11, 0, 0, "land"},        {12, 11, 0, 1, "field blocks"}, {12, 11, 150, 0, "field while waiting"},
      {13, 11, 0, 1, "tree blocks"}, {13, 11, 9, 0, "tree while waiting"}, {14, 11, 150, 1, "rock always"},
      {10, 11, 150, 1, "sea always"},
  };
  // The pixel form must agree with the cell form: the +4 offset puts the point inside the cell,
  // and a blocked cell gives -1.
  for (const Case& c : cases) {
    man[1].pass_wait = c.pass_wait;
    EXPECT_EQ(map_tuuka_man(1, c.x, c.y) != 0, c.expected != 0) << c.what;
    EXPECT_EQ(is_man_blocked_at(1, c.x * 16 + 4, c.y * 16 + 4, 0, 0), c.expected ? -1 : 0) << c.what;
  }
  man[1].pass_wait = 0;
  man[1].away = 1;
  EXPECT_EQ(is_man_blocked_at(1, 14 * 16, 11 * 16, 0, 0), 0) << "an islander taken away is never blocked";
}

TEST_F(Passability, RuinsBlockOnlyOnceDugUp) {
  ruin_table[3].name = "Old wall";
  map_d[11][12].ruin = 3;
  EXPECT_EQ(map_tuuka(11, 12), 0);
  ruin_table[3].found = 1;
  EXPECT_EQ(map_tuuka(11, 12), 1);
  thing[2].item = item_kind::deer;
  draw_cell(11, 12, '~');
  EXPECT_EQ(map_tuuka_thing(2, 11, 12), 1) << "a dug-up ruin stops ships too";
}

TEST_F(Passability, BuildingsBlockOnlyWhenSolid) {
  place_building(build_kind::road, 11, 12, {.slot = 1, .xw = 1, .yw = 1, .solid = 0});
  EXPECT_EQ(map_tuuka(11, 12), 0);
  place_building(build_kind::cottage, 14, 12, {.slot = 2, .xw = 1, .yw = 1, .solid = 1});
  EXPECT_EQ(map_tuuka(14, 12), 1);
  EXPECT_EQ(map_tuuka_ground(14, 12), 0);
  EXPECT_EQ(is_thing_blocked_at(14 * 16 + 1, 12 * 16 + 1, 0, 0), -1);
  EXPECT_EQ(is_thing_blocked_at(11 * 16 + 1, 12 * 16 + 1, 0, 0), 0);
}

TEST_F(Passability, ShipsUseWaterAndBridges) {
  thing[2].item = item_kind::deer;
  EXPECT_EQ(map_tuuka_thing(2, 10, 10), 0) << "sea";
  EXPECT_EQ(map_tuuka_thing(2, 12, 12), 0) << "bridge";
  EXPECT_EQ(map_tuuka_thing(2, 11, 11), 1) << "land";
  EXPECT_EQ(map_tuuka_thing_px(2, 12 * 16 + 3, 12 * 16 + 3, 0, 0), 0);
  EXPECT_EQ(map_tuuka_thing_px(2, 11 * 16 + 3, 11 * 16 + 3, 0, 0), -1);
  thing[3].item = item_kind::chicken;
  EXPECT_EQ(map_tuuka_thing(3, 10, 10), 1) << "a loose item does not float";
  thing[3].pass_wait = 1;
  EXPECT_EQ(map_tuuka_thing(3, 14, 11), 0) << "a thing passing through passes everything";
  EXPECT_EQ(map_tuuka_thing_px(3, 14 * 16, 11 * 16, 0, 0), 0);
}

TEST_F(Passability, PixelFormsOutsideTheArrayAreBlocked) {
  man[1].pass_wait = 0;
  EXPECT_EQ(is_man_blocked_at(1, -200, 5, 0, 0), -1);
  EXPECT_EQ(is_man_blocked_at(1, 5, 1e12, 0, 0), -1);
  EXPECT_EQ(map_tuuka_thing_px(1, 99999, 5, 0, 0), -1);
  EXPECT_EQ(is_thing_blocked_at(5, 5, 2000000000, 2000000000), -1);
  // Pixels -15..-1 belong to cell 0.
  reset_map('.');
  EXPECT_EQ(is_man_blocked_at(1, -3, 20, 0, 0), 0);
}

}  // namespace
