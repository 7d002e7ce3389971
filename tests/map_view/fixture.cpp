/*
 * Builds the synthetic assets the map tests load: a 100-chip ground strip, a matching upper strip
 * on the magenta key, six autotile sheets whose pixels encode their own coordinates and a
 * per-sheet tag, and small marked pictures for trees and flowers. MapWorld::SetUp runs the harness
 * setup first, then sets spring, makes the canvases, puts a red 16 x 16 bitmap in the verup pool
 * slot and writes these files under cg/. A test can then tell from a drawn colour which chip,
 * sheet pixel or picture it came from.
 */
#include "tests/map_view/fixture.h"


#include "game/catalogues/catalogues.h"
#include "game/map/autotiles.h"
#include "game/map/cells.h"
#include "game/map/chip_attr.h"
#include "game/map/chips.h"
#include "game/map/world_view.h"
#include "game/shell/form.h"
#include "game/core/globals.h"
#include "game/core/images.h"
#include "game/core/messages.h"
#include "game/core/my.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "platform/canvas.h"
#include "platform/files.h"
#include "platform/image_io.h"
#include "platform/random.h"

namespace mapfix {

// Each k in 0..99 gives its own colour; for example k = 3 gives rgb(43, 120, 247).
Color ground_colour(int k) { return rgb(40 + k, 120, 250 - k); }
Color upper_colour(int k) { return rgb(10 + 2 * k, 220 - k, 30); }

// The largest coordinates (31, 47) give r = 248 and g = 235, so every channel fits in a byte.
Color sheet_pixel(int x, int y, int tag) { return rgb(x * 8, y * 5, tag); }

Bitmap coordinate_sheet(int tag) {
  Bitmap b(32, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 32; ++x) b.set_pixel(x, y, sheet_pixel(x, y, tag));
  return b;
}

// Rejects colours whose red is not a multiple of 8 or whose green is not a multiple of 5, then
// bounds x and y; for example rgb(24, 35, 45) decodes to (3, 7) with tag 45.
bool decode_sheet_pixel(Color c, int& x, int& y, int& tag) {
  int r = red_of(c), g = green_of(c);
  if (r % 8 != 0 || g % 5 != 0) return false;
  x = r / 8;
  y = g / 5;
  tag = blue_of(c);
  return x < 32 && y < 48;
}

void write_picture(const std::string& name, Color mark, int w, int h) {
  Bitmap b(w, h, key);
  for (int y = 6; y < 10; ++y)
    for (int x = 6; x < 10; ++x) b.set_pixel(x, y, mark);
  ASSERT_TRUE(save_bmp(game_path("cg/" + name), b));
}

void MapWorld::SetUp() {
  GameTest::SetUp();
  my.season = 1;
  make_canvases();
  Form1.bmp_pool[pool_slot::verup] = Bitmap(16, 16, colors::red);
  write_assets();
}

void MapWorld::write_assets() {
  // Chip k occupies rows 16k..16k+15 of each strip; the upper strip keeps the key colour outside
  // its square.
  Bitmap strip(16, 1600), strip2(16, 1600, key);
  for (int k = 0; k < 100; ++k) {
    strip.canvas().brush = Brush{ground_colour(k), false};
    strip.canvas().fill_rect({0, 16 * k, 16, 16 * k + 16});
    strip2.canvas().brush = Brush{upper_colour(k), false};
    strip2.canvas().fill_rect({5, 16 * k + 5, 11, 16 * k + 11});
  }
  ASSERT_TRUE(save_bmp(game_path("cg/chip.bmp"), strip));
  ASSERT_TRUE(save_bmp(game_path("cg/chip2.bmp"), strip2));
  const char* sheets[] = {"auto_road.bmp", "auto_hill.bmp", "auto_sea.bmp",
                          "auto_road2.bmp", "auto_road3.bmp", "auto_rail.bmp"};
  // The tags 5, 45, ..., 205 differ per sheet, so a decoded tag names the sheet it came from.
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(save_bmp(game_path(std::string("cg/") + sheets[i]), coordinate_sheet(40 * i + 5)));
  const char* trees[] = {"tree2.bmp", "tree2a.bmp", "tree2b.bmp", "tree3.bmp", "tree3a.bmp", "tree3b.bmp"};
  for (int i = 0; i < 6; ++i) write_picture(trees[i], rgb(200, 10 * i, 0));
  const char* flowers[] = {"flower_margaret.bmp", "flower_margaret1.bmp", "flower_margaret2.bmp",
                           "flower_margaret3.bmp", "flower_azisai0.bmp", "flower_azisai.bmp",
                           "flower_azisai1.bmp", "flower_garbera.bmp", "flower_garbera1.bmp",
                           "flower_garbera2.bmp", "flower_asura1.bmp", "flower_asura.bmp",
                           "flower_asura2.bmp", "flower_sumire.bmp", "flower_sumire1.bmp",
                           "flower_sumire2.bmp", "flower_spring.bmp", "flower_spring1.bmp",
                           "flower_spring2.bmp", "flower_sand0.bmp", "flower_sand1.bmp"};
  // Flower i is marked rgb(3i, 3i, 200); the fifth name, index 4, gives rgb(12, 12, 200).
  for (int i = 0; i < 21; ++i) write_picture(flowers[i], rgb(3 * i, 3 * i, 200));
}

}  // namespace mapfix
