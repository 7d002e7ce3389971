// Fuel keepers: when the station worker and the balloon mechanic fetch fuel, and
// how the power station staff load wood and run the plant down.
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/world/action_steps.h"
#include "game/sim/islanders/home.h"
#include "game/world/work_states.h"
#include "tests/sim_jobs/fixture.h"

namespace {

constexpr int wood_slot = 1;

using FuelKeeper = JobTest;

TEST_F(FuelKeeper, TheStationWorkerFetchesFuelOnlyWhenLowOnADrawOrAtItsUse) {
  const int station = place_building(kind_named("Station"), 40, 40);  // fuel use 5
  ASSERT_EQ(get_home_energy_capacity(station), 25);
  struct Case {
    int energy, draw;
    bool fetch;
  } cases[] = {
      {25, 0, false},  // full
      {20, 0, false},  // 80 % exactly is not below it
      {19, 0, true},   // below 80 % on the one-in-five draw
      {19, 1, false},
      {6, 1, false},  // above its fuel use
      {5, 1, true},   // at its fuel use, whatever the draw
      {0, 4, true},
  };
  for (const Case& c : cases) {
    obj[station].energy = c.energy;
    const int m = worker(station, job_id::station_worker, 40, 41, fuel_keeper_step::check);
    script_draws({c.draw});
    step_fuel_keeper(m);
    EXPECT_EQ(man[m].work, c.fetch ? work_state::find_fuel : work_state::none) << c.energy << "/" << c.draw;
    EXPECT_EQ(man[m].koudou, c.fetch ? fuel_keeper_step::check : fuel_keeper_step::go) << c.energy << "/" << c.draw;
    if (!c.fetch) {
      EXPECT_EQ(last_line(m), "Wait until the fuel runs out next time");
    }
    man.clear(m);
  }
}

TEST_F(FuelKeeper, AMechanicWhoFindsNoBalloonSiteLeavesTheJobAStationWorkerTriesAgain) {
  const int site = place_building(kind_named("Balloon landing site"), 40, 40);
  const int station = place_building(kind_named("Station"), 60, 40);
  const int mechanic = worker(site, job_id::balloon_mechanic, 80, 80, fuel_keeper_step::arrive);
  const int porter = worker(station, job_id::station_worker, 80, 82, fuel_keeper_step::arrive);
  step_fuel_keeper(mechanic);
  step_fuel_keeper(porter);
  EXPECT_EQ(man[mechanic].job, job_id::free_man);
  EXPECT_EQ(man[porter].job, job_id::station_worker);
  EXPECT_EQ(man[porter].koudou, fuel_keeper_step::go);
  EXPECT_EQ(man[porter].wait_ms, 1000);
  EXPECT_EQ(last_line(porter), "There is no " + obj[station].name);
}

// A thermal power plant at (40, 40) with `stock` wood in its input slot.
int power_plant(int stock, int link) {
  const int plant = place_building(kind_named("thermal power plant"), 40, 40);
  obj[plant].item[wood_slot] = item_kind::wood;
  obj[plant].item_num[wood_slot] = stock;
  obj[plant].link = link;
  return plant;
}

TEST_F(FuelKeeper, AFreshStaffMemberLoadsNothingAndFetchesWood) {
  const int plant = power_plant(3, 0);
  const int m = worker(plant, job_id::power_staff, 39, 41, fuel_keeper_step::check);
  step_fuel_keeper(m);
  EXPECT_EQ(obj[plant].link, 0);
  EXPECT_EQ(obj[plant].item_num[wood_slot], 3);
  EXPECT_EQ(man[m].work_item, item_kind::wood);
  EXPECT_EQ(man[m].work, work_state::find_input);
  EXPECT_EQ(man[m].koudou, fuel_keeper_step::go);
  EXPECT_EQ(last_line(m), "I'm looking for a place of Wood");
}

TEST_F(FuelKeeper, StaffLoadOnlyWhileThePlantRunsLessThanThirtyTicks) {
  struct Case {
    int link, stock;
    int link_after, stock_after, work;
  } cases[] = {
      {0, 5, 30, 4, work_state::find_input},  // loaded, then four left: below the kind's 5, fetch more
      {29, 6, 59, 5, work_state::none},       // loaded, five left: he waits
      {30, 6, 30, 6, work_state::none},       // running long enough: no load
      {30, 2, 30, 2, work_state::find_input},
  };
  for (const Case& c : cases) {
    const int plant = power_plant(c.stock, c.link);
    const int m = worker(plant, job_id::power_staff, 39, 41, fuel_keeper_step::check);
    man[m].work_item = item_kind::wood;
    man[m].idle_time = now_days();
    step_fuel_keeper(m);
    EXPECT_EQ(obj[plant].link, c.link_after) << c.link << "/" << c.stock;
    EXPECT_EQ(obj[plant].item_num[wood_slot], c.stock_after) << c.link << "/" << c.stock;
    EXPECT_EQ(man[m].work, c.work) << c.link << "/" << c.stock;
    obj.clear(plant);
    man.clear(m);
  }
}

TEST_F(FuelKeeper, EachStaffMemberRunsThePlantDownOnHisOwnClock) {
  for (const int staff : {1, 2}) {
    const int plant = power_plant(0, 10);
    int members[2] = {};
    for (int k = 0; k < staff; ++k) {
      members[k] = worker(plant, job_id::power_staff, 39, 41 + k, fuel_keeper_step::check);
      man[members[k]].work = work_state::find_input;  // out fetching wood: the plant runs down all the same
      man[members[k]].idle_time = now_days();
    }
    clock.advance_ms(2000);
    for (int k = 0; k < staff; ++k) EXPECT_EQ(step_fuel_keeper(members[k]), 0);
    EXPECT_EQ(obj[plant].link, 10) << "two seconds are not enough";
    clock.advance_ms(1000);
    for (int k = 0; k < staff; ++k) step_fuel_keeper(members[k]);
    EXPECT_EQ(obj[plant].link, 10 - staff);
    for (int k = 0; k < staff; ++k) man.clear(members[k]);
    obj.clear(plant);
  }
}

}  // namespace
