// School lessons: each raises a child's INT by one; ten graduate him, and a
// child who turns 12 leaves.
#include <string>

#include "game/core/capped.h"
#include "game/world/action_steps.h"
#include "game/sim/work/construction.h"
#include "game/world/home_states.h"
#include "game/sim/work/jobs.h"
#include "game/sim/islanders/man.h"
#include "game/sim/islanders/rest.h"

namespace {

constexpr int school_age = 12;
constexpr int graduate_intel = 10;
// Medicine may have raised a pupil's intelligence to the top already.
constexpr int intel_max = 99;
constexpr int lesson_ms = 5000;
constexpr int break_ms = 1000;

}  // namespace

void step_school(int i) {
  tman& p = man[i];
  if (p.koudou == school_step::lesson) {
    add_man_log(i, "Study in school", "学校で勉強");
    set_man_rest(i, lesson_ms);
    p.koudou = school_step::lesson_end;
    return;
  }
  if (p.koudou != school_step::lesson_end) return;
  if (p.age >= school_age) {
    add_man_log(i, "I dropped out because I became 12 years old on the way", "途中で12歳になったので中退");
    release_man_job(i);
    p.home = home_state::go_home;
    return;
  }
  p.intel = add_capped(p.intel, 1, intel_max);
  add_man_log(i, "INT +1", "知力 +1 > " + std::to_string(p.intel));
  if (p.intel < graduate_intel) {
    nudge_man_dest(i);
    set_man_rest(i, break_ms);
    p.koudou = job_step::go;
    return;
  }
  add_man_log(i, "Graduated", "卒業。家に帰宅");
  release_man_job(i);
  p.home = home_state::go_home;
}
