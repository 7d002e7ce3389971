/*
 * Answers map questions for the simulation, the cursor and the menus by reading map_d cells, the
 * obj and ruin records and the building catalogue. It counts buildings or flower beds near a cell
 * or a footprint, counts obstacles to placing a kind, decides whether a cell can be cleared, finds
 * the building under a pixel, and picks where an islander should stand or walk. Footprints come
 * two ways: catalogue_box uses the kind's catalogue size, while nearest_footprint_cell and the
 * pixel tests use the record's own xw and yw. The find_* point helpers return pixel centres and
 * the pick_* helpers return cells, both (-1, -1) when nothing fits. update_cell_surround rewrites
 * a cell's ground, and find_reachable_obj_cell rewrites the islander's route fields.
 */
#include "game/map/queries.h"

#include <cmath>
#include <cstdlib>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/map/cells.h"
#include "game/map/passability.h"
#include "game/map/routes.h"
#include "game/world/man_fields.h"
#include "game/world/obj_fields.h"
#include "game/world/records.h"
#include "platform/random.h"

namespace {
// Cells the square scans may look at.
bool scan_cell(int x, int y) { return x >= 1 && x <= 198 && y >= 1 && y <= 118; }

int manhattan(int x1, int y1, int x2, int y2) { return std::abs(x1 - x2) + std::abs(y1 - y2); }

// Records whose done is below 1 are ignored, so such a cell counts as no building at all.
bool finished_building_of(const tcell& c, int kind) {
  return c.flug >= 1 && obj[c.flug].done >= 1 && obj[c.flug].build == kind;
}

struct Box {
  int x0, y0, x1, y1;
};
// A building's footprint by its kind's catalogue size.
Box catalogue_box(int i) {
  const tobj& o = obj[i];
  const tbuild& b = build_table[o.build];
  // The corners are inclusive: a 2x2 kind at (10, 10) gives (10, 10)-(11, 11), whatever the
  // record's own xw and yw say.
  return {o.x, o.y, o.x + b.xw - 1, o.y + b.yw - 1};
}

// For f (10, 10)-(11, 11), r 1 and cell (12, 10), only (11, 10) is close enough, giving 1.
int footprint_cells_within(const Box& f, int x, int y, int r) {
  int n = 0;
  for (int fx = f.x0; fx <= f.x1; ++fx)
    for (int fy = f.y0; fy <= f.y1; ++fy)
      if (manhattan(fx, fy, x, y) <= r) ++n;
  return n;
}

bool is_sea(int x, int y) { return map_d[x][y].chip == ground_chip::sea; }

bool solid_kind(int j) { return build_table[obj[j].build].solid >= 1; }

// Centre of the building's own footprint cell nearest to the islander (x outer, y
// inner; only strictly nearer cells replace the answer) among those accept() takes.
template <class Accept>
CellPoint nearest_footprint_cell(const tman& m, const tobj& o, int best, Accept accept) {
  // accept() is asked only about cells nearer than the best so far, so an accept() that changes
  // state runs only for improving cells. The caller's starting best caps the distance, and with no
  // accepted cell the result stays (-1, -1).
  CellPoint answer;
  for (int x = o.x; x < o.x + o.xw; ++x)
    for (int y = o.y; y < o.y + o.yw; ++y) {
      int cx = cell_centre(x), cy = cell_centre(y);
      int d = get_distance(m.x, m.y, cx, cy);
      if (d >= best || !accept(x, y)) continue;
      best = d;
      answer = {cx, cy};
    }
  return answer;
}

// Near-count over a building's expanded box; counts(cell, x, y) says whether a cell counts.
template <class Counts>
int count_near_box(int kind, int i, int r, Counts counts) {
  // The footprint grows by r on every side and is clipped to the scan cells. Flower cells are
  // measured only from the four footprint corners, so a flower cell beside the middle of a long
  // side can fall outside r. Any other kind adds, for each of its cells, every footprint cell
  // within r of that cell, so one neighbouring cell can add several.
  Box f = catalogue_box(i);
  int n = 0;
  for (int x = f.x0 - r; x <= f.x1 + r; ++x)
    for (int y = f.y0 - r; y <= f.y1 + r; ++y) {
      if (!scan_cell(x, y)) continue;
      const tcell& c = map_d[x][y];
      if (kind == build_kind::flower_bed) {
        if ((c.chip == ground_chip::flower_bed || c.chip == ground_chip::flower_shore) &&
            (manhattan(x, y, f.x0, f.y0) <= r || manhattan(x, y, f.x1, f.y0) <= r || manhattan(x, y, f.x0, f.y1) <= r ||
             manhattan(x, y, f.x1, f.y1) <= r))
          ++n;
      } else if (finished_building_of(c, kind) && counts(c)) {
        n += footprint_cells_within(f, x, y, r);
      }
    }
  return n;
}
}  // namespace

bool is_shore_ground(int chip) {
  return chip == ground_chip::flower_shore || chip == ground_chip::sand || chip == ground_chip::shore_dug ||
         chip == ground_chip::shore;
}

// Doubles keep the squared terms from overflowing int. (0, 0)-(3, 4) gives 5, and (0, 0)-(1, 1)
// gives 1.
int get_distance(int x1, int y1, int x2, int y2) {
  double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
  return static_cast<int>(std::trunc(std::sqrt(dx * dx + dy * dy)));
}

// Counts cells, not buildings, in the diamond of Manhattan radius r. A finished 2x2 building
// wholly inside it adds 4.
int count_build_near_cell(int kind, int x, int y, int r) {
  int n = 0;
  for (int X = x - r; X <= x + r; ++X)
    for (int Y = y - r; Y <= y + r; ++Y) {
      if (!scan_cell(X, Y) || manhattan(x, y, X, Y) > r) continue;
      const tcell& c = map_d[X][Y];
      if (kind == build_kind::flower_bed) {
        if (c.chip == ground_chip::flower_bed || c.chip == ground_chip::flower_shore) ++n;
      } else if (finished_building_of(c, kind)) {
        ++n;
      }
    }
  return n;
}

int count_build_near_obj(int kind, int i, int r) {
  return count_near_box(kind, i, r, [](const tcell&) { return true; });
}

// A hydroelectric station counts only when is_obj_by_sea says its footprint borders the sea. A
// thermal power plant counts only when its link is set and count_obj_workers gives at least one.
int count_build_near_obj_ex(int kind, int i, int r) {
  return count_near_box(kind, i, r, [kind](const tcell& c) {
    if (kind == build_kind::hydroelectric_station) return is_obj_by_sea(c.flug) == 1;
    if (kind == build_kind::thermal_power_plant) return obj[c.flug].link >= 1 && count_obj_workers(c.flug) >= 1;
    return true;
  });
}

// Gives -1 when j is not a finished building. Otherwise the total starts at -1 and each in-range
// footprint-to-cell pair adds one, so a single pair gives 0 and none gives -1.
int is_obj_near_obj(int i, int j, int r) {
  Box f = catalogue_box(i);
  int n = -1;
  if (j < 1 || obj[j].done < 1) return n;
  for (int x = f.x0 - r; x <= f.x1 + r; ++x)
    for (int y = f.y0 - r; y <= f.y1 + r; ++y)
      if (scan_cell(x, y) && map_d[x][y].flug == j) n += footprint_cells_within(f, x, y, r);
  return n;
}

// Only named, found ruins of this effect count. The distance is the Manhattan distance in pixels
// between the ruin's footprint centre and the cell centre, compared with radius cells of cell_px
// each. Effect 0 adds three per ruin cell (a 2x3 ruin adds 18); any other effect adds the ruin's
// power.
int sum_ruin_effect(int effect, int x, int y) {
  int sum = 0;
  for (int r = 1; r <= ruin_table.last; ++r) {
    const truin& ru = ruin_table[r];
    if (ru.name.empty() || ru.found != 1 || ru.effect != effect) continue;
    int cx = footprint_centre(ru.x, ru.xw), cy = footprint_centre(ru.y, ru.yw);
    if (std::abs(cx - cell_centre(x)) + std::abs(cy - cell_centre(y)) <= ru.radius * cell_px)
      sum += effect == 0 ? ru.xw * ru.yw * 3 : ru.power;
  }
  return sum;
}

// Gives 0 when the kind fits the box. Each reason on each cell adds one, so several reasons on one
// cell add up. A box reaching the outer three cells of the map gives 1 at once.
int count_build_obstacles(int kind, int x0, int y0, int x1, int y1) {
  if (x0 <= 2 || y0 <= 2 || x1 >= 198 || y1 >= 118) return 1;
  int n = 0;
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y) {
      const tcell& c = map_d[x][y];
      // Impassable ground counts, except sea under a land fill.
      if (map_tuuka_ground(x, y) != 0 && !(kind == build_kind::land_fill && c.chip == ground_chip::sea)) ++n;
      if (c.flug >= 1) ++n;
      if (is_found_ruin_at(x, y)) ++n;
      switch (kind) {
        // Roads and rail need plain land with no shore ground among the eight neighbours. The
        // border check above keeps x+dx and y+dy inside the map.
        case build_kind::road:
        case build_kind::rail_road:
          if (c.chip != ground_chip::land) ++n;
          for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
              if ((dx || dy) && is_shore_ground(map_d[x + dx][y + dy].chip)) ++n;
          break;
        // These kinds only upgrade a surface: brick road goes only on road, and paved road only on
        // brick road.
        case build_kind::brick_road:
          if (c.chip != ground_chip::road) ++n;
          break;
        case build_kind::paved_road:
          if (c.chip != ground_chip::brick_road) ++n;
          break;
        case build_kind::irrigation:
          if (is_cell_clearable(x, y) == -1 && c.chip != ground_chip::sea) ++n;
          break;
        case build_kind::land_fill:
          if (c.chip != ground_chip::sea) ++n;
          break;
        // Every other kind needs land or burnt ground, and flower beds may also go on shore
        // ground.
        default:
          if (c.chip != ground_chip::land && c.chip != ground_chip::burnt &&
              !(kind == build_kind::flower_bed && is_shore_ground(c.chip)))
            ++n;
          break;
      }
    }
  return n;
}

// Gives 1 or -1. The upper chip must be empty, herbs, mushrooms or grass. The ground must be sea,
// land, sand, dug shore or shore, unless an irrigation building stands there. No other building
// and no found ruin may cover the cell.
int is_cell_clearable(int x, int y) {
  const tcell& c = map_d[x][y];
  if (!(c.chip2 == 0 || c.chip2 == upper_chip::herbs || c.chip2 == upper_chip::mushrooms ||
        c.chip2 == upper_chip::grass))
    return -1;
  bool irrigation = c.flug >= 1 && obj[c.flug].build == build_kind::irrigation;
  if (!(c.chip == ground_chip::sea || c.chip == ground_chip::land || c.chip == ground_chip::sand ||
        c.chip == ground_chip::shore_dug || c.chip == ground_chip::shore || irrigation))
    return -1;
  if (c.flug >= 1 && !irrigation) return -1;
  if (is_found_ruin_at(x, y)) return -1;
  return 1;
}

int is_man_near_obj(int i, int j) {
  const tman& m = man[i];
  const tobj& o = obj[j];
  // The building's pixel rectangle, widened by 16 pixels each way, must contain the islander's
  // point; touching the edge counts.
  if (o.x * 16 <= m.x + 16 && o.x * 16 + o.xw * 16 >= m.x - 16 && o.y * 16 <= m.y + 16 &&
      o.y * 16 + o.yw * 16 >= m.y - 16)
    return 1;
  return -1;
}

// Walks from the highest index down and skips unnamed records. Both edges are inclusive, so where
// rectangles overlap or share an edge the higher index wins.
int find_obj_at_point(int px, int py) {
  for (int i = obj.last; i >= 1; --i) {
    const tobj& o = obj[i];
    if (o.name.empty()) continue;
    if (o.x * 16 <= px && px <= (o.x + o.xw) * 16 && o.y * 16 <= py && py <= (o.y + o.yw) * 16) return i;
  }
  return -1;
}

int find_last_obj_of_build(int kind) {
  for (int i = obj.last; i >= 1; --i)
    if (obj[i].build == kind) return i;
  return -1;
}

// Counts every record from 1 to last with this kind, named or not.
int count_obj_of_build(int kind) {
  int n = 0;
  for (int i = 1; i <= obj.last; ++i)
    if (obj[i].build == kind) ++n;
  return n;
}

int is_obj_by_sea(int i) {
  Box f = catalogue_box(i);
  for (int x = f.x0; x <= f.x1; ++x)
    for (int y = f.y0; y <= f.y1; ++y)
      if (is_sea(x - 1, y) || is_sea(x + 1, y) || is_sea(x, y - 1) || is_sea(x, y + 1)) return 1;
  return 0;
}

CellPoint find_reachable_obj_cell(int i, int j) {
  // Tries footprint cells nearest first. route_man_to_cell clears the queue on every try, returns
  // -1 only on failure, and sets the destination when the islander stands on or beside the cell.
  // An accepted cell also takes the cell centre as path goal and marks the path valid. With no
  // cell accepted the answer is (-1, -1), and the islander keeps what the last try left.
  tman& m = man[i];
  const tobj& o = obj[j];
  const bool solid = solid_kind(j);
  // The path of the accepted cell, so a later rejected candidate cannot leave its
  // own (failed) queue behind.
  // Kept between calls: a snapshot's queues are allocated once.
  static RouteSnapshot accepted;
  bool have_accepted = false;
  CellPoint answer = nearest_footprint_cell(m, o, 9999, [&](int x, int y) {
    // Solid buildings are entered from a side, so a cell where pick_open_side finds no open side
    // is refused.
    if (solid && pick_open_side(x, y) == -1) return false;
    if (route_man_to_cell(i, x, y) < 0) return false;
    m.path_goal_x = cell_centre(x);
    m.path_goal_y = cell_centre(y);
    m.path_ok = 1;
    save_route_snapshot(m, accepted);
    have_accepted = true;
    return true;
  });
  if (have_accepted) restore_route_snapshot(m, accepted);
  return answer;
}

CellPoint find_near_obj_cell(int i, int j) {
  const tman& m = man[i];
  const tobj& o = obj[j];
  // A record with no size gives (-1, -1). Unless random(5) returns 0, the nearest footprint cell
  // is taken, and for solid kinds it must have an open side.
  if (o.xw <= 0 || o.yw <= 0) return {};
  if (random(5) != 0) {
    const bool solid = solid_kind(j);
    return nearest_footprint_cell(m, o, 99999,
                                  [solid](int x, int y) { return !solid || pick_open_side(x, y) != -1; });
  }
  // n runs column by column: for xw 2, yw 3 and n 4 the cell is (o.x+1, o.y+1).
  int n = random(o.xw * o.yw);
  return {cell_centre(o.x + n / o.yw), cell_centre(o.y + n % o.yw)};
}

// Only sides whose neighbour passes map_tuuka are used. Ties keep the first side in left, right,
// up, down order, and with no open side the answer is (-1, -1).
CellPoint find_near_open_side(int i, int x, int y) {
  const tman& m = man[i];
  struct Side {
    int nx, ny, px, py;
  };
  // A point 3 pixels beyond each side of the cell, level with its centre.
  const Side sides[4] = {{x - 1, y, x * cell_px - 3, cell_centre(y)},
                         {x + 1, y, (x + 1) * cell_px + 3, cell_centre(y)},
                         {x, y - 1, cell_centre(x), y * cell_px - 3},
                         {x, y + 1, cell_centre(x), (y + 1) * cell_px + 3}};
  int best = 99999;
  CellPoint answer;
  for (const Side& s : sides) {
    if (map_tuuka(s.nx, s.ny) != 0) continue;
    int d = get_distance(m.x, m.y, s.px, s.py);
    if (d < best) {
      best = d;
      answer = {s.px, s.py};
    }
  }
  return answer;
}

namespace {
// True when all four side neighbours pass, or failing that all four diagonal ones.
bool free_neighbourhood(int X, int Y) {
  if (map_tuuka(X - 1, Y) == 0 && map_tuuka(X + 1, Y) == 0 && map_tuuka(X, Y - 1) == 0 && map_tuuka(X, Y + 1) == 0)
    return true;
  return map_tuuka(X - 1, Y - 1) == 0 && map_tuuka(X + 1, Y - 1) == 0 && map_tuuka(X - 1, Y + 1) == 0 &&
         map_tuuka(X + 1, Y + 1) == 0;
}

template <class Fits, class Dist>
CellPoint pick_free(int x, int y, int r, Fits fits, Dist dist) {
  // A pick needs a distance above 3 and at most limit, and limit starts at 3, so the first fitting
  // candidate is always refused. Each refused fitting candidate raises limit by one, up to r. For
  // r 10 the second fitting candidate is taken if it lies at distance 4. For r of 3 or less
  // nothing can be taken.
  int limit = 3;
  for (int t = 1; t <= 200; ++t) {
    int X = x - r + random(2 * r + 1);
    int Y = y - r + random(2 * r + 1);
    if (!fits(X, Y) || !free_neighbourhood(X, Y)) continue;
    int d = dist(X, Y);
    // A pick found after try 194 is discarded, and the result is (-1, -1).
    if (d > 3 && d <= limit) return t <= 194 ? CellPoint{X, Y} : CellPoint{};
    limit = limit + 1 > r ? r : limit + 1;
  }
  return {};
}

bool plain_free_cell(int X, int Y) {
  const tcell& c = map_d[X][Y];
  return c.chip == ground_chip::land && c.chip2 == 0 && c.flug == 0;
}
}  // namespace

// Returns a cell within the square of side 2r+1 around (x, y). It must be inside the game area,
// plain land with nothing on it, and carry no ruin, found or buried. Nearness is judged by
// Euclidean distance.
CellPoint pick_free_cell_near(int x, int y, int r) {
  return pick_free(
      x, y, r, [](int X, int Y) { return in_game_area(X, Y) && plain_free_cell(X, Y) && map_d[X][Y].ruin == 0; },
      [x, y](int X, int Y) { return get_distance(x, y, X, Y); });
}

// The same search, but with Manhattan distance, bounds 2..198 x 2..118 instead of the game area,
// and no ruin test.
CellPoint pick_free_cell_near_in_map(int x, int y, int r) {
  return pick_free(
      x, y, r, [](int X, int Y) { return X >= 2 && X <= 198 && Y >= 2 && Y <= 118 && plain_free_cell(X, Y); },
      [x, y](int X, int Y) { return manhattan(x, y, X, Y); });
}

// Shore ground with no sea among its eight neighbours turns back to land, or to a flower bed when
// it was a flower shore. Other cells, and shores still touching sea, are left alone.
void update_cell_surround(int x, int y) {
  tcell& c = map_d[x][y];
  if (!is_shore_ground(c.chip)) return;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if ((dx || dy) && map_d[x + dx][y + dy].chip == ground_chip::sea) return;
  c.chip = c.chip == ground_chip::flower_shore ? ground_chip::flower_bed : ground_chip::land;
}
