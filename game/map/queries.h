#pragma once
// Small questions the simulation, the cursor and the menus ask of the map.

struct CellPoint {
  int x = -1;
  int y = -1;
  bool operator==(const CellPoint&) const = default;
};

// Euclidean distance, truncated toward zero.
int get_distance(int x1, int y1, int x2, int y2);

int count_build_near_cell(int kind, int x, int y, int radius);
int count_build_near_obj(int kind, int i, int radius);
int count_build_near_obj_ex(int kind, int i, int radius);
int is_obj_near_obj(int i, int j, int radius);
int sum_ruin_effect(int effect, int x, int y);
int count_build_obstacles(int kind, int x0, int y0, int x1, int y1);
int is_cell_clearable(int x, int y);
int is_man_near_obj(int i, int j);
int find_obj_at_point(int px, int py);
int find_last_obj_of_build(int kind);
int count_obj_of_build(int kind);
int is_obj_by_sea(int i);
// get_crop_build_at lives in game/map/crop_at.h.

// Pixel points ((-1, -1) when none).
CellPoint find_reachable_obj_cell(int i, int j);
CellPoint find_near_obj_cell(int i, int j);
CellPoint find_near_open_side(int i, int x, int y);
// Cells ((-1, -1) when none).
CellPoint pick_free_cell_near(int x, int y, int radius);
CellPoint pick_free_cell_near_in_map(int x, int y, int radius);

void update_cell_surround(int x, int y);

bool is_shore_ground(int chip);
