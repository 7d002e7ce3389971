// The clock's gate and pacing, the day and season roll, and the hour steps.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/catalogues/kinds.h"
#include "game/events/launcher.h"
#include "game/events/requests.h"
#include "game/map/island_file.h"
#include "game/map/island_list.h"
#include "game/world/census.h"
#include "game/sim/islanders/home.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "platform/files.h"
#include "tests/calendar/calendar_fixture.h"

namespace {

using ClockTest = CalendarTest;

// Each hold is switched on for five 3000 ms steps, 15 wall seconds, and the hour must not move
// during them.
TEST_F(ClockTest, NoHourPassesWhileTheIslandIsHeld) {
  struct Hold {
    const char* what;
    std::function<void(int)> set;  // 1 holds, 0 releases
  };
  const Hold holds[] = {
      {"pause", [](int on) { paused = on; }},
      {"message box", [](int on) { msgbox_state = on; }},
      {"hint window", [](int on) { hint_open = on; }},
      {"title screen", [](int on) { my.game_state = on ? 0 : 2; }},
  };
  for (const Hold& h : holds) {
    SCOPED_TRACE(h.what);
    my.hour = 7;
    my.clock_time = clock.now_days();
    h.set(1);
    for (int i = 0; i < 5; ++i) {
      clock.advance_ms(3000);
      tick_world_clock();
    }
    EXPECT_EQ(my.hour, 7);
    h.set(0);
    tick_world_clock();
    tick_world_clock();
    EXPECT_EQ(my.hour, 8) << "one hour after the wait, not the hours waited";
  }
}

TEST_F(ClockTest, AnHourTakesAThousandGameMilliseconds) {
  struct Pace {
    int speed;
    int wall_ms;  // wall-clock milliseconds of one game hour
  };
  // The wall time of an hour halves with each speed step, 1000 >> speed ms: at speed 3, 124 ms
  // leaves the hour at 2 and the 125th ms moves it to 3.
  for (const Pace p : {Pace{0, 1000}, Pace{1, 500}, Pace{2, 250}, Pace{3, 125}}) {
    SCOPED_TRACE(p.speed);
    game_speed = p.speed;
    my.hour = 2;
    // Restamped on each pass so the previous pass's time does not count toward this one.
    my.clock_time = clock.now_days();
    clock.advance_ms(p.wall_ms - 1);
    tick_world_clock();
    EXPECT_EQ(my.hour, 2);
    clock.advance_ms(1);
    tick_world_clock();
    EXPECT_EQ(my.hour, 3);
  }
}

TEST_F(ClockTest, DeveloperFastModeRunsAWholeDayPerStep) {
  // With dev_speed 2 every tick moves a whole day, leaving the hour at 0.
  dev_speed = 2;
  my.hour = 0;
  my.day = 2;
  my.weather = weather_kind::rain;
  tick_world_clock();
  EXPECT_EQ(my.hour, 0);
  EXPECT_EQ(my.day, 3);
  EXPECT_EQ(my.weather, weather_kind::rain) << "the morning roll is skipped";
  tick_world_clock();  // no time has passed: fast mode steps every frame
  EXPECT_EQ(my.day, 4);
}

TEST_F(ClockTest, TheYearTurnsAfterTheLastDayOfWinter) {
  // Checked with four- and eight-day seasons. Day days - 1 at hour 23 first reaches the season's
  // last day, keeping winter and the cold wave; the next midnight turns to spring of year 4.
  for (int days : {4, 8}) {
    SCOPED_TRACE(days);
    season_days = days;
    my.year = 3;
    my.season = season::winter;
    my.day = days - 1;
    my.cold_wave = 1;
    my.drought = 1;
    run_hour(24);
    EXPECT_EQ(my.day, days) << "the season's last day";
    EXPECT_EQ(my.season, season::winter);
    EXPECT_EQ(my.cold_wave, 1);

    run_hour(24);
    EXPECT_EQ(my.hour, 0);
    EXPECT_EQ(my.day, 1);
    EXPECT_EQ(my.season, season::spring);
    EXPECT_EQ(my.year, 4);
    // The year's end clears both the cold wave and the drought, logs the new year and labels the
    // backup; once pending writes are reported, the island's .dat_bak is on disk.
    EXPECT_EQ(my.cold_wave, 0);
    EXPECT_EQ(my.drought, 0);
    EXPECT_TRUE(log_has("New year...."));
    EXPECT_EQ(my.backup_label, "Year 4 Spring");
    report_island_writes(true);  // the backup is written off the frame
    EXPECT_TRUE(std::filesystem::exists(path("island/Elm.dat_bak")));
  }
}

// Summer's last day leads into autumn of the same year; only the cold wave ends here.
TEST_F(ClockTest, SeasonsTurnWithoutANewYearBeforeWinterEnds) {
  my.season = season::summer;
  my.day = 4;
  my.cold_wave = 1;
  my.drought = 1;
  run_hour(24);
  EXPECT_EQ(my.season, season::autumn);
  EXPECT_EQ(my.year, 1);
  EXPECT_EQ(my.cold_wave, 0) << "a cold wave ends with its season";
  EXPECT_EQ(my.drought, 1) << "a drought lasts until the New Year";
}

// In creative mode day 4 is followed by day 1 of the same spring and year.
TEST_F(ClockTest, CreativeModeStaysInSpring) {
  creative_mode = 1;
  my.day = 4;
  run_hour(24);
  EXPECT_EQ(my.season, season::spring);
  EXPECT_EQ(my.day, 1);
  EXPECT_EQ(my.year, 1);
}

TEST_F(ClockTest, ADamagedHourStillChangesTheDay) {
  // An hour of 40 is out of range; the next step still resets it to 0 and starts day 2.
  my.hour = 40;
  my.day = 1;
  next_hour();
  EXPECT_EQ(my.hour, 0);
  EXPECT_EQ(my.day, 2);
}

TEST_F(ClockTest, TheIllAreCuredOneDayAtATimeAndTheDeadNever) {
  const int sick = place_man(10, 10);
  const int dying = place_man(11, 10);
  const int body = place_man(12, 10);
  man[sick].ill = 1;
  man[dying].ill = 2;
  man[body].ill = 1;
  man[body].dead = 1;
  // At the hour-9 step each living man's ill count drops by one, so 1 cures and 2 becomes 1; the
  // dead man's count stays, and only the living one's cure is logged, with its sound and icon.
  run_hour(9);
  EXPECT_EQ(man[sick].ill, 0);
  EXPECT_EQ(man[dying].ill, 1);
  EXPECT_EQ(man[body].ill, 1);
  EXPECT_TRUE(heard("drop.wav"));
  EXPECT_TRUE(log_has(man[sick].name + " is cured."));
  EXPECT_FALSE(log_has(man[body].name + " is cured."));
  EXPECT_EQ(msg_log[0].man, sick);
  EXPECT_EQ(msg_log[0].icon, "cure.bmp");
}

TEST_F(ClockTest, ShipsComeToStaffedPortsAtTheSeasonChange) {
  struct Case {
    int kind;
    int item;
    int y;
    const char* line;
  };
  const Case cases[] = {
      {255, 71, 16, "A ship on another island has invaded the waters"},
      {338, 73, 1888, "Adventurer's Raft has invaded the waters"},
      {343, 74, 1888, "A ship has invaded the waters"},
  };
  for (const Case& c : cases) {
    // Each port kind runs on a fresh all-sea world with the fixture's calendar restored; the
    // scripted draws then go to the herb roll and the ship.
    SCOPED_TRACE(c.kind);
    reset_world('~');
    play();
    my.season = season::autumn;  // into winter: no draw for the season's sounds
    my.day = 4;
    my.weather = weather_kind::snow;  // no water ambience at the day change
    const int b = place_building(c.kind, 50, 50);
    place_man(50, 49, {.work = b});
    const int idle = place_building(c.kind, 60, 50);  // nobody works here
    script_draws({1 /* no herbs */, 0 /* the ship comes */});
    run_hour(24);
    // The staffed port is linked to a new thing aimed at its own cell and its lv ends at 0; the
    // idle port gets no ship.
    const int t = obj[b].link;
    ASSERT_GE(t, 1);
    EXPECT_EQ(thing[t].item, c.item);
    EXPECT_EQ(thing[t].target, b);
    EXPECT_EQ(thing[t].dest_x, obj[b].cx);
    EXPECT_EQ(thing[t].dest_y, obj[b].cy);
    EXPECT_EQ(thing[t].y, c.y);
    EXPECT_EQ(obj[b].lv, 0);
    EXPECT_EQ(obj[idle].link, 0);
    EXPECT_TRUE(log_has(c.line));
  }
}

TEST_F(ClockTest, AFullThingTableLinksNoShip) {
  my.season = season::autumn;
  my.day = 4;
  my.weather = weather_kind::snow;
  const int port = place_building(build_kind::port, 50, 50);
  place_man(50, 49, {.work = port});
  // Every slot from 1 to last is taken, so the ship has nowhere to go.
  for (int i = 1; i <= thing.last; ++i) {
    thing[i].tick = 1;
    thing[i].name = "Ship";
    thing[i].item = item_kind::ship;  // ships are never cleared to make room
  }
  script_draws({1, 0});
  run_hour(24);
  EXPECT_EQ(obj[port].link, 0) << "the port waits for the next ship";
  EXPECT_FALSE(log_has("A ship on another island has invaded the waters"));
}

TEST_F(ClockTest, WaterSoundsFollowTheView) {
  struct Case {
    const char* name;
    int view_x, view_y;  // cell at the view centre
    int sea_cells;       // laid in the rows below the view centre
    int draw;
    const char* heard;  // nullptr: none of the water sounds
  };
  const Case cases[] = {
      {"lake in the middle", 100, 60, 10, 0, "river.wav"},
      {"lake, water bugs", 100, 60, 10, 2, "water_bug.wav"},
      {"too small a lake", 100, 60, 9, 0, nullptr},
      {"coast", 30, 60, 50, 1, "sea3.wav"},
      {"coast, quiet", 30, 60, 50, 3, nullptr},
      {"small bay on the coast", 30, 60, 49, 0, nullptr},
      {"view on the line between lake and coast", 50, 60, 60, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_world(ground);
    play();
    my.x = cell_centre(c.view_x);
    my.y = cell_centre(c.view_y);
    // Sea cells fill rows of 25, starting 12 cells left of the view centre and one row below it,
    // so 50 cells make two full rows. A lake needs at least 10 cells and the coast 50; the draw
    // then picks the sound, and a view on the line between lake and coast hears none.
    for (int k = 0; k < c.sea_cells; ++k) draw_cell(c.view_x - 12 + k % 25, c.view_y + 1 + k / 25, '~');
    forget_sounds();
    script_draws({c.draw});
    run_hour(12);
    // Every water sound is checked, so the expected one must be the only one heard.
    for (const char* s : {"river.wav", "river2.wav", "water_bug.wav", "sea.wav", "sea3.wav", "start_sea.wav"})
      EXPECT_EQ(heard(s), c.heard != nullptr && std::string(s) == c.heard) << s;
  }
}

TEST_F(ClockTest, AnotherIslandsHarvestYearAndMapCountsGoWithTheWorld) {
  // None of them is saved: left over, they would steer the next island.
  my.harvest_year = 90;
  road_length = 120;
  flower_cells = 100;
  rail_length = 60;
  clear_world();
  EXPECT_EQ(my.harvest_year, 0);
  EXPECT_EQ(road_length, 0);
  EXPECT_EQ(flower_cells, 0);
  EXPECT_EQ(rail_length, 0);
}

TEST_F(ClockTest, FinishedHousesBurnAFuelUnitPerResidentAtTheDayChange) {
  struct Case {
    const char* name;
    bool finished;
    int fuel, residents;
    int fuel_after;
  };
  const Case cases[] = {
      {"three at home", true, 10, 3, 7},
      {"more residents than fuel", true, 2, 3, 0},
      {"no fuel left", true, 0, 2, 0},
      {"still being built", false, 10, 2, 10},
      {"nobody lives there", true, 10, 0, 10},
  };
  std::vector<int> houses;
  int x = 10;
  for (const Case& c : cases) {
    // Houses sit 6 cells apart along row 10, each with its residents stacked downward from row 14.
    const int h = place_building(build_kind::small_house, x, 10, {.finished = c.finished});
    obj[h].energy = c.fuel;
    for (int r = 0; r < c.residents; ++r) place_man(x, 14 + r, {.home = h});
    houses.push_back(h);
    x += 6;
  }
  for (size_t i = 0; i < houses.size(); ++i) EXPECT_EQ(count_obj_residents(houses[i]), cases[i].residents);
  // At midnight a finished house burns one fuel per resident, never going below 0 (2 fuel and 3
  // residents give 0); unfinished or empty houses keep their fuel.
  run_hour(24);
  for (size_t i = 0; i < houses.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(obj[houses[i]].energy, cases[i].fuel_after);
  }
}

}  // namespace
