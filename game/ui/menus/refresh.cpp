/*
 * Counts the island state the catalogue fill depends on, refills the catalogues and menus from it,
 * and decides which frames refresh on their own. At static initialization it also registers two
 * request kinds, so other code can ask for a catalogue refill or a full refresh without calling
 * these functions directly.
 */
#include "game/ui/menus/refresh.h"

#include "game/catalogues/kinds.h"
#include "game/core/requests.h"
#include "game/core/globals.h"
#include "game/core/my.h"
#include "game/events/challenges.h"
#include "game/world/census.h"
#include "game/sim/town/stock.h"
#include "game/core/menu_ids.h"
#include "game/ui/ui.h"

IslandFacts current_island_facts() {
  IslandFacts f;
  f.population = adults + children;
  f.books_open = book_page != 0;
  f.challenge_start_culture = challenge_table[my.challenge].start_culture;
  f.stored_item42 = count_item_in_objs(item_kind::chicken_meat);
  return f;
}

void init_build_item_tables() { fill_catalogues(current_island_facts()); }

void refresh_tables_and_menus() {
  // The guard stays alive for the whole refill, menu rebuild and item count.
  TablesRefreshingGuard refreshing;
  init_build_item_tables();
  make_menu();
  held_item_kinds = count_held_item_kinds();
}

bool periodic_refresh_due(int frame) {
  // With frame 60 and an island in play with nothing open, the refresh runs; at frame 61 it does
  // not.
  return frame % 30 == 0 && my.game_state >= 2 && hint_open < 1 && msgbox_state < 1 && menu_no == menu_id::none;
}

namespace {
int answer_refresh_catalogues(const Request&) {
  init_build_item_tables();
  return 0;
}
int answer_refresh_tables_and_menus(const Request&) {
  refresh_tables_and_menus();
  return 0;
}
[[maybe_unused]] const bool answers =
    answer_requests(request_kind::refresh_catalogues, answer_refresh_catalogues) &&
    answer_requests(request_kind::refresh_tables_and_menus, answer_refresh_tables_and_menus);
}  // namespace
