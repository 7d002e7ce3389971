// Cost of the island clock's heavy steps on a full generated island (999
// islanders in homes, 1999 buildings): the day change, a season change into
// spring with its redraws, the morning plants, the hurricane rain at 1:1 and the
// achievement check.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/events/achievements.h"
#include "game/events/weather.h"
#include "game/events/world_clock.h"
#include "game/map/autotiles.h"
#include "game/map/cells.h"
#include "game/map/chips.h"
#include "game/map/generator.h"
#include "game/map/island_list.h"
#include "game/map/renderer.h"
#include "game/world/census.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "tests/support/harness.h"

namespace {

constexpr int kSmallHouse = 30;
constexpr int kPort = 255;
constexpr int kDock = 338;

FixedClock bench_clock{46000.5};

// The generated island with every building and islander slot in use.
void ensure_island() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  use_stand_in_folder("calendar_bench");  // a function's static: gone before the globals it uses
  set_game_clock(&bench_clock);
  reset_world('.', 20261214);
  make_canvases();
  load_chip_sets(0);
  make_auto_chips();
  my.island_size = 0;
  my.play_level = 3;
  my.season = season::spring;
  make_island();
  redraw_map();
  my.game_state = 2;
  my.last_island = "Bench";
  my.year = 120;

  // Houses, with a few ports and docks among them, one building per cell column
  // in rows ten cells apart.
  for (int i = 0; i < obj.last; ++i) {
    const int kind = i % 60 == 0 ? (i % 120 == 0 ? kPort : kDock) : kSmallHouse;
    place_building(kind, 5 + i % 190, 5 + (i / 190) * 10, {.slot = i + 1});
    obj[i + 1].energy = 1000000;
  }
  for (int m = 1; m <= man.last; ++m) {
    const int home = 1 + (m * 2) % obj.last;
    place_man(5 + m % 190, 6 + (m / 190) * 10, {.slot = m, .home = home, .work = home});
  }
  adults = man.last;
  home_food_capacity_total = home_energy_capacity_total = 1000;
  island_food_room = 1000;
}

// One clock step that reaches hour `h`.
void step_to(int h) {
  my.hour = h - 1;
  bench_clock.advance_ms(1000);
  tick_world_clock();
}

void BM_day_change(benchmark::State& state) {
  ensure_island();
  creative_mode = 0;
  season_days = 4;
  for (auto _ : state) {
    my.day = 1;
    step_to(24);
  }
}
BENCHMARK(BM_day_change)->Unit(benchmark::kMillisecond);

// A season change into spring: trees, grass and flower beds redrawn. Creative
// mode keeps it spring without the New Year's island backup, which the island
// file benchmark measures.
void BM_spring_season_change(benchmark::State& state) {
  ensure_island();
  creative_mode = 1;
  season_days = 4;
  for (auto _ : state) {
    my.day = season_days;
    step_to(24);
  }
  creative_mode = 0;
  my.season = season::spring;
}
BENCHMARK(BM_spring_season_change)->Unit(benchmark::kMillisecond);

// Hour 6 of each season, the map put back after each step.
void BM_morning_plants(benchmark::State& state) {
  ensure_island();
  my.season = static_cast<int>(state.range(0));
  std::vector<int> chip2;
  for (int x = 0; x < map_cols; ++x)
    for (int y = 0; y < map_rows; ++y) chip2.push_back(map_d[x][y].chip2);
  for (auto _ : state) {
    step_to(6);
    state.PauseTiming();
    size_t k = 0;
    for (int x = 0; x < map_cols; ++x)
      for (int y = 0; y < map_rows; ++y) map_d[x][y].chip2 = chip2[k++];
    state.ResumeTiming();
  }
  my.season = season::spring;
}
BENCHMARK(BM_morning_plants)
    ->Arg(season::spring)
    ->Arg(season::summer)
    ->Arg(season::autumn)
    ->Arg(season::winter)
    ->Unit(benchmark::kMillisecond);

void BM_draw_weather_hurricane(benchmark::State& state) {
  ensure_island();
  my.weather = weather_kind::hurricane;
  my.zoom = my.zoom_target = 16;
  my.cam_x = my.MapX = 1200;
  my.cam_y = my.MapY = 700;
  for (auto _ : state) {
    ++frame_no;
    draw_weather();
    benchmark::DoNotOptimize(surfaces.cg.data());
  }
  my.weather = weather_kind::clear;
}
BENCHMARK(BM_draw_weather_hurricane)->Unit(benchmark::kMicrosecond);

void BM_check_achieves(benchmark::State& state) {
  ensure_island();
  my.achieve_done.fill(1);  // every row scanned, none awarded
  for (auto _ : state) {
    achieve_banner = 0;
    check_achieves();
  }
}
BENCHMARK(BM_check_achieves)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
