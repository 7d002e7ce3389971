// Writes two pictures for people to look at (build/test_pictures/map_view/): the
// map image of a generated island and the composed 800 x 480 view at zoom 16,
// both on the generated stand-in pictures.
#include <gtest/gtest.h>

#include "game/catalogues/kinds.h"
#include "game/core/my.h"
#include "game/map/cells.h"
#include "game/map/chips.h"
#include "game/map/generator.h"
#include "game/map/renderer.h"
#include "game/map/world_view.h"
#include "game/shell/compose.h"
#include "platform/random.h"
#include "tests/map_view/fixture.h"

namespace {

class Pictures : public mapfix::MapWorld {};

TEST_F(Pictures, GeneratedIslandAndItsViewAtZoom16) {
  use_stand_ins();
  my.island_size = 0;
  rng().seed(20261214);
  make_island();
  write_world_picture("map_view/world.png", View::map);

  // Some roads, a rail line and a flower bed around the start area for the view.
  auto lay = [](int x0, int y0, int x1, int y1, int chip) {
    for (int x = x0; x <= x1; ++x)
      for (int y = y0; y <= y1; ++y)
        if (map_d[x][y].chip == ground_chip::land) {
          map_d[x][y].chip = chip;
          map_d[x][y].chip2 = 0;
        }
  };
  lay(85, 58, 115, 58, 3);
  lay(100, 50, 100, 70, 3);
  lay(92, 52, 96, 53, 28);
  lay(104, 63, 108, 64, 29);
  lay(88, 66, 112, 66, 31);
  lay(110, 50, 110, 66, 31);
  lay(90, 60, 94, 62, 4);
  for (int x = 80; x <= 120; ++x)
    for (int y = 45; y <= 75; ++y) redraw_cell(x, y);

  my.game_state = 2;
  my.zoom = my.zoom_target = 16;
  my.x = 1600;
  my.y = 960;
  for (int i = 0; i < 12; ++i) compose_world_view();
  EXPECT_EQ(my.cam_x, 1600 - 400);
  EXPECT_EQ(my.cam_y, 960 - 240);
  write_world_picture("map_view/zoom16.png", View::back_buffer);
  // The view centre lies in the start area: land, now a road, without upper chips.
  EXPECT_EQ(map_d[100][60].chip, ground_chip::road);
  EXPECT_EQ(map_d[100][60].chip2, 0);
}

}  // namespace
