#pragma once
// The map tests' world: synthetic chip strips, autotile sheets and named
// pictures whose colours say where a drawn pixel came from.
#include <string>

#include "platform/bitmap.h"
#include "platform/color.h"
#include "tests/support/harness.h"

namespace mapfix {

// Ground chip k of the synthetic strip is this colour (untinted).
Color ground_colour(int k);
// Upper chip k: see-through magenta with a 6 x 6 square of this colour at (5, 5).
Color upper_colour(int k);
constexpr Color key = 0x00FF00FF;  // rgb(255, 0, 255)

// Autotile sheet pixel (x, y) carries its own coordinates: r = 8x, g = 5y, b = tag.
Color sheet_pixel(int x, int y, int tag);
Bitmap coordinate_sheet(int tag);
// Where a pixel of an untinted coordinate sheet came from; false when it is not one.
bool decode_sheet_pixel(Color c, int& x, int& y, int& tag);

// A named 16 x 16 picture: magenta background, a 4 x 4 block of `mark` at (6, 6).
void write_picture(const std::string& name, Color mark, int w = 16, int h = 16);

// The harness's world on an all-sea map in spring, the back buffer, overlays and
// map image at their sizes, a red stand-in for missing pictures, and the
// synthetic files below; no window started.
class MapWorld : public GameTest {
 protected:
  MapWorld() { ground = '~'; }
  void SetUp() override;
  // Lays down the synthetic files (chip strips, sheets, trees, flowers).
  void write_assets();
};

}  // namespace mapfix
