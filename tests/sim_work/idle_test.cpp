// Islanders without a workplace: the idle rule, sightseeing at monuments.
#include "game/catalogues/catalogues.h"
#include "game/catalogues/job_ids.h"
#include "game/core/core.h"
#include "game/map/cells.h"
#include "game/sim/islanders/home.h"
#include "game/world/home_states.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/work/work.h"
#include "game/world/work_states.h"
#include "tests/sim_work/fixture.h"

namespace {

// The nudge's four draws (no move), then the 1-in-50 draw for sightseeing.
std::deque<int> look_around(int sightseeing) { return {0, 0, 0, 0, sightseeing}; }

// Idle islanders are placed with idle_time set to now, so each interval below counts from the
// moment the test starts.
class Idle : public WorkTest {
 protected:
  // An idle islander whose last look around was just now.
  int idler(int slot, int job = job_id::free_man) {
    const int m = place_man(20, 20, {.slot = slot, .job = job});
    man[m].idle_time = now_days();
    return m;
  }
};

// The rows agree with 3000 + 400 × (slot mod 5) ms; for example, slot 14 gives 3000 + 1600 = 4600.
// One millisecond short changes nothing, and the next millisecond drops the job.
TEST_F(Idle, LooksAroundEveryThreeToFiveSecondsByIndex) {
  struct Case {
    int slot, interval_ms;
  } cases[] = {{5, 5000 - 2000}, {10, 3000}, {11, 3400}, {16, 3400}, {14, 4600}, {19, 4600}};
  for (const Case& c : cases) {
    reset_world();
    const int m = idler(c.slot, job_id::lumber_jack);
    // The fifth draw, 1, skips sightseeing, so the idle rule itself is what shows.
    script_draws(look_around(1));
    clock.advance_ms(c.interval_ms - 1);
    step_work_chain(m);
    EXPECT_EQ(man[m].job, job_id::lumber_jack) << c.slot;
    clock.advance_ms(1);
    step_work_chain(m);
    EXPECT_EQ(man[m].job, job_id::free_man) << c.slot;
    EXPECT_EQ(man[m].log[1], "Hanging around....");
    EXPECT_EQ(man[m].emote, "icon_bra.bmp");
  }
}

TEST_F(Idle, WhileWalkingNothingHappens) {
  const int m = idler(10, job_id::lumber_jack);
  man[m].size = 16;
  // With size 16 the limit is 9, so 10 pixels counts as walking and the next row's 9 counts as
  // standing.
  man[m].dest_x = man[m].x + 10;  // farther than size / 2 + 1
  clock.advance_ms(60000);
  step_work_chain(m);
  EXPECT_EQ(man[m].job, job_id::lumber_jack);
  man[m].dest_x = man[m].x + 9;
  script_draws(look_around(1));
  step_work_chain(m);
  EXPECT_EQ(man[m].job, job_id::free_man);
}

TEST_F(Idle, ChildrenHangAroundWithoutTheIcon) {
  // An 8-year-old gets the same log line as an adult but no emote icon.
  const int m = place_man(20, 20, {.age = 8});
  clock.advance_ms(60000);
  script_draws(look_around(1));
  step_work_chain(m);
  EXPECT_EQ(man[m].log[1], "Hanging around....");
  EXPECT_TRUE(man[m].emote.empty());
}

TEST_F(Idle, SightseeingAtAMonumentAndHome) {
  const int shrine = place_building(kind_named("Shrine"), 24, 20);
  const int house = place_building(kind_named("SMALL HOUSE"), 10, 20);
  const int m = place_man(20, 20, {.home = house});
  man[m].near = 2;
  clock.advance_ms(60000);
  std::deque<int> draws = look_around(0);
  // The draw after the nudge is the building index itself, so scripting shrine's index makes him
  // pick that shrine.
  draws.push_back(shrine);
  script_draws(draws);
  step_work_chain(m);
  ASSERT_EQ(man[m].work, work_state::to_sight);
  EXPECT_EQ(man[m].life_obj, shrine);
  EXPECT_EQ(man[m].log[1], "I go to " + obj[shrine].name);

  // Placing him on his destination makes the next step count as arrival.
  man[m].x = man[m].dest_x;
  man[m].y = man[m].dest_y;
  step_work_chain(m);  // arrives and looks, in one step
  EXPECT_EQ(man[m].work, work_state::watching_sight);
  EXPECT_EQ(man[m].log[1], "I look at " + obj[shrine].name);
  // He watches for 10000 ms: at 9999 he is still watching with pose 4, and the next millisecond
  // sends him home to cell 10.
  clock.advance_ms(9999);
  step_work_chain(m);
  EXPECT_EQ(man[m].work, work_state::watching_sight);
  EXPECT_EQ(man[m].pose, 4);
  clock.advance_ms(1);
  step_work_chain(m);
  EXPECT_EQ(man[m].work, work_state::none);
  EXPECT_EQ(man[m].log[1], "I go home");
  EXPECT_EQ(man[m].dest_x, cell_centre(10));
}

TEST_F(Idle, NoMonumentInSightIsNothingToSee) {
  const int m = place_man(20, 20, {.job = job_id::lumber_jack});
  clock.advance_ms(60000);
  // The sightseeing draw 0 is taken, but with no monument placed he only logs the line and keeps
  // his job.
  script_draws(look_around(0));
  step_work_chain(m);
  EXPECT_EQ(man[m].work, work_state::none);
  EXPECT_EQ(man[m].job, job_id::lumber_jack);
  EXPECT_EQ(man[m].log[1], "Is there anything unusual?");
}

TEST_F(Idle, AnIdleAdultFetchesFoodForAHomeBelowFourFifths) {
  const int house = place_building(kind_named("SMALL HOUSE"), 10, 20);  // food capacity 150
  const int store = place_building(kind_named("Herb Storage"), 21, 20);
  obj[store].item[0] = item_named("Herb");
  obj[store].item_num[0] = 12;
  struct Case {
    int food;
    bool fetches;
  } cases[] = {{119, true}, {120, false}};
  for (const Case& c : cases) {
    obj[house].food = c.food;
    const int m = place_man(20, 20, {.home = house});
    clock.advance_ms(60000);
    script_draws(look_around(1));
    step_work_chain(m);
    EXPECT_EQ(man[m].home == home_state::choose_food, c.fetches) << c.food;
    EXPECT_EQ(man[m].log[1] == "I'm looking for food", c.fetches) << c.food;
    // The home link is undone before the slot is cleared, so the next row's islander meets the
    // house in the same state.
    remove_man_from_home(m);
    man.clear(m);
  }
}

}  // namespace
