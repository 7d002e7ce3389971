// Saving and loading a full island: 999 islanders, 999 things, 1999 buildings.
#include "game/map/island_file.h"

#include <benchmark/benchmark.h>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/map/cells.h"
#include "game/map/island_list.h"
#include "game/shell/shell.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/ui/menus/refresh.h"
#include "platform/files.h"
#include "tests/support/harness.h"

namespace {

// Fills the world tables directly and keeps the text written once, both for byte counts and as the
// input for reading.
struct FullIsland {
  // Built before the constructor body runs, so the folder exists before anything is written.
  GameFolder folder{"island_bench"};
  std::string text;

  FullIsland() {
    reset_world('~');
    for (int x = 0; x < map_cols; ++x) {
      for (int y = 0; y < map_rows; ++y) {
        tcell& c = map_d[x][y];
        // Cell values vary with position, so the map text is not uniform. For example, cell (3, 4)
        // gets chip 7, chip2 12 and grow 25.
        c.chip = (x + y) % 30;
        c.chip2 = (x * y) % 20;
        c.grow = (x * 7 + y) % 50;
      }
    }
    // Slots 1..999 are shared by islanders and things, and both are filled in the same pass.
    for (int i = 1; i <= 999; ++i) {
      tman& p = man[i];
      p.name = "Islander" + std::to_string(i);
      // The second name holds multibyte text, so writing and reading both handle it.
      p.name_j = "島民" + std::to_string(i);
      p.tick = i;
      p.job = i % 50;
      for (int k = 0; k <= 99; ++k) {
        p.skill_lv[k] = (i + k) % 99;
        p.skill_exp[k] = (i * k) % 1000;
      }
      p.x = p.dest_x = i * 3;
      p.y = p.dest_y = i;
      p.stomach = i % 100;
      p.age = i % 70;
      p.birth_season = i % 4 + 1;
      p.birth_day = i % 30 + 1;
      p.home_time = 46000.5 + i;
      thing[i].name = "Wood";
      thing[i].tick = i;
      thing[i].item = item_kind::wood;
      thing[i].sprite = "item_wood.bmp";
      thing[i].x = thing[i].dest_x = i * 3;
      thing[i].y = thing[i].dest_y = i;
    }
    // Kinds cycle 1..205; for example, building 205 gets kind 1. Members range over 0..998.
    for (int i = 1; i <= 1999; ++i) {
      tobj& o = obj[i];
      o.name = "Building " + std::to_string(i);
      o.name_j = "建物" + std::to_string(i);
      o.build = i % 205 + 1;
      o.x = i % 200;
      o.y = i % 120;
      o.xw = o.yw = 1;
      o.done = 1;
      for (int k = 0; k <= 9; ++k) {
        o.member[k] = (i + k) % 999;
        o.item[k] = k + 1;
        o.item_num[k] = i % 50;
      }
    }
    my.last_island = "Bench";
    my.game_state = 2;
    // Written once here; its size is the byte count that every benchmark reports per pass.
    text = island_file_text();
  }
};

// A function-local static, built on the first call and shared by all three benchmarks.
FullIsland& island() {
  static FullIsland f;
  return f;
}

void BM_WriteIslandText(benchmark::State& state) {
  // Called before the loop so that building the island stays outside the timing.
  island();
  for (auto _ : state) benchmark::DoNotOptimize(island_file_text());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(island().text.size()));
}
BENCHMARK(BM_WriteIslandText)->Unit(benchmark::kMillisecond);

void BM_SaveIsland(benchmark::State& state) {
  island();
  for (auto _ : state) save_island(0);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(island().text.size()));
}
BENCHMARK(BM_SaveIsland)->Unit(benchmark::kMillisecond);

// Parsing, checking every index and applying the staged island.
void BM_ReadIslandText(benchmark::State& state) {
  // Each pass parses the text and applies it to the same world tables it was written from.
  const std::string& text = island().text;
  for (auto _ : state) {
    if (!read_island_text(text)) state.SkipWithError("the island did not read back");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadIslandText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
