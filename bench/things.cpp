// Cost of the thing loop on a full island (999 islanders, 1999 buildings): a frame
// of 999 mixed things in view at zoom 16, the same with every slow period due, 999
// fires calling fire fighters, one deer goal search at its worst, and topping up
// the deer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/map/autotiles.h"
#include "game/map/cells.h"
#include "game/map/chips.h"
#include "game/sim/things/animals.h"
#include "game/sim/islanders/loops.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/world/thing_steps.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "tests/support/harness.h"

namespace {

// The view at zoom 16 on cell (100, 60) shows cells 75..124 x 45..74.
constexpr int view_x0 = 76, view_x1 = 123, view_y0 = 46, view_y1 = 73;

FixedClock bench_clock{46000.5};

void start() {
  use_stand_in_folder("things_bench");
  set_game_clock(&bench_clock);
  reset_world('.');
  make_canvases();
  load_chip_sets(0);
  make_auto_chips();
  my.game_state = 2;
  my.season = 1;
  my.play_level = 3;
  my.zoom = my.zoom_target = 16;
  my.x = cell_centre(100);
  my.y = cell_centre(60);
  my.MapX = my.cam_x = my.x - map_wx() / 2;
  my.MapY = my.cam_y = my.y - map_wy() / 2;
}

bool in_view(int x, int y) { return x >= view_x0 - 2 && x <= view_x1 + 2 && y >= view_y0 - 2 && y <= view_y1 + 2; }

// Small houses outside the view in every building slot but `spare`, and 999
// islanders spread over the island.
void full_island(int spare = 0) {
  const int house = kind_named("SMALL HOUSE");
  const int houses = obj.last - spare;
  int placed = 0;
  for (int y = 2; y < map_rows - 2 && placed < houses; y += 2)
    for (int x = 2; x < map_cols - 2 && placed < houses; x += 2)
      if (!in_view(x, y)) {
        place_building(house, x, y);
        ++placed;
      }
  for (int m = 0; m < 999; ++m) place_man(3 + (m * 7) % 194, 3 + (m * 13) % 114);
}

void one_frame() {
  frame_no = (frame_no + 1) % 100000;
  bench_clock.advance_ms(33);
  se_last.clear();
  update_things();
}

// The thread's processor time in ms: several programs share the machine, and wall
// time would count the time others held the processor.
double cpu_ms() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

double ms_since(double t0) { return cpu_ms() - t0; }

int things_in_use() {
  int n = 0;
  for (int i = 1; i <= thing.last; ++i) n += thing[i].tick >= 1;
  return n;
}

// Median and worst frame, and the things still in use, so a run that lost its
// things on the way shows it.
void report_median(benchmark::State& state, std::vector<double>& ms) {
  state.counters["things"] = things_in_use();
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["max_ms"] = ms.back();
}

// Buildings of the mixed frame that are not houses.
constexpr int farm_count = 4;

// Times one frame per iteration after `prepare` (untimed) has set it up; reports
// the median and the worst.
template <class Prepare>
void time_frames(benchmark::State& state, Prepare prepare) {
  one_frame();
  std::vector<double> ms;
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    state.ResumeTiming();
    const double t0 = cpu_ms();
    one_frame();
    ms.push_back(ms_since(t0));
  }
  report_median(state, ms);
}

// 999 things in view: loose goods, deer, hens on their farms and fires.
void mixed_things() {
  const int farm_kind = kind_named("Chicken Farm");
  int farms[farm_count];
  for (int f = 0; f < farm_count; ++f) farms[f] = place_building(farm_kind, 80 + 10 * f, 70);
  for (int k = 0; k < 999; ++k) {
    const int cx = view_x0 + (k * 7) % (view_x1 - view_x0 - 1);
    const int cy = view_y0 + (k * 11) % (view_y1 - view_y0 - 6);
    int t = 0;
    switch (k % 10) {
      case 0:
      case 1:
        t = place_thing(item_kind::deer, cx, cy);
        break;
      case 2: {
        const int f = farms[k % farm_count];
        t = place_thing(item_kind::chicken, obj[f].x, obj[f].y + 1);
        thing[t].target = f;
        break;
      }
      case 3:
        t = place_thing(item_kind::fire, cx, cy);
        break;
      default:
        t = place_thing(item_kind::wood + k % 3, cx, cy);
        break;
    }
    thing[t].tick = 1 + k % 29;  // never all on the slow period at once
  }
}

void BM_frame_of_mixed_things(benchmark::State& state) {
  start();
  full_island(farm_count);
  mixed_things();
  time_frames(state, [] {});
}
BENCHMARK(BM_frame_of_mixed_things)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_frame_with_every_slow_period_due(benchmark::State& state) {
  start();
  full_island(farm_count);
  mixed_things();
  time_frames(state, [] {
    for (int i = 1; i <= thing.last; ++i)
      if (thing[i].tick >= 1) {
        thing[i].tick = 29;
        if (thing[i].item == item_kind::fire) thing[i].decay = 30;  // burning, not dying out
        if (thing[i].decay >= 400) thing[i].decay = 0;
      }
  });
}
BENCHMARK(BM_frame_with_every_slow_period_due)->Unit(benchmark::kMillisecond)->Iterations(100);

// 999 fires on the view's open ground, all calling fighters on the same tick,
// with the islanders standing among them.
void BM_fires_calling_fighters(benchmark::State& state) {
  start();
  full_island();
  for (int m = 1; m <= man.last; ++m) {
    man[m].x = cell_centre(view_x0 + m % 45);
    man[m].y = cell_centre(view_y0 + (m / 45) % 26);
  }
  for (int k = 0; k < 999; ++k) place_thing(item_kind::fire, view_x0 + k % 46, view_y0 + (k / 46) % 27);
  time_frames(state, [] {
    for (int i = 1; i <= thing.last; ++i) {
      thing[i].tick = 29;
      thing[i].decay = 4;
    }
    for (int m = 1; m <= man.last; ++m) man[m].main = 0;
  });
}
BENCHMARK(BM_fires_calling_fighters)->Unit(benchmark::kMillisecond)->Iterations(30);

// Islanders everywhere: every candidate goal is too near someone, all 1000 tries.
void BM_deer_goal_search_worst(benchmark::State& state) {
  start();
  full_island();
  const int d = place_thing(item_kind::deer, 100, 60);
  time_frames(state, [d] {
    thing[d].tick = 89;
    thing[d].x = thing[d].dest_x = cell_centre(100);
    thing[d].y = thing[d].dest_y = cell_centre(60);
  });
}
BENCHMARK(BM_deer_goal_search_worst)->Unit(benchmark::kMillisecond)->Iterations(100);

// No deer yet; the islanders spread over a 48-cell square, so most cells are too
// near or too far and many are measured against everyone.
void BM_spawn_wild_animals(benchmark::State& state) {
  start();
  for (int m = 0; m < 999; ++m) place_man(76 + (m * 7) % 48, 36 + (m * 13) % 48);
  std::vector<double> ms;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 1; i <= thing.last; ++i) thing.clear(i);
    state.ResumeTiming();
    const double t0 = cpu_ms();
    spawn_wild_animals();
    ms.push_back(ms_since(t0));
  }
  report_median(state, ms);
}
BENCHMARK(BM_spawn_wild_animals)->Unit(benchmark::kMillisecond)->Iterations(50);

// A table full but for its last few slots: each new thing takes one and is
// removed again, so every one looks for a free slot past 990 taken ones.
void BM_new_thing_in_a_nearly_full_table(benchmark::State& state) {
  start();
  const int wood = item_named("Wood");
  for (int i = 1; i <= thing.last - 4; ++i) add_thing(wood, cell_centre(20 + i % 100), cell_centre(20 + i / 100));
  for (auto _ : state) {
    const int t = add_thing(wood, cell_centre(60), cell_centre(60));
    benchmark::DoNotOptimize(t);
    remove_thing(t);
  }
}
BENCHMARK(BM_new_thing_in_a_nearly_full_table)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
