/*
 * Each search clears the route scratch, gives the start cost 0 and relaxes its four neighbours. It
 * then sweeps a square window around the start that grows with the sweep count, expanding the
 * cells whose cost the sweep has reached, until the goal is relaxed or the limit runs out. The
 * goal is accepted even where the passability test would block it, and the filled scratch stays in
 * map_d for comparison.
 */
#pragma once
// The searches written out the plain way: clear the whole scratch, scan the whole
// window on every sweep. The fast forms must agree with these cell for cell.
#include "game/map/cells.h"
#include "game/map/passability.h"
#include "game/map/routes.h"

namespace plain {

inline void reset_scratch() {
  for (int x = -1; x <= 200; ++x)
    for (int y = -1; y <= 120; ++y) {
      map_d[x][y].route_cost = -1;
      map_d[x][y].route_mark = 0;
    }
}

// route_mark flags expanded cells, so every reached cell with cost 1..f is expanded once. The
// window half-width r = f/4 grows one cell every fourth sweep: sweeps 1..3 scan 3x3 and sweep 4
// scans 5x5. Up to 2*limit sweeps run.
inline Wavefront man(int i, int cx, int cy, int tx, int ty, int limit) {
  reset_scratch();
  Wavefront w;
  map_d[cx][cy].route_cost = 0;
  map_d[cx][cy].route_mark = 1;
  auto relax = [&](int px, int py, int nx, int ny) {
    tcell& n = map_d[nx][ny];
    if (n.route_cost != -1) return;
    bool goal = nx == tx && ny == ty;
    if (!goal && map_tuuka_man(i, nx, ny) != 0) return;
    n.route_cost = map_d[px][py].route_cost + get_step_cost(nx, ny);
    if (goal) w = {true, nx, ny};
  };
  const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (auto& s : d) relax(cx, cy, cx + s[0], cy + s[1]);
  for (int f = 1; !w.found && f < 2 * limit; ++f) {
    int r = f / 4;
    for (int X = cx - r - 1; X <= cx + r + 1; ++X)
      for (int Y = cy - r - 1; Y <= cy + r + 1; ++Y) {
        if (X < 3 || X > 197 || Y < 3 || Y > 117) continue;
        tcell& c = map_d[X][Y];
        if (c.route_cost < 1 || c.route_cost > f || c.route_mark != 0) continue;
        c.route_mark = 1;
        for (auto& s : d) relax(X, Y, X + s[0], Y + s[1]);
      }
  }
  return w;
}

inline bool destination_like(int x, int y, int tx, int ty) {
  if (x == tx && y == ty) return true;
  int b = map_d[tx][ty].flug;
  return b >= 1 && map_d[x][y].flug == b;
}

// With no marks, a cell is expanded only on the sweep equal to its cost, and the window half-width
// grows by one on each sweep.
inline Wavefront thing(int i, int cx, int cy, int tx, int ty, int limit) {
  reset_scratch();
  Wavefront w;
  map_d[cx][cy].route_cost = 0;
  auto relax = [&](int px, int py, int nx, int ny) {
    tcell& n = map_d[nx][ny];
    if (n.route_cost != -1) return;
    bool goal = destination_like(nx, ny, tx, ty);
    if (!goal && map_tuuka_thing(i, nx, ny) != 0) return;
    n.route_cost = map_d[px][py].route_cost + get_step_cost(nx, ny);
    if (goal) w = {true, nx, ny};
  };
  const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (auto& s : d) relax(cx, cy, cx + s[0], cy + s[1]);
  for (int f = 1; !w.found && f < limit; ++f)
    for (int X = cx - f - 1; X <= cx + f + 1; ++X)
      for (int Y = cy - f - 1; Y <= cy + f + 1; ++Y) {
        if (X < 1 || X > 198 || Y < 1 || Y > 118) continue;
        if (map_d[X][Y].route_cost != f) continue;
        for (auto& s : d) relax(X, Y, X + s[0], Y + s[1]);
      }
  return w;
}

}  // namespace plain
