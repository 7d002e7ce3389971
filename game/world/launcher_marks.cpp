/*
 * Holds the launcher flags; each game-scope reset returns them to zero.
 */
#include "game/world/launcher_marks.h"

#include "game/core/resets.h"

constinit LauncherState launcher_state;

namespace {
void reset_launcher_state() { launcher_state = LauncherState{}; }
[[maybe_unused]] const bool registered = register_state_reset(StateScope::game, reset_launcher_state);
}  // namespace
