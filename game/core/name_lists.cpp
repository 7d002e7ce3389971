/*
 * Storage for the four lists, each 1000 empty strings until filled.
 */
#include "game/core/name_lists.h"

std::array<std::string, 1000> name_list;
std::array<std::string, 1000> name2_list;
std::array<std::string, 1000> profile_e_list;
std::array<std::string, 1000> profile_list;
