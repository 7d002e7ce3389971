#pragma once
// Screen modes: window and canvas sizes and the conversions between them.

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

int canvas_to_window_x(int v);
int canvas_to_window_y(int v);
int canvas480_to_window_y(int v);
int window_to_canvas_x(int v);
int window_to_canvas_y(int v);
