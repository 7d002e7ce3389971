// Cost of the information panels, drawn every frame, on a full island (999
// islanders, 1999 buildings) in a 1600 x 960 window: a selected islander with a
// spouse and a history beside a selected 15 x 15 storage area, and beside a
// hovered public building with a long description.
#include <benchmark/benchmark.h>

#include <string>

#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/core/surfaces.h"
#include "game/map/cells.h"
#include "game/catalogues/kinds.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/town/stores.h"
#include "game/ui/ui.h"
#include "tests/support/harness.h"

namespace {
// Slots of the storage area, the hall and the selected islander, set once by ensure_island and
// read by both benchmarks.
int area = 0, hall = 0, selected_man = 0;

void ensure_island() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  // The island is built only once per run; the ready flag is set before the work, so both
  // benchmarks share the same world.
  use_stand_in_folder("info_panel_bench");
  reset_world('.');
  make_canvases();
  my.screen_mode = 1;
  window_w = 1600;
  window_h = 960;
  // The panels draw into cg0, so it is remade at the 1600 x 960 window size set just above.
  surfaces.cg0 = Bitmap(window_w, window_h);
  my.game_state = 2;
  my.culture_level = 3;

  area = place_building(kind_named("WOOD STORAGE AREA"), 10, 10, {.xw = 15, .yw = 15});
  obj_item_add(area, 1, 400);
  hall = place_building(kind_named("Women's Hall"), 40, 10);
  // The description sits on the kind's table row, so every building of that kind shows this text.
  build_table[obj[hall].build].desc =
      "A hall where the women of the island meet, talk over the day's work, look after the children of the "
      "whole island together and plan the feasts of the seasons; it raises the spirits of every household "
      "around it and makes the island a kinder place to grow up in.";
  const int well = kind_named("Well");
  // The count starts at 2 for the area and the hall. Wells go on every other cell from row 30
  // until the building table holds obj.last.
  int placed = 2;
  for (int y = 30; y < 118 && placed < obj.last; y += 2)
    for (int x = 2; x < 198 && placed < obj.last; x += 2) {
      place_building(well, x, y);
      ++placed;
    }
  // Islanders stand in a block 40 cells wide: x runs 3..42, and y wraps through 1..25, so islander
  // 999 stands at (42, 25).
  for (int i = 0; i < man.last; ++i) place_man(3 + (i % 40), 1 + (i / 40) % 25, {.age = 20 + i % 40});
  selected_man = man.last;
  // The last islander is the one shown. His spouse is the islander before him, his target is the
  // area and his house is the hall, so the panel has each of those lines to draw.
  tman& p = man[selected_man];
  p.spouse = selected_man - 1;
  p.target = area;
  p.house = hall;
  p.coat_life = p.boots_life = p.tool_life = 30;
  p.log[1] = "I am carrying wood to the storage area by the big well on the north shore";
  p.log[2] = "Preparing";
  p.log[3] = "I found a material and object";
}

void BM_panels_islander_and_storage_area(benchmark::State& state) {
  ensure_island();
  sel_man = selected_man;
  sel_obj = area;
  // Cell (12, 12) lies inside the 15 x 15 area placed at (10, 10).
  my.xn = 12;
  my.yn = 12;
  for (auto _ : state) {
    draw_info_panel();
    // Reading a pixel keeps the drawing from being optimised away.
    benchmark::DoNotOptimize(surfaces.cg0.pixel(10, 10));
  }
  // Both selections are cleared to -1, so the next benchmark starts with nothing selected.
  sel_man = sel_obj = -1;
}
BENCHMARK(BM_panels_islander_and_storage_area)->Unit(benchmark::kMicrosecond);

void BM_panels_islander_and_public_building(benchmark::State& state) {
  ensure_island();
  sel_man = selected_man;
  // With no building selected, only the hall under cell (40, 10) gives the building panel.
  sel_obj = -1;
  my.xn = 40;
  my.yn = 10;
  for (auto _ : state) {
    draw_info_panel();
    benchmark::DoNotOptimize(surfaces.cg0.pixel(10, 10));
  }
  sel_man = -1;
}
BENCHMARK(BM_panels_islander_and_public_building)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
