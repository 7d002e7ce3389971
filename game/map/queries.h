#pragma once
// Small questions about the map: buildings at a point, the sea beside a building,
// and the shore of a cell.

// Highest building slot in use whose footprint contains the map pixel, or -1.
int find_obj_at_point(int px, int py);
// 1 when building i's footprint has a sea cell beside it, else 0.
int is_obj_by_sea(int i);
// Updates the shore look of cell (x, y); may change its ground chip.
void update_cell_surround(int x, int y);
