// Cost of the island picture: a full map redraw, and one frame of the world view
// at close, 1:1 and far zoom and while the zoom eases.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "game/map/cells.h"
#include "game/map/chips.h"
#include "game/map/generator.h"
#include "game/map/renderer.h"
#include "game/map/world_view.h"
#include "game/shell/compose.h"
#include "game/shell/form.h"
#include "game/core/globals.h"
#include "game/core/my.h"
#include "platform/canvas.h"
#include "platform/files.h"
#include "platform/image_io.h"
#include "platform/random.h"
#include "tests/support/harness.h"

namespace {

// One generated island on the stand-in pictures, drawn once, with the back
// buffers at 800 x 480.
void ensure_island() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  use_stand_in_folder("map_bench");
  reset_world('~');
  make_canvases();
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

// The far-zoom copy alone: the reduced map (zoom 4) into the 800 x 480 back
// buffer with the camera inside the map (arg 0) and a few pixels past its
// top-left (1) and bottom-right (2) edges.
void BM_far_zoom_copy(benchmark::State& state) {
  ensure_island();
  Bitmap reduced(4 * map_cols, 4 * map_rows);
  reduced.canvas().copy_rect({0, 0, reduced.width(), reduced.height()}, map_image(),
                             {0, 0, map_image().width(), map_image().height()});
  Bitmap back(800, 480);
  const int at[3][2] = {{20, 12}, {-3, -5}, {reduced.width() - 800 + 4, reduced.height() - 480 + 6}};
  const int sx = at[state.range(0)][0], sy = at[state.range(0)][1];
  for (auto _ : state) {
    back.canvas().copy_rect({0, 0, 800, 480}, reduced, {sx, sy, sx + 800, sy + 480});
    benchmark::DoNotOptimize(back.data());
  }
}
BENCHMARK(BM_far_zoom_copy)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
