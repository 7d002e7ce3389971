#pragma once
// The new island's settings and its founding.
#include <string>

// The name of an island size -3..2 in the menu language; empty outside.
std::string island_size_name(int size);
// Islanders a new island starts with on a play level.
int starting_islanders(int level);
// Game Start: ruins, calendar, the first islanders and buildings, the first save,
// the welcome.
void found_island();
