// Routines other parts of the game call whose own work is not built yet.
#include "game/events/requests.h"

#include "game/core/resets.h"

RequestState requests;

namespace {
// Counts and requests of the island left behind must not steer the next one.
void clear_island_requests() { requests = RequestState{}; }
[[maybe_unused]] const bool registered = register_state_reset(StateScope::island, clear_island_requests);
}  // namespace

// Not built yet: the request window.
void open_event(int) {}
// Not built yet: the daily request check.
void check_events() {}
// Not built yet: the map counts of the request check.
void count_map_lengths() {}
