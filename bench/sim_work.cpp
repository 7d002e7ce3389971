// Cost of the work AI's searches, the production times and the building
// pictures on a full island: 999 islanders, 999 things, 1999 buildings.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/map/cells.h"
#include "game/map/chips.h"
#include "game/map/renderer.h"
#include "game/sim/town/growth.h"
#include "game/sim/work/jobs.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/islanders/searches.h"
#include "game/sim/town/stock.h"
#include "game/sim/town/stores.h"
#include "tests/support/folder.h"
#include "tests/support/world.h"

namespace {

// The catalogues and pictures every world here is built from.
GameFolder& pictures() {
  // Built on the first call only, so the canvases and chip sets load once. Every setup calls this
  // before kind_named or item_named.
  static std::unique_ptr<GameFolder> folder;
  if (!folder) {
    folder = std::make_unique<GameFolder>("sim_work_bench");
    folder->link_stand_ins();
    make_canvases();
    load_chip_sets(0);
  }
  return *folder;
}

// Cell of the n-th building of a grid filling the island with footprints of w x h
// and a free lane between them.
struct Grid {
  int w, h;
  // The step is w + 1, so each footprint is followed by a one-cell lane. With w = 2, buildings 0,
  // 1 and 2 start at x 1, 4 and 7; y moves down one step each time n passes a multiple of per_row.
  int x(int n) const { return 1 + (n % per_row()) * (w + 1); }
  int y(int n) const { return 1 + (n / per_row()) * (h + 1); }
  int per_row() const { return (map_cols - 2) / (w + 1); }
};

// 1999 buildings of `kind` over the island, 999 islanders and 999 loose things
// spread among them.
void fill_island(const char* kind_name, bool finished = true) {
  pictures();
  reset_world();
  const int kind = kind_named(kind_name);
  const tbuild& b = build_table[kind];
  // A kind whose footprint is 0 in the catalogue still gets a grid step of at least 2.
  const Grid g{std::max(1, b.xw), std::max(1, b.yw)};
  for (int n = 0; n < obj.last; ++n) place_building(kind, g.x(n), g.y(n), {.finished = finished});
  const int wood = item_named("Wood");
  // Islanders stand at the lane corner below and right of building n, and things in the lane to
  // its right, so neither lies on a footprint.
  for (int n = 0; n < man.last; ++n) place_man(g.x(n) + g.w, g.y(n) + g.h, {.job = job_id::lumber_jack});
  for (int n = 0; n < thing.last; ++n) place_thing(wood, g.x(n) + g.w, g.y(n));
}

// A radius in pixels large enough to reach every building from the centre of the island.
constexpr int everywhere = 4000;  // pixels: every building of the island in range
const int centre_x = cell_centre(100), centre_y = cell_centre(60);

// Homes: 1999 houses, the first 999 with one resident.
void houses() {
  fill_island("SMALL HOUSE");
  // Islander m lives in building m as its first member. This relies on fill_island's buildings
  // being numbered from 1 in placement order, so buildings past man.last stay empty.
  for (int m = 1; m <= man.last; ++m) {
    man[m].house = m;
    obj[m].member[0] = m;
  }
}

void BM_home_with_vacancy(benchmark::State& state) {
  houses();
  for (auto _ : state) benchmark::DoNotOptimize(find_near_home_with_vacancy(centre_x, centre_y, everywhere));
}
BENCHMARK(BM_home_with_vacancy)->Unit(benchmark::kMicrosecond);

void BM_home_with_room(benchmark::State& state) {
  houses();
  const int coat = item_named("WoolCoat");
  for (auto _ : state) benchmark::DoNotOptimize(find_near_home_with_room(coat, centre_x, centre_y, everywhere));
}
BENCHMARK(BM_home_with_room)->Unit(benchmark::kMicrosecond);

void BM_home_short_of_food(benchmark::State& state) {
  houses();
  for (auto _ : state) benchmark::DoNotOptimize(find_near_home_short_of_food(centre_x, centre_y, 80, everywhere));
}
BENCHMARK(BM_home_short_of_food)->Unit(benchmark::kMicrosecond);

void BM_home_short_of_energy(benchmark::State& state) {
  houses();
  for (auto _ : state) benchmark::DoNotOptimize(find_near_home_short_of_energy(centre_x, centre_y, everywhere));
}
BENCHMARK(BM_home_short_of_energy)->Unit(benchmark::kMicrosecond);

// Stores: 1999 storage areas or store buildings, all with room or stock.
void BM_store_with_room_areas(benchmark::State& state) {
  fill_island("WOOD STORAGE AREA");
  const int wood = item_named("Wood");
  for (auto _ : state) benchmark::DoNotOptimize(find_store_with_room(1, wood, centre_x, centre_y, everywhere));
}
BENCHMARK(BM_store_with_room_areas)->Unit(benchmark::kMicrosecond);

void BM_store_with_room_buildings(benchmark::State& state) {
  fill_island("Herb Storage");
  const int herb = item_named("Herb");
  for (auto _ : state) benchmark::DoNotOptimize(find_store_with_room(1, herb, centre_x, centre_y, everywhere));
}
BENCHMARK(BM_store_with_room_buildings)->Unit(benchmark::kMicrosecond);

void BM_store_for_item(benchmark::State& state) {
  fill_island("Herb Storage");
  const int herb = item_named("Herb");
  // Every store holds 5 herbs in its first slot, so the search finds stock at each one.
  for (int o = 1; o <= obj.last; ++o) {
    obj[o].item[0] = herb;
    obj[o].item_num[0] = 5;
  }
  for (auto _ : state) benchmark::DoNotOptimize(find_near_store_for_item(herb, centre_x, centre_y, everywhere));
}
BENCHMARK(BM_store_for_item)->Unit(benchmark::kMicrosecond);

void BM_count_item_in_objs(benchmark::State& state) {
  fill_island("WOOD STORAGE AREA");
  const int wood = item_named("Wood");
  // Sets grow to 2 on every cell whose flug is at least 1 before the counting starts.
  for (int x = 0; x < map_cols; ++x)
    for (int y = 0; y < map_rows; ++y)
      if (map_d[x][y].flug >= 1) map_d[x][y].grow = 2;
  for (auto _ : state) benchmark::DoNotOptimize(count_item_in_objs(wood));
}
BENCHMARK(BM_count_item_in_objs)->Unit(benchmark::kMicrosecond);

// 1999 sites; 999 of them have a builder; the site pulled to has four places.
void BM_pull_workers_to_construction(benchmark::State& state) {
  fill_island("Island stone temple", false);
  // Islander m builds at site m + 1 as its first member, so sites 2 to man.last + 1 have a builder
  // and site 1, the one pulled to, has none.
  for (int m = 1; m <= man.last; ++m) {
    man[m].target = m + 1;
    obj[m + 1].member[0] = m;
  }
  const Table<tman, 999> men = man;
  const Table<tobj, 1999> sites = obj;
  // The pull changes islanders and sites. Restoring both copies untimed gives each iteration the
  // same starting state.
  for (auto _ : state) {
    pull_workers_to_construction(1);
    state.PauseTiming();
    man = men;
    obj = sites;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_pull_workers_to_construction)->Unit(benchmark::kMicrosecond);

// Islanders and things.
void BM_find_near_free_man(benchmark::State& state) {
  fill_island("SMALL HOUSE");
  // Clearing every job makes all 999 islanders candidates.
  for (int m = 1; m <= man.last; ++m) man[m].job = 0;
  for (auto _ : state) benchmark::DoNotOptimize(find_near_free_man(100, 60, 1, 0, 0));
}
BENCHMARK(BM_find_near_free_man)->Unit(benchmark::kMicrosecond);

void BM_find_near_thing_of_kind(benchmark::State& state) {
  fill_island("SMALL HOUSE");
  const int wood = item_named("Wood");
  for (auto _ : state) benchmark::DoNotOptimize(find_near_thing_of_kind(wood, centre_x, centre_y, everywhere));
}
BENCHMARK(BM_find_near_thing_of_kind)->Unit(benchmark::kMicrosecond);

void BM_find_near_free_thing(benchmark::State& state) {
  fill_island("SMALL HOUSE");
  for (auto _ : state) benchmark::DoNotOptimize(find_near_free_thing(centre_x, centre_y, everywhere));
}
BENCHMARK(BM_find_near_free_thing)->Unit(benchmark::kMicrosecond);

// Cells.
void BM_water_cell_r30(benchmark::State& state) {
  pictures();
  reset_world('~');
  // All sea except the islander's own land cell, so the nearest water is one cell away. The radius
  // of 30 is the second argument.
  draw_cell(100, 60, '.');
  const int m = place_man(100, 60);
  for (auto _ : state) benchmark::DoNotOptimize(find_near_water_cell(m, 30));
}
BENCHMARK(BM_water_cell_r30)->Unit(benchmark::kMicrosecond);

void BM_upper_chip_cell_r12_forest(benchmark::State& state) {
  pictures();
  reset_world();
  // Trees on every cell where (x + y) % 3 isn't 0, so two diagonals in three are forest around the
  // search centre (100, 60).
  for (int x = 0; x < map_cols; ++x)
    for (int y = 0; y < map_rows; ++y)
      if ((x + y) % 3 != 0) draw_cell(x, y, 'T');
  for (auto _ : state) benchmark::DoNotOptimize(find_near_upper_chip_cell(9, 17, 12, 100, 60));
}
BENCHMARK(BM_upper_chip_cell_r12_forest)->Unit(benchmark::kMicrosecond);

// A Rice Field among its shrine, straw bag and temple: every rule looks around.
void BM_get_obj_work_time(benchmark::State& state) {
  pictures();
  reset_world();
  // The shrine, straw bag and temple stand 4 cells east, south and west of the field, so every
  // neighbour rule finds something nearby.
  const int field = place_building(kind_named("Rice Field"), 100, 60);
  place_building(kind_named("Shrine"), 104, 60);
  place_building(kind_named("rice straw bag"), 100, 64);
  place_building(kind_named("Island stone temple"), 96, 60);
  for (auto _ : state) benchmark::DoNotOptimize(get_obj_work_time(field));
}
BENCHMARK(BM_get_obj_work_time)->Unit(benchmark::kNanosecond);

void BM_redraw_field_15x15(benchmark::State& state) {
  pictures();
  reset_world();
  const int wheat = kind_named("Wheat Field");
  const int field = place_building(wheat, 100, 60, {.xw = 15, .yw = 15});
  place_building(kind_named("Shrine"), 116, 60);
  // Grow values 0 to 9 vary along the diagonals, so neighbouring cells of the field differ when it
  // is redrawn.
  for (int x = 100; x < 115; ++x)
    for (int y = 60; y < 75; ++y) map_d[x][y].grow = (x + y) % 10;
  for (auto _ : state) redraw_obj_cells(field);
}
BENCHMARK(BM_redraw_field_15x15)->Unit(benchmark::kMicrosecond);

// Houses, fields, storage areas and workshops in equal parts, all redrawn.
void BM_redraw_map_full_island(benchmark::State& state) {
  pictures();
  reset_world();
  // The kinds cycle with n % 4, so each kind gets about a quarter of the obj.last buildings.
  const int kinds[] = {kind_named("SMALL HOUSE"), kind_named("Wheat Field"), kind_named("WOOD STORAGE AREA"),
                       kind_named("Firewood Factory")};
  const Grid g{2, 2};
  for (int n = 0; n < obj.last; ++n) place_building(kinds[n % 4], g.x(n), g.y(n));
  // Home 1 + (n / 4) * 4 gives islanders 0 to 3 building 1, islanders 4 to 7 building 5, and so
  // on. These are the buildings placed at n % 4 == 0, the houses, when numbering follows placement
  // order.
  for (int n = 0; n < man.last; ++n)
    place_man(g.x(n) + 2, g.y(n), {.job = job_id::lumber_jack, .home = 1 + (n / 4) * 4});
  for (int n = 0; n < thing.last; ++n) place_thing(item_named("Wood"), g.x(n) + 2, g.y(n) + 2);
  // Each iteration redraws the whole map with all buildings, islanders and things in place.
  for (auto _ : state) redraw_map();
}
BENCHMARK(BM_redraw_map_full_island)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
