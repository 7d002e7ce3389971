#pragma once
// Finding drawn text in a picture: the text is drawn alone in the same font on the
// same background, cut to its ink, and looked for pixel for pixel. A match shows
// the very characters in the very face, not just "something dark".
#include <algorithm>
#include <climits>
#include <string_view>

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/font.h"

namespace test_support {

inline Rect rect_of(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

// True when `text`, drawn in `font` on `background`, lies whole inside `area`.
inline bool picture_has_text(const Bitmap& picture, const Rect& area, const FontSpec& font, std::string_view text,
                             Color background) {
  const TextMetrics m = measure_text(font, text);
  Bitmap alone(m.width + 4, m.height + 4, background);
  draw_text(alone, 2, 2, font, text);
  int l = INT_MAX, t = INT_MAX, r = -1, b = -1;
  for (int y = 0; y < alone.height(); ++y)
    for (int x = 0; x < alone.width(); ++x)
      if (alone.pixel(x, y) != background) {
        l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
      }
  if (r < 0) return false;  // nothing drawn: nothing to find
  const int w = r - l + 1, h = b - t + 1;
  const int top = std::max(area.top, 0), bottom = std::min(area.bottom, picture.height());
  const int left = std::max(area.left, 0), right = std::min(area.right, picture.width());
  for (int y = top; y + h <= bottom; ++y)
    for (int x = left; x + w <= right; ++x) {
      bool same = true;
      for (int yy = 0; yy < h && same; ++yy)
        for (int xx = 0; xx < w && same; ++xx) same = picture.pixel(x + xx, y + yy) == alone.pixel(l + xx, t + yy);
      if (same) return true;
    }
  return false;
}

}  // namespace test_support
