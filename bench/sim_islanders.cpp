// Cost of the islanders: one frame of the islander loop on a full island at
// 1x and 8x, close up and from afar; the food and fuel searches over 1999
// stores; and each daily life-cycle step at 999 islanders.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/map/cells.h"
#include "game/map/island_list.h"
#include "game/world/census.h"
#include "game/sim/islanders/home.h"
#include "game/world/home_states.h"
#include "game/sim/islanders/life.h"
#include "game/sim/islanders/loops.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/town/stores.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "tests/support/harness.h"

namespace {

FixedClock& bench_clock() {
  static FixedClock clock(46000.5);
  return clock;
}

void ensure_folder() {
  use_stand_in_folder("sim_islanders_bench");
  set_game_clock(&bench_clock());
}

// Building spots on a grid with walkways between them, left to right, top to bottom.
struct Spot {
  int x, y;
};
std::vector<Spot> grid_spots() {
  std::vector<Spot> spots;
  for (int y = 2; y <= 116; y += 3)
    for (int x = 2; x <= 194; x += 3) spots.push_back({x, y});
  return spots;
}

int stocked(int kind, int x, int y, int item, int amount) {
  const int b = place_building(kind, x, y);
  obj[b].item[0] = item;
  obj[b].item_num[0] = amount;
  return b;
}

// 999 islanders (about 300 of them in the central 50 x 30 cells) in 333 houses,
// 1000 food stores and 666 bunkers with stock, 999 loose things.
void full_island() {
  ensure_folder();
  reset_world();
  make_canvases();
  my.game_state = 2;
  my.play_level = 5;
  my.year = 30;
  my.season = 1;
  my.day = 1;
  my.culture_level = 1;
  season_days = 4;
  const int small_house = kind_named("SMALL HOUSE");
  const int dairy = kind_named("DairyFarm Storage");
  const int firewood = kind_named("Firewood Factory");
  const int cheese = item_named("Cheese");
  const int wood = item_named("Firewood");
  const std::vector<Spot> spots = grid_spots();
  std::vector<int> houses;
  // Central houses first, so that their islanders stand in the close-up view.
  std::vector<Spot> order;
  for (const Spot s : spots)
    if (s.x >= 76 && s.x <= 122 && s.y >= 46 && s.y <= 73) order.push_back(s);
  for (const Spot s : spots)
    if (!(s.x >= 76 && s.x <= 122 && s.y >= 46 && s.y <= 73)) order.push_back(s);
  size_t next = 0;
  for (int k = 0; k < 333; ++k, ++next) houses.push_back(place_building(small_house, order[next].x, order[next].y));
  for (int k = 0; k < 1000; ++k, ++next) stocked(dairy, order[next].x, order[next].y, cheese, 20);
  for (int k = 0; k < 666; ++k, ++next) stocked(firewood, order[next].x, order[next].y, wood, 10);
  for (int k = 0; k < 999; ++k) {
    const tobj& h = obj[houses[static_cast<size_t>(k / 3)]];
    const int m = place_man(h.x + 1, h.y + (k % 3) - 1, {.age = 10 + (k * 7) % 60, .sex = k % 2, .home = houses[static_cast<size_t>(k / 3)]});
    man[m].stomach = 60 + k % 40;
    man[m].birth_season = 1 + k % 4;
    man[m].birth_day = 1 + k % 4;
  }
  // Things that have lain a while: a full thing table makes room by clearing them.
  for (int k = 0; k < 999; ++k) {
    const int t = place_thing(item_named("Milk"), 1 + (k * 13) % 197, 1 + (k * 7) % 117);
    thing[t].decay = 300;
  }
  obj_item_add(houses[0], item_named("GrassMat"), 1);
}

// The clock and frame counter one frame on: 33, 33, 34 ms, so 30 frames a second.
void next_frame() {
  bench_clock().advance_ms(frame_no % 3 == 2 ? 34 : 33);
  frame_no = (frame_no + 1) % 100000;
}

void settle(int frames) {
  for (int f = 0; f < frames; ++f) {
    next_frame();
    update_men();
  }
}

// One frame of the islander loop; the counter median_ms is the median frame.
void BM_update_men(benchmark::State& state) {
  full_island();
  game_speed = static_cast<int>(state.range(1));
  place_camera(100, 60, static_cast<int>(state.range(0)));
  settle(90);
  std::vector<double> ms;
  for (auto _ : state) {
    next_frame();
    const auto t0 = std::chrono::steady_clock::now();
    update_men();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["on_screen"] = man_visible;
}
BENCHMARK(BM_update_men)
    ->ArgNames({"zoom", "speed"})
    ->Args({16, 0})
    ->Args({4, 0})
    ->Args({32, 0})
    ->Args({16, 3})
    ->Args({4, 3})
    ->Unit(benchmark::kMillisecond);

void all_stores(bool fuel) {
  ensure_folder();
  reset_world();
  const int kind = kind_named(fuel ? "Firewood Factory" : "DairyFarm Storage");
  const int item = item_named(fuel ? "Firewood" : "Cheese");
  for (const Spot s : grid_spots()) {
    if (obj[1999].done >= 1) break;
    // Empty ones everywhere but the far corner: the search must look at each.
    stocked(kind, s.x, s.y, item, fuel ? (s.x > 180 && s.y > 100 ? 5 : 0) : 20);
  }
  place_man(5, 5, {.age = 30});
}

void BM_choose_food_source(benchmark::State& state) {
  all_stores(false);
  const int m = 999;
  man[m].stomach = 50;
  man[m].home = home_state::choose_food;
  for (auto _ : state) benchmark::DoNotOptimize(choose_food_source(m, 100, 5, 5));
}
BENCHMARK(BM_choose_food_source)->Unit(benchmark::kMicrosecond);

void BM_find_near_service_obj(benchmark::State& state) {
  all_stores(true);
  for (auto _ : state) benchmark::DoNotOptimize(find_near_service_obj(170, 100));
}
BENCHMARK(BM_find_near_service_obj)->Unit(benchmark::kMicrosecond);

void BM_find_near_food_thing_ex(benchmark::State& state) {
  full_island();
  for (auto _ : state) benchmark::DoNotOptimize(find_near_food_thing_ex(50, 1600, 3000, 960));
}
BENCHMARK(BM_find_near_food_thing_ex)->Unit(benchmark::kMicrosecond);

// A daily step on the full island, each run from the same islanders.
template <void (*Step)()>
void daily_step(benchmark::State& state) {
  full_island();
  settle(1);  // the census
  for (int k = 0; k < 999; k += 9) {
    const int w = 999 - k;
    if (man[w].sex == 1) man[w].pregnant = 48;
  }
  const auto saved = std::make_unique<Table<tman, 999>>(man);
  for (auto _ : state) {
    state.PauseTiming();
    man = *saved;
    state.ResumeTiming();
    Step();
  }
}
void BM_marry_men(benchmark::State& s) { daily_step<marry_men>(s); }
void BM_make_pregnancies(benchmark::State& s) { daily_step<make_pregnancies>(s); }
void BM_give_births(benchmark::State& s) { daily_step<give_births>(s); }
void BM_check_birthdays(benchmark::State& s) { daily_step<check_birthdays>(s); }
void BM_check_deaths_by_age(benchmark::State& s) { daily_step<check_deaths_by_age>(s); }
BENCHMARK(BM_marry_men)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_make_pregnancies)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_give_births)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_check_birthdays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_check_deaths_by_age)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
