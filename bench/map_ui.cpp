// Cost of the map interface on a full island (1999 buildings, 999 islanders):
// the cursor previewing a Port beside a large closed lake, the gather marks and
// overlays at the farthest zoom, and the status bar with a counter hovered plus
// the message log.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/map/cells.h"
#include "game/map/world_view.h"
#include "game/world/census.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/core/map_tools.h"
#include "game/ui/ui.h"
#include "game/core/ui_scale.h"
#include "game/ui/map/world_layers.h"
#include "tests/support/harness.h"

namespace {

// Land with a closed lake of about 5000 cells in the middle, 1999 small
// buildings and 999 islanders around it, gather marks over the view.
void ensure_island() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  use_stand_in_folder("map_ui_bench");
  reset_world('.');
  make_canvases();
  for (int x = 50; x < 150; ++x)
    for (int y = 35; y < 85; ++y) draw_cell(x, y, '~');
  const int well = kind_named("Well");
  int placed = 0;
  for (int y = 2; y < 118 && placed < obj.last; y += 2)
    for (int x = 2; x < 198 && placed < obj.last; x += 2) {
      if (x >= 44 && x <= 155 && y >= 26 && y <= 93) continue;  // the lake and its shore stay clear
      place_building(well, x, y);
      ++placed;
    }
  for (int i = 0; i < man.last; ++i) place_man(3 + (i % 40), 1 + (i / 40) % 30, {});
  for (int x = 0; x < 30; ++x)
    for (int y = 90; y < 110; y += 3) map_d[x][y].gather = 1;
  my.game_state = 2;
  scene = 0;
  for (int i = 0; i < 40; ++i) add_message_ex("Line " + std::to_string(i), "", "pink2", "", 0, 0);
}

void look(int zoom, int cx, int cy) {
  my.zoom = my.zoom_target = zoom;
  my.x = cell_centre(cx);
  my.y = cell_centre(cy);
  for (int i = 0; i < 20; ++i) ease_camera_and_zoom();
}

void BM_map_cursor_port_by_lake(benchmark::State& state) {
  ensure_island();
  look(16, 100, 60);
  sel_build = build_kind::port;
  tool_mode = map_tool::place_public;
  tool_active = 1;
  rect_mode = 0;
  mouse_x = cell_canvas_x(100);
  mouse_y = cell_canvas_y(31);  // the footprint's last row touches the lake's north shore
  for (auto _ : state) {
    update_map_cursor();
    benchmark::DoNotOptimize(place_blocked);
  }
  tool_active = 0;
}
BENCHMARK(BM_map_cursor_port_by_lake)->Unit(benchmark::kMillisecond);

void BM_overlays_far(benchmark::State& state) {
  ensure_island();
  look(4, 100, 60);
  for (auto _ : state) {
    frame_no = (frame_no + 1) % 100000;
    update_gather_points();
    draw_man_marks();
    draw_obj_marks();
  }
}
BENCHMARK(BM_overlays_far)->Unit(benchmark::kMillisecond);

void BM_status_bar_and_log(benchmark::State& state) {
  ensure_island();
  my.build_count[build_kind::government_office] = 1;
  // The mouse over the fuel counter, which lights every inhabited house.
  mouse_x = 800 - 141 + 100;
  mouse_y = 480 - 34 + 15;
  for (auto _ : state) {
    draw_status_bar();
    draw_messages();
  }
}
BENCHMARK(BM_status_bar_and_log)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
