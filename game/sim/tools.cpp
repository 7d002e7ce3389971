/*
 * Places a building kind on the map. add_obj makes the building, apply_tool_at marks each of its
 * footprint cells that lie in the game area, tool mode 13 then disarms the tool after one
 * placement, and some kinds redraw a one-cell ring around the footprint.
 */
#include "game/sim/tools.h"

#include "game/catalogues/catalogues.h"
#include "game/core/globals.h"
#include "game/core/my.h"
#include "game/map/cells.h"
#include "game/map/renderer.h"
#include "game/sim/obj.h"
#include "game/ui/ui.h"

namespace {
// Redraws the cells of a rectangle that lie in the game area.
void redraw_ring(int x1, int y1, int x2, int y2) {
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y)
      if (in_game_area(x, y)) redraw_cell(x, y);
}

}  // namespace

void place_selected_kind(int x, int y) {
  const int kind = sel_build;
  const tbuild& b = build_table[kind];
  const int o = add_obj(kind, x, y, x + b.xw - 1, y + b.yw - 1);
  // No free building slot (add_obj logged it): nothing is marked.
  if (o < 0) return;
  for (int cx = x; cx < x + b.xw; ++cx)
    for (int cy = y; cy < y + b.yw; ++cy)
      if (in_game_area(cx, cy)) apply_tool_at(kind, o, cx, cy);
  if (tool_mode == 13) {
    if (my.build_count[kind] == 0) my.build_count[kind] = -1;
    tool_active = 0;
    tool_mode = 0;
    close_menu();
    if (creative_mode >= 1) open_menu(58);
  }
  if (b.category == 2 || b.category == 7 || b.category == 8 || kind == 338 || kind == 343)
    redraw_ring(x - 1, y - 1, x + b.xw, y + b.yw);
}

