#pragma once
// Whether a walker may enter a cell. Cell forms return 0 (passable) or the
// blocking value; pixel forms return 0 or -1.

int map_tuuka(int x, int y);
int map_tuuka_ground(int x, int y);
int map_tuuka_man(int i, int x, int y);
struct tcell;
// The islander rules on a cell of the game area, for a walker with this pass_wait.
int map_tuuka_man_cell(const tcell& c, int pass_wait);
int map_tuuka_thing(int i, int x, int y);
int is_man_blocked_at(int i, double x, double y, double dx, double dy);
int map_tuuka_thing_px(int i, double x, double y, double dx, double dy);
int is_thing_blocked_at(int x, int y, int dx, int dy);

// A dug-up ruin covers the cell (buried ones never block).
bool is_found_ruin_at(int x, int y);
