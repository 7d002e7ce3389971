// Reads an island file the way the game does and prints what a checker needs:
//   islanders N
//   centre X Y                  the cell in the middle of the saved view, where a
//                               click at the window's centre lands
//   free X Y DX DY              a cell near it, DX DY cells from it, with plain
//                               open land in the 3 x 3 cells from it (or "free none")
// and, given a cell X Y, the building standing there:
//   at X Y building none
//   at X Y building B kind K at X Y size W H cells C
// with C the number of its footprint cells that name it on the map.
// Exits 1 when the file cannot be read.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/map/cells.h"
#include "game/map/island_file.h"
#include "game/map/passability.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"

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

void print_free(int cx, int cy) {
  for (int d = 1; d <= reach_x; ++d)
    for (int dy = -std::min(d, reach_y); dy <= std::min(d, reach_y); ++dy)
      for (int dx = -d; dx <= d; ++dx) {
        if (std::abs(dx) != d && std::abs(dy) != d) continue;
        if (open_block(cx + dx, cy + dy)) {
          std::printf("free %d %d %d %d\n", cx + dx, cy + dy, dx, dy);
          return;
        }
      }
  std::printf("free none\n");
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
  std::printf("at %d %d building %d kind %d at %d %d size %d %d cells %d\n", x, y, b, o.build, o.x, o.y, o.xw, o.yw,
              cells);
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
  int people = 0;
  for (int m = 1; m <= man.last; ++m)
    if (!man[m].name.empty()) people += 1;
  std::printf("islanders %d\n", people);

  const int cx = pixel_to_cell(my.x), cy = pixel_to_cell(my.y);
  std::printf("centre %d %d\n", cx, cy);
  print_free(cx, cy);
  if (argc == 4) print_at(std::atoi(argv[2]), std::atoi(argv[3]));
  return 0;
}
