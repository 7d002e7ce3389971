#pragma once
// Homes and their residents, satiety and food.

// The resident in home h's highest used place loses his home.
void evict_last_resident(int h);
// Islanders whose home is building h (0 for building 0).
int count_obj_residents(int h);
// Raises or lowers islander i's satiety; a loss may starve him.
void change_man_satiety(int i, int d);
// Food, fuel capacities of home h by its kind.
int get_home_food_capacity(int h);
int get_home_energy_capacity(int h);
// Islander i moves into home h's lowest free place.
void move_man_into_home(int h, int i);
// Islander i leaves his home.
void remove_man_from_home(int i);
// The best food store for islander i whose home has `room` food room, seen from
// cell (cx, cy); -1 when none.
int choose_food_source(int i, int room, int cx, int cy);
// Satiety points item kind k is worth.
int get_food_value(int k);
// Changes home h's fuel by n (gains scaled by the play level), within its capacity.
void home_energy_add(int h, int n);
