// Routines other parts of the game call whose own work is not built yet.

#include "game/sim/loops.h"

// Not built yet: the town evaluation.
void evaluate_town() {}

#include "game/sim/carrier.h"
#include "game/sim/construction.h"
#include "game/sim/supply.h"

// Not built yet: the carrier's tours and deliveries to homes.
int step_carrier_tour(int) { return 1; }
int step_home_delivery_work(int) { return 1; }
// Not built yet: supply trips for a workplace.
int step_supply_work(int) { return 1; }
// Not built yet: the workplace and construction steps.
void step_workplace(int) {}
