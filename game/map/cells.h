#pragma once
// The island's cells: 200 x 120 game cells with a margin of 5 on every side so
// that neighbour reads one or two cells past the edge stay inside the table.
#include <algorithm>
#include <array>
#include <memory>

#include "game/core/pass_field.h"
#include "game/core/view.h"

struct tcell {
  int env = 0;         // environment value 0..100
  int route_mark = 0;  // route search: expanded in the current search
  int route_cost = 0;  // route search: cost so far, -1 unvisited, 999 taken by the back-trace
  int fill = 0;        // edge flood fill distance; 999999 marks the border
  int gather_man = 0;  // islander assigned to the gather mark
  int gather = 0;      // 1 = marked for gathering
  int treasure = 0;    // buried chest (treasure_table), 0 = none
  PassField ruin;      // ruin covering the cell (ruin_table), 0 = none
  PassField chip;      // ground chip 0..99
  PassField chip2;     // upper chip 0..99, 0 = nothing
  PassField flug;      // building (obj slot) standing here, 0 = none
  int grow = 0;        // growth, stock or construction points
};

constexpr int map_first = -5;
constexpr int map_last = 205;
constexpr int map_span = map_last - map_first + 1;
constexpr int map_cols = 200;  // game area x 0..199
constexpr int map_rows = 120;  // game area y 0..119
constexpr int cell_px = 16;
constexpr int world_w = map_cols * cell_px;  // 3200
constexpr int world_h = map_rows * cell_px;  // 1920
// The map pixels the island file takes back: a map's width or height around the
// map, for what flies in. A position the rules work out from another is kept
// inside, so an edge value read from a file cannot be pushed past it.
constexpr int kept_px_x_first = -world_w;
constexpr int kept_px_x_last = 2 * world_w;
constexpr int kept_px_y_first = -world_h;
constexpr int kept_px_y_last = 2 * world_h;
constexpr int keep_px_x(int px) { return std::clamp(px, kept_px_x_first, kept_px_x_last); }
constexpr int keep_px_y(int px) { return std::clamp(px, kept_px_y_first, kept_px_y_last); }

// One column of the map; rows -5..205 lie next to each other.
class MapColumn {
 public:
  tcell& operator[](int y) {
    if (y >= map_first && y <= map_last) return cells_[y - map_first];
    return out_of_range(y);
  }
  const tcell& operator[](int y) const {
    if (y >= map_first && y <= map_last) return cells_[y - map_first];
    return const_cast<MapColumn*>(this)->out_of_range(y);
  }

 private:
  tcell& out_of_range(int y);
  std::array<tcell, map_span> cells_{};
};

// map_d[x][y]: x and y in -5..205. Anything outside reads a blank cell and
// writes go to a scratch cell that is reset on every such access.
class MapCells {
 public:
  MapCells();
  MapColumn& operator[](int x) {
    if (x >= map_first && x <= map_last) return (*cols_)[x - map_first];
    return out_of_range(x);
  }
  const MapColumn& operator[](int x) const {
    if (x >= map_first && x <= map_last) return (*cols_)[x - map_first];
    return const_cast<MapCells*>(this)->out_of_range(x);
  }
  tcell& at(int x, int y) { return (*this)[x][y]; }

  static constexpr bool in_array(int x, int y) {
    return x >= map_first && x <= map_last && y >= map_first && y <= map_last;
  }
  static constexpr bool in_game(int x, int y) { return x >= 0 && x < map_cols && y >= 0 && y < map_rows; }

  // Copies the blank cell over the game area; the margin keeps what it holds.
  void clear_game_area();
  // Blanks every cell, margin included (start-up and tests).
  void reset_all();

 private:
  MapColumn& out_of_range(int x);
  std::unique_ptr<std::array<MapColumn, map_span>> cols_;
};

extern MapCells map_d;

// A cell of the game area 0..199 x 0..119.
constexpr bool in_game_area(int x, int y) { return MapCells::in_game(x, y); }

// Cell of a map pixel: truncates toward zero, so pixels -15..-1 are cell 0.
constexpr int pixel_to_cell(int px) { return px / cell_px; }
// A cell index kept inside the table, margin included.
constexpr int keep_cell(int c) { return std::clamp(c, map_first, map_last); }
// The cell read for what lies under a map pixel. An islander away with a UFO, or
// a thing read from a file, may stand past the margin as far as a file keeps
// pixels: what lies under him is the margin's outer cell. Anywhere in the table
// it is pixel_to_cell.
constexpr int cell_under(int px) { return keep_cell(pixel_to_cell(px)); }
// Centre pixel of a cell: the waypoints islanders walk to.
constexpr int cell_centre(int c) { return c * cell_px + cell_px / 2; }
// Centre pixel of a footprint `cells` wide (or high) starting at cell `first`;
// a building's cx, cy.
constexpr int footprint_centre(int first, int cells) { return first * cell_px + cells * cell_px / 2; }

// View transforms (world view): map pixel -> canvas pixel, truncated toward zero
// (the zoom itself is masu_w, game/core/view.h).
int canvas_x(int x);
int canvas_y(int y);
