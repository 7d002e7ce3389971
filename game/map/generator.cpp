/*
 * Builds a new island in map_d. The map starts as all land; sea is then cut from the borders, the
 * corners and three wandering channels, and a land patch is restored in the middle. Later passes
 * mark shores, scatter plants and ore, set herbs and mushrooms beside trees, add edge mountains
 * and clear the centre. The margin from island_size widens every border cut, and each pass reads
 * what earlier passes left, so their order matters.
 */
#include "game/map/generator.h"

#include <algorithm>

#include "game/catalogues/kinds.h"
#include "game/core/dev.h"
#include "game/core/messages.h"
#include "game/core/my.h"
#include "game/map/autotiles.h"
#include "game/map/cells.h"
#include "game/map/chips.h"
#include "game/map/renderer.h"
#include "platform/random.h"

namespace {
// The vegetation pass marks ore seeds that the deposit pass grows into iron ore.
constexpr int ore_seed = upper_chip::iron_ore_winter;

void make_sea(int x, int y) {
  map_d[x][y].chip = ground_chip::sea;
  map_d[x][y].chip2 = 0;
}

void carve_north_south_channel(int w, int step, int max_w) {
  // The centre column moves by a random step each row within 10..190, and the width stays within
  // 1..max_w. Cells from c - w / 2 to c + w / 2 become sea, so widths 4 and 5 both cut five cells.
  int c = random(180) + 20;
  for (int y = 0; y < map_rows; ++y) {
    c = std::clamp(c + random_difference(step, step), 10, 190);
    w = std::clamp(w + random_difference(2, 2), 1, max_w);
    for (int x = c - w / 2; x <= c + w / 2; ++x)
      if (x >= 0 && x < map_cols) make_sea(x, y);
  }
}

void scatter_plants(int m) {
  // A and B mark the outer band where ore seeds may fall. With m 20, A is 160 / 4 + 20 = 60 and B
  // is 80 * 3 / 10 + 20 = 44, so seeds fall only where x < 60, x > 139, y < 44 or y > 75.
  const int A = (200 - 2 * m) / 4 + m;
  const int B = (120 - 2 * m) * 3 / 10 + m;
  for (int x = 0; x < map_cols; ++x)
    for (int y = 0; y < map_rows; ++y) {
      tcell& c = map_d[x][y];
      if (c.chip != ground_chip::land) continue;
      c.chip2 = 0;
      // Later draws overwrite earlier ones, so a tree drawn last wins over grass, tree2 or rocks
      // drawn before it.
      if (random(8) == 0) c.chip2 = upper_chip::grass;
      if (random(16) == 0) c.chip2 = upper_chip::tree2;
      if (random(15) == 0) c.chip2 = upper_chip::rock;
      if (random(16) == 0) c.chip2 = upper_chip::rock2;
      if (random(8) == 0) c.chip2 = upper_chip::tree;
      if (x < A || x > 199 - A || y < B || y > 119 - B) {
        if (random(100) == 0) c.chip2 = ore_seed;
      }
    }
}

void grow_ore_deposits() {
  // The rows of reach 0, 1, 2, 1, 0 give a 13-cell diamond of ore on land around each seed. A seed
  // already covered by an earlier diamond in the scan has become ore and grows no diamond of its
  // own.
  static constexpr int reach[5] = {0, 1, 2, 1, 0};
  for (int x = 0; x < map_cols; ++x)
    for (int y = 0; y < map_rows; ++y) {
      if (map_d[x][y].chip2 != ore_seed) continue;
      for (int r = 0; r < 5; ++r) {
        int yy = y - 2 + r;
        for (int xx = x - reach[r]; xx <= x + reach[r]; ++xx)
          if (map_d[xx][yy].chip == ground_chip::land) map_d[xx][yy].chip2 = upper_chip::iron_ore;
      }
      map_d[x][y].chip2 = upper_chip::iron_ore;
    }
}

void plant_next_to_tree(int x, int y, int chip2) {
  static constexpr int dx[4] = {-1, 1, 0, 0};
  static constexpr int dy[4] = {0, 0, -1, 1};
  // One random side is tried; an occupied or non-land neighbour gets nothing.
  int d = random(4);
  tcell& n = map_d[x + dx[d]][y + dy[d]];
  if (n.chip2 == 0 && n.chip == ground_chip::land) n.chip2 = chip2;
}

void announce_island() {
  clear_messages();
  static const char* const crop_en[] = {"Tomato", "Grape", "Poteto"};
  static const char* const crop_ja[] = {"トマト", "葡萄", "じゃが芋"};
  int c = std::clamp(my.special_crop, 1, 3) - 1;
  add_message_color(std::string("Special product of this island: ") + crop_en[c],
                    std::string("この島の特産物：") + crop_ja[c], "yellow");
  if (my.friendly_animal == 0)
    add_message_color("Animal friendly for this island: Chicken", "この島で飼い易い動物：鶏", "yellow");
  else
    add_message_color("Animal friendly for this island: Cow", "この島の飼い易い動物：牛", "yellow");
  add_message("Is this island OK?", "この島でよろしいですか？");
}
}  // namespace

int get_map_size_value() {
  switch (my.island_size) {
    case -3: return 48;
    case -2: return 38;
    case -1: return 29;
    case 0: return 20;
    case 1: return 11;
    case 2: return 3;
    default: return 0;
  }
}

int get_culture_pop_base() {
  static constexpr int base[8] = {68, 64, 62, 60, 58, 56, 53, 50};
  if (my.play_level >= 1 && my.play_level <= 8) return base[my.play_level - 1];
  return 60;
}

void mark_coast_cells() {
  for (int x = 0; x < map_cols; ++x)
    for (int y = 0; y < map_rows; ++y) {
      if (map_d[x][y].chip != ground_chip::sea) continue;
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
          if (dx == 0 && dy == 0) continue;
          tcell& n = map_d[x + dx][y + dy];
          if (n.chip == ground_chip::land) n.chip = ground_chip::shore;
        }
    }
}

void make_edge_mountains(int m) {
  if (is_dev_mode()) add_message("reigin mountain maked.", "reigin mountain maked.");
  // With m 20, A is 160 * 3 / 20 + 20 = 44 and B is 80 / 4 + 20 = 40. Only plain land with no
  // building and no ruin in that band can take a mountain.
  const int A = (200 - 2 * m) * 3 / 20 + m;
  const int B = (120 - 2 * m) / 4 + m;
  // The flag is saved with the island, and a load that reads it as 0 makes the mountains again
  // through repair_edge_mountains.
  my.edge_mountains_done = 1;
  for (int x = 0; x < map_cols; ++x)
    for (int y = 0; y < map_rows; ++y) {
      tcell& c = map_d[x][y];
      if (c.chip != ground_chip::land || c.flug != 0 || c.ruin != 0) continue;
      if (!(x < A || x > 199 - A || y < B || y > 119 - B)) continue;
      if (random(60) == 0) c.chip2 = upper_chip::mountain;
    }
}

void make_island() {
  // These are drawn before load_chip_sets, which reads tree_variant to choose the tree pictures.
  my.tree_variant = random(3);
  my.special_crop = random(3) + 1;
  my.friendly_animal = random(2);

  load_chip_sets(0);
  make_auto_chips();

  const int m = get_map_size_value();
  for (int x = 0; x < map_cols; ++x)
    for (int y = 0; y < map_rows; ++y) {
      map_d[x][y].chip = ground_chip::land;
      map_d[x][y].chip2 = 0;
    }

  for (int y = 0; y < map_rows; ++y) {
    int w = random(4) + m + 2;
    for (int j = 0; j < w; ++j) {
      make_sea(j, y);
      make_sea(199 - j, y);
    }
  }
  for (int x = 0; x < map_cols; ++x) {
    int w = random(3) + m + 2;
    for (int j = 0; j < w; ++j) {
      make_sea(x, j);
      make_sea(x, 119 - j);
    }
  }
  // Cuts a triangle from each corner covering the cells where g + t <= 2m + 10; with m 20 that is
  // g + t <= 50.
  for (int g = 0; g <= 2 * m + 9; ++g)
    for (int t = 0; t <= 2 * m + 10 - g; ++t) {
      map_d[g][t].chip = ground_chip::sea;
      map_d[199 - g][t].chip = ground_chip::sea;
      map_d[199 - g][119 - t].chip = ground_chip::sea;
      map_d[g][119 - t].chip = ground_chip::sea;
    }

  carve_north_south_channel(10, 2, 12);
  carve_north_south_channel(5, 4, 15);

  {
    int c = random(100) + 20;
    int w = 4;
    for (int x = 0; x < map_cols; ++x) {
      c = std::clamp(c + random_difference(4, 4), 10, 110);
      w = std::clamp(w + random_difference(2, 2), 1, 12);
      for (int y = c - w / 2; y <= c + w / 2; ++y)
        if (y >= 0 && y < map_rows) make_sea(x, y);
    }
  }

  {
    int w = 1;
    for (int y = 40; y <= 80; ++y) {
      // The drift arguments swap at row 60, and w is kept at 0 or more. The patch becomes land
      // again even where the channels ran.
      w += y < 60 ? random_difference(5, 2) : random_difference(2, 5);
      w = std::max(w, 0);
      for (int x = 100 - w / 2; x <= 100 + w / 2; ++x) {
        if (x < 0 || x >= map_cols) continue;
        map_d[x][y].chip = ground_chip::land;
        map_d[x][y].chip2 = 0;
      }
    }
  }

  mark_coast_cells();
  scatter_plants(m);
  grow_ore_deposits();
  for (int x = 0; x < map_cols; ++x)
    for (int y = 0; y < map_rows; ++y) {
      if (map_d[x][y].chip2 != upper_chip::tree) continue;
      plant_next_to_tree(x, y, upper_chip::herbs);
      plant_next_to_tree(x, y, upper_chip::mushrooms);
    }
  make_edge_mountains(m);
  for (int x = 96; x <= 104; ++x)
    for (int y = 56; y <= 62; ++y) map_d[x][y].chip2 = 0;

  redraw_map();
  announce_island();
}
