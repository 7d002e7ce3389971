#pragma once
// The whole-map image: every cell at 16 pixels, redrawn only where it changed.
#include <string>

// Redraws every cell, the one-eighth copy, and marks the reduced view copy stale.
void redraw_map();
// Redraws cell (x, y) (limited to the game area) from its building or ruin,
// ground, upper chip, crop stage and flowers.
void redraw_cell(int x, int y);
// Redraws every cell of building i's footprint.
void redraw_obj_cells(int i);

// Upper chip actually drawn for chip u in a season (1 spring .. 4 winter).
int seasonal_chip2(int u, int season);
// Picture of a crop kind k with growth g out of grow time t.
std::string crop_stage_picture(int k, int t, int g);
// Picture of a flower bed cell (ground chip 4) in a season.
std::string flower_picture(int x, int y, int season);
