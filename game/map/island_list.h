#pragma once
// The saved islands for the load menu, the new island's name box, clearing the
// world between islands and entering the island view.
#include <string>
#include <vector>

// The list's state with its start values.
struct IslandListState {
  // File names ("<name>.dat") of the saved ordinary islands, and their number.
  std::vector<std::string> island_list;
  int island_files = 0;
  // Days per season of the island being played.
  int season_days = 4;
  // Raised while entering an island refreshes the menus: newly available building
  // kinds are marked seen without being announced.
  int enter_quiet = 0;
};
extern IslandListState island_list_state;

inline std::vector<std::string>& island_list = island_list_state.island_list;
inline int& island_files = island_list_state.island_files;
inline int& season_days = island_list_state.season_days;
inline int& enter_quiet = island_list_state.enter_quiet;
inline int& entering_island = enter_quiet;

// Refills the island list from island/ and logs the count, and what stands in
// place of island/ when it is no folder.
void list_island_files();
// Adds the islands saved in folder to the (cleared) list; returns how many.
int scan_island_files(const std::string& folder);
// The name box's OK button.
void name_bClick();
// Empties the map, the islanders, things, buildings, ruins and treasures and the
// island counters; the calendar and the profile stay.
void clear_world();
// Switches to playing the island that was just loaded or created.
void enter_island();
