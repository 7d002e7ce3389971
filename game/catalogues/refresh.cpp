/*
 * Refills the build and item catalogues, maps offering levels 2 and 3 to build levels 1 and 2, and
 * counts held item kinds whose use_kind is 1 to 3.
 */
#include "game/catalogues/base_rows.h"
#include "game/core/my.h"

void fill_catalogues(const IslandFacts& facts) {
  fill_build_table(facts);
  fill_item_table();
}

int get_build_level(int kind) {
  switch (my.offering_level[kind]) {
    case 2:
      return 1;
    case 3:
      return 2;
    default:
      return 0;
  }
}

int count_held_item_kinds() {
  int kinds = 0;
  for (int k = 0; k <= item_table.last; ++k) {
    const int use = item_table[k].use_kind;
    if (use >= 1 && use <= 3 && my.item_held[k] >= 1) ++kinds;
  }
  return kinds;
}
