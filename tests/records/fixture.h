#pragma once
// Records and island files on the shared harness: a fresh world in a temporary
// game folder with the two chip strips an island load cuts its chips from.
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/map/cells.h"
#include "game/map/chip_attr.h"
#include "game/map/island_file.h"
#include "game/map/island_list.h"
#include "game/shell/shell.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/ui/menus/refresh.h"
#include "platform/files.h"
#include "platform/random.h"
#include "tests/support/harness.h"

class WorldTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    write_bmp("chip.bmp", 16, 1600, colors::black);
    write_bmp("chip2.bmp", 16, 1600, colors::black);
  }
  // Pictures of every look of a kind, so the map can draw its buildings.
  void write_kind_pictures(int kind) {
    for (const std::string& pic : build_table[kind].pic)
      if (!pic.empty()) write_bmp(pic, 16, 16, colors::black);
  }
  // A playable island called `name`.
  static void start_island(const std::string& name) {
    my.last_island = name;
    my.island_name = name + ".dat";
    my.game_state = 2;
  }
};
