// Rests between activities and falling ill.
#include "platform/clock.h"
#include "platform/random.h"
#include "tests/sim_life/life_fixture.h"

namespace {

using Rest = LifeTest;

// Each case reuses the one man living in house h and rewrites only env, intel and ill, so every
// call to set_man_rest starts from the same 1000 ms request. The environment bands scale it first,
// INT then adds a share of that scaled value, and illness doubles the result.
TEST_F(Rest, RestsByEnvironmentAndIntelligence) {
  struct Case {
    int env, intel, ill, expected;
  };
  // At INT 0 the env bands give 2200 at 0, 2000 for 1..19, 1800 in the 20s, 1600 in the 30s, 1200
  // in the 50s, 1000 for 60..79, 800 in the 80s and 600 from 90. At env 65 the INT bands add 80%
  // at 7, then one tenth less per band down to 10% at 42, and 5% from 50 up, so INT 50 and 99 both
  // give 1000 + 50 = 1050.
  const Case cases[] = {
      {45, 3, 0, 2660},   // 1000 + 400, + trunc(1400 x 0.9)
      {65, 0, 0, 1000},   // 60..79 and INT 0: as asked
      {0, 0, 0, 2200},    // E 0: + 1.2
      {10, 0, 0, 2000},   // 1..19: doubled
      {25, 0, 0, 1800},   {35, 0, 0, 1600}, {55, 0, 0, 1200},
      {85, 0, 0, 800},    {95, 0, 0, 600},
      {65, 7, 0, 1800},   {65, 12, 0, 1700}, {65, 17, 0, 1600}, {65, 22, 0, 1500}, {65, 27, 0, 1400},
      {65, 32, 0, 1300},  {65, 37, 0, 1200}, {65, 42, 0, 1100}, {65, 50, 0, 1050}, {65, 99, 0, 1050},
      {65, 0, 2, 2000},   // ill: twice as long
  };
  // Culture level 1 is set because below it the environment is ignored, as the next test shows.
  my.culture_level = 1;
  const int h = house(50, 50);
  // The man needs a home for its env to count; a homeless islander rests exactly as asked.
  const int m = place_man(49, 50, {.home = h});
  for (const Case& c : cases) {
    obj[h].env = c.env;
    man[m].intel = c.intel;
    man[m].ill = c.ill;
    set_man_rest(m, 1000);
    EXPECT_EQ(man[m].wait_ms, c.expected) << "E " << c.env << " INT " << c.intel << " ill " << c.ill;
    // The rest is stamped with the current day as well as given its length.
    EXPECT_EQ(man[m].wait_time, now_days());
  }
}

// At culture level 1, env 5 would double the rest to 2000, so 1000 here shows the culture gate;
// the homeless man then shows that at culture level 1 no home also means no change.
TEST_F(Rest, BeforeTheFirstCultureLevelAndWithoutAHomeTheEnvironmentDoesNotCount) {
  const int h = house(50, 50);
  const int m = place_man(49, 50, {.home = h});
  obj[h].env = 5;
  set_man_rest(m, 1000);
  EXPECT_EQ(man[m].wait_ms, 1000);
  my.culture_level = 1;
  const int homeless = place_man(40, 40);
  set_man_rest(homeless, 1000);
  EXPECT_EQ(man[homeless].wait_ms, 1000);
}

TEST_F(Rest, RequestsShortenOrLengthenRests) {
  const int m = place_man(49, 50);
  struct Case {
    int request, state, expected;
  };
  // Request 6 at state -1 takes 10% off and requests 11 and 12 at -1 add 10%; request 6 at state 1
  // leaves the rest at 1000.
  for (const Case c : {Case{6, -1, 900}, Case{11, -1, 1100}, Case{12, -1, 1100}, Case{6, 1, 1000}}) {
    // Clearing every event state between cases leaves only the request under test in force.
    my.event_state.reset_all();
    my.event_state[c.request] = c.state;
    set_man_rest(m, 1000);
    EXPECT_EQ(man[m].wait_ms, c.expected) << "request " << c.request;
  }
  my.event_state.reset_all();
  // Request 7 at state 1, with a bell tower placed next to the man, takes 20% off: 1000 becomes
  // 800.
  my.event_state[7] = 1;
  place_building(kind("Bell tower"), 50, 50);
  set_man_rest(m, 1000);
  EXPECT_EQ(man[m].wait_ms, 800) << "a bell tower nearby, its request accepted";
}

class Illness : public LifeTest {
 protected:
  // Both gates checked by NobodyFallsIllBeforeABrickyardOrCultureOrWithIllnessOff are opened here,
  // so each illness test starts able to fall ill.
  void SetUp() override {
    LifeTest::SetUp();
    my.culture_level = 1;
    my.build_count[kind("Brickyard")] = 1;
  }
};

// A carrier with 3 days gives 3 / 2 + 1 = 2; one with 10 gives 10 / 2 + 1 = 6, cut to 4. The
// scripted draw of 0 makes each roll hit.
TEST_F(Illness, CaughtFromSomeoneItLastsHalfHisDaysPlusOneAtMostFour) {
  const int sick = place_man(50, 50);
  const int m = place_man(50, 50);
  for (const int days : {3, 10}) {
    man[sick].ill = days;
    man[m].ill = 0;
    script_draws({0});
    roll_illness(m, 50, sick);
    EXPECT_EQ(man[m].ill, days == 3 ? 2 : 4) << days;
  }
  // Each catch adds one to my.illnesses, two in all.
  EXPECT_EQ(my.illnesses, 2);
  EXPECT_TRUE(heard("fukuyou2.wav"));
}

TEST_F(Illness, NobodyFallsIllBeforeABrickyardOrCultureOrWithIllnessOff) {
  const int m = place_man(50, 50);
  struct Case {
    const char* what;
    int brickyard, culture, off, challenge;
    bool can;
  };
  const Case cases[] = {{"no Brickyard yet", 0, 1, 0, 0, false},
                        {"culture level 0", 1, 0, 0, 0, false},
                        {"ILL setting off", 1, 1, 1, 0, false},
                        {"ILL setting off, challenge island", 1, 1, 1, 3, true},
                        {"all set", 1, 1, 0, 0, true}};
  // Challenge 3 lets illness through even with the ILL setting off; each of the other closed gates
  // stops it.
  for (const Case& c : cases) {
    my.build_count[kind("Brickyard")] = c.brickyard;
    my.culture_level = c.culture;
    my.illness_off = c.off;
    my.challenge = c.challenge;
    man[m].ill = 0;
    script_draws({0, 0});
    roll_illness(m, 50, 0);
    EXPECT_EQ(man[m].ill > 0, c.can) << c.what;
    // Emptying the script drops any unused draw so it cannot leak into the next case.
    rng().script({});
  }
}

TEST_F(Illness, AHomelessIslandersOddsAndTheDaysHeIsIll) {
  const int m = place_man(50, 50, {.age = 40});
  script_draws({23});
  roll_illness(m, 0, 0);
  EXPECT_EQ(man[m].ill, 0) << "1 + 22 in 1000: a draw of 23 misses";
  // A draw of 22 hits; the second draw, 5, plus 6 and 2 gives 13 days.
  script_draws({22, 5});
  roll_illness(m, 0, 0);
  EXPECT_EQ(man[m].ill, 5 + 6 + 2);
  EXPECT_TRUE(log_has("M" + std::to_string(m) + " is illness."));
}

// The hot spring two cells east of the home stops even a draw of 0, which hits elsewhere, from
// making the man ill.
TEST_F(Illness, AHotSpringNearHomeKeepsEveryoneHealthy) {
  const int h = house(50, 50);
  const int m = place_man(49, 50, {.home = h});
  place_building(kind("Hot spring"), 52, 50);
  script_draws({0});
  roll_illness(m, 50, 0);
  EXPECT_EQ(man[m].ill, 0);
}

// A dead man and one with away set to 2 both stay well, even with both draws scripted to 0.
TEST_F(Illness, TheDeadAndTheAbsentCatchNothing) {
  const int body = place_man(50, 50);
  man[body].dead = 1;
  const int away = place_man(50, 50);
  man[away].away = 2;
  for (const int m : {body, away}) {
    script_draws({0, 0});
    roll_illness(m, 50, 0);
    EXPECT_EQ(man[m].ill, 0);
    rng().script({});
  }
}

}  // namespace
