// UFO and hurricane starts: where they come from and what they aim at.
#include "game/events/disasters.h"

#include <deque>

#include "game/catalogues/kinds.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/world/thing_steps.h"
#include "tests/calendar/calendar_fixture.h"

namespace {

using DisasterTest = CalendarTest;

// Two circles are placed, and the UFO must pick the one at (40, 20). Its thing index goes into
// that circle's link, and the other circle's link stays 0. Sending also stamps ufo_year with the
// current year and clears ufo_announced.
TEST_F(DisasterTest, TheUfoVisitsTheHighestMisteryCircle) {
  const int low = place_building(build_kind::mistery_circle, 20, 20);
  const int high = place_building(build_kind::mistery_circle, 40, 20);
  my.year = 77;
  my.ufo_announced = 1;
  send_ufo();
  // The circle's link holds the index of the thing bound for it, so a value of at least 1 means a
  // UFO was spawned.
  const int t = obj[high].link;
  ASSERT_GE(t, 1);
  EXPECT_EQ(obj[low].link, 0);
  EXPECT_EQ(thing[t].item, item_kind::ufo);
  // In this setup the UFO starts at pixel (1600, 48) in the arriving step, and its destination is
  // the target circle's centre cx, cy.
  EXPECT_EQ(thing[t].x, 1600);
  EXPECT_EQ(thing[t].y, 48);
  EXPECT_EQ(thing[t].target, high);
  EXPECT_EQ(thing[t].koudou, ufo_step::arriving);
  EXPECT_EQ(thing[t].dest_x, obj[high].cx);
  EXPECT_EQ(thing[t].dest_y, obj[high].cy);
  EXPECT_EQ(my.ufo_year, 77);
  EXPECT_EQ(my.ufo_announced, 0);

  // The expected link and count here match a second call with a UFO already in flight that neither
  // relinks the circle nor spawns another.
  send_ufo();  // one is already on its way
  EXPECT_EQ(obj[high].link, t);
  int ufos = 0;
  // A thing is live while its tick is at least 1. Exactly one live UFO shows that the second call
  // added nothing.
  for (int i = 1; i <= thing.last; ++i)
    if (thing[i].tick >= 1 && thing[i].item == item_kind::ufo) ++ufos;
  EXPECT_EQ(ufos, 1);
}

// Every slot of the thing table is taken by a live UFO, so no new thing can be spawned. send_ufo
// must then leave the circle unlinked and keep ufo_year and ufo_announced as they were, so the
// visit stays due.
TEST_F(DisasterTest, AFullThingTableLeavesTheUfoYearForAnotherDay) {
  const int circle = place_building(build_kind::mistery_circle, 20, 20);
  for (int i = 1; i <= thing.last; ++i) {
    thing[i].tick = 1;
    thing[i].name = "UFO";
    thing[i].item = item_kind::ufo;
  }
  my.year = 77;
  my.ufo_year = 12;
  my.ufo_announced = 1;
  send_ufo();
  EXPECT_EQ(obj[circle].link, 0);
  EXPECT_EQ(my.ufo_year, 12);
  EXPECT_EQ(my.ufo_announced, 1);
}

TEST_F(DisasterTest, AHurricaneHeadsForAWoodenHouseOrTheMiddleOfTheMap) {
  struct Case {
    const char* name;
    int kind;  // the one building on the island, 0 none
    bool finished;
    int failed_draws;  // draws that hit an empty slot before the building's
    bool aimed;
  };
  // The 989 and 990 rows pin the draw limit. 989 misses plus the hit make 990 draws, and the storm
  // is still aimed. With 990 misses the limit runs out before the building's slot is drawn, so the
  // storm heads for the middle.
  const Case cases[] = {
      {"small house", build_kind::small_house, true, 0, true},
      {"hit after 989 failed draws", build_kind::small_house, true, 989, true},
      {"hit after 990 failed draws", build_kind::small_house, true, 990, false},
      {"brick house is no target", build_kind::brick_house, true, 0, false},
      {"house under construction", build_kind::small_house, false, 0, false},
      {"nothing built", 0, true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_world(ground);
    play();
    // Only a finished small house counts as a target. When nothing is built, b stays -1, which is
    // also the target an unaimed hurricane keeps.
    const int b = c.kind ? place_building(c.kind, 30, 30, {.slot = 5, .finished = c.finished}) : -1;
    std::deque<int> draws(c.failed_draws, 99);  // slot 100: empty
    draws.push_back(4);                          // slot 5
    script_draws(draws);
    start_hurricane();
    int t = -1;
    // The scan runs downward from the top of the table, so it stops at the highest-numbered live
    // hurricane thing.
    for (int i = thing.last; i >= 1 && t < 0; --i)
      if (thing[i].tick >= 1 && thing[i].item == item_kind::hurricane) t = i;
    ASSERT_GE(t, 1);
    EXPECT_EQ(thing[t].x, 1600);
    EXPECT_EQ(thing[t].y, 48);
    EXPECT_EQ(thing[t].koudou, hurricane_step::heading_in);
    if (c.aimed) {
      EXPECT_EQ(thing[t].target, b);
      EXPECT_EQ(thing[t].dest_x, obj[b].cx);
      EXPECT_EQ(thing[t].dest_y, obj[b].cy);
    } else {
      EXPECT_EQ(thing[t].target, -1);
      // (1608, 808) is the middle-of-map fallback used when no building is drawn.
      EXPECT_EQ(thing[t].dest_x, 1608);
      EXPECT_EQ(thing[t].dest_y, 808);
    }
    EXPECT_EQ(my.hurricane_on, 1);
    EXPECT_EQ(my.weather, weather_kind::hurricane);
    EXPECT_TRUE(log_has("Attention: Hurricane occurs"));
  }
}

TEST_F(DisasterTest, TheUfoComesToAHungryIslandOrBringsTheMissingBack) {
  struct Case {
    const char* name;
    bool circle_built;
    int population, stock, missing, years_since;
    bool comes;
  };
  // Thresholds traced by the rows: population above 80, food stock below half the room (49 of 100
  // comes, 50 does not), and more than 30 years since the last visit. Or, with missing people, at
  // least 3 years. A completed circle is needed in both cases.
  const Case cases[] = {
      {"hungry", true, 81, 49, 0, 31, true},
      {"population 80", true, 80, 49, 0, 31, false},
      {"storages half full", true, 81, 50, 0, 31, false},
      {"30 years since", true, 81, 49, 0, 30, false},
      {"the missing", true, 10, 100, 1, 3, true},
      {"the missing, 2 years since", true, 10, 100, 1, 2, false},
      {"no circle completed", false, 81, 49, 0, 31, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_world(ground);
    play();
    const int circle = place_building(build_kind::mistery_circle, 20, 20);
    my.build_count[build_kind::mistery_circle] = c.circle_built ? 1 : 0;
    // Population is adults plus children, so population - 1 adults and one child give the case's
    // figure.
    adults = c.population - 1;
    children = 1;
    island_food_room = 100;
    island_food_stock = c.stock;
    my.missing_people = c.missing;
    my.year = 100;
    my.ufo_year = 100 - c.years_since;
    // Running hour 5 lets the clock decide the visit, and a link on the circle shows that the UFO
    // came.
    run_hour(5);
    EXPECT_EQ(obj[circle].link >= 1, c.comes);
  }
}

// With hurricane_on set, an hour puts the weather back to hurricane even after it was set to
// clear, and the storm loop is heard.
TEST_F(DisasterTest, AStormHourKeepsTheStormWeatherAndItsSounds) {
  my.hurricane_on = 1;
  my.weather = weather_kind::clear;
  run_hour(14);
  EXPECT_EQ(my.weather, weather_kind::hurricane);
  EXPECT_TRUE(heard("loop_hariken.wav"));
}

}  // namespace
