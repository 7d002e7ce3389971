// Cost of the menus per frame: drawing an open list of 100 entries in an 800- and
// a 1600-wide window, and rebuilding every menu the table refresh builds.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/ui/menus/menu.h"
#include "platform/clock.h"
#include "tests/support/harness.h"

namespace {
FixedClock bench_clock{46000.5};
std::unique_ptr<GameFolder> folder;

constexpr int list_first = 200;  // the achievement list's range holds 100 entries
constexpr int list_size = 100;

void ensure_world() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  folder = std::make_unique<GameFolder>("menus_bench");
  folder->link_stand_ins();
  set_game_clock(&bench_clock);
  reset_world('.', 20261214);
  make_canvases();
  setup_fonts();
  my.game_state = 2;
}

// An open list of 100 captioned entries with help lines, icons and prices, laid
// out in a window of the given width.
void open_long_list(int width) {
  window_w = width;
  window_h = width * 3 / 5;
  surfaces.cg0 = Bitmap(window_w, window_h);
  reset_menu_state();
  for (int i = 0; i < list_size; ++i) {
    tmenu& e = menu_table[list_first + i];
    e.menu_id = menu_id::creative_jobs;
    e.cmd = 1;
    e.caption = e.caption_en = "A rather long caption number " + std::to_string(i);
    e.help = "Help line of entry " + std::to_string(i);
    e.icon = "check.bmp";
    e.price_text = "Ark-" + std::to_string(i);
    e.price = i;
    e.align = i % 3;
    e.w = 150;
    e.h = 4;
  }
  menu_no = menu_id::creative_jobs;
  lay_out_menu(menu_no);
  mouse_x = 700;
  mouse_y = 100;
}

void BM_DrawMenuOf100(benchmark::State& state) {
  ensure_world();
  open_long_list(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    MOUSE_ON = 0;
    draw_menu();
    benchmark::DoNotOptimize(menu_hover);
  }
  reset_menu_state();
}
BENCHMARK(BM_DrawMenuOf100)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond);

void BM_MakeMenuWhileRefreshing(benchmark::State& state) {
  ensure_world();
  reset_menu_state();
  menu_no = 0;
  TablesRefreshingGuard refreshing;
  for (auto _ : state) {
    make_menu();
    benchmark::DoNotOptimize(menu_table[50].h);
  }
}
BENCHMARK(BM_MakeMenuWhileRefreshing)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The game folder goes before the globals it points the base folder back to.
  folder.reset();
  return 0;
}
