// Route search costs: worst-case failures, many islanders re-planning in one
// frame, and the open-sea test on a long channel.
#include "game/map/routes.h"

#include <benchmark/benchmark.h>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/globals.h"
#include "game/map/cells.h"
#include "game/map/chip_attr.h"
#include "game/map/queries.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "platform/random.h"
#include "tests/support/harness.h"

namespace {

// Open land with scattered rocks and trees; a walled pocket at (150, 100).
void open_island() {
  reset_world();
  Random r;
  r.seed(99);
  // Seeded with a fixed value, so every benchmark that calls this gets the same 2500 cells: odd k
  // draws a rock '#', even k a tree 'T'.
  for (int k = 0; k < 2500; ++k) {
    const int x = 3 + r.random(194);
    const int y = 3 + r.random(114);
    draw_cell(x, y, k % 2 ? '#' : 'T');
  }
  // The 5 x 5 square from (148, 98) to (152, 102) gets a rock border and a '.' inside. This also
  // clears any rock or tree scattered there, so (150, 100) is open ground walled off from the
  // rest.
  for (int x = 148; x <= 152; ++x)
    for (int y = 98; y <= 102; ++y) draw_cell(x, y, (x == 148 || x == 152 || y == 98 || y == 102) ? '#' : '.');
}

void BM_IslanderSearchFails(benchmark::State& state) {
  open_island();
  const int limit = static_cast<int>(state.range(0));
  place_man(100, 60, {.slot = 1});
  for (auto _ : state) {
    // The goal is the pocket's centre, which the islander can't reach. The two args set the search
    // limit, so the runs compare failures at 95 and 125.
    Wavefront w = man_wavefront(1, 100, 60, 150, 100, limit);
    benchmark::DoNotOptimize(w);
  }
}
BENCHMARK(BM_IslanderSearchFails)->Arg(95)->Arg(125)->Unit(benchmark::kMicrosecond);

void BM_ReachableCellOfWalledBuilding(benchmark::State& state) {
  open_island();
  // The 3 x 3 cottage covers exactly the pocket's inner cells 149 to 151, so islander 1 outside
  // the wall can't reach any cell of building 1.
  place_building(build_kind::cottage, 149, 99, {.slot = 1, .xw = 3, .yw = 3, .solid = 0});
  place_man(100, 60, {.slot = 1});
  rng().seed(1);
  for (auto _ : state) {
    CellPoint p = find_reachable_obj_cell(1, 1);
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_ReachableCellOfWalledBuilding)->Unit(benchmark::kMicrosecond);

void BM_ThingSearchFails(benchmark::State& state) {
  open_island();
  item_table[62].move_kind = static_cast<int>(state.range(0));
  thing[1].item = 62;
  for (auto _ : state) {
    // Arg 0 searches with a limit of 70 and arg 1 with 800, each with item 62's move kind set to
    // that arg.
    Wavefront w = thing_wavefront(1, 100, 60, 150, 100, state.range(0) == 0 ? 70 : 800);
    benchmark::DoNotOptimize(w);
  }
}
BENCHMARK(BM_ThingSearchFails)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// 300 islanders all searching for a new destination in the same frame.
void BM_ThreeHundredReplans(benchmark::State& state) {
  open_island();
  Random r;
  r.seed(5);
  struct Trip {
    int sx, sy, tx, ty;
  };
  std::vector<Trip> trips;
  for (int i = 1; i <= 300; ++i) {
    int sx = 20 + r.random(160), sy = 15 + r.random(90);
    trips.push_back({sx, sy, sx - 15 + r.random(31), sy - 15 + r.random(31)});
  }
  int failed = 0;
  for (auto _ : state) {
    failed = 0;
    for (int i = 1; i <= 300; ++i) {
      const Trip& t = trips[i - 1];
      place_man(t.sx, t.sy, {.slot = i});
      // Each iteration re-places all 300 islanders and clears their route state, so every run
      // plans the same 300 trips rather than going on from the last one.
      man[i].route_fail = man[i].lost = man[i].path_ok = man[i].pass_wait = 0;
      man[i].dest_x = cell_centre(t.tx);
      man[i].dest_y = cell_centre(t.ty);
      man[i].step_x = man[i].x + 1;
      man[i].path_goal_x = -1;
      route_man(i);
      failed += man[i].lost;
    }
  }
  state.counters["failed"] = failed;
}
BENCHMARK(BM_ThreeHundredReplans)->Unit(benchmark::kMillisecond);

void BM_OpenSeaLongChannel(benchmark::State& state) {
  reset_world();
  // Sea rows lie at each odd y. Each is joined to the next by one cell below its end: at x 190
  // when y % 4 is 1, at x 1 otherwise. Row 1 joins row 3 through (190, 2), and row 3 joins row 5
  // through (1, 4), giving one long zigzag channel.
  for (int y = 1; y <= 110; y += 2) {
    for (int x = 1; x <= 190; ++x) draw_cell(x, y, '~');
    draw_cell(y % 4 == 1 ? 190 : 1, y + 1, '~');
  }
  draw_cell(0, 111, '~');
  draw_cell(1, 111, '~');
  for (auto _ : state) benchmark::DoNotOptimize(is_area_open(100, 1));
}
BENCHMARK(BM_OpenSeaLongChannel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
