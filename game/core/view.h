#pragma once
// The zoom and the size of the view in map pixels: every layer that turns map
// pixels into canvas pixels, and the positional sounds, read them.

// The cell size in canvas pixels (the zoom), clamped to 4..128.
int masu_w();
// View size in map pixels, truncated.
int map_wx();
int map_wy();
