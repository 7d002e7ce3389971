/*
 * Defines the island head counts, home and food totals and frame timing values declared in
 * census.h; each starts at zero and is a plain global shared by the code that recounts and reads
 * it.
 */
#include "game/sim/census.h"

int adults = 0;
int children = 0;
int employed = 0;
int free_men = 0;
int temp_workers = 0;
int women = 0;
int women_16 = 0;
int women_young = 0;
int wives = 0;
int mothers_due = 0;
int birthrate = 0;
int npc_visible = 0;

int home_food_total = 0;
int home_food_capacity_total = 0;
int home_energy_total = 0;
int home_energy_capacity_total = 0;
int home_env_total = 0;
int inhabited_homes_x100 = 0;
int island_food_stock = 0;
int island_food_room = 0;
int buildings = 0;
int wells = 0;
int parks = 0;

int man_visible = 0;
double frame_dt = 0.0;
double frame_last_time = 0.0;
int fertile_women = 0;
