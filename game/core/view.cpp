#include "game/core/view.h"

#include <cmath>

#include "game/core/globals.h"
#include "game/core/my.h"

int masu_w() {
  if (my.zoom < 4) my.zoom = 4;
  if (my.zoom > 128) my.zoom = 128;
  return my.zoom;
}

int map_wx() { return 16 * canvas_w / masu_w(); }
int map_wy() { return 16 * canvas_h / masu_w(); }

int canvas_to_window_x(int v) { return static_cast<int>(std::trunc(static_cast<double>(window_w) / canvas_w * v)); }
int canvas_to_window_y(int v) { return static_cast<int>(std::trunc(static_cast<double>(window_h) / canvas_h * v)); }
int canvas480_to_window_y(int v) { return static_cast<int>(static_cast<long long>(v) * window_h / 480); }

namespace {
// The screen mode's scale, the same on both axes; mode 4 stretches the 800 x 480
// back buffer over the window (`window` and `canvas` pixels along the axis).
int window_to_canvas(int v, int window, int canvas) {
  switch (my.screen_mode) {
    case 1:
    case 3:
      return v / 2;
    case 2:
      return static_cast<int>(std::trunc(v * 2 / 3.0));
    case 4:
      return static_cast<int>(std::trunc(v / (window / static_cast<double>(canvas))));
    default:
      return v;
  }
}
}  // namespace

int window_to_canvas_x(int v) { return window_to_canvas(v, window_w, 800); }
int window_to_canvas_y(int v) { return window_to_canvas(v, window_h, 480); }
