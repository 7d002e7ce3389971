#pragma once
// The town evaluation: the island totals, the services of finished buildings,
// construction sites, and the environment map that says how pleasant a place is.
// evaluate_town itself is declared with the other per-frame loops (loops.h).

// Rebuilds tcell.env of the whole map and tobj.env of every house.
void rebuild_env_map();
// Adds building i's own value to its footprint cells and its area effects to the
// cells around it (finished, named buildings only).
void apply_obj_influence(int i);
// Adds d to every cell within Manhattan distance r of building i's footprint,
// once for each footprint cell in reach, clamping to 0..100 after each addition.
void add_cell_value_area(int i, int r, int d);
