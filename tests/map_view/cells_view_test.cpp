// Cells and their margin, and the conversions between map pixels, cells and the
// canvas at every zoom.
#include <gtest/gtest.h>

#include "game/catalogues/kinds.h"
#include "game/core/globals.h"
#include "game/core/my.h"
#include "game/map/cells.h"
#include "game/map/world_view.h"
#include "tests/map_view/fixture.h"

namespace {

class Cells : public mapfix::MapWorld {};

// The cases fix the cell edges: -15 still maps to cell 0 and only -16 reaches -1, and 3200 gives
// 200, one past the last game column 199. Every centre here is cell * 16 + 8, so cell -1 has its
// centre at -8.
TEST_F(Cells, PixelToCellTruncatesTowardZero) {
  struct Case {
    int px, cell;
  };
  const Case cases[] = {{-16, -1}, {-15, 0}, {-1, 0}, {0, 0}, {15, 0}, {16, 1}, {3199, 199}, {3200, 200}, {1919, 119}};
  for (const Case& c : cases) EXPECT_EQ(pixel_to_cell(c.px), c.cell) << c.px;
  EXPECT_EQ(cell_centre(0), 8);
  EXPECT_EQ(cell_centre(199), 3192);
  EXPECT_EQ(cell_centre(-1), -8);
}

TEST_F(Cells, MarginAndOutsideAccess) {
  // Every index -5..205 is a cell of its own.
  map_d[-5][-5].chip = ground_chip::shore_dug;
  map_d[205][205].chip = ground_chip::shore;
  map_d[200][-1].route_cost = 7;
  EXPECT_EQ(map_d[-5][-5].chip, ground_chip::shore_dug);
  EXPECT_EQ(map_d[205][205].chip, ground_chip::shore);
  EXPECT_EQ(map_d[200][-1].route_cost, 7);
  // Beyond the margin: a blank read, and writes touch nothing.
  map_d[206][0].chip = ground_chip::flower_shore;
  map_d[0][-6].chip = ground_chip::flower_shore;
  EXPECT_EQ(map_d[206][0].chip, ground_chip::sea);
  EXPECT_EQ(map_d[0][-6].chip, ground_chip::sea);
  // Neither [0][0] nor [205][0] was written here, so both still show the fixture's blank state.
  EXPECT_EQ(map_d[0][0].chip, ground_chip::sea);
  EXPECT_EQ(map_d[205][0].chip, ground_chip::sea);
  EXPECT_TRUE(MapCells::in_array(-5, 205));
  EXPECT_FALSE(MapCells::in_array(-6, 0));
  EXPECT_TRUE(MapCells::in_game(199, 119));
  EXPECT_FALSE(MapCells::in_game(200, 0));
  EXPECT_FALSE(MapCells::in_game(0, -1));
}

TEST_F(Cells, ClearingKeepsTheMargin) {
  // The indices mix margin cells (-5, -1, 200, 205, and 120 for rows) with the edges of the game
  // area (0, 199, 119). After clear_game_area only cells in 0..199 by 0..119 are zeroed, and the
  // margin keeps chip 3, cost 9 and flug 4.
  for (int x : {-5, -1, 0, 100, 199, 200, 205})
    for (int y : {-5, -1, 0, 60, 119, 120, 205}) {
      map_d[x][y].chip = ground_chip::road;
      map_d[x][y].route_cost = 9;
      map_d[x][y].flug = 4;
    }
  map_d.clear_game_area();
  for (int x : {-5, -1, 0, 100, 199, 200, 205})
    for (int y : {-5, -1, 0, 60, 119, 120, 205}) {
      bool game = x >= 0 && x <= 199 && y >= 0 && y <= 119;
      EXPECT_EQ(map_d[x][y].chip, game ? 0 : 3) << x << "," << y;
      EXPECT_EQ(map_d[x][y].route_cost, game ? 0 : 9) << x << "," << y;
      EXPECT_EQ(map_d[x][y].flug, game ? 0 : 4) << x << "," << y;
    }
}

TEST_F(Cells, CanvasTransformsTruncateAtEveryZoom) {
  struct Case {
    int zoom, cam_x, cam_y, x, y, cx, cy;
  };
  // Every case fits (x - cam_x) * zoom / 16, truncated toward zero, with the zoom clamped to
  // 4..128. For zoom 4, x -7 gives -28 / 16 = -1.75, which becomes -1. Zoom 2 acts as 4 (16 * 4 /
  // 16 = 4), and zoom 200 acts as 128 (2 * 128 / 16 = 16).
  const Case cases[] = {
      {16, 0, 0, 100, 50, 100, 50},     {16, 100, 40, 99, 39, -1, -1},  {32, 10, 10, 11, 13, 2, 6},
      {4, 0, 0, 7, -7, 1, -1},          {5, 0, 0, 3, 17, 0, 5},         {5, 0, 0, -3, -17, 0, -5},
      {128, 1000, 500, 1001, 499, 8, -8}, {2, 0, 0, 16, 16, 4, 4},      {200, 0, 0, 2, 2, 16, 16},
  };
  for (const Case& c : cases) {
    my.zoom = c.zoom;
    my.cam_x = c.cam_x;
    my.cam_y = c.cam_y;
    EXPECT_EQ(canvas_x(c.x), c.cx) << "zoom " << c.zoom << " x " << c.x;
    EXPECT_EQ(canvas_y(c.y), c.cy) << "zoom " << c.zoom << " y " << c.y;
  }
  // masu_w writes its clamp back.
  my.zoom = 1;
  EXPECT_EQ(masu_w(), 4);
  EXPECT_EQ(my.zoom, 4);
  my.zoom = 500;
  EXPECT_EQ(masu_w(), 128);
}

TEST_F(Cells, ViewSizeAndCellCentres) {
  struct Case {
    int zoom, wx, wy;
  };
  // The sizes are 800 by 480 map pixels scaled by 16 / zoom and truncated. Zoom 12 gives 12800 /
  // 12 = 1066.67, which becomes 1066, and zoom 5 gives 7680 / 5 = 1536 rows.
  const Case cases[] = {{16, 800, 480}, {32, 400, 240}, {4, 3200, 1920}, {5, 2560, 1536}, {12, 1066, 640}, {128, 100, 60}};
  for (const Case& c : cases) {
    my.zoom = c.zoom;
    EXPECT_EQ(map_wx(), c.wx) << c.zoom;
    EXPECT_EQ(map_wy(), c.wy) << c.zoom;
  }
  my.zoom = 32;
  my.cam_x = 40;  // 2 cells and 8 pixels
  my.cam_y = -8;
  // The centre of cell 2 is at 2 * 16 + 8 = 40, which equals cam_x, so it lands at canvas 0. Cell
  // 3 is 16 map pixels further on, which is 32 canvas pixels at zoom 32.
  EXPECT_EQ(cell_canvas_x(2), 16 - 16);
  EXPECT_EQ(cell_canvas_x(3), 32);
  // cam_y -8: div 16 = 0, mod 16 = -8, so the centre of row 0 moves down by 16.
  EXPECT_EQ(cell_canvas_y(0), 16 + 16);
}

}  // namespace
