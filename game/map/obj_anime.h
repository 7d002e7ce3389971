#pragma once
// Animated buildings painted into the map image once per frame.

// Paints the current animation frame of every animated building fully in view
// into the map image; the static picture comes back when its cells are redrawn.
void draw_obj_animations();
// Percent grown of a field cell; 0 when the kind has no growth time.
int field_growth_percent(int grow, int grow_time);
