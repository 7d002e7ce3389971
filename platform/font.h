#pragma once
// Text rendering with FreeType: faces found through fontconfig, sizes in points at
// 96 DPI, a glyph cache. "Arial" means Liberation Sans; the Japanese proportional
// Gothic ("MS PGothic", "IPA PGothic") means IPA PGothic.
#include <string>
#include <string_view>
#include <vector>

#include "platform/color.h"

struct FontSpec {
  std::string face = "Arial";
  int size_pt = 9;  // points at 96 DPI (pixel size = pt * 96 / 72)
  bool bold = false;
  Color color = colors::black;
  bool operator==(const FontSpec&) const = default;
};

// Face names the game uses.
inline constexpr const char* kFaceLatin = "Arial";
inline constexpr const char* kFaceJapanese = "MS PGothic";

struct TextMetrics {
  int width = 0;
  int height = 0;  // the line cell: ascent + descent
};

// Measures UTF-8 text on one line (line breaks are not interpreted).
TextMetrics measure_text(const FontSpec& font, std::string_view utf8);
int text_width(const FontSpec& font, std::string_view utf8);
int text_height(const FontSpec& font, std::string_view utf8);

class Bitmap;
// Draws the glyphs of one line of text with (x, y) the top-left of the line cell,
// in font.color, blending anti-aliased edges into what is there. No background.
void draw_text(Bitmap& dst, int x, int y, const FontSpec& font, std::string_view utf8);

// Splits text into lines no wider than width pixels: breaks at spaces in Latin
// text, at any character in Japanese text, keeps explicit line breaks (CR, LF,
// CRLF) and breaks words that are wider than a line.
std::vector<std::string> wrap_text(std::string_view utf8, const FontSpec& font, int width);

// True when the text holds a Chinese, Japanese or Korean character (drawn best in
// the Japanese face, whose Latin letters suit the rest of such a line too).
bool has_cjk(std::string_view utf8);

// True when fontconfig found a real file for the face (tests check both faces).
bool font_available(const std::string& face);
