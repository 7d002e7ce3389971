#pragma once
// The people's requests: the one waiting to be opened, the daily check, and the
// map counts its medals read.
#include <string>

extern int event_pending;       // request id, 0 none
extern std::string event_icon;  // its icon picture

// Cells of road, flower bed and rail without a building on them.
extern int road_length;
extern int flower_cells;
extern int rail_length;

// Opens the waiting request `id` in the message box.
void open_event(int id);
// Readies the message box for event `id`: music paused, menu and tools closed,
// nothing selected, the box to be laid out; the event year becomes this year.
void open_event_window(int id);
// The daily look for a request whose condition is met.
void check_events();
// Recounts road_length, flower_cells and rail_length over the map.
void count_map_lengths();
