#pragma once
// Islander life on the shared harness: an island where hunger has no chance of
// skipping a tick (play level 5, year 20), the clock fixed, and shortcuts for
// the houses, stores and one-frame runs of the islander loop.
#include <gtest/gtest.h>

#include <string>

#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/map/cells.h"
#include "game/sim/islanders/behaviour.h"
#include "game/world/census.h"
#include "game/sim/islanders/home.h"
#include "game/world/home_states.h"
#include "game/sim/islanders/life.h"
#include "game/sim/islanders/loops.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/islanders/rest.h"
#include "game/sim/town/stores.h"
#include "tests/support/harness.h"

class LifeTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    use_stand_ins();
    make_canvases();
    my.play_level = 5;
    my.year = 20;
    my.season = 1;
    my.day = 1;
    my.game_state = 2;
    frame_no = 1;
  }

  static int kind(const char* name) { return kind_named(name); }
  static int item(const char* name) { return item_named(name); }
  int house(int x, int y, const char* name = "SMALL HOUSE") { return place_building(kind(name), x, y); }

  // The islander loop once, as if `ms` of real time passed since the last frame.
  void loop_after(int ms) {
    frame_last_time = now_days() - ms / 86400000.0;
    update_men();
  }
  // Game time passes (x1 speed).
  void pass_ms(int ms) { clock.advance_ms(ms); }
  void pass_s(int s) { clock.advance_ms(1000LL * s); }

  // The newest line of islander i's own history.
  static const std::string& last_log(int i) { return man[i].log[1]; }
  static bool man_log_has(int i, const std::string& line) {
    for (int k = 1; k <= 10; ++k)
      if (man[i].log[k] == line) return true;
    return false;
  }
};
