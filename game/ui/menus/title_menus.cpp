// The title menu, the island list with its load-or-delete page and the main menu
// of a running island.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/dev.h"
#include "game/core/globals.h"
#include "game/core/messages.h"
#include "game/core/my.h"
#include "game/core/question.h"
#include "game/core/sound.h"
#include "game/core/surfaces.h"
#include "game/core/text.h"
#include "game/core/title_picture.h"
#include "game/events/achievements.h"
#include "game/map/chip_attr.h"
#include "game/map/chip_editor.h"
#include "game/map/generator.h"
#include "game/map/island_file.h"
#include "game/map/island_list.h"
#include "game/map/world_view.h"
#include "game/ui/menus/books.h"
#include "game/ui/panels/hints.h"
#include "game/core/map_tools.h"
#include "game/ui/menus/menu.h"
#include "game/ui/menus/menu_blocks.h"
#include "game/ui/menus/refresh.h"
#include "game/ui/menus/title_menus.h"
#include "platform/files.h"

namespace {
// The island list shows at most this many islands.
constexpr int island_list_max = 19;
// Islands take slots 10 through 28 (19 of them), and the Back entry takes slot 29.
constexpr int island_list_first = 10;
constexpr int island_list_back = 29;

// Title entries.
constexpr int title_continue = 30;
// The title entries take slots 30 through 39, which build_title_menu clears together before
// filling the ones that apply.
constexpr int title_list = 31;
constexpr int title_new = 32;
constexpr int title_developer = 33;
constexpr int title_challenge = 34;
constexpr int title_achievement = 35;
constexpr int title_books = 36;
constexpr int title_option = 37;
constexpr int title_chip_config = 38;
constexpr int title_exit = 39;

// Commands of the main menu.
namespace main_cmd {
constexpr int build = 1;
constexpr int human = 2;
constexpr int option = 3;
constexpr int item = 4;
constexpr int joblist = 5;
constexpr int use_item = 6;
}  // namespace main_cmd

// Commands of the island list and the load page.
constexpr int island_cmd_pick = 1;
// This shares the value 1 with island_cmd_pick; no clash arises because each value is read only by
// its own menu's handler.
constexpr int island_cmd_load = 1;
constexpr int island_cmd_delete = 2;

// Where the title's new-island flow puts the camera.
constexpr int new_island_zoom = 4;
// The camera position used for both a new island and the developer island.
constexpr int new_island_view_x = 1608;
constexpr int new_island_view_y = 968;

// The title menu appears with these achievement percentages.
constexpr int challenge_percent = 15;
constexpr int books_percent = 5;

// Achievement ids the title counts.
constexpr int achieve_ids = 300;

// What the developer island starts with.
constexpr int developer_events_last = 199;  // events 0..199 marked done
constexpr int developer_items_held = 9;      // of every kind of seeds

// Sets the menu, command and height of slot k and returns the slot, so callers can set icon,
// caption flags or width on it.
tmenu& entry(int k, int menu, int cmd, int h) {
  tmenu& e = menu_table[k];
  e.menu_id = menu;
  e.cmd = cmd;
  e.h = h;
  return e;
}

// A linear search of the listed file names, which include the .dat extension.
bool island_file_listed(const std::string& file) {
  return std::find(island_list.begin(), island_list.end(), file) != island_list.end();
}

// Loads an island file and enters it; a refused file leaves the world cleared and
// reopens `back_to`. True when the island was entered.
bool enter_saved_island(const std::string& name, int back_to) {
  // On a refused file, load_island_or_return has already cleared the world and reopened back_to,
  // so the caller only sees false.
  if (!load_island_or_return(name + ".dat", back_to)) return false;
  my.last_island = name;
  my.island_name = name;
  add_message(my.island_name + " island is Moving....", my.island_name + " 島へ移動中....");
  enter_island();
  return true;
}

// Builds a creative island at once with the name Developer: it sets culture 6, 988 Arks, one of
// every building, events 0 through 199 done, every hint seen and 9 of every seed, then makes the
// island, loads the chip data and sets the clock to year 200 before entering.
void start_developer_island() {
  creative_mode = 1;
  my.island_size = -2;
  my.zoom_target = new_island_zoom;
  my.x = new_island_view_x;
  my.y = new_island_view_y;
  close_menu();
  my.island_name = "Developer";
  my.culture_level = 6;
  my.culture_up_year = 15;
  my.ark = 988;
  for (int k = 0; k <= build_table.last; ++k) my.build_count[k] = 1;
  for (int e = 0; e <= developer_events_last; ++e) my.event_state[e] = 1;
  for (int t = 0; t <= hint_topic::last; ++t) my.hint_seen[t] = 1;
  for (int i = item_kind::seeds_first; i <= item_kind::seeds_last; ++i) my.item_held[i] = developer_items_held;
  my.play_level = 1;
  make_island();
  my.game_state = 1;
  load_chip_dat();
  my.year = 200;
  my.season = 1;
  my.day = 1;
  my.hour = 5;
  clear_messages();
  add_message_color("-Developer Creative Mode-", "-Developer Creative Mode-", "yellow");
  enter_island();
  show_hint(hint_topic::developer_island);
}
}  // namespace

bool load_island_or_return(const std::string& file, int back_to) {
  if (load_island(file, 0)) return true;
  // A refused load leaves the world as it was: clear it so that later saves are
  // not blocked and nothing of it is shown.
  clear_world();
  my.game_state = 0;
  open_menu(back_to);
  return false;
}

int count_achieved() {
  int done = 0;
  for (int i = 0; i < achieve_ids; ++i)
    if (my.achieve_done[i] > 0) done += 1;
  return done;
}

// Counts ids that have a message; the result is at least 1, so the percentages on the title never
// divide by zero, even when no achievement is defined.
int count_achievements_defined() {
  int defined = 0;
  for (int i = 0; i < achieve_ids; ++i)
    if (!achieve_table[i].msg.empty()) defined += 1;
  return std::max(defined, 1);
}

void build_island_list_menu() {
  clear_menu_entries(island_list_first, island_list_back);
  // Only the first 19 listed files get an entry; any further files are not shown.
  const int n = std::min(static_cast<int>(island_list.size()), island_list_max);
  for (int i = 0; i < n; ++i) {
    const std::string& file = island_list[i];
    tmenu& e = entry(island_list_first + i, menu_id::island_list, island_cmd_pick, 25);
    // The last four characters, the .dat extension, are cut off: "Reef.dat" becomes "Reef". A name
    // of four characters or fewer is shown whole.
    e.caption = file.size() > 4 ? file.substr(0, file.size() - 4) : file;
    e.caption_en = e.caption;
    e.no_dim = 1;
  }
  tmenu& back = entry(island_list_back, menu_id::island_list, menu_cmd::back, 25);
  set_menu_caption(island_list_back, ">Back", ">戻る");
  back.is_back = 1;
}

void on_island_list_menu(int k) {
  const tmenu& e = menu_table[k];
  if (e.cmd == island_cmd_pick) {
    // island_pick keeps the name without the extension; the load page shows it, and load and
    // delete use it.
    island_pick = e.caption;
    open_menu(menu_id::load_or_delete);
  } else if (e.cmd == menu_cmd::back) {
    open_menu(menu_id::title);
  }
}

void build_title_menu() {
  clear_menu_entries(title_continue, title_exit);
  const int defined = count_achievements_defined();
  // Integer percent: 45 done out of 150 defined gives 30, which is enough for both Challenge (15)
  // and Books (5).
  achieve_percent = 100 * count_achieved() / defined;

  // Continue needs a remembered island whose .dat file is also in the current list, so a deleted
  // island is not offered.
  const bool can_continue = !my.last_island.empty() && island_file_listed(my.last_island + ".dat");
  if (can_continue) {
    tmenu& e = entry(title_continue, menu_id::title, title_cmd::continue_island, 60);
    set_menu_caption(title_continue, "CONTINUE " + my.last_island, "つづきから " + my.last_island);
    e.icon = "icon_island.bmp";
    e.arg_str = my.last_island;
    e.no_dim = 1;
  }
  if (island_files > 0) {
    entry(title_list, menu_id::title, title_cmd::island_list, 25).no_dim = 1;
    set_menu_caption(title_list, "List of Island", "島のリスト");
  }
  {
    tmenu& e = entry(title_new, menu_id::title, title_cmd::new_island, 25);
    set_menu_caption(title_new, "NEW Island", "新しい島");
    e.no_dim = 1;
    // Without Continue, NEW Island takes its tall size and icon, so the top entry keeps the same
    // look.
    if (!can_continue) {
      e.h = 60;
      e.icon = "icon_island.bmp";
    }
  }
  if (is_dev_mode()) {
    entry(title_developer, menu_id::title, title_cmd::developer, 60);
    set_menu_caption(title_developer, "Developer Mode", "開発者モード");
  }
  if (achieve_percent >= challenge_percent) {
    entry(title_challenge, menu_id::title, title_cmd::challenge, 30).icon = "icon_pip.bmp";
    set_menu_caption(title_challenge, "Challenge", "チャレンジ");
  }
  if (my.achieve_any != 0) {
    tmenu& e = entry(title_achievement, menu_id::title, title_cmd::achievement, 25);
    set_menu_caption(title_achievement, "Achievement", "実績");
    e.icon = "star_kunsyou2.bmp";
    e.value_text = std::to_string(achieve_percent) + "%";
  }
  if (achieve_percent >= books_percent) {
    tmenu& e = entry(title_books, menu_id::title, title_cmd::books, 25);
    set_menu_caption(title_books, "Books", "図鑑");
    e.icon = "icon_book.bmp";
    e.no_dim = 1;
  }
  entry(title_option, menu_id::title, title_cmd::option, 25).no_dim = 1;
  set_menu_caption(title_option, "OPTION", "オプション");
  if (is_dev_mode()) {
    entry(title_chip_config, menu_id::title, title_cmd::chip_config, 25).no_dim = 1;
    set_menu_caption(title_chip_config, "CHIP CONFIG", "チップ設定");
  }
  tmenu& exit = entry(title_exit, menu_id::title, title_cmd::exit_game, 20);
  set_menu_caption(title_exit, "< Exit Game >", "< ゲーム終了 >");
  exit.color = 3;
  exit.font_size = 9;
  exit.no_dim = 1;
}

void on_title_menu(int k) {
  const tmenu& e = menu_table[k];
  switch (e.cmd) {
    case title_cmd::continue_island: {
      // The menu is closed first; an invalid name reopens the title, and a refused load is handled
      // by enter_saved_island.
      close_menu();
      // Only a name that stays inside the island folder is opened.
      if (!is_valid_island_name(my.last_island)) {
        open_menu(menu_id::title);
        return;
      }
      enter_saved_island(my.last_island, menu_id::title);
      return;
    }
    case title_cmd::new_island:
      // The same camera is used as for the developer island; the name box shown here continues the
      // new-island flow once a name is entered.
      my.zoom_target = new_island_zoom;
      my.x = new_island_view_x;
      my.y = new_island_view_y;
      close_menu();
      add_message("Please input wonderful Name of Tidewick", "素敵な島の名前を入力してください");
      surfaces.name_l.text.clear();
      // A refusal from the last time the box was open is not about this name.
      surfaces.name_prompt.text.clear();
      surfaces.name_box.visible = true;
      return;
    case title_cmd::island_list:
      open_menu(menu_id::island_list);
      return;
    case title_cmd::chip_config:
      close_menu();
      open_chip_editor();
      return;
    case title_cmd::option:
      // Marks the title as the place the OPTION page was opened from; the main menu's path sets
      // opened_from_option to 0 instead.
      options_from_title = 1;
      option_open = 1;
      open_menu(menu_id::option);
      return;
    case title_cmd::achievement: {
      clear_messages();
      const int done = count_achieved();
      const int defined = count_achievements_defined();
      // The same integer percent as the title entry, followed by the raw counts, for example "30%
      // Achieved ( 45 / 150 )".
      const std::string line = "Achievement > " + std::to_string(100 * done / defined) + "% Achieved ( " +
                               std::to_string(done) + " / " + std::to_string(defined) + " )";
      add_message(line, line);
      open_menu(menu_id::achievements);
      return;
    }
    case title_cmd::exit_game:
      clear_messages();
      add_message_color("Do you close game?", "ゲームを終了しますか？", "white");
      options_from_title = 1;
      open_menu(menu_id::exit_confirm);
      return;
    case title_cmd::developer:
      start_developer_island();
      return;
    case title_cmd::challenge:
      open_menu(menu_id::challenges);
      clear_messages();
      add_message(
          "This is a challenge mode where you explore islands under predetermined conditions and aim to achieve goal.",
          "決められた条件の島を開拓し、目標の達成を目指すチャレンジモードです。");
      add_message("All of them are difficult, but you will get a reward if you clear them.",
                  "どれも難しいですが、クリアすると報酬がもらえます。");
      return;
    case title_cmd::books:
      book_title.clear();
      book_page = 0;
      open_menu(menu_id::books);
      load_title_image("book_haikei.jpg");
      // Records the current book total as sent when the books page is opened.
      my.book_total_sent = my.book_total;
      return;
    default:
      return;
  }
}

void build_load_or_delete_menu() {
  // The page uses slots 2070 through 2079; slots 2073 through 2078 are cleared and stay empty, and
  // the loop below gives all ten slots width 150.
  constexpr int first = 2070, heading = 2070, load = 2071, remove = 2072, back = 2079;
  clear_menu_entries(first, back);
  tmenu& h = entry(heading, menu_id::load_or_delete, 0, 17);
  h.caption = island_pick;
  h.caption_en = island_pick;
  h.head = 1;
  entry(load, menu_id::load_or_delete, island_cmd_load, 70);
  set_menu_caption(load, "LOAD", "ロード");
  entry(remove, menu_id::load_or_delete, island_cmd_delete, 30);
  set_menu_caption(remove, "Delete", "削除");
  entry(back, menu_id::load_or_delete, menu_cmd::back, 20).is_back = 1;
  set_menu_caption(back, ">Back", ">戻る");
  for (int k = first; k <= back; ++k) {
    menu_table[k].w = 150;
    menu_table[k].no_dim = 1;
  }
}

void on_load_or_delete_menu(int k) {
  const tmenu& e = menu_table[k];
  if (e.cmd == island_cmd_load) {
    close_menu();
    clear_messages();
    if (!is_valid_island_name(island_pick)) {
      open_menu(menu_id::island_list);
      return;
    }
    enter_saved_island(island_pick, menu_id::island_list);
  } else if (e.cmd == island_cmd_delete) {
    delete_picked_island();
  } else if (e.cmd == menu_cmd::back) {
    open_menu(menu_id::island_list);
  }
}

void delete_picked_island() {
  // A "no" answer returns at once, leaving the menu as it was.
  if (!ask_yes_no("", "Delete " + island_pick + " Island,OK?")) return;
  // Only a name that stays inside the island folder is ever removed.
  if (!is_valid_island_name(island_pick)) {
    add_message("[!]" + island_pick + " > Delete Faild.", "[!]" + island_pick + " > 削除できませんでした。");
  } else {
    // The path is relative to the game folder. Only a regular file is removed, and the error_code
    // overloads report a failure in ec instead of throwing. In either case the list is reread and
    // reopened.
    const std::string rel = "island/" + island_pick + ".dat";
    const fs::path path = game_path(rel);
    std::error_code ec;
    if (fs::is_regular_file(path, ec) && fs::remove(path, ec)) {
      add_message(island_pick + " > Delete done.", island_pick + " > 削除しました。");
    } else {
      add_message("[!]" + island_pick + " > Delete Faild. > " + path.string(),
                  "[!]" + island_pick + " > 削除できませんでした。 > " + path.string());
    }
  }
  list_island_files();
  open_menu(menu_id::island_list);
}

void build_main_menu() {
  // The main menu takes slots 50 through 56, all given width 100 at the end.
  constexpr int first = 50, build = 50, use_item = 51, item = 52, joblist = 53, human = 54, option = 55,
                back = 56;
  clear_menu_entries(first, back);
  tmenu& b = entry(build, menu_id::main_menu, main_cmd::build, 70);
  set_menu_caption(build, "BUILD", "建設");
  b.icon = "icon_build.bmp";
  b.help = pick_lang("Do construction", "建物を建てます");
  // USE ITEM appears only while at least one usable item kind is held.
  if (count_held_item_kinds() > 0) {
    tmenu& u = entry(use_item, menu_id::main_menu, main_cmd::use_item, 23);
    set_menu_caption(use_item, "USE ITEM", "アイテム使用");
    u.icon = "icon_item.bmp";
    u.help = pick_lang("You can use consumption items", "消費アイテムを使えます");
  }
  // ITEM, JOBLIST and HUMAN appear only in creative mode.
  if (creative_mode != 0) {
    entry(item, menu_id::main_menu, main_cmd::item, 30);
    set_menu_caption(item, "ITEM", "アイテム");
    entry(joblist, menu_id::main_menu, main_cmd::joblist, 30);
    set_menu_caption(joblist, "JOBLIST", "職業リスト");
    entry(human, menu_id::main_menu, main_cmd::human, 30);
    set_menu_caption(human, "HUMAN", "人間");
  }
  entry(option, menu_id::main_menu, main_cmd::option, 25).no_dim = 1;
  set_menu_caption(option, "OPTION", "オプション");
  entry(back, menu_id::main_menu, menu_cmd::back, 20).is_back = 1;
  set_menu_caption(back, ">Back", ">戻る");
  for (int k = first; k <= back; ++k) menu_table[k].w = 100;
}

void on_main_menu(int k) {
  switch (menu_table[k].cmd) {
    case main_cmd::build:
      init_build_item_tables();
      open_menu(menu_id::build_categories);
      return;
    case main_cmd::human:
      sel_build = 0;  // kind 0, applied at a cell, puts an islander there
      tool_active = 1;
      tool_mode = map_tool::apply_kind;
      close_menu();
      add_message("Where do you create human?", "どこに人を作りますか？");
      return;
    case main_cmd::option:
      opened_from_option = 0;
      option_open = 1;
      open_menu(menu_id::option);
      return;
    case main_cmd::item:
      sel_build = 0;
      open_menu(menu_id::creative_items);
      return;
    case main_cmd::joblist:
      sel_build = 0;
      open_menu(menu_id::creative_jobs);
      return;
    case main_cmd::use_item:
      open_menu(menu_id::use_item);
      // item_pick is reset after the menu is opened, so the use-item page starts with nothing
      // picked.
      item_pick = 0;
      return;
    case menu_cmd::back:
      close_menu();
      // Back closes the menu and resets menu_back_entry to 0.
      menu_back_entry = 0;
      return;
    default:
      return;
  }
}
