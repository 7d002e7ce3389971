// The job chain: which jobs have a branch, the preamble every branch starts with,
// and the shared steps: to the workplace, arrival, the input and fuel checks.
#include "game/catalogues/catalogues.h"
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/map/cells.h"
#include "game/world/action_steps.h"
#include "game/sim/islanders/home.h"
#include "game/sim/work/jobs.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/world/work_states.h"
#include "platform/random.h"
#include "tests/sim_work/fixture.h"

namespace {

using JobChain = WorkTest;

// step_job_chain returns 1 for every job with a branch and 0 for the rest; the rows list both
// groups.
TEST_F(JobChain, OnlyJobsWithABranchHoldTheStep) {
  // The branches end the step; jobs without one go on to the work states.
  struct Case {
    int job;
    bool branch;
  } cases[] = {
      {job_id::fisher, true},        {job_id::hunter, true},       {job_id::afforester, true},
      {job_id::astronomer, true},    {job_id::driller, true},      {job_id::seismologist, true},
      {job_id::balloon_mechanic, true}, {job_id::power_staff, true}, {job_id::station_worker, true},
      {job_id::trader, true},        {job_id::immigration_inspector, true}, {job_id::offering_manager, true},
      {job_id::ark_maker, true},     {job_id::diary_farmer, true}, {job_id::fruit_hunter, true},
      {11, true} /* Chopper, in a facility */, {job_id::farmer, true},
      {job_id::free_man, false},     {job_id::carpenter, false},   {job_id::lumber_jack, false},
      {job_id::carrier, false},      {job_id::clay_miner, false},  {job_id::silver_miner, false},
  };
  for (const Case& c : cases) {
    const int m = place_man(20, 20, {.job = c.job});
    // The raw id 11 in the table goes through the same call as the named ids.
    EXPECT_EQ(step_job_chain(m), c.branch ? 1 : 0) << c.job;
    man.clear(m);
  }
}

// The rows show that work 0 or 1 returns 1 and clears work, while fetching states such as 10 or 30
// return 0 and leave both fields alone. Trader, immigration inspector, offering manager and ark
// maker also reset koudou to 0, and a farmer on work 1 returns -1.
TEST_F(JobChain, PreambleTurnsTheGatherSignalIntoTheBranch) {
  const int place = place_building(kind_named("Lumber Jack Center"), 30, 20);
  struct Case {
    int job, work, koudou;
    int result, work_after, koudou_after;
  } cases[] = {
      {job_id::fisher, 1, 3, 1, 0, 3},
      {job_id::fisher, 0, 3, 1, 0, 3},
      {job_id::fisher, 10, 3, 0, 10, 3},  // fetching: the branch waits
      {job_id::trader, 1, 3, 1, 0, 0},
      {job_id::immigration_inspector, 1, 3, 1, 0, 0},
      {job_id::offering_manager, 1, 3, 1, 0, 0},
      {job_id::ark_maker, 1, 3, 1, 0, 0},
      {job_id::ark_maker, 30, 3, 0, 30, 3},
      {job_id::farmer, 1, 3, -1, 0, 0},  // rests and ends the step
      {job_id::farmer, 0, 3, 1, 0, 3},
  };
  for (const Case& c : cases) {
    // The .work option gives the workplace building; the work state is then overwritten on the
    // next line.
    const int m = place_man(20, 20, {.job = c.job, .work = place});
    man[m].work = c.work;
    man[m].koudou = c.koudou;
    EXPECT_EQ(job_preamble(m), c.result) << c.job << "/" << c.work;
    EXPECT_EQ(man[m].work, c.work_after) << c.job << "/" << c.work;
    EXPECT_EQ(man[m].koudou, c.koudou_after) << c.job << "/" << c.work;
    man.clear(m);
  }
}

TEST_F(JobChain, ABranchWhoseWorkplaceIsGoneReleasesTheJob) {
  const int place = place_building(kind_named("Lumber Jack Center"), 30, 20);
  const int m = place_man(20, 20, {.job = job_id::fisher, .work = place});
  // Clearing the building makes the preamble return -1, turn him into a free man and zero his
  // target, while his destination stays on his own cell.
  obj.clear(place);
  EXPECT_EQ(job_preamble(m), -1);
  EXPECT_EQ(man[m].job, job_id::free_man);
  EXPECT_EQ(man[m].target, 0);
  EXPECT_EQ(man[m].dest_x, cell_centre(20));  // never heads for (0, 0)
}

TEST_F(JobChain, GoingToTheWorkplace) {
  const int place = place_building(kind_named("Lumber Jack Center"), 25, 20);
  const int m = place_man(20, 20, {.job = job_id::fisher, .work = place});
  man[m].work = work_state::find_loose_thing;
  man[m].work_n = 3;
  const int t = place_thing(item_named("Fish"), 20, 20);
  man[m].carry = t;
  thing[t].carrier = m;
  // Heading out resets the work state and work_n, drops whatever he carries, sets koudou to arrive
  // and aims at the centre of the building's corner cell (25, 20).
  job_go_to_workplace(m);
  EXPECT_EQ(man[m].koudou, job_step::arrive);
  EXPECT_EQ(man[m].work, work_state::none);
  EXPECT_EQ(man[m].work_n, 0);
  EXPECT_LT(thing[t].carrier, 1);
  EXPECT_EQ(man[m].dest_x, cell_centre(25));
  EXPECT_EQ(man[m].dest_y, cell_centre(20));
  EXPECT_EQ(man[m].log[1], "I go to " + obj[place].name);
}

TEST_F(JobChain, AnUnreachableWorkplaceIsHeadedForAnyway) {
  // The water ring around (25, 20) leaves the building cut off from the man at column 10.
  load_ascii_map({"~~~", "~.~", "~~~"}, 24, 19);
  const int place = place_building(kind_named("Lumber Jack Center"), 25, 20);
  const int m = place_man(10, 20, {.job = job_id::fisher, .work = place});
  my.player_id = developer_code();
  // When the building can't be reached, the destination becomes the building's cx and cy instead
  // of a cell centre, and the log records it. This is checked with player_id set to
  // developer_code().
  job_go_to_workplace(m);
  EXPECT_EQ(man[m].dest_x, obj[place].cx);
  EXPECT_EQ(man[m].dest_y, obj[place].cy);
  EXPECT_TRUE(log_has("に到達できないが目指してみる"));
}

TEST_F(JobChain, ArrivingAtTheWorkplace) {
  const int place = place_building(kind_named("Lumber Jack Center"), 25, 20);
  const int m = place_man(24, 20, {.job = job_id::fisher, .work = place});
  man[m].near = 2;
  man[m].koudou = job_step::arrive;
  // With near 2, 3 pixels still counts as walking (0) and 2 pixels counts as arrival (1).
  man[m].dest_x = man[m].x + 3;
  EXPECT_EQ(job_at_workplace(m), 0);  // still walking
  man[m].dest_x = man[m].x + 2;
  EXPECT_EQ(job_at_workplace(m), 1);
  // Standing at cell 40, far from the building at 25, gives -1, sends koudou back to go and logs
  // that the building is not there.
  man[m].x = man[m].dest_x = cell_centre(40);
  EXPECT_EQ(job_at_workplace(m), -1);
  EXPECT_EQ(man[m].koudou, job_step::go);
  EXPECT_EQ(man[m].log[1], "There is no " + obj[place].name);
}

TEST_F(JobChain, InputCheckSendsHimFetching) {
  const int kind = kind_named("Firewood Factory");  // input: 1 wood
  const int wood = item_named("Wood");
  const int place = place_building(kind, 30, 20);
  struct Case {
    int slot_kind, amount;
    int result;
  } cases[] = {{wood, 1, 1}, {wood, 0, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    const int m = place_man(20, 20, {.job = job_id::chopper, .work = place});
    man[m].koudou = production_step::produce;
    // The input is read from slot 1 of the building.
    obj[place].item[1] = c.slot_kind;
    obj[place].item_num[1] = c.amount;
    // One wood in slot 1 returns 1 and keeps produce, while an empty amount or an empty slot
    // returns 0, switches to find_input with koudou go, and logs the prefix followed by the item
    // name.
    EXPECT_EQ(job_input_check(m, "I'm looking for "), c.result) << c.amount;
    // work_item is set to the input item in every row, whether or not fetching starts.
    EXPECT_EQ(man[m].work_item, wood);
    EXPECT_EQ(man[m].work, c.result == 1 ? work_state::none : work_state::find_input);
    EXPECT_EQ(man[m].koudou, c.result == 1 ? production_step::produce : production_step::go);
    if (c.result == 0) {
      EXPECT_EQ(man[m].log[1], "I'm looking for Wood");
    }
    man.clear(m);
  }
}

TEST_F(JobChain, FuelCheckAtTheKindsOwnUse) {
  const int kind = kind_named("Firewood Factory");
  build_table[kind].fuel_use = 5;
  const int place = place_building(kind, 30, 20);
  struct Case {
    int energy, draw;
    int result;
  } cases[] = {{5, 1, 0}, {6, 1, 1}, {0, 1, 0}};
  for (const Case& c : cases) {
    const int m = place_man(20, 20, {.job = job_id::chopper, .work = place});
    obj[place].energy = c.energy;
    script_draws({c.draw});
    // With fuel_use 5, energy 6 passes while 5 and 0 send him to find_fuel, so he needs more than
    // the kind's own use.
    EXPECT_EQ(job_fuel_check(m, 0.5, 5), c.result) << c.energy;
    EXPECT_EQ(man[m].work, c.result == 1 ? work_state::none : work_state::find_fuel) << c.energy;
    // The scripted draw has been consumed even on the rows that fail before any share test.
    EXPECT_FALSE(rng().scripted()) << "the draw is always made";
    man.clear(m);
  }
}

TEST_F(JobChain, FuelCheckBelowAShareOfTheCapacityOnTheDraw) {
  const int place = place_building(kind_named("Firewood Factory"), 30, 20);
  // The share of the capacity is the first argument, 0.5 here.
  const int low = get_home_energy_capacity(place) / 2;  // factor 0.5
  // At least 2 keeps the energy low - 1 above zero.
  ASSERT_GE(low, 2);
  struct Case {
    int energy, draw;
    int result;
  } cases[] = {{low - 1, 0, 0}, {low - 1, 1, 1}, {low, 0, 1}};
  for (const Case& c : cases) {
    const int m = place_man(20, 20, {.job = job_id::chopper, .work = place});
    obj[place].energy = c.energy;
    script_draws({c.draw});
    EXPECT_EQ(job_fuel_check(m, 0.5, 5), c.result) << c.energy << "/" << c.draw;
    man.clear(m);
  }
}

}  // namespace
