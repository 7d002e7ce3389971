// The menu core: layout by window width, paging, default sizes, the build-list
// pass, and click resolution with Ark unlocks.
#include <gtest/gtest.h>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/core/hint_topics.h"
#include "game/map/island_list.h"
#include "game/ui/menus/menu.h"
#include "game/ui/panels/message_box.h"
#include "tests/support/harness.h"

namespace {
// A test menu's entries: captioned buttons of menu `id` from entry `first` on.
void fill_entries(int id, int first, int count, int w = 150, int h = 50) {
  // Entries from first to first+count-1 are overwritten in place. caption and caption_en get the
  // same text, so the checks do not depend on the language.
  for (int i = 0; i < count; ++i) {
    tmenu& e = menu_table[first + i];
    e.menu_id = id;
    e.cmd = 1;
    e.caption = e.caption_en = "Entry " + std::to_string(i);
    e.w = w;
    e.h = h;
  }
}

// Makes entry k a Back of menu id: command menu_cmd::back with is_back set, and the 150x20 size
// the default-size test expects for ">Back".
void add_back(int k, int id) {
  tmenu& e = menu_table[k];
  e.menu_id = id;
  e.cmd = menu_cmd::back;
  e.caption = e.caption_en = ">Back";
  e.is_back = 1;
  e.w = 150;
  e.h = 20;
}

// Sets menu_no first, so the layout runs with id as the open menu.
void lay_out(int id) {
  menu_no = id;
  lay_out_menu(id);
}

// These tests change window_w. SetUp saves it and TearDown restores it, so later tests see the
// original width.
class MenuLayout : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    saved_w_ = window_w;
  }
  void TearDown() override {
    window_w = saved_w_;
    GameTest::TearDown();
  }
  int saved_w_ = 0;
};

struct width_case {
  int window;
  int x, w, first_y;
};

TEST_F(MenuLayout, StacksAtTheRightEdgeByWidthClass) {
  // The width scales 150 to 150, 225 and 300 for windows 800, 1200 and 1600. The first entry's
  // to_x is 15, 20 and 30 pixels left of window width minus scaled width.
  const width_case cases[] = {{800, 635, 150, 25}, {1200, 955, 225, 35}, {1600, 1270, 300, 50}};
  for (const width_case& c : cases) {
    SCOPED_TRACE(c.window);
    window_w = c.window;
    fill_entries(menu_id::title, 30, 2, 150, 60);
    lay_out(menu_id::title);
    EXPECT_EQ(menu_table[30].to_x, c.x);
    EXPECT_EQ(menu_scaled(menu_table[30].w), c.w);
    EXPECT_EQ(menu_table[30].to_y, c.first_y);
    // Stacked buttons overlap by one pixel.
    EXPECT_EQ(menu_table[31].to_y, c.first_y + menu_scaled(60) - 1);
    // to_x and to_y are where the entry ends up. Its x starts 20 pixels left of to_x.
    EXPECT_EQ(menu_table[30].x, c.x - 20) << "slides in from the left";
  }
}

TEST_F(MenuLayout, FixedPositionsDialogCentringAndTheIconStyle) {
  window_w = 800;
  fill_entries(menu_id::title, 30, 1);
  // fix_x and fix_y set a title entry's final place exactly.
  menu_table[30].fix_x = 400;
  menu_table[30].fix_y = 230;
  lay_out(menu_id::title);
  EXPECT_EQ(menu_table[30].to_x, 400);
  EXPECT_EQ(menu_table[30].to_y, 230);

  fill_entries(menu_id::yes_no, 1730, 1, 80, 30);
  menu_table[1730].fix_x = 360;
  lay_out(menu_id::yes_no);
  // In an 800-wide window, centring an 80-wide button gives 400 - 80/2 = 360.
  EXPECT_EQ(menu_table[1730].to_x, 400 - 40) << "dialog buttons are centred";

  // With ui_icon_style at 1, the title entry with fix_x 400 moves 20 left to 380. With no fix_x it
  // lands at 615 instead of 635.
  my.ui_icon_style = 1;
  lay_out(menu_id::yes_no);
  EXPECT_EQ(menu_table[1730].to_x, 360) << "dialogs keep their place beside the toolbar";
  lay_out(menu_id::title);
  EXPECT_EQ(menu_table[30].to_x, 380);
  menu_table[30].fix_x = 0;
  lay_out(menu_id::title);
  EXPECT_EQ(menu_table[30].to_x, 615);
}

// The entries laid out on the page, and whether the previous-page and next-page controls are on.
struct page_case {
  int items;  // captioned entries before Back
  int page;
  int laid, prev_on, next_on;
};

TEST_F(MenuLayout, PagedListsKeepBackAndRankingOnEveryPage) {
  // A page numbers 25 entries, and Back is numbered with them yet laid on every page. For example,
  // 25 items plus Back is 26, so page 0 lays all 26 and turns on next, and page 1 lays Back alone.
  // With 60 items, page 1 lays items 25 to 49 plus Back, which is 26.
  const page_case cases[] = {
      {24, 0, 25, 0, 0},  // 25 captioned in all: one page
      {25, 0, 26, 0, 1},  // 26: Back counts in the numbering, so a second page exists
      {25, 1, 1, 1, 0},   // page 1 holds only Back
      {60, 1, 26, 1, 1},
  };
  for (const page_case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.items << " items, page " << c.page);
    // Each case starts from reset_menu_state, so the entries of the previous case do not add to
    // the count.
    reset_menu_state();
    fill_entries(menu_id::achievements, 200, c.items);
    // Back sits at 499, far past the items, and is still laid on every page checked.
    add_back(499, menu_id::achievements);
    menu_page = c.page;
    lay_out(menu_id::achievements);
    EXPECT_EQ(menu_laid_count, c.laid);
    EXPECT_EQ(menu_prev_page_on, c.prev_on);
    EXPECT_EQ(menu_next_page_on, c.next_on);
    EXPECT_EQ(menu_table[499].visible, 1);
    EXPECT_EQ(menu_back_entry, 499);
    EXPECT_EQ(menu_page, c.page);
  }
  // RANKING too, and only the paged lists keep their page.
  reset_menu_state();
  fill_entries(menu_id::achievements, 200, 40);
  // Entry 201 becomes RANKING. On page 1 of 40 items, entry 210 (item 10, page 0) is hidden and
  // entry 230 (item 30) is shown, while RANKING stays shown although its number falls on page 0.
  menu_table[201].cmd = menu_cmd::ranking;
  menu_page = 1;
  lay_out(menu_id::achievements);
  EXPECT_EQ(menu_table[201].visible, 1);
  EXPECT_EQ(menu_table[210].visible, 0);
  EXPECT_EQ(menu_table[230].visible, 1);
  // Opening the non-paged title menu with menu_page still at 1 brings it back to 0.
  fill_entries(menu_id::title, 30, 3);
  lay_out(menu_id::title);
  EXPECT_EQ(menu_page, 0);
}

TEST_F(MenuLayout, AMenuWithoutCaptionsLaysOutNothing) {
  fill_entries(menu_id::title, 30, 3);
  // Only the shown caption is emptied and caption_en remains, yet nothing is laid and the Back and
  // first-entry markers stay 0.
  for (int k = 30; k <= 32; ++k) menu_table[k].caption.clear();
  lay_out(menu_id::title);
  EXPECT_EQ(menu_laid_count, 0);
  EXPECT_EQ(menu_back_entry, 0);
  EXPECT_EQ(menu_first_entry, 0);
}

TEST_F(MenuLayout, DefaultHeightsShareFourHundredFortyAndBackEntriesAreTwentyHigh) {
  // Heights share 440 once n entries of 50 would pass it. For example, 8 entries make 400 and keep
  // 50, 10 would make 500 and get 44, and 22 get 20.
  for (int n : {8, 10, 22}) {
    SCOPED_TRACE(n);
    reset_menu_state();
    // Entries start at 0x0, so the sizes checked come from apply_default_sizes.
    fill_entries(menu_id::title, 30, n, 0, 0);
    apply_default_sizes(n);
    EXPECT_EQ(menu_table[30].w, 150);
    EXPECT_EQ(menu_table[30].h, n * 50 > 440 ? 440 / n : 50);
  }

  struct back_case {
    const char* en;
    const char* shown;
    int h;
  };
  const back_case cases[] = {
      {">Back", ">Back", 20},
      {">Back", ">戻る", 20},  // the rule reads the English caption
      {"[!]Load Backup Data", "[!]Load Backup Data", 33},
      {"Back to Main menu", "メインメニューへ戻る", 33},
  };
  for (const back_case& c : cases) {
    SCOPED_TRACE(c.en);
    reset_menu_state();
    tmenu& e = menu_table[40];
    e.caption_en = c.en;
    e.caption = c.shown;
    // h starts at 33, so a case expecting 33 shows that the rule left the height alone.
    e.h = 33;
    apply_default_sizes(1);
    EXPECT_EQ(e.h, c.h);
    // A 20-high Back also gets font size 9, while the others keep 0.
    EXPECT_EQ(e.font_size, c.h == 20 ? 9 : 0);
  }
}

// Lists small_house as entry 800 of the HOUSE menu, at 100 Ark with every requirement cleared.
// list_kind rewrites the entry before a pass, because a pass empties the caption of a kind it
// hides.
class BuildListPass : public GameTest {
 protected:
  static constexpr int kind = build_kind::small_house;
  static constexpr int entry = 800;
  void SetUp() override {
    GameTest::SetUp();
    build_table[kind].price = 100;
    build_table[kind].need_build = 0;
    build_table[kind].need_people = 0;
    build_table[kind].need_fire = 0;
    build_table[kind].need_ill = 0;
    build_table[kind].need_event = 0;
    list_kind();
  }
  void list_kind() {
    tmenu& e = menu_table[entry];
    e.menu_id = menu_id::house;
    e.cmd = 1;
    e.arg = kind;
    // seen_build ties the entry to the kind whose my.build_seen flag the pass reads and sets.
    e.seen_build = kind;
    e.caption = e.caption_en = build_table[kind].name;
    e.color = 0;
  }
};

TEST_F(BuildListPass, PricedKindsAreLockedShownOrHiddenByTheArk) {
  struct ark_case {
    int ark;
    bool listed;
    int state, color;
    const char* icon;
  };
  // At 35 Ark the limit is 2 x 35 + 30 = 100, which just reaches the price. Below the price the
  // entry has state 1 and colour 0, and at 100 Ark it has state 0 and colour 2.
  const ark_case cases[] = {
      {34, false, 1, 0, "icon_denkyuu.bmp"},  // 100 > 2 x 34 + 30: not shown yet
      {35, true, 1, 0, "icon_denkyuu.bmp"},
      {100, true, 0, 2, "icon_denkyuu.bmp"},  // affordable: unlocked look, still priced
  };
  for (const ark_case& c : cases) {
    SCOPED_TRACE(c.ark);
    // build_seen is cleared each case, so whether the kind is listed rests on the Ark alone.
    my.build_seen[kind] = 0;
    my.ark = c.ark;
    list_kind();
    run_build_list_pass();
    const tmenu& e = menu_table[entry];
    // A hidden kind is shown by an emptied caption, while unlock_price, price_text and icon are
    // set in every case.
    EXPECT_EQ(!e.caption.empty(), c.listed);
    EXPECT_EQ(e.state, c.state);
    EXPECT_EQ(e.color, c.color);
    EXPECT_EQ(e.unlock_price, 100);
    EXPECT_EQ(e.price_text, "Ark-100");
    EXPECT_EQ(e.icon, c.icon);
  }
  // Once seen, it stays listed when the Ark falls.
  my.ark = 0;
  list_kind();
  run_build_list_pass();
  EXPECT_FALSE(menu_table[entry].caption.empty());
}

TEST_F(BuildListPass, RequirementsAndEventsHideTheKind) {
  my.ark = 500;
  // The kind needs one brick_house built. With none, the pass hides it even at 500 Ark.
  build_table[kind].need_build = build_kind::brick_house;
  my.build_count[build_kind::brick_house] = 0;
  run_build_list_pass();
  EXPECT_TRUE(menu_table[entry].caption.empty());

  my.build_count[build_kind::brick_house] = 1;
  // With an event requirement added, the kind stays hidden until my.event_state[12] is 1.
  build_table[kind].need_event = 12;
  list_kind();
  run_build_list_pass();
  EXPECT_TRUE(menu_table[entry].caption.empty());
  my.event_state[12] = 1;
  list_kind();
  run_build_list_pass();
  EXPECT_FALSE(menu_table[entry].caption.empty());
}

TEST_F(BuildListPass, AFirstAppearanceIsAnnouncedOnceAndSilentlyOnEntering) {
  my.ark = 500;
  // With enter_quiet set, the first appearance is still recorded in build_seen as 1, but with no
  // menu_add.wav and no Added log line.
  enter_quiet = 1;
  run_build_list_pass();
  enter_quiet = 0;
  EXPECT_EQ(my.build_seen[kind], 1);
  EXPECT_FALSE(heard("menu_add.wav"));
  EXPECT_FALSE(log_has("Added"));

  // With build_seen cleared again, the next pass plays the sound and logs the addition. A later
  // pass, with the flag already set, stays silent.
  my.build_seen[kind] = 0;
  list_kind();
  run_build_list_pass();
  EXPECT_TRUE(heard("menu_add.wav"));
  EXPECT_TRUE(log_has("Added \" " + build_table[kind].name + " \" in HOUSE menu!"));
  forget_sounds();
  list_kind();
  run_build_list_pass();
  EXPECT_FALSE(heard("menu_add.wav"));
}

TEST_F(BuildListPass, OtherMenusKeepTheirCommandOneEntries) {
  my.ark = 500;
  // tables_refreshing is set only around open_menu. BUILD, a command-1 entry of the main menu at
  // 50, must keep its caption and icon and get no price text.
  tables_refreshing = 1;
  open_menu(menu_id::main_menu);
  tables_refreshing = 0;
  EXPECT_EQ(menu_table[50].caption, "BUILD");
  EXPECT_EQ(menu_table[50].icon, "icon_build.bmp");
  EXPECT_EQ(menu_table[50].price_text, "");
}

// Starts at the title with game_state 0, and forgets the sounds of opening it, so heard() reports
// only what the click plays.
class MenuClicks : public IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    my.game_state = 0;
    open_menu(menu_id::title);
    forget_sounds();
  }
  // A press over an entry in this frame (window = canvas in an 800-wide window).
  void press_on(int k, int presses = 1) {
    const tmenu& e = menu_table[k];
    mouse_x = e.to_x + menu_scaled(e.w) / 2;
    mouse_y = e.to_y + menu_scaled(e.h) / 2;
    MOUSE_ON = presses;
    click_latch = presses;
    draw_menu();
  }
};

TEST_F(MenuClicks, APressActsOnceAndIsTaken) {
  // With 2 in both flags nothing runs. With 1, entry 39 opens exit_confirm, clears both flags,
  // plays kon.wav and counts one click for entry 39.
  press_on(37, 2);  // a held press
  EXPECT_EQ(menu_no, menu_id::title);
  press_on(39);
  EXPECT_EQ(menu_no, menu_id::exit_confirm);
  EXPECT_EQ(MOUSE_ON, 0);
  EXPECT_EQ(click_latch, 0);
  EXPECT_TRUE(heard("kon.wav"));
  EXPECT_EQ(my.menu_click_count[39], 1);
}

TEST_F(MenuClicks, ZRunsTheFirstEntryUnlessAHintIsOpening) {
  mouse_x = mouse_y = 0;
  // While a hint is changing, the Z press stays at 1. Once hint_open is 0, the first entry runs
  // and Z becomes 2.
  Z = 1;
  hint_open = talk_state::changed;
  draw_menu();
  EXPECT_EQ(menu_no, menu_id::title);
  EXPECT_EQ(Z, 1) << "the Z press is left to the hint";

  hint_open = 0;
  draw_menu();
  EXPECT_EQ(Z, 2);
  EXPECT_EQ(menu_no, menu_id::none) << "NEW Island closed the menu";
  EXPECT_TRUE(surfaces.name_box.visible);
}

TEST_F(MenuClicks, NewIslandOpensTheNameBoxWithoutTheLastRefusal) {
  // The player was refused, closed the box and comes back by NEW Island.
  surfaces.name_prompt.text = "Can not use space";
  surfaces.name_l.text = "My Isle";
  // Both a refusal text and a typed name are left over, and pressing entry 32 must empty both as
  // the box opens.
  press_on(32);  // NEW Island
  EXPECT_TRUE(surfaces.name_box.visible);
  EXPECT_TRUE(surfaces.name_l.text.empty());
  EXPECT_TRUE(surfaces.name_prompt.text.empty());
}

TEST_F(MenuClicks, AnOpenHintBlocksHoverAndClicks) {
  // With the hint shown, hover stays 0 and entry 39 does not run.
  hint_open = talk_state::shown;
  press_on(39);
  EXPECT_EQ(menu_hover, 0);
  EXPECT_EQ(menu_no, menu_id::title);
}

TEST_F(MenuClicks, AnUnlockPaysOrRefusesWithoutRunningTheCommand) {
  constexpr int kind = build_kind::cottage;
  // Giving OPTION an unlock price and arg ties its unlock to the cottage kind.
  tmenu& e = menu_table[37];  // OPTION, priced for the test
  e.unlock_price = 100;
  e.arg = kind;

  // 99 is short of 100: the refusal is logged, the Ark and build_open stay unchanged, and the
  // press is still taken.
  my.ark = 99;
  press_on(37);
  EXPECT_TRUE(log_has("Ark is not enough for unlock"));
  EXPECT_EQ(my.ark, 99);
  EXPECT_EQ(my.build_open[kind], 0);
  EXPECT_EQ(menu_no, menu_id::title) << "the refused click does not run the command";
  EXPECT_EQ(MOUSE_ON, 0);

  // 150 pays the 100 and leaves 50. The cottage opens, the three unlock sounds play, and the
  // unlocked hint topic gets entry 37 as its argument.
  my.ark = 150;
  press_on(37);
  EXPECT_EQ(my.ark, 50);
  EXPECT_EQ(my.build_open[kind], 1);
  for (const char* s : {"lvup2.wav", "keyopen.wav", "door_open2.wav"}) EXPECT_TRUE(heard(s)) << s;
  EXPECT_EQ(talk_topic, hint_topic::unlocked);
  EXPECT_EQ(hint_arg1, 37);
  EXPECT_EQ(menu_no, menu_id::title) << "the menu is opened again";
}

TEST_F(MenuClicks, ARightClickRunsTheBackEntry) {
  // The island list's Back is entry 29. Running it returns to the title and plays click_c4.wav.
  open_menu(menu_id::island_list);
  EXPECT_EQ(menu_back_entry, 29);
  run_menu_command(menu_back_entry);
  EXPECT_EQ(menu_no, menu_id::title);
  EXPECT_TRUE(heard("click_c4.wav"));
}

TEST_F(MenuClicks, OpeningNoMenuCloses) {
  // Opening none closes the menu and records the title as menu_prev.
  open_menu(menu_id::none);
  EXPECT_EQ(menu_no, menu_id::none);
  EXPECT_EQ(menu_prev, menu_id::title);
}
}  // namespace
