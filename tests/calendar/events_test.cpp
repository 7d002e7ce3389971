// The event table and the daily event check: which row fires, when, and what
// each row counts.
#include <functional>
#include <string>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/core/sound.h"
#include "game/events/challenges.h"
#include "game/events/requests.h"
#include "game/core/menu_ids.h"
#include "game/ui/menus/refresh.h"
#include "game/ui/panels/message_box.h"
#include "tests/calendar/calendar_fixture.h"

namespace {

// Islander slots 1..n named (the rows count named slots), the rest empty.
void people(int n) {
  // Slots above n are cleared, so leftovers from earlier setups never count as islanders.
  for (int i = 1; i <= man.last; ++i) man[i].name = i <= n ? "P" + std::to_string(i) : "";
}
// The count is keyed by the kind's index looked up by name, so a misspelt name would address the
// wrong entry.
void built(const char* kind, int n) { my.build_count[kind_named(kind)] = n; }
void made(const char* item, int n) { my.item_made[item_named(item)] = n; }

// The island part of `my`, the islanders and the counts the rows read, all blank.
void fresh_island() {
  // Assigning through the base reference resets only the tmy_island part of my and keeps the rest
  // of the player state.
  static_cast<tmy_island&>(my) = tmy_island{};
  people(0);
  // These are the counts the rows read besides my. They must be zeroed too, or a previous row
  // case's values would leak into the next.
  adults = home_food_total = buildings = wells = parks = 0;
  road_length = flower_cells = rail_length = 0;
}

// Every test here starts with five islanders, and the challenge table is reset afterwards because
// some row setups build it.
class EventCheck : public CalendarTest {
 protected:
  void SetUp() override {
    CalendarTest::SetUp();
    settle();
  }
  // A few islanders: an empty island would call the drifters (row 20).
  static void settle() {
    for (int i = 0; i < 5; ++i) place_man(100 + i, 60);
  }
  void TearDown() override {
    // Row 27's second case calls init_challenge_table, so the table is cleared here to keep later
    // tests from seeing it.
    challenge_table.reset_all();
    CalendarTest::TearDown();
  }
  // Deaths enough for row 1 ("Appeal of sadness"), the first row of the table.
  static void row1_ready() { my.deaths = 10; }
  // forget_sounds empties the record before each check, so heard and sounds report only what this
  // check played.
  void check() {
    forget_sounds();
    se_last.clear();  // a new frame: every sound may play again
    check_events();
  }
};

TEST_F(EventCheck, TheFirstReadyRowBecomesPendingAndWaitsAlone) {
  row1_ready();
  my.births = 10;  // row 17 is ready too
  check();
  EXPECT_EQ(event_pending, 1);
  EXPECT_EQ(event_icon, "icon_letter.bmp");
  EXPECT_TRUE(heard("nock.wav"));

  // While it waits, later checks take nothing, not even another ready row.
  check();
  EXPECT_EQ(event_pending, 1);
  EXPECT_TRUE(sounds().empty());

  // Once answered the next ready row follows at the next check.
  event_pending = 0;
  // A state of 1 marks row 1 answered, so the check moves on to the next ready row, 17.
  my.event_state[1] = 1;
  check();
  EXPECT_EQ(event_pending, 17);

  // A medal knocks with its own sound.
  event_pending = 0;
  // A state of -1 (refused) also retires row 17. Twenty islanders then make medal row 49 the first
  // ready row.
  my.event_state[17] = -1;
  people(20);
  check();
  EXPECT_EQ(event_pending, 49);
  EXPECT_EQ(event_icon, "icon_kunsyou.bmp");
  EXPECT_TRUE(heard("kin2.wav"));
  EXPECT_FALSE(heard("nock.wav"));
}

// Each case sets one guard on a fresh island with row 1 ready. Pending 1 and the knock must appear
// exactly when the check is allowed to run.
TEST_F(EventCheck, OpenWindowsThePeopleListAndAFireAtTheCentreHoldTheCheck) {
  struct Case {
    const char* guard;
    std::function<void()> set;
    bool fires;
  };
  const int fire = item_named("Fire");
  // The fire cases depend on the Fire item being index 80 in the catalogue.
  ASSERT_EQ(fire, 80);
  // A burning thing at map pixel (x, 960).
  const auto fire_at = [fire](int x) {
    const int t = place_thing(fire, 10, 60);
    thing[t].x = x;
    thing[t].y = 960;
  };
  // Distances in the labels are measured from x = 1600 on the row y = 960. A fire exactly 1600 px
  // away still holds the check, and one 1601 px away lets it run.
  const Case cases[] = {
      {"nothing", [] {}, true},
      {"hint or talk window", [] { hint_open = 1; }, false},
      {"message window", [] { msgbox_state = 2; }, false},
      {"people list", [] { menu_no = menu_id::people; }, false},
      {"another menu", [] { menu_no = menu_id::main_menu; }, true},
      {"fire 1600 px away", [&] { fire_at(1600 + 1600); }, false},
      {"fire 1601 px away", [&] { fire_at(1600 + 1601); }, true},
  };
  for (const Case& c : cases) {
    reset_world();
    play();
    settle();
    row1_ready();
    c.set();
    check();
    EXPECT_EQ(event_pending, c.fires ? 1 : 0) << c.guard;
    EXPECT_EQ(heard("nock.wav"), c.fires) << c.guard;
  }
}

// Row 3 needs 2 years since the last event window. In year 5 a window in year 4 gives 1 year and
// waits, while year 3 gives 2 and fires, so the gap is year - event_year >= min_years.
TEST_F(EventCheck, MinimumYearsCountFromTheLastEventWindow) {
  my.deaths = 100;
  my.event_state[1] = 1;  // row 3 (100 deaths) waits 2 years
  my.year = 5;
  for (const auto& [event_year, fires] : {std::pair{4, false}, std::pair{3, true}}) {
    my.event_year = event_year;
    check();
    EXPECT_EQ(event_pending, fires ? 3 : 0) << "last window in year " << event_year;
  }
  // A row without minimum years follows in the same year.
  event_pending = 0;
  // Setting event_year to the current year makes a gap of 0, which only a row with no minimum can
  // pass.
  my.event_year = my.year;
  my.event_state[3] = 1;
  my.births = 10;
  check();
  EXPECT_EQ(event_pending, 17);
}

// Any nonzero state, whether answered (1 or 2) or refused (-1), keeps row 1 from firing. Only 0
// leaves it open.
TEST_F(EventCheck, AnsweredRowsNeverFireAgain) {
  row1_ready();
  for (int state : {1, 2, -1}) {
    my.event_state[1] = state;
    check();
    EXPECT_EQ(event_pending, 0) << "state " << state;
  }
}

// The map rows are loaded from x = 50, y = 50, and single cells are then set by chip. A cell whose
// flug is set to 7 has a building on it and drops out of its count.
TEST_F(EventCheck, TheCheckCountsRoadFlowerBedAndRailCellsWithoutBuildings) {
  load_ascii_map({"===pp..FF.", "=........."}, 50, 50);
  map_d[60][50].chip = 28;  // brick road
  map_d[61][50].chip = 5;   // flowers on the hills
  for (int x = 70; x < 75; ++x) map_d[x][50].chip = 31;  // rail
  // A building standing on a road and a rail cell hides them.
  map_d[50][51].flug = 7;
  // Five rail cells are laid at x 70..74, and this building covers x 74, leaving 4.
  map_d[74][50].flug = 7;
  // Row 1 is marked answered so the check only recounts and opens nothing.
  my.event_state[1] = 1;
  check();
  EXPECT_EQ(road_length, 6);
  EXPECT_EQ(flower_cells, 3);
  EXPECT_EQ(rail_length, 4);

  // The hour-9 count feeds the challenge test and the road and rail achievements.
  road_length = flower_cells = rail_length = 0;
  // The counts are zeroed first, so the expected values can only come from the hour-9 recount.
  run_hour(9);
  EXPECT_EQ(road_length, 6);
  EXPECT_EQ(rail_length, 4);
}

// Row 1 is ready all along, but only the hour-15 tick opens it.
TEST_F(EventCheck, AtHourFifteenTheClockRunsTheCheck) {
  row1_ready();
  run_hour(14);
  EXPECT_EQ(event_pending, 0);
  run_hour(15);
  EXPECT_EQ(event_pending, 1);
}

// ---- The rows -------------------------------------------------------------------

using Setup = std::function<void()>;
// One expected table row: its counted value and target, the years it waits after the last window,
// its icon, its answer kind, whether it is done on OK, and its Ark reward.
struct RowCase {
  int id;
  Setup met;  // the island where the row's condition holds
  // value is what the row counts on the met island, and target is the figure value must reach.
  int value, target, min_years;
  const char* icon;
  // kind is the msgbox_answer used, and done_on_ok is 1 when OK alone finishes the row.
  int kind, done_on_ok, ark;
  std::vector<Setup> breaks;  // each, after `met`, takes one part away
};

// Each family is recognised by the icon file its rows carry. TheFamiliesHoldTheirRows counts
// families by these names.
constexpr const char* letter = "icon_letter.bmp";
constexpr const char* idea = "icon_denkyuu2.bmp";
constexpr const char* hint = "icon_hint.bmp";
constexpr const char* medal = "icon_kunsyou.bmp";
constexpr const char* present = "present_box2.bmp";
constexpr int yes_no = msgbox_answer::yes_no, ok = msgbox_answer::ok, choices = msgbox_answer::choices;

// An arrival row is met in the given year with at most men named islanders.
Setup arrival(int year, int men) {
  return [=] {
    my.year = year;
    people(men);
  };
}
// The breaks are a year too early and one islander too many. With normal_only set, challenge 1 is
// added as a break for rows that come only on a normal island. Rows 21 and 111 pass false and get
// a separate met case on challenge 1.
std::vector<Setup> arrival_breaks(int year, int men, bool normal_only) {
  std::vector<Setup> b = {[=] { my.year = year - 1; }, [=] { people(men + 1); }};
  if (normal_only) b.push_back([] { my.challenge = 1; });
  return b;
}
// A miracle row needs the Ark, the year, at most men islanders and culture level 2. Each break in
// miracle_breaks lowers one of these by one step.
Setup miracle(int ark, int year, int men) {
  return [=] {
    my.ark = ark;
    my.year = year;
    people(men);
    my.culture_level = 2;
  };
}
std::vector<Setup> miracle_breaks(int ark, int year, int men) {
  return {[=] { my.ark = ark - 1; }, [=] { my.year = year - 1; }, [=] { people(men + 1); },
          [] { my.culture_level = 1; }};
}
// Culture Lv3 reached 15 years ago on year 20.
void long_at_culture_2() {
  // culture_up_year 5 in year 20 gives a gap of 15. Row 30's break of 6 gives 14 and fails, so 15
  // years is the least these rows accept.
  my.culture_level = 2;
  my.year = 20;
  my.culture_up_year = 5;
}

// Within one row, each break undoes a single part of met, so the row must count below target for
// that part alone.
std::vector<RowCase> row_cases() {
  return {
      // Requests
      {1, [] { my.deaths = 10; }, 10, 10, 0, letter, yes_no, 0, 0, {[] { my.deaths = 9; }}},
      {3, [] { my.deaths = 100; }, 100, 100, 2, letter, yes_no, 0, 0, {}},
      {11, [] { built("Tomato Field", 1), built("Grape Field", 1), built("Poteto Field", 1); }, 3, 3, 1, letter,
       yes_no, 0, 0, {[] { built("Poteto Field", -1); }}},  // chosen, never built: no field
      {19, [] { my.year = 20, my.culture_up_year = 10, my.culture_level = 1, built("Brickyard", 1); }, 1, 1, 1,
       letter, yes_no, 0, 0,
       {[] { my.culture_up_year = 11; }, [] { my.culture_level = 0; }, [] { built("Brickyard", 0); }}},
      {27, [] { people(50); }, 1, 1, 3, letter, yes_no, 0, 0, {[] { people(49); }}},
      {27, [] { init_challenge_table(), my.challenge = 6, people(3); }, 1, 1, 3, letter, yes_no, 0, 0, {}},
      {28, [] { my.culture_level = 1, my.year = 80; }, 1, 1, 2, letter, yes_no, 0, 0,
       {[] { my.culture_level = 0; }, [] { my.year = 79; }}},
      {29, [] { built("IRON STORAGE AREA", 1), my.year = 200; }, 200, 200, 1, letter, yes_no, 0, 0,
       {[] { built("IRON STORAGE AREA", 0); }}},
      {33, [] { my.year = 150, my.culture_level = 2, my.culture_up_year = 140, built("IRON STORAGE AREA", 1); }, 1,
       1, 5, letter, yes_no, 0, 0,
       {[] { my.year = 149; }, [] { my.culture_level = 1; }, [] { my.culture_up_year = 141; },
        [] { built("IRON STORAGE AREA", 0); }}},
      {34, [] { my.year = 125, my.culture_level = 2, built("IRON STORAGE AREA", 1); }, 1, 1, 3, letter, yes_no, 0,
       0, {[] { my.year = 124; }, [] { my.culture_level = 1; }, [] { built("IRON STORAGE AREA", 0); }}},
      {39, [] { my.offering_clears = 2, my.culture_level = 2; }, 1, 1, 3, letter, yes_no, 0, 0,
       {[] { my.offering_clears = 1; }, [] { my.culture_level = 1; }}},
      {48, [] { my.hunger_deaths = 10, my.year = 49; }, 10, 10, 1, letter, yes_no, 0, 0, {[] { my.year = 50; }}},
      {105, [] { my.hunger_deaths = 30, my.year = 99; }, 30, 30, 1, letter, yes_no, 0, 0, {[] { my.year = 100; }}},
      {106, [] { built("Carry Center EX", 1), built("Fisher Center EX", 1), built("Hunter Center EX", 1); }, 3, 3,
       3, letter, yes_no, 0, 0, {[] { built("Hunter Center EX", 0); }}},
      {123,
       [] {
         // All six farm kinds are built once, matching the value 6. Dropping the Cow Farm leaves
         // 5.
         for (const char* k : {"Chicken Farm", "Goat Farm", "Sheep Farm", "Duck Farm", "Cow Farm", "Lovely Cow Farm"})
           built(k, 1);
       },
       6, 6, 1, letter, yes_no, 0, 0, {[] { built("Cow Farm", 0); }}},
      {126, [] { my.illnesses = 109, built("Hospital", 2), my.illness_deaths = 8; }, 150, 150, 2, letter, yes_no, 0,
       0, {[] { my.illnesses = 99; }}},
      {127,
       [] { built("Wheat Field", 4), built("Rice Field", 3), built("Corn Field", 3), adults = 10, home_food_total = 269; },
       10, 10, 1, letter, yes_no, 0, 0, {[] { home_food_total = 270; }}},
      {131, [] { built("Brickyard", 1), my.ark = 80, built("Fisher Center", 4); }, 4, 4, 1, letter, yes_no, 0, 0,
       {[] { built("Brickyard", 0); }, [] { my.ark = 79; }}},
      {151, [] { built("Pumpkin Field", 10); }, 10, 10, 1, letter, yes_no, 0, 0, {}},
      // Arrivals and miracles
      {20, [] { people(2); }, 1, 1, 0, letter, yes_no, 0, 0, {[] { people(3); }, [] { my.challenge = 1; }}},
      {21, arrival(10, 6), 1, 1, 1, letter, yes_no, 0, 0, arrival_breaks(10, 6, false)},
      {21, [] { arrival(10, 6)(), my.challenge = 1; }, 1, 1, 1, letter, yes_no, 0, 0, {}},
      {22, arrival(20, 12), 1, 1, 1, letter, yes_no, 0, 0, arrival_breaks(20, 12, true)},
      {24, arrival(55, 40), 1, 1, 1, letter, yes_no, 0, 0, arrival_breaks(55, 40, true)},
      {25, arrival(105, 80), 1, 1, 1, letter, yes_no, 0, 0, arrival_breaks(105, 80, true)},
      {26, arrival(155, 120), 1, 1, 1, letter, yes_no, 0, 0, arrival_breaks(155, 120, true)},
      {42, miracle(60, 100, 30), 1, 1, 5, letter, yes_no, 0, 0, miracle_breaks(60, 100, 30)},
      {43, miracle(80, 150, 50), 1, 1, 5, letter, yes_no, 0, 0, miracle_breaks(80, 150, 50)},
      {44, miracle(100, 200, 100), 1, 1, 5, letter, yes_no, 0, 0, miracle_breaks(100, 200, 100)},
      {110, arrival(100, 10), 1, 1, 10, letter, yes_no, 0, 0, arrival_breaks(100, 10, true)},
      {111, arrival(150, 20), 1, 1, 10, letter, yes_no, 0, 0, arrival_breaks(150, 20, false)},
      {111, [] { arrival(150, 20)(), my.challenge = 1; }, 1, 1, 10, letter, yes_no, 0, 0, {}},
      {124, arrival(200, 10), 1, 1, 10, letter, yes_no, 0, 0, arrival_breaks(200, 10, true)},
      {125, arrival(300, 10), 1, 1, 10, letter, yes_no, 0, 0, arrival_breaks(300, 10, true)},
      {144, arrival(75, 30), 1, 1, 1, letter, yes_no, 0, 0, arrival_breaks(75, 30, true)},
      {145, arrival(125, 25), 1, 1, 1, letter, yes_no, 0, 0, arrival_breaks(125, 25, true)},
      {146, arrival(175, 20), 1, 1, 1, letter, yes_no, 0, 0, arrival_breaks(175, 20, true)},
      // Ideas
      {30,
       [] {
         // Row 30 combines 80 islanders, a long stay at culture 2, 200 Bread and one of each
         // listed kind. The breaks remove these one at a time.
         people(80), long_at_culture_2(), made("Bread", 200);
         for (const char* k : {"PAVED ROAD", "Tomato Field", "Beast Storage", "Precious Metal Storage"}) built(k, 1);
       },
       1, 1, 2, idea, ok, 1, 0,
       {[] { people(79); }, [] { my.culture_level = 1; }, [] { my.culture_up_year = 6; }, [] { made("Bread", 199); },
        [] { built("PAVED ROAD", 0); }, [] { built("Tomato Field", 0); }, [] { built("Beast Storage", 0); },
        [] { built("Precious Metal Storage", 0); }}},
      {31,
       [] {
         // Row 31 raises the bar to 90 islanders and 100 Ice, with the Grape Field in place of the
         // Tomato Field.
         people(90), long_at_culture_2(), made("Ice", 100);
         for (const char* k : {"PAVED ROAD", "Grape Field", "Precious Metal Storage"}) built(k, 1);
       },
       1, 1, 2, idea, ok, 1, 0,
       {[] { people(89); }, [] { my.culture_up_year = 6; }, [] { made("Ice", 99); }, [] { built("Grape Field", 0); }}},
      {32,
       [] {
         // Row 32 needs 100 islanders and 50 Tart on top of the road and the metal storage.
         people(100), long_at_culture_2(), made("Tart", 50);
         for (const char* k : {"PAVED ROAD", "Precious Metal Storage"}) built(k, 1);
       },
       1, 1, 2, idea, ok, 1, 0,
       {[] { people(99); }, [] { made("Tart", 49); }, [] { built("PAVED ROAD", 0); }, [] { my.culture_level = 1; }}},
      {107, [] { built("Chicken Farm", 2), made("Egg", 200); }, 200, 200, 1, idea, ok, 1, 0,
       {[] { built("Chicken Farm", 1); }}},
      {108, [] { built("Cow Farm", 2), made("Milk", 200); }, 200, 200, 1, idea, ok, 1, 0,
       {[] { built("Cow Farm", 1); }}},
      {114, [] { built("GARBAGE STORAGE AREA", 2), built("recycling fuel factory", 1); }, 1, 1, 10, idea, ok, 1, 0,
       {[] { built("GARBAGE STORAGE AREA", 1); }, [] { built("recycling fuel factory", 0); }}},
      {120, [] { people(80), made("Riceball", 200), built("Fish Storage", 1), built("Precious Metal Storage", 1); },
       1, 1, 5, idea, ok, 1, 0,
       {[] { people(79); }, [] { made("Riceball", 199); }, [] { built("Fish Storage", 0); },
        [] { built("Precious Metal Storage", 0); }}},
      {121,
       [] {
         // Row 121 mirrors row 120 with Popcorn and the dairy buildings.
         people(80), made("Popcorn", 200);
         for (const char* k : {"DairyFarm Storage", "Lovely Cow Farm", "Precious Metal Storage"}) built(k, 1);
       },
       1, 1, 5, idea, ok, 1, 0,
       {[] { made("Popcorn", 199); }, [] { built("DairyFarm Storage", 0); }, [] { built("Lovely Cow Farm", 0); }}},
      {147, [] { my.culture_level = 4; }, 4, 4, 1, idea, ok, 1, 0, {}},
      {148, [] { my.culture_level = 6; }, 6, 6, 1, idea, ok, 1, 0, {}},
      {149, [] { my.year = 10; }, 10, 10, 1, idea, ok, 1, 0, {}},
      {150, [] { my.event_state[149] = 1, built("Apple tree", 1), built("Fertilizer plant", 1); }, 1, 1, 1, idea, ok,
       1, 0, {[] { my.event_state[149] = 0; }, [] { built("Apple tree", 0); }}},
      {152, [] { my.event_state[150] = -1, built("Orange tree", 1), built("IRON STORAGE AREA", 1); }, 1, 1, 1, idea,
       ok, 1, 0, {[] { my.event_state[150] = 0; }, [] { built("Orange tree", 0); }}},
      // Hints and the garbage notice
      {40, [] { my.culture_level = 2; }, 1, 1, 3, hint, ok, 1, 0, {[] { my.culture_level = 1; }}},
      {130, [] { built("Chicken Farm", 1), built("Goat Farm", 1), built("Duck Farm", 1), my.culture_level = 1, my.ark = 60; },
       60, 60, 2, hint, ok, 1, 0, {[] { built("Duck Farm", 0); }, [] { my.culture_level = 0; }}},
      {141, [] { built("Brickyard", 1), my.culture_level = 2; }, 2, 2, 1, hint, ok, 1, 0,
       {[] { built("Brickyard", 0); }}},
      {142,
       [] {
         // The Port, Dock, Balloon landing site and Station counts add to 2 + 1 + 2 + 1 = 6, the
         // value this case expects. Removing the Station leaves 5.
         my.culture_level = 2, built("Precious Metal Storage", 1), built("Port", 2), built("Dock", 1);
         built("Balloon landing site", 2), built("Station", 1);
       },
       6, 6, 1, hint, ok, 1, 0,
       {[] { my.culture_level = 1; }, [] { built("Precious Metal Storage", 0); }, [] { built("Station", 0); }}},
      {143, [] { my.culture_level = 3; }, 3, 3, 1, hint, ok, 1, 0, {}},
      {113, [] { my.culture_level = 2; }, 2, 2, 10, letter, ok, 1, 0, {}},
      // Record medals
      {49, [] { people(20); }, 20, 20, 0, medal, ok, 1, 3, {[] { people(19); }}},
      {52, [] { people(50); }, 50, 50, 0, medal, ok, 1, 4, {}},
      {65, [] { people(600); }, 600, 600, 0, medal, ok, 1, 14, {}},
      {66, [] { people(600); }, 600, 600, 0, medal, ok, 1, 14, {}},
      {69, [] { people(999); }, 999, 1000, 0, medal, ok, 1, 14, {}},
      {70, [] { road_length = 10; }, 10, 10, 0, medal, ok, 1, 1, {}},
      {79, [] { road_length = 500; }, 500, 500, 0, medal, ok, 1, 10, {}},
      {80, [] { buildings = 20; }, 20, 20, 0, medal, ok, 1, 3, {}},
      {89, [] { buildings = 1000; }, 1000, 1000, 0, medal, ok, 1, 10, {}},
      {90, [] { wells = 5; }, 5, 5, 0, medal, ok, 1, 1, {}},
      {94, [] { wells = 30; }, 30, 30, 0, medal, ok, 1, 5, {}},
      {95, [] { parks = 5; }, 5, 5, 0, medal, ok, 1, 1, {}},
      {99, [] { parks = 30; }, 30, 30, 0, medal, ok, 1, 5, {}},
      {100, [] { flower_cells = 5; }, 5, 5, 0, medal, ok, 1, 1, {}},
      {104, [] { flower_cells = 30; }, 30, 30, 0, medal, ok, 1, 5, {}},
      {132, [] { my.year = 19; }, 19, 10, 0, medal, ok, 1, 10, {[] { my.year = 20; }}},
      {133, [] { my.year = 29; }, 29, 20, 0, medal, ok, 1, 10, {[] { my.year = 30; }}},
      {134, [] { my.year = 30; }, 30, 30, 0, medal, ok, 1, 5, {[] { my.year = 40; }}},
      {135, [] { my.year = 49; }, 49, 40, 0, medal, ok, 1, 6, {[] { my.year = 50; }}},
      {136, [] { rail_length = 10; }, 10, 10, 0, medal, ok, 1, 1, {}},
      {140, [] { rail_length = 300; }, 300, 300, 0, medal, ok, 1, 10, {}},
      {129, [] { my.achieve_at_start = 4; }, 4, 1, 0, medal, ok, 1, 4, {[] { my.achieve_at_start = 0; }}},
      // Presents
      {115, [] { my.culture_level = 1; }, 1, 1, 2, present, choices, 1, 0, {}},
      {119, [] { my.culture_level = 5; }, 5, 5, 2, present, choices, 1, 0, {}},
  };
}

// init_event_table reads the island state when it builds the table, so it must run after met, and
// again after each break, for the expected figures to apply.
TEST_F(EventCheck, EachRowCountsItsConditionWithItsFamilysAnswer) {
  for (const RowCase& c : row_cases()) {
    fresh_island();
    c.met();
    init_event_table();
    const tevent& e = event_table[c.id];
    const std::string where = "row " + std::to_string(c.id);
    EXPECT_EQ(e.value, c.value) << where;
    EXPECT_EQ(e.target, c.target) << where;
    EXPECT_EQ(e.min_years, c.min_years) << where;
    EXPECT_EQ(e.icon, c.icon) << where;
    EXPECT_EQ(e.kind, c.kind) << where;
    EXPECT_EQ(e.done_on_ok, c.done_on_ok) << where;
    EXPECT_EQ(e.reward_ark, c.ark) << where;
    // Each break starts from a freshly met island, so only its own change can explain value
    // falling below target.
    for (size_t b = 0; b < c.breaks.size(); ++b) {
      fresh_island();
      c.met();
      c.breaks[b]();
      init_event_table();
      EXPECT_LT(event_table[c.id].value, event_table[c.id].target) << where << ", part " << b;
    }
  }
}

// The family counts add to 62 + 13 + 5 + 1 + 66 + 5 = 152, the number of defined rows, so every
// defined row falls into exactly one family.
TEST_F(EventCheck, TheFamiliesHoldTheirRows) {
  init_event_table();
  int requests = 0, ideas = 0, hints = 0, notices = 0, medals = 0, presents = 0, defined = 0;
  for (int id = event_table.first; id <= event_table.last; ++id) {
    const tevent& e = event_table[id];
    // A row with an empty name is undefined and is left out of the counts.
    if (e.name.empty()) continue;
    ++defined;
    EXPECT_TRUE(id >= 1 && id <= 152) << id;
    const bool letter_icon = e.icon == letter;
    requests += letter_icon && e.kind == yes_no;
    notices += letter_icon && e.kind == ok;
    ideas += e.icon == idea;
    hints += e.icon == hint;
    medals += e.icon == medal;
    presents += e.icon == present;
    // A yes/no request needs an answer before it is done, so done_on_ok is 0 there and 1 for every
    // other kind.
    EXPECT_EQ(e.done_on_ok, e.kind == yes_no ? 0 : 1) << id;
  }
  EXPECT_EQ(defined, 152);
  EXPECT_EQ(requests, 62);
  EXPECT_EQ(ideas, 13);
  EXPECT_EQ(hints, 5);
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(medals, 65 + 1);  // the Ark reward (row 129) wears the medal
  EXPECT_EQ(presents, 5);
}

TEST_F(EventCheck, PresentsOfferTheirItemsAndADrawnMedicine) {
  init_event_table();
  const auto offered = [](int id) {
    std::vector<std::string> names;
    // Choices are numbered 1..5, and a choice without an item reads as an empty name.
    for (int c = 1; c <= 5; ++c) names.push_back(get_item_name(event_table[id].choice_item[c]));
    return names;
  };
  EXPECT_EQ(offered(115), (std::vector<std::string>{"Grass small seeds", "Tree small seeds", "Stone small seeds", "", ""}));
  EXPECT_EQ(offered(116), (std::vector<std::string>{"Grass seeds", "Tree seeds", "Stone seeds", "Mushroom seeds", ""}));
  EXPECT_EQ(offered(117), (std::vector<std::string>{"Grass seeds", "Tree seeds", "Stone seeds", "Herb seeds", ""}));
  // The two scripted draws fix the medicines that rows 118 and 119 put in choice 4. The table is
  // rebuilt so the draws are taken.
  script_draws({0, 14});
  init_event_table();
  EXPECT_EQ(event_table[118].choice_item[4], item_named("Longevity Secrets"));
  EXPECT_EQ(event_table[119].choice_item[4], 114);  // Medicine for wisdom Lv3
  EXPECT_EQ(event_table[119].choice_item[5], 0);
}

TEST_F(EventCheck, ChallengeIslandsPresetTheirRows) {
  my.culture_level = 2;
  my.year = 50;
  for (const auto& [challenge, rows] :
       {std::pair{7, std::vector<int>{113, 114}}, std::pair{10, std::vector<int>{112}}}) {
    // States are cleared before each challenge, so a row at 1 can only come from the preset.
    my.event_state.reset_all();
    my.challenge = challenge;
    init_event_table();
    for (int id : rows) EXPECT_EQ(my.event_state[id], 1) << "challenge " << challenge << ", row " << id;
  }
  // On challenge 10 the Windmill request never comes.
  my.event_state.reset_all();
  // With rows 1..111 settled, 112 would be the next candidate, and the check on challenge 10 must
  // pass it over.
  for (int id = 1; id <= 111; ++id) my.event_state[id] = 1;
  my.challenge = 10;
  check();
  EXPECT_NE(event_pending, 112);
}

TEST_F(EventCheck, EveryRowSpeaksBothLanguagesWithItsFiguresFilledIn) {
  my.island_name = "Elm";
  for (int lang : {0, 1}) {
    my.lang = lang;
    init_event_table();
    for (int id = 1; id <= 152; ++id) {
      const tevent& e = event_table[id];
      const std::string where = "row " + std::to_string(id) + (lang ? " ja" : " en");
      // In English, rows 80..89 have no title, and every other row must have one.
      const bool untitled = lang == 0 && id >= 80 && id <= 89;
      EXPECT_EQ(e.title.empty(), untitled) << where;
      EXPECT_FALSE(e.line[1].empty()) << where;
      const bool population_in_japanese_only = lang == 0 && id >= 58 && id <= 69;
      if (e.icon == medal && id != 129) {
        EXPECT_EQ(e.line[2].empty(), population_in_japanese_only) << where;
      }
      if (e.kind == yes_no) {
        EXPECT_FALSE(e.result[0].empty()) << where;
        EXPECT_FALSE(e.result[2].empty()) << where;
        bool asks = false;
        for (int i = 1; i <= 10; ++i)
          asks = asks || e.line[i].find('?') != std::string::npos || e.line[i].find("？") != std::string::npos;
        EXPECT_TRUE(asks) << where << ": a request asks";
      }
      // A leftover '{' would mean a figure was not substituted into the text.
      for (int i = 0; i <= 11; ++i) EXPECT_EQ(e.line[i].find('{'), std::string::npos) << where << " line " << i;
      for (int i = 0; i <= 3; ++i) EXPECT_EQ(e.result[i].find('{'), std::string::npos) << where;
      EXPECT_EQ(e.title.find('{'), std::string::npos) << where;
    }
  }
}

TEST_F(EventCheck, QuotedRowsReadAsWritten) {
  my.island_name = "Elm";
  my.deaths = 12;
  my.achieve_at_start = 3;
  people(20);
  init_event_table();
  const tevent& r1 = event_table[1];
  EXPECT_EQ(r1.line[1], "The number of deaths so far has exceeded 12");
  EXPECT_EQ(r1.line[3], "Do you want to give them [Anamnesis of Tombs]?");
  EXPECT_EQ(r1.result[0], "\"Grave\" was added to Event Build");
  EXPECT_EQ(r1.result[1], "");
  EXPECT_EQ(r1.result[3], "Or the effect of mushrooms has risen slightly");
  EXPECT_EQ(event_table[2].line[3], "Do you give them [Anamnesis of God Elm]?");
  EXPECT_EQ(event_table[2].result[0], "God Elm's statue was added to Event Build");
  // Only the kinds this island can build are named: the third hydrant comes with
  // the Fire Island's reward.
  EXPECT_EQ(event_table[45].result[0], "\"Fire hydrant 2nd\" was added to Event Build");
  EXPECT_EQ(event_table[20].result[2], "I threw a drifter into the sea");
  EXPECT_EQ(event_table[43].line[3], "I need 70 Arks, do you cause miracles?");

  const tevent& m = event_table[49];
  EXPECT_EQ(m.title, "Record achievement");
  EXPECT_EQ(m.line[1], "congratulations!");
  EXPECT_EQ(m.line[2], "The total population of the people became more than 20 people!");
  EXPECT_EQ(m.line[5].substr(0, 17), "However, if there");
  EXPECT_EQ(m.line[6], "To celebrate the achievement, Ark +3!");
  EXPECT_EQ(event_table[51].line[4], "To celebrate the achievement, Ark +3!");
  EXPECT_EQ(event_table[52].line[3], "To celebrate the achievement, Ark +4!");
  EXPECT_EQ(event_table[133].title, "the anniversary of 20 years");
  EXPECT_EQ(event_table[133].line[2], "Moew rthan 20 years have passed since we started to explore the island!");
  EXPECT_EQ(event_table[133].line[3], "To celebrate the year, Ark +10!");
  EXPECT_EQ(event_table[129].line[1], "You have achieved 3 Achievements at the begining of this island");
  EXPECT_EQ(event_table[129].line[3], " ");
  EXPECT_EQ(event_table[129].line[4], "You got 3 Ark!");
  EXPECT_EQ(event_table[115].line[1], "As celebration of achievement of culture Lv2, there seems to be gift from people");
  EXPECT_EQ(event_table[118].line[1], "As celebration of achievement of culture Lv5, there seems to be gift from people");
  EXPECT_EQ(event_table[130].line[2], "");
  EXPECT_EQ(event_table[114].line[3], "[Grass Field] was added to the FIELD menu!");

  // The build tables are rebuilt after the clear, and before the event table, so row 45 can name
  // the third hydrant.
  my.challenge_clears[6] = 1;
  init_build_item_tables();
  init_event_table();
  EXPECT_EQ(event_table[45].result[0], "\"Fire hydrant 2nd\" and \"Fire hydrant 3rd\" were added to Event Build");

  // The same table rebuilt with my.lang = 1 gives the Japanese texts.
  my.lang = 1;
  init_event_table();
  EXPECT_EQ(event_table[1].result[0], "「お墓」がイベント建築に追加されました");
  EXPECT_EQ(event_table[45].result[0], "「消火栓Ⅱ」と「消火栓Ⅲ」がイベント建築に追加されました");
  EXPECT_EQ(event_table[85].title, "建物の数、記録達成");
  EXPECT_EQ(event_table[60].line[2], "民の総人口が200人を超えました！");
}
}  // namespace
