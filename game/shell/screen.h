#pragma once
// Screen modes: window and canvas sizes (the conversions live in game/core/view.h).
#include "game/core/view.h"

// Applies my.screen_mode: sizes, fonts, title picture, menu layout.
void set_screen_mode();
// Window and canvas sizes of a mode on a desktop of that size.
struct ScreenGeometry {
  int window_w, window_h, canvas_w, canvas_h;
  int client_w;  // width of the window's client area (mode 4: the desktop width)
  int image_x;   // left edge of the window image inside the client area
  bool borderless;
};
ScreenGeometry screen_geometry(int mode, int desktop_w, int desktop_h);
// The first-start choice: mode 3, or 2 / 0 on smaller screens.
int first_run_screen_mode(int desktop_w, int desktop_h);
