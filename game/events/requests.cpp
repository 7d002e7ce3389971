// The daily event check, the map counts its medals read, and the event window.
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
#include "game/sim/man.h"
#include "game/sim/searches.h"
#include "game/ui/menu.h"
#include "game/core/map_tools.h"
#include "game/core/menu_ids.h"
#include "game/ui/message_box.h"


namespace {
// No event fires while a fire burns this near the middle of the island.
constexpr int kFireWatchX = 1600;
constexpr int kFireWatchY = 960;
constexpr int kFireWatchRadius = 1600;
// The rows the check looks at.
constexpr int kFirstRow = 1;
constexpr int kLastRow = 298;

bool is_defined_row(int id) { return id >= kFirstRow && id <= kLastRow && !event_table[id].name.empty(); }

bool ready(int id) {
  const tevent& e = event_table[id];
  return is_defined_row(id) && my.event_state[id] == 0 && my.year - my.event_year >= e.min_years &&
         e.value >= e.target;
}

bool guarded() {
  return event_pending >= 1 || hint_open >= 1 || msgbox_state >= 1 || menu_no == menu_id::people ||
         find_near_thing_of_kind(item_kind::fire, kFireWatchX, kFireWatchY, kFireWatchRadius) >= 0;
}

void play_opening_jingle() {
  if (event_icon == event_icons::medal) play_se("gc_jingle.wav");
  if (event_icon == event_icons::idea) play_se("takara2.wav");
  if (event_icon == event_icons::present) {
    play_se("open.wav");
    play_se("syuukaku.wav");
  }
  if (event_icon == event_icons::medal || event_icon == event_icons::idea || event_icon == event_icons::present)
    play_se("paper2.wav");
}
}  // namespace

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

void open_event_window(int id) {
  play_bgm("not");
  ask_close_menu();
  tool_mode = map_tool::apply_kind;
  tool_active = 0;
  sel_man = sel_obj = sel_ruin = -1;
  msgbox_lines.clear();
  msgbox_state = 1;
  msgbox_id = id;
  msgbox_title = pick_lang("Event", "イベント");
  my.event_year = my.year;
}

void open_event(int id) {
  init_event_table();
  // A request is pending until its OK: answered before the island was closed, it
  // must not be answered twice.
  const bool answered_request =
      is_defined_row(id) && event_table[id].kind == msgbox_answer::yes_no && my.event_state[id] != 0;
  if (!is_defined_row(id) || answered_request) {
    if (event_pending == id) {
      event_pending = 0;
      event_icon.clear();
    }
    return;
  }
  open_event_window(id);
  play_opening_jingle();

  const tevent& e = event_table[id];
  msgbox_title = e.title;
  for (int i = 1; i <= 10; ++i)
    if (!e.line[i].empty()) msgbox_lines.push_back(e.line[i]);
  msgbox_kind = e.kind;
  for (int i = msgbox_result.first; i <= msgbox_result.last; ++i) msgbox_result[i] = e.result[i];
  msgbox_ark = e.reward_ark;
  msgbox_done = e.done_on_ok;
  for (int c = 1; c <= 5; ++c) {
    msgbox_choice_item[c] = e.choice_item[c];
    msgbox_choice[c] = e.kind == msgbox_answer::choices ? get_item_name(e.choice_item[c]) : e.choice[c];
  }
}
