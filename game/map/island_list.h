#pragma once
// The saved islands for the load menu, the new island's name box, clearing the
// world between islands and entering the island view.
#include <string>
#include <vector>

// File names ("<name>.dat") of the saved ordinary islands, and their number.
extern std::vector<std::string> island_list;
extern int island_files;
// Days per season of the island being played.
extern int season_days;
// Raised while entering an island refreshes the menus: newly available building
// kinds are marked seen without being announced.
extern int enter_quiet;
inline int& entering_island = enter_quiet;

// Refills the island list from island/ and logs the count.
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
