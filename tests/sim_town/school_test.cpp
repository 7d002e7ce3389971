// School lessons.
#include "game/world/action_steps.h"
#include "game/sim/work/construction.h"
#include "game/world/home_states.h"
#include "game/sim/work/jobs.h"
#include "tests/sim_town/town_fixture.h"

namespace {

using School = TownTest;

TEST_F(School, LessonsRaiseIntUntilGraduationOrAgeTwelve) {
  struct Case {
    const char* what;
    int age, intel;
    int lessons_to_leave;  // lessons until he leaves the school
    int intel_after;
  };
  // An islander leaves once INT reaches 10, so from 0 it takes ten lessons. One lesson still adds
  // a point to INT 12, which gives 13. At age 12 he leaves on the first lesson without the point.
  const Case cases[] = {
      {"INT 0: ten lessons", 8, 0, 10, 10},
      {"INT 9: one lesson", 8, 9, 1, 10},
      {"INT 12 from an item: one lesson", 8, 12, 1, 13},
      {"turned 12: out without the point", 12, 3, 1, 3},
  };
  for (const Case& c : cases) {
    reset_world();
    const int school = place_building(kind_named("School"), 50, 50);
    const int m = place_man(52, 50, {.age = c.age});
    man[m].intel = c.intel;
    add_obj_worker(school, m);
    int lessons = 0;
    // The limit of 20 ends the loop if he never leaves the school, so that case fails the lesson
    // count instead of hanging.
    while (man[m].target == school && lessons < 20) {
      // Each lesson is two steps: the lesson step moves him to lesson_end, and the second step
      // ends the lesson.
      man[m].koudou = school_step::lesson;
      step_school(m);
      EXPECT_EQ(man[m].koudou, school_step::lesson_end) << c.what;
      step_school(m);
      ++lessons;
    }
    EXPECT_EQ(lessons, c.lessons_to_leave) << c.what;
    EXPECT_EQ(man[m].intel, c.intel_after) << c.what;
    EXPECT_EQ(man[m].home, home_state::go_home) << c.what;
    EXPECT_EQ(man[m].job, 0) << c.what;
  }
}

}  // namespace
