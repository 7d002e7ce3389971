#pragma once
// The people's requests: the one waiting to be opened, the daily check, and the
// map counts its medals read.
#include <string>

// An island's requests and map counts with their start values.
struct RequestState {
  int event_pending = 0;   // request id, 0 none
  std::string event_icon;  // its icon picture
  // Cells of road, flower bed and rail without a building on them.
  int road_length = 0;
  int flower_cells = 0;
  int rail_length = 0;
};
extern RequestState requests;

inline int& event_pending = requests.event_pending;
inline std::string& event_icon = requests.event_icon;
inline int& road_length = requests.road_length;
inline int& flower_cells = requests.flower_cells;
inline int& rail_length = requests.rail_length;

// Opens the waiting request `id` in the message box.
void open_event(int id);
// The daily look for a request whose condition is met.
void check_events();
// Recounts road_length, flower_cells and rail_length over the map.
void count_map_lengths();
