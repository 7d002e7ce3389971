#pragma once
// The island clock and the weather drawn over the world.
#include "game/world/calendar.h"  // the weather and season names

void draw_weather();      // the weather of the current state on the back buffer
void tick_world_clock();  // whole game hours and the scheduled work
