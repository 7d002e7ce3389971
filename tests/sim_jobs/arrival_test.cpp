// Arriving at the end of the way to the workplace and not beside it: the
// branches that try again say so and set out anew after a second.
#include "game/catalogues/job_ids.h"
#include "game/world/action_steps.h"
#include "tests/sim_jobs/fixture.h"

namespace {

using Arrival = JobTest;

TEST_F(Arrival, BranchesThatTryAgainSaySoAndSetOutAfterASecond) {
  struct Case {
    const char* kind;
    int job, step;
    int (*branch)(int);
  };
  const Case cases[] = {
      {"Seismic station", job_id::seismologist, field_site_step::shelter, step_field_site_job},  // taking shelter
      {"Port", job_id::trader, ship_job_step::arrive, step_ship_visit_job},
  };
  for (const Case& c : cases) {
    fresh_world();
    const int b = place_building(kind_named(c.kind), 40, 40);
    const int m = worker(b, c.job, 80, 82, c.step);
    EXPECT_EQ(c.branch(m), 1) << c.kind;
    EXPECT_EQ(man[m].job, c.job) << c.kind;
    EXPECT_EQ(man[m].koudou, job_step::go) << c.kind;
    EXPECT_EQ(man[m].wait_ms, 1000) << c.kind;
    EXPECT_EQ(last_line(m), "There is no " + obj[b].name) << c.kind;
  }
}

}  // namespace
