/*
 * Opens a daily-check event in the message box. open_event rebuilds the event table and drops
 * undefined ids and requests already answered. Otherwise it calls open_event_window to pause
 * music, close menus and tools, clear selections and empty the box, then plays the icon's jingle.
 * Finally it copies the event row's title, non-empty lines, answer kind, results, Ark reward, done
 * flag and five choices into the msgbox globals that the answer menus read.
 */
#include "game/ui/menus/event_window.h"

#include "game/core/globals.h"
#include "game/core/map_tools.h"
#include "game/core/my.h"
#include "game/core/sound.h"
#include "game/core/text.h"
#include "game/events/requests.h"
#include "game/sim/islanders/man.h"
#include "game/ui/panels/message_box.h"
#include "game/ui/ui.h"

namespace {
// Medal, idea and present each play their own sound, and each of the three also plays the paper
// sound.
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

void open_event_window(int id) {
  play_bgm("not");
  close_menu();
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
      is_event_defined(id) && event_table[id].kind == msgbox_answer::yes_no && my.event_state[id] != 0;
  if (!is_event_defined(id) || answered_request) {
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
    // For a choices event the caption is the name of the item that choice gives; other kinds show
    // the row's own choice text.
    msgbox_choice[c] = e.kind == msgbox_answer::choices ? get_item_name(e.choice_item[c]) : e.choice[c];
  }
}
