#pragma once
// Workers fetching a missing input or fuel for their workplace.

// Work states 10-13, 19 (inputs) and 30-32, 39 (fuel) of islander i; 1 when the
// step ends.
int step_supply_work(int i);
