/*
 * Holds the global map table and handles bad indices: an index outside -5..205 is reported once,
 * and the caller gets a scratch cell or column blanked on each such access. At static
 * initialisation two resets are registered. The island reset blanks only the game area; the game
 * reset blanks everything and rearms the report.
 */
#include "game/map/cells.h"

#include "game/core/resets.h"
#include "platform/table.h"

MapCells map_d;

namespace {
tcell scratch_cell;
MapColumn scratch_column;
bool reported = false;

void clear_island_cells() { map_d.clear_game_area(); }
void reset_cells() {
  map_d.reset_all();
  reported = false;
}
[[maybe_unused]] const bool registered = register_state_reset(StateScope::island, clear_island_cells) &&
                                         register_state_reset(StateScope::game, reset_cells);

void report(int index) {
  if (reported) return;
  reported = true;
  table_detail::report_out_of_range("map_d", index, map_first, map_last);
}
}  // namespace

tcell& MapColumn::out_of_range(int y) {
  report(y);
  scratch_cell = tcell{};
  return scratch_cell;
}

MapCells::MapCells() : cols_(std::make_unique<std::array<MapColumn, map_span>>()) {}

MapColumn& MapCells::out_of_range(int x) {
  report(x);
  scratch_column = MapColumn{};
  return scratch_column;
}

void MapCells::clear_game_area() {
  for (int x = 0; x < map_cols; ++x) {
    MapColumn& col = (*this)[x];
    for (int y = 0; y < map_rows; ++y) col[y] = tcell{};
  }
}

void MapCells::reset_all() {
  for (auto& col : *cols_) col = MapColumn{};
}
