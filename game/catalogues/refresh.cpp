#include "game/catalogues/base_rows.h"
#include "game/shell/globals.h"
#include "game/shell/my.h"
#include "game/ui/ui.h"


void init_build_item_tables() {
  fill_build_table();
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
  for (int k = 0; k <= 999; ++k) {
    const int use = item_table[k].use_kind;
    if (use >= 1 && use <= 3 && my.item_held[k] >= 1) ++kinds;
  }
  return kinds;
}

void refresh_tables_and_menus() {
  TablesRefreshingGuard refreshing;
  init_build_item_tables();
  make_menu();
  held_item_kinds = count_held_item_kinds();
}

bool periodic_refresh_due(int frame) {
  return frame % 30 == 0 && my.game_state >= 2 && hint_open < 1 && msgbox_state < 1 && menu_no == 0;
}
