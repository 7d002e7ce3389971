// The life cycle: marriages, pregnancies, births, birthdays, lifespans and death.
#include "game/catalogues/job_ids.h"
#include "game/map/island_list.h"
#include "game/ui/ui.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "tests/sim_life/life_fixture.h"

namespace {

class LifeCycle : public LifeTest {
 protected:
  // Year 1 and the odd day 1 form a day on which marriages can happen, as the year-zero and
  // even-day test shows.
  void SetUp() override {
    LifeTest::SetUp();
    my.year = 1;
    my.day = 1;
    adults = 10;  // the population the day's counts read
  }
};

// Her home's left cell is her_home_dx cells right of his. Homes 4 cells apart still marry and 5 do
// not, and a shared workplace marries them even 30 cells apart.
TEST_F(LifeCycle, NeighboursMarryStrangersDoNot) {
  struct Case {
    const char* what;
    int her_home_dx;  // her home's top-left cell, this many cells right of his
    bool same_home, same_work, marry;
  };
  const Case cases[] = {{"same home", 0, true, false, true},
                        {"homes 4 cells apart", 4, false, false, true},
                        {"homes 5 cells apart", 5, false, false, false},
                        {"far apart, same workplace", 30, false, true, true}};
  for (const Case& c : cases) {
    // Each row resets the world and sets the calendar and adults again, because every row places
    // its own buildings and islanders.
    reset_world();
    my.year = 1;
    my.day = 1;
    adults = 10;
    const int farm = place_building(kind("Wheat Field"), 10, 10);
    const int his_home = house(50, 50);
    const int her_home = c.same_home ? his_home : house(50 + c.her_home_dx, 50);
    const int he = place_man(49, 50, {.age = 20, .sex = 0, .home = his_home, .work = c.same_work ? farm : 0});
    const int she = place_man(49, 51, {.age = 18, .sex = 1, .home = her_home, .work = c.same_work ? farm : 0});
    marry_men();
    EXPECT_EQ(man[he].spouse, c.marry ? she : 0) << c.what;
    EXPECT_EQ(man[she].spouse, c.marry ? he : 0) << c.what;
    if (c.marry) { EXPECT_TRUE(log_has("M" + std::to_string(he) + " and F" + std::to_string(she) + " god married.")); }
  }
}

// Year 0 blocks marriage. Day 2 blocks it while no Wedding hall is counted, and one counted hall
// allows it on that even day.
TEST_F(LifeCycle, NobodyMarriesInYearZeroOrOnEvenDaysWithoutAWeddingHall) {
  const int h = house(50, 50);
  const int he = place_man(49, 50, {.age = 20, .home = h});
  place_man(49, 51, {.age = 20, .sex = 1, .home = h});
  my.year = 0;
  marry_men();
  EXPECT_EQ(man[he].spouse, 0);
  my.year = 1;
  my.day = 2;
  marry_men();
  EXPECT_EQ(man[he].spouse, 0);
  // build_count is set directly; no hall is placed on the map.
  my.build_count[kind("Wedding hall")] = 1;
  marry_men();
  EXPECT_NE(man[he].spouse, 0);
}

// A free grown woman shares the home, so only age 15, having no home, or being dead keeps each of
// the three single.
TEST_F(LifeCycle, TheYoungTheHomelessAndTheDeadDoNotMarry) {
  const int h = house(50, 50);
  const int boy = place_man(49, 50, {.age = 15, .home = h});
  const int homeless = place_man(49, 51, {.age = 20});
  const int body = place_man(49, 52, {.age = 20, .home = h});
  man[body].dead = 1;
  place_man(49, 53, {.age = 20, .sex = 1, .home = h});
  marry_men();
  EXPECT_EQ(man[boy].spouse + man[homeless].spouse + man[body].spouse, 0);
}

// A couple at home in a SMALL HOUSE with one free place.
class Pregnancy : public LifeCycle {
 protected:
  // The spouse link is set on both sides, as marry_men leaves it for a married couple.
  void SetUp() override {
    LifeCycle::SetUp();
    home = house(50, 50);
    husband = place_man(49, 50, {.age = 25, .home = home});
    wife = place_man(49, 51, {.age = 25, .sex = 1, .home = home});
    man[husband].spouse = wife;
    man[wife].spouse = husband;
  }
  int home = 0, husband = 0, wife = 0;
};

// Each row resets pregnant, children and stomach and queues a 0; conceiving sets pregnant to 60.
// With 3 children she needs more than 30, with 8 more than 80, and with none 19 is still too
// little.
TEST_F(Pregnancy, MoreChildrenNeedAFullerStomach) {
  struct Case {
    int children, stomach;
    bool conceives;
  };
  for (const Case c : {Case{3, 30, false}, Case{3, 31, true}, Case{8, 80, false}, Case{8, 81, true},
                       Case{0, 19, false}}) {
    man[wife].pregnant = 0;
    man[wife].children = c.children;
    man[wife].stomach = c.stomach;
    script_draws({0});
    make_pregnancies();
    EXPECT_EQ(man[wife].pregnant, c.conceives ? 60 : 0) << c.children << " children, stomach " << c.stomach;
    // rng().script({}) drops any draw the row left unused, so it cannot reach the next row.
    rng().script({});
  }
}

// Stomach 90 times 0.9 gives 81. She also becomes the one fertile woman counted.
TEST_F(Pregnancy, ConceivingMakesHerLessHungryForAWhile) {
  man[wife].stomach = 90;
  script_draws({0});
  make_pregnancies();
  ASSERT_EQ(man[wife].pregnant, 60);
  EXPECT_EQ(man[wife].stomach, 81) << "x 0.9 before year 100";
  EXPECT_TRUE(log_has("F" + std::to_string(wife) + " got pregnant with M" + std::to_string(husband) + "-s child"));
  EXPECT_EQ(fertile_women, 1);
}

TEST_F(Pregnancy, NoFreePlaceNoBaby) {
  place_man(49, 52, {.home = home});  // the third place taken
  script_draws({0});
  make_pregnancies();
  EXPECT_EQ(man[wife].pregnant, 0);
}

// culture_level 1 holds for the whole test. Each row sets the home's environment and her age, then
// queues a single 0.
TEST_F(Pregnancy, TheHomesEnvironmentShiftsHerFertileYears) {
  my.culture_level = 1;
  struct Case {
    int env, age;
    bool conceives;
  };
  // E 5: shift 12, ages 28..33; E 65: 16..45; E 95: shift -2, 14 (at least 12)..47.
  for (const Case c : {Case{5, 27, false}, Case{5, 28, true}, Case{5, 33, true}, Case{5, 34, false},
                       Case{65, 16, true}, Case{65, 45, true}, Case{65, 46, false}, Case{95, 14, true},
                       Case{95, 47, true}}) {
    obj[home].env = c.env;
    man[wife].age = c.age;
    man[wife].pregnant = 0;
    script_draws({0});
    make_pregnancies();
    EXPECT_EQ(man[wife].pregnant != 0, c.conceives) << "E " << c.env << " age " << c.age;
    rng().script({});
  }
}

// pregnant 48 marks her as due. The birth takes it to 47, halves her stomach from 60 to 30, counts
// her first child and one birth, plays heal.wav and points the hint at the baby.
TEST_F(LifeCycle, ADueMotherGivesBirth) {
  const int h = house(50, 50);
  const int father = place_man(49, 50, {.age = 25, .home = h});
  const int mother = place_man(49, 51, {.age = 25, .sex = 1, .home = h});
  man[mother].spouse = father;
  man[father].spouse = mother;
  man[mother].pregnant = 48;
  man[mother].stomach = 60;
  my.season = 2;
  my.day = 3;
  script_draws({mother, 1});  // the draw finds her; the baby takes her lineage
  give_births();
  int baby = 0;
  // The baby is found as the only living slot aged 0, since every other islander is 25.
  for (int k = 1; k <= 999; ++k)
    if (!man[k].name.empty() && man[k].age == 0) baby = k;
  ASSERT_GT(baby, 0);
  EXPECT_EQ(man[baby].birth_season, 2);
  EXPECT_EQ(man[baby].birth_day, 3);
  EXPECT_EQ(man[mother].pregnant, 47);
  EXPECT_EQ(man[mother].stomach, 30);
  EXPECT_EQ(man[mother].children, 1);
  EXPECT_EQ(my.births, 1);
  EXPECT_TRUE(heard("heal.wav"));
  EXPECT_TRUE(log_has("F" + std::to_string(mother) + " had a child with M" + std::to_string(father) +
                      ". The baby's name is " + man[baby].name));
  EXPECT_EQ(hint_arg1, baby);
}

// She has no husband. From year 20 a stomach of 10 keeps her due at 48 with no birth. At year 19
// the same mother gives birth, and the line names a dead husband.
TEST_F(LifeCycle, FromYearTwentyAStarvingMotherStaysDue) {
  const int mother = place_man(49, 51, {.age = 25, .sex = 1});
  man[mother].pregnant = 48;
  man[mother].stomach = 10;
  my.year = 20;
  script_draws({mother});
  give_births();
  EXPECT_EQ(man[mother].pregnant, 48);
  EXPECT_EQ(my.births, 0);
  my.year = 19;
  script_draws({mother});
  give_births();
  EXPECT_EQ(man[mother].pregnant, 47);
  EXPECT_TRUE(log_has("had a child with dead husband"));
}

TEST_F(LifeCycle, WithEverySlotTakenNoBabyAndTheMotherStaysDue) {
  // All 999 slots are taken, with alternating sex, so the mother in slot 999 finds no slot for a
  // baby. Her pregnancy and stomach stay unchanged and "People full" is logged.
  for (int k = 1; k <= 999; ++k) place_man(10 + k % 100, 10 + k / 100, {.sex = k % 2});
  const int mother = 999;
  man[mother].sex = 1;
  man[mother].pregnant = 48;
  man[mother].stomach = 60;
  script_draws({mother});
  give_births();
  EXPECT_EQ(man[mother].pregnant, 48);
  EXPECT_EQ(man[mother].stomach, 60);
  EXPECT_EQ(my.births, 0);
  EXPECT_FALSE(log_has("had a child"));
  EXPECT_TRUE(log_has("People full"));
}

// One pass counts pregnancy down by one only for a living woman present on the island. The body
// and the woman with away 2 keep 60.
TEST_F(LifeCycle, OnlyLivingPresentWomenCountDown) {
  const int carrying = place_man(50, 50, {.sex = 1});
  const int body = place_man(51, 50, {.sex = 1});
  const int away = place_man(52, 50, {.sex = 1});
  const int due = place_man(53, 50, {.sex = 1});
  for (const int w : {carrying, body, away}) man[w].pregnant = 60;
  man[body].dead = 1;
  man[away].away = 2;
  man[due].pregnant = 48;
  script_draws({0});  // no due woman is drawn at slot 0
  // A long run of zeros feeds every later draw the pass asks for.
  rng().script(std::deque<int>(595, 0));
  give_births();
  EXPECT_EQ(man[carrying].pregnant, 59);
  EXPECT_EQ(man[body].pregnant, 60);
  EXPECT_EQ(man[away].pregnant, 60);
  EXPECT_EQ(man[due].pregnant, 48);
}

// At stomach 95, year 20 and 50 adults, one pass takes her from 47 to 43. That is four steps,
// where the woman in the test above lost one.
TEST_F(LifeCycle, AfterABirthAWellFedMotherRecoversFaster) {
  my.year = 20;
  adults = 50;
  const int w = place_man(50, 50, {.sex = 1});
  man[w].pregnant = 47;
  man[w].stomach = 95;
  std::deque<int> draws(595, 1);
  draws.push_front(0);  // the coin of "stomach above 49"
  rng().script(draws);
  give_births();
  EXPECT_EQ(man[w].pregnant, 47 - 1 - 1 - 1 - 1);
}

TEST_F(LifeCycle, BirthdaysAddThreeYearsAndComeRoundInEverySeason) {
  // Seasons last 4 days here, so a stored birth day of 30 lies outside the season.
  season_days = 4;
  my.season = 3;
  my.day = 2;
  const int today = place_man(50, 50, {.age = 20});
  man[today].birth_season = 3;
  man[today].birth_day = 2;
  const int lost_day = place_man(51, 50, {.age = 20});
  man[lost_day].birth_season = 3;
  man[lost_day].birth_day = 30;  // past the end of a 4-day season
  const int undrawn = place_man(52, 50, {.age = 20});
  man[undrawn].birth_season = 0;
  man[undrawn].birth_day = 0;
  script_draws({2, 1, 1});  // slots run upward: undrawn (season 3, day 2), then lost_day (day 2)
  check_birthdays();
  // today's stored season 3, day 2 matches the calendar, so he turns 23. lost_day gets day 2
  // redrawn and also has his birthday today, as does undrawn, whose season and day come from the
  // draws.
  EXPECT_EQ(man[today].age, 23);
  EXPECT_EQ(man[lost_day].birth_day, 2);
  EXPECT_EQ(man[lost_day].age, 23);
  EXPECT_EQ(man[undrawn].birth_season, 3);
  EXPECT_EQ(man[undrawn].birth_day, 2);
  EXPECT_EQ(man[undrawn].age, 23);
}

// The steps build on each other; each sets one input, recomputes the lifespan and resets that
// input before the next. Homeless at 30 gives 55, kind 3 with life_bonus 4 gives 74, and illness 3
// with draw 2 costs 12.
TEST_F(LifeCycle, Lifespans) {
  struct Case {
    const char* what;
    int expected;
  };
  const int h = house(50, 50);
  const int m = place_man(49, 50, {.age = 30});
  calc_lifespan(m);
  EXPECT_EQ(man[m].life_span, 55) << "homeless";
  man[m].kind = 3;
  man[m].life_bonus = 4;
  calc_lifespan(m);
  EXPECT_EQ(man[m].life_span, 74);
  man[m].kind = 0;
  man[m].life_bonus = 0;
  man[m].ill = 3;
  script_draws({2});
  calc_lifespan(m);
  EXPECT_EQ(man[m].life_span, 55 - 12);
  man[m].ill = 0;
  // Challenge 9 halves 55 to 27, dropping the half year.
  my.challenge = 9;
  calc_lifespan(m);
  EXPECT_EQ(man[m].life_span, 27) << "halved on the sick island";
  my.challenge = 0;
  // Living in the home adds 5 (60). A Park placed 3 cells away adds 2 more (62). Environment 45
  // under culture level 1 then costs 8, giving 54.
  move_man_into_home(h, m);
  calc_lifespan(m);
  EXPECT_EQ(man[m].life_span, 60) << "a home: +5";
  place_building(kind("Park"), 53, 50);
  calc_lifespan(m);
  EXPECT_EQ(man[m].life_span, 62);
  my.culture_level = 1;
  obj[h].env = 45;
  calc_lifespan(m);
  EXPECT_EQ(man[m].life_span, 54) << "E 40..49: -8";
  // These two event states leave the lifespan at 54.
  my.event_state[7] = -1;
  my.event_state[8] = -1;
  calc_lifespan(m);
  EXPECT_EQ(man[m].life_span, 54);
}

TEST_F(LifeCycle, OldAgeTakesEveryoneButDiggers) {
  my.play_level = 5;  // the limit is the lifespan itself
  const int old = place_man(50, 50, {.age = 55});
  const int digger = place_man(51, 50, {.age = 90, .job = job_id::digger});
  const int ill = place_man(52, 50, {.age = 60});
  man[ill].ill = 2;
  // old: dies (0); digger: no draw; ill: lifespan draw 0 (-10), then dies (0).
  script_draws({0, 0, 0});
  // Each death is counted once, under its own cause: one for age and one for illness.
  check_deaths_by_age();
  EXPECT_TRUE(man[old].name.empty());
  EXPECT_FALSE(man[digger].name.empty());
  EXPECT_TRUE(man[ill].name.empty());
  EXPECT_EQ(my.age_deaths, 1);
  EXPECT_EQ(my.illness_deaths, 1);
  EXPECT_TRUE(log_has("M" + std::to_string(old) + " of Free Man died by aging....(55years old)"));
  EXPECT_TRUE(log_has("M" + std::to_string(ill) + " of Free Man died by illness....(60years old)"));
}

// kill_man empties the slot and undoes every link. The selection goes to -1, her spouse and his
// place 0 in the home go to 0, and she is left as the one resident.
TEST_F(LifeCycle, DeathLetsGoOfHomeJobAndSpouse) {
  const int h = house(50, 50);
  const int he = place_man(49, 50, {.home = h});
  const int she = place_man(49, 51, {.sex = 1, .home = h});
  man[he].spouse = she;
  man[she].spouse = he;
  sel_man = he;
  kill_man(he);
  EXPECT_TRUE(man[he].name.empty());
  EXPECT_EQ(sel_man, -1);
  EXPECT_EQ(man[she].spouse, 0);
  EXPECT_EQ(obj[h].member[0], 0);
  EXPECT_EQ(count_obj_residents(h), 1);
  EXPECT_EQ(my.deaths, 1);
}

// With body_mode 1 the slot keeps a body. dead is 1, his house is let go, his destination is
// pulled back to where he stands, hunger_time is stamped now, and "Death...." becomes the newest
// line of his own log.
TEST_F(LifeCycle, AKeptBodyStaysWhereHeFell) {
  my.body_mode = 1;
  const int h = house(50, 50);
  const int m = place_man(49, 50, {.home = h});
  man[m].dest_x += 40;
  kill_man(m);
  EXPECT_EQ(man[m].dead, 1);
  EXPECT_EQ(man[m].house, 0);
  EXPECT_EQ(man[m].dest_x, man[m].x);
  EXPECT_EQ(man[m].hunger_time, now_days());
  EXPECT_EQ(last_log(m), "Death....");
}

TEST_F(LifeCycle, NobodyDiesTwice) {
  my.body_mode = 1;
  const int he = place_man(49, 50);
  const int widow = place_man(49, 51, {.sex = 1});
  const int second = place_man(49, 52);
  man[he].spouse = widow;
  man[widow].spouse = he;
  kill_man(he);
  man[widow].spouse = second;  // she married again
  man[second].spouse = widow;
  // Killing the body again, and the indices 0, -1, 1000 and 500, adds no death. The widow's new
  // marriage is left untouched.
  for (const int i : {he, 0, -1, 1000, 500}) kill_man(i);
  EXPECT_EQ(my.deaths, 1);
  EXPECT_EQ(man[widow].spouse, second);
}

// On challenge 12, a single death marks the challenge failed.
TEST_F(LifeCycle, OnTheNoDeathIslandEveryDeathFailsTheChallenge) {
  my.challenge = 12;
  const int m = place_man(49, 50);
  kill_man(m);
  EXPECT_EQ(my.challenge_failed, 1);
}

}  // namespace
