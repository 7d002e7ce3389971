#pragma once
// The player profile dat2/my.dat and the name and character lists of dat/.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/name_lists.h"

constexpr int kProfileLines = 2757;

// The files the profile writes in dat2/: my.dat and, once, the copy of a damaged one.
bool is_profile_file_name(std::string_view name);

// Reads the profile (creating it with defaults on the first run) and the lists.
void load_my_dat();
// Writes the profile atomically; returns false when it could not be written, or
// must not be (the file could not be read, or was damaged and no copy was kept).
// Does nothing (and returns true) after a failed start-up or in the developer view.
bool save_my_dat();
// Defaults of a new profile, then a cleared world.
void init_game();

// The profile as the lines of my.dat, and back. profile_from_lines returns false
// with the damage named when the file is damaged: a line too many (nothing is
// applied), too few or one that is not a number (the values before it are
// applied), a value outside its field's range (that field keeps its default).
std::vector<std::string> profile_to_lines();
bool profile_from_lines(const std::vector<std::string>& lines, std::string* damage = nullptr);
// The range the reader takes for each number of my.dat, in file order (line 2 on).
std::vector<std::pair<int, int>> profile_value_ranges();
