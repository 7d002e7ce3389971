#pragma once
#include <cstdint>

// A colour word with red in the low byte and blue in the high byte (0x00BBGGRR),
// the way the game writes colours.
using Color = uint32_t;

constexpr Color rgb(int r, int g, int b) {
  return static_cast<Color>((r & 255) | ((g & 255) << 8) | ((b & 255) << 16));
}
// A colour written the web way, 0xRRGGBB (red in the high byte).
constexpr Color rgb_hex(uint32_t rrggbb) {
  return rgb(static_cast<int>((rrggbb >> 16) & 255), static_cast<int>((rrggbb >> 8) & 255),
             static_cast<int>(rrggbb & 255));
}
constexpr int red_of(Color c) { return static_cast<int>(c & 255); }
constexpr int green_of(Color c) { return static_cast<int>((c >> 8) & 255); }
constexpr int blue_of(Color c) { return static_cast<int>((c >> 16) & 255); }

namespace colors {
constexpr Color black = rgb(0, 0, 0);
constexpr Color white = rgb(255, 255, 255);
constexpr Color red = rgb(255, 0, 0);
constexpr Color lime = rgb(0, 255, 0);
constexpr Color blue = rgb(0, 0, 255);
constexpr Color yellow = rgb(255, 255, 0);
constexpr Color silver = rgb(192, 192, 192);
constexpr Color gray = rgb(128, 128, 128);
constexpr Color maroon = rgb(128, 0, 0);
constexpr Color olive = rgb(128, 128, 0);
constexpr Color green = rgb(0, 128, 0);
constexpr Color navy = rgb(0, 0, 128);
constexpr Color purple = rgb(128, 0, 128);
constexpr Color teal = rgb(0, 128, 128);
constexpr Color aqua = rgb(0, 255, 255);
constexpr Color fuchsia = rgb(255, 0, 255);
}  // namespace colors
