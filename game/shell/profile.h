#pragma once
// The player profile dat2/my.dat and the name and character lists of dat/.
#include <array>
#include <string>
#include <vector>

constexpr int kProfileLines = 2757;

// name.dat, name2.dat (name pairs "romanized,Japanese" per sex), profile_e.dat,
// profile.dat (character texts); 1000 entries each, empty when missing.
extern std::array<std::string, 1000> name_list;
extern std::array<std::string, 1000> name2_list;
extern std::array<std::string, 1000> profile_e_list;
extern std::array<std::string, 1000> profile_list;

// Reads the profile (creating it with defaults on the first run) and the lists.
void load_my_dat();
// Writes the profile atomically; returns false when it could not be written.
// Does nothing (and returns true) after a failed start-up or in the developer view.
bool save_my_dat();
// Defaults of a new profile, then a cleared world.
void init_game();

// The profile as the lines of my.dat, and back. profile_from_lines applies every
// value it can read and returns false at the first missing or bad line.
std::vector<std::string> profile_to_lines();
bool profile_from_lines(const std::vector<std::string>& lines);
