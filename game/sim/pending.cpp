// Routines other parts of the game call whose own work is not built yet.

#include "game/sim/loops.h"

// Not built yet: the town evaluation.
void evaluate_town() {}

#include "game/sim/jobs.h"

// Not built yet: the job branches of the job chain.
int step_fisher_hunter(int) { return 1; }
int step_field_site_job(int) { return 1; }
int step_fuel_keeper(int) { return 1; }
int step_ship_visit_job(int) { return 1; }
int step_offering_ark_job(int) { return 1; }
int step_livestock_farmer(int) { return 1; }
int step_farmer_fruit_hunter(int) { return 1; }
int step_production_job(int) { return 1; }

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
