/*
 * Tests for islander and thing routing: the cost-bounded wavefront search, the back trace that
 * fills a walker's path queue, the failure counting that ends in a warp home, the open-sea flood
 * and the per-cell step costs. Each test builds a small map with the harness, sets a walker's
 * destination and calls route_man, route_thing or a search function directly, then checks the
 * walker's fields and the search scratch (route_cost, route_mark). The route_man helpers rely on
 * call order: a walker standing on its waypoint heads straight for a new destination on the first
 * call and searches on the next. One test compares the fast searches with plain::man and
 * plain::thing on random maps.
 */
#include "game/map/routes.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/globals.h"
#include "game/map/cells.h"
#include "game/map/chip_attr.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "plain_search.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "tests/support/harness.h"

namespace {

// Helpers write straight into the global man array, so each test picks its own slot and sets every
// field the router reads before calling it.
class Routes : public GameTest {
 protected:

  // Sets a destination cell and plans two frames: on its waypoint the walker first
  // heads straight for the new destination, the next frame searches.
  static void go(int i, int tx, int ty) {
    man[i].dest_x = cell_centre(tx);
    man[i].dest_y = cell_centre(ty);
    // The first call handles the new destination and the second, no longer on a fresh goal, runs
    // the search that fills the queue.
    route_man(i);
    route_man(i);
  }
  // A search for a new destination right away (the walker is not on its waypoint).
  static void search(int i, int tx, int ty) {
    man[i].dest_x = cell_centre(tx);
    man[i].dest_y = cell_centre(ty);
    // A step target one unit off the position puts the walker off its waypoint, and a path goal of
    // -1 never equals a cell centre, so the single route_man call below searches at once.
    man[i].step_x = man[i].x + 1;
    man[i].path_goal_x = -1;
    route_man(i);
  }
  static std::vector<std::pair<int, int>> queue_of(const tman& w, int length = 100) {
    std::vector<std::pair<int, int>> q;
    // A (0,0) entry ends the queue, and length caps the read for queues that fill every slot.
    for (int k = 0; k < length && (w.path_x[k] || w.path_y[k]); ++k) q.push_back({w.path_x[k], w.path_y[k]});
    return q;
  }
};

TEST_F(Routes, BackTraceTieOrder) {
  place_man(10, 10, {.slot = 1});
  go(1, 12, 12);
  // Equal costs: down beats up beats right beats left, traced from the goal.
  EXPECT_EQ(man[1].step_x, cell_centre(11));
  EXPECT_EQ(man[1].step_y, cell_centre(10));
  // From (10,10) the first waypoint (11,10) sits in step_x/step_y, so the queue holds only the
  // cells after it, ending on the goal (12,12).
  std::vector<std::pair<int, int>> expected{{12, 10}, {12, 11}, {12, 12}};
  EXPECT_EQ(queue_of(man[1]), expected);
  EXPECT_EQ(man[1].path_ok, 1);
  EXPECT_EQ(man[1].lost, 0);
}

TEST_F(Routes, DestinationInOwnCellNeedsNoSearch) {
  place_man(10, 10, {.slot = 1});
  man[1].dest_x = cell_centre(10) + 5;
  man[1].dest_y = cell_centre(10) - 3;
  route_man(1);
  // With the destination inside the walker's own cell, the exact offset point becomes the step and
  // path_ok stays 0, showing that no wavefront ran.
  EXPECT_EQ(man[1].step_x, man[1].dest_x);
  EXPECT_EQ(man[1].step_y, man[1].dest_y);
  EXPECT_EQ(man[1].path_ok, 0);
}

TEST_F(Routes, BlockedDestinationCellIsStillEntered) {
  // A one-cell solid cottage fills the whole destination cell, yet the search must still end its
  // path on it.
  place_building(build_kind::cottage, 15, 10, {.slot = 1, .xw = 1, .yw = 1, .solid = 1});
  place_man(10, 10, {.slot = 1});
  go(1, 15, 10);
  EXPECT_EQ(man[1].lost, 0);
  auto q = queue_of(man[1]);
  ASSERT_FALSE(q.empty());
  EXPECT_EQ(q.back(), std::make_pair(15, 10));
}

TEST_F(Routes, StandingNextToTheGoalDropsIt) {
  draw_cell(11, 10, '#');
  place_man(10, 10, {.slot = 1});
  man[1].dest_x = cell_centre(11);
  man[1].dest_y = cell_centre(10);
  man[1].path_goal_x = man[1].dest_x;  // the same goal, no path, standing still
  man[1].path_goal_y = man[1].dest_y;
  // Off the waypoint with an unchanged goal, the walker is stuck beside a wall on the goal cell,
  // and the router gives up by setting the destination to its own position.
  man[1].step_x = man[1].x + 1;
  route_man(1);
  EXPECT_EQ(man[1].dest_x, man[1].x);
  EXPECT_EQ(man[1].dest_y, man[1].y);
}

TEST_F(Routes, GoalBeyondTheReachWindowFails) {
  // A paved corridor: cheap (1 per cell) but the window grows by one cell per
  // four cost units only.
  reset_map('#');
  // Walls everywhere except one paved row, so distance along the row is the only factor in the
  // result.
  for (int x = 20; x <= 120; ++x) draw_cell(x, 50, 'p');
  place_man(20, 50, {.slot = 1});
  go(1, 60, 50);
  EXPECT_EQ(man[1].lost, 0) << "40 cells away is inside the window";
  place_man(20, 50, {.slot = 2});
  go(2, 90, 50);
  EXPECT_EQ(man[2].lost, 1) << "70 cells away is beyond it at limit 95";
  EXPECT_EQ(man[2].dest_x, man[2].x);
  // A failed search stops the walker where it stands, sets pass_wait to 150 and counts one
  // failure.
  EXPECT_EQ(man[2].pass_wait, 150);
  EXPECT_EQ(man[2].route_fail, 1);
}

TEST_F(Routes, FailureLadderSendsTheIslanderHome) {
  reset_map('.');
  load_ascii_map({"#####", "#...#", "#####"}, 50, 50);
  place_building(build_kind::cottage, 10, 10, {.slot = 1, .xw = 2, .yw = 2, .solid = 1});
  place_man(20, 20, {.slot = 1});
  man[1].house = 1;
  // A fixed seed and a cleared selection keep the failure path deterministic, and dev_view is
  // needed for the "warp to home" entry checked below.
  rng().seed(1);
  dev_view = 1;
  sel_man = -1;
  // Each search comes 5 s after the last, so failures keep adding up: nine in a row leave the
  // walker lost but still at (20,20).
  for (int n = 1; n <= 9; ++n) {
    clock.advance_ms(5000);
    search(1, 52, 51);  // inside the walled pocket
    ASSERT_EQ(man[1].lost, 1);
    ASSERT_EQ(man[1].route_fail, n);
  }
  EXPECT_EQ(man[1].x, cell_centre(20));
  // The tenth close failure clears the count and moves the islander and its destination to the
  // centre of its house, obj[1].
  clock.advance_ms(5000);
  search(1, 52, 51);
  EXPECT_EQ(man[1].route_fail, 0);
  EXPECT_EQ(man[1].x, obj[1].cx);
  EXPECT_EQ(man[1].y, obj[1].cy);
  EXPECT_EQ(man[1].dest_x, obj[1].cx);
  bool logged = false;
  for (int k = 1; k <= 10; ++k) logged |= man[1].log[k].find("warp to home") != std::string::npos;
  EXPECT_TRUE(logged);
  dev_view = 0;
}

TEST_F(Routes, FailuresFarApartDoNotAccumulate) {
  reset_map('.');
  load_ascii_map({"#####", "#...#", "#####"}, 50, 50);
  place_man(20, 20, {.slot = 1});
  search(1, 52, 51);
  search(1, 52, 51);
  EXPECT_EQ(man[1].route_fail, 2);
  // A gap of 61 s between failures starts the count again at 1 instead of raising it to 3.
  clock.advance_ms(61000);
  search(1, 52, 51);
  EXPECT_EQ(man[1].route_fail, 1);
}

TEST_F(Routes, RouteToCellNextToIt) {
  place_man(10, 10, {.slot = 1});
  // 1 means the adjacent cell was reached and taken as the destination, and 0 answers the cell
  // four steps away.
  EXPECT_EQ(route_man_to_cell(1, 11, 10), 1);
  EXPECT_EQ(man[1].dest_x, cell_centre(11));
  EXPECT_EQ(route_man_to_cell(1, 14, 10), 0);
  draw_cell(30, 30, '#');
  for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) draw_cell(40 + dx, 40 + dy, '#');
  // (40,40) is walled on all four sides, so no neighbour can be reached and the call returns -1.
  EXPECT_EQ(route_man_to_cell(1, 40, 40), -1);
  EXPECT_EQ(man[1].route_fail, 0) << "trial searches count no failures";
}

// Places item kind on cell (cx,cy) with no movement, its destination at the centre of (tx,ty);
// tick is set to 1 on every thing placed.
static void place_thing(int i, int kind, int cx, int cy, int tx, int ty) {
  tman& t = thing[i];
  t.item = kind;
  t.tick = 1;
  t.x = t.step_x = cell_centre(cx);
  t.y = t.step_y = cell_centre(cy);
  t.fx = t.last_fx = t.x;
  t.fy = t.last_fy = t.y;
  t.dest_x = cell_centre(tx);
  t.dest_y = cell_centre(ty);
}

TEST_F(Routes, LooseThingNudgesABlockedDestination) {
  item_table[60].move_kind = move_kind::ordinary;
  place_building(build_kind::cottage, 20, 10, {.slot = 1, .xw = 3, .yw = 3, .solid = 1});
  rng().seed(5);
  // The cottage covers cells 20..22 by 10..12, so (21,11) is its middle cell and every neighbour
  // of it is solid.
  place_thing(1, 60, 10, 11, 21, 11);
  route_thing(1);
  EXPECT_EQ(thing[1].dest_x, cell_centre(21)) << "no passable neighbour: the destination stays";
  // (20,11) is on the cottage's west edge, so (19,11) is its only passable neighbour.
  thing[1].dest_x = cell_centre(20);
  route_thing(1);
  EXPECT_EQ(thing[1].dest_x, cell_centre(19)) << "moved to the one passable neighbour";
  EXPECT_EQ(thing[1].dest_y, cell_centre(11));
}

TEST_F(Routes, ThingWalksToTheNearestCellOfABuilding) {
  item_table[62].move_kind = move_kind::fire;
  place_building(build_kind::cottage, 20, 10, {.slot = 1, .xw = 3, .yw = 3, .solid = 1});
  // A fire thing routes into the building, and its path stops at the first building cell met from
  // the west, (20,11).
  place_thing(1, 62, 10, 11, 21, 11);
  route_thing(1);
  route_thing(1);
  const tman& t = thing[1];
  EXPECT_EQ(t.lost, 0);
  std::vector<std::pair<int, int>> q;
  for (int k = 0; k < 200 && (t.path_x[k] || t.path_y[k]); ++k) q.push_back({t.path_x[k], t.path_y[k]});
  ASSERT_FALSE(q.empty());
  EXPECT_EQ(q.back(), std::make_pair(20, 11)) << "the first building cell on the way";
}

TEST_F(Routes, ShipCannotCrossLand) {
  reset_map('~');
  // A full land column at x=100 cuts the sea in two between the ship at x=90 and its goal at
  // x=110.
  for (int y = 0; y < 120; ++y) draw_cell(100, y, '.');
  item_table[61].move_kind = move_kind::vessel;
  tman& t = thing[2];
  t.item = 61;
  t.tick = 1;
  t.x = t.step_x = cell_centre(90);
  t.y = t.step_y = cell_centre(60);
  t.fx = t.last_fx = t.x;
  t.fy = t.last_fy = t.y;
  t.dest_x = cell_centre(110);
  t.dest_y = cell_centre(60);
  route_thing(2);
  route_thing(2);
  EXPECT_EQ(t.lost, 1);
  EXPECT_EQ(t.dest_x, cell_centre(110)) << "a thing keeps its destination";
  draw_cell(100, 60, 'b');
  // Changing the path goal and moving off the waypoint makes the next route_thing call search
  // again rather than reuse the failure.
  t.path_goal_x = 0;
  t.step_x = t.x + 1;
  route_thing(2);
  EXPECT_EQ(t.lost, 0) << "a bridge lets the ship through";
}

TEST_F(Routes, OpenSea) {
  struct Case {
    std::vector<std::string> rows;
    int ox, oy, x, y, expected;
    const char* what;
  } cases[] = {
      {{"...", ".~.", "..."}, 50, 50, 51, 51, -1, "a pond"},
      {{".....", ".~~~.", ".~.~.", ".~~~."}, 50, 50, 51, 51, -1, "a ring-shaped lake"},
      {{"~~~", "~~~"}, 0, 10, 1, 11, 1, "water at the west border"},
      {{"~.", ".~"}, 1, 1, 2, 2, -1, "touching open water only diagonally"},
      {{"~"}, 1, 50, 1, 50, 1, "next to a border cell"},
      {{"b"}, 50, 50, 50, 50, -1, "a bridge is not a start"},
      {{"."}, 50, 50, 50, 50, -1, "land is not a start"},
  };
  // is_area_open gives 1 when the water at (x,y) connects to open sea and -1 otherwise; each case
  // starts from an all-land map.
  for (const Case& c : cases) {
    reset_map('.');
    load_ascii_map(c.rows, c.ox, c.oy);
    EXPECT_EQ(is_area_open(c.x, c.y), c.expected) << c.what;
  }
  // A long winding channel to the border is open.
  reset_map('.');
  // Odd rows become full water lines joined by one connector cell, alternating between their ends,
  // which builds a long single channel.
  for (int y = 1; y <= 110; y += 2) {
    for (int x = 1; x <= 190; ++x) draw_cell(x, y, '~');
    draw_cell(y % 4 == 1 ? 190 : 1, y + 1, '~');
  }
  draw_cell(0, 111, '~');
  draw_cell(1, 111, '~');
  EXPECT_EQ(is_area_open(100, 1), 1);
}

// Random maps: the fast searches agree with the plain scans cell for cell.
TEST_F(Routes, FastSearchesMatchThePlainForm) {
  // A fixed seed makes the random maps the same on every run, so a failure can be repeated.
  Random r;
  r.seed(2024);
  item_table[60].move_kind = move_kind::ordinary;
  thing[1].item = 60;
  for (int round = 0; round < 6; ++round) {
    reset_map('.');
    const char kinds[] = {'#', 'T', 'f', '=', 'p', '~', 'b'};
    for (int k = 0; k < 6000; ++k) draw_cell(r.random(200), r.random(120), kinds[r.random(7)]);
    for (int b = 1; b <= 20; ++b) {
      const int x = 5 + r.random(185);
      const int y = 5 + r.random(110);
      place_building(build_kind::cottage + b % 3, x, y, {.slot = b, .xw = 2, .yw = 2, .solid = b % 2});
    }
    int cx = 20 + r.random(160), cy = 10 + r.random(100);
    int tx = 3 + r.random(194), ty = 3 + r.random(114);
    // Every third round the islander carries a pass_wait of 150, so both settings of pass_wait are
    // covered.
    man[1].pass_wait = round % 3 == 0 ? 150 : 0;
    for (int limit : {95, 125}) {
      Wavefront fast = man_wavefront(1, cx, cy, tx, ty, limit);
      Wavefront slow = plain::man(1, cx, cy, tx, ty, limit);
      ASSERT_EQ(fast.found, slow.found) << "round " << round;
      ASSERT_EQ(fast.gx, slow.gx);
      ASSERT_EQ(fast.gy, slow.gy);
      // The range runs from -1 past the map's last index, so the border ring of the scratch grid
      // is checked as well.
      for (int x = -1; x <= 200; ++x)
        for (int y = -1; y <= 120; ++y) {
          ASSERT_EQ(route_cost_at(x, y), map_d[x][y].route_cost) << x << "," << y << " round " << round;
          ASSERT_EQ(route_mark_at(x, y), map_d[x][y].route_mark) << x << "," << y;
        }
    }
    // Thing searches are compared only on found, goal and route_cost, because route_mark is not
    // checked for them.
    for (int limit : {70, 800}) {
      Wavefront fast = thing_wavefront(1, cx, cy, tx, ty, limit);
      Wavefront slow = plain::thing(1, cx, cy, tx, ty, limit);
      ASSERT_EQ(fast.found, slow.found) << "round " << round;
      ASSERT_EQ(fast.gx, slow.gx);
      ASSERT_EQ(fast.gy, slow.gy);
      for (int x = -1; x <= 200; ++x)
        for (int y = -1; y <= 120; ++y) ASSERT_EQ(route_cost_at(x, y), map_d[x][y].route_cost) << x << "," << y;
    }
  }
}

// A failed flood answers later searches from the same cell only while nothing
// that decides passability has changed: each way of opening the one gap in a
// ring lets the next islander from the same cell through, as a fresh search does.
TEST_F(Routes, AFailedFloodIsForgottenWhenTheMapChanges) {
  struct Case {
    const char* what;
    std::function<void()> close, open;
  };
  // Row "#...." of the ring at (48,48) leaves (52,50) as the one cell open to the outside.
  const int gx = 52, gy = 50;  // the gap in the ring
  auto ruin_kind = [] { return 3; };
  const std::vector<Case> cases = {
      {"ground chip", [&] { draw_cell(gx, gy, '~'); }, [&] { draw_cell(gx, gy, '.'); }},
      {"upper chip", [&] { draw_cell(gx, gy, 'T'); }, [&] { draw_cell(gx, gy, '.'); }},
      {"building kind",
       [&] { place_building(build_kind::cottage, gx, gy, {.slot = 1, .xw = 1, .yw = 1, .solid = 1}); },
       [&] { obj[1].build = build_kind::cottage + 1; }},
      {"catalogue row",
       [&] { place_building(build_kind::cottage, gx, gy, {.slot = 1, .xw = 1, .yw = 1, .solid = 1}); },
       [&] { build_table[build_kind::cottage].solid = 0; }},
      {"building removed",
       [&] { place_building(build_kind::cottage, gx, gy, {.slot = 1, .xw = 1, .yw = 1, .solid = 1}); },
       [&] { map_d[gx][gy].flug = 0; }},
      {"ruin found",
       [&] {
         map_d[gx][gy].ruin = ruin_kind();
         ruin_table[ruin_kind()].found = 1;
       },
       [&] { ruin_table[ruin_kind()].found = 0; }},
      {"chip attribute",
       [&] { draw_cell(gx, gy, '~'); },
       [&] { chip_attr[ground_chip::sea].tuuka = 0; }},
  };
  for (const Case& c : cases) {
    reset_map('.');
    place_building(build_kind::cottage + 1, 0, 0, {.slot = 2, .xw = 1, .yw = 1, .solid = 0});
    load_ascii_map({"#####", "#...#", "#....", "#...#", "#####"}, 48, 48);
    c.close();
    place_man(50, 50, {.slot = 1});
    // The walker is inside the ring and (60,50) is outside, so the search fails only while the gap
    // is closed.
    search(1, 60, 50);
    ASSERT_EQ(man[1].lost, 1) << c.what << ": the ring is closed";

    // Unchanged, the flood answers a second islander from the same cell without a
    // search: the scratch still holds the search made in between elsewhere.
    place_man(20, 20, {.slot = 3});
    search(3, 25, 20);
    ASSERT_EQ(man[3].lost, 0);
    const int between = route_cost_at(25, 20);
    // The search from (20,20) writes the scratch, and a failure reached from (50,50) without a new
    // flood leaves route_cost at (25,20) as it was.
    place_man(50, 50, {.slot = 2});
    search(2, 61, 50);
    EXPECT_EQ(man[2].lost, 1) << c.what;
    EXPECT_EQ(route_cost_at(25, 20), between) << c.what << ": answered without a search";

    // Each opening changes only what decides passability at the gap, which is what should
    // invalidate the remembered failure.
    c.open();
    place_man(50, 50, {.slot = 4});
    search(4, 60, 50);
    EXPECT_EQ(man[4].lost, 0) << c.what << ": the gap is open";
    EXPECT_EQ(man[4].path_ok, 1) << c.what;
  }
}

TEST_F(Routes, BackTraceThatCannotReachTheStartEnds) {
  place_man(10, 10, {.slot = 1});
  // The search from (10,10) to (14,10) does succeed, so the only fault is the start passed to
  // trace_back.
  Wavefront w = man_wavefront(1, 10, 10, 14, 10, 95);
  ASSERT_TRUE(w.found);
  // Traced toward a start the wavefront never saw: bounded, reported as a failure.
  EXPECT_FALSE(trace_back(man[1], 150, 100, w.gx, w.gy, 100));
}

using StepCost = GameTest;

TEST_F(StepCost, ByGround) {
  // Clears the whole map so that only the ground chip of (5,5) decides the cost.
  map_d.reset_all();
  struct Case {
    int chip, cost;
  } cases[] = {{29, 1}, {0, 1}, {28, 2}, {3, 3}, {1, 4}, {6, 4}, {31, 4}};
  // Each case overwrites the same cell, so each cost comes from that case's chip alone.
  for (const Case& c : cases) {
    map_d[5][5].chip = c.chip;
    EXPECT_EQ(get_step_cost(5, 5), c.cost) << c.chip;
  }
}

}  // namespace
