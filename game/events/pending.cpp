// Routines other parts of the game call whose own work is not built yet.
#include "game/events/requests.h"

int event_pending = 0;
std::string event_icon;
int road_length = 0;
int flower_cells = 0;
int rail_length = 0;

// Not built yet: the request window.
void open_event(int) {}
// Not built yet: readying the message box for an event.
void open_event_window(int) {}
// Not built yet: the daily request check.
void check_events() {}
// Not built yet: the map counts of the request check.
void count_map_lengths() {}
