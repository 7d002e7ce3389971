/*
 * Keeps the single table of menu entries that every menu builder fills, along with the layout
 * state that all menus share. open_menu sets the current menu id, has the entries built, then lets
 * lay_out_menu place each entry of that id down a stack at the right edge, splitting three long
 * lists into pages. close_menu hides the entries and remembers which menu it closed. Entries are
 * cleared by copying entry -1 over them, and reset_menu_state wipes the table, this layout state
 * and the message-box and talk state on a game reset. Menus can also be opened and closed through
 * answered requests.
 */
#include <cmath>

#include "game/catalogues/catalogues.h"
#include "game/core/requests.h"
#include "game/core/globals.h"
#include "game/core/my.h"
#include "game/core/resets.h"
#include "game/core/surfaces.h"
#include "game/map/world_view.h"
#include "game/ui/menus/menu.h"
#include "game/ui/panels/message_box.h"
#include "game/core/ui_scale.h"

// Indexed by entry number, with entry -1 serving as the blank copied over cleared entries; each
// menu fills its own block of numbers, and its entries carry its menu id.
Table<tmenu, menu_entry_last> menu_table;

int menu_prev = 0;
int menu_back_entry = 0;
int menu_page = 0;
int menu_prev_page_on = 0;
int menu_next_page_on = 0;
int menu_hover = 0;
int menu_laid_count = 0;
int menu_stack_y = 0;
int menu_first_entry = 0;
int achieve_percent = 0;
std::string island_pick;

namespace {
bool is_paged(int id) { return id == menu_id::creative_items || id == menu_id::achievements || id == menu_id::people; }

bool is_dialog(int id) { return id == menu_id::yes_no || id == menu_id::ok || id == menu_id::message_choices; }

// The layout's margins by width class: right margin and top of the stack.
struct stack_margins {
  int right, top;
};
stack_margins margins() {
  if (window_w <= 800) return {15, 25};
  if (window_w < 1600) return {20, 35};
  return {30, 50};
}
}  // namespace

void clear_menu_entries(int first, int last) {
  for (int k = first; k <= last; ++k) menu_table[k] = menu_table[-1];
}

int menu_scaled(int v) { return scale_by_window_width(v); }

// Japanese captions are used only when the language is not 0 and menu_english is not 1.
bool menu_captions_japanese() { return my.lang != 0 && my.menu_english != 1; }

std::string pick_menu_lang(const std::string& en, const std::string& ja) { return menu_captions_japanese() ? ja : en; }

// caption follows the menu language, while caption_en always keeps the English text.
void set_menu_caption(int k, const std::string& en, const std::string& ja) {
  tmenu& e = menu_table[k];
  e.caption = pick_menu_lang(en, ja);
  e.caption_en = en;
}

tmenu& set_menu_entry(int k, int menu, int cmd, int h, const std::string& en, const std::string& ja) {
  tmenu& e = menu_table[k];
  e.menu_id = menu;
  e.cmd = cmd;
  e.h = h;
  set_menu_caption(k, en, ja);
  return e;
}

tmenu& set_menu_heading(int k, int menu, const std::string& en, const std::string& ja) {
  tmenu& e = set_menu_entry(k, menu, 0, 17, en, ja);
  e.head = 1;
  return e;
}

// is_back lets place_menu_entry record this entry as menu_back_entry.
tmenu& set_menu_back(int k, int menu, int cmd) {
  tmenu& e = set_menu_entry(k, menu, cmd, 20, ">Back", ">戻る");
  e.is_back = 1;
  return e;
}

void hide_menu_entries() {
  for (int k = 0; k < menu_entry_last; ++k) menu_table[k].visible = 0;
}

// Example at window_w 1280: the margins are 20 and 35, so an entry scaled to 170 wide gets to_x =
// 1280 - 20 - 170 = 1090 and to_y = menu_stack_y + 35. The stack then moves down by the scaled
// height less one.
void place_menu_entry(int k) {
  tmenu& e = menu_table[k];
  const int W = window_w;
  const int w = menu_scaled(e.w);
  const int h = menu_scaled(e.h);
  const stack_margins m = margins();
  e.visible = 1;
  e.enabled = 1;
  e.to_x = W - m.right - w;
  e.to_y = menu_stack_y + m.top;
  // fix_x counts in 800ths of the window width, so fix_x 400 at width 1280 gives 640. In a dialog,
  // any fix_x centres the entry instead.
  if (e.fix_x != 0) e.to_x = static_cast<int>(std::trunc(e.fix_x * W * 0.00125));
  if (is_dialog(menu_no) && e.fix_x != 0) e.to_x = W / 2 - w / 2;
  if (e.fix_y != 0) e.to_y = menu_scaled(e.fix_y);
  // Room for the side toolbar, except where the menu stands elsewhere.
  if (my.ui_icon_style == 1 && menu_no != menu_id::production && !is_dialog(menu_no)) e.to_x -= scale_ui_by_2(20);
  // The entry slides in from the left.
  e.x = e.to_x - 20;
  e.y = e.to_y;
  if (menu_first_entry == 0 && e.head == 0) menu_first_entry = k;
  // Stacked buttons overlap by one pixel.
  menu_stack_y += h - 1;
  if (e.is_back == 1) menu_back_entry = k;
  menu_laid_count += 1;
}

void open_menu(int id) {
  // A dialog that names no next menu closes instead.
  if (id <= 0) {
    close_menu();
    return;
  }
  // The entries are built before the layout runs, because lay_out_menu places only entries whose
  // menu_id equals id and whose caption is not empty.
  menu_no = id;
  make_menu();
  lay_out_menu(id);
}

void lay_out_menu(int id) {
  menu_prev_page_on = 0;
  menu_next_page_on = 0;
  hide_menu_entries();
  menu_back_entry = 0;
  menu_stack_y = 0;
  menu_laid_count = 0;
  menu_first_entry = 0;
  book_redraw = 1;

  // menu_page is reset only for unpaged menus, so a paged list reopens on the page it last showed.
  if (!is_paged(id)) {
    menu_page = 0;
    for (int k = 0; k < menu_entry_last; ++k)
      if (menu_table[k].menu_id == id && !menu_table[k].caption.empty()) place_menu_entry(k);
    return;
  }
  // Paged lists: Back and RANKING stand on every page, in their place of the stack.
  int n = 0;
  for (int k = 0; k < menu_entry_last; ++k) {
    const tmenu& e = menu_table[k];
    if (e.menu_id != id || e.caption.empty()) continue;
    n += 1;
    // n counts matching entries from 1, so page p shows n from menu_page_size*p+1 through
    // menu_page_size*(p+1). With a page size of 10, page 1 shows entries 11 to 20. Back and
    // RANKING are counted in n as well.
    const bool on_page = n > menu_page_size * menu_page && n <= menu_page_size * menu_page + menu_page_size;
    if (on_page || e.cmd == menu_cmd::back || e.cmd == menu_cmd::ranking) place_menu_entry(k);
  }
  if (menu_page >= 1) menu_prev_page_on = 1;
  if (n > menu_page_size * menu_page + menu_page_size) menu_next_page_on = 1;
}

void close_menu() {
  focus_obj_on = 0;
  hide_menu_entries();
  menu_back_entry = 0;
  // menu_prev keeps the id of the menu just closed, and menu_id::none marks that no menu is open.
  menu_prev = menu_no;
  menu_no = menu_id::none;
  menu_hover = 0;
  surfaces.name_box.visible = false;
}

void reset_menu_state() {
  // Registered as a game-scope reset below; note that the three talk_saved values go back to -1,
  // not 0.
  for (int k = 0; k <= menu_entry_last; ++k) menu_table[k] = menu_table[-1];
  menu_no = menu_prev = menu_back_entry = 0;
  menu_page = menu_prev_page_on = menu_next_page_on = 0;
  menu_hover = menu_laid_count = menu_stack_y = menu_first_entry = 0;
  achieve_percent = 0;
  island_pick.clear();
  msgbox_title.clear();
  msgbox_lines.clear();
  msgbox_kind = msgbox_height = msgbox_id = 0;
  for (int i = msgbox_result.first; i <= msgbox_result.last; ++i) msgbox_result[i].clear();
  msgbox_ark = msgbox_item = msgbox_done = 0;
  for (int i = msgbox_choice.first; i <= msgbox_choice.last; ++i) {
    msgbox_choice[i].clear();
    msgbox_choice_item[i] = 0;
  }
  dialog_return_menu = 0;
  talk_lines.clear();
  talk_topic = 0;
  talk_saved_man = talk_saved_obj = talk_saved_ruin = -1;
  talk_slide = 0;
}

namespace {
[[maybe_unused]] const bool registered = register_state_reset(StateScope::game, reset_menu_state);
}  // namespace

namespace {
// The request's a field is the menu id, and a value of 0 or less closes the menu.
int answer_open_menu(const Request& r) {
  open_menu(r.a);
  return 0;
}
int answer_close_menu(const Request&) {
  close_menu();
  return 0;
}
[[maybe_unused]] const bool answers = answer_requests(request_kind::open_menu, answer_open_menu) &&
                                      answer_requests(request_kind::close_menu, answer_close_menu);
}  // namespace
