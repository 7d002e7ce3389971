// Port requests and Dock reliefs: the offer a docked ship makes, where it is
// kept, what the window says, the answers, the cancel, the reward, and the
// refusal when the island has nothing to trade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/effects/effect_kinds.h"
#include "game/map/island_file.h"
#include "game/catalogues/kinds.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/town/stock.h"
#include "game/sim/town/stores.h"
#include "game/world/visit_states.h"
#include "game/ui/menus/facility_menus.h"
#include "game/ui/menus/menu.h"
#include "game/ui/panels/message_box.h"
#include "tests/island_menus/menus.h"
#include "tests/support/harness.h"

using island_menus::click;
using island_menus::shown_captions;
using island_menus::shown_entry;

namespace {
// Checks the Request entry of a Port and the Relief entry of a Dock in the worker-facility menu,
// from the offer through its answer to the reward. moored places the building and a ship or raft
// four cells off, links them, and sets the moored visit state with energy 50. stock_goods stores
// 12 of item 1 and 12 of item 2, so a Port has something to ask for. Q is a double quote used to
// build the expected message lines. Each test clicks captions, then reads the building's item and
// item_num slots, its visit state, the message box and the log.
const std::string Q = "\"";

class PortRequests : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    use_stand_ins();
    my.game_state = 2;
  }
  // Wood and stone kept on the island, for the ships to ask for.
  void stock_goods() {
    obj_item_add(place_building(kind_named("WOOD STORAGE AREA"), 20, 20), 1, 12);
    obj_item_add(place_building(kind_named("STONE STORAGE AREA"), 24, 20), 2, 12);
  }
  // A finished Port or Dock with a ship moored at it.
  int moored(int kind) {
    const int i = place_building(kind, 100, 60);
    ship_ = place_thing(kind == build_kind::port ? item_kind::ship : item_kind::raft, 104, 64);
    obj[i].link = ship_;
    obj[i].lv = visit_state::moored;
    obj[i].energy = 50;
    return i;
  }
  void open_for(int i) {
    sel_obj = i;
    open_menu(menu_id::worker_facility);
  }
  void answer(const std::string& caption) {
    open_menu(menu_id::yes_no);
    click(caption);
  }
  int ship_ = 0;
};

// A request takes 10 energy (50 to 40) and asks for item 1 or 2 from stock, 10 to 39 pieces. It
// promises 12 of a different item, and the result lines for Yes and No are stored before the
// player answers.
TEST_F(PortRequests, APortRequestIsStoredAndShown) {
  stock_goods();
  const int i = moored(build_kind::port);
  open_for(i);
  EXPECT_EQ(shown_captions(), (std::vector<std::string>{"EMPLOY", "Lay Off", "Request", ">Back"}));
  EXPECT_EQ(menu_table[1405].icon, "kaji.bmp");
  click("Request");

  const tobj& o = obj[i];
  EXPECT_TRUE(heard("conga.wav"));
  EXPECT_EQ(menu_no, menu_id::none);
  EXPECT_EQ(sel_obj, i);
  EXPECT_EQ(msgbox_state, 1);
  EXPECT_EQ(msgbox_id, msgbox_action::port_request);
  EXPECT_EQ(msgbox_kind, msgbox_answer::yes_no);
  EXPECT_EQ(o.lv, visit_state::suspended) << "the offer is shown";
  EXPECT_EQ(o.energy, 40);
  // item[1] is the item asked, item[0] the reward, and item_num[3] the amount asked. item_num[4]
  // holds the reward count of 12, and item_num[0] to item_num[2] start at 0.
  const int a = o.item[1], r = o.item[0], n = o.item_num[3];
  EXPECT_TRUE(a == 1 || a == 2) << a;
  EXPECT_GE(r, 1);
  EXPECT_NE(r, a);
  EXPECT_GE(n, 10);
  EXPECT_LE(n, 39);
  EXPECT_EQ(o.item_num[4], 12);
  EXPECT_EQ(o.item_num[0], 0);
  EXPECT_EQ(o.item_num[1], 0);
  EXPECT_EQ(o.item_num[2], 0);
  const std::string an = item_table[a].name, rn = item_table[r].name;
  ASSERT_GE(msgbox_lines.size(), 8u);
  EXPECT_EQ(msgbox_title.rfind("Request from ", 0), 0u);
  EXPECT_EQ(msgbox_lines[1], "Do you want to export " + Q + an + Q + " " + std::to_string(n) + " pieces,");
  EXPECT_EQ(msgbox_lines[2], "(" + an + " on this island: " + std::to_string(count_item_in_objs(a)) + ")");
  EXPECT_EQ(msgbox_lines[3], "");
  // The reward line names an extra item, one piece, only when item[2] is set.
  if (o.item[2] > 0)
    EXPECT_EQ(msgbox_lines[4], "Reward : " + Q + rn + Q + " x12 & " + Q + item_table[o.item[2]].name + Q + " x1");
  else
    EXPECT_EQ(msgbox_lines[4], "Reward : " + Q + rn + Q + " x12");
  EXPECT_EQ(msgbox_lines.back(), "Do you accept this request?");
  EXPECT_EQ(msgbox_result[0],
            "Accepted request. Employees will carry " + Q + an + Q + "x" + std::to_string(n) + " from nearby storage");
  EXPECT_EQ(msgbox_result[2], "I declined the request");

  // Yes moves the building to the request state. Cancelling from the menu then breaks the deal, as
  // a No does, and closes the menu.
  answer("Yes");
  EXPECT_EQ(o.lv, visit_state::request);
  open_for(i);
  EXPECT_GE(shown_entry("Cancel request"), 0);
  click("Cancel request");
  EXPECT_TRUE(heard("push_r.wav"));
  EXPECT_EQ(o.lv, visit_state::broken);
  EXPECT_EQ(menu_no, menu_id::none);
}

TEST_F(PortRequests, DecliningBreaksTheDeal) {
  stock_goods();
  const int i = moored(build_kind::port);
  open_for(i);
  click("Request");
  answer("No..");
  EXPECT_EQ(obj[i].lv, visit_state::broken);
}

// A completed request is set up by hand: 15 of item 2 delivered against 15 asked, with a reward of
// 12 of item 1 plus one gold. Collecting moves the reward counts into item_num[0] and item_num[2],
// empties the asked side and sets the unload state. It sends the ship to (1600, 16), shows one
// effect, logs each reward line and keeps the menu open.
TEST_F(PortRequests, ThePortsRewardGoesToTheStoreAndTheShipLeaves) {
  const int i = moored(build_kind::port);
  tobj& o = obj[i];
  o.item[0] = 1;
  o.item_num[4] = 12;
  o.item[1] = 2;
  o.item_num[1] = 15;
  o.item_num[3] = 15;
  o.item[2] = item_kind::gold;
  o.item_num[5] = 1;
  o.lv = visit_state::completed;
  open_for(i);
  const int k = shown_entry("Receive a reward");
  ASSERT_GE(k, 0);
  EXPECT_EQ(menu_table[k].color, 1);
  click("Receive a reward");
  EXPECT_EQ(o.item_num[0], 12);
  EXPECT_EQ(o.item_num[2], 1);
  EXPECT_EQ(o.item_num[1], 0);
  EXPECT_EQ(o.item_num[3], 0);
  EXPECT_EQ(o.item[1], 0);
  EXPECT_EQ(o.lv, visit_state::unload);
  EXPECT_EQ(thing[ship_].dest_x, 1600);
  EXPECT_EQ(thing[ship_].dest_y, 16);
  ASSERT_EQ(effects().size(), 1u);
  EXPECT_EQ(effects()[0].kind, effect::hopping_letters);
  EXPECT_EQ(effects()[0].text, "COMPLETED!");
  const std::string name = o.name;
  EXPECT_TRUE(log_has(name + "got reward Wood x12"));
  EXPECT_TRUE(log_has(name + "got reward Gold x1"));
  EXPECT_TRUE(heard("clear_bell3.wav"));
  EXPECT_EQ(menu_no, menu_id::worker_facility);
}

// A Dock's entry reads Relief. With nothing in storage, the asked item is Mushroom at 4 to 13
// pieces, and the reward is 8 of item 2 with no extra item. Collecting raises the ark count by 2,
// from 5 to 7.
TEST_F(PortRequests, TheDocksReliefAndItsArk) {
  const int i = moored(build_kind::dock);
  open_for(i);
  EXPECT_EQ(menu_table[1405].caption_en, "Relief");
  EXPECT_EQ(menu_table[1405].icon, "flug.bmp");
  click("Relief");
  const tobj& o = obj[i];
  // Nothing kept on the island: the Dock's pickers fall back to Mushroom and Stone.
  EXPECT_EQ(o.item[1], item_kind::mushroom);
  EXPECT_EQ(o.item[0], 2);
  EXPECT_EQ(o.item_num[4], 8);
  EXPECT_GE(o.item_num[3], 4);
  EXPECT_LE(o.item_num[3], 13);
  EXPECT_EQ(o.item[2], 0) << "no extra at a Dock";
  EXPECT_EQ(msgbox_title.rfind("The Adventurer ", 0), 0u);
  EXPECT_NE(msgbox_title.find("'s call for help"), std::string::npos);
  ASSERT_GE(msgbox_lines.size(), 10u);
  EXPECT_EQ(msgbox_lines[0].substr(0, 1), Q);
  EXPECT_GT(msgbox_lines[0].size(), 5u);
  EXPECT_EQ(msgbox_lines[1], "I'm in trouble with the shortage of Mushroom necessary for the voyage..." + Q);
  EXPECT_EQ(msgbox_lines[3], "help with " + Q + "Mushroom" + Q + " x" + std::to_string(o.item_num[3]));
  EXPECT_EQ(msgbox_lines[6], "Reward : Ark +2 / Stone" + Q + " x8");
  EXPECT_EQ(msgbox_lines.back(), "Do you want to carry out this rescue?");
  EXPECT_EQ(msgbox_result[2], "turned down a call for help.");

  obj[i].lv = visit_state::completed;
  my.ark = 5;
  open_for(i);
  click("Receive a reward");
  EXPECT_EQ(my.ark, 7);
  EXPECT_EQ(obj[i].item_num[0], 8);
  // A Dock's ship is sent to a different y, 1904, than a Port's ship.
  EXPECT_EQ(thing[ship_].dest_y, 1904);
  EXPECT_EQ(effects().back().text, "THANK YOU!");
  EXPECT_TRUE(log_has(obj[i].name + "got reward 2 Arks"));
}

// With no stock the request is refused before anything changes: the visit state, energy and item
// slots stay, no message box opens and the menu stays open. The island is then written and read
// back, and the building still loads as a moored Port.
TEST_F(PortRequests, NothingToTradeMakesNoOfferAndTheIslandStillLoads) {
  const int i = moored(build_kind::port);
  open_for(i);
  click("Request");
  const tobj& o = obj[i];
  EXPECT_TRUE(heard("no.wav"));
  EXPECT_TRUE(log_has("There is nothing to trade now"));
  EXPECT_EQ(o.lv, visit_state::moored);
  EXPECT_EQ(o.energy, 50) << "no fuel taken";
  for (int s = 0; s <= 2; ++s) EXPECT_EQ(o.item[s], 0) << s;
  EXPECT_EQ(msgbox_state, 0);
  EXPECT_EQ(menu_no, menu_id::worker_facility);

  my.island_name = my.last_island = "Quay";
  const std::string file = island_file_text();
  reset_world();
  std::string why;
  ASSERT_TRUE(read_island_text(file, &why)) << why;
  EXPECT_EQ(obj[i].build, build_kind::port);
  EXPECT_EQ(obj[i].lv, visit_state::moored);
}

// A Request index run after the ship left is refused and deselects the building. Then the ship's
// slot is freed and refilled by another thing at the same index. The reward is still paid and the
// state set to unload, but the new occupant is not sent to the Port's destination.
TEST_F(PortRequests, AStaleRequestOrAGoneShipIsLeftAlone) {
  stock_goods();
  const int i = moored(build_kind::port);
  open_for(i);
  const int k = shown_entry("Request");
  ASSERT_GE(k, 0);
  obj[i].lv = visit_state::none;  // the ship left while the menu stood open
  run_menu_command(k);
  EXPECT_TRUE(heard("no.wav"));
  EXPECT_EQ(menu_no, menu_id::none);
  EXPECT_EQ(sel_obj, -1);
  EXPECT_EQ(obj[i].item[1], 0);

  // The ship's slot was freed: the reward sends nothing off.
  obj[i].lv = visit_state::completed;
  obj[i].item[0] = 1;
  obj[i].item_num[4] = 12;
  thing.clear(ship_);
  const int other = place_thing(1, 10, 10);
  // The check below only holds if place_thing reused the freed index.
  ASSERT_EQ(other, ship_);
  open_for(i);
  click("Receive a reward");
  EXPECT_NE(thing[other].dest_x, 1600);
  EXPECT_EQ(obj[i].lv, visit_state::unload);
}
}  // namespace
