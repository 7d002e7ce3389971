#pragma once
// Profile fields of the player record, saved in dat2/my.dat.
#include <string>

struct tmy_profile {
  int lang = 0;  // 1 = Japanese
};
