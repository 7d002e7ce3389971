#include "platform/window_position.h"

#include <algorithm>

namespace {
// Centred in [start, start + room), but not before start + margin.
int place_on_axis(int size, int start, int room, int margin) {
  return std::max(start + (room - size) / 2, start + margin);
}
}  // namespace

ScreenPoint window_position(Size client, bool borderless, const Display& display, const WindowFrame& frame) {
  if (borderless) {
    const ScreenRect& b = display.bounds;
    return {place_on_axis(client.w, b.x, b.w, 0), place_on_axis(client.h, b.y, b.h, 0)};
  }
  // A display that reports no usable part (no work area known) is usable whole.
  const ScreenRect& u = display.usable.w > 0 && display.usable.h > 0 ? display.usable : display.bounds;
  return {place_on_axis(client.w, u.x, u.w, frame.left), place_on_axis(client.h, u.y, u.h, frame.top)};
}
