// Cost of the island picture: a full map redraw, and one frame of the world view
// at close, 1:1 and far zoom and while the zoom eases.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "game/map/cells.h"
#include "game/map/chips.h"
#include "game/map/generator.h"
#include "game/map/renderer.h"
#include "game/map/world_view.h"
#include "game/shell/form.h"
#include "game/core/globals.h"
#include "game/core/my.h"
#include "platform/canvas.h"
#include "platform/files.h"
#include "platform/image_io.h"
#include "platform/random.h"

namespace {

namespace fs = std::filesystem;

// Plain stand-in sheets when the generated pictures have not been built.
void write_plain_sheets(const fs::path& dir) {
  fs::create_directories(dir / "cg");
  Bitmap strip(16, 1600), strip2(16, 1600, rgb(255, 0, 255));
  for (int k = 0; k < 100; ++k) {
    strip.canvas().brush = Brush{rgb(40 + k, 120, 200 - k), false};
    strip.canvas().fill_rect({0, 16 * k, 16, 16 * k + 16});
    strip2.canvas().brush = Brush{rgb(10 + k, 150, 30), false};
    strip2.canvas().fill_rect({4, 16 * k + 4, 12, 16 * k + 12});
  }
  save_bmp(dir / "cg/chip.bmp", strip);
  save_bmp(dir / "cg/chip2.bmp", strip2);
  for (const char* name : {"auto_road.bmp", "auto_hill.bmp", "auto_sea.bmp", "auto_road2.bmp", "auto_road3.bmp",
                           "auto_rail.bmp"}) {
    Bitmap sheet(32, 48);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 32; ++x) sheet.set_pixel(x, y, rgb(x * 8, y * 5, 90));
    save_bmp(dir / "cg" / name, sheet);
  }
}

// One generated island, drawn once, with the back buffers at 800 x 480.
void ensure_island() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  fs::path exe_dir = fs::read_symlink("/proc/self/exe").parent_path();
  if (fs::exists(exe_dir / "cg/chip.bmp") && fs::exists(exe_dir / "cg/chip2.bmp")) {
    set_base_dir(exe_dir);
  } else {
    fs::path dir = fs::temp_directory_path() / ("wrendle_map_bench_" + std::to_string(getpid()));
    write_plain_sheets(dir);
    set_base_dir(dir);
  }
  for (int i = 0; i <= 49; ++i) Form1.bmp_pool[i] = Bitmap();
  Form1.bmp_pool[4] = Bitmap(world_w, world_h);
  canvas_w = 800;
  canvas_h = 480;
  Form1.cg = Bitmap(canvas_w, canvas_h);
  Form1.bak = Bitmap(canvas_w, canvas_h);
  Form1.bak2 = Bitmap(canvas_w, canvas_h);
  my.island_size = 0;
  my.season = 1;
  rng().seed(20261214);
  make_island();
  my.game_state = 2;
}

void BM_redraw_map(benchmark::State& state) {
  ensure_island();
  for (auto _ : state) {
    redraw_map();
    benchmark::DoNotOptimize(map_image().data());
  }
  state.SetItemsProcessed(state.iterations() * map_cols * map_rows);
}
BENCHMARK(BM_redraw_map)->Unit(benchmark::kMillisecond);

void BM_compose_world_view(benchmark::State& state) {
  ensure_island();
  my.zoom = my.zoom_target = static_cast<int>(state.range(0));
  my.x = 1600;
  my.y = 960;
  my.small_map_ready = 0;
  for (int i = 0; i < 30; ++i) compose_world_view();  // camera settled, reduced copy built
  for (auto _ : state) {
    compose_world_view();
    benchmark::DoNotOptimize(Form1.cg.data());
  }
}
BENCHMARK(BM_compose_world_view)->Arg(4)->Arg(16)->Arg(128)->Unit(benchmark::kMicrosecond);

// The zoom swings between far and close without settling, so every frame
// stretches the whole-map image.
void BM_compose_world_view_easing(benchmark::State& state) {
  ensure_island();
  my.zoom = 4;
  my.zoom_target = 128;
  my.x = 1600;
  my.y = 960;
  for (auto _ : state) {
    if (my.zoom == my.zoom_target) my.zoom_target = my.zoom_target == 128 ? 4 : 128;
    compose_world_view();
    benchmark::DoNotOptimize(Form1.cg.data());
  }
}
BENCHMARK(BM_compose_world_view_easing)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
