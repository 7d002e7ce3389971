// Every OPTION page and list can be left: its Back entry, a right click (which
// runs the Back entry) and Esc. At the title Esc steps back like a right click;
// in play it asks whether to go back to the title, which closes the page. A
// picture of each page is written for a look.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/core/core.h"
#include "game/core/title_picture.h"
#include "game/shell/form.h"
#include "game/ui/menus/books.h"
#include "game/ui/menus/menu.h"
#include "game/ui/menus/option_menus.h"
#include "platform/host.h"
#include "tests/support/harness.h"

namespace {

struct leave_case {
  const char* name;
  int menu;
  int back_to;
  std::function<void()> set_up;
};

class LeavingMenus : public IslandTest {
 protected:
  void at_title() {
    my.game_state = 0;
    scene = 0;
    my.island_started = 1;
    load_title_image("title0.jpg");
  }
  // Opens the page, looks at it, and checks that it has a Back a right click runs.
  void open_and_look(const leave_case& c) {
    c.set_up();
    open_menu(c.menu);
    run_frames(3);
    write_world_picture(std::string("menus/") + c.name + ".png");
    ASSERT_EQ(menu_no, c.menu);
    ASSERT_GE(menu_back_entry, 1) << "a right click has a Back to run";
    EXPECT_EQ(menu_table[menu_back_entry].menu_id, c.menu);
  }
};

TEST_F(LeavingMenus, TheTitlesPagesStepBackByBackRightClickAndEsc) {
  const leave_case cases[] = {
      {"option_from_title", menu_id::option, menu_id::title, [] { options_from_title = 1; }},
      {"language", menu_id::language, menu_id::option, [] { options_from_title = 1; }},
      {"sound_from_title", menu_id::sound, menu_id::option, [] { options_from_title = 1; }},
      {"screen", menu_id::screen, menu_id::option, [] { options_from_title = 1; }},
      {"window_size", menu_id::window_size, menu_id::screen, [] { options_from_title = 1; }},
      {"log_visual", menu_id::log_visual, menu_id::screen, [] { options_from_title = 1; }},
      {"ui_style", menu_id::ui_style, menu_id::screen, [] { options_from_title = 1; }},
      {"config_from_title", menu_id::config, menu_id::option, [] { options_from_title = 1; }},
      {"achievements", menu_id::achievements, menu_id::title, [] { opened_from_option = 0; }},
      {"challenges", menu_id::challenges, menu_id::title, [] {}},
      {"challenge_page", menu_id::challenge_page, menu_id::challenges, [] { my.challenge = 5; }},
      {"books", menu_id::books, menu_id::title, [] { load_title_image("book_haikei.jpg"); }},
      {"books_page", menu_id::books_page, menu_id::books,
       [] {
         load_title_image("book_haikei.jpg");
         book_page = book_page_id::food;
         book_title = "Food book";
       }},
  };
  for (const leave_case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int how = 0; how < 3; ++how) {
      at_title();
      open_and_look(c);
      if (HasFatalFailure()) return;
      if (how == 0) run_menu_command(menu_back_entry);  // its Back, or a right click
      if (how == 1) Form1.FormKeyDown(vk::Escape);
      if (how == 2) {
        // A right click on the window.
        Form1.cg0MouseDown(MouseButton::Right, 200, 300);
        Form1.cg0MouseUp(MouseButton::Right);
      }
      EXPECT_EQ(menu_no, c.back_to) << (how == 0 ? "Back" : how == 1 ? "Esc" : "right click");
    }
  }
}

TEST_F(LeavingMenus, TheIslandsPagesGoBackAndEscAsksToLeaveTheIsland) {
  const leave_case cases[] = {
      {"option", menu_id::option, menu_id::main_menu, [] {}},
      {"manual", menu_id::manual, menu_id::option, [] {}},
      {"manual_page", menu_id::manual_page, menu_id::manual, [] { manual_topic = 4; }},
      {"evolution", menu_id::evolution, menu_id::option, [] { my.culture_level = 2; }},
      {"culture_lv4", menu_id::culture_first + 2, menu_id::evolution, [] { my.culture_level = 2; }},
      {"culture_lv8", menu_id::culture_last, menu_id::evolution, [] {}},
      {"people", menu_id::people, menu_id::option, [] { place_man(100, 60, {.job = 0, .name = "Ann"}); }},
      {"config", menu_id::config, menu_id::option, [] {}},
      {"creative_items", menu_id::creative_items, menu_id::main_menu, [] { creative_mode = 1; }},
      {"creative_jobs", menu_id::creative_jobs, menu_id::main_menu, [] { creative_mode = 1; }},
  };
  show_island();
  for (const leave_case& c : cases) {
    SCOPED_TRACE(c.name);
    open_and_look(c);
    if (HasFatalFailure()) return;
    run_menu_command(menu_back_entry);
    EXPECT_EQ(menu_no, c.back_to);
    open_menu(c.menu);
    Form1.FormKeyDown(vk::Escape);
    EXPECT_EQ(menu_no, menu_id::back_to_title);
    run_menu_command(menu_back_entry);  // stay on the island
    EXPECT_EQ(my.game_state, 2);
  }
}
}  // namespace
