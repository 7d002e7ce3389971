/*
 * Defines the shared census counts and the islander loop's clock, and the rules for who counts as
 * a temporary worker or a free man. The counts return to zero at each island-scope reset, the
 * clock only at game scope; both resets are registered during static initialisation.
 */
#include "game/world/census.h"

#include "game/catalogues/job_ids.h"
#include "game/core/resets.h"
#include "game/world/man_fields.h"

constinit CensusCounts census;
constinit LoopClock loop_clock;

namespace {
constexpr int adult_age = 12;

bool gathering_job(int job) {
  switch (job) {
    case job_id::lumber_jack:
    case job_id::stone_mason:
    case job_id::herb_picker:
    case job_id::mushroom_hunter:
    case job_id::grass_cutter:
    case job_id::gather:
      return true;
    default:
      return false;
  }
}
}  // namespace

bool is_temporary_worker(const tman& p) {
  // With a workplace (target 1 or more), only carpenters and diggers count. Without one, only
  // gathering jobs count: a lumber jack with target 0 counts, with target 5 he does not.
  if (p.target >= 1) return p.job == job_id::carpenter || p.job == job_id::digger;
  return gathering_job(p.job);
}

// Children under 12 and anyone away at a UFO never count.
bool is_free_man(const tman& p) { return p.age >= adult_age && p.job == job_id::free_man && p.away == 0; }

namespace {
// A new island counts its own people and homes from nothing.
void reset_census() { census = CensusCounts{}; }
void reset_loop_clock() { loop_clock = LoopClock{}; }

[[maybe_unused]] const bool registered = register_state_reset(StateScope::island, reset_census) &&
                                         register_state_reset(StateScope::game, reset_loop_clock);
}  // namespace
