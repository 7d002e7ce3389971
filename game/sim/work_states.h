#pragma once
// The work states of gathering and hauling, for the work chain's dispatch. Each
// runs one transition of islander i and answers true when the step ends there.

// Gathering: choose (1), walk (2), work the cell (3), nothing found (45).
bool gather_choose(int i);
bool gather_walk(int i);
bool gather_work(int i);
bool gather_nothing_found(int i);
// What working cell (x, y) gives islander i's job: the cell changes and the
// things are left around him.
void gather_yield(int i, int x, int y);

// Hauling: look for a loose thing (4), walk to it (5), find a store (6),
// deliver (7); back to the workplace (99, 100).
bool haul_look(int i);
bool haul_walk(int i);
bool haul_find_store(int i);
bool haul_deliver(int i);
bool back_to_work_start(int i);
bool back_to_work_walk(int i);

// Under a "Get ALL" order the next gathering job; leaving the Stone Mason ends
// the order once it has run last_cycle cycles.
void rotate_gather_job(int i, int last_cycle);
// A skill gain costs satiety and may starve him: the state must stop then.
bool gone_after_work(int i);
