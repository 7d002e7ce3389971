#pragma once
// An island in play for the clock: a named island on play level 3 with four-day
// seasons, the clock's last hour stamped now, and helpers that run one hour.
#include <deque>
#include <string>

#include "game/core/core.h"
#include "game/events/challenges.h"
#include "game/events/world_clock.h"
#include "game/map/cells.h"
#include "game/map/island_list.h"
#include "game/world/census.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/ui/ui.h"
#include "platform/random.h"
#include "tests/support/harness.h"

class CalendarTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    use_stand_ins();  // the sounds the clock plays
    play();
  }

  // The island's calendar and state as the fixture starts it (again after a
  // reset_world in a test).
  void play() {
    my.game_state = 2;
    my.last_island = "Elm";
    my.island_name = "Elm";
    my.play_level = 3;
    my.year = 1;
    my.season = 1;
    my.day = 1;
    my.hour = 0;
    season_days = 4;
    my.clock_time = clock.now_days();
  }

  // One frame's clock call a game hour after the last step.
  void next_hour() {
    clock.advance_ms(1000);
    tick_world_clock();
  }
  // The hour before h, then the step that reaches h.
  void run_hour(int h) {
    my.hour = h - 1;
    next_hour();
  }
};

// The calendar with the challenge catalogue filled as the window's start-up
// fills it: the daily clear test and the achievements that read the challenges.
class ChallengeCalendarTest : public CalendarTest {
 protected:
  void SetUp() override {
    CalendarTest::SetUp();
    init_challenge_table();
  }
  void TearDown() override {
    challenge_table.reset_all();
    CalendarTest::TearDown();
  }
  // n adults, no children.
  static void set_population(int n) {
    adults = n;
    children = 0;
  }
};
