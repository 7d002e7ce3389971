// The road from the title to an island and back: the title menu, the island list
// with LOAD and Delete, CONTINUE, the new-island chain with Game Start, and the
// confirmations that leave.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "game/core/core.h"
#include "game/core/hint_topics.h"
#include "game/map/island_file.h"
#include "game/map/island_list.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/ui/menus/menu.h"
#include "game/ui/panels/message_box.h"
#include "tests/support/child.h"
#include "tests/support/harness.h"

namespace {
// The visible entries of the open menu: their index and English caption.
std::vector<std::string> shown_captions() {
  // Walks the menu table in index order and keeps the English caption of each entry whose visible
  // flag is 1.
  std::vector<std::string> out;
  for (int k = 0; k < menu_entry_last; ++k)
    if (menu_table[k].visible == 1) out.push_back(menu_table[k].caption_en);
  return out;
}

// Counts islander slots 1 to man.last that have a name. Slot 0 is never counted.
int islanders() {
  int n = 0;
  for (int m = 1; m <= man.last; ++m)
    if (!man[m].name.empty()) n += 1;
  return n;
}

class TitleFlow : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    use_stand_ins();
  }
  // An island file on disk, saved from a small world in play.
  void save_island_named(const std::string& name, int people) {
    // The world is reset before and after saving. The test then goes on with an empty world, while
    // the island file stays on disk.
    reset_world();
    my.game_state = 2;
    my.last_island = my.island_name = name;
    my.year = 7;
    for (int i = 0; i < people; ++i) place_man(100 + i, 60, {.age = 20});
    save_island(0);
    ASSERT_TRUE(fs::exists(path("island/" + name + ".dat")));
    reset_world();
  }
  void to_title() {
    // The files are relisted first so that the title menu reflects what is on disk now.
    list_island_files();
    open_menu(menu_id::title);
  }
  void click(int k) { run_menu_command(k); }
};

TEST_F(TitleFlow, TheTitleShowsWhatTheProfileAndTheFilesAllow) {
  // Sets the window to 800 wide and restores it when the scope ends, including when an ASSERT
  // leaves the test early.
  struct narrow_window {
    int saved = window_w;
    narrow_window() { window_w = 800; }
    ~narrow_window() { window_w = saved; }
  } narrow;
  to_title();
  // With no island files only three entries show.
  EXPECT_EQ(shown_captions(), (std::vector<std::string>{"NEW Island", "OPTION", "< Exit Game >"}));
  // Entry 32 is 60 high when it stands alone, and 25 high once CONTINUE and the list entry are
  // shown.
  EXPECT_EQ(menu_table[32].h, 60);
  EXPECT_EQ(menu_table[32].icon, "icon_island.bmp");
  // x 635, y 25, 84, 108 in an 800-wide window.
  EXPECT_EQ(menu_table[32].to_x, 635);
  EXPECT_EQ(menu_table[32].to_y, 25);
  EXPECT_EQ(menu_table[37].to_y, 84);
  EXPECT_EQ(menu_table[39].to_y, 108);

  save_island_named("Sun", 1);
  my.last_island = "Sun";
  to_title();
  EXPECT_EQ(shown_captions(),
            (std::vector<std::string>{"CONTINUE Sun", "List of Island", "NEW Island", "OPTION", "< Exit Game >"}));
  EXPECT_EQ(menu_table[32].h, 25);

  // A last island whose file is gone hides CONTINUE.
  my.last_island = "Moon";
  to_title();
  // CONTINUE (entry 30) hides, but the list entry (31) stays because another file exists.
  EXPECT_EQ(menu_table[30].visible, 0);
  EXPECT_EQ(menu_table[31].visible, 1);
}

TEST_F(TitleFlow, ContinueAndLoadEnterAGoodFile) {
  save_island_named("Sun", 3);
  my.last_island = "Sun";
  to_title();
  click(30);
  EXPECT_EQ(my.game_state, 2);
  EXPECT_EQ(my.island_name, "Sun");
  EXPECT_EQ(islanders(), 3);
  EXPECT_EQ(menu_no, menu_id::none);
  EXPECT_TRUE(log_has("Sun island is Moving...."));

  // Back to the title with no last island, so only the list and LOAD path can enter Sun.
  clear_world();
  my.game_state = 0;
  my.last_island = "";
  to_title();
  click(31);
  ASSERT_EQ(menu_no, menu_id::island_list);
  // Island list entries start at index 10.
  EXPECT_EQ(menu_table[10].caption, "Sun");
  click(10);
  ASSERT_EQ(menu_no, menu_id::load_or_delete);
  // In the load-or-delete menu, 2070 shows the picked name, 2071 is LOAD and 2072 is Delete.
  EXPECT_EQ(menu_table[2070].caption, "Sun");
  click(2071);
  EXPECT_EQ(my.game_state, 2);
  EXPECT_EQ(my.last_island, "Sun");
  EXPECT_EQ(islanders(), 3);
}

TEST_F(TitleFlow, ARefusedFileLeavesThePlayerOnTheTitleOrTheList) {
  save_island_named("Sun", 1);
  // A file whose contents are not an island, used as the last island.
  write_text("island/Bad.dat", {"not an island"});
  my.last_island = "Bad";
  to_title();
  click(30);
  EXPECT_EQ(my.game_state, 0);
  EXPECT_EQ(menu_no, menu_id::title);
  EXPECT_EQ(island_load_failed, 0) << "the world was cleared, so later saves are not blocked";

  my.last_island = "Sun";
  // The pick is set directly, skipping the list, to send LOAD straight at the bad file.
  island_pick = "Bad";
  open_menu(menu_id::load_or_delete);
  click(2071);
  EXPECT_EQ(menu_no, menu_id::island_list);
  EXPECT_EQ(my.game_state, 0);
  EXPECT_EQ(my.last_island, "Sun") << "changed only by a good load";
  EXPECT_EQ(island_load_failed, 0);
}

TEST_F(TitleFlow, LoadSaysWhatStandsInPlaceOfTheIslandFileOrFolder) {
  namespace fsys = std::filesystem;
  const fs::path folder = path("island");
  const fs::path file = path("island/Sun.dat");
  const std::string at = folder.string();
  struct what_case {
    const char* name;
    std::function<void()> make;
    std::string en, ja;
    bool about_the_folder;  // the island list says it too
  };
  const what_case cases[] = {
      {"file: a folder", [&] { fsys::create_directory(file); }, "Island file Sun.dat is a folder",
       "島ファイル Sun.dat はフォルダで", false},
      {"file: a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); },
       "Island file Sun.dat is a FIFO (named pipe)", "島ファイル Sun.dat はFIFO（名前付きパイプ）で", false},
      {"file: a device", [&] { fsys::create_symlink("/dev/null", file); }, "Island file Sun.dat is a device",
       "島ファイル Sun.dat はデバイスで", false},
      {"file: missing", [] {}, "Island file not found", "Island FILE Sun.datがありません", false},
      {"folder: a FIFO",
       [&] {
         fsys::remove(folder);
         ASSERT_EQ(::mkfifo(folder.c_str(), 0644), 0);
       },
       "The island folder " + at + " is a FIFO (named pipe), not a folder",
       "島フォルダ " + at + " はFIFO（名前付きパイプ）で、フォルダではありません", true},
      {"folder: a device",
       [&] {
         fsys::remove(folder);
         fsys::create_symlink("/dev/null", folder);
       },
       "The island folder " + at + " is a device, not a folder", "島フォルダ " + at + " はデバイスで", true},
      {"folder: a file",
       [&] {
         fsys::remove(folder);
         write_text("island", {"1"});
       },
       "The island folder " + at + " is a file, not a folder", "島フォルダ " + at + " はファイルで", true},
      {"folder: missing", [&] { fsys::remove(folder); }, "Island file not found", "Island FILE Sun.datがありません",
       false},
  };
  for (const what_case& c : cases) {
    for (int lang : {0, 1}) {
      SCOPED_TRACE(std::string(c.name) + (lang == 1 ? ", Japanese" : ", English"));
      // Each case starts from a fresh, empty island folder. The make step then puts the odd object
      // in place of the file or the folder.
      fsys::remove_all(folder);
      fsys::create_directory(folder);
      c.make();
      const std::string& said = lang == 1 ? c.ja : c.en;
      // A FIFO opened for reading would wait for a writer: the load runs in a child.
      // Whole lines as added: the log itself wraps a long path.
      const auto added_since = [&](size_t from, const std::string& part) {
        for (size_t i = from; i < messages().size(); ++i)
          if (messages()[i].find(part) != std::string::npos) return true;
        return false;
      };
      // The child returns 0 on success and 1 to 4 at the first check that fails. The failure
      // message on its exit code decodes these.
      const ChildOutcome out = run_in_child(
          [&] {
            my.lang = lang;
            const size_t before_list = messages().size();
            list_island_files();
            // The listing must say the expected text exactly when the case is about the folder.
            if (added_since(before_list, said) != c.about_the_folder) return 1;
            // Only the folder cases may mention the island folder, in either language.
            if (c.about_the_folder !=
                (added_since(before_list, "island folder") || added_since(before_list, "島フォルダ")))
              return 2;
            const size_t before_load = messages().size();
            island_pick = "Sun";
            open_menu(menu_id::load_or_delete);
            click(2071);
            // A refused load must leave the title state and return to the island list.
            if (my.game_state != 0 || menu_no != menu_id::island_list) return 3;
            if (!added_since(before_load, said)) return 4;
            return 0;
          },
          30, 256 << 10);
      EXPECT_EQ(out.kind, ChildOutcome::exited) << "1 too slow, 2 too big, 3 crashed";
      EXPECT_EQ(out.code, 0) << "1, 2 the list; 3 entered; 4 the load did not say \"" << said << "\"";
    }
  }
  // Leaves an empty island folder behind for the tests that follow.
  fsys::remove_all(folder);
  fsys::create_directory(folder);
}

TEST_F(TitleFlow, TheListShowsAtMostNineteenIslands) {
  // Twenty-five files whose content does not matter, since listing only counts names.
  for (int i = 0; i < 25; ++i) write_text("island/I" + std::to_string(100 + i) + ".dat", {"x"});
  list_island_files();
  ASSERT_EQ(island_files, 25);
  open_menu(menu_id::island_list);
  // Nineteen islands in entries 10 to 28, then Back in 29, make 20 laid out, although 25 files are
  // counted.
  EXPECT_EQ(menu_laid_count, 20) << "19 islands and Back";
  EXPECT_TRUE(menu_table[28].visible);
  EXPECT_EQ(menu_table[29].caption, ">Back");
}

TEST_F(TitleFlow, DeleteAsksAndRelists) {
  struct delete_case {
    const char* name;
    bool yes;
    bool file_after;
    const char* line;
  };
  // The cases run in order against one Sun file. No keeps it, and Yes deletes it. A missing name
  // and a name that climbs out of the folder both log a failure line.
  const delete_case cases[] = {
      {"Sun", false, true, ""},
      {"Sun", true, false, "Sun > Delete done."},
      {"Gone", true, false, "[!]Gone > Delete Faild. > "},
      {"../x", true, false, "[!]../x > Delete Faild."},
  };
  write_text("island/Sun.dat", {"x"});
  for (const delete_case& c : cases) {
    SCOPED_TRACE(c.name);
    island_pick = c.name;
    // Queues the answer that the delete confirmation will receive.
    host.queue_answer(c.yes);
    open_menu(menu_id::load_or_delete);
    click(2072);
    EXPECT_EQ(fs::exists(path(std::string("island/") + c.name + ".dat")), c.file_after);
    // An empty expected line means no log check for that case.
    if (*c.line != 0) {
      EXPECT_TRUE(log_has(c.line));
    }
    // Yes relists and shows the island list. No stays on the load-or-delete menu.
    EXPECT_EQ(menu_no, c.yes ? menu_id::island_list : menu_id::load_or_delete);
  }
  // After Sun's deletion no island file remains listed.
  EXPECT_EQ(island_files, 0);
}

struct start_case {
  int level;
  int people;
};

class GameStart : public TitleFlow, public ::testing::WithParamInterface<start_case> {};

TEST_P(GameStart, FoundsTheIslandWithItsPeopleAndSavesIt) {
  const start_case c = GetParam();
  my.island_name = "Sun";
  my.play_level = c.level;
  my.year = 9;
  open_menu(menu_id::new_island);
  EXPECT_EQ(menu_table[101].caption, "Island size : NORMAL");
  EXPECT_EQ(menu_table[102].caption, "Race : ASIAN");
  // Done leads to the preview with game_state 1. Its OK leads to the Game Start screen.
  click(104);  // Done
  ASSERT_EQ(menu_no, menu_id::island_preview);
  EXPECT_EQ(my.game_state, 1);
  click(2740);  // OK
  ASSERT_EQ(menu_no, menu_id::game_start);
  click(1450);  // Game Start

  EXPECT_EQ(my.game_state, 2);
  EXPECT_EQ(islanders(), c.people);
  for (int m = 1; m <= man.last; ++m) {
    if (man[m].name.empty()) continue;
    EXPECT_GE(man[m].age, 16);
    EXPECT_LE(man[m].age, 25);
  }
  // Starting resets the calendar, even though the year was set to 9 beforehand.
  EXPECT_EQ(my.year, 0);
  EXPECT_EQ(my.season, 1);
  EXPECT_EQ(my.day, 1);
  EXPECT_EQ(my.hour, 5);
  EXPECT_TRUE(fs::exists(path("island/Sun.dat"))) << "saved at once";
  EXPECT_TRUE(log_has("Welcome Sun island!"));
  EXPECT_EQ(talk_topic, hint_topic::welcome);
  ASSERT_FALSE(talk_lines.empty());
  bool counted = false;
  for (const talk_line& l : talk_lines)
    counted |= l.text == "But that's the same as " + std::to_string(c.people) + " people who were born on this island ....";
  EXPECT_TRUE(counted);
}

// Difficulty to starting islanders: 3 gives 9, 4 gives 15, 5 gives 12, 6 gives 8, 7 gives 6 and 8
// gives 4.
INSTANTIATE_TEST_SUITE_P(Levels, GameStart,
                         ::testing::Values(start_case{3, 9}, start_case{4, 15}, start_case{5, 12}, start_case{6, 8},
                                           start_case{7, 6}, start_case{8, 4}));

TEST_F(TitleFlow, SettingsChoicesCarryTheCheckIcon) {
  my.island_name = "Sun";
  my.play_level = 3;
  open_menu(menu_id::new_island);
  click(101);
  ASSERT_EQ(menu_no, menu_id::island_size);
  // The current size (2724) carries the check icon. Clicking 2726 sets island_size 2 and renames
  // entry 101.
  EXPECT_EQ(menu_table[2724].icon, "check.bmp");
  EXPECT_EQ(menu_table[2721].visible, 0) << "the smallest island needs a cleared challenge";
  click(2726);
  EXPECT_EQ(my.island_size, 2);
  EXPECT_EQ(menu_table[101].caption, "Island size : VERY BIG");

  click(102);
  click(2733);
  EXPECT_EQ(my.race, 2);
  EXPECT_EQ(menu_table[102].caption, "Race : AFRICAN");

  click(103);
  ASSERT_EQ(menu_no, menu_id::play_level);
  int checked = 0;
  // Exactly one of the ten difficulty entries, 1440 to 1449, carries the check.
  for (int k = 1440; k <= 1449; ++k) checked += menu_table[k].icon == "check.bmp" ? 1 : 0;
  EXPECT_EQ(checked, 1);
  // 1446 is shown but has state 1, while 1448 is not shown at all.
  EXPECT_EQ(menu_table[1446].state, 1) << "MANIAC locked";
  EXPECT_EQ(menu_table[1448].visible, 0) << "ULTRA hidden";
  click(1444);
  EXPECT_EQ(my.play_level, 4);
  EXPECT_EQ(menu_table[103].caption, "Difficulty : HARD");
}

TEST_F(TitleFlow, TheFirstStartsLanguageChoiceLeadsToTheTitle) {
  my.island_started = 0;
  open_menu(menu_id::language);
  // On the first start the language menu hides Back (2069). A choice (2061) marks the island
  // started and opens the title.
  EXPECT_EQ(menu_table[2069].visible, 0) << "no Back on the first start";
  click(2061);
  EXPECT_EQ(my.island_started, 1);
  EXPECT_EQ(menu_no, menu_id::title);
  EXPECT_TRUE(log_has("Start new island!"));
}

TEST_F(TitleFlow, ExitAndBackToTitleConfirmations) {
  to_title();
  // Entry 39 asks to exit. Cancel (2849) returns to the title, and 2841 sets close_requested.
  click(39);
  ASSERT_EQ(menu_no, menu_id::exit_confirm);
  click(2849);  // Cancel
  EXPECT_EQ(menu_no, menu_id::title);
  click(39);
  click(2841);
  EXPECT_EQ(close_requested, 1);
  // Cleared so that no later step sees a pending close.
  close_requested = 0;

  // A saved island with two people is loaded and entered, then a third islander is added in play.
  save_island_named("Sun", 2);
  ASSERT_TRUE(load_island("Sun.dat", 0));
  my.last_island = "Sun";
  enter_island();
  place_man(90, 60, {.age = 30});
  open_menu(menu_id::back_to_title);
  // 2863 only closes the confirmation and leaves the island as it is.
  click(2863);
  EXPECT_EQ(menu_no, menu_id::none);
  open_menu(menu_id::back_to_title);
  // 2861 saves and then clears the world. Reloading shows 3 islanders, so the save came before the
  // clear.
  click(2861);
  EXPECT_EQ(my.game_state, 0);
  EXPECT_EQ(islanders(), 0) << "the world is cleared";
  ASSERT_TRUE(load_island("Sun.dat", 0));
  EXPECT_EQ(islanders(), 3) << "it was saved first";
}

class Dialogs : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    use_stand_ins();
  }
  void ask(int id, int kind) {
    msgbox_id = id;
    msgbox_result[0] = "yes 1";
    msgbox_result[1] = "yes 2";
    msgbox_result[2] = "no 1";
    msgbox_result[3] = "no 2";
    msgbox_kind = kind;
    open_menu(kind == msgbox_answer::yes_no ? menu_id::yes_no : menu_id::ok);
  }
};

TEST_F(Dialogs, YesToARequestBringsItsNewcomers) {
  my.ark = 100;
  my.race = 1;
  ask(44, msgbox_answer::yes_no);
  // Yes (1730) on request 44 costs 90 Ark, taking 100 down to 10. It brings 20 newcomers aged 12
  // to 31, all of kind 1.
  run_menu_command(1730);
  EXPECT_EQ(my.ark, 10);
  EXPECT_EQ(islanders(), 20);
  for (int m = 1; m <= man.last; ++m) {
    if (man[m].name.empty()) continue;
    EXPECT_GE(man[m].age, 12);
    EXPECT_LE(man[m].age, 31);
    EXPECT_EQ(man[m].kind, 1);
  }
  EXPECT_EQ(my.event_state[44], 1);
  EXPECT_EQ(msgbox_title, "\"Yes\"");
  EXPECT_EQ(msgbox_lines, (std::vector<std::string>{"yes 1", "yes 2"}));
  // After an answer the box moves to state 1 and shows the result lines, with the menu closed.
  EXPECT_EQ(msgbox_state, 1);
  EXPECT_EQ(menu_no, menu_id::none);

  reset_world();
  my.race = 0;
  ask(146, msgbox_answer::yes_no);
  run_menu_command(1730);
  EXPECT_EQ(islanders(), 30);
  // With race 0, request 146 brings 30 newcomers, all of one non-zero kind taken from the last
  // islander.
  const int other = man[man.last].kind;
  EXPECT_NE(other, 0);
  for (int m = 1; m <= man.last; ++m) {
    if (!man[m].name.empty()) {
      EXPECT_EQ(man[m].kind, other) << "one other race for all";
    }
  }
}

TEST_F(Dialogs, NoDeclinesAndOkReturnsWhereTheDialogCameFrom) {
  ask(44, msgbox_answer::yes_no);
  // No (1731) marks the event -1 and adds nobody.
  run_menu_command(1731);
  EXPECT_EQ(my.event_state[44], -1);
  EXPECT_EQ(msgbox_title, "\"No\"");
  EXPECT_EQ(islanders(), 0);

  // A facility dialog whose building is gone writes nowhere.
  sel_obj = 5;
  ask(198, msgbox_answer::yes_no);
  run_menu_command(1731);
  EXPECT_TRUE(obj[5].name.empty());

  ask(198, msgbox_answer::ok);
  // The OK button sits at half the box height plus 220.
  EXPECT_EQ(menu_table[1740].fix_y, msgbox_height / 2 + 220);
  msgbox_ark = 7;
  my.ark = 0;
  // OK (1740) pays msgbox_ark into my.ark. After dialog 198 it opens the storage menu. After
  // dialog 44 it closes the menu and clears sel_man to -1.
  run_menu_command(1740);
  EXPECT_EQ(my.ark, 7);
  EXPECT_EQ(menu_no, menu_id::storage);
  EXPECT_EQ(msgbox_state, 0);

  ask(44, msgbox_answer::ok);
  run_menu_command(1740);
  EXPECT_EQ(menu_no, menu_id::none);
  EXPECT_EQ(sel_man, -1);
}
}  // namespace
