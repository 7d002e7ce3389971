/*
 * Answers whether a map cell or a pixel point can be crossed. The cell functions build a pass
 * value in fixed order (found ruin, ground chip, upper chip, then a solid building), each nonzero
 * source replacing the one before; 0 means free. The pixel functions return -1 for blocked and 0
 * for free. A set pass_wait lets islanders and things cross field ground and tree chips, and ships
 * may only stand on sea or bridges.
 */
#include "game/map/passability.h"

#include <cmath>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/map/cells.h"
#include "game/map/chip_attr.h"
#include "game/world/man_fields.h"
#include "game/world/obj_fields.h"

namespace {
int ground_pass(const tcell& c) { return chip_attr[c.chip].tuuka; }
int upper_pass(const tcell& c) { return chip2_attr[c.chip2].tuuka; }
int building_solid(const tcell& c) { return build_table[obj[c.flug].build].solid; }
bool is_field(const tcell& c) { return c.chip == ground_chip::field; }
bool is_tree(const tcell& c) { return c.chip2 == upper_chip::tree || c.chip2 == upper_chip::tree2; }
bool found_ruin(const tcell& c) { return c.ruin >= 1 && ruin_table[c.ruin].found == 1; }
bool is_ship(int thing_index) { return item_table[thing[thing_index].item].move_kind == move_kind::vessel; }
bool ship_water(const tcell& c) {
  return c.chip == ground_chip::sea || c.chip == ground_chip::bridge_row || c.chip == ground_chip::bridge_column;
}

// Cell of a pixel point; false when it lies outside the map array (blocked).
bool pixel_cell(double x, double y, double dx, double dy, int& cx, int& cy) {
  double px = std::trunc(x + dx), py = std::trunc(y + dy);
  // Values beyond the range are refused before the conversion to int, which could not hold them;
  // such a point counts as blocked.
  if (!std::isfinite(px) || !std::isfinite(py) || std::fabs(px) > 1e6 || std::fabs(py) > 1e6) return false;
  cx = pixel_to_cell(static_cast<int>(px));
  cy = pixel_to_cell(static_cast<int>(py));
  return MapCells::in_array(cx, cy);
}

// The rules shared by islanders and ordinary things at a pixel point.
bool walker_blocked(const tcell& c, int pass_wait) {
  // A chip with pass value 0 never blocks; a nonzero one blocks unless pass_wait is set and the
  // chip is a field (ground) or a tree (upper).
  if (ground_pass(c) != 0 && !(pass_wait != 0 && is_field(c))) return true;
  if (upper_pass(c) != 0 && !(pass_wait != 0 && is_tree(c))) return true;
  return false;
}
}  // namespace

bool is_found_ruin_at(int x, int y) { return found_ruin(map_d[x][y]); }

int map_tuuka(int x, int y) {
  int result = map_tuuka_ground(x, y);
  // Off the 201 x 121 cell area the ground value, 1, is returned without looking at buildings.
  if (x < 0 || x > 200 || y < 0 || y > 120) return result;
  // Later sources override earlier ones: a solid building decides last.
  const tcell& c = map_d[x][y];
  if (building_solid(c) >= 1) result = building_solid(c);
  return result;
}

int map_tuuka_ground(int x, int y) {
  if (x < 0 || x > 200 || y < 0 || y > 120) return 1;
  const tcell& c = map_d[x][y];
  int result = 0;
  if (found_ruin(c)) result = 1;
  // A ground value replaces the ruin's 1 and an upper value replaces both, so a cell with ground 2
  // and upper 3 yields 3.
  if (ground_pass(c) >= 1) result = ground_pass(c);
  if (upper_pass(c) >= 1) result = upper_pass(c);
  return result;
}

int map_tuuka_man(int i, int x, int y) {
  if (!in_game_area(x, y)) return 1;
  return map_tuuka_man_cell(map_d[x][y], man[i].pass_wait);
}

int map_tuuka_man_cell(const tcell& c, int wait) {
  int result = 0;
  if (found_ruin(c)) result = 1;
  if (!(wait != 0 && is_field(c)) && ground_pass(c) >= 1) result = ground_pass(c);
  if (!(wait != 0 && is_tree(c)) && upper_pass(c) >= 1) result = upper_pass(c);
  if (building_solid(c) >= 1) result = building_solid(c);
  return result;
}

int map_tuuka_thing(int i, int x, int y) {
  if (!in_game_area(x, y)) return 1;
  const tcell& c = map_d[x][y];
  const int wait = thing[i].pass_wait;
  int result = 0;
  if (found_ruin(c)) result = 1;
  if (is_ship(i)) {
    // A ship ignores the ground value: any cell that is not sea or bridge gives it 1.
    if (!ship_water(c)) result = 1;
  } else if (!(wait != 0 && is_field(c)) && ground_pass(c) >= 1) {
    result = ground_pass(c);
  }
  if (!(wait != 0 && is_tree(c)) && upper_pass(c) >= 1) result = upper_pass(c);
  if (building_solid(c) >= 1) result = building_solid(c);
  // Any positive pass_wait frees every cell, overriding all the sources above.
  if (wait >= 1) result = 0;
  return result;
}

int is_man_blocked_at(int i, double x, double y, double dx, double dy) {
  // An islander who is away is never blocked.
  if (man[i].away >= 1) return 0;
  int cx = 0, cy = 0;
  if (!pixel_cell(x, y, dx, dy, cx, cy)) return -1;
  const tcell& c = map_d[cx][cy];
  if (walker_blocked(c, man[i].pass_wait)) return -1;
  if (found_ruin(c)) return -1;
  if (building_solid(c) != 0) return -1;
  return 0;
}

int map_tuuka_thing_px(int i, double x, double y, double dx, double dy) {
  // Returned before the chip checks, so walker_blocked below only sees a pass_wait of zero or
  // less.
  if (thing[i].pass_wait >= 1) return 0;
  int cx = 0, cy = 0;
  if (!pixel_cell(x, y, dx, dy, cx, cy)) return -1;
  const tcell& c = map_d[cx][cy];
  if (is_ship(i)) {
    if (!ship_water(c) || upper_pass(c) != 0) return -1;
  } else if (walker_blocked(c, thing[i].pass_wait)) {
    return -1;
  }
  if (found_ruin(c)) return -1;
  if (building_solid(c) != 0) return -1;
  return 0;
}

int is_thing_blocked_at(int x, int y, int dx, int dy) {
  // Summed in 64 bits so x + dx cannot overflow; unlike the other pixel checks, no pass_wait
  // exemption applies here.
  long long px = static_cast<long long>(x) + dx, py = static_cast<long long>(y) + dy;
  if (px < -100000 || px > 100000 || py < -100000 || py > 100000) return -1;
  int cx = pixel_to_cell(static_cast<int>(px)), cy = pixel_to_cell(static_cast<int>(py));
  if (!MapCells::in_array(cx, cy)) return -1;
  const tcell& c = map_d[cx][cy];
  if (ground_pass(c) != 0 || upper_pass(c) != 0) return -1;
  if (found_ruin(c)) return -1;
  if (building_solid(c) != 0) return -1;
  return 0;
}
