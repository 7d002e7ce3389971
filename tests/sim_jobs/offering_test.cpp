// The offering manager clears levels 0..2 with the whole amount there; the Ark
// maker feeds the factory and converts a full one into an Ark.
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/effects/effect_kinds.h"
#include "game/world/action_steps.h"
#include "game/sim/islanders/home.h"
#include "game/world/work_states.h"
#include "tests/sim_jobs/fixture.h"

namespace {

// The same kind goes into the pavilion's slot 1 and is what a manager short of the amount is
// expected to go looking for.
constexpr int offered = item_kind::tart;  // what the pavilion asks for

using Offering = JobTest;
using ArkMaker = JobTest;

// A pavilion at (40, 40) with an offering of 20 open, `delivered` of it there,
// and its manager (hired as the menu hires him) beside it.
struct Shrine {
  int place = 0;
  int manager = 0;
};

// Unlike worker(), the manager is placed bare and hired through add_obj_worker, so his job comes
// from the hiring; the first test asserts it is the offering manager.
Shrine shrine(int level, int delivered) {
  Shrine s;
  s.place = place_building(kind_named("pavilionl"), 40, 40);
  tobj& o = obj[s.place];
  // The level is kept on the island per building kind (o.build), not on the pavilion itself.
  my.offering_level[o.build] = level;
  // link 1 is an open offering: a clear moves it to 2, and 0 is a closed one that releases the
  // manager.
  o.link = 1;
  o.item[1] = offered;
  o.item_num[1] = delivered;
  // Slot 3's count is the whole amount asked; slot 1's count is how much of it has come in.
  o.item_num[3] = 20;
  s.manager = place_man(41, 40);
  add_obj_worker(s.place, s.manager);
  // near = 2 and the work step, as worker() sets them: he stands at his destination, ready to act.
  man[s.manager].near = 2;
  man[s.manager].koudou = offering_step::work;
  return s;
}

// With 20 of 20 delivered, levels 0, 1 and 2 clear in one step, and the log names the next level
// (level 0 reads Lv1). At level 3 the link, his target and the clear count all stay as they were.
TEST_F(Offering, LevelsZeroToTwoAreClearedWithTheWholeAmountLevelThreeWaits) {
  for (const int level : {0, 1, 2, 3}) {
    // Each level starts from a fresh island so clear counts, log lines and sounds of the last case
    // do not carry over.
    fresh_world();
    const Shrine s = shrine(level, 20);
    ASSERT_EQ(man[s.manager].job, job_id::offering_manager);
    step_offering_ark_job(s.manager);
    if (level == 3) {
      EXPECT_EQ(obj[s.place].link, 1);
      EXPECT_EQ(man[s.manager].target, s.place);
      EXPECT_EQ(my.offering_clears, 0);
      continue;
    }
    EXPECT_EQ(obj[s.place].link, 2) << level;
    EXPECT_TRUE(log_has("Cleared offering Lv" + std::to_string(level + 1) + " for " + obj[s.place].name + "!"));
    EXPECT_EQ(my.offering_clears, 1);
    EXPECT_EQ(man[s.manager].target, 0) << "he leaves the cleared monument";
    EXPECT_TRUE(heard("quest_item.wav"));
  }
}

// 19 of 20 is one short, so he goes to fetch the offered kind and the offering stays open.
TEST_F(Offering, APartAmountIsFetchedAndAClosedOfferingReleasesHim) {
  Shrine s = shrine(0, 19);
  step_offering_ark_job(s.manager);
  EXPECT_EQ(man[s.manager].work, work_state::find_input);
  EXPECT_EQ(man[s.manager].work_item, offered);
  EXPECT_EQ(obj[s.place].link, 1);

  // He is put back at the work step with nothing to fetch, so the next step sees only the closed
  // offering.
  man[s.manager].work = work_state::none;
  man[s.manager].koudou = offering_step::work;
  obj[s.place].link = 0;
  step_offering_ark_job(s.manager);
  EXPECT_EQ(man[s.manager].job, job_id::free_man);
  EXPECT_TRUE(said(s.manager, "change to freeman by no offering"));
}

// An Ark convert factory at (40, 40) holding `food`, and its maker at `step`.
struct Factory {
  int place = 0;
  int maker = 0;
};

Factory factory(JobTest& t, int food, int step) {
  Factory f;
  f.place = place_building(kind_named("Ark convert factory"), 40, 40);
  obj[f.place].food = food;
  f.maker = t.worker(f.place, job_id::ark_maker, 41, 40, step);
  return f;
}

// Only 200 converts: the Ark count rises by one, the food empties, the factory's link is 1 and one
// convert-rays effect appears at its centre. At 199 he goes for more food and, with no store on
// the island, says so.
TEST_F(ArkMaker, TwoHundredFoodPointsMakeOneArk) {
  for (const int food : {199, 200}) {
    fresh_world();
    // A count of 10 before the run makes the single added Ark visible.
    my.ark = 10;
    const Factory f = factory(*this, food, offering_step::work);
    step_offering_ark_job(f.maker);
    if (food < 200) {
      EXPECT_EQ(my.ark, 10);
      EXPECT_EQ(last_line(f.maker), "There is no storage with food");
      continue;
    }
    EXPECT_EQ(my.ark, 11);
    EXPECT_EQ(obj[f.place].food, 0);
    EXPECT_EQ(obj[f.place].link, 1);
    EXPECT_EQ(my.ark_converted, 1);
    EXPECT_EQ(obj[f.place].gauge_state[food_gauge_on], 1);
    ASSERT_EQ(effects().size(), 1u);
    EXPECT_EQ(effects()[0].kind, effect::convert_rays);
    EXPECT_EQ(effects()[0].x, obj[f.place].cx);
  }
}

// He arrives carrying a mushroom and hands it in whole: the thing is gone and he carries nothing
// (-1).
TEST_F(ArkMaker, TheLastFoodIsCutToTheFactorysCapacity) {
  const Factory f = factory(*this, 195, offering_step::back_with_food);
  const int food = place_thing(item_kind::mushroom, 41, 40);
  thing[food].carrier = f.maker;
  man[f.maker].carry = food;
  // The food value is over 5, so 195 plus it would pass 200; ending at exactly 200 shows the cut.
  ASSERT_GT(get_food_value(item_kind::mushroom), 5);
  step_offering_ark_job(f.maker);
  EXPECT_EQ(obj[f.place].food, 200);
  EXPECT_LT(thing[food].tick, 1);
  EXPECT_EQ(man[f.maker].carry, -1);
  EXPECT_EQ(man[f.maker].koudou, offering_step::work);
  EXPECT_EQ(last_line(f.maker), "I got my food back obj");
}

// A Mushroom Storage at (60, 40) holding `stock`, and the maker on his way there.
int store_on_the_way(const Factory& f, int stock) {
  // The store is his life_obj, the place his to_store walk leads to.
  const int store = place_building(kind_named("Mushroom Storage"), 60, 40);
  obj[store].item[0] = item_kind::mushroom;
  obj[store].item_num[0] = stock;
  man[f.maker].life_obj = store;
  man[f.maker].koudou = offering_step::to_store;
  return store;
}

// With maker 7 the frames are 24 and then 23, so frame_no plus 7 is 31 and then 30: only the
// second lands on a multiple of 30, and only then is the empty store noticed.
TEST_F(ArkMaker, AnEmptiedStoreIsNoticedOnlyOnHisThirtiethFrame) {
  const Factory f = factory(*this, 0, offering_step::to_store);
  store_on_the_way(f, 0);
  // He starts at cell 41 and his destination is cell 59, so he has not arrived and the store is
  // not reached by walking.
  man[f.maker].dest_x = cell_centre(59);  // still far off
  frame_no = 31 - f.maker % 30;
  step_offering_ark_job(f.maker);
  EXPECT_EQ(man[f.maker].koudou, offering_step::to_store);
  frame_no = 30 - f.maker % 30;
  step_offering_ark_job(f.maker);
  EXPECT_EQ(man[f.maker].koudou, offering_step::work);
  EXPECT_EQ(last_line(f.maker), "I go another search because the food storage was empty");
}

TEST_F(ArkMaker, FoodIsTakenAsACarriedThing) {
  const Factory f = factory(*this, 0, offering_step::to_store);
  const int store = store_on_the_way(f, 3);
  stand_at(f.maker, 59, 40);
  // frame_no plus his number is 31, off the thirtieth frame, so the take comes from his arrival
  // and not from the periodic check.
  frame_no = 31 - f.maker % 30;
  step_offering_ark_job(f.maker);
  EXPECT_EQ(obj[store].item_num[0], 2);
  const int t = man[f.maker].carry;
  ASSERT_GE(t, 1);
  EXPECT_EQ(thing[t].item, item_kind::mushroom);
  EXPECT_EQ(man[f.maker].koudou, offering_step::back_with_food);
  EXPECT_EQ(pixel_to_cell(man[f.maker].dest_x), 40);  // back to the factory
}

TEST_F(ArkMaker, AFullThingTableLeavesTheFoodInTheStore) {
  const Factory f = factory(*this, 0, offering_step::to_store);
  const int store = store_on_the_way(f, 3);
  stand_at(f.maker, 59, 40);
  frame_no = 31 - f.maker % 30;
  // Filled after the store is set up, so the only failure left is making the carried thing.
  fill_thing_table();
  step_offering_ark_job(f.maker);
  EXPECT_EQ(obj[store].item_num[0], 3);
  EXPECT_EQ(last_line(f.maker), "ITEM generation failure");
  EXPECT_EQ(man[f.maker].koudou, offering_step::work);
  EXPECT_EQ(man[f.maker].wait_ms, 5000);
}

TEST_F(ArkMaker, ALockedStoreTurnsHimBack) {
  const Factory f = factory(*this, 0, offering_step::to_store);
  const int store = store_on_the_way(f, 3);
  // Any nonzero lock is not assumed here; the case uses 2, and with it the store keeps all 3.
  obj[store].lock = 2;
  stand_at(f.maker, 59, 40);
  frame_no = 31 - f.maker % 30;
  step_offering_ark_job(f.maker);
  EXPECT_EQ(obj[store].item_num[0], 3);
  EXPECT_EQ(last_line(f.maker), "I returned because the food storage was locked");
  EXPECT_EQ(man[f.maker].koudou, offering_step::work);
}

}  // namespace
