// Reads an island file the way the game does and prints what a checker needs:
//   islanders N
//   centre X Y                  the cell in the middle of the saved view, where a
//                               click at the window's centre lands
//   view X Y                    that middle in map pixels
//   free X Y DX DY              a cell near it, DX DY cells from it, with plain
//                               open land in the 3 x 3 cells from it and no
//                               islander on or just below them (or "free none")
//   free2 X Y DX DY             another such block, clear of the first by a cell
//   house X Y DX DY             the cell nearest the middle, in the same reach,
//                               where a SMALL HOUSE may be placed, with no
//                               building on the cell to its right and no islander
//                               on or beside the two (or "house none")
//   rock X Y DX DY              the rocks in the same reach, nearest the middle
//                               first (or "rock none")
//   time T                      the calendar as one growing number (year, season,
//                               day, hour)
//   alive N                     islanders living
//   man M X Y job J work WX WY  each living islander's slot, map position, job
//                               and the cell his work centres on
//   stored N                    goods kept in finished buildings, storage
//                               areas included
//   held_kinds N                usable item kinds held (the game menu's USE ITEM
//                               shows when it is above 0)
// and, given a cell X Y, the building standing there:
//   at X Y building none
//   at X Y building B kind K at X Y size W H cells C stage S exp E done D materials M
// with C the number of its footprint cells that name it on the map, S E D its
// construction stage, points and finished flag, M the materials delivered to it
// while it is being built.
// Exits 1 when the file cannot be read.
//
// Given --profile and a my.dat, prints what the player's profile changes in the
// menus instead:
//   achievements N              1 once any achievement is done (OPTION then
//                               lists Achievement)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/ui/menus/refresh.h"
#include "game/core/core.h"
#include "game/map/cells.h"
#include "game/map/island_file.h"
#include "game/map/passability.h"
#include "game/shell/profile.h"
#include "game/ui/map/map_cursor.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/town/stores.h"

namespace {
// How far from the centre a free cell is looked for: the cells shown around
// the middle of the window, clear of the log and the panels in its corners.
constexpr int reach_x = 7;
constexpr int reach_y = 3;
constexpr int block = 3;

bool open_land(int x, int y) {
  if (!in_game_area(x, y)) return false;
  const tcell& c = map_d[x][y];
  return c.chip == ground_chip::land && c.chip2 == 0 && c.flug == 0 && map_tuuka_ground(x, y) == 0 &&
         !is_found_ruin_at(x, y);
}

// A click on cells x..x+w-1, y..y+h-1 must find the land, not an islander: none
// stands on them, beside them or in the row below (his picture reaches up into
// the cell above).
bool islander_near(int x, int y, int w, int h) {
  for (int m = 1; m <= man.last; ++m) {
    if (man[m].name.empty() || man[m].dead != 0) continue;
    const int mx = pixel_to_cell(man[m].x), my_ = pixel_to_cell(man[m].y);
    if (mx >= x - 1 && mx <= x + w && my_ >= y && my_ <= y + h) return true;
  }
  return false;
}

bool open_block(int x, int y) {
  for (int i = 0; i < block; ++i)
    for (int j = 0; j < block; ++j)
      if (!open_land(x + i, y + j)) return false;
  return !islander_near(x, y, block, block);
}

bool rock_at(int x, int y) {
  if (!in_game_area(x, y)) return false;
  const int c = map_d[x][y].chip2;
  return c == upper_chip::rock || c == upper_chip::rock2;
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

// The cells around the centre that `found` takes, nearest first, up to `most`.
template <class Found>
void print_nearest(const char* what, int cx, int cy, int most, Found found) {
  int n = 0;
  for (int d = 0; d <= reach_x; ++d)
    for (int dy = -std::min(d, reach_y); dy <= std::min(d, reach_y); ++dy)
      for (int dx = -d; dx <= d; ++dx) {
        if (std::abs(dx) != d && std::abs(dy) != d) continue;
        if (n == most || !found(cx + dx, cy + dy)) continue;
        std::printf("%s %d %d %d %d\n", what, cx + dx, cy + dy, dx, dy);
        n += 1;
      }
  if (n == 0) std::printf("%s none\n", what);
}

bool house_spot(int x, int y) {
  if (!in_game_area(x + 1, y) || !placement_allowed(build_kind::small_house, x, y)) return false;
  if (map_d[x + 1][y].flug != 0 || is_found_ruin_at(x + 1, y)) return false;
  return !islander_near(x, y, 2, 1);
}

// What a building site has been brought so far (its slots hold the materials).
int delivered(const tobj& o) {
  if (o.done >= 1) return 0;
  int n = 0;
  for (int s = 0; s <= 4; ++s) n += std::max(0, o.item_num[s]);
  return n;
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
  std::printf("at %d %d building %d kind %d at %d %d size %d %d cells %d stage %d exp %d done %d materials %d\n", x, y, b,
              int{o.build}, o.x, o.y, o.xw, o.yw, cells, o.stage, o.build_exp, o.done, delivered(o));
}
int print_profile(const char* path) {
  std::ifstream in(path);
  if (!in) return 1;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  std::string damage;
  if (!profile_from_lines(lines, &damage)) {
    std::fprintf(stderr, "damaged: %s\n", damage.c_str());
    return 1;
  }
  std::printf("achievements %d\n", my.achieve_any != 0 ? 1 : 0);
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--profile") return print_profile(argv[2]);
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr,
                 "usage: wrendle_island_check <island file> [<cell x> <cell y>]\n"
                 "       wrendle_island_check --profile <my.dat>\n");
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
    if (!man[m].name.empty() && man[m].dead == 0)
      std::printf("man %d %d %d job %d work %d %d\n", m, man[m].x, man[m].y, man[m].job, man[m].work_cx, man[m].work_cy);
  std::printf("time %lld\n", ((static_cast<long long>(my.year) * 10 + my.season) * 100 + my.day) * 100 + my.hour);
  std::printf("stored %d\n", stored_goods());
  init_build_item_tables();
  std::printf("held_kinds %d\n", count_held_item_kinds());

  const int cx = pixel_to_cell(my.x), cy = pixel_to_cell(my.y);
  std::printf("centre %d %d\n", cx, cy);
  std::printf("view %d %d\n", my.x, my.y);
  print_free(cx, cy);
  print_nearest("house", cx, cy, 1, house_spot);
  print_nearest("rock", cx, cy, 100, rock_at);
  if (argc == 4) print_at(std::atoi(argv[2]), std::atoi(argv[3]));
  return 0;
}
