// Routines other parts of the game call whose own work is not built yet.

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

