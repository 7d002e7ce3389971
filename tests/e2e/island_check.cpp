// Reads an island file the way the game does and prints what a checker needs:
//   islanders N
//   centre X Y                  the cell in the middle of the saved view, where a
//                               click at the window's centre lands
//   free X Y DX DY              a cell near it, DX DY cells from it, with plain
//                               open land in the 3 x 3 cells from it (or "free none")
//   free2 X Y DX DY             another such block, clear of the first by a cell
//   time T                      the calendar as one growing number (year, season,
//                               day, hour)
//   alive N                     islanders living
//   man M X Y                   each living islander's slot and map position
//   stored N                    goods kept in finished buildings, storage
//                               areas included
//   held_kinds N                usable item kinds held (the game menu's USE ITEM
//                               shows when it is above 0)
// and, given a cell X Y, the building standing there:
//   at X Y building none
//   at X Y building B kind K at X Y size W H cells C stage S exp E done D
// with C the number of its footprint cells that name it on the map, S E D its
// construction stage, points and finished flag.
// Exits 1 when the file cannot be read.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/ui/menus/refresh.h"
#include "game/core/core.h"
#include "game/map/cells.h"
#include "game/map/island_file.h"
#include "game/map/passability.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/town/stores.h"

namespace {
// How far from the centre a free cell is looked for: the cells shown around
// the middle of the window, clear of the log and the panels in its corners.
constexpr int reach_x = 5;
constexpr int reach_y = 3;
constexpr int block = 3;

bool open_land(int x, int y) {
  if (!in_game_area(x, y)) return false;
  const tcell& c = map_d[x][y];
  return c.chip == ground_chip::land && c.chip2 == 0 && c.flug == 0 && map_tuuka_ground(x, y) == 0 &&
         !is_found_ruin_at(x, y);
}

bool open_block(int x, int y) {
  for (int i = 0; i < block; ++i)
    for (int j = 0; j < block; ++j)
      if (!open_land(x + i, y + j)) return false;
  return true;
}

// The open blocks nearest the centre, first the nearest, then the nearest clear
// of it by a cell.
void print_free(int cx, int cy) {
  bool found = false;
  int fx = 0, fy = 0;
  for (int d = 1; d <= reach_x; ++d)
    for (int dy = -std::min(d, reach_y); dy <= std::min(d, reach_y); ++dy)
      for (int dx = -d; dx <= d; ++dx) {
        if (std::abs(dx) != d && std::abs(dy) != d) continue;
        const int x = cx + dx, y = cy + dy;
        if (!open_block(x, y)) continue;
        if (!found) {
          std::printf("free %d %d %d %d\n", x, y, dx, dy);
          found = true;
          fx = x, fy = y;
        } else if (std::abs(x - fx) > block || std::abs(y - fy) > block) {
          std::printf("free2 %d %d %d %d\n", x, y, dx, dy);
          return;
        }
      }
  if (!found) std::printf("free none\n");
  std::printf("free2 none\n");
}

// Slot stores and storage areas alike (a storage area keeps its goods on its
// cells); a field's crop is not a store.
int stored_goods() {
  int n = 0;
  for (int b = 1; b <= obj.last; ++b) {
    if (obj[b].name.empty() || obj[b].done < 1) continue;
    if (build_table[obj[b].build].category == build_category::ground_work && !is_storage_area(b)) continue;
    n += std::max(0, get_obj_stock_total(b));
  }
  return n;
}

void print_at(int x, int y) {
  const int b = in_game_area(x, y) ? map_d[x][y].flug : 0;
  if (b < 1 || b > obj.last || obj[b].name.empty()) {
    std::printf("at %d %d building none\n", x, y);
    return;
  }
  const tobj& o = obj[b];
  int cells = 0;
  for (int i = o.x; i < o.x + o.xw; ++i)
    for (int j = o.y; j < o.y + o.yw; ++j)
      if (in_game_area(i, j) && map_d[i][j].flug == b) cells += 1;
  std::printf("at %d %d building %d kind %d at %d %d size %d %d cells %d stage %d exp %d done %d\n", x, y, b, int{o.build},
              o.x, o.y, o.xw, o.yw, cells, o.stage, o.build_exp, o.done);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: wrendle_island_check <island file> [<cell x> <cell y>]\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string why;
  if (!in.good() && !in.eof()) return 1;
  if (!read_island_text(text, &why)) {
    std::fprintf(stderr, "refused: %s\n", why.c_str());
    return 1;
  }
  int people = 0, alive = 0;
  for (int m = 1; m <= man.last; ++m)
    if (!man[m].name.empty()) people += 1;
  std::printf("islanders %d\n", people);
  for (int m = 1; m <= man.last; ++m)
    if (!man[m].name.empty() && man[m].dead == 0) alive += 1;
  std::printf("alive %d\n", alive);
  for (int m = 1; m <= man.last; ++m)
    if (!man[m].name.empty() && man[m].dead == 0) std::printf("man %d %d %d\n", m, man[m].x, man[m].y);
  std::printf("time %lld\n", ((static_cast<long long>(my.year) * 10 + my.season) * 100 + my.day) * 100 + my.hour);
  std::printf("stored %d\n", stored_goods());
  init_build_item_tables();
  std::printf("held_kinds %d\n", count_held_item_kinds());

  const int cx = pixel_to_cell(my.x), cy = pixel_to_cell(my.y);
  std::printf("centre %d %d\n", cx, cy);
  print_free(cx, cy);
  if (argc == 4) print_at(std::atoi(argv[2]), std::atoi(argv[3]));
  return 0;
}
