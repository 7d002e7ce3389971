// Every command menu a click on the island opens can be left as a player would
// leave it: its Back entry, a right click anywhere, or Escape.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/shell/shell.h"
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/ui/map/build_lists.h"
#include "game/ui/menus/facility_menus.h"
#include "game/ui/map/map_cursor.h"
#include "game/core/map_tools.h"
#include "game/ui/menus/menu.h"
#include "tests/island_menus/menus.h"
#include "tests/support/harness.h"

using island_menus::shown_entry;

namespace {
class LeavingMenus : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    use_stand_ins();
    scene = 0;
    my.game_state = 2;
  }
  // Sets the cursor fields to cell (2, 2) and hover_man to -1 so the press has no target under it.
  // The menu closing therefore shows that the right click itself left the menu, not a click on
  // something.
  void right_click() {
    // Over the sea, away from the islander and the buildings.
    my.xn = 2;
    my.yn = 2;
    hover_man = -1;
    Form1.cg0MouseDown(MouseButton::Right, 400, 300);
    Form1.cg0MouseUp(MouseButton::Right);
  }
};

// One row per menu: a trace label, the id handed to open_menu, and a setter run before every
// opening to restore the selection the menu reads. Rows whose menu needs no selection get an empty
// setter.
struct menu_case {
  const char* name;
  int menu;
  std::function<void()> select;  // what the player clicked to open it
};

TEST_F(LeavingMenus, BackRightClickAndEscapeLeaveEveryMenu) {
  // The adult with a job gives the islander rows a target, and item_held[106] = 1 gives the
  // use-confirm row an item to pick.
  const int adult = place_man(50, 50, {.age = 30, .job = job_id::stone_mason});
  const int mason = place_building(kind_named("Mason Center"), 60, 60);
  const int house = place_building(kind_named("SMALL HOUSE"), 64, 60);
  const int field = place_building(kind_named("Wheat Field"), 70, 60);
  const int bakers = place_building(kind_named("Bread Bakers"), 76, 60);
  const int farm = place_building(kind_named("Chicken Farm"), 80, 60);
  const int chest = place_building(build_kind::treasure_chest, 86, 60);
  my.item_held[106] = 1;
  const auto man_menu = [&] { sel_man = adult; };
  // Returns a setter bound to one building index, so each building row reselects its own building
  // before each of its three openings.
  const auto obj_menu = [](int i) { return [i] { sel_obj = i; }; };
  const std::vector<menu_case> cases = {
      {"islander", menu_id::islander, man_menu},
      {"job change", menu_id::job_change, man_menu},
      {"gather orders", menu_id::gather_orders, man_menu},
      {"use item", menu_id::use_item, [] {}},
      {"use confirm", menu_id::use_confirm, [&] { sel_man = adult, item_pick = 106; }},
      {"treasure", menu_id::treasure, obj_menu(chest)},
      {"destroy confirm", menu_id::destroy_confirm,
       [] { sel_build = destroy_kind, destroy_x1 = destroy_x2 = 3, destroy_y1 = destroy_y2 = 3; }},
      {"ruin", menu_id::ruin, [] {}},
      {"worker facility", menu_id::worker_facility, obj_menu(mason)},
      {"storage", menu_id::storage, obj_menu(house)},
      {"farm field", menu_id::farm_field, obj_menu(field)},
      {"production", menu_id::production, obj_menu(bakers)},
      {"recipes", menu_id::recipes, obj_menu(bakers)},
      {"recipe confirm", menu_id::recipe_confirm,
       [&] { sel_obj = bakers, command_menus.recipe_pick = kind_named("Bakers (Croissant)"); }},
      {"ranch", menu_id::ranch, obj_menu(farm)},
  };
  // Each row is opened three times because every exit leaves the menu closed or replaced, and
  // select() runs again before each opening.
  for (const menu_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Back.
    c.select();
    open_menu(c.menu);
    ASSERT_EQ(menu_no, c.menu);
    const int back = shown_entry(">Back");
    ASSERT_GE(back, 0) << "no Back entry";
    // The listed Back entry must also be the one recorded in menu_back_entry.
    EXPECT_EQ(menu_back_entry, back);
    run_menu_command(back);
    EXPECT_NE(menu_no, c.menu);
    // Back may open another menu, since the check above only rules out the same one. close_menu
    // and clearing tool_active reset the state before the next opening.
    close_menu();
    tool_active = 0;
    // A right click runs the Back entry.
    c.select();
    open_menu(c.menu);
    right_click();
    EXPECT_NE(menu_no, c.menu);
    close_menu();
    tool_active = 0;
    // Escape puts the back-to-title question in its place.
    c.select();
    open_menu(c.menu);
    Form1.FormKeyDown(vk::Escape);
    Form1.FormKeyUp(vk::Escape);
    // Escape replaces the menu instead of closing it, so close_menu is still needed before the
    // next row.
    EXPECT_EQ(menu_no, menu_id::back_to_title);
    close_menu();
  }
}
}  // namespace

namespace {
// The menus over a running island, in real frames, with the panels beside them:
// pictures for a developer to look at, and the captions the player reads.
TEST_F(LeavingMenus, MenusShowOverTheIslandInRealFrames) {
  // start_window and show_island give real frames to draw. The islander and both buildings sit
  // within a few cells of (100, 60), the cell handed to show_island.
  start_window();
  const int adult = place_man(100, 60, {.age = 30, .job = job_id::stone_mason});
  const int mason = place_building(kind_named("Mason Center"), 102, 58);
  const int shrine = place_building(kind_named("Shrine"), 96, 58);
  show_island(100, 60);
  struct shot {
    const char* file;
    int menu;
    int man, building;
    std::vector<std::string> captions;
  };
  // Each shot names the PNG written under island_menus/, the menu, the islander or building it is
  // opened for (-1 where unused), and captions that must be laid out.
  const std::vector<shot> shots = {
      {"islander_menu.png", menu_id::islander, adult, -1, {"ACTION", "return to FreeMan", ">Back"}},
      {"gather_orders.png", menu_id::gather_orders, adult, -1, {"Get Wood", "Get Stone", "Get ALL"}},
      {"worker_facility.png", menu_id::worker_facility, -1, mason, {"EMPLOY", "Lay Off"}},
      {"storage_offerings.png", menu_id::storage, -1, shrine, {"Offerings Lv1", ">Back"}},
  };
  for (const shot& s : shots) {
    SCOPED_TRACE(s.file);
    sel_man = s.man;
    sel_obj = s.building;
    open_menu(s.menu);
    // Three frames run before the entries and the picture are checked.
    run_frames(3);
    ASSERT_EQ(menu_no, s.menu);
    for (const std::string& c : s.captions) EXPECT_GE(shown_entry(c), 0) << c;
    write_world_picture("island_menus/" + std::string(s.file));
    close_menu();
  }
}
}  // namespace
