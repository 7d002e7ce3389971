#include "game/map/cells.h"
#include "game/core/my.h"

// masu_w / 16 is exact in binary, so the integer form equals the truncated product.
int canvas_x(int x) { return masu_w() * (x - my.cam_x) / 16; }
int canvas_y(int y) { return masu_w() * (y - my.cam_y) / 16; }
