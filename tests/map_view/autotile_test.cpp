// Autotile variants: every neighbour mask, built from sheets whose pixels name
// their own coordinates, so each quarter, half and mirror shows where it came from.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "game/catalogues/kinds.h"
#include "game/map/autotiles.h"
#include "game/map/cells.h"
#include "game/map/chips.h"
#include "game/sim/town/obj.h"
#include "tests/map_view/fixture.h"

namespace {
using mapfix::coordinate_sheet;
using mapfix::decode_sheet_pixel;

enum : int { U = 1, D = 2, L = 4, R = 8, UL = 16, UR = 32, DL = 64, DR = 128 };

// The variant table as the artist's sheet layout describes it: which edges and
// corners match, and how the picture is assembled.
struct Piece {
  char kind;  // W whole, T/B/l/r halves, 1..4 quarters TL TR BL BR, M mirror, F flip, H half turn
  int a, b;
};
struct Row {
  int edges, corners;
  std::vector<Piece> pieces;
};
const Row table[48] = {
    {},
    {U | D | L | R, UL | UR | DL | DR, {{'W', 8, 24}}},
    {U | D | L | R, UR | DL | DR, {{'W', 8, 24}, {'1', 16, 0}}},
    {U | D | L | R, UL | DL | DR, {{'M', 2, 0}}},
    {U | D | L | R, UL | UR | DR, {{'F', 2, 0}}},
    {U | D | L | R, UL | UR | DL, {{'M', 4, 0}}},
    {U | D | L | R, DL | DR, {{'W', 8, 24}, {'T', 16, 0}}},
    {U | D | L | R, UL | UR, {{'F', 6, 0}}},
    {U | D | L | R, UR | DR, {{'W', 8, 24}, {'l', 16, 0}}},
    {U | D | L | R, UL | DL, {{'M', 8, 0}}},
    {U | D | L | R, UR | DL, {{'W', 8, 24}, {'1', 16, 0}, {'4', 24, 8}}},
    {U | D | L | R, UL | DR, {{'M', 10, 0}}},
    {U | D | L | R, DR, {{'W', 16, 0}, {'4', 16, 32}}},
    {U | D | L | R, DL, {{'M', 12, 0}}},
    {U | D | L | R, UR, {{'H', 13, 0}}},
    {U | D | L | R, UL, {{'M', 14, 0}}},
    {U | D | L | R, 0, {{'W', 16, 0}}},
    {D | L | R, DL | DR, {{'W', 8, 16}}},
    {D | L | R, DR, {{'F', 22, 0}}},
    {D | L | R, DL, {{'W', 8, 16}, {'4', 24, 8}}},
    {D | L | R, 0, {{'F', 24, 0}}},
    {U | L | R, UL | UR, {{'W', 8, 32}}},
    {U | L | R, UR, {{'M', 23, 0}}},
    {U | L | R, UL, {{'W', 8, 32}, {'2', 24, 0}}},
    {U | L | R, 0, {{'W', 8, 32}, {'T', 16, 0}}},
    {U | D | R, UR | DR, {{'M', 29, 0}}},
    {U | D | R, DR, {{'F', 27, 0}}},
    {U | D | R, UR, {{'M', 31, 0}}},
    {U | D | R, 0, {{'M', 32, 0}}},
    {U | D | L, UL | DL, {{'W', 16, 24}}},
    {U | D | L, DL, {{'F', 31, 0}}},
    {U | D | L, UL, {{'W', 16, 24}, {'3', 16, 8}}},
    {U | D | L, 0, {{'r', 24, 24}, {'1', 16, 0}, {'3', 16, 8}}},
    {D | R, DR, {{'W', 0, 16}}},
    {D | R, 0, {{'M', 36, 0}}},
    {D | L, DL, {{'W', 16, 16}}},
    {D | L, 0, {{'H', 38, 0}}},
    {U | R, UR, {{'M', 39, 0}}},
    {U | R, 0, {{'M', 40, 0}}},
    {U | L, UL, {{'W', 16, 32}}},
    {U | L, 0, {{'W', 16, 32}, {'1', 16, 0}}},
    {U | D, 0, {{'l', 0, 24}, {'r', 24, 24}}},
    {L | R, 0, {{'T', 8, 16}, {'B', 8, 40}}},
    {U, 0, {{'l', 0, 32}, {'r', 24, 32}}},
    {D, 0, {{'l', 0, 16}, {'r', 24, 16}}},
    {L, 0, {{'M', 46, 0}}},
    {R, 0, {{'T', 0, 16}, {'B', 0, 40}}},
    {0, 0, {{'W', 0, 0}}},
};

// Sheet pixel that variant v shows at (c, r), following the assembly backwards.
std::pair<int, int> source_of(int v, int c, int r) {
  std::pair<int, int> found{-1, -1};
  for (const Piece& p : table[v].pieces) {
    int x0 = 0, y0 = 0, w = 16, h = 16;
    switch (p.kind) {
      case 'M': found = source_of(p.a, 15 - c, r); continue;
      case 'F': found = source_of(p.a, c, 15 - r); continue;
      case 'H': found = source_of(p.a, 15 - c, 15 - r); continue;
      case 'T': h = 8; break;
      case 'B': y0 = 8, h = 8; break;
      case 'l': w = 8; break;
      case 'r': x0 = 8, w = 8; break;
      case '1': w = h = 8; break;
      case '2': x0 = 8, w = h = 8; break;
      case '3': y0 = 8, w = h = 8; break;
      case '4': x0 = y0 = 8, w = h = 8; break;
      default: break;
    }
    if (c >= x0 && c < x0 + w && r >= y0 && r < y0 + h) found = {p.a + c - x0, p.b + r - y0};
  }
  return found;
}

int expected_variant(int mask) {
  int e = mask & 15, c = 0;
  if ((mask & UL) && (e & U) && (e & L)) c |= UL;
  if ((mask & UR) && (e & U) && (e & R)) c |= UR;
  if ((mask & DL) && (e & D) && (e & L)) c |= DL;
  if ((mask & DR) && (e & D) && (e & R)) c |= DR;
  for (int v = 1; v <= 47; ++v)
    if (table[v].edges == e && table[v].corners == c) return v;
  return 0;
}

// Compares a 16 x 16 picture with what variant v must show of sheet `tag`.
::testing::AssertionResult shows_variant(const Bitmap& pic, int px, int py, int v, int tag) {
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 16; ++c) {
      auto want = source_of(v, c, r);
      int sx, sy, t;
      if (!decode_sheet_pixel(pic.pixel(px + c, py + r), sx, sy, t) || t != tag || sx != want.first ||
          sy != want.second)
        return ::testing::AssertionFailure() << "variant " << v << " pixel (" << c << "," << r << ") shows ("
                                             << sx << "," << sy << ") tag " << t << ", wants (" << want.first
                                             << "," << want.second << ")";
    }
  return ::testing::AssertionSuccess();
}

const int dx8[8] = {0, 0, -1, 1, -1, 1, -1, 1};
const int dy8[8] = {-1, 1, 0, 0, -1, -1, 1, 1};

class Autotiles : public mapfix::MapWorld {};

TEST_F(Autotiles, EveryVariantIsAssembledFromItsSheetPieces) {
  AutoPool pool;
  for (auto& b : pool) b = Bitmap(16, 16, colors::white);
  build_auto_variants(coordinate_sheet(7), pool);
  for (int v = 1; v <= 47; ++v) EXPECT_TRUE(shows_variant(pool[v], 0, 0, v, 7));
}

// For each family, all 256 neighbour masks around one cell pick the variant the
// table names and draw it into the map image.
TEST_F(Autotiles, EveryNeighbourMaskDrawsItsVariant) {
  struct Family {
    AutoPool* pool;
    int chip;
    int member;     // ground chip of a matching neighbour
    int non_member; // ground chip of another neighbour
    int tag;
  };
  init_auto_pools();
  Family families[] = {
      {&auto_sea_pic, 0, 8, 1, 11},  {&auto_hill_pic, 1, 6, 12, 22}, {&auto_road_pic, 3, 29, 1, 33},
      {&auto_road2_pic, 28, 3, 1, 44}, {&auto_road3_pic, 29, 28, 1, 55}, {&auto_rail_pic, 31, 7, 1, 66},
  };
  for (const Family& f : families) {
    build_auto_variants(coordinate_sheet(f.tag), *f.pool);
    for (int mask = 0; mask < 256; ++mask) {
      const int x = 50, y = 40;
      for (int yy = y - 2; yy <= y + 2; ++yy)
        for (int xx = x - 2; xx <= x + 2; ++xx) map_d[xx][yy] = tcell{};
      // Land around, so that a road never touches the sea.
      for (int yy = y - 2; yy <= y + 2; ++yy)
        for (int xx = x - 2; xx <= x + 2; ++xx) map_d[xx][yy].chip = ground_chip::land;
      map_d[x][y].chip = f.chip;
      for (int n = 0; n < 8; ++n) map_d[x + dx8[n]][y + dy8[n]].chip = (mask >> n & 1) ? f.member : f.non_member;
      draw_auto_chip(f.chip, x, y);
      int v = expected_variant(mask);
      ASSERT_EQ(auto_variant(mask), v) << "mask " << mask;
      // A road away from the sea covers its land variant completely.
      ASSERT_TRUE(shows_variant(map_image(), x * 16, y * 16, v, f.tag)) << "chip " << f.chip << " mask " << mask;
    }
  }
}

TEST_F(Autotiles, NamedCasesAtTheEdgesAndBesideWater) {
  init_auto_pools();
  build_auto_variants(coordinate_sheet(11), auto_sea_pic);
  build_auto_variants(coordinate_sheet(22), auto_hill_pic);
  build_auto_variants(coordinate_sheet(33), auto_road_pic);
  build_auto_variants(coordinate_sheet(66), auto_rail_pic);
  for (int x = 0; x < map_cols; ++x)
    for (int y = 0; y < map_rows; ++y) map_d[x][y].chip = ground_chip::land;

  // A lone sea cell shows the sheet's first square; the open sea the interior.
  map_d[60][60].chip = ground_chip::sea;
  draw_auto_chip(0, 60, 60);
  EXPECT_TRUE(shows_variant(map_image(), 960, 960, 47, 11));
  for (int x = 70; x <= 72; ++x)
    for (int y = 70; y <= 72; ++y) map_d[x][y].chip = ground_chip::sea;
  draw_auto_chip(0, 71, 71);
  EXPECT_TRUE(shows_variant(map_image(), 71 * 16, 71 * 16, 1, 11));

  // Land everywhere but up-left: the inner corner.
  map_d[29][29].chip = ground_chip::sea;
  draw_auto_chip(1, 30, 30);
  EXPECT_TRUE(shows_variant(map_image(), 480, 480, 2, 22));

  // Only U and UL are land: the corner is ignored, variant 43.
  for (int x = 39; x <= 41; ++x)
    for (int y = 39; y <= 41; ++y) map_d[x][y].chip = ground_chip::sea;
  map_d[40][40].chip = ground_chip::land;
  map_d[40][39].chip = ground_chip::land;
  map_d[39][39].chip = ground_chip::land;
  draw_auto_chip(1, 40, 40);
  EXPECT_TRUE(shows_variant(map_image(), 640, 640, 43, 22));

  // Sea in column 0 reads its left neighbours from column 0 itself.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 2; ++x) map_d[x][y].chip = ground_chip::sea;
  draw_auto_chip(0, 0, 1);
  EXPECT_TRUE(shows_variant(map_image(), 0, 16, 1, 11));
  // Land in column 0 sees the blank margin: a coast edge along the border.
  for (int y = 10; y < 13; ++y)
    for (int x = 0; x < 2; ++x) map_d[x][y].chip = ground_chip::land;
  draw_auto_chip(1, 0, 11);
  EXPECT_TRUE(shows_variant(map_image(), 0, 16 * 11, 25, 22));

  // An irrigation work counts as water for the land beside it.
  obj[5].name = "Irrigation";
  obj[5].build = build_kind::irrigation;
  map_d[101][100].flug = 5;
  EXPECT_EQ(is_land_chip(101, 100), 0);
  draw_auto_chip(1, 100, 100);
  EXPECT_TRUE(shows_variant(map_image(), 1600, 1600, 29, 22));
}

TEST_F(Autotiles, RoadBesideABridgeLetsTheCoastThroughAndRailJoinsIt) {
  init_auto_pools();
  build_auto_variants(coordinate_sheet(22), auto_hill_pic);
  build_auto_variants(coordinate_sheet(66), auto_rail_pic);
  // A road sheet with see-through holes; every square's bottom-left pixel is one.
  Bitmap road = coordinate_sheet(33);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 32; ++x)
      if ((x + y) % 2 == 1) road.set_pixel(x, y, mapfix::key);
  build_auto_variants(road, auto_road_pic);
  for (int x = 0; x < map_cols; ++x)
    for (int y = 0; y < map_rows; ++y) map_d[x][y].chip = ground_chip::land;
  map_d[20][20].chip = ground_chip::road;
  map_d[21][20].chip = ground_chip::bridge_row;  // bridge
  draw_auto_chip(3, 20, 20);
  EXPECT_TRUE(auto_road_pic[auto_variant(0)].transparent);
  // Wherever the road picture is see-through, the land variant under it shows.
  int land_v = auto_variant(U | D | L | UL | DL);  // R is the bridge: not land
  int through = 0, road_px = 0;
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 16; ++c) {
      int sx, sy, t;
      ASSERT_TRUE(decode_sheet_pixel(map_image().pixel(320 + c, 320 + r), sx, sy, t));
      auto want = source_of(t == 22 ? land_v : auto_variant(0), c, r);
      EXPECT_EQ(sx, want.first);
      EXPECT_EQ(sy, want.second);
      (t == 22 ? through : road_px) += 1;
    }
  EXPECT_EQ(through, 128);
  EXPECT_EQ(road_px, 128);

  map_d[30][30].chip = ground_chip::rail;
  map_d[31][30].chip = ground_chip::bridge_column;
  draw_auto_chip(31, 30, 30);
  EXPECT_TRUE(shows_variant(map_image(), 480, 480, 46, 66));
}

TEST_F(Autotiles, PredicatesReadTheMargin) {
  struct Case {
    int chip;
    int sea, land, road, rail, shore;
  };
  const Case cases[] = {
      {0, 1, 0, 0, 0, 0},  {1, 0, 1, 0, 0, 0},  {3, 0, 1, 1, 0, 0},  {4, 0, 1, 0, 0, 0},  {5, 0, 0, 0, 0, 1},
      {6, 0, 1, 0, 0, 0},  {7, 1, 0, 0, 1, 0},  {8, 1, 0, 0, 1, 0},  {10, 0, 0, 0, 0, 1}, {11, 0, 0, 0, 0, 1},
      {12, 0, 0, 0, 0, 1}, {19, 0, 1, 0, 0, 0}, {28, 0, 1, 1, 0, 0}, {29, 0, 1, 1, 0, 0}, {31, 0, 1, 0, 1, 0},
  };
  for (const Case& k : cases) {
    map_d[10][10].chip = k.chip;
    EXPECT_EQ(is_sea_chip(10, 10), k.sea) << k.chip;
    EXPECT_EQ(is_land_chip(10, 10), k.land) << k.chip;
    EXPECT_EQ(is_road_chip(10, 10), k.road) << k.chip;
    EXPECT_EQ(is_rail_chip(10, 10), k.rail) << k.chip;
    EXPECT_EQ(is_shore_chip(10, 10), k.shore) << k.chip;
  }
  // is_sea_chip clamps to the game area; the others read the blank margin.
  map_d[0][5].chip = ground_chip::land;
  EXPECT_EQ(is_sea_chip(-1, 5), 0);
  EXPECT_EQ(is_land_chip(-1, 5), 0);
  map_d[199][119].chip = ground_chip::road;
  EXPECT_EQ(is_sea_chip(250, 300), 0);
  EXPECT_EQ(is_road_chip(200, 119), 0);
}

}  // namespace
