#pragma once
// Route search on the cells for islanders and things, and the open-sea test.
#include "platform/table.h"

struct tman;

// Per-frame route planning of islander i / thing i.
void route_man(int i);
void route_thing(int i);
// 1: already on or next to the cell (destination and waypoint set to its centre);
// 0: a path was built; -1: not reachable within the limit.
int route_man_to_cell(int i, int x, int y);
// Islander searches known to fail (a goal beyond the sweeps' window, or one that a
// failed flood from the same cell never touched while the map stayed as it was)
// are answered without searching. Tests turn that off to compare with a search
// every time.
extern bool route_reuse;
// Cost of entering a cell, 1..4 by its ground.
int get_step_cost(int x, int y);
// A random side of the cell whose neighbour is passable: 1 up, 2 right, 3 down,
// 4 left; -1 after 99 draws without one.
int pick_open_side(int x, int y);

// 1 when the water around the sea cell (x, y) reaches the map border, else -1.
int is_area_open(int x, int y);
// 999999 for a border cell, 0 when not fillable or already filled, 1 after filling.
int flood_fill_cells(int x, int y, int v);

// The search scratch of the last search (-1 unvisited, 999 taken by the back-trace);
// read this rather than tcell.route_cost, which the search does not keep.
int route_cost_at(int x, int y);
int route_mark_at(int x, int y);

// The wavefronts on their own (tests compare them with a plain scan).
struct Wavefront {
  bool found = false;
  int gx = 0, gy = 0;  // goal cell
};
// Islander search from cell (cx, cy) to (tx, ty): threshold sweeps up to 2 x limit.
Wavefront man_wavefront(int i, int cx, int cy, int tx, int ty, int limit);
// Thing search: sweeps up to limit; any cell of the destination's building counts.
Wavefront thing_wavefront(int i, int cx, int cy, int tx, int ty, int limit);
// Back-trace from the goal into a queue of `length` entries; false when the trace
// does not reach the start within a bounded number of steps.
bool trace_back(tman& walker, int cx, int cy, int gx, int gy, int length);

// The route fields of a walker, saved and put back around trial searches.
struct RouteSnapshot {
  Table<int, 199, 0> path_x, path_y;
  int step_x = 0, step_y = 0, dest_x = 0, dest_y = 0;
  int path_ok = 0, path_goal_x = 0, path_goal_y = 0;
};
RouteSnapshot take_route_snapshot(const tman& m);
// The same into a snapshot already made (no allocation).
void save_route_snapshot(const tman& m, RouteSnapshot& s);
void restore_route_snapshot(tman& m, const RouteSnapshot& s);
