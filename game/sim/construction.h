#pragma once
// The way to the workplace, what a worker does on arrival, and construction.

// The workplace steps of islander i (his work state is 0 and he has a workplace).
void step_workplace(int i);
