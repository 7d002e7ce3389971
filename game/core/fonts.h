#pragma once
// The interface face of the current language and the calibrated font sizes.
#include <array>
#include <string>

#include "platform/color.h"

extern std::array<int, 23> font_sizes;
// "MS PGothic" in Japanese, "Arial" otherwise (set by setup_fonts).
const std::string& ui_font_face();
void setup_fonts();
// The calibrated size of nominal size n (0..20); other values unchanged.
int get_font_size(int n);
Color get_blink_red();
Color get_blink_green();
