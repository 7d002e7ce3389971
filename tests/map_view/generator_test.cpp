// The island generator with fixed seeds: coasts by size setting, shore marking,
// where ore, mountains and plants may lie, and the start area.
#include "game/map/generator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/catalogues/kinds.h"
#include "game/core/dev.h"
#include "game/core/messages.h"
#include "game/core/my.h"
#include "game/map/cells.h"
#include "platform/random.h"
#include "tests/map_view/fixture.h"

namespace {

// Runs on the fixture's all-sea map with its synthetic assets.
class Generator : public mapfix::MapWorld {};

// Island size settings -3..2 map to margins 48 down to 3, while 3 and -4 fall outside the table
// and give 0. Play levels 1..8 give culture bases 68 down to 50, and 0 and 9 both give 60.
TEST_F(Generator, SizeAndPlayLevelTables) {
  const int sizes[][2] = {{-3, 48}, {-2, 38}, {-1, 29}, {0, 20}, {1, 11}, {2, 3}, {3, 0}, {-4, 0}};
  for (auto& s : sizes) {
    my.island_size = s[0];
    EXPECT_EQ(get_map_size_value(), s[1]) << s[0];
  }
  const int levels[][2] = {{1, 68}, {2, 64}, {3, 62}, {4, 60}, {5, 58}, {6, 56}, {7, 53}, {8, 50}, {0, 60}, {9, 60}};
  for (auto& l : levels) {
    my.play_level = l[0];
    EXPECT_EQ(get_culture_pop_base(), l[1]) << l[0];
  }
}

// True when any of the eight neighbours inside the game area is sea; neighbours outside the area
// are skipped, so a corner cell checks only three.
bool near_sea(int x, int y) {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if ((dx || dy) && MapCells::in_game(x + dx, y + dy) && map_d[x + dx][y + dy].chip == ground_chip::sea)
        return true;
  return false;
}

TEST_F(Generator, IslandsKeepTheirRulesForEverySizeAndSeed) {
  // Size 5 lies past the range of the size table.
  for (int size : {-3, -2, -1, 0, 1, 2, 5}) {
    for (uint32_t seed : {1u, 7u, 2024u}) {
      SCOPED_TRACE("size " + std::to_string(size) + " seed " + std::to_string(seed));
      map_d.clear_game_area();
      my.island_size = size;
      rng().seed(seed);
      make_island();
      const int m = get_map_size_value();
      // A and B bound the central rectangle that edge mountains avoid; for size 0 the margin m is
      // 20, so A = 160 * 3 / 20 + 20 = 44 and B = 80 / 4 + 20 = 40.
      const int A = (200 - 2 * m) * 3 / 20 + m, B = (120 - 2 * m) / 4 + m;
      int land = 0, trees = 0;
      for (int x = 0; x < map_cols; ++x)
        for (int y = 0; y < map_rows; ++y) {
          const tcell& c = map_d[x][y];
          const std::string at = std::to_string(x) + "," + std::to_string(y);
          // The outer rows and columns are always sea; so is the margin band
          // east and west, and north and south outside the central land rows.
          const bool band = x < m + 2 || x > 197 - m || ((y < m + 2 || y > 117 - m) && (y < 40 || y > 80));
          // With m = 20 the band covers columns 0..21 and 178..199.
          ASSERT_TRUE(!band || c.chip == ground_chip::sea) << at;
          ASSERT_TRUE(c.chip == ground_chip::sea || c.chip == ground_chip::land || c.chip == ground_chip::shore) << at;
          ASSERT_TRUE(c.chip != ground_chip::sea || c.chip2 == 0) << at;
          // Shore must touch sea and plain land must not, which shows that coast marking reached
          // every cell.
          ASSERT_TRUE(c.chip != ground_chip::shore || near_sea(x, y)) << at;
          ASSERT_TRUE(c.chip != ground_chip::land || !near_sea(x, y)) << at;
          land += c.chip == ground_chip::land;
          // Ore and mountains only on plain land; no ore seed is left over.
          ASSERT_TRUE((c.chip2 != upper_chip::iron_ore && c.chip2 != upper_chip::mountain) ||
                      c.chip == ground_chip::land)
              << at;
          ASSERT_NE(c.chip2, upper_chip::iron_ore_winter) << at;  // no ore seed is left
          // A mountain must lie outside the central rectangle on at least one axis.
          ASSERT_TRUE(c.chip2 != upper_chip::mountain || x < A || x > 199 - A || y < B || y > 119 - B) << at;
          trees += c.chip2 == upper_chip::tree;
          const bool start_area = x >= 96 && x <= 104 && y >= 56 && y <= 62;
          ASSERT_TRUE(!start_area || c.chip2 == 0) << at;
        }
      // The central land always reaches column 100 on rows 40..80.
      for (int y = 40; y <= 80; ++y) ASSERT_NE(map_d[100][y].chip, ground_chip::sea) << y;
      // Every size and seed must still leave some land and some trees, and must mark the edge
      // mountain pass as done.
      EXPECT_GT(land, 0);
      EXPECT_GT(trees, 0);
      EXPECT_EQ(my.edge_mountains_done, 1);
      // The margin is left alone.
      EXPECT_EQ(map_d[-1][50].chip, ground_chip::sea);
      EXPECT_EQ(map_d[200][50].chip2, 0);
    }
  }
}

TEST_F(Generator, SameSeedSameIslandAndTheFirstDrawsAreTheCharacteristics) {
  my.island_size = 0;
  rng().seed(99);
  const uint64_t before = rng().draws();
  make_island();
  std::vector<int> first;
  for (int x = 0; x < map_cols; ++x)
    for (int y = 0; y < map_rows; ++y) first.push_back(map_d[x][y].chip * 100 + map_d[x][y].chip2);
  // draws() is a running count, so this difference isolates the draws of one generation; the
  // second run must use exactly as many.
  const uint64_t draws = rng().draws() - before;
  map_d.clear_game_area();
  rng().seed(99);
  make_island();
  std::vector<int> second;
  for (int x = 0; x < map_cols; ++x)
    for (int y = 0; y < map_rows; ++y) second.push_back(map_d[x][y].chip * 100 + map_d[x][y].chip2);
  EXPECT_EQ(first, second);
  EXPECT_EQ(rng().draws() - before, 2 * draws);

  struct Case {
    int tree, crop, animal;
    const char* crop_line;
    const char* animal_line;
  };
  const Case cases[] = {
      {0, 0, 0, "Special product of this island: Tomato", "Animal friendly for this island: Chicken"},
      {2, 1, 1, "Special product of this island: Grape", "Animal friendly for this island: Cow"},
      {1, 2, 0, "Special product of this island: Poteto", "Animal friendly for this island: Chicken"},
  };
  for (const Case& c : cases) {
    // The scripted values feed the first three draws of make_island: tree variant, crop and
    // animal, in that order; the crop is stored one higher.
    rng().script({c.tree, c.crop, c.animal});
    make_island();
    EXPECT_EQ(my.tree_variant, c.tree);
    EXPECT_EQ(my.special_crop, c.crop + 1);
    EXPECT_EQ(my.friendly_animal, c.animal);
    // Entries 0..2 hold the three generation lines, and entry 3 stays empty.
    EXPECT_EQ(msg_log[0].text, "Is this island OK?");
    EXPECT_EQ(msg_log[0].color, message_color_code("silver"));
    EXPECT_EQ(msg_log[1].text, c.animal_line);
    EXPECT_EQ(msg_log[1].color, message_color_code("yellow"));
    EXPECT_EQ(msg_log[2].text, c.crop_line);
    EXPECT_EQ(msg_log[3].text, "");
  }
}

TEST_F(Generator, EdgeMountainsSkipBuildingsRuinsAndTheCentre) {
  for (int x = 0; x < map_cols; ++x)
    for (int y = 0; y < map_rows; ++y) map_d[x][y].chip = ground_chip::land;
  map_d[0][0].flug = 1;
  map_d[1][0].ruin = 1;
  map_d[2][0].chip = ground_chip::shore;
  // Every draw says yes: each eligible cell gets a mountain.
  rng().script(std::deque<int>(200 * 120, 0));
  make_edge_mountains(20);
  // With m = 20 the avoided rectangle is columns 44..155 and rows 40..79 inclusive, and the checks
  // below probe both sides of its corners; the flagged, ruin and shore cells stay bare even though
  // every draw says yes.
  const int A = 160 * 3 / 20 + 20, B = 80 / 4 + 20;
  EXPECT_EQ(map_d[0][0].chip2, 0);
  EXPECT_EQ(map_d[1][0].chip2, 0);
  EXPECT_EQ(map_d[2][0].chip2, 0);
  EXPECT_EQ(map_d[3][0].chip2, upper_chip::mountain);
  EXPECT_EQ(map_d[A - 1][B].chip2, upper_chip::mountain);
  EXPECT_EQ(map_d[A][B].chip2, 0);
  EXPECT_EQ(map_d[199 - A][119 - B].chip2, 0);
  EXPECT_EQ(map_d[199 - A + 1][119 - B].chip2, upper_chip::mountain);
  EXPECT_EQ(map_d[100][119 - B + 1].chip2, upper_chip::mountain);

  // The developer sees a plain log line; a player sees nothing.
  clear_messages();
  make_edge_mountains(20);
  EXPECT_EQ(msg_log[0].text, "");
  my.player_id = developer_code();
  make_edge_mountains(20);
  EXPECT_EQ(msg_log[0].text, "reigin mountain maked.");
  EXPECT_EQ(msg_log[0].color, message_color_code("silver"));
}

TEST_F(Generator, CoastMarkingTurnsLandBesideTheSeaIntoShore) {
  for (int x = 0; x < map_cols; ++x)
    for (int y = 0; y < map_rows; ++y) map_d[x][y].chip = ground_chip::land;
  map_d[50][50].chip = ground_chip::sea;
  map_d[52][50].chip = ground_chip::road;  // a road is not plain land
  map_d[0][0].chip = ground_chip::sea;
  mark_coast_cells();
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (dx || dy) {
        EXPECT_EQ(map_d[50 + dx][50 + dy].chip, ground_chip::shore);
      }
  EXPECT_EQ(map_d[52][50].chip, ground_chip::road);
  // (52, 51) lies two columns from the sea cell, outside its ring of neighbours, so it stays land.
  EXPECT_EQ(map_d[52][51].chip, ground_chip::land);
  // The corner sea cell (0, 0) turns (1, 1) into shore, while the margin cell (-1, -1) is left as
  // sea.
  EXPECT_EQ(map_d[1][1].chip, ground_chip::shore);
  EXPECT_EQ(map_d[-1][-1].chip, ground_chip::sea);
}

}  // namespace
