#include "game/map/routes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/gametime.h"
#include "game/core/requests.h"
#include "game/core/globals.h"
#include "game/core/messages.h"
#include "game/core/surfaces.h"
#include "game/map/cells.h"
#include "game/map/chip_attr.h"
#include "game/map/passability.h"
#include "game/world/action_steps.h"
#include "game/world/man_fields.h"
#include "game/world/obj_fields.h"
#include "game/world/records.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/random.h"

int step_cost_of(int chip);

namespace {
// Scratch of the searches over cells x -1..200, y -1..120. A generation stamp
// stands in for clearing the whole grid before every search.
constexpr int sx0 = -1, sx1 = 200, sy0 = -1, sy1 = 120;
constexpr int scols = sx1 - sx0 + 1, srows = sy1 - sy0 + 1;

struct Scratch {
  // Stamp, cost and mark of a cell side by side: one memory access reads all three.
  struct Entry {
    uint32_t stamp;
    int16_t cost;  // costs stay below 1000 (limits 125 and 800, steps of at most 4)
    int16_t mark;
  };
  std::array<Entry, scols * srows> cells{};
  uint32_t gen = 0;

  static bool inside(int x, int y) { return x >= sx0 && x <= sx1 && y >= sy0 && y <= sy1; }
  static int idx(int x, int y) { return (x - sx0) * srows + (y - sy0); }
  void reset() {
    if (++gen == 0) {
      for (Entry& e : cells) e.stamp = 0;
      gen = 1;
    }
  }
  int get_cost(int x, int y) const {
    if (!inside(x, y)) return -1;
    const Entry& e = cells[idx(x, y)];
    return e.stamp == gen ? e.cost : -1;
  }
  int get_mark(int x, int y) const {
    if (!inside(x, y)) return 0;
    const Entry& e = cells[idx(x, y)];
    return e.stamp == gen ? e.mark : 0;
  }
  void set(int x, int y, int c, int m) {
    cells[idx(x, y)] = {gen, static_cast<int16_t>(c), static_cast<int16_t>(m)};
  }
  void set_cost(int x, int y, int c) {
    Entry& e = cells[idx(x, y)];
    if (e.stamp != gen) {
      e.stamp = gen;
      e.mark = 0;
    }
    e.cost = static_cast<int16_t>(c);
  }
};

Scratch& scratch() {
  static Scratch s;
  return s;
}

// Cells waiting to be expanded (cost known, not yet expanded) whose cost is within
// the current sweep's threshold, one bit per cell, walked in the scan order of the
// sweeps: x ascending, then y ascending. Cells whose cost is above the threshold
// wait in a bucket of their cost until the threshold reaches it.
struct Pending {
  std::array<std::array<uint64_t, 2>, 200> bits{};
  std::array<uint64_t, 4> columns{};  // columns holding a bit
  std::vector<std::vector<int>> bucket;  // by cost: cells waiting for that threshold

  void clear() {
    for (auto& b : bits) b = {0, 0};
    columns = {};
    for (auto& b : bucket) b.clear();
  }
  void set(int x, int y) {
    bits[x][y >> 6] |= uint64_t{1} << (y & 63);
    columns[x >> 6] |= uint64_t{1} << (x & 63);
  }
  void reset(int x, int y) {
    bits[x][y >> 6] &= ~(uint64_t{1} << (y & 63));
    if ((bits[x][0] | bits[x][1]) == 0) columns[x >> 6] &= ~(uint64_t{1} << (x & 63));
  }
  void wait(int cost, int x, int y) {
    if (cost >= static_cast<int>(bucket.size())) bucket.resize(cost + 1);
    bucket[cost].push_back(x * 128 + y);
  }
  // The threshold reached `cost`: its waiting cells become ready.
  void release(int cost) {
    if (cost >= static_cast<int>(bucket.size())) return;
    for (int k : bucket[cost]) set(k / 128, k % 128);
    bucket[cost].clear();
  }
  // First column >= from (and <= to) holding a bit, or -1.
  int next_column(int from, int to) const {
    for (int w = from >> 6; w <= 3 && (w << 6) <= to; ++w) {
      uint64_t v = columns[w];
      if ((w << 6) < from) v &= ~uint64_t{0} << (from & 63);
      if (v) {
        int x = (w << 6) + __builtin_ctzll(v);
        return x <= to ? x : -1;
      }
    }
    return -1;
  }
  // First y >= from (and <= to) in column x, or -1.
  int next(int x, int from, int to) const {
    for (int w = from >> 6; w <= 1 && (w << 6) <= to; ++w) {
      uint64_t v = bits[x][w];
      if ((w << 6) < from) v &= ~uint64_t{0} << (from & 63);
      if (v) {
        int y = (w << 6) + __builtin_ctzll(v);
        return y <= to ? y : -1;
      }
    }
    return -1;
  }
};

Pending& pending() {
  static Pending p;
  return p;
}

constexpr int kDirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};  // right, left, down, up

// Failed islander floods, kept while the map stays as it was. A failed search
// floods exactly what a search from the same cell with the same limit and rules
// floods for any goal it never touched (until it touches its goal, a search does
// not look at it), so a goal next to none of its expanded cells fails again
// without a search: the cells of one building tried in turn, or the islanders of
// one house heading for buildings out of reach, cost one flood.
struct FloodMemo {
  static constexpr int words = (scols * srows + 63) / 64;
  uint64_t version = 0;  // passability_version of the flood; 0 = empty
  int cx = 0, cy = 0, limit = 0;
  bool wait = false;
  std::array<uint64_t, words> expanded{};

  bool has(int x, int y) const {
    if (!Scratch::inside(x, y)) return false;
    const int k = Scratch::idx(x, y);
    return (expanded[k >> 6] >> (k & 63)) & 1;
  }
  bool touched(int x, int y) const {
    for (const auto& d : kDirs)
      if (has(x + d[0], y + d[1])) return true;
    return false;
  }
};
constexpr int memo_slots = 64;

std::array<FloodMemo, memo_slots>& memos() {
  static std::array<FloodMemo, memo_slots> m;
  return m;
}
// The cells the running search expanded.
FloodMemo& current_flood() {
  static FloodMemo f;
  return f;
}

FloodMemo& memo_slot(int cx, int cy, int limit, bool wait) {
  const unsigned h = static_cast<unsigned>(cx * 131 + cy * 7 + limit * 3 + (wait ? 1 : 0));
  return memos()[h % memo_slots];
}

// Cells the sweeps can reach: the window around the start grows by a cell for each
// 4 of the threshold, which stops below 2 x limit; the goal lies next to a cell
// expanded inside it.
bool beyond_window(int cx, int cy, int tx, int ty, int limit) {
  const int reach = (2 * limit - 1) / 4 + 2;
  return std::abs(tx - cx) > reach || std::abs(ty - cy) > reach;
}

// True when a search from (cx, cy) to (tx, ty) is known to fail without running it.
bool known_to_fail(int i, int cx, int cy, int tx, int ty, int limit) {
  // The developer view shows the last search's scratch: it searches every time.
  if (!route_reuse || dev_view) return false;
  if (beyond_window(cx, cy, tx, ty, limit)) return true;
  const bool wait = man[i].pass_wait != 0;
  const FloodMemo& m = memo_slot(cx, cy, limit, wait);
  if (m.version != passability_version || m.cx != cx || m.cy != cy || m.limit != limit || m.wait != wait)
    return false;
  return !m.touched(tx, ty);
}

// The islander passability rules with the chip attributes copied for one search
// (nothing changes them while it runs); same answers as map_tuuka_man.
struct ManPassRules {
  explicit ManPassRules(int pass_wait) : wait(pass_wait) {
    for (int k = 0; k <= chip_attr.last; ++k) {
      ground[k] = chip_attr[k].tuuka;
      upper[k] = chip2_attr[k].tuuka;
    }
    solid0 = build_table[obj[0].build].solid;
  }
  bool blocked(const tcell& c) const {
    if (c.ruin >= 1 && ruin_table[c.ruin].found == 1) return true;
    int g = c.chip >= 0 && c.chip <= chip_attr.last ? ground[c.chip] : 0;
    if (g >= 1 && !(wait != 0 && c.chip == ground_chip::field)) return true;
    int u = c.chip2 >= 0 && c.chip2 <= chip2_attr.last ? upper[c.chip2] : 0;
    if (u >= 1 && !(wait != 0 && (c.chip2 == upper_chip::tree || c.chip2 == upper_chip::tree2))) return true;
    int solid = c.flug == 0 ? solid0 : build_table[obj[c.flug].build].solid;
    return solid >= 1;
  }
  int ground[chip_attr.count], upper[chip2_attr.count];
  int wait, solid0;
};

// What an islander search reads of a cell, a byte each over the scratch's cells:
// the step cost and whether the cell blocks without and with a pass wait. The
// cells themselves are large and far apart in the search's order; this stays in
// the cache. Made again when anything that decides passability has changed.
struct PassGrid {
  static constexpr uint8_t blocks = 1, blocks_waiting = 2;
  static constexpr int cost_shift = 2;
  uint64_t version = 0;
  std::array<uint8_t, scols * srows> cells{};

  void refresh() {
    if (version == passability_version) return;
    const ManPassRules plain(0), waiting(1);
    for (int x = sx0; x <= sx1; ++x) {
      const MapColumn& col = map_d[x];
      for (int y = sy0; y <= sy1; ++y) {
        const tcell& c = col[y];
        uint8_t v = static_cast<uint8_t>(step_cost_of(c.chip) << cost_shift);
        if (plain.blocked(c)) v |= blocks;
        if (waiting.blocked(c)) v |= blocks_waiting;
        cells[Scratch::idx(x, y)] = v;
      }
    }
    version = passability_version;
  }
};

const PassGrid& pass_grid() {
  static PassGrid g;
  g.refresh();
  return g;
}


bool is_destination_like(int x, int y, int tx, int ty) {
  if (x == tx && y == ty) return true;
  int b = map_d[tx][ty].flug;
  return b >= 1 && map_d[x][y].flug == b;
}

void clear_queue(tman& w, int length) {
  for (int k = 0; k < length; ++k) w.path_x[k] = w.path_y[k] = 0;
}

// The queue moves up by one: entries 1..length-1 to 0..length-2, the last becomes (0, 0).
void advance_queue(tman& w, int length) {
  for (int k = 0; k + 1 < length; ++k) {
    w.path_x[k] = w.path_x[k + 1];
    w.path_y[k] = w.path_y[k + 1];
  }
  w.path_x[length - 1] = w.path_y[length - 1] = 0;
}

// The checks of every frame before a search, shared by islanders and things: no
// destination (it becomes the current position), already there, the next waypoint
// taken from the queue once the last one is reached, or the destination cell
// entered. Returns true when the routine should stop for this frame.
bool plan_basics(tman& w, int length) {
  int tx = pixel_to_cell(w.dest_x), ty = pixel_to_cell(w.dest_y);
  if (tx <= 0 && ty <= 0) {
    w.dest_x = w.x;
    w.dest_y = w.y;
    return true;
  }
  if (w.x == w.dest_x && w.y == w.dest_y) return true;
  if (w.step_x == w.x && w.step_y == w.y) {
    if (w.path_x[0] != 0 || w.path_y[0] != 0) {
      w.step_x = cell_centre(w.path_x[0]);
      w.step_y = cell_centre(w.path_y[0]);
      advance_queue(w, length);
    } else {
      w.step_x = w.dest_x;
      w.step_y = w.dest_y;
    }
    return true;
  }
  if (pixel_to_cell(w.x) == tx && pixel_to_cell(w.y) == ty) {
    w.step_x = w.dest_x;
    w.step_y = w.dest_y;
    return true;
  }
  return false;
}

// Standing still with an unchanged destination: whether a new search is due now.
// adjacent_goal(nx, ny) tells whether a neighbour counts as the destination.
template <class AdjacentGoal>
bool search_due_while_still(tman& w, AdjacentGoal adjacent_goal) {
  if (w.path_ok >= 1) {
    if (get_game_sec_since(w.path_time) >= 3) {
      w.path_time = now_days();
      w.path_ok = 0;
    }
    if (w.path_ok >= 1) return false;
  }
  int cx = pixel_to_cell(w.x), cy = pixel_to_cell(w.y);
  for (const auto& d : kDirs)
    if (adjacent_goal(cx + d[0], cy + d[1])) {
      w.dest_x = w.x;
      w.dest_y = w.y;
      w.step_x = w.x;
      w.step_y = w.y;
      return false;
    }
  if (++w.route_stuck < 10) return false;
  w.route_stuck = 0;
  return true;
}

void finish_path(tman& w, int length) {
  w.step_x = cell_centre(w.path_x[0]);
  w.step_y = cell_centre(w.path_y[0]);
  advance_queue(w, length);
  w.path_ok += 1;
}

int raised_limit(int i) {
  const tman& m = man[i];
  int limit = 95;
  static const char* const kLog[] = {"non go num lv 2", "non go num lv 3", "non go num lv 4"};
  for (int lv = 0; lv < 3; ++lv) {
    if (m.route_fail < 2 + lv) break;
    limit += 10;
    if (dev_view) {
      std::string line = get_man_name(i) + kLog[lv];
      add_message_ex(line, line, "silver", "", i, 0);
    }
  }
  return limit;
}

}  // namespace

bool route_reuse = true;

int route_cost_at(int x, int y) { return scratch().get_cost(x, y); }

int get_step_cost(int x, int y) { return step_cost_of(map_d[x][y].chip); }
int route_mark_at(int x, int y) { return scratch().get_mark(x, y); }

int step_cost_of(int chip) {
  switch (chip) {
    case ground_chip::paved_road:
    case ground_chip::sea:
      return 1;
    case ground_chip::brick_road:
      return 2;
    case ground_chip::road:
      return 3;
    default:
      return 4;
  }
}

int pick_open_side(int x, int y) {
  static constexpr int kSide[4][3] = {{-1, 0, 4}, {1, 0, 2}, {0, -1, 1}, {0, 1, 3}};  // left, right, up, down
  for (int n = 0; n < 99; ++n) {
    const int* s = kSide[random(4)];
    if (map_tuuka(x + s[0], y + s[1]) == 0) return s[2];
  }
  return -1;
}

Wavefront man_wavefront(int i, int cx, int cy, int tx, int ty, int limit) {
  Scratch& s = scratch();
  Pending& p = pending();
  p.clear();
  s.reset();
  FloodMemo& flood = current_flood();
  flood.expanded.fill(0);
  auto expanded = [&flood](int x, int y) {
    const int k = Scratch::idx(x, y);
    flood.expanded[k >> 6] |= uint64_t{1} << (k & 63);
  };
  Wavefront result;
  if (Scratch::inside(cx, cy)) {
    s.set(cx, cy, 0, 1);
    expanded(cx, cy);
  }

  const PassGrid& grid = pass_grid();
  const uint8_t blocked = man[i].pass_wait != 0 ? PassGrid::blocks_waiting : PassGrid::blocks;
  int f = 0;  // the sweep's threshold
  auto relax = [&](int from_cost, int nx, int ny) {
    if (!Scratch::inside(nx, ny) || s.get_cost(nx, ny) != -1) return;
    bool goal = nx == tx && ny == ty;
    const uint8_t cell = grid.cells[Scratch::idx(nx, ny)];
    bool in_area = in_game_area(nx, ny);
    if (!goal && (!in_area || (cell & blocked))) return;
    int cost = from_cost + (cell >> PassGrid::cost_shift);
    s.set_cost(nx, ny, cost);
    if (nx >= 3 && nx <= 197 && ny >= 3 && ny <= 117) p.wait(cost, nx, ny);
    if (goal) {
      result.found = true;
      result.gx = nx;
      result.gy = ny;
    }
  };

  // Cells the sweeps expand lie in 3..197 x 3..117, so their neighbours are inside
  // the game area and the scratch: the same test without the range checks.
  auto relax_inner = [&](int from_cost, int nx, int ny) {
    const int k = Scratch::idx(nx, ny);
    Scratch::Entry& e = s.cells[k];
    if (e.stamp == s.gen) return;
    bool goal = nx == tx && ny == ty;
    const uint8_t cell = grid.cells[k];
    if (!goal && (cell & blocked)) return;
    int cost = from_cost + (cell >> PassGrid::cost_shift);
    e = {s.gen, static_cast<int16_t>(cost), 0};
    if (nx >= 3 && nx <= 197 && ny >= 3 && ny <= 117) {
      if (cost <= f)
        p.set(nx, ny);
      else
        p.wait(cost, nx, ny);
    }
    if (goal) {
      result.found = true;
      result.gx = nx;
      result.gy = ny;
    }
  };

  for (const auto& d : kDirs) relax(0, cx + d[0], cy + d[1]);
  for (f = 1; !result.found && f < 2 * limit; ++f) {
    p.release(f);
    int r = f / 4;
    int x0 = std::max(3, cx - r - 1), x1 = std::min(197, cx + r + 1);
    int y0 = std::max(3, cy - r - 1), y1 = std::min(117, cy + r + 1);
    for (int X = p.next_column(x0, x1); X >= 0; X = X + 1 <= x1 ? p.next_column(X + 1, x1) : -1) {
      for (int Y = p.next(X, y0, y1); Y >= 0; Y = Y + 1 <= y1 ? p.next(X, Y + 1, y1) : -1) {
        int c = s.get_cost(X, Y);
        p.reset(X, Y);
        s.set(X, Y, c, 1);
        expanded(X, Y);
        // kDirs written out: right, left, down, up.
        relax_inner(c, X + 1, Y);
        relax_inner(c, X - 1, Y);
        relax_inner(c, X, Y + 1);
        relax_inner(c, X, Y - 1);
      }
    }
  }
  if (!result.found && route_reuse && !dev_view) {
    flood.version = passability_version;
    flood.cx = cx;
    flood.cy = cy;
    flood.limit = limit;
    flood.wait = man[i].pass_wait != 0;
    memo_slot(cx, cy, limit, flood.wait) = flood;
  }
  return result;
}

Wavefront thing_wavefront(int i, int cx, int cy, int tx, int ty, int limit) {
  Scratch& s = scratch();
  s.reset();
  Wavefront result;
  if (Scratch::inside(cx, cy)) s.set_cost(cx, cy, 0);
  const bool target_ok = MapCells::in_array(tx, ty);
  // Cells by cost; a relaxation adds 1..4 to the cost being expanded. Kept between
  // searches, so a search allocates nothing once they have grown.
  static std::array<std::vector<int>, 5> bucket;
  static std::vector<int> cells;
  for (auto& b : bucket) b.clear();

  auto relax = [&](int px, int py, int nx, int ny) {
    if (!Scratch::inside(nx, ny) || s.get_cost(nx, ny) != -1) return;
    bool goal = target_ok && is_destination_like(nx, ny, tx, ty);
    if (!goal && map_tuuka_thing(i, nx, ny) != 0) return;
    int c = s.get_cost(px, py) + get_step_cost(nx, ny);
    s.set_cost(nx, ny, c);
    if (nx >= 1 && nx <= 198 && ny >= 1 && ny <= 118) bucket[c % 5].push_back(Scratch::idx(nx, ny));
    if (goal) {
      result.found = true;
      result.gx = nx;
      result.gy = ny;
    }
  };

  for (const auto& d : kDirs) relax(cx, cy, cx + d[0], cy + d[1]);
  for (int f = 1; !result.found && f < limit; ++f) {
    cells.clear();
    cells.swap(bucket[f % 5]);
    // The index order is the scan order: x outer, y inner.
    std::sort(cells.begin(), cells.end());
    for (int k : cells) {
      int X = k / srows + sx0, Y = k % srows + sy0;
      for (const auto& d : kDirs) relax(X, Y, X + d[0], Y + d[1]);
    }
  }
  return result;
}

bool trace_back(tman& w, int cx, int cy, int gx, int gy, int length) {
  Scratch& s = scratch();
  // The traced cells, goal first; each one found goes to the front of the queue and
  // pushes the others back, so the queue ends up as the last `length` of them, reversed.
  static std::vector<std::pair<int, int>> traced;
  traced.assign(1, {gx, gy});
  int hx = gx, hy = gy;
  static constexpr int kOrder[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};  // left, right, up, down
  bool reached = false;
  for (int steps = 0; steps <= scols * srows; ++steps) {
    int best = 999, bx = 0, by = 0;
    bool chosen = false;
    for (int k = 0; k < 4; ++k) {
      int nx = hx + kOrder[k][0], ny = hy + kOrder[k][1];
      int c = s.get_cost(nx, ny);
      if (c >= 0 && c <= best) {
        bx = nx;
        by = ny;
        chosen = true;
        if (k < 3) best = c;
      }
    }
    if (Scratch::inside(hx, hy)) s.set_cost(hx, hy, 999);
    if (!chosen) break;
    if (bx == cx && by == cy) {
      reached = true;
      break;
    }
    traced.push_back({bx, by});
    hx = bx;
    hy = by;
  }
  const int n = static_cast<int>(traced.size());
  for (int k = 0; k < length; ++k) {
    bool used = k < n;
    w.path_x[k] = used ? traced[n - 1 - k].first : 0;
    w.path_y[k] = used ? traced[n - 1 - k].second : 0;
  }
  return reached;
}

void route_man(int i) {
  tman& m = man[i];
  if (m.away >= 1) return;
  if (dev_view && sel_man >= 1 && sel_man != i) return;
  if (plan_basics(m, 100)) return;
  int tx = pixel_to_cell(m.dest_x), ty = pixel_to_cell(m.dest_y);
  bool search = false;
  if (m.path_goal_x != m.dest_x || m.path_goal_y != m.dest_y) {
    m.path_goal_x = m.dest_x;
    m.path_goal_y = m.dest_y;
    m.path_ok = 0;
    search = true;
  } else {
    if (m.last_fx != m.fx || m.last_fy != m.fy) return;
    search = search_due_while_still(m, [tx, ty](int nx, int ny) { return nx == tx && ny == ty; });
    if (!search) return;
  }
  int cx = pixel_to_cell(m.x), cy = pixel_to_cell(m.y);
  m.lost = 0;
  const int limit = raised_limit(i);
  Wavefront w;
  if (!known_to_fail(i, cx, cy, tx, ty, limit)) w = man_wavefront(i, cx, cy, tx, ty, limit);
  if (w.found) {
    m.route_fail = 0;
    if (trace_back(m, cx, cy, w.gx, w.gy, 100)) {
      finish_path(m, 100);
      return;
    }
  }
  // The islander gives the goal up: his reaction is the simulation's.
  ask({request_kind::islander_lost, i, cx, cy, tx, ty});
}

int route_man_to_cell(int i, int x, int y) {
  tman& m = man[i];
  m.lost = 0;
  m.route_fail = 0;
  clear_queue(m, 100);
  int cx = pixel_to_cell(m.x), cy = pixel_to_cell(m.y);
  if ((cx == x && cy == y) || (std::abs(cx - x) + std::abs(cy - y) == 1)) {
    scratch().reset();
    m.dest_x = m.step_x = cell_centre(x);
    m.dest_y = m.step_y = cell_centre(y);
    return 1;
  }
  Wavefront w;
  if (!known_to_fail(i, cx, cy, x, y, 95)) w = man_wavefront(i, cx, cy, x, y, 95);
  if (w.found && trace_back(m, cx, cy, w.gx, w.gy, 100)) {
    finish_path(m, 100);
    return 0;
  }
  if (dev_view) add_message_ex("到達できない tansaku ", "到達できない tansaku ", "yellow", "", i, 0);
  return -1;
}

void route_thing(int i) {
  tman& t = thing[i];
  if (dev_view && sel_man >= 1) return;
  const int move_class = item_table[t.item].move_kind;
  int tx = pixel_to_cell(t.dest_x), ty = pixel_to_cell(t.dest_y);
  if (move_class == move_kind::ordinary && map_tuuka_thing(i, tx, ty) != 0) {
    static constexpr int kMove[4][2] = {{-16, 0}, {16, 0}, {0, -16}, {0, 16}};  // left, right, up, down
    for (int n = 1; n <= 99; ++n) {
      const int* d = kMove[random(4)];
      int nx = t.dest_x + d[0], ny = t.dest_y + d[1];
      if (map_tuuka_thing(i, pixel_to_cell(nx), pixel_to_cell(ny)) == 0) {
        if (n <= 89) {
          t.dest_x = nx;
          t.dest_y = ny;
        }
        break;
      }
    }
    if (dev_view) {
      std::string line = "NPC " + std::to_string(i) + " " + t.name + " 目的地が不通過";
      add_message_ex(line, line, "silver", "", 0, 0);
    }
    return;
  }
  if (plan_basics(t, 200)) return;
  bool search = false;
  if (t.path_goal_x != t.dest_x || t.path_goal_y != t.dest_y) {
    t.path_goal_x = t.dest_x;
    t.path_goal_y = t.dest_y;
    t.path_ok = 0;
    search = true;
  } else {
    if (t.last_fx != t.fx || t.last_fy != t.fy) return;
    search = search_due_while_still(
        t, [tx, ty](int nx, int ny) { return MapCells::in_array(tx, ty) && is_destination_like(nx, ny, tx, ty); });
    if (!search) return;
  }
  int cx = pixel_to_cell(t.x), cy = pixel_to_cell(t.y);
  t.lost = 0;
  if (dev_view) {
    std::string line = "NPC " + std::to_string(i) + " " + t.name + " 探索";
    add_message_ex(line, line, "silver", "", 0, 0);
  }
  Wavefront w = thing_wavefront(i, cx, cy, tx, ty, move_class == 0 ? 70 : 800);
  if (w.found && trace_back(t, cx, cy, w.gx, w.gy, 200)) {
    finish_path(t, 200);
    return;
  }
  t.lost = 1;
  if (dev_view) {
    std::string line = "NPC [" + std::to_string(i) + "]" + t.name + " move error too far";
    add_message_ex(line, line, "silver", "", 0, 0);
    ask({request_kind::unreachable_mark, t.dest_x, t.dest_y});
    ask({request_kind::unreachable_mark, t.x, t.y});
  }
}

int flood_fill_cells(int x, int y, int v) {
  tcell& c = map_d[x][y];
  if (c.fill == 999999) return 999999;
  if (c.fill != 0) return 0;
  c.fill = v;
  return 1;
}

int is_area_open(int x, int y) {
  if (map_d[x][y].chip != ground_chip::sea) return -1;
  for (int X = 0; X < map_cols; ++X)
    for (int Y = 0; Y < map_rows; ++Y) {
      tcell& c = map_d[X][Y];
      c.fill = (c.chip == ground_chip::sea || c.chip == ground_chip::bridge_row || c.chip == ground_chip::bridge_column)
                   ? 0
                   : -1;
      if (X == 0 || X == map_cols - 1 || Y == 0 || Y == map_rows - 1) c.fill = 999999;
    }
  // Layer d holds the cells whose fill is d: the cells a scan of the square
  // around (x, y) would pick, since a fill of d lies within d steps of the start.
  std::vector<std::pair<int, int>> layer, next;
  if (MapCells::in_game(x, y)) layer.push_back({x, y});
  static constexpr int kSide[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (int d = 0; d <= map_cols * map_rows; ++d) {
    std::sort(layer.begin(), layer.end());
    long long sum = 0;
    next.clear();
    for (auto [X, Y] : layer) {
      if (X < 1 || X > 198 || Y < 1 || Y > 118 || map_d[X][Y].fill != d) continue;
      for (const auto& s : kSide) {
        int r = flood_fill_cells(X + s[0], Y + s[1], d + 1);
        sum += r;
        if (r == 1) next.push_back({X + s[0], Y + s[1]});
      }
    }
    if (sum < 1) return -1;
    if (sum >= 100000) return 1;
    layer.swap(next);
  }
  return -1;
}

RouteSnapshot take_route_snapshot(const tman& m) {
  RouteSnapshot s;
  save_route_snapshot(m, s);
  return s;
}

void save_route_snapshot(const tman& m, RouteSnapshot& s) {
  s.path_x = m.path_x;
  s.path_y = m.path_y;
  s.step_x = m.step_x;
  s.step_y = m.step_y;
  s.dest_x = m.dest_x;
  s.dest_y = m.dest_y;
  s.path_ok = m.path_ok;
  s.path_goal_x = m.path_goal_x;
  s.path_goal_y = m.path_goal_y;
}

void restore_route_snapshot(tman& m, const RouteSnapshot& s) {
  m.path_x = s.path_x;
  m.path_y = s.path_y;
  m.step_x = s.step_x;
  m.step_y = s.step_y;
  m.dest_x = s.dest_x;
  m.dest_y = s.dest_y;
  m.path_ok = s.path_ok;
  m.path_goal_x = s.path_goal_x;
  m.path_goal_y = s.path_goal_y;
}
