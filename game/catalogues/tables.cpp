#include "game/catalogues/catalogues.h"

#include "game/core/resets.h"

Table<tbuild, 399> build_table;
Table<titem, 999> item_table;
Table<tjob, 99> job_table;
Table<tstyle, 99> style_table;
Table<truin, 100> ruin_table;
Table<truin, 100> treasure_table;

int tables_refreshing = 0;
int held_item_kinds = 0;

namespace {

// A new island's ruins lie buried again, in the player's language, and its
// treasures are still to be found.
void clear_island_ruins() {
  for (int k = 0; k <= ruin_table.last; ++k) ruin_table.clear(k);
  init_ruin_table();
  for (int k = 0; k <= treasure_table.last; ++k) treasure_table.clear(k);
}

void reset_ruins_and_marks() {
  ruin_table.reset_all();
  treasure_table.reset_all();
  tables_refreshing = held_item_kinds = 0;
}

[[maybe_unused]] const bool registered = register_state_reset(StateScope::island, clear_island_ruins) &&
                                         register_state_reset(StateScope::game, reset_ruins_and_marks);

}  // namespace
