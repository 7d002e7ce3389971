#pragma once
// The name and character lists of dat/, read at start-up with the profile.
#include <array>
#include <string>

// name.dat, name2.dat (name pairs "romanized,Japanese" per sex), profile_e.dat,
// profile.dat (character texts); 1000 entries each, empty when missing.
extern std::array<std::string, 1000> name_list;
extern std::array<std::string, 1000> name2_list;
extern std::array<std::string, 1000> profile_e_list;
extern std::array<std::string, 1000> profile_list;
