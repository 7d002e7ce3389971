#include "game/core/view.h"

#include "game/core/globals.h"
#include "game/core/my.h"

int masu_w() {
  if (my.zoom < 4) my.zoom = 4;
  if (my.zoom > 128) my.zoom = 128;
  return my.zoom;
}

int map_wx() { return 16 * canvas_w / masu_w(); }
int map_wy() { return 16 * canvas_h / masu_w(); }
