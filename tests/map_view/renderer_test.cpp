// The cell renderer: terrain with seasons, crops and flowers, buildings from
// their anchor, found ruins, and the full redraw.
#include "game/map/renderer.h"

#include <gtest/gtest.h>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/my.h"
#include "game/map/autotiles.h"
#include "game/map/cells.h"
#include "game/map/chips.h"
#include "game/shell/form.h"
#include "game/sim/town/obj.h"
#include "platform/canvas.h"
#include "tests/map_view/fixture.h"

namespace {
using mapfix::write_picture;

// Kinds the tests give their own pictures and classes; what the game calls them plays no part.
constexpr int crop_kind = 60;
constexpr int house_kind = 70;
constexpr int yard_kind = 71;

class Renderer : public mapfix::MapWorld {
 protected:
  void SetUp() override {
    MapWorld::SetUp();
    load_chip_sets(0);
    make_auto_chips();
    for (int x = 0; x < map_cols; ++x)
      for (int y = 0; y < map_rows; ++y) map_d[x][y].chip = ground_chip::land;
  }
  // Colour at the centre mark of cell (x, y) (where the named test pictures paint).
  static Color mark(int x, int y) { return map_image().pixel(x * 16 + 7, y * 16 + 7); }
};

TEST_F(Renderer, SeasonalUpperChips) {
  struct Case {
    int u, season, shown;
  };
  const Case cases[] = {{9, 1, 9},   {9, 2, 9},   {9, 3, 7},   {9, 4, 8},   {10, 3, 10}, {10, 4, 11},
                        {13, 4, 12}, {13, 2, 13}, {17, 3, 17}, {17, 4, 18}, {16, 4, 16}, {2, 4, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(seasonal_chip2(c.u, c.season), c.shown) << c.u << " season " << c.season;
    my.season = c.season;
    map_d[20][20].chip2 = c.u;
    redraw_cell(20, 20);
    EXPECT_EQ(map_image().pixel(20 * 16 + 7, 20 * 16 + 7), chip2_pic[c.shown].pixel(7, 7)) << c.u;
    // Outside the chip's see-through key the land shows.
    EXPECT_EQ(map_image().pixel(20 * 16, 20 * 16 + 15), auto_hill_pic[1].pixel(0, 15));
  }
}

TEST_F(Renderer, CropStageByGrowth) {
  build_table[crop_kind].pic = {"", "", "", "", "c4.bmp", "c5.bmp", "c6.bmp", "c7.bmp"};
  struct Case {
    int t, g;
    const char* pic;
  };
  const Case cases[] = {{30, 0, "c4.bmp"},  {30, 9, "c4.bmp"},  {30, 10, "c5.bmp"}, {30, 19, "c5.bmp"},
                        {30, 20, "c6.bmp"}, {30, 28, "c6.bmp"}, {30, 29, "c7.bmp"}, {30, 99, "c7.bmp"},
                        {2, 0, "c6.bmp"},   {2, 1, "c7.bmp"},   {4, 0, "c4.bmp"},   {4, 1, "c5.bmp"},
                        {4, 2, "c6.bmp"},   {4, 3, "c7.bmp"}};
  for (const Case& c : cases) EXPECT_EQ(crop_stage_picture(crop_kind, c.t, c.g), c.pic) << c.t << " " << c.g;
}

TEST_F(Renderer, FieldCellsDrawTheirCropOrNothing) {
  // A catalogue whose one crop kind grows on upper chip 14.
  for (int k = 1; k <= build_table.last; ++k) blank_kind(k);
  build_table[crop_kind].chip = ground_chip::field;
  build_table[crop_kind].chip2 = upper_chip::apple_tree;
  for (int i = 4; i <= 7; ++i) build_table[crop_kind].pic[i] = "crop.bmp";
  write_picture("crop.bmp", rgb(250, 200, 0));
  map_d[30][30].chip = ground_chip::field;
  map_d[30][30].chip2 = upper_chip::apple_tree;
  redraw_cell(30, 30);
  EXPECT_EQ(mark(30, 30), rgb(250, 200, 0));
  // No crop kind grows this upper chip: ground and upper chip only.
  map_d[31][30].chip = ground_chip::field;
  map_d[31][30].chip2 = 15;
  redraw_cell(31, 30);
  EXPECT_EQ(mark(31, 30), chip2_pic[15].pixel(7, 7));
  map_d[32][30].chip = ground_chip::field;
  redraw_cell(32, 30);
  EXPECT_EQ(mark(32, 30), auto_hill_pic[auto_variant(255)].pixel(7, 7));
}

TEST_F(Renderer, FlowerBedsBySpotAndSeason) {
  struct Case {
    int x, y, season;
    const char* pic;
  };
  const Case cases[] = {{0, 0, 1, "flower_margaret.bmp"},  {5, 0, 1, "flower_azisai0.bmp"},
                        {4, 2, 2, "flower_margaret1.bmp"}, {0, 3, 3, "flower_azisai.bmp"},
                        {10, 0, 4, "flower_garbera2.bmp"}, {15, 0, 1, "flower_asura1.bmp"},
                        {20, 0, 3, "flower_sumire1.bmp"},  {25, 0, 4, "flower_spring2.bmp"},
                        {30, 0, 1, "flower_margaret.bmp"}, {199, 119, 2, "flower_margaret1.bmp"}, {10, 4, 3, "flower_asura.bmp"}};
  for (const Case& c : cases) EXPECT_EQ(flower_picture(c.x, c.y, c.season), c.pic) << c.x << "," << c.y;
  // Drawn at the cell: (5, 0) in spring shows the second kind's picture.
  map_d[5][0].chip = ground_chip::flower_bed;
  my.season = 1;
  redraw_cell(5, 0);
  EXPECT_EQ(mark(5, 0), rgb(12, 12, 200));
  // Shore flowers: sand1 in spring and summer, sand0 in autumn and winter.
  map_d[8][8].chip = ground_chip::flower_shore;
  my.season = 2;
  redraw_cell(8, 8);
  EXPECT_EQ(mark(8, 8), rgb(60, 60, 200));
  my.season = 4;
  redraw_cell(8, 8);
  EXPECT_EQ(mark(8, 8), rgb(57, 57, 200));
}

TEST_F(Renderer, CellOutsideTheAreaRedrawsTheNearestEdgeCell) {
  map_d[0][119].chip2 = upper_chip::grass;
  redraw_cell(-3, 250);
  EXPECT_EQ(mark(0, 119), chip2_pic[16].pixel(7, 7));
}

TEST_F(Renderer, BuildingsDrawFromTheirAnchor) {
  tbuild& house = blank_kind(house_kind);
  house.category = build_category::home_or_storage;
  house.pic[4] = "house.bmp";
  write_picture("house.bmp", rgb(0, 250, 0), 48, 32);
  place_building(house_kind, 40, 20, {.slot = 3, .xw = 3, .yw = 2});
  map_d[42][21].chip2 = upper_chip::grass;

  // A non-anchor cell paints nothing.
  map_image().canvas().brush = Brush{colors::red, false};
  map_image().canvas().fill_rect({40 * 16, 20 * 16, 43 * 16, 22 * 16});
  redraw_cell(41, 21);
  EXPECT_EQ(mark(41, 21), colors::red);
  EXPECT_EQ(mark(40, 20), colors::red);

  // The footprint redraw reaches the anchor, which paints every cell and the picture.
  redraw_obj_cells(3);
  EXPECT_EQ(mark(40, 20), rgb(0, 250, 0));
  EXPECT_EQ(map_image().pixel(41 * 16 + 1, 21 * 16 + 1), auto_hill_pic[auto_variant(255)].pixel(1, 1));
  EXPECT_EQ(map_image().pixel(42 * 16 + 7, 21 * 16 + 7), chip2_pic[16].pixel(7, 7));

  // Without a picture name the cells are plain terrain, one by one.
  house.pic[4] = "";
  map_image().canvas().fill_rect({40 * 16, 20 * 16, 43 * 16, 22 * 16});
  redraw_cell(41, 21);
  EXPECT_EQ(mark(41, 21), auto_hill_pic[auto_variant(255)].pixel(7, 7));
  EXPECT_EQ(mark(40, 20), colors::red);
}

TEST_F(Renderer, GroundWorksDrawEveryCellAndOwnChipKindsFromTheAnchor) {
  tbuild& yard = blank_kind(yard_kind);
  yard.category = build_category::ground_work;
  yard.pic[4] = "yard.bmp";
  yard.capacity = 90;  // empty yard: the first look
  // The top-left 16 x 16 of the picture is copied opaque, key colour included.
  write_picture("yard.bmp", rgb(0, 0, 250), 32, 32);
  place_building(yard_kind, 60, 60, {.slot = 4, .xw = 2, .yw = 2});
  redraw_cell(61, 61);
  EXPECT_EQ(mark(61, 61), rgb(0, 0, 250));
  EXPECT_EQ(map_image().pixel(61 * 16, 61 * 16 + 15), mapfix::key);

  yard.own_chip = 1;  // flower beds, bridges, fruit trees: one picture at the anchor
  redraw_cell(60, 60);
  EXPECT_EQ(mark(60, 60), rgb(0, 0, 250));
  EXPECT_EQ(map_image().pixel(60 * 16, 60 * 16 + 15), auto_hill_pic[auto_variant(255)].pixel(0, 15));
}

TEST_F(Renderer, FoundRuinTurnsItsCellsIntoLand) {
  truin& r = ruin_table[2];
  r.pic = "ruin.bmp";
  r.x = 80;
  r.y = 30;
  r.xw = 2;
  r.yw = 2;
  write_picture("ruin.bmp", rgb(90, 90, 90), 32, 32);
  for (int x = 80; x < 82; ++x)
    for (int y = 30; y < 32; ++y) {
      map_d[x][y].ruin = 2;
      map_d[x][y].chip = ground_chip::shore;
      map_d[x][y].chip2 = upper_chip::tree;
    }
  // Not found yet: plain terrain.
  redraw_cell(80, 30);
  EXPECT_EQ(mark(80, 30), chip2_pic[9].pixel(7, 7));
  EXPECT_EQ(map_d[81][31].chip, ground_chip::shore);
  r.found = 1;
  redraw_cell(81, 31);  // not the anchor
  EXPECT_EQ(map_d[81][31].chip, ground_chip::shore);
  redraw_cell(80, 30);
  EXPECT_EQ(mark(80, 30), rgb(90, 90, 90));
  for (int x = 80; x < 82; ++x)
    for (int y = 30; y < 32; ++y) {
      EXPECT_EQ(map_d[x][y].chip, ground_chip::land);
      EXPECT_EQ(map_d[x][y].chip2, 0);
    }
}

TEST_F(Renderer, BridgesAndFullRedraw) {
  build_table[build_kind::bridge].pic[4] = "bridge_h.bmp";
  build_table[build_kind::bridge_vertical].pic[4] = "bridge_v.bmp";
  write_picture("bridge_h.bmp", rgb(150, 75, 0));
  write_picture("bridge_v.bmp", rgb(75, 150, 0));
  map_d[50][50].chip = ground_chip::bridge_row;
  map_d[50][51].chip = ground_chip::bridge_column;
  map_d[51][51].chip = ground_chip::sea;
  my.small_map_ready = 1;
  redraw_map();
  EXPECT_EQ(mark(50, 50), rgb(150, 75, 0));
  EXPECT_EQ(mark(50, 51), rgb(75, 150, 0));
  // Sea whose only sea neighbours are the bridges at L and UL: variant 45.
  EXPECT_EQ(mark(51, 51), auto_sea_pic[45].pixel(7, 7));
  EXPECT_EQ(my.small_map_ready, 0);
  const Bitmap& eighth = Form1.bmp_pool[16];
  ASSERT_EQ(eighth.width(), 400);
  ASSERT_EQ(eighth.height(), 240);
  EXPECT_EQ(Form1.bmp_pool[17].width(), 90);
  // Rows and columns are dropped, not blended.
  EXPECT_EQ(eighth.pixel(50 * 2, 51 * 2), map_image().pixel(50 * 16, 51 * 16));
}

}  // namespace
