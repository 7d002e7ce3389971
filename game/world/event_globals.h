#pragma once
#include <string>

// The event waiting behind the notice button (saved with the island) and the map
// counts the medals read, recounted by every check.
struct EventGlobals {
  int pending = 0;   // event id, 0 none
  std::string icon;  // its notice picture
  int road_length = 0;   // road cells without a building
  int flower_cells = 0;  // flower-bed cells without a building
  int rail_length = 0;   // rail cells without a building
};
extern EventGlobals event_globals;
inline int& event_pending = event_globals.pending;
inline std::string& event_icon = event_globals.icon;
inline int& road_length = event_globals.road_length;
inline int& flower_cells = event_globals.flower_cells;
inline int& rail_length = event_globals.rail_length;
