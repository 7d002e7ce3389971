/*
 * Grows and spreads plants over the map. Herbs and mushrooms spread from source cells onto one
 * free orthogonal neighbour, and grass appears on free cells. Each pass scans every cell, draws
 * from random, writes the cell's chip2 and redraws it. spread_plant takes a source test for each
 * kind and skips sources that a MothCover, built once per pass, reports as covered; nothing
 * spreads in winter. grow_grass first picks rare candidates, then lets neighbouring plants or
 * diagonal fields decide, and otherwise makes a second, wild roll.
 */
#include <cstdlib>
#include <utility>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/globals.h"
#include "game/core/my.h"
#include "game/events/weather.h"
#include "game/events/world_clock.h"
#include "game/map/cells.h"
#include "game/map/queries.h"
#include "game/map/renderer.h"
#include "game/sim/town/obj.h"
#include "platform/random.h"

namespace {
// Every write in this file is guarded by this test, so cells with an upper chip, non-land ground
// or an object (flug) are never overwritten.
bool is_free(const tcell& c) { return c.chip2 == 0 && c.chip == ground_chip::land && c.flug == 0; }

// The cells that hold a finished Grass Moth, as the near-count scans them.
class MothCover {
 public:
  // Built before any cell changes; the scan skips the border rows and columns, and only finished
  // (done >= 1) objects count.
  MothCover() : radius_(build_table[build_kind::grass_moth].radius) {
    for (int x = 1; x <= map_cols - 2; ++x)
      for (int y = 1; y <= map_rows - 2; ++y) {
        const tcell& c = map_d[x][y];
        if (c.flug >= 1 && obj[c.flug].done >= 1 && obj[c.flug].build == build_kind::grass_moth)
          cells_.push_back({x, y});
      }
  }
  // Distance is Manhattan: with radius 3, a moth at (10,10) covers (12,11) (2+1) but not (12,12)
  // (2+2).
  bool covers(int x, int y) const {
    for (const CellPoint& m : cells_)
      if (std::abs(m.x - x) + std::abs(m.y - y) <= radius_) return true;
    return false;
  }

 private:
  int radius_;
  std::vector<CellPoint> cells_;
};

// A source spreads to one of its four neighbours, drawn evenly (west, east, north,
// south), when that neighbour is free.
void spread_from(int x, int y, int chip2) {
  static constexpr int kDx[] = {-1, 1, 0, 0};
  static constexpr int kDy[] = {0, 0, -1, 1};
  const int dir = random(4);
  const int nx = x + kDx[dir], ny = y + kDy[dir];
  if (!in_game_area(nx, ny)) return;
  tcell& n = map_d[nx][ny];
  if (!is_free(n)) return;
  n.chip2 = chip2;
  redraw_cell(nx, ny);
}

template <class IsSource>
void spread_plant(int chip2, IsSource is_source) {
  if (my.season == season::winter) return;
  const MothCover moths;
  for (int x = 0; x < map_cols; ++x)
    for (int y = 0; y < map_rows; ++y) {
      if (!is_source(map_d[x][y])) continue;
      if (moths.covers(x, y)) continue;
      spread_from(x, y, chip2);
    }
}

bool has_plant_neighbour(int x, int y) {
  for (const auto& [dx, dy] : {std::pair{0, -1}, std::pair{0, 1}, std::pair{-1, 0}, std::pair{1, 0}}) {
    const int u = map_d[x + dx][y + dy].chip2;
    if (u == upper_chip::herbs || u == upper_chip::mushrooms || u == upper_chip::tree || u == upper_chip::grass)
      return true;
  }
  return false;
}

// A field diagonally beside the cell seeds it one time in four (each field drawn
// for on its own, north-west, south-east, south-west, north-east).
bool seeded_by_field(int x, int y) {
  // With two fields on the diagonals the chance is 1 - (3/4)^2 = 7/16.
  for (const auto& [dx, dy] : {std::pair{-1, -1}, std::pair{1, 1}, std::pair{-1, 1}, std::pair{1, -1}}) {
    if (map_d[x + dx][y + dy].chip != ground_chip::field) continue;
    const int seed = random(4);
    if (seed == 0) return true;
  }
  return false;
}
}  // namespace

void spread_plant2() {
  spread_plant(upper_chip::herbs, [](const tcell& c) {
    if (c.chip2 != upper_chip::tree) return false;
    // A tree is a source half the time and then draws one of four neighbours, so a given free
    // neighbour gets herbs with chance 1/2 x 1/4 = 1/8 per pass.
    const int take = random(2);
    return take == 0;
  });
}

void spread_plant3() {
  spread_plant(upper_chip::mushrooms, [](const tcell& c) {
    bool source = false;
    if (c.chip2 == upper_chip::tree) {
      const int take = random(3);
      source = take == 0;
    }
    if (!source && c.chip == ground_chip::field) {
      const int take = random(50);
      source = take == 0;
    }
    return source;
  });
}

void grow_grass() {
  if (creative_mode >= 1) return;
  int a = 150, b = 20;
  // A positive index from find_last_obj_of_build means a raining_moth exists; with offering level
  // 5 in rain, a = 130 and b = 14.
  if (find_last_obj_of_build(build_kind::raining_moth) > 0 && my.weather == weather_kind::rain) {
    const int level = my.offering_level[build_kind::raining_moth];
    a = 140 - 2 * level;
    b = 19 - level;
  }
  for (int x = 0; x < map_cols; ++x)
    for (int y = 0; y < map_rows; ++y) {
      tcell& c = map_d[x][y];
      if (!is_free(c)) continue;
      // The candidate draw comes first, so the neighbour scans run on only about one free cell in
      // a; a cell with no plant or field near grows with chance 1/150 x 1/20 = 1/3000 per call.
      const int candidate = random(a);
      if (candidate != 0) continue;
      bool grows = has_plant_neighbour(x, y) || seeded_by_field(x, y);
      if (!grows) {
        const int wild = random(b);
        grows = wild == 0;
      }
      if (!grows) continue;
      c.chip2 = upper_chip::grass;
      redraw_cell(x, y);
    }
}
