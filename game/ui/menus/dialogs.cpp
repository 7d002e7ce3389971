// The answer menus of the message window (Yes/No, OK, a present's choices) and the
// two confirmations that guard leaving: the exit confirmation and the
// back-to-title confirmation.
#include "game/catalogues/catalogues.h"
#include "game/core/capped.h"
#include "game/core/fonts.h"
#include "game/core/globals.h"
#include "game/core/messages.h"
#include "game/core/my.h"
#include "game/core/sound.h"
#include "game/core/text.h"
#include "game/core/title_picture.h"
#include "game/events/achievements.h"
#include "game/events/requests.h"
#include "game/map/island_file.h"
#include "game/map/island_list.h"
#include "game/map/world_view.h"
#include "platform/font.h"
#include "platform/random.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/ui/menus/dialogs.h"
#include "game/world/visit_states.h"
#include "game/ui/menus/menu.h"
#include "game/ui/menus/menu_blocks.h"
#include "game/ui/panels/message_box.h"

namespace {
// Menu table slots of the Yes, No and OK buttons. The present's choice buttons start at
// choice_first, with choice c in slot choice_first + c - 1.
constexpr int yes_entry = 1730, no_entry = 1731, ok_entry = 1740;
constexpr int choice_first = 2820;

// Commands of the answers and confirmations.
namespace answer_cmd {
// These cmd values are written into the entries and compared by the on_*_menu handlers. The yes
// value also serves OK and the confirmed action; cancel is carried by >Cancel and by the fallback
// button of an empty present.
constexpr int yes = 1;  // Yes, OK, or the confirmed action
constexpr int no = 2;
constexpr int cancel = 9;
}  // namespace answer_cmd

// Where newcomers of an accepted request arrive.
constexpr int arrival_cell_x = 100;
// Every newcomer of bring_newcomers is placed on this one cell.
constexpr int arrival_cell_y = 60;

// random(races) draws the race of an other-race request among this many.
constexpr int races = 3;

// Lays out an 80x30 button at fixed x 360 and the given y in slot k, bound to a menu and a
// command.
void dialog_button(int k, int menu, int cmd, int fix_y) {
  tmenu& e = menu_table[k];
  e.menu_id = menu;
  e.cmd = cmd;
  e.w = 80;
  e.h = 30;
  e.fix_x = 360;
  e.fix_y = fix_y;
  e.no_dim = 1;
}

// A slot of obj that holds a building (a Yes/No about a facility writes there).
bool obj_in_use(int o) { return o >= 1 && o <= obj.last && !obj[o].name.empty(); }

// Swaps the event text for the two result lines at first_result and first_result + 1 (0-1 after
// Yes, 2-3 after No). It also turns the window into a plain OK box and closes the Yes/No menu, so
// the answer is followed by OK, where on_ok_menu pays the rewards and clears the event.
void replace_window_text(int first_result, const std::string& title) {
  msgbox_lines.clear();
  msgbox_lines.push_back(msgbox_result[first_result]);
  msgbox_lines.push_back(msgbox_result[first_result + 1]);
  msgbox_title = title;
  msgbox_kind = msgbox_answer::ok;
  msgbox_state = 1;
  close_menu();
}

// Long paths in the reason wrap to this width (canvas pixels) in the message window.
constexpr int save_failure_line_width = 560;

// Builds the "Not saved" window: the reason and advice, plus a warning when the window is being
// closed. Each part is wrapped in the bold size-9 UI font to save_failure_line_width, so long
// paths in the reason fit.
void show_save_failure(const std::string& why, leaving how) {
  FontSpec font;
  font.face = ui_font_face();
  font.bold = true;
  font.size_pt = get_font_size(9);
  msgbox_lines.clear();
  std::vector<std::string> text = {
      pick_lang("The island could not be saved: " + why + ".", "島を保存できませんでした: " + why + "。"),
      pick_lang("Free some space or fix the folder and try again.",
                "空き容量を増やすかフォルダを直してから、もう一度お試しください。")};
  if (how == leaving::window)
    text.push_back(pick_lang("Closing the window again closes the game without saving.",
                             "もう一度ウィンドウを閉じると、保存せずに終了します。"));
  for (const std::string& part : text)
    for (std::string& line : wrap_text(part, font, save_failure_line_width)) msgbox_lines.push_back(std::move(line));
  msgbox_title = pick_lang("Not saved", "保存できませんでした");
  msgbox_kind = msgbox_answer::ok;
  // on_ok_menu checks either id to close only this window and keep any event waiting behind it.
  msgbox_id = how == leaving::window ? msgbox_action::save_failed_on_close : msgbox_action::save_failed;
  msgbox_state = 1;
}

// The two confirmations share their look: a heading, the answer and >Cancel.
void build_confirmation(int menu, int first, int answer, int answer_h, int cancel, const char* en,
                        const char* ja) {
  // The whole range first..cancel is cleared and widened to 130, so slots between the answer and
  // Cancel stay blank. The exit confirmation, for example, uses heading 2840, answer 2841 (50
  // high) and Cancel 2849.
  clear_menu_entries(first, cancel);
  for (int k = first; k <= cancel; ++k) menu_table[k].w = 130;
  tmenu& h = menu_table[first];
  h.menu_id = menu;
  h.h = 17;
  h.head = 1;
  set_menu_caption(first, "confirm", "確認");
  tmenu& a = menu_table[answer];
  a.menu_id = menu;
  a.cmd = answer_cmd::yes;
  a.h = answer_h;
  a.no_dim = 1;
  set_menu_caption(answer, en, ja);
  tmenu& c = menu_table[cancel];
  c.menu_id = menu;
  c.cmd = answer_cmd::cancel;
  c.h = 21;
  c.is_back = 1;
  set_menu_caption(cancel, ">Cancel", ">キャンセル");
}
}  // namespace

// Maps request ids to newcomers. Id 24 gives 7 people aged 3..32 of another race at no Ark, and id
// 42 gives 10 of the player's race aged 12..31 with ark -50. Ids 110, 124 and 125 share one rule.
// Any other id gets the default rule, whose count is 0.
newcomer_rule newcomers_for_event(int id) {
  switch (id) {
    case 20:
      return {3, 12, 20, false, 0};
    case 21:
      return {4, 12, 20, false, 0};
    case 22:
      return {8, 12, 20, true, 0};
    case 24:
      return {7, 3, 30, true, 0};
    case 25:
      return {9, 3, 30, true, 0};
    case 26:
      return {10, 3, 30, true, 0};
    case 42:
      return {10, 12, 20, false, -50};
    case 43:
      return {15, 12, 20, false, -70};
    case 44:
      return {20, 12, 20, false, -90};
    case 110:
    case 124:
    case 125:
      return {6, 12, 20, true, 0};
    case 111:
      return {8, 12, 20, true, 0};
    case 144:
      return {10, 3, 30, true, 0};
    case 145:
      return {20, 3, 30, true, 0};
    case 146:
      return {30, 3, 30, true, 0};
    default:
      return {};
  }
}

void bring_newcomers(int id) {
  const newcomer_rule rule = newcomers_for_event(id);
  // Count 0 covers every id outside newcomers_for_event's table, so most accepted events bring no
  // one.
  if (rule.count <= 0) return;
  int race = my.race;
  if (rule.other_race) {
    // Redraws until the race differs from the player's.
    race = random(races);
    while (race == my.race) race = random(races);
  }
  // The ark is passed to add_ark unchanged; the rows that set it hold -50, -70 or -90.
  if (rule.ark != 0) add_ark("", rule.ark);
  for (int i = 0; i < rule.count; ++i) {
    // With base 12 and spread 20, each newcomer draws an age from 12 to 31 independently.
    const int age = rule.age_base + random(rule.age_spread);
    add_man(arrival_cell_x, arrival_cell_y, age, race);
  }
}

// The message and sound come for any id. The stock only grows for an id inside my.item_held, and
// it is capped at saved_limit::total.
void receive_item(int item) {
  const std::string name = get_item_name(item);
  add_message_color("You got a \"" + name + "\"", "『" + name + "』を入手した", "green");
  play_se("item_get.wav");
  if (item >= 0 && item <= my.item_held.last)
    my.item_held[item] = add_capped(my.item_held[item], 1, saved_limit::total);
}

// Adds only when the event set msgbox_done (its done_on_ok) and event_pending is a valid index. It
// must run before clear_event_window, which zeroes both.
void count_pending_event_done() {
  if (msgbox_done > 0 && event_pending >= 0 && event_pending <= my.event_state.last)
    my.event_state[event_pending] = add_capped(my.event_state[event_pending], 1, saved_limit::total);
}

// msgbox_id is left alone, so on_ok_menu can still choose its next menu from it after this call.
void clear_event_window() {
  msgbox_title.clear();
  for (int c = msgbox_choice.first; c <= msgbox_choice.last; ++c) msgbox_choice[c].clear();
  msgbox_ark = 0;
  msgbox_item = 0;
  event_icon.clear();
  event_pending = 0;
  msgbox_done = 0;
  msgbox_state = 0;
  msgbox_kind = 0;
  msgbox_lines.clear();
}

void leave_event_window() {
  sel_man = -1;
  sel_obj = -1;
  sel_ruin = -1;
  pick_man_mode = 0;
  close_menu();
}

// Yes sits at msgbox_height / 2 + 220 and No 30 below it, both at x 360.
void build_yes_no_menu() {
  clear_menu_entries(yes_entry, no_entry);
  dialog_button(yes_entry, menu_id::yes_no, answer_cmd::yes, msgbox_height / 2 + 220);
  set_menu_caption(yes_entry, "Yes", "はい");
  dialog_button(no_entry, menu_id::yes_no, answer_cmd::no, msgbox_height / 2 + 250);
  set_menu_caption(no_entry, "No..", "いいえ..");
}

// Both answers end in the OK box of replace_window_text, so rewards are paid later by on_ok_menu.
// Yes counts the event up and brings newcomers. No sets the event state to -1, breaks the selected
// port facility and unlinks an offering.
void on_yes_no_menu(int k) {
  const int id = msgbox_id;
  if (menu_table[k].cmd == answer_cmd::yes) {
    play_se("lvcap.wav");
    if (id != msgbox_action::offering && id != msgbox_action::port_request) play_se("hanabi.wav");
    // obj_in_use guards sel_obj, which is -1 when nothing is selected.
    if (id == msgbox_action::port_request && obj_in_use(sel_obj)) obj[sel_obj].lv = visit_state::request;
    // A nonzero state, including the -1 written on No, makes open_event treat a Yes/No request as
    // answered and never show it again.
    if (id >= 0 && id <= my.event_state.last)
      my.event_state[id] = add_capped(my.event_state[id], 1, saved_limit::total);
    replace_window_text(0, "\"Yes\"");
    bring_newcomers(id);
  } else if (menu_table[k].cmd == answer_cmd::no) {
    if (id == msgbox_action::port_request && obj_in_use(sel_obj)) obj[sel_obj].lv = visit_state::broken;
    if (id == msgbox_action::offering && obj_in_use(sel_obj)) obj[sel_obj].link = 0;
    play_se("gomi.wav");
    if (id >= 0 && id <= my.event_state.last) my.event_state[id] = -1;
    replace_window_text(2, "\"No\"");
  }
}

// The single OK button takes Yes's place and carries the yes command.
void build_ok_menu() {
  clear_menu_entries(ok_entry, ok_entry);
  dialog_button(ok_entry, menu_id::ok, answer_cmd::yes, msgbox_height / 2 + 220);
  set_menu_caption(ok_entry, "OK", "OK");
}

// A save failure closes only itself. Otherwise the Ark reward and item are paid once (each is
// zeroed after paying) and the event is counted done. Its icon's sound then plays and the window
// is cleared.
void on_ok_menu(int) {
  if (msgbox_id == msgbox_action::save_failed || msgbox_id == msgbox_action::save_failed_on_close) {
    // Only this window closes: an event waiting behind it keeps its notice.
    msgbox_title.clear();
    msgbox_lines.clear();
    msgbox_kind = 0;
    msgbox_id = 0;
    msgbox_state = 0;
    close_menu();
    return;
  }
  play_bgm("replay");
  if (msgbox_ark > 0) {
    add_ark("", msgbox_ark);
    msgbox_ark = 0;
  }
  if (msgbox_item > 0) {
    receive_item(msgbox_item);
    msgbox_item = 0;
  }
  count_pending_event_done();
  // The icon must be read here, before clear_event_window clears event_icon.
  if (event_icon == "icon_kunsyou.bmp") play_se("crap.wav");
  if (event_icon == "icon_denkyuu2.bmp") play_se("d-good.wav");
  if (event_icon == "present_box2.bmp") play_se("d-melo.wav");
  clear_event_window();

  // msgbox_id survives clear_event_window and picks where play returns: the page the manual was
  // opened from, storage, the worker facility, or nowhere. In creative mode, nowhere means the
  // event list reopens.
  switch (msgbox_id) {
    case msgbox_action::manual_page:
      open_menu(dialog_return_menu);
      return;
    case msgbox_action::offering:
      open_menu(menu_id::storage);
      return;
    case msgbox_action::port_request:
      open_menu(menu_id::worker_facility);
      return;
    default:
      leave_event_window();
      if (creative_mode != 0) open_menu(menu_id::event_list);
      return;
  }
}

// One 80x20 button is placed per non-empty choice at msgbox_height / 2 + 200 + 20 * c, so choice 1
// sits at +220 and choice 2 at +240. An empty choice leaves its gap.
void build_message_choices_menu() {
  clear_menu_entries(choice_first, choice_first + msgbox_choice.last - 1);
  bool any = false;
  for (int c = 1; c <= msgbox_choice.last; ++c) {
    if (msgbox_choice[c].empty()) continue;
    any = true;
    tmenu& e = menu_table[choice_first + c - 1];
    e.menu_id = menu_id::message_choices;
    e.cmd = c;
    e.w = 80;
    e.h = 20;
    e.fix_x = 360;
    e.fix_y = msgbox_height / 2 + 200 + 20 * c;
    e.no_dim = 1;
    e.caption = e.caption_en = msgbox_choice[c];
  }
  // A present that offers nothing still closes: the window would otherwise stay
  // for good, with the clock stopped behind it.
  if (!any) {
    // The fallback reuses the first choice slot with the cancel command.
    dialog_button(choice_first, menu_id::message_choices, answer_cmd::cancel, msgbox_height / 2 + 220);
    set_menu_caption(choice_first, "OK", "OK");
  }
}

// Only a cmd in 1..msgbox_choice_item.last receives that choice's item and counts the event done;
// any other cmd just closes the window.
void on_message_choices_menu(int k) {
  const int c = menu_table[k].cmd;
  play_bgm("replay");
  if (c >= 1 && c <= msgbox_choice_item.last) {
    receive_item(msgbox_choice_item[c]);
    play_se("d-melo.wav");
    count_pending_event_done();
  }
  clear_event_window();
  leave_event_window();
}

// Slots 2840..2849: heading, the 50-high "Exit Game" answer, and Cancel at 2849.
void build_exit_confirm_menu() {
  build_confirmation(menu_id::exit_confirm, 2840, 2841, 50, 2849, "Exit Game", "ゲーム終了");
}

// Yes only sets close_requested. Cancel clears the messages, then either closes the menu or, when
// options were opened from the title, clears that flag and reopens the title menu.
void on_exit_confirm_menu(int k) {
  const int cmd = menu_table[k].cmd;
  if (cmd == answer_cmd::yes) {
    close_requested = 1;
  } else if (cmd == answer_cmd::cancel) {
    clear_messages();
    if (options_from_title < 1) {
      close_menu();
    } else {
      options_from_title = 0;
      open_menu(menu_id::title);
    }
  }
}

// Slots 2860..2863 with a 40-high answer.
void build_back_to_title_menu() {
  build_confirmation(menu_id::back_to_title, 2860, 2861, 40, 2863, "Back to Main menu", "メインメニューへ戻る");
}

// On a failed save it closes menus and options, plays the refusal sound and shows the failure
// window for how. It then returns false, so the caller stays on the island.
bool save_island_before_leaving(leaving how) {
  const IslandSaveResult saved = save_island(0);
  if (!saved.failed()) return true;
  close_menu();
  option_open = 0;
  play_se("no.wav");
  show_save_failure(saved.why, how);
  return false;
}

// The save comes first. If it fails, only the banner and messages have been cleared and the island
// stays loaded. After a good save the whole island state is torn down to the title screen.
void leave_island_to_title() {
  achieve_banner = 0;
  clear_messages();
  if (!save_island_before_leaving()) return;
  close_menu();
  creative_mode = 0;
  option_open = 0;
  play_bgm("16.mp3");
  stop_all_loop_se(0);
  my.game_state = 0;
  // Picks one of title variants 1..7.
  title_variant = random(7) + 1;
  load_title_image("title.jpg");
  scene = -1;
  book_redraw = 1;
  clear_world();
  list_island_files();
  my.challenge = 0;
}

// On Cancel, menu_prev is read before close_menu. During a new island's preview (game_state 1),
// the menu the confirmation came from is reopened unless there is none or it is this confirmation
// itself.
void on_back_to_title_menu(int k) {
  const int cmd = menu_table[k].cmd;
  if (cmd == answer_cmd::yes) {
    leave_island_to_title();
  } else if (cmd == answer_cmd::cancel) {
    // Closing would leave a new island's preview without its pages: no way on to
    // Game Start, and a right click would open the game menu of an island not founded.
    const int from = menu_prev;
    close_menu();
    if (my.game_state == 1 && from != menu_id::none && from != menu_id::back_to_title) open_menu(from);
  }
}
