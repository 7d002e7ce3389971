// Cost of the town evaluation on a full island: 1999 buildings of mixed kinds
// (houses, storage areas, factories, parks, power buildings and 200 sites), 999
// islanders (none of them a Free Man) and 999 garbage things.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/map/cells.h"
#include "game/sim/islanders/loops.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/town/town.h"
#include "platform/clock.h"
#include "tests/support/harness.h"

namespace {

FixedClock bench_clock{46000.5};

constexpr int sites = 200;
constexpr const char* mixed_kinds[] = {"SMALL HOUSE", "BRICK HOUSE",      "GARBAGE STORAGE AREA",
                                       "Park",        "Firewood Factory", "Windmill",
                                       "Well",        "thermal power plant", "hydroelectric station",
                                       "Brewery"};

// The folder lives in a function's static, so it goes before the globals its
// removal uses.
void prepare() {
  use_stand_in_folder("town_bench");
  set_game_clock(&bench_clock);
}

// Buildings on a grid of 4 x 4 cells (sea on the left for the water power),
// `site_count` of them unfinished; every islander employed or a child.
void build_island(bool all_sites) {
  prepare();
  reset_world('.', 20261214);
  make_canvases();
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 120; ++y) draw_cell(x, y, '~');
  my.game_state = 2;
  my.play_level = 3;
  int n = 0;
  for (int gy = 0; gy < 30 && n < obj.last; ++gy) {
    for (int gx = 1; gx < 50 && n < obj.last; ++gx) {
      const int kind = kind_named(mixed_kinds[n % 10]);
      const bool site = all_sites || (n % 10 == 0 && n / 10 < sites);
      place_building(kind, gx * 4, gy * 4, {.slot = n + 1, .finished = !site});
      ++n;
    }
  }
  for (int m = 0; m <= man.last; ++m) {
    const int b = 1 + m % obj.last;
    place_man(4 + m % 190, 1 + (m / 190) * 4, {.slot = m, .age = m % 5 == 0 ? 8 : 30, .job = m % 5 == 0 ? 0 : 3});
    if (m % 5 != 0) man[m].target = b;
  }
  for (int t = 1; t <= thing.last; ++t) {
    const int cx = 4 + t % 190, cy = 2 + (t / 190) * 4;
    const int s = place_thing(item_named("Garbage"), cx, cy);
    (void)s;
  }
}

void BM_RebuildEnvMap(benchmark::State& state) {
  build_island(false);
  for (auto _ : state) rebuild_env_map();
}
BENCHMARK(BM_RebuildEnvMap)->Unit(benchmark::kMillisecond);

void BM_EvaluationWithoutRebuild(benchmark::State& state) {
  build_island(false);
  for (auto _ : state) {
    frame_no = 30;
    evaluate_town();
  }
}
BENCHMARK(BM_EvaluationWithoutRebuild)->Unit(benchmark::kMillisecond);

void BM_StaffingSitesWithoutFreeMen(benchmark::State& state) {
  build_island(true);
  for (auto _ : state) {
    frame_no = 30;
    evaluate_town();
  }
}
BENCHMARK(BM_StaffingSitesWithoutFreeMen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
