#pragma once
// Satiety, homes and food: how islanders eat and starve, what a home holds, who
// lives where, and where a household fetches food and fuel.

// Raises (d > 0, capped at 100) or lowers (d < 0) islander i's satiety; a loss
// to 0 starves him.
void change_man_satiety(int i, int d);

// Capacities of home h by its kind.
int get_home_food_capacity(int h);
int get_home_food_room(int h);  // food capacity minus the food held
int get_home_energy_capacity(int h);
int get_home_garbage_capacity(int h);

// Islander i moves into the lowest free place of home h.
void move_man_into_home(int h, int i);
// The resident in home h's highest used place loses his home.
void evict_last_resident(int h);
// Islander i leaves his home.
void remove_man_from_home(int i);
// Islanders whose home is building h (0 for building 0).
int count_obj_residents(int h);
// Other residents of i's home fetching fuel (home states 20-22).
int count_housemates_busy(int i);
// Other workers of i's unfinished workplace fetching item kind k.
int count_coworkers_fetching(int i, int k);

// Best food store for islander i from cell (cx, cy) whose home has `room`
// food to spare, or -1.
int choose_food_source(int i, int room, int cx, int cy);
// Best food store within r cells of cell (cx, cy), or -1.
int choose_food_source_near(int cx, int cy, int r);
// Nearest loose food thing within r pixels of (x, y) that fits `room`, or -1.
int find_near_food_thing_ex(int room, int x, int r, int y);
// Satiety points an item kind is worth today.
int get_food_value(int k);

// Changes home h's food (energy) within 0..its capacity.
void home_food_add(int h, int n);
void home_energy_add(int h, int n);
// Nearest fuel store with fuel within 30 cells of cell (cx, cy), or -1.
int find_near_service_obj(int cx, int cy);
