// Routines other parts of the game call whose own work is not built yet.
#include "game/map/passability.h"
#include "game/map/queries.h"

// Not built yet: passability of a cell.
int map_tuuka(int, int) { return 0; }
// Not built yet: the building under a map pixel.
int find_obj_at_point(int, int) { return -1; }
// Not built yet: whether a building stands beside the sea.
int is_obj_by_sea(int) { return 0; }
// Not built yet: the shore update of a cell.
void update_cell_surround(int, int) {}
