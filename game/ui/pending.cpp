/*
 * Holds the hint arguments and environment overlay flag, and registers a game-scope reset zeroing
 * them.
 */
#include "game/core/resets.h"
#include "game/ui/ui.h"

int hint_arg1 = 0, hint_arg2 = 0;
int env_overlay = 0;

namespace {
void reset_panels() {
  hint_arg1 = hint_arg2 = 0;
  env_overlay = 0;
}
[[maybe_unused]] const bool registered = register_state_reset(StateScope::game, reset_panels);
}  // namespace
