#pragma once
// Small maps drawn as text for the query and route tests.
#include <string>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/map/cells.h"
#include "game/map/chip_attr.h"
#include "game/sim/man.h"
#include "game/sim/obj.h"
#include "game/core/globals.h"

// Legend: '.' land, '~' sea, '#' rock, 'T' tree, 'f' field ground, '=' road,
// 'p' paved road, 'b' bridge, 's' shore sand, 'F' flower bed.
inline void draw_cell(int x, int y, char ch) {
  tcell& c = map_d[x][y];
  c.chip2 = 0;
  switch (ch) {
    case '~': c.chip = 0; break;
    case '#': c.chip = 1; c.chip2 = 29; break;
    case 'T': c.chip = 1; c.chip2 = 9; break;
    case 'f': c.chip = 6; break;
    case '=': c.chip = 3; break;
    case 'p': c.chip = 29; break;
    case 'b': c.chip = 7; break;
    case 's': c.chip = 12; break;
    case 'F': c.chip = 4; break;
    default: c.chip = 1; break;
  }
}

// Chip attributes as the game's chip list sets them for these chips.
inline void set_fixture_chip_attrs() {
  for (int k = 0; k <= 99; ++k) chip_attr[k] = tchip{}, chip2_attr[k] = tchip{};
  chip_attr[0].tuuka = 1;   // sea
  chip_attr[6].tuuka = 1;   // field ground
  chip2_attr[9].tuuka = 1;  // tree
  chip2_attr[17].tuuka = 1;
  chip2_attr[29].tuuka = 1;  // rock
  chip2_attr[10].tuuka = 1;  // ore
}

// Fills the whole map with one ground and draws rows of text at (ox, oy).
inline void load_map(const std::vector<std::string>& rows, int ox, int oy, char background = '.') {
  map_d.reset_all();
  set_fixture_chip_attrs();
  for (int x = -1; x <= 200; ++x)
    for (int y = -1; y <= 120; ++y) draw_cell(x, y, background);
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) draw_cell(ox + static_cast<int>(c), oy + static_cast<int>(r), rows[r][c]);
}

inline void reset_world_records() {
  for (int i = 1; i <= 999; ++i) {
    man[i] = man[-1];
    thing[i] = thing[-1];
  }
  for (int i = 1; i <= 1999; ++i) obj[i] = obj[-1];
  for (int r = 1; r <= 100; ++r) ruin_table[r] = truin{};
  dev_view = 0;
  sel_man = -1;
}

// An islander standing still at the centre of a cell.
inline int place_man(int i, int cx, int cy) {
  tman& m = man[i];
  m.name = "Walker";
  m.x = m.dest_x = m.step_x = cell_centre(cx);
  m.y = m.dest_y = m.step_y = cell_centre(cy);
  m.fx = m.last_fx = m.x;
  m.fy = m.last_fy = m.y;
  m.path_goal_x = m.x;
  m.path_goal_y = m.y;
  return i;
}

// A building of a kind placed directly on the cells (solid as asked).
inline int place_building(int slot, int kind, int x, int y, int xw, int yw, int solid) {
  build_table[kind].solid = solid;
  build_table[kind].xw = xw;
  build_table[kind].yw = yw;
  tobj& o = obj[slot];
  o.name = "Building";
  o.build = kind;
  o.x = x;
  o.y = y;
  o.xw = xw;
  o.yw = yw;
  o.done = 1;
  o.cx = x * 16 + xw * 8;
  o.cy = y * 16 + yw * 8;
  for (int X = x; X < x + xw; ++X)
    for (int Y = y; Y < y + yw; ++Y) map_d[X][Y].flug = slot;
  return slot;
}
