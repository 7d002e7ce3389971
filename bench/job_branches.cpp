// Costs of the job branches on a full island: 999 workers over every family,
// 999 things on the ground, 1999 buildings. The search turns one by one, then
// 300 frames of every worker's branch with rests in force, walking replaced by
// arrival and every work state ending at once.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/map/cells.h"
#include "game/world/action_steps.h"
#include "game/sim/islanders/home.h"
#include "game/sim/work/jobs.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/town/stores.h"
#include "game/world/work_states.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "tests/support/harness.h"

namespace {

constexpr int sea_width = 6;  // cells of sea along the west coast
constexpr int slot_size = 6;  // cells per workplace slot, each way
constexpr int slot_rows = 10;
constexpr int places_per_family = 5;
constexpr int workers_per_place = 10;
constexpr int wanted_workers = 999;
constexpr int wanted_things = 999;
constexpr int wanted_buildings = 1999;
constexpr int frame_ms = 33;
constexpr int run_frames = 300;

struct Family {
  int kind;
  int job;
};

// Fishers first: their column lies by the sea.
const std::vector<Family> families = {
    {129, 17},  // Fisher Center
    {130, 12},  // Hunter Center
    {120, 10},  // Plant Tree Center
    {254, 26},  // Observatory
    {117, 28},  // Groundwater drill sta.
    {256, 34},  // Seismic station
    {140, 29},  // Balloon landing site
    {260, 41},  // Station
    {345, 49},  // thermal power plant
    {255, 30},  // Port
    {338, 30},  // Dock
    {343, 48},  // Immigration Bureau
    {272, 31},  // pavilionl (takes offerings)
    {199, 42},  // Ark convert factory
    {23, 15},   // Lovely Chicken Farm
    {9, 9},     // Peanuts Field
    {103, 50},  // Fruit harvesting center
    {150, 11},  // Firewood Factory
    {177, 38},  // Sushi shop
    {151, 13},  // GrassCraft Factory (household goods), next to the houses
};

// One worker of each family the search turns look at.
struct Island {
  std::vector<int> workers;
  int fisher = 0, hunter = 0, farmer = 0, livestock = 0, fruit = 0, crafter = 0, ark = 0;
};

FixedClock bench_clock{46000.5};

// The product's slot and enough of every input and fuel for the whole run, as
// a finished workplace keeps them: the product in slot 0, the inputs after it.
void stock_up(int b) {
  tobj& o = obj[b];
  const tbuild& k = build_table[o.build];
  o.item[0] = k.store_item[0];
  for (int j = 0; j < 4; ++j) {
    const int item = k.use_item[static_cast<size_t>(j)];
    if (item < 1) continue;
    o.item[j + 1] = item;
    o.item_num[j + 1] = 50;
  }
  // Fuel only where runs burn it: a full workshop without a fuel use would roll
  // for fire on every product.
  if (k.fuel_use > 0) o.energy = get_home_energy_capacity(b);
}

Island full_island() {
  set_game_clock(&bench_clock);
  reset_world('.', 7);
  my.year = 30;
  for (int x = 0; x < sea_width; ++x)
    for (int y = 0; y < map_rows; ++y) draw_cell(x, y, '~');

  Island island;
  std::vector<int> houses;
  // Houses east of the workplaces, one cell each; every workplace and its
  // neighbouring shop take the rest of the building table.
  const int first_house_x = sea_width + 2 + slot_size * static_cast<int>(families.size() / 2) + 1;
  const size_t house_count = wanted_buildings - families.size() * places_per_family * 2;
  for (int y = 1; y < map_rows - 1 && houses.size() < house_count; y += 3) {
    for (int x = first_house_x; x < map_cols - 1 && houses.size() < house_count; x += 2) {
      houses.push_back(place_building(build_kind::small_house, x, y));
    }
  }

  Random r;
  r.seed(11);
  size_t next_home = 0;
  int place = 0;
  for (const Family& f : families) {
    for (int n = 0; n < places_per_family; ++n, ++place) {
      const int x = sea_width + 2 + (place / slot_rows) * slot_size;
      const int y = 2 + (place % slot_rows) * slot_size;
      const int b = place_building(f.kind, x, y);
      stock_up(b);
      if (f.kind == 272) {
        obj[b].link = 1;  // an offering is open
        obj[b].item[1] = build_table[build_kind::pavilion].offer_item;
        obj[b].item_num[3] = 3;
      }
      // A food store beside every workplace: the Ark factories' food is in reach.
      const int side = place_building(build_kind::mushroom_storage, x + 4, y + 4);  // food beside every workplace
      obj[side].item[0] = build_table[build_kind::mushroom_storage].store_item[0];
      obj[side].item_num[0] = build_table[build_kind::mushroom_storage].capacity;
      for (int w = 0; w < workers_per_place; ++w) {
        if (static_cast<int>(island.workers.size()) >= wanted_workers) break;
        // Three to a house, the inhabited houses spread over the whole east.
        const int home = houses[(next_home / 3) * 5 % houses.size()];
        ++next_home;
        const int m = place_man(x, y, {.job = f.job, .home = home, .work = b});
        for (int k = obj[b].member.first; k <= obj[b].member.last; ++k) {
          if (obj[b].member[k] != 0) continue;
          obj[b].member[k] = m;
          break;
        }
        man[m].near = 2;
        man[m].stomach = 100;
        island.workers.push_back(m);
        if (w != 0 || n != 0) continue;
        if (f.job == job_id::fisher) island.fisher = m;
        if (f.job == job_id::hunter) island.hunter = m;
        if (f.job == job_id::farmer) island.farmer = m;
        if (f.job == job_id::diary_farmer) island.livestock = m;
        if (f.job == job_id::fruit_hunter) island.fruit = m;
        if (f.job == job_id::grass_crafter) island.crafter = m;
        if (f.job == job_id::ark_maker) island.ark = m;
      }
    }
  }
  // Loose things everywhere, a few deer among them.
  const int kinds[] = {17, 9, 28, 20, 14, 42, 1, 2, 5, 12};
  for (int t = 0; t < wanted_things; ++t) {
    const int cx = sea_width + r.random(map_cols - sea_width - 1);
    const int cy = r.random(map_rows);
    const int k = t < 8 ? 50 : kinds[t % 10];
    place_thing(k, cx, cy);
  }
  return island;
}

void run_turns(benchmark::State& state, int m, int step, int (*branch)(int)) {
  for (auto _ : state) {
    man[m].koudou = step;
    man[m].work = work_state::none;
    man[m].stomach = 100;
    benchmark::DoNotOptimize(branch(m));
  }
  // Where the turn led, so a figure is known to be the path meant.
  state.SetLabel("step " + std::to_string(man[m].koudou) + ", work " + std::to_string(man[m].work));
}

void BM_FisherCountsFish(benchmark::State& state) {
  const Island island = full_island();
  run_turns(state, island.fisher, fisher_step::check, step_fisher_hunter);
}
BENCHMARK(BM_FisherCountsFish)->Unit(benchmark::kMicrosecond);

void BM_HunterLooksForPrey(benchmark::State& state) {
  const Island island = full_island();
  // No loose leather or meat to carry first: he looks for prey.
  for (int t = 1; t <= thing.last; ++t) {
    if (thing[t].item == item_kind::meat || thing[t].item == item_kind::leather) thing[t].item = item_kind::stone;
  }
  run_turns(state, island.hunter, hunter_step::look, step_fisher_hunter);
}
BENCHMARK(BM_HunterLooksForPrey)->Unit(benchmark::kMicrosecond);

void BM_FarmerChoosesASquare(benchmark::State& state) {
  const Island island = full_island();
  for (auto _ : state) {
    man[island.farmer].work_n = 0;
    man[island.farmer].koudou = farmer_step::next_square;
    man[island.farmer].work = work_state::none;
    benchmark::DoNotOptimize(step_farmer_fruit_hunter(island.farmer));
  }
  state.SetLabel("step " + std::to_string(man[island.farmer].koudou));
}
BENCHMARK(BM_FarmerChoosesASquare)->Unit(benchmark::kMicrosecond);

void BM_LivestockFarmerLooksAround(benchmark::State& state) {
  const Island island = full_island();
  run_turns(state, island.livestock, livestock_step::look_around, step_livestock_farmer);
}
BENCHMARK(BM_LivestockFarmerLooksAround)->Unit(benchmark::kMicrosecond);

void BM_FruitHunterLooksAround(benchmark::State& state) {
  const Island island = full_island();
  run_turns(state, island.fruit, fruit_step::look_around, step_farmer_fruit_hunter);
}
BENCHMARK(BM_FruitHunterLooksAround)->Unit(benchmark::kMicrosecond);

void BM_ArkMakerChoosesAStore(benchmark::State& state) {
  const Island island = full_island();
  run_turns(state, island.ark, offering_step::work, step_offering_ark_job);
}
BENCHMARK(BM_ArkMakerChoosesAStore)->Unit(benchmark::kMicrosecond);

// A household good finished: the run's last tick, the goods into the store and
// the search for a home short of them.
void BM_HouseholdGoodFindsAHome(benchmark::State& state) {
  const Island island = full_island();
  const int m = island.crafter;
  const int b = man[m].target;
  const tbuild& k = build_table[obj[b].build];
  // One free thing slot for the good he carries off.
  thing.clear(thing.last);
  int delivering = 0;
  for (auto _ : state) {
    tman& p = man[m];
    p.koudou = production_step::produce;
    p.work = work_state::none;
    p.stomach = 100;
    p.work_n = k.make_work;
    p.idle_time = now_days() - 2.0 / 86400.0;
    obj_item_add(b, k.use_item[0], k.use_num[0]);
    benchmark::DoNotOptimize(step_production_job(m));
    delivering = p.work;
    if (p.carry >= 1) thing.clear(p.carry);
    p.carry = 0;
  }
  state.SetLabel("work " + std::to_string(delivering));
}
BENCHMARK(BM_HouseholdGoodFindsAHome)->Unit(benchmark::kMicrosecond);

bool resting(tman& p) {
  if (p.wait_ms > 0 && get_game_msec_since(p.wait_time) < p.wait_ms) return true;
  if (p.wait_s > 0 && get_game_sec_since(p.wait_time) < p.wait_s) return true;
  p.wait_ms = 0;
  p.wait_s = 0;
  return false;
}

// 300 frames of every worker's branch; the mean cost of a frame's branches.
void BM_ThreeHundredFrames(benchmark::State& state) {
  double total_ms = 0;
  long long turns = 0;
  int runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const Island island = full_island();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    for (int f = 1; f <= run_frames; ++f) {
      frame_no = f;
      bench_clock.advance_ms(frame_ms);
      for (const int m : island.workers) {
        tman& p = man[m];
        if (p.name.empty() || p.dead >= 1 || resting(p)) continue;
        step_job_chain(m);
        ++turns;
        p.work = work_state::none;
        p.x = p.dest_x;
        p.y = p.dest_y;
        p.stomach = 100;
      }
    }
    total_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++runs;
  }
  state.counters["ms_per_frame"] = total_ms / runs / run_frames;
  state.counters["turns_per_frame"] = static_cast<double>(turns) / runs / run_frames;
}
BENCHMARK(BM_ThreeHundredFrames)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
