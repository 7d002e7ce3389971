#pragma once
// The zoom buttons and the event notice button at the right edge of the world
// view (draw_zoom_buttons, game/ui/ui.h).

// The zoom step from `target` (cell size): 4, 8, 16, 32, 48 ... 128 both ways.
int next_zoom(int target, bool in);
// Canvas y of the top of the "+" and "-" buttons in the current interface style.
int zoom_in_button_top();
int zoom_out_button_top();
