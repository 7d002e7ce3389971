#include "game/core/resets.h"

#include <array>
#include <cstdlib>

namespace {

struct Registered {
  StateScope scope = StateScope::game;
  StateReset reset = nullptr;
};

// Constant-initialised: registrations run during start-up, before or after any
// other start-up code.
constexpr int most_resets = 64;
constinit std::array<Registered, most_resets> registered{};
constinit int registered_count = 0;

}  // namespace

bool register_state_reset(StateScope scope, StateReset reset) {
  // More subsystems than room is a fault of the build, found at the first start.
  if (registered_count >= most_resets) std::abort();
  registered[static_cast<size_t>(registered_count++)] = {scope, reset};
  return true;
}

void reset_game_state(StateScope scope) {
  auto run = [](StateScope which) {
    for (int i = 0; i < registered_count; ++i)
      if (registered[static_cast<size_t>(i)].scope == which) registered[static_cast<size_t>(i)].reset();
  };
  run(StateScope::island);
  if (scope == StateScope::game) run(StateScope::game);
}
