#include "game/core/dev.h"

#include <cstdlib>

#include "game/core/my.h"
#include "platform/files.h"

int developer_code() {
  // Read each time: cheap, and tests may change it.
  const char* s = std::getenv("WRENDLE_DEV_CODE");
  int v = 0;
  if (s && parse_int(s, v)) return v;
  return 417205;
}

bool is_dev_mode() { return my.player_id == developer_code(); }
