// The UFO, hurricanes and fire.
#include "game/catalogues/kinds.h"
#include "game/world/action_steps.h"
#include "game/world/census.h"
#include "game/sim/things/fire.h"
#include "game/world/thing_steps.h"
#include "game/ui/ui.h"
#include "tests/sim_things/things_fixture.h"

namespace {

// ---- UFO ----

class Ufo : public ThingsTest {
 protected:
  void SetUp() override {
    ThingsTest::SetUp();
    game_speed = 3;  // the visit's ten game seconds pass in little more than one
    circle = place_building(build_kind::mistery_circle, 100, 60);
    ufo = place_thing(item_kind::ufo, 100, 60);
    // The UFO sits on the circle's centre with its goal there too, and the circle's link and the
    // UFO's target name each other.
    thing[ufo].x = thing[ufo].dest_x = obj[circle].cx;
    thing[ufo].y = thing[ufo].dest_y = obj[circle].cy;
    thing[ufo].target = circle;
    obj[circle].link = ufo;
  }
  void TearDown() override {
    // game_speed is global, so it is set back to 0 for later tests.
    game_speed = 0;
    ThingsTest::TearDown();
  }
  // Frames until the UFO is gone (at most a minute).
  void until_gone() {
    // The loop stops as soon as tick drops below 1, which means the UFO was removed.
    for (int k = 0; k < 1800 && thing[ufo].tick >= 1; ++k) step(1);
  }
  int circle = 0, ufo = 0;
};

// Islanders at (104, 62) and (105, 62) are taken, with away set to 2, while one at (130, 62) and a
// dead man beside the circle are not.
TEST_F(Ufo, TakesEveryoneNearTheIslanderItFollows) {
  const int near = place_man(104, 62);
  const int beside = place_man(105, 62);
  const int far = place_man(130, 62);
  const int body = place_man(101, 61);
  man[body].dead = 1;
  until_gone();
  EXPECT_EQ(thing[ufo].tick, 0);
  EXPECT_EQ(man[near].away, 2);
  EXPECT_EQ(man[beside].away, 2);
  EXPECT_EQ(man[far].away, 0);
  EXPECT_EQ(man[body].away, 0);
  // The two abductions are counted both in ufo_abductions and in missing_people.
  EXPECT_EQ(my.ufo_abductions, 2);
  EXPECT_EQ(my.missing_people, 2);
  // When the UFO leaves, the circle's link and lv are both cleared.
  EXPECT_EQ(obj[circle].link, 0);
  EXPECT_EQ(obj[circle].lv, 0);
}

// An islander with away 2 and main 1 counts as taken earlier; at the UFO's slow tick he gets away
// 1 and the released step, is put within 4 pixels of the circle's centre x, and missing_people
// drops to 0.
TEST_F(Ufo, BringsBackThoseTakenBeforeAndTakesNobody) {
  const int taken = place_man(20, 20);
  man[taken].away = 2;
  man[taken].main = 1;
  my.missing_people = 1;
  const int bystander = place_man(101, 62);
  step_to_slow_tick(ufo);
  EXPECT_EQ(man[taken].away, 1);
  EXPECT_EQ(man[taken].koudou, drawn_step::released);
  EXPECT_LE(std::abs(man[taken].x - obj[circle].cx), 4);
  EXPECT_EQ(my.missing_people, 0);
  until_gone();
  // This visit takes nobody, not even the bystander one cell from the circle; once it ends the
  // released man's away is 0 and ufo_abductions stays 0.
  EXPECT_EQ(man[bystander].away, 0);
  EXPECT_EQ(man[taken].away, 0);  // the visit over, he is free
  EXPECT_EQ(my.ufo_abductions, 0);
}

TEST_F(Ufo, AVisitReloadedFromAFileReturnsNobody) {
  // The saved circle names the islander already chosen; the UFO's own state was lost.
  const int chosen = place_man(104, 62);
  // A circle lv holding a man's id marks the visit as already under way, so nobody is returned:
  // the taken man stays away 2 and keeps his x at cell 20.
  obj[circle].lv = chosen;
  const int taken = place_man(20, 20);
  man[taken].away = 2;
  man[taken].main = 1;
  step_to_slow_tick(ufo);
  EXPECT_EQ(man[taken].away, 2);
  EXPECT_EQ(man[taken].x, cell_centre(20));
}

TEST_F(Ufo, ADestroyedCircleEndsTheVisit) {
  const int m = place_man(101, 62);
  man[m].away = 1;
  man[m].main = 1;
  man[m].target = circle;
  obj.clear(circle);
  // A BRICK HOUSE now fills the circle's freed slot with lv 9; the UFO removes itself and leaves
  // that lv alone.
  const int other = place_building(kind_named("BRICK HOUSE"), 100, 60, {.slot = circle});
  obj[other].lv = 9;
  step_to_slow_tick(ufo);
  EXPECT_EQ(thing[ufo].tick, 0);
  EXPECT_EQ(obj[other].lv, 9);
  // The man tied to the circle has away, main and target all reset to 0.
  EXPECT_EQ(man[m].away, 0);
  EXPECT_EQ(man[m].main, 0);
  EXPECT_EQ(man[m].target, 0);
}

// ---- hurricane ----

class Hurricane : public ThingsTest {
 protected:
  // A hurricane at cell (cx, cy) that has just reached its destination there.
  int hurricane_at(int cx, int cy, int koudou = 0) {
    const int h = place_thing(item_kind::hurricane, cx, cy);
    // Setting the goal to its own position makes the next slow tick treat the storm as arrived;
    // hurricane_on and weather 7 are the state that TheWeatherClearsWhenTheLastOneHasGone expects
    // to be reset.
    thing[h].dest_x = thing[h].x;
    thing[h].dest_y = thing[h].y;
    thing[h].koudou = koudou;
    my.hurricane_on = 1;
    my.weather = 7;
    return h;
  }
};

// Each of the three SMALL HOUSEs at x 99 to 101 on row 60 becomes an unfinished site of the same
// kind in the same cell, with a log line naming the old house.
TEST_F(Hurricane, WrecksTheLightHousesInItsPath) {
  const int kind = kind_named("SMALL HOUSE");
  int houses[3];
  for (int k = 0; k < 3; ++k) houses[k] = place_building(kind, 99 + k, 60);
  const int brick = place_building(kind_named("BRICK HOUSE"), 99, 61);
  const int site = place_building(kind, 101, 61, {.finished = false});
  const std::string names[3] = {obj[houses[0]].name, obj[houses[1]].name, obj[houses[2]].name};
  const int h = hurricane_at(100, 60);
  step_to_slow_tick(h);
  for (int k = 0; k < 3; ++k) {
    const int o = map_d[99 + k][60].flug;
    ASSERT_GE(o, 1);
    EXPECT_EQ(obj[o].build, kind);
    EXPECT_EQ(obj[o].done, 0) << "a site to build again";
    EXPECT_TRUE(log_has("Hurricane > " + names[k] + " was destroyed"));
  }
  // Each SMALL HOUSE drops its materials: 4 Wood, 3 Stone, 2 of item 5.
  EXPECT_EQ(count_things(item_kind::wood), 12);
  EXPECT_EQ(count_things(item_kind::stone), 9);
  EXPECT_EQ(count_things(item_kind::grass), 6);
  EXPECT_EQ(my.hurricane_damage, 3);
  // The BRICK HOUSE at (99, 61) and the site at (101, 61) are left as they were.
  EXPECT_EQ(obj[brick].done, 1);
  EXPECT_EQ(obj[site].done, 0);
  EXPECT_EQ(map_d[101][61].flug, site);
}

TEST_F(Hurricane, OnlyTheCropsItPassesOverAreLost) {
  const int field = place_building(kind_named("Wheat Field"), 100, 60);  // 2 x 2
  for (int x = 100; x <= 101; ++x)
    for (int y = 60; y <= 61; ++y) map_d[x][y].grow = 4;
  // Only (101, 61) lies both in the field and in the storm's span, so only it loses its growth of
  // 4, and one crop line is logged.
  const int h = hurricane_at(102, 61);  // cells 101..103 of row 61
  step_to_slow_tick(h);
  EXPECT_EQ(map_d[101][61].grow, 0);
  EXPECT_EQ(map_d[100][61].grow, 4);
  EXPECT_EQ(map_d[101][60].grow, 4);
  int lines = 0;
  for (const auto& line : log_texts()) lines += line.find("The crops before harvest in") != std::string::npos;
  EXPECT_EQ(lines, 1);
  (void)field;
}

TEST_F(Hurricane, TheWeatherClearsWhenTheLastOneHasGone) {
  const int first = hurricane_at(50, 100, 1);  // both at the bottom edge, leaving
  const int second = hurricane_at(150, 100, 1);
  // Tick 15 makes the first storm due before the second, so its removal is checked alone:
  // hurricane_on and weather 7 stay while one storm remains.
  thing[first].tick = 15;  // the first is due first
  step_to_slow_tick(first);
  EXPECT_EQ(thing[first].tick, 0);
  EXPECT_EQ(my.hurricane_on, 1);
  EXPECT_EQ(my.weather, 7);
  step_to_slow_tick(second);
  // Removing the second storm clears both values and logs the gone line once.
  EXPECT_EQ(my.hurricane_on, 0);
  EXPECT_EQ(my.weather, 0);
  int lines = 0;
  for (const auto& line : log_texts()) lines += line == "The hurricane is gone....";
  EXPECT_EQ(lines, 1);
}

TEST_F(Hurricane, TurnsSouthAtItsTarget) {
  const int h = hurricane_at(50, 100);
  // Tick 29 lets one step reach the storm's slow tick; with a draw of 10 it turns to heading_out
  // with goal x 35 * 16 = 560 and goal y 1888.
  thing[h].tick = 29;
  script_draws({10});
  step(1);
  EXPECT_EQ(thing[h].koudou, hurricane_step::heading_out);
  EXPECT_EQ(thing[h].dest_x, 35 * 16);
  EXPECT_EQ(thing[h].dest_y, 1888);
}

// ---- fire ----

using Fire = ThingsTest;

TEST_F(Fire, ABuildingBurnsOnEveryCell) {
  const int lodge = place_building(kind_named("LODGE"), 40, 40);  // 2 x 2
  // Lighting any cell of a 2 x 2 LODGE puts a fire thing on each of its four cells, plays the fire
  // sound and counts one fire.
  start_fire(41, 41);
  EXPECT_EQ(count_things(item_kind::fire), 4);
  for (int f : things_of(item_kind::fire)) EXPECT_EQ(map_d[pixel_to_cell(thing[f].x)][pixel_to_cell(thing[f].y)].flug, lodge);
  EXPECT_EQ(my.fires, 1);
  EXPECT_TRUE(heard("fire.wav"));
  // Lit again: no second fire on a burning cell, nothing counted.
  forget_sounds();
  // Lighting it again finds every cell already burning, so nothing is added, counted or played.
  start_fire(40, 40);
  EXPECT_EQ(count_things(item_kind::fire), 4);
  EXPECT_EQ(my.fires, 1);
  EXPECT_FALSE(heard("fire.wav"));
}

TEST_F(Fire, AFullThingTableLightsWhatFitsAndCountsOnlyALitFire) {
  const int lodge = place_building(kind_named("LODGE"), 40, 40);  // 2 x 2
  // With all but two slots filled, two of the lodge's four fires are made; the third request
  // fails, logs the full line once and ends the lighting, and the one fire still counts because
  // something was lit.
  for (int i = 1; i <= thing.last - 2; ++i) place_thing(item_kind::stone, 10, 10);  // fresh: nothing to recycle
  start_fire(40, 40);
  EXPECT_EQ(count_things(item_kind::fire), 2);
  for (int f : things_of(item_kind::fire)) EXPECT_EQ(map_d[pixel_to_cell(thing[f].x)][pixel_to_cell(thing[f].y)].flug, lodge);
  EXPECT_EQ(my.fires, 1);
  int full_lines = 0;
  for (const auto& line : log_texts()) full_lines += line == "Item socket full";
  EXPECT_EQ(full_lines, 1);  // the first refusal ends the lighting
  // Nothing left to light with: no fire, no count, no sound.
  forget_sounds();
  // With no slot left, lighting bare ground makes no fire and counts nothing.
  start_fire(60, 40);
  EXPECT_EQ(count_things(item_kind::fire), 2);
  EXPECT_EQ(my.fires, 1);
  EXPECT_FALSE(heard("fire.wav"));
}

TEST_F(Fire, WhatDoesNotBurn) {
  const int luxury = place_building(kind_named("LUXURY HOUSE"), 40, 40);
  const int monument = place_building(build_kind::cat_house, 44, 40);
  const int site = place_building(kind_named("BRICK HOUSE"), 48, 40, {.finished = false});
  // A LUXURY HOUSE, a cat house and an unfinished BRICK HOUSE take no fire; bare ground takes one,
  // and only that one is counted.
  for (int o : {luxury, monument, site}) start_fire(obj[o].x, obj[o].y);
  EXPECT_EQ(count_things(item_kind::fire), 0);
  start_fire(60, 40);  // bare ground: one fire
  EXPECT_EQ(count_things(item_kind::fire), 1);
  EXPECT_EQ(my.fires, 1);
}

TEST_F(Fire, ABuildingBurnsDownAtTheLatestByDecayNineteen) {
  struct Case {
    int decay_before, draw;
    bool burns;
  };
  const int kind = kind_named("SMALL HOUSE");
  // With a draw of 19, decay 17 survives the step but decay 18 burns the house down; from decay 0,
  // a draw of 1 burns it and a draw of 2 does not.
  for (const Case& c : {Case{17, 19, false}, Case{18, 19, true}, Case{0, 1, true}, Case{0, 2, false}}) {
    const int house = place_building(kind, 40, 40);
    const std::string name = obj[house].name;
    start_fire(40, 40);
    const int f = things_of(item_kind::fire).at(0);
    thing[f].decay = c.decay_before;
    // Tick 29 makes the single step the fire's slow tick.
    thing[f].tick = 29;
    script_draws({c.draw});
    step(1);
    EXPECT_EQ(obj[house].name.empty(), c.burns) << c.decay_before << " draw " << c.draw;
    if (c.burns) {
      EXPECT_TRUE(log_has(name + " was fired!"));
      // A burned building leaves its cell burnt and a log line with its name.
      EXPECT_EQ(map_d[40][40].chip, ground_chip::burnt);
    }
    for (int i = 1; i <= thing.last; ++i) thing.clear(i);
    for (int o = 1; o <= obj.last; ++o) obj.clear(o);
    // The cell and both tables are reset so each case starts from the same bare land.
    map_d[40][40] = tcell{};
    map_d[40][40].chip = ground_chip::land;
  }
}

TEST_F(Fire, WaterDoesNotBurn) {
  draw_cell(40, 40, '~');
  // Fire with decay 30 destroys a land fill on a sea cell, but the cell stays sea.
  const int fill = place_building(build_kind::land_fill, 40, 40);
  start_fire(40, 40);
  const int f = things_of(item_kind::fire).at(0);
  thing[f].decay = 30;
  step_to_slow_tick(f);
  EXPECT_TRUE(obj[fill].name.empty());
  EXPECT_EQ(map_d[40][40].chip, ground_chip::sea);
}

TEST_F(Fire, RainPutsItOutSooner) {
  struct Case {
    int weather, ticks;
  };
  // A fire on bare ground lasts 70 slow ticks in weather 0, 14 in weather 2 or 7, and 24 in
  // weather 3.
  for (const Case& c : {Case{0, 70}, Case{2, 14}, Case{7, 14}, Case{3, 24}}) {
    my.weather = c.weather;
    start_fire(60, 60);
    const int f = things_of(item_kind::fire).at(0);
    int ticks = 0;
    // The cap of 100 keeps the loop finite if the fire burns longer.
    while (thing[f].tick >= 1 && ticks < 100) {
      step_to_slow_tick(f);
      ++ticks;
    }
    EXPECT_EQ(ticks, c.ticks) << "weather " << c.weather;
    for (int i = 1; i <= thing.last; ++i) thing.clear(i);
  }
  my.weather = 0;
}

TEST_F(Fire, CallsIdleIslandersNearby) {
  struct Case {
    bool tower;
    bool far_called;
  };
  for (const Case& c : {Case{false, false}, Case{true, true}}) {
    // Without a fire tower only the idle man four cells away is called; with one, the man seven
    // cells away is called too.
    my.build_count[build_kind::fire_tower] = c.tower ? 1 : 0;
    const int near = place_man(64, 60);
    const int far = place_man(67, 60);
    const int busy = place_man(61, 60);
    // The busy man is already on his way to water as a fire fighter, and his step is left as is.
    man[busy].main = 10;
    man[busy].koudou = fire_fighting_step::to_water;
    start_fire(60, 60);
    const int f = things_of(item_kind::fire).at(0);
    thing[f].decay = 4;
    step_to_slow_tick(f);
    EXPECT_EQ(man[near].main, 10);
    EXPECT_EQ(man[far].main, c.far_called ? 10 : 0) << "tower " << c.tower;
    EXPECT_EQ(man[busy].koudou, fire_fighting_step::to_water) << "already fighting: not called again";
    // A called man's log holds the fire line in slot 1.
    EXPECT_EQ(man[near].log[1], "Express to the fire site");
    for (int i = 1; i <= thing.last; ++i) thing.clear(i);
    for (int m = 1; m <= man.last; ++m) man.clear(m);
  }
}

TEST_F(Fire, SpreadsToTreesNextToIt) {
  draw_cell(61, 60, 'T');
  start_fire(60, 60);
  const int f = things_of(item_kind::fire).at(0);
  // Decay 24 and tick 29 put the step on the fire's slow tick, and the scripted draws spread it to
  // the tree at (61, 60), making a second fire.
  thing[f].decay = 24;
  thing[f].tick = 29;
  script_draws({19, 0, 3, 0, 0});  // burns its ground, spreads, to the right, the new fire's point
  step(1);
  EXPECT_EQ(count_things(item_kind::fire), 2);
}

class RollFire : public ThingsTest {
 protected:
  void SetUp() override {
    ThingsTest::SetUp();
    house = place_building(kind_named("SMALL HOUSE"), 40, 40);
    my.year = 30;
    my.fire_year = 0;
    my.play_level = 3;  // at least 18 years between random fires
  }
  bool rolls_fire() {
    // rolls_fire empties the thing table, forces a draw of 0 and reports whether any fire thing
    // exists afterwards.
    for (int i = 1; i <= thing.last; ++i) thing.clear(i);
    script_draws({0});
    roll_fire(house, 50);
    return count_things(item_kind::fire) >= 1;
  }
  int house = 0;
};

TEST_F(RollFire, BreaksOutOnADrawOfZero) {
  EXPECT_TRUE(rolls_fire());
  // A lit random fire records year 30 as fire_year, logs the alarm and sets my.x to the house's
  // centre x.
  EXPECT_EQ(my.fire_year, 30);
  EXPECT_TRUE(log_has("Fire!!"));
  EXPECT_EQ(my.x, obj[house].cx);
}

// Each case blocks the fire on its own; the loop then undoes every setting and removes any added
// building, such as the hydrant, so the next case starts open, and the last call shows that this
// open state lights a fire.
TEST_F(RollFire, Gates) {
  struct Case {
    const char* what;
    void (*set)(int house);
  };
  const Case cases[] = {
      {"FIRE setting off", [](int) { my.fire_off = 1; }},
      {"rain", [](int) { my.weather = 2; }},
      {"snow", [](int) { my.weather = 3; }},
      {"too soon after the last", [](int) { my.fire_year = 20; }},
      {"a menu is open", [](int) { menu_no = menu_id::main_menu; }},
      {"paused", [](int) { paused = 1; }},
      {"a hydrant near", [](int h) { place_building(build_kind::fire_hydrant, obj[h].x + 1, obj[h].y); }},
      {"homes short of food", [](int) {
         // With 10 adults and 150 food in homes, the homes count as short of food and no fire
         // starts.
         adults = 10;
         home_food_total = 150;
       }},
  };
  for (const Case& c : cases) {
    c.set(house);
    EXPECT_FALSE(rolls_fire()) << c.what;
    my.fire_off = my.weather = 0;
    my.fire_year = 0;
    menu_no = menu_id::none;
    paused = 0;
    adults = home_food_total = 0;
    for (int o = 1; o <= obj.last; ++o)
      if (o != house) obj.clear(o);
  }
  EXPECT_TRUE(rolls_fire());
}

TEST_F(RollFire, TheFireChallengeIgnoresTheGapAndTheSetting) {
  // Challenge 6 lights a fire on a draw of 0 even though the setting is off and the last fire was
  // only a year ago.
  my.challenge = 6;
  my.fire_off = 1;
  my.fire_year = 29;
  EXPECT_TRUE(rolls_fire());
  my.challenge = 0;
}

TEST_F(RollFire, TheDrawComesBeforeTheLastGuards) {
  // Fire year 25 is five years back, under the gap of 18, yet one draw is still taken before the
  // fire is refused.
  my.fire_year = 25;
  const auto before = rng().draws();
  EXPECT_FALSE(rolls_fire());
  EXPECT_EQ(rng().draws(), before + 1);
}

}  // namespace
