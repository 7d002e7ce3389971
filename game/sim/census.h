#pragma once
// Island head counts. The islander loop recounts the first group every frame;
// the town evaluation recounts the totals.

extern int adults;
extern int children;
extern int employed;
extern int free_men;
extern int temp_workers;
extern int women;
extern int women_16;
extern int women_young;
extern int wives;
extern int mothers_due;
extern int birthrate;
// Things drawn this frame (the thing loop recounts it).
extern int npc_visible;

extern int home_food_total;
extern int home_food_capacity_total;
extern int home_energy_total;
extern int home_energy_capacity_total;
extern int home_env_total;
extern int inhabited_homes_x100;
extern int island_food_stock;
extern int island_food_room;
extern int buildings;
extern int wells;
extern int parks;

// Kept by the islander loop: islanders drawn this frame, and the frame time.
extern int man_visible;
extern double frame_dt;         // seconds since the last loop, 0.000..0.999
extern double frame_last_time;  // calendar time of the last loop
// Wives with a living husband, recounted by the daily pregnancies.
extern int fertile_women;
