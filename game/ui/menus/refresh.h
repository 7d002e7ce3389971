#pragma once
// The catalogue and menu refresh: the catalogues are refilled from the island's
// current state whenever the language, the island or the unlocks change.
#include "game/catalogues/catalogues.h"

// The island state the building fill reads, counted now.
IslandFacts current_island_facts();
// Refills the building and item catalogues for the current language and island.
void init_build_item_tables();
// Refills the catalogues, rebuilds the menus and recounts the held usable items.
void refresh_tables_and_menus();
// True on the frames where the side toolbar refreshes the catalogues: every 30th
// frame while an island is played with no menu, hint, talk or message window open.
bool periodic_refresh_due(int frame);
