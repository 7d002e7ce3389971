#pragma once
// One reset for the whole game. Each subsystem keeps its changing state in one
// struct with its start values and registers, beside that state, the routine
// that puts it back; reset_game_state runs them. No folder has to know the
// others' state, so a lower folder never includes a higher one to clear it.
//
// A reset writes only its own state and reads nothing another reset writes:
// the order the program happens to register them in never matters. Where a
// game reset starts over state an island reset clears (the player record), the
// game's runs last: the island resets run first, then the game's.

enum class StateScope {
  island,  // what belongs to the island in play: cleared with it (clear_world)
  game,    // the window, menus, caches, devices, profile: kept while islands come and go
};

using StateReset = void (*)();

// For a namespace-scope initialiser:
//   [[maybe_unused]] const bool registered = register_state_reset(StateScope::island, reset_x);
bool register_state_reset(StateScope scope, StateReset reset);

// island: every island-scope reset; game: those, then every game-scope reset,
// which leaves the state a freshly started program has.
void reset_game_state(StateScope scope = StateScope::game);
