#pragma once
// Map-cursor fields of the player record (not saved).

struct tmy_ui {
  int xn = 0, yn = 0;  // cell under the mouse
  int xt = 0, yt = 0;  // map pixel under the mouse
};
