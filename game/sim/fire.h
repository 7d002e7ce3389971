#pragma once
// Fire on the island.

// Sets cell (x, y) on fire, and with it every cell of a building standing there.
void start_fire(int x, int y);
// One chance of about one in n that building i catches fire. Reported to
// call_watch.fire_roll (game/core/watch.h) first.
void roll_fire(int i, int n);
