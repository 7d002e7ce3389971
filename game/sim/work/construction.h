#pragma once
// The way to the workplace, what a worker does on arrival, and construction.

// The workplace steps of islander i (his work state is 0 and he has a workplace).
void step_workplace(int i);
// A child's lessons at the School (his step counter 50 or 51).
void step_school(int i);

// Construction points for building i: every build_step points a stage; the
// third stage finishes it (the town evaluation activates it afterwards).
void add_obj_build_exp(int i, int points);
// Construction points for the ground-work cell (x, y): the site is finished
// when every one of its cells is full.
void get_obj_field_build_exp(int x, int y, int points);
