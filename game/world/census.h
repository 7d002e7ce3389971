#pragma once
// Island head counts. The islander loop recounts the first group every frame;
// the town evaluation recounts the totals.

struct tman;

// The counts with their start values; every layer names them directly through
// the references below.
struct CensusCounts {
  int adults = 0;
  int children = 0;
  int employed = 0;
  int free_men = 0;      // is_free_man
  int temp_workers = 0;  // is_temporary_worker
  int women = 0;
  int women_16 = 0;
  int women_young = 0;
  int wives = 0;
  int mothers_due = 0;
  int birthrate = 0;
  int npc_visible = 0;  // things drawn this frame (the thing loop recounts it)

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

  int man_visible = 0;    // islanders drawn this frame (the islander loop)
  int fertile_women = 0;  // wives with a living husband, recounted by the daily pregnancies
};

// The islander loop's clock: kept across islands like the window's.
struct LoopClock {
  double frame_dt = 0.0;         // seconds since the last loop, 0.000..0.999
  double frame_last_time = 0.0;  // calendar time of the last loop
};

// Who the worker counters count, and what hovering each of them rings on the
// map: one rule for both, so the number always matches the rings.
// A builder at his site, or a gatherer with no workplace; children gather too.
bool is_temporary_worker(const tman& p);
// An adult on the island with no job.
bool is_free_man(const tman& p);

extern CensusCounts census;
extern LoopClock loop_clock;

inline int& adults = census.adults;
inline int& children = census.children;
inline int& employed = census.employed;
inline int& free_men = census.free_men;
inline int& temp_workers = census.temp_workers;
inline int& women = census.women;
inline int& women_16 = census.women_16;
inline int& women_young = census.women_young;
inline int& wives = census.wives;
inline int& mothers_due = census.mothers_due;
inline int& birthrate = census.birthrate;
inline int& npc_visible = census.npc_visible;

inline int& home_food_total = census.home_food_total;
inline int& home_food_capacity_total = census.home_food_capacity_total;
inline int& home_energy_total = census.home_energy_total;
inline int& home_energy_capacity_total = census.home_energy_capacity_total;
inline int& home_env_total = census.home_env_total;
inline int& inhabited_homes_x100 = census.inhabited_homes_x100;
inline int& island_food_stock = census.island_food_stock;
inline int& island_food_room = census.island_food_room;
inline int& buildings = census.buildings;
inline int& wells = census.wells;
inline int& parks = census.parks;

inline int& man_visible = census.man_visible;
inline int& fertile_women = census.fertile_women;

inline double& frame_dt = loop_clock.frame_dt;
inline double& frame_last_time = loop_clock.frame_last_time;
