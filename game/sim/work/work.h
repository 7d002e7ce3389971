#pragma once
// The generic work states (gathering, hauling, supply and delivery trips,
// sightseeing, the way back to work) and what islanders without work do.

// The carrier's tours and the work states of islander i; the behaviour step runs
// it after the job chain.
void step_work_chain(int i);

// Sends islander i to building b: the nearest footprint cell he can reach, else
// (with a developer line) the building's centre.
void approach_obj(int i, int b);
// The same without the developer line: true when he heads for a cell he can
// reach, false for the centre.
bool head_for_obj(int i, int b);
// Islander i is within his arrival distance of his destination.
bool is_man_near_dest(int i);
