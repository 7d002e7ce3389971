#pragma once
// Fire on the island.

// Sets cell (x, y) on fire, and with it every cell of a building standing there.
// True when a fire was lit (not for an unfinished or fireproof building, a cell
// already burning, or a cell outside the island).
bool start_fire(int x, int y);
// One chance of about one in n that building i catches fire. Reported to
// call_watch.fire_roll (game/core/watch.h) first.
void roll_fire(int i, int n);
