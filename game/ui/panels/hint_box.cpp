/*
 * Draws a hover tooltip on the cg0 canvas when the mouse is inside a given rectangle. The mouse
 * position is scaled by the window-to-canvas ratio before the hit test, and the text is wrapped to
 * a width of at most scale_ui_by_175(150). The box opens beside the mouse on the side facing the
 * canvas centre. The font size and colour are saved and restored, and the brush is left clear
 * whether or not anything was drawn. The result tells the caller whether the tooltip was drawn.
 */
#include <cmath>
#include <vector>

#include "game/core/fonts.h"
#include "game/core/globals.h"
#include "game/core/surfaces.h"
#include "game/ui/panels/message_box.h"
#include "game/core/ui_scale.h"
#include "platform/canvas.h"

namespace {
// The canvas half-lines: a hint opens to the left of the mouse beyond the first,
// and above it below the second.
constexpr int kCanvasMidX = 400;
constexpr int kCanvasMidY = 240;

// Multiplies v by window_size / canvas_size and truncates the result: a window 1600 wide over a
// canvas 800 wide maps 300 to 600.
int mouse_in_window(int v, int window_size, int canvas_size) {
  return static_cast<int>(std::trunc(static_cast<double>(window_size) / canvas_size * v));
}
}  // namespace

bool draw_hint_box(int x1, int y1, int x2, int y2, const std::string& text) {
  Canvas& c = surfaces.cg0.canvas();
  const int mx = mouse_in_window(mouse_x, window_w, canvas_w);
  const int my_ = mouse_in_window(mouse_y, window_h, canvas_h);
  // The rectangle bounds are inclusive, so a mouse exactly on x2 or y2 still shows the tooltip.
  if (mx < x1 || mx > x2 || my_ < y1 || my_ > y2) {
    c.brush.clear = true;
    return false;
  }
  // These values are put back at the end, so callers keep the font they had set.
  const int saved_size = c.font.size_pt;
  const Color saved_color = c.font.color;

  c.brush.clear = true;
  c.pen.color = colors::white;
  c.pen.visible = true;
  c.rectangle(x1, y1, x2, y2);

  int b = scale_ui_by_175(150);
  c.font.face = ui_font_face();
  c.font.size_pt = scale_ui_by_14(get_font_size(8));
  c.font.color = colors::silver;
  const std::vector<std::string> lines = wrap_text(text, c.font, b);
  const int n = static_cast<int>(lines.size());
  const int h = c.text_height(" ");
  // Measures the unwrapped text on one line. When it is narrower than the wrap width, the box
  // shrinks to fit it: with b at 150 and a text 60 wide, b becomes 65.
  const int whole = c.text_width(text);
  if (whole < b - 5) b = whole + 5;

  // The side is chosen from the unscaled mouse_x and mouse_y against the canvas half-lines, but
  // the box is placed from the scaled mx and my_.
  const int x0 = mouse_x >= kCanvasMidX ? mx - b : mx;
  // Below the upper half the box starts n + 3 line heights above the mouse, so its bottom ends
  // about two lines above the pointer.
  const int y0 = mouse_y < kCanvasMidY ? my_ + h : my_ - h * (n + 3);
  c.brush.clear = false;
  c.brush.color = colors::black;
  c.pen.color = colors::gray;
  // The box top y0 + h - 5 sits just above the first line, which is drawn at y0 + h, and its
  // bottom covers n lines plus a scaled margin.
  c.round_rect(x0 - scale_ui_by_175(5), y0 + h - 5, x0 + b + 5, y0 + h + h * n + scale_ui_by_175(5), 5, 5);
  c.brush.clear = true;
  for (int i = 1; i <= n; ++i) c.text_out(x0, y0 + h * i, lines[i - 1]);

  c.font.size_pt = saved_size;
  c.font.color = saved_color;
  c.brush.clear = true;
  return true;
}
