// The daily event check and the map counts its medals read (the event window is
// the menus': game/ui/event_window.cpp).
#include "game/events/requests.h"

#include "game/core/globals.h"
#include "game/core/requests.h"
#include "game/core/my.h"
#include "game/core/resets.h"
#include "game/core/sound.h"
#include "game/core/text.h"
#include "game/map/autotiles.h"
#include "game/map/cells.h"
#include "game/catalogues/kinds.h"
#include "game/sim/islanders/man.h"
#include "game/sim/islanders/searches.h"
#include "game/core/menu_ids.h"


namespace {
// No event fires while a fire burns this near the middle of the island.
constexpr int kFireWatchX = 1600;
constexpr int kFireWatchY = 960;
constexpr int kFireWatchRadius = 1600;
// The rows the check looks at.
constexpr int kFirstRow = 1;
constexpr int kLastRow = 298;


bool ready(int id) {
  const tevent& e = event_table[id];
  return is_event_defined(id) && my.event_state[id] == 0 && my.year - my.event_year >= e.min_years &&
         e.value >= e.target;
}

bool guarded() {
  return event_pending >= 1 || hint_open >= 1 || msgbox_state >= 1 || menu_no == menu_id::people ||
         find_near_thing_of_kind(item_kind::fire, kFireWatchX, kFireWatchY, kFireWatchRadius) >= 0;
}

}  // namespace

bool is_event_defined(int id) { return id >= kFirstRow && id <= kLastRow && !event_table[id].name.empty(); }

void reset_event_globals() {
  event_globals = EventGlobals{};
  for (int id = event_table.first; id <= event_table.last; ++id) event_table[id] = tevent{};
}

namespace {
// The pending event, counts and years of the island left behind must not steer
// the next one.
[[maybe_unused]] const bool registered = register_state_reset(StateScope::island, reset_event_globals);
}  // namespace

void count_map_lengths() {
  road_length = flower_cells = rail_length = 0;
  for (int x = 0; x < map_cols; ++x) {
    for (int y = 0; y < map_rows; ++y) {
      const tcell& c = map_d[x][y];
      if (c.flug != 0) continue;
      if (is_road_chip(x, y) == 1) road_length += 1;
      if (c.chip == ground_chip::flower_bed || c.chip == ground_chip::flower_shore) flower_cells += 1;
      if (c.chip == ground_chip::rail) rail_length += 1;
    }
  }
}

void check_events() {
  if (guarded()) return;
  count_map_lengths();
  init_event_table();
  for (int id = kFirstRow; id <= kLastRow; ++id) {
    if (!ready(id)) continue;
    event_pending = id;
    event_icon = event_table[id].icon;
    play_se(event_icon == event_icons::medal ? "kin2.wav" : "nock.wav");
    return;
  }
}

