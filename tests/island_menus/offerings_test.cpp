// The storage menu: a monument's offerings (the amount asked by level, the
// question, stop and restart, collecting a cleared level) and the lock of a
// storage building.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/ui/menus/facility_menus.h"
#include "game/ui/menus/menu.h"
#include "game/ui/panels/message_box.h"
#include "tests/island_menus/menus.h"
#include "tests/support/harness.h"

using island_menus::click;
using island_menus::shown_captions;
using island_menus::shown_entry;
using strings = std::vector<std::string>;

namespace {
// Drives the storage menu of a Shrine placed at (60, 60), and of other storage buildings, by
// clicking entry captions. After each click it reads back the building's fields, the message box
// and the log. The offering state lives in the building's link (idle, running, cleared) and the
// level in my.offering_level, kept per kind. The asked item and amounts live in the item and
// item_num slots. open_for reselects the building and reopens the menu, which is how each test
// sees the captions change after a click.
class Offerings : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    use_stand_ins();
    my.game_state = 2;
    shrine_kind_ = kind_named("Shrine");
    shrine_ = place_building(shrine_kind_, 60, 60);
  }
  void open_for(int i) {
    sel_obj = i;
    open_menu(menu_id::storage);
  }
  int shrine_kind_ = 0, shrine_ = 0;
};

// The amount asked is the kind's capacity doubled per level. With a capacity of 10, levels 0, 1
// and 2 ask 10, 20 and 40, and the captions number the levels from Lv1.
TEST_F(Offerings, TheAmountAskedGrowsWithTheLevel) {
  const int base = build_table[shrine_kind_].capacity;
  struct row {
    int level, amount;
    const char* caption;
  };
  for (const row r : {row{0, base, "Offerings Lv1"}, row{1, 2 * base, "Offerings Lv2"}, row{2, 4 * base, "Offerings Lv3"}}) {
    SCOPED_TRACE(r.level);
    my.offering_level[shrine_kind_] = r.level;
    // A click leaves the offering running, so link is reset to idle before each opening to bring
    // back the start entry.
    obj[shrine_].link = offering_state::idle;
    open_for(shrine_);
    EXPECT_EQ(menu_table[1422].icon, "osonae.bmp");
    click(r.caption);
    EXPECT_EQ(obj[shrine_].item_num[3], r.amount);
    EXPECT_EQ(obj[shrine_].item[1], build_table[shrine_kind_].offer_item);
    EXPECT_EQ(obj[shrine_].link, offering_state::running) << "running from the question on";
    EXPECT_EQ(msgbox_id, msgbox_action::offering);
    // The title numbers the level as the caption does, one above the stored level.
    EXPECT_EQ(msgbox_title, "Offerings to " + obj[shrine_].name + " Lv" + std::to_string(r.level + 1));
    EXPECT_EQ(msgbox_lines[1], "It can be cleared by offering Wheat x" + std::to_string(r.amount));
  }
  EXPECT_EQ(msgbox_lines[4], "If cleared, [Effect , Range] of this facility will more increase and +Ark");
  // At level 3 no start entry is built.
  my.offering_level[shrine_kind_] = 3;
  obj[shrine_].link = offering_state::idle;
  open_for(shrine_);
  EXPECT_EQ(shown_captions(), (strings{">Back"})) << "three levels only";
}

// Answering No after a start cancels the offering and leaves a message. The OK box that follows
// then reopens the storage menu.
TEST_F(Offerings, NoStopsTheOfferingItStarted) {
  open_for(shrine_);
  click("Offerings Lv1");
  // The question is opened directly with yes_no and answered by caption.
  open_menu(menu_id::yes_no);
  click("No..");
  EXPECT_EQ(obj[shrine_].link, offering_state::idle);
  EXPECT_EQ(msgbox_lines[0], "I canceled the offering");
  open_menu(menu_id::ok);
  click("OK");
  EXPECT_EQ(menu_no, menu_id::storage) << "OK returns to the monument";
}

// A running offering swaps the start entry for stop, hire and lay-off entries. Entries 1424 and
// 1423 report state 1, the dimmed state that click refuses: one before a manager is hired, the
// other after.
TEST_F(Offerings, StopRestartAndTheManager) {
  open_for(shrine_);
  click("Offerings Lv1");
  open_for(shrine_);
  EXPECT_EQ(shown_captions(), (strings{"Stop offering", "EMPLOY Offering Manager", "Lay Off", ">Back"}));
  EXPECT_EQ(menu_table[1424].state, 1) << "no manager yet";
  const int m = place_man(62, 60, {.age = 30});
  click("EMPLOY Offering Manager");
  EXPECT_EQ(man[m].target, shrine_);
  EXPECT_EQ(menu_table[1423].state, 1) << "one manager";

  // What was delivered decides the caption after a stop. With 5 delivered the menu offers Restart;
  // with 0 it offers the start caption again.
  obj[shrine_].item_num[1] = 5;  // delivered so far
  click("Stop offering");
  EXPECT_EQ(obj[shrine_].link, offering_state::idle);
  EXPECT_EQ(man[m].target, 0) << "the manager goes";
  EXPECT_TRUE(log_has("canceled offering to " + obj[shrine_].name));
  EXPECT_EQ(shown_captions(), (strings{"Restart offerings Lv1", ">Back"}));
  click("Restart offerings Lv1");
  EXPECT_EQ(obj[shrine_].link, offering_state::running);
  EXPECT_TRUE(log_has("ReStart offering to " + obj[shrine_].name));

  // Stopped before anything came: the start caption again.
  obj[shrine_].item_num[1] = 0;
  click("Stop offering");
  EXPECT_EQ(shown_captions()[0], "Offerings Lv1");
}

// A cleared level shows a taller, colored entry. Collecting it adds offer_need to the ark count
// (10 + offer_need) and raises the level from 0 to 1. It also resets link to idle, empties the
// item and amount slots, and offers Lv2 next.
TEST_F(Offerings, CollectingAClearedLevel) {
  const int k = shrine_kind_;
  obj[shrine_].link = offering_state::cleared;
  obj[shrine_].item[1] = 6;
  obj[shrine_].item_num[1] = 30;
  obj[shrine_].item_num[3] = 30;
  my.ark = 10;
  open_for(shrine_);
  const int e = shown_entry("Cleared offering Lv1!");
  ASSERT_GE(e, 0);
  EXPECT_EQ(menu_table[e].h, 35);
  EXPECT_EQ(menu_table[e].color, 1);
  EXPECT_EQ(menu_table[e].icon, "icon_osonae1.bmp");
  click("Cleared offering Lv1!");
  EXPECT_EQ(my.ark, 10 + build_table[k].offer_need);
  EXPECT_EQ(my.offering_level[k], 1);
  EXPECT_EQ(obj[shrine_].link, offering_state::idle);
  EXPECT_EQ(obj[shrine_].item[1], 0);
  EXPECT_EQ(obj[shrine_].item_num[1], 0);
  EXPECT_EQ(obj[shrine_].item_num[3], 0);
  EXPECT_TRUE(log_has(obj[shrine_].name + "! Effect up & Ark +" + std::to_string(build_table[k].offer_need)));
  EXPECT_TRUE(heard("seikou.wav"));
  EXPECT_EQ(shown_captions()[0], "Offerings Lv2");
}

// Lock entries appear only once event 40 holds an answer, and a No counts. Each click moves the
// lock value on and shows the next caption. Precious Metal Storage goes through 2 and back to 0.
// Herb Storage goes through 1, 2 and back to 0, logging each step. A house gets no lock entry.
TEST_F(Offerings, LocksCycleOnceTheRequestWasAnswered) {
  const int metal = place_building(kind_named("Precious Metal Storage"), 70, 60);
  const int herbs = place_building(kind_named("Herb Storage"), 72, 60);
  open_for(metal);
  EXPECT_LT(shown_entry("LOCK"), 0) << "hidden until event 40 is answered";
  my.event_state[40] = -1;  // answered No counts too
  struct row {
    int building;
    std::vector<std::string> captions;
    std::vector<int> locks;
  };
  const row rows[] = {
      {metal, {"LOCK", "Now Full LOCKED", "LOCK"}, {2, 0}},
      {herbs, {"Half LOCK", "Now Half LOCKED", "Now Full LOCKED", "Half LOCK"}, {1, 2, 0}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(obj[r.building].name);
    open_for(r.building);
    for (size_t n = 0; n < r.locks.size(); ++n) {
      click(r.captions[n]);
      EXPECT_EQ(obj[r.building].lock, r.locks[n]);
      // Index n + 1 stays in range because each captions list is one entry longer than its locks
      // list.
      EXPECT_GE(shown_entry(r.captions[n + 1]), 0) << r.captions[n + 1];
    }
  }
  EXPECT_TRUE(log_has("Locked " + obj[herbs].name));
  EXPECT_TRUE(log_has("Full Locked " + obj[herbs].name));
  EXPECT_TRUE(log_has("Release lock " + obj[herbs].name));
  const int house = place_building(kind_named("SMALL HOUSE"), 74, 60);
  open_for(house);
  EXPECT_LT(shown_entry("LOCK"), 0) << "houses are not locked";
}

// The command index is taken while the start entry is shown, and then the state changes under it.
// Running the index must play no.wav, close the menu and leave the cleared state as it was.
TEST_F(Offerings, AStaleOfferingCommandIsRefused) {
  open_for(shrine_);
  const int k = shown_entry("Offerings Lv1");
  ASSERT_GE(k, 0);
  obj[shrine_].link = offering_state::cleared;  // the manager finished meanwhile
  run_menu_command(k);
  EXPECT_TRUE(heard("no.wav"));
  EXPECT_EQ(menu_no, menu_id::none);
  EXPECT_EQ(obj[shrine_].link, offering_state::cleared);
}
}  // namespace
