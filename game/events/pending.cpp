#include "game/events/events.h"

int achieve_banner = 0;

// Not built yet: the island challenge table.
void init_challenge_table() {}
// Not built yet: the achievement table.
void init_achieve_table() {}
// Not built yet: the achievement banner.
void draw_achieve_banner() {}

#include "game/events/world_clock.h"

// Not built yet: the weather drawing.
void draw_weather() {}
// Not built yet: the island clock and its schedule.
void tick_world_clock() {}

#include "game/events/requests.h"

int event_pending = 0;
std::string event_icon;
