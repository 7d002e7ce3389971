/*
 * Defines the islander, thing and building tables and registers their resets. Leaving an island
 * clears every slot of all three tables. A game-scope reset calls reset_all on each table. Both
 * are registered during static initialisation.
 */
#include "game/catalogues/kinds.h"
#include "game/core/resets.h"
#include "game/world/man_fields.h"
#include "game/world/obj_fields.h"

Table<tman, 999> man;
Table<tman, 999> thing;
Table<tobj, 1999> obj;

// These six kinds keep a thing slot in link. The balloon landing site keeps its balloon in extra,
// so it is not listed.
bool link_names_a_thing(int kind) {
  switch (kind) {
    case build_kind::port:
    case build_kind::dock:
    case build_kind::immigration_bureau:
    case build_kind::mistery_circle:
    case build_kind::cat_house:
    case build_kind::station:
      return true;
    default:
      return false;
  }
}

namespace {

// The islanders, things and buildings of the island left behind are gone.
void clear_island_tables() {
  // The loops start at 0, so slot 0 is cleared along with the used slots.
  for (int i = 0; i <= man.last; ++i) man.clear(i);
  for (int i = 0; i <= thing.last; ++i) thing.clear(i);
  for (int i = 0; i <= obj.last; ++i) obj.clear(i);
}
// And the blank records with them.
void reset_tables() {
  man.reset_all();
  thing.reset_all();
  obj.reset_all();
}
[[maybe_unused]] const bool registered = register_state_reset(StateScope::island, clear_island_tables) &&
                                         register_state_reset(StateScope::game, reset_tables);

}  // namespace
