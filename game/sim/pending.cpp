// Routines other parts of the game call whose own work is not built yet.

#include "game/sim/growth.h"

// Not built yet: growth time of a field cell's crop.
int get_crop_grow_time(int, int) { return 2; }

#include "game/sim/loops.h"

// Not built yet: the islander loop.
void update_men() {}
// Not built yet: the thing loop.
void update_things() {}
// Not built yet: the town evaluation.
void evaluate_town() {}

#include "game/sim/stock.h"

// Not built yet: island-wide stock of an item kind over all buildings.
int count_item_in_objs(int) { return 0; }

#include "game/sim/stores.h"

// Not built yet: the stock of one kind in a building.
int get_obj_item_stock(int, int) { return -1; }
// Not built yet: taking stock out of a building.
int obj_item_dec(int, int, int) { return -1; }

#include "game/sim/tools.h"

// Not built yet: applying a building kind or the destroy tool to a cell.
void apply_tool_at(int, int, int, int) {}

#include "game/sim/jobs.h"

// Not built yet: a worker leaving his workplace.
int remove_obj_worker(int) { return -1; }
// Not built yet: an islander losing his job.
void release_man_job(int) {}

#include "game/sim/home.h"

// Not built yet: a resident losing his home.
void evict_last_resident(int) {}
// Not built yet: the residents of a home.
int count_obj_residents(int) { return 0; }

#include "game/sim/ruins.h"

// Not built yet: placing the island's ruins.
void place_ruins() {}
// Not built yet: placing the island's treasure chests.
void place_treasures() {}

// Not built yet: production or growth time of a building.
int get_obj_work_time(int) { return 2; }

#include "game/sim/rest.h"

// Not built yet: the rest pause of an islander.
void set_man_rest(int, int) {}
