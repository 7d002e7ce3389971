// A present's choices: one button per offered item, the chosen item given, the
// event closed.
#include <gtest/gtest.h>

#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/events/requests.h"
#include "game/sim/islanders/man.h"
#include "game/ui/menus/menu.h"
#include "game/ui/panels/message_box.h"
#include "tests/support/harness.h"

namespace {
using captions = std::vector<std::string>;

class Present : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    use_stand_ins();
    my.game_state = 2;
  }
  // A present offering these items, as the event window leaves it.
  void offer(std::initializer_list<int> items) {
    // Choice slots count from 1. Each offered item fills one slot with its item number and its
    // displayed name, so {1, 2, 4} fills slots 1 to 3.
    int c = 1;
    for (int i : items) {
      msgbox_choice_item[c] = i;
      msgbox_choice[c] = get_item_name(i);
      c += 1;
    }
    msgbox_title = "Present";
    msgbox_lines = {"Choose one"};
    msgbox_kind = msgbox_answer::choices;
    msgbox_state = 2;
    msgbox_height = 40;
    msgbox_done = 1;
    msgbox_ark = 30;
    event_pending = 40;
    event_icon = "present_box2.bmp";
    // Opening the menu lays out one button per non-empty choice slot, so the slots must be filled
    // first.
    open_menu(menu_id::message_choices);
  }
};

TEST_F(Present, ThreeChoicesThreeButtonsAndTheChosenItemIsHeld) {
  offer({1, 2, 4});
  EXPECT_EQ(shown_menu_captions(), (captions{get_item_name(1), get_item_name(2), get_item_name(4)}));
  // The button's fixed y is half the box height plus 200 plus 40. With msgbox_height 40 that is 20
  // + 200 + 40 = 260.
  EXPECT_EQ(menu_table[2821].fix_y, 40 / 2 + 200 + 40);
  EXPECT_EQ(menu_back_entry, 0) << "no Back: the player must choose";

  // Command 2821 picks the second slot, item 2, as the held-item checks below confirm.
  run_menu_command(2821);
  EXPECT_EQ(my.item_held[2], 1);
  EXPECT_EQ(my.item_held[1], 0);
  EXPECT_EQ(messages().back(), "You got a \"" + get_item_name(2) + "\"");
  EXPECT_TRUE(heard("item_get.wav"));
  EXPECT_TRUE(heard("d-melo.wav"));
  // The pending event, 40, is the one marked done. Afterwards the pending event, icon, lines and
  // all five choice slots are cleared.
  EXPECT_EQ(my.event_state[40], 1);
  EXPECT_EQ(my.ark, 0) << "a present pays no Ark";
  EXPECT_EQ(event_pending, 0);
  EXPECT_TRUE(event_icon.empty());
  EXPECT_EQ(msgbox_state, 0);
  EXPECT_TRUE(msgbox_lines.empty());
  for (int c = 1; c <= 5; ++c) EXPECT_TRUE(msgbox_choice[c].empty());
  EXPECT_EQ(menu_no, menu_id::none);
}

TEST_F(Present, AnEmptyChoiceIsNotLaidOutAndAPresentOfNothingStillCloses) {
  // Slot 2 is emptied and the menu reopened. Only the two slots that still have captions are laid
  // out.
  offer({1, 0, 4});
  msgbox_choice[2].clear();
  open_menu(menu_id::message_choices);
  EXPECT_EQ(menu_laid_count, 2);

  // With every slot empty, the only button shown is OK. Pressing it still closes the box and gives
  // no item.
  for (int c = 1; c <= 5; ++c) msgbox_choice[c].clear();
  open_menu(menu_id::message_choices);
  ASSERT_EQ(shown_menu_captions(), (captions{"OK"}));
  run_menu_command(menu_first_entry);
  EXPECT_EQ(msgbox_state, 0);
  EXPECT_EQ(menu_no, menu_id::none);
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(my.item_held[i], 0);
}
}  // namespace
