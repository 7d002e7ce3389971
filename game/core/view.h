#pragma once
// The zoom and the size of the view in map pixels: every layer that turns map
// pixels into canvas pixels, and the positional sounds, read them. And the
// conversions between the canvas (back buffer) and the window image.

// The cell size in canvas pixels (the zoom), clamped to 4..128.
int masu_w();
// View size in map pixels, truncated.
int map_wx();
int map_wy();

// A canvas coordinate in window pixels: v x window size / canvas size, truncated.
int canvas_to_window_x(int v);
int canvas_to_window_y(int v);
// v x window height / 480, truncated.
int canvas480_to_window_y(int v);
// A window coordinate in canvas pixels, by screen mode.
int window_to_canvas_x(int v);
int window_to_canvas_y(int v);
