#pragma once
// Map-cursor and menu fields of the player record (not saved).

struct tmy_ui {
  int xn = 0, yn = 0;  // cell under the mouse
  int xt = 0, yt = 0;  // map pixel under the mouse
  int book_total_sent = 0;  // Books total when the Books were last opened from the title
};
