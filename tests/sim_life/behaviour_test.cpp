// The behaviour step: freezes, hunger, the body timer, the islanders drawn to a
// UFO, fire fighting, waits and the search for a home.
#include "game/world/action_steps.h"
#include "game/world/work_states.h"
#include "game/ui/panels/hints.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "tests/sim_life/life_fixture.h"

namespace {

using Behaviour = LifeTest;

// One flag per condition that may freeze the behaviour step, plus whether another islander is
// selected while the developer view is on.
struct FreezeCase {
  const char* what;
  int paused, msgbox, hint, dev_view, selected_other;
};

// Pose 3 and stomach 50 are the markers: an unfrozen step resets pose to 0 and takes one off the
// stomach on this hunger frame, while a frozen one leaves both.
TEST_F(Behaviour, FrozenIslandersDoNothingAtAll) {
  const FreezeCase cases[] = {{"paused", 1, 0, 0, 0, 0},
                              {"message box", 0, 1, 0, 0, 0},
                              {"hint window", 0, 0, 1, 0, 0},
                              {"developer view, another islander selected", 0, 0, 0, 1, 1},
                              {"nothing", 0, 0, 0, 0, 0}};
  for (const FreezeCase& c : cases) {
    reset_world();
    my.play_level = 5;
    my.year = 20;
    const int m = place_man(50, 50, {.slot = 1});
    const int other = place_man(52, 50, {.slot = 2});
    man[m].pose = 3;
    man[m].stomach = 50;
    paused = c.paused;
    msgbox_state = c.msgbox;
    hint_open = c.hint;
    dev_view = c.dev_view;
    // -1 means no selection. The developer-view case selects the second islander, and that case
    // must freeze.
    sel_man = c.selected_other ? other : -1;
    frame_no = 31;  // islander 1's hunger frame
    step_man_behaviour(m);
    const bool frozen = c.paused || c.msgbox || c.hint || c.dev_view;
    EXPECT_EQ(man[m].pose, frozen ? 3 : 0) << c.what;
    EXPECT_EQ(man[m].stomach, frozen ? 50 : 49) << c.what;
  }
}

// Islander slot, game speed, frame number, and whether the stomach should drop one.
struct HungerCase {
  int slot;
  int speed;
  int frame;
  bool ticks;
};

TEST_F(Behaviour, HungerTicksOncePerPeriodPlusIndexFrames) {
  // At speed 0 the hunger period is 30 plus the slot index: slot 1 ticks on 31 and 62 but not 30,
  // slot 999 on 1029 and 2058 but not 1028. A set speed moves the frames: speed 3 ticks slot 1 on
  // frame 5 but not 31, and speed 1 on frame 16.
  const HungerCase cases[] = {{1, 0, 31, true},     {1, 0, 30, false},    {1, 0, 62, true},
                              {999, 0, 1029, true}, {999, 0, 1028, false}, {999, 0, 2058, true},
                              {1, 3, 5, true},      {1, 3, 31, false},    {1, 1, 16, true}};
  for (const HungerCase& c : cases) {
    reset_world();
    my.play_level = 5;
    my.year = 20;
    const int m = place_man(50, 50, {.slot = c.slot});
    man[m].stomach = 50;
    game_speed = c.speed;
    frame_no = c.frame;
    step_man_behaviour(m);
    EXPECT_EQ(man[m].stomach, c.ticks ? 49 : 50) << "islander " << c.slot << " frame " << c.frame;
  }
}

// A stomach of 1 starves on the hunger tick. With body_mode 0 the slot is emptied and he leaves
// his house, and the rest of the step must not touch the slot.
TEST_F(Behaviour, StarvingInTheHungerTickEndsHisTurn) {
  const int h = house(60, 50);
  const int m = place_man(61, 50, {.slot = 1, .home = h});
  man[m].stomach = 1;
  frame_no = 31;
  step_man_behaviour(m);
  EXPECT_TRUE(man[m].name.empty());
  EXPECT_EQ(man[m].near, 0) << "nothing of the step runs on the emptied slot";
  EXPECT_EQ(man[m].house, 0);
  EXPECT_EQ(obj[h].member[0], 0);

  // The first death by hunger opened its hint; the player has read it (an open
  // hint window freezes the behaviour step).
  EXPECT_EQ(talk_topic, hint_topic::starved);
  hint_open = 0;
  // With body_mode 1 the same death leaves a body: the slot stays, marked dead.
  my.body_mode = 1;
  const int kept = place_man(61, 50, {.slot = 2, .home = h});
  man[kept].stomach = 1;
  frame_no = 32;
  step_man_behaviour(kept);
  EXPECT_EQ(man[kept].dead, 1);
  EXPECT_EQ(man[kept].near, 0) << "a body's turn ends where he fell";
}

// Frames 31, 62 and 93 are all hunger frames for slot 1, so only the ten-second gate decides. 9 s
// after a tick gives none, and 10 s gives the next one.
TEST_F(Behaviour, HungerWaitsTenGameSecondsBetweenTicks) {
  const int m = place_man(50, 50, {.slot = 1});
  man[m].stomach = 50;
  frame_no = 31;
  step_man_behaviour(m);
  ASSERT_EQ(man[m].stomach, 49);
  pass_s(9);
  frame_no = 62;
  man[m].wait_ms = man[m].wait_s = 0;
  step_man_behaviour(m);
  EXPECT_EQ(man[m].stomach, 49);
  pass_s(1);
  frame_no = 93;
  step_man_behaviour(m);
  EXPECT_EQ(man[m].stomach, 48);
}

// Snow in winter with cold wave 2 drops the time gate, so three hunger frames in a row tick three
// times, 95 to 92. Back to mild weather, frame 124 with no time passed gives no tick.
TEST_F(Behaviour, InASnowyWinterWithAGreatColdWaveOnlyTheFramesLimitHunger) {
  my.season = 4;
  my.weather = 3;
  my.cold_wave = 2;
  const int m = place_man(50, 50, {.slot = 1});
  man[m].stomach = 95;
  for (int frame : {31, 62, 93}) {
    frame_no = frame;
    step_man_behaviour(m);
  }
  EXPECT_EQ(man[m].stomach, 92) << "three ticks with no time passing: T = -2";

  my.season = 1;
  my.weather = 0;
  my.cold_wave = 0;
  frame_no = 124;
  step_man_behaviour(m);
  EXPECT_EQ(man[m].stomach, 92);
}

// A kept body is removed only when all hold: 120 s have passed, it is not selected, and the frame
// is a multiple of 30. The sequence steps through each condition in turn.
TEST_F(Behaviour, AKeptBodyGoesAfterTwoGameMinutesUnlessSelected) {
  my.body_mode = 1;
  const int m = place_man(50, 50);
  kill_man(m);
  ASSERT_EQ(man[m].dead, 1);
  frame_no = 30;
  pass_s(119);
  step_man_behaviour(m);
  EXPECT_FALSE(man[m].name.empty());

  pass_s(1);
  sel_man = m;
  step_man_behaviour(m);
  EXPECT_FALSE(man[m].name.empty()) << "the selected body stays";

  sel_man = -1;
  frame_no = 31;
  step_man_behaviour(m);
  EXPECT_FALSE(man[m].name.empty()) << "only on every 30th frame";
  frame_no = 60;
  step_man_behaviour(m);
  EXPECT_TRUE(man[m].name.empty());
  EXPECT_TRUE(log_has("M" + std::to_string(m) + " body despared."));
}

// A Mistery Circle linked to a UFO, and an islander whose main action, away flag and target tie
// him to the circle.
class UfoAction : public LifeTest {
 protected:
  void SetUp() override {
    LifeTest::SetUp();
    circle = place_building(kind("Mistery Circle"), 60, 50);
    ufo = place_thing(item("UFO"), 62, 48);
    obj[circle].link = ufo;
    m = place_man(50, 50);
    man[m].main = 1;
    man[m].away = 1;
    man[m].target = circle;
  }
  int circle = 0, ufo = 0, m = 0;
};

TEST_F(UfoAction, ADrawnIslanderHeadsForTheUfo) {
  // The first draw, 2, picks heading for the UFO. He aims 2 px right of it and half a cell above
  // it, and his main action stays 1.
  script_draws({2, 0});
  frame_no = 2;
  step_man_behaviour(m);
  EXPECT_EQ(man[m].dest_x, thing[ufo].x + 2);
  EXPECT_EQ(man[m].dest_y, thing[ufo].y - masu_w() / 2);
  EXPECT_EQ(man[m].main, 1);
}

// Clearing the circle, and then also the UFO, must release him fully: main, away and target reset
// and his step back to go.
TEST_F(UfoAction, WithTheCircleOrTheUfoGoneHeIsLetGoForGood) {
  for (int gone = 0; gone < 2; ++gone) {
    if (gone == 0)
      obj.clear(circle);
    else
      thing.clear(ufo);
    man[m].main = 1;
    man[m].away = 1;
    man[m].target = circle;
    step_man_behaviour(m);
    EXPECT_EQ(man[m].main, 0);
    EXPECT_EQ(man[m].away, 0) << "else he is never hired, married or aged again";
    EXPECT_EQ(man[m].koudou, job_step::go);
    EXPECT_EQ(man[m].target, 0);
  }
}

// In the released step he stays away while 20 px from his destination and comes back at 2 px,
// which counts as arrival.
TEST_F(UfoAction, ReturnedByTheUfoHeIsBackOnArrival) {
  man[m].koudou = drawn_step::released;
  man[m].dest_x = man[m].x + 20;
  step_man_behaviour(m);
  EXPECT_EQ(man[m].away, 1);
  man[m].dest_x = man[m].x + 2;
  step_man_behaviour(m);
  EXPECT_EQ(man[m].away, 0);
  EXPECT_EQ(man[m].main, 0);
  EXPECT_EQ(man[m].target, 0);
}

TEST_F(UfoAction, ADrawnIslanderGetsNoHungrier) {
  man[m].stomach = 50;
  // 30 + m is this islander's hunger frame, so only the drawn state can be what stops the tick.
  frame_no = 30 + m;
  step_man_behaviour(m);
  EXPECT_EQ(man[m].stomach, 50);
}

class FireFighting : public LifeTest {
 protected:
  void SetUp() override {
    LifeTest::SetUp();
    // A row of five sea cells from (40, 40) gives the water search a target.
    load_ascii_map({"~~~~~"}, 40, 40);
    m = place_man(50, 50);
    // Main action 10 is the one these fire-fighting tests drive.
    man[m].main = 10;
  }
  int m = 0;
};

TEST_F(FireFighting, APendingRestIsIgnoredAndArrivalStartsTheWork) {
  // The 5000 ms rest set beforehand does not hold him. Arrival logs and clears the wait.
  set_man_rest(m, 5000);
  step_man_behaviour(m);
  EXPECT_EQ(man[m].koudou, fire_fighting_step::at_fire);
  EXPECT_EQ(last_log(m), "Arrived at the fire site");
  EXPECT_EQ(man[m].wait_ms, 0);
}

TEST_F(FireFighting, LosingTheWayEndsTheAction) {
  man[m].lost = 1;
  man[m].work = work_state::to_loose_thing;
  step_man_behaviour(m);
  EXPECT_EQ(last_log(m), "Lost way");
  EXPECT_EQ(man[m].main, 0);
  EXPECT_EQ(man[m].work, work_state::none);
}

TEST_F(FireFighting, NoFireNearbyEndsItWithARest) {
  man[m].koudou = fire_fighting_step::at_fire;
  // idle_time set to now finds no fire nearby, which ends the action with a 5000 ms rest.
  man[m].idle_time = now_days();
  step_man_behaviour(m);
  EXPECT_EQ(last_log(m), "The fire seems to have disappeared");
  EXPECT_EQ(man[m].main, 0);
  EXPECT_EQ(man[m].wait_ms, 5000);
}

TEST_F(FireFighting, AtTheFireHePanicsLooksForWaterOrScreams) {
  place_thing(item("Fire"), 53, 50);
  const char* lines[] = {"Panic!", "Find water nearby", "Scream!"};
  // A fire 3 cells away and an idle time two seconds old make him act. The fifth draw chooses: 0
  // panics, 1 goes looking for water, 2 screams. Only 1 changes the step, and none ends the main
  // action.
  for (int r = 0; r < 3; ++r) {
    man[m].koudou = fire_fighting_step::at_fire;
    man[m].idle_time = now_days() - 2.0 / 86400.0;  // two seconds ago
    script_draws({0, 0, 0, 0, r});  // the step aside, then the choice
    step_man_behaviour(m);
    EXPECT_EQ(last_log(m), lines[r]);
    EXPECT_EQ(man[m].koudou, r == 1 ? fire_fighting_step::find_water : fire_fighting_step::at_fire);
  }
  EXPECT_EQ(man[m].main, 10);
}

TEST_F(FireFighting, HeFetchesWaterAndDousesTheFire) {
  const int fire = place_thing(item("Fire"), 45, 41);
  man[m].koudou = fire_fighting_step::find_water;
  step_man_behaviour(m);
  ASSERT_EQ(man[m].koudou, fire_fighting_step::to_water);
  EXPECT_EQ(last_log(m), "I found water supply point");
  // 40 * 16 + 19 = 659 px.
  EXPECT_EQ(man[m].dest_y, 40 * 16 + 19) << "the open side below the nearest sea cell";

  man[m].x = man[m].dest_x;
  man[m].y = man[m].dest_y;
  step_man_behaviour(m);
  ASSERT_EQ(man[m].koudou, fire_fighting_step::water_to_fire);
  EXPECT_EQ(last_log(m), "I got water");
  const int water = man[m].carry;
  ASSERT_GE(water, 1);
  EXPECT_EQ(thing[water].item, item("Water"));
  EXPECT_EQ(thing[water].carrier, m);

  man[m].x = man[m].dest_x;
  man[m].y = man[m].dest_y;
  man[m].stomach = 50;
  // Dousing takes one off the fire's decay and one off his stomach. It also removes the water
  // (slot tick 0) and sends him back to the fire for another round.
  step_man_behaviour(m);
  EXPECT_EQ(last_log(m), "We reduced the momentum of the fire a little!");
  EXPECT_EQ(thing[fire].decay, 1);
  EXPECT_EQ(man[m].stomach, 49);
  EXPECT_EQ(man[m].carry, 0);
  EXPECT_EQ(thing[water].tick, 0);
  EXPECT_EQ(man[m].koudou, fire_fighting_step::at_fire);
  EXPECT_TRUE(heard("fire_down.wav"));
}

TEST_F(FireFighting, NoWaterNearbyOrNoFireLeftSendHimBack) {
  // An all-land map gives no water, so he marks it with an emote and stays at the fire.
  reset_map('.');
  man[m].koudou = fire_fighting_step::find_water;
  step_man_behaviour(m);
  EXPECT_EQ(last_log(m), "There is no water supply point nearby");
  EXPECT_EQ(man[m].emote, "mark_water.bmp");
  EXPECT_EQ(man[m].koudou, fire_fighting_step::at_fire);

  const int water = place_thing(item("Water"), 50, 50);
  man[m].carry = water;
  thing[water].carrier = m;
  // Carrying water with no fire anywhere drops the water and leaves the step at the fire.
  man[m].koudou = fire_fighting_step::water_to_fire;
  step_man_behaviour(m);
  EXPECT_EQ(last_log(m), "There is no fire ....");
  EXPECT_EQ(man[m].carry, 0);
  EXPECT_EQ(thing[water].tick, 0);
  EXPECT_EQ(man[m].koudou, fire_fighting_step::at_fire);
}

// A 3000 ms rest still lets hunger tick on frame 31. Once 3000 ms have passed, the next step
// clears the wait.
TEST_F(Behaviour, AWaitHoldsEverythingButHunger) {
  const int m = place_man(50, 50, {.slot = 1});
  man[m].stomach = 50;
  set_man_rest(m, 3000);
  man[m].pose = 2;
  frame_no = 31;
  step_man_behaviour(m);
  EXPECT_EQ(man[m].stomach, 49);
  EXPECT_EQ(man[m].wait_ms, 3000);
  pass_ms(3000);
  frame_no = 32;
  step_man_behaviour(m);
  EXPECT_EQ(man[m].wait_ms, 0);
}

TEST_F(Behaviour, TheHomelessFindAHomeWithinSixHundredFortyPixels) {
  // The second islander at (30, 90) is about 64 cells (roughly 1025 px) from the house, beyond the
  // limit, so he stays homeless and shows the home emote.
  const int near = house(80, 50);  // 30 cells: 480 px
  const int m = place_man(50, 50, {.slot = 1});
  frame_no = 61;
  step_man_behaviour(m);
  EXPECT_EQ(man[m].house, near);
  EXPECT_EQ(obj[near].member[0], m);

  const int far = place_man(30, 90, {.slot = 2});
  frame_no = 62;
  step_man_behaviour(far);
  EXPECT_EQ(man[far].house, 0);
  EXPECT_EQ(man[far].emote, "mark_home.bmp");
}

}  // namespace
