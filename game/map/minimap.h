#pragma once
// The 90 x 90 mini-map in the top right corner of the back buffer.

int get_minimap_width();   // 90
int get_minimap_height();  // 90
// Left edge of the mini-map on the back buffer.
int minimap_left();
// Draws the mini-map with the view marker and islander dots; with the jump option
// a click inside it moves the camera target.
void draw_minimap();
