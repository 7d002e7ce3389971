// The manual: its help groups, a group's topics, and the two windows a topic
// shows in.
#include <gtest/gtest.h>

#include "game/core/core.h"
#include "game/ui/menus/menu.h"
#include "game/ui/panels/message_box.h"
#include "tests/support/harness.h"

namespace {
using captions = std::vector<std::string>;

// Each test starts from the base fixture with use_stand_ins applied and my.game_state set to 2,
// the state in which the manual is opened here.
class Manual : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    use_stand_ins();
    my.game_state = 2;
  }
};

TEST_F(Manual, AGroupListsItsTopicsInEntryOrder) {
  open_menu(menu_id::manual);
  EXPECT_EQ(shown_menu_captions(), (captions{"MANUAL", "about food", "about building", "about fuel", "about Gather",
                                             "about Drowning", "about Info of Island", "about etc", ">Back"}));
  run_menu_command(2057);  // about etc
  ASSERT_EQ(menu_no, menu_id::manual_page);
  EXPECT_EQ(shown_menu_captions(), (captions{"About Etc", "Method of operation", "Shortcut key", "Favorite people",
                                             "about SAVE", ">Back"}));
  // The page's Back is entry 2049, and running it returns to the group list. Entry 2059, run from
  // that list, then leads to OPTION.
  EXPECT_EQ(menu_back_entry, 2049);
  run_menu_command(2049);
  EXPECT_EQ(menu_no, menu_id::manual);
  run_menu_command(2059);
  EXPECT_EQ(menu_no, menu_id::option);
}

TEST_F(Manual, MostTopicsTalkAndTheKeyReferencesOpenTheMessageWindow) {
  open_menu(menu_id::manual);
  run_menu_command(2057);
  // A leftover talk line is added first, so the count of five below shows that the topic dropped
  // it.
  add_talk_line("left over");
  run_menu_command(2023);  // Favorite people
  EXPECT_EQ(hint_open, talk_state::changed);
  ASSERT_EQ(talk_lines.size(), 5u) << "the topic replaces what the window held";
  EXPECT_EQ(talk_lines[0].text, "If you have a favorite people, you can mark it");
  EXPECT_EQ(menu_no, menu_id::manual_page) << "the page stays behind the window";

  // Hint and talk state are reset, so the next topic's effect is seen in the message window alone.
  hint_open = 0;
  talk_lines.clear();
  run_menu_command(2022);  // Shortcut key
  EXPECT_EQ(msgbox_state, 1);
  EXPECT_EQ(msgbox_id, msgbox_action::manual_page);
  EXPECT_EQ(msgbox_kind, msgbox_answer::ok);
  EXPECT_EQ(msgbox_title, "Short Cut Key");
  ASSERT_EQ(msgbox_lines.size(), 9u);
  EXPECT_EQ(msgbox_lines[8], "Space key: Pause");
  // Its OK comes back to the page.
  open_menu(menu_id::ok);
  run_menu_command(1740);
  EXPECT_EQ(menu_no, menu_id::manual_page);
  EXPECT_EQ(shown_menu_captions().front(), "About Etc");
  EXPECT_TRUE(msgbox_lines.empty());

  // The two key references share an English title but not a Japanese one.
  my.lang = 1;
  // With my.lang at 1, entry 2021 gets its own Japanese title and 7 lines. In English, 2022 showed
  // 9 lines under the shared title.
  run_menu_command(2021);
  EXPECT_EQ(msgbox_title, "操作方法");
  EXPECT_EQ(msgbox_lines.size(), 7u);
  run_menu_command(2022);
  EXPECT_EQ(msgbox_title, "ショートカットキー");
}

TEST_F(Manual, EveryGroupHasTopicsAndEveryTopicHasLinesInBothLanguages) {
  for (int lang : {0, 1}) {
    my.lang = lang;
    // Entries 2051 to 2057 run the seven groups, in the order of the seven "about" captions of the
    // list.
    for (int entry = 2051; entry <= 2057; ++entry) {
      SCOPED_TRACE(entry);
      open_menu(menu_id::manual);
      run_menu_command(entry);
      ASSERT_EQ(menu_no, menu_id::manual_page);
      EXPECT_GE(menu_laid_count, 3) << "heading, a topic and Back";
      // Topic entries are looked for in 2001 to 2048, below the page's Back at 2049. Only those
      // the layout made visible for this group are run.
      for (int k = 2001; k < 2049; ++k) {
        if (menu_table[k].visible != 1) continue;
        // Both windows are cleared before each topic, so the lines counted are that topic's alone.
        hint_open = 0;
        msgbox_state = 0;
        talk_lines.clear();
        msgbox_lines.clear();
        run_menu_command(k);
        // A topic fills one of the two windows, so the sum counts whichever it used, and two lines
        // is the least accepted.
        const size_t shown = talk_lines.size() + msgbox_lines.size();
        EXPECT_GE(shown, 2u) << k;
        for (const talk_line& l : talk_lines) EXPECT_FALSE(l.text.empty());
      }
    }
  }
}
}  // namespace
