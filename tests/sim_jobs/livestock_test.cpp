// Livestock farmers: keeping animals (only made ones belong to the farm), care
// that passes the step on until its second is up, and the yields: the second
// product now and then, doubling by the farm's level, feed per product.
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/world/action_steps.h"
#include "tests/sim_jobs/fixture.h"

namespace {

using Livestock = JobTest;

struct Farm {
  int place = 0;
  int animal = 0;
  int farmer = 0;
};

// A farm of `kind` at (40, 40) with grass in its feed slot, a chicken of its own
// and its farmer beside the chicken at `step`, tending it.
Farm farm(JobTest& t, const char* kind, int feed, int step, int lv = 0) {
  Farm f;
  f.place = place_building(kind_named(kind), 40, 40);
  obj[f.place].item[1] = item_kind::grass;
  obj[f.place].item_num[1] = feed;
  obj[f.place].lv = lv;
  f.animal = place_thing(item_kind::chicken, 41, 41);
  thing[f.animal].target = f.place;
  f.farmer = t.worker(f.place, job_id::diary_farmer, 41, 41, step);
  man[f.farmer].target_thing = f.animal;
  man[f.farmer].work_item = item_kind::grass;
  return f;
}

TEST_F(Livestock, ALovelyFarmYieldsItsSecondProductOnAOneInThree) {
  struct Case {
    std::deque<int> draws;
    int second, feed_after;
  } cases[] = {
      // Second product: its sound and pitch, put down, no doubling; then the main
      // one: sound and pitch, no extra, no Heyroll, no doubling.
      {{0, 0, 0, 0, 0, 0, 0, 99, 0, 0, 1, 1, 99}, 1, 8},
      {{1, 0, 0, 1, 1, 99}, 0, 9},
      {{2, 0, 0, 1, 1, 99}, 0, 9},
  };
  for (const Case& c : cases) {
    fresh_world();
    const Farm f = farm(*this, "Lovely Chicken Farm", 10, livestock_step::yield);
    script_draws(c.draws);
    step_livestock_farmer(f.farmer);
    EXPECT_EQ(my.item_made[item_kind::chicken_meat], c.second);
    EXPECT_EQ(count_things(item_kind::chicken_meat), c.second);
    EXPECT_EQ(my.item_made[item_kind::egg], 1);
    EXPECT_EQ(obj[f.place].link, 1 + c.second);
    EXPECT_EQ(obj[f.place].item_num[1], c.feed_after);
    EXPECT_EQ(man[f.farmer].koudou, livestock_step::find_animal);  // feed left: the next animal
  }
}

TEST_F(Livestock, LevelFiveDoublesEveryYield) {
  // Level 5 and the largest level the island file takes alike.
  for (const int lv : {5, 1'000'000'000}) {
    SCOPED_TRACE(lv);
    fresh_world();
    const Farm f = farm(*this, "Lovely Chicken Farm", 10, livestock_step::yield, lv);
    // Second product (doubled, one more beside it), then the main one: no extra, no Heyroll, doubled.
    script_draws({0, 0, 0, 0, 0, 0, 0, 99, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 99});
    step_livestock_farmer(f.farmer);
    EXPECT_EQ(my.item_made[item_kind::chicken_meat], 2);
    EXPECT_EQ(count_things(item_kind::chicken_meat), 2);
    EXPECT_EQ(my.item_made[item_kind::egg], 2);
    EXPECT_EQ(count_things(item_kind::egg), 2);
    EXPECT_EQ(obj[f.place].link, 4);
  }
}

TEST_F(Livestock, TheLastFeedStillYieldsThenHeGoesBack) {
  const Farm f = farm(*this, "Chicken Farm", 1, livestock_step::yield);
  step_livestock_farmer(f.farmer);
  EXPECT_EQ(obj[f.place].item_num[1], 0);
  EXPECT_GE(my.item_made[item_kind::egg], 1);
  EXPECT_EQ(man[f.farmer].koudou, livestock_step::go);
  EXPECT_EQ(man[f.farmer].wait_ms, 1000);
}

TEST_F(Livestock, CarePassesTheStepOnUntilItsSecondIsUp) {
  const Farm f = farm(*this, "Chicken Farm", 10, livestock_step::care);
  man[f.farmer].idle_time = now_days();
  EXPECT_EQ(step_livestock_farmer(f.farmer), 0);
  clock.advance_ms(1000);
  EXPECT_EQ(step_livestock_farmer(f.farmer), 1);
  EXPECT_EQ(man[f.farmer].work_n, 1);
  EXPECT_EQ(last_line(f.farmer), "Taking care of animal");
  man[f.farmer].work_n = 4;
  clock.advance_ms(1000);
  step_livestock_farmer(f.farmer);
  EXPECT_EQ(man[f.farmer].koudou, livestock_step::yield);  // five ticks of care: the yield
  EXPECT_EQ(man[f.farmer].work_n, 0);

  thing[f.animal].target = 0;  // sold to another farm
  man[f.farmer].koudou = livestock_step::care;
  clock.advance_ms(1000);
  step_livestock_farmer(f.farmer);
  EXPECT_EQ(man[f.farmer].koudou, livestock_step::go);
  EXPECT_EQ(last_line(f.farmer), "Lost sight of animal");
}

TEST_F(Livestock, ArrivingHeKeepsAnimalsOnlyWhenTheyCouldBeMade) {
  for (const bool full : {false, true}) {
    fresh_world();
    const int place = place_building(kind_named("Lovely Chicken Farm"), 40, 40);
    const int m = worker(place, job_id::diary_farmer, 41, 41, livestock_step::arrive);
    if (full) fill_thing_table();
    step_livestock_farmer(m);
    EXPECT_EQ(thing[-1].target, 0);
    EXPECT_EQ(man[m].koudou, livestock_step::look_around);
    EXPECT_TRUE(said(m, "There are no animal on the premises, so keep them"));
    int kept = 0;
    for (int t = 1; t <= thing.last; ++t)
      if (thing[t].target == place && (thing[t].item == item_kind::chicken || thing[t].item == item_kind::chick))
        ++kept;
    EXPECT_EQ(kept, full ? 0 : 2);
  }
}

}  // namespace
