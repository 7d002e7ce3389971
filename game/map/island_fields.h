#pragma once
// Island fields of the player record, saved in the island file.
#include <string>

struct tmy_island {
  std::string island_name;
};
