#include "game/world/census.h"

#include "game/core/resets.h"

constinit CensusCounts census;
constinit LoopClock loop_clock;

namespace {
// A new island counts its own people and homes from nothing.
void reset_census() { census = CensusCounts{}; }
void reset_loop_clock() { loop_clock = LoopClock{}; }

[[maybe_unused]] const bool registered = register_state_reset(StateScope::island, reset_census) &&
                                         register_state_reset(StateScope::game, reset_loop_clock);
}  // namespace
