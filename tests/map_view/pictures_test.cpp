// Writes two pictures beside the test program for people to look at: the map
// image of a generated island and the composed 800 x 480 view at zoom 16. Uses
// the generated pictures in cg/ when they have been built, else the test sheets.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "game/map/cells.h"
#include "game/map/chips.h"
#include "game/map/generator.h"
#include "game/map/renderer.h"
#include "game/map/world_view.h"
#include "game/shell/form.h"
#include "game/core/my.h"
#include "platform/files.h"
#include "platform/image_io.h"
#include "platform/random.h"
#include "tests/map_view/fixture.h"

namespace {

std::filesystem::path program_dir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

class Pictures : public mapfix::MapWorld {};

TEST_F(Pictures, GeneratedIslandAndItsViewAtZoom16) {
  const auto out = program_dir();
  const bool real = std::filesystem::exists(out / "cg" / "chip.bmp") && std::filesystem::exists(out / "cg" / "chip2.bmp");
  if (real) set_base_dir(out);
  my.island_size = 0;
  rng().seed(20261214);
  make_island();
  ASSERT_TRUE(save_bmp(out / "map_view_world.bmp", map_image()));

  // Some roads, a rail line and a flower bed around the start area for the view.
  auto lay = [](int x0, int y0, int x1, int y1, int chip) {
    for (int x = x0; x <= x1; ++x)
      for (int y = y0; y <= y1; ++y)
        if (map_d[x][y].chip == 1) {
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
  ASSERT_TRUE(save_bmp(out / "map_view_zoom16.bmp", Form1.cg));
  // The view centre lies in the start area: land, now a road, without upper chips.
  EXPECT_EQ(map_d[100][60].chip, 3);
  EXPECT_EQ(map_d[100][60].chip2, 0);
  std::cout << "pictures (" << (real ? "generated cg" : "test sheets") << "): " << (out / "map_view_world.bmp") << ", "
            << (out / "map_view_zoom16.bmp") << "\n";
}

}  // namespace
