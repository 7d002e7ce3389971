#pragma once
// A small world for the map tests: a temporary base folder with synthetic chip
// strips, autotile sheets and named pictures, the map image and back buffer at
// their game sizes, and a blank map.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/bitmap.h"
#include "platform/color.h"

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

class MapWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Lays down the synthetic files (chip strips, sheets, trees, flowers).
  void write_assets();
  std::filesystem::path dir;
};

}  // namespace mapfix
