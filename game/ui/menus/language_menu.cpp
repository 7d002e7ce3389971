// The LANGUAGE page: English or Japanese, and menus kept in English. On the very
// first start it has no Back and choosing a language leads to the title menu.
#include "game/catalogues/catalogues.h"
#include "game/core/fonts.h"
#include "game/core/messages.h"
#include "game/core/text.h"
#include "game/core/my.h"
#include "game/events/challenges.h"
#include "game/ui/menus/menu.h"
#include "game/ui/menus/menu_blocks.h"
#include "game/ui/panels/message_box.h"
#include "game/ui/menus/refresh.h"

namespace {
// Builds the language page in slots 2060..2069 and reacts to it. A check icon marks the present
// my.lang. The English-menu toggle appears only when the language is not English, and Back appears
// only once my.island_started is 1. Choosing a language sets up the fonts and the tables again. On
// the first start it also sets island_started and goes on to the title menu.
constexpr int first = 2060, heading = 2060, english = 2061, japanese = 2062, menu_lang = 2063, back = 2069;

// Commands: a language (my.lang = command - english), or menus kept in English.
namespace lang_cmd {
constexpr int english = 1;
constexpr int japanese = 2;
constexpr int menu_english = 3;
}  // namespace lang_cmd

tmenu& entry(int k, int cmd, int h) {
  tmenu& e = menu_table[k];
  e.menu_id = menu_id::language;
  e.cmd = cmd;
  e.h = h;
  return e;
}
}  // namespace

void build_language_menu() {
  // Slots 2064..2068 hold no entries but are cleared too.
  clear_menu_entries(first, back);
  entry(heading, 0, 17).head = 1;
  set_menu_caption(heading, "LANGUAGE", "言語");
  entry(english, lang_cmd::english, 40).icon = my.lang == 0 ? "check.bmp" : "";
  set_menu_caption(english, "ENGLISH", "ENGLISH");
  entry(japanese, lang_cmd::japanese, 40).icon = my.lang == 1 ? "check.bmp" : "";
  set_menu_caption(japanese, "JAPANESE", "日本語");
  if (my.lang != 0) {
    entry(menu_lang, lang_cmd::menu_english, 40);
    const char* caption = my.menu_english == 1 ? "MENU = ENGLISH" : "MENU = 日本語";
    set_menu_caption(menu_lang, caption, caption);
  }
  if (my.island_started == 1) {
    entry(back, menu_cmd::back, 20).is_back = 1;
    set_menu_caption(back, ">Back", ">戻る");
  }
  // Width 100 and no_dim go on every slot in the range, even the empty ones.
  for (int k = first; k <= back; ++k) {
    menu_table[k].w = 100;
    menu_table[k].no_dim = 1;
  }
}

void on_language_menu(int k) {
  const int cmd = menu_table[k].cmd;
  if (cmd == lang_cmd::english || cmd == lang_cmd::japanese) {
    my.lang = cmd - lang_cmd::english;
    // Fonts and the build, item, ruin and challenge tables are set up again right after my.lang
    // changes.
    setup_fonts();
    init_build_item_tables();
    init_ruin_table();
    init_challenge_table();
    if (my.island_started == 1) {
      show_tip_line(pick_lang("LANGUAGE = ENGLISH", "言語 = 日本語"));
      open_menu(menu_id::language);
    } else {
      my.island_started = 1;
      open_menu(menu_id::title);
      clear_messages();
      add_message("Start new island!", "新しい島を始めましょう！");
    }
  } else if (cmd == lang_cmd::menu_english) {
    // A value of 1 becomes 0; any other value becomes 1.
    my.menu_english = my.menu_english == 1 ? 0 : 1;
    if (my.menu_english == 1)
      add_message("Menu language is English", "メニューの言語は英語です");
    else
      add_message("Menu language is Japanese", "メニューの言語は日本語です");
    open_menu(menu_id::language);
  } else if (cmd == menu_cmd::back) {
    // Back returns to the option menu.
    open_menu(menu_id::option);
  }
}
