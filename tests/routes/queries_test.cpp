/*
 * Tests the map queries used for placing buildings and routing islanders: distance, counts of
 * finished buildings near a cell or footprint, placement obstacles, point hits, shore upkeep,
 * random free cells, open sides and reachable building cells. Most cases draw a small map with the
 * harness helpers and check exact cells or pixels. The last test asks the same 360 questions three
 * ways and needs the answers and random draws to match.
 */
#include "game/map/queries.h"

#include <gtest/gtest.h>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/globals.h"
#include "game/map/cells.h"
#include "game/map/chip_attr.h"
#include "game/map/routes.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "platform/random.h"
#include "tests/support/harness.h"

namespace {

using Queries = GameTest;

// The result is Euclidean distance cut to an int: (3,4) gives 5, (1,1) gives 1.41 cut to 1, and
// (-2,-2) gives 2.83 cut to 2.
TEST(Distance, TruncatesTowardZero) {
  struct Case {
    int x1, y1, x2, y2, d;
  } cases[] = {{0, 0, 3, 4, 5}, {0, 0, 1, 1, 1}, {5, 5, 5, 5, 0}, {10, 0, 0, 0, 10}, {0, 0, -2, -2, 2}};
  for (const Case& c : cases) EXPECT_EQ(get_distance(c.x1, c.y1, c.x2, c.y2), c.d);
}

TEST_F(Queries, CountNearCellCountsFinishedCellsWithinManhattan) {
  // The cottage covers cells 10..11 on both axes. From (10,10) with radius 2, its four cells lie
  // at Manhattan distances 0, 1, 1 and 2, giving 4; from (9,9), only (10,10) is within 2.
  place_building(build_kind::cottage, 10, 10, {.slot = 1, .xw = 2, .yw = 2, .solid = 1});
  EXPECT_EQ(count_build_near_cell(40, 10, 10, 0), 1);
  EXPECT_EQ(count_build_near_cell(40, 9, 10, 1), 1);
  EXPECT_EQ(count_build_near_cell(40, 9, 9, 2), 1) << "diagonal corner only";
  EXPECT_EQ(count_build_near_cell(40, 10, 10, 2), 4);
  obj[1].done = 0;
  EXPECT_EQ(count_build_near_cell(40, 10, 10, 2), 0) << "sites under construction do not count";
  // The outermost rows and columns are never counted.
  place_building(build_kind::flower_house, 0, 5, {.slot = 2, .xw = 1, .yw = 1, .solid = 1});
  EXPECT_EQ(count_build_near_cell(41, 0, 5, 3), 0);
  draw_cell(20, 20, 'F');
  // The bed at (20,20) is one step from the queried cell (20,21), and kind 15 finds it with no
  // building in any slot.
  EXPECT_EQ(count_build_near_cell(15, 20, 21, 1), 1) << "flower beds count by ground";
}

TEST_F(Queries, CountNearBuildingGrowsWithBothFootprints) {
  place_building(build_kind::cottage, 10, 10, {.slot = 1, .xw = 2, .yw = 1, .solid = 1});
  place_building(build_kind::blue_roof_house, 13, 10, {.slot = 2, .xw = 1, .yw = 1, .solid = 1});
  // Building 2 is within 2 of footprint cell (11,10) only.
  EXPECT_EQ(count_build_near_obj(42, 1, 2), 1);
  // Pairs of footprint cells are counted: radius 3 also reaches from (10,10) to (13,10), so the
  // count rises to 2.
  EXPECT_EQ(count_build_near_obj(42, 1, 3), 2);
  EXPECT_EQ(is_obj_near_obj(1, 2, 1), -1);
  EXPECT_EQ(is_obj_near_obj(1, 2, 2), 0);
  EXPECT_EQ(count_build_near_obj(40, 1, 0), 2) << "a building counts itself";
}

TEST_F(Queries, ObstaclesByKind) {
  reset_map('.');
  // From x 20, the rows hold a sea row, shore at x 21..23 of y 21 and x 21 of y 22, a road cell at
  // (24,22), and land elsewhere.
  load_ascii_map({"~~~~~~", "~sss.~", "~s..=.", "~....."}, 20, 20);
  struct Case {
    int kind, x0, y0, x1, y1;
    bool free;
    const char* what;
  } cases[] = {
      {40, 2, 10, 3, 11, false, "touches the margin"},
      {40, 30, 30, 31, 31, true, "plain land"},
      {16, 23, 23, 23, 23, true, "road on land"},
      {16, 23, 22, 23, 22, false, "road next to the shore"},
      {29, 21, 20, 21, 20, true, "landfill over sea"},
      {29, 30, 30, 30, 30, false, "landfill over land"},
      {17, 24, 22, 24, 22, true, "brick road over a road"},
      {17, 30, 30, 30, 30, false, "brick road on land"},
      {15, 21, 21, 21, 21, true, "flower bed on the shore"},
      {40, 21, 21, 21, 21, false, "house on the shore"},
  };
  for (const Case& c : cases) EXPECT_EQ(count_build_obstacles(c.kind, c.x0, c.y0, c.x1, c.y1) == 0, c.free) << c.what;
  EXPECT_EQ(count_build_obstacles(40, 150, 10, 198, 12), 1);
}

TEST_F(Queries, PointOnTheBuildingEdgeStillHits) {
  place_building(build_kind::cottage, 10, 10, {.slot = 5, .xw = 2, .yw = 2, .solid = 1});
  obj[9] = obj[5];  // a higher slot over the same place wins
  // The cottage spans pixels 160 to 192 on each axis with both ends included, so x = 192 hits and
  // x = 193 gives -1.
  EXPECT_EQ(find_obj_at_point(12 * 16, 11 * 16), 9);
  obj[9] = obj[-1];
  EXPECT_EQ(find_obj_at_point(12 * 16, 12 * 16), 5);
  EXPECT_EQ(find_obj_at_point(12 * 16 + 1, 11 * 16), -1);
}

TEST_F(Queries, ShoreTurnsToLandWithoutSea) {
  reset_map('.');
  load_ascii_map({"...", ".s.", "..~"}, 30, 30);
  draw_cell(40, 40, '.');
  map_d[40][40].chip = ground_chip::flower_shore;
  update_cell_surround(31, 31);
  EXPECT_EQ(map_d[31][31].chip, ground_chip::shore) << "still next to the sea diagonally";
  // Once the sea cell at (32,32) turns to land, the shore has no sea around it and becomes land; a
  // flower shore in the same case becomes a flower bed.
  draw_cell(32, 32, '.');
  update_cell_surround(31, 31);
  EXPECT_EQ(map_d[31][31].chip, ground_chip::land);
  update_cell_surround(40, 40);
  EXPECT_EQ(map_d[40][40].chip, ground_chip::flower_bed);
}

TEST_F(Queries, FreeCellPicks) {
  rng().seed(7);
  // With seed 7, the picks within radius 0..3 find nothing, and the radius-8 pick, starting from
  // the same seed, lands more than 3 but at most 8 cells away.
  for (int r = 0; r < 4; ++r) EXPECT_EQ(pick_free_cell_near(50, 50, r), CellPoint{}) << "radius " << r;
  rng().seed(7);
  CellPoint p = pick_free_cell_near(50, 50, 8);
  ASSERT_NE(p, CellPoint{});
  int d = get_distance(50, 50, p.x, p.y);
  EXPECT_GT(d, 3);
  EXPECT_LE(d, 8);
  rng().seed(11);
  CellPoint q = pick_free_cell_near_in_map(3, 3, 8);
  if (q != CellPoint{}) {
    EXPECT_GE(q.x, 2);
    EXPECT_GE(q.y, 2);
  }
}

TEST_F(Queries, OpenSideNearestToTheIslander) {
  reset_map('.');
  load_ascii_map({"...", ".#.", "..."}, 10, 10);
  draw_cell(10, 11, '#');  // left of the rock is blocked too
  place_man(13, 11, {.slot = 1});
  // The rock at (11,11) also has its left neighbour blocked. The right side, nearest to the
  // islander at (13,11), is answered as pixel (195,184): 3 pixels into cell 12, on the centre row
  // of cell 11.
  CellPoint p = find_near_open_side(1, 11, 11);
  EXPECT_EQ(p, (CellPoint{11 * 16 + 19, 11 * 16 + 8})) << "right side, nearest to the islander";
  draw_cell(12, 11, '#');
  draw_cell(11, 10, '#');
  draw_cell(11, 12, '#');
  EXPECT_EQ(find_near_open_side(1, 11, 11), CellPoint{});
}

TEST_F(Queries, ReachableCellKeepsTheAcceptedPath) {
  // A solid 3x1 building (x 23..25, y 21). Its far cell is reachable from the
  // left; its near cell opens only into a walled pocket, so searching it fails
  // after the far cell was accepted.
  load_ascii_map({"....####..",  // y 20
                  "..........",  // y 21: building, pocket at x 26, wall at x 27
                  "....####..",  // y 22
                  "..........", ".........."},
                 20, 20);
  draw_cell(27, 21, '#');
  place_building(build_kind::cottage, 23, 21, {.slot = 1, .xw = 3, .yw = 1, .solid = 1});
  place_man(28, 24, {.slot = 1});
  rng().seed(3);
  CellPoint p = find_reachable_obj_cell(1, 1);
  EXPECT_EQ(p, (CellPoint{cell_centre(23), cell_centre(21)}));
  EXPECT_EQ(man[1].path_goal_x, p.x);
  EXPECT_EQ(man[1].path_ok, 1);
  // The queue still leads to the accepted cell.
  int lx = man[1].step_x / 16, ly = man[1].step_y / 16;
  // The queue ends at the first all-zero entry or after 100 entries. Its last entry must be the
  // accepted cell (23,21), not the pocket cell searched after it.
  for (int k = 0; k < 100 && (man[1].path_x[k] || man[1].path_y[k]); ++k) lx = man[1].path_x[k], ly = man[1].path_y[k];
  EXPECT_EQ(lx, 23);
  EXPECT_EQ(ly, 21);
}

}  // namespace

// Searches known to fail (a failed flood reused, a goal beyond the window) answer
// as a search every time would: on seeded islands with walled pockets, rocks and
// trees, every islander asks for every building, with and without the reuse, and
// the answers, route fields and random draws agree. The search scratch, which
// only the developer view shows, agrees too there: that view searches every time.
TEST_F(Queries, ReachableCellsWithoutSearchingAgainAnswerAsSearchingEveryCell) {
  // For each seed: 1800 rocks, trees and sea cells in turn at random cells, then 30 buildings,
  // with every fourth ringed by rock and every odd one solid. Then come 12 islanders, with every
  // third given pass_wait 150.
  for (uint32_t seed : {11u, 12u, 13u, 14u}) {
    reset_world('.', seed);
    Random r;
    r.seed(seed);
    for (int k = 0; k < 1800; ++k) {
      const int x = 3 + r.random(100), y = 3 + r.random(80);
      draw_cell(x, y, k % 3 == 0 ? '#' : (k % 3 == 1 ? 'T' : '~'));
    }
    // Buildings of 1 x 1 to 3 x 3 cells, some solid, some inside walled rings.
    for (int b = 1; b <= 30; ++b) {
      const int x = 5 + r.random(90), y = 5 + r.random(70);
      const int w = 1 + r.random(3), h = 1 + r.random(3);
      if (b % 4 == 0)
        for (int cx = x - 1; cx <= x + w; ++cx)
          for (int cy = y - 1; cy <= y + h; ++cy) draw_cell(cx, cy, '#');
      place_building(40 + b, x, y, {.slot = b, .xw = w, .yw = h, .solid = b % 2});
    }
    for (int m = 1; m <= 12; ++m) {
      place_man(4 + r.random(95), 4 + r.random(75), {.slot = m});
      man[m].pass_wait = m % 3 == 0 ? 150 : 0;
    }
    // Each mode restores the islanders from this copy and reseeds the random stream, so all three
    // start from the same state.
    const Table<tman, 999> start = man;
    struct Answer {
      CellPoint p;
      int dest_x, dest_y, step_x, step_y, path_ok, path_goal_x, path_goal_y, lost, route_fail;
      std::vector<int> queue;
      int draw_after;
      std::vector<int> scratch;
      bool same_play(const Answer& o) const {
        return p == o.p && dest_x == o.dest_x && dest_y == o.dest_y && step_x == o.step_x && step_y == o.step_y &&
               path_ok == o.path_ok && path_goal_x == o.path_goal_x && path_goal_y == o.path_goal_y &&
               lost == o.lost && route_fail == o.route_fail && queue == o.queue && draw_after == o.draw_after;
      }
    };
    // Records every field a search leaves on the islander, one draw after each call to catch a
    // change in the number of draws, and every third scratch cell packed as cost*4 + mark. It then
    // turns reuse back on and the view off.
    auto ask_all = [&](bool reuse, bool developer_view) {
      route_reuse = reuse;
      dev_view = developer_view ? 1 : 0;
      man = start;
      rng().seed(seed);
      std::vector<Answer> out;
      for (int m = 1; m <= 12; ++m)
        for (int b = 1; b <= 30; ++b) {
          Answer a;
          a.p = find_reachable_obj_cell(m, b);
          const tman& p = man[m];
          a.dest_x = p.dest_x, a.dest_y = p.dest_y, a.step_x = p.step_x, a.step_y = p.step_y;
          a.path_ok = p.path_ok, a.path_goal_x = p.path_goal_x, a.path_goal_y = p.path_goal_y;
          a.lost = p.lost, a.route_fail = p.route_fail;
          for (int k = 0; k < 100; ++k) a.queue.push_back(p.path_x[k] * 1000 + p.path_y[k]);
          a.draw_after = rng().random(1000000);
          for (int x = -1; x <= 200; x += 3)
            for (int y = -1; y <= 120; y += 3) a.scratch.push_back(route_cost_at(x, y) * 4 + route_mark_at(x, y));
          out.push_back(std::move(a));
        }
      route_reuse = true;
      dev_view = 0;
      return out;
    };
    const std::vector<Answer> searched = ask_all(false, false);
    const std::vector<Answer> reused = ask_all(true, false);
    const std::vector<Answer> developer = ask_all(true, true);
    ASSERT_EQ(searched.size(), reused.size());
    ASSERT_EQ(searched.size(), developer.size());
    int reached = 0;
    for (size_t k = 0; k < searched.size(); ++k) {
      // Reuse is compared on play alone, because its scratch need not match; the developer view
      // must match the scratch too. Index k maps to islander k/30+1 and building k%30+1.
      EXPECT_TRUE(searched[k].same_play(reused[k])) << "seed " << seed << " islander " << k / 30 + 1 << " building "
                                                    << k % 30 + 1;
      EXPECT_TRUE(searched[k].same_play(developer[k]) && searched[k].scratch == developer[k].scratch)
          << "developer view, seed " << seed << " islander " << k / 30 + 1 << " building " << k % 30 + 1;
      reached += searched[k].p.x >= 0;
    }
    EXPECT_GT(reached, 20) << "some buildings are reachable";
    EXPECT_LT(reached, static_cast<int>(searched.size()) - 20) << "and some are not";
  }
}
