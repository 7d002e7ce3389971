// The build categories and build lists over small catalogues made for the test:
// their kind numbers are the test's own, not the game's.
#include "game/ui/map/build_lists.h"

#include <string>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/map/cells.h"
#include "game/world/census.h"
#include "game/sim/town/obj.h"
#include "game/core/map_tools.h"
#include "game/ui/menus/menu.h"
#include "game/ui/menus/menu_blocks.h"
#include "tests/support/harness.h"

namespace {
// Every test starts from blank kinds: SetUp clears build_table from 1 through last. It also sets
// adults to 10, so a kind with need_people 99 stays out of reach while kinds with no need are
// listed.
class BuildLists : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    for (int k = 1; k <= build_table.last; ++k) blank_kind(k);
    adults = 10;
  }

  // A named, open kind of a category (build_category).
  tbuild& kind(int k, int category, const std::string& name = "") {
    // Starts from a blank kind and gives it a name ("KIND k" when none is given), a Japanese name,
    // a category and a 1 x 1 footprint. It returns a reference so a test can set one more field in
    // the same line, as in kind(2, ...).is_house = 1.
    tbuild& b = blank_kind(k);
    b.name = name.empty() ? "KIND " + std::to_string(k) : name;
    b.name_jp = "種類" + std::to_string(k);
    b.category = category;
    b.xw = b.yw = 1;
    return b;
  }

  // The building kinds a list shows, in order, and the captions of its other entries.
  static std::vector<int> kinds_in(int first, int last) {
    // Scans menu_table from first to last inclusive. Only captioned entries with cmd 1 are
    // building entries, and their arg is the kind number. Blank slots and entries with other
    // commands, such as back, are skipped.
    std::vector<int> out;
    for (int k = first; k <= last; ++k)
      if (!menu_table[k].caption.empty() && menu_table[k].cmd == 1) out.push_back(menu_table[k].arg);
    return out;
  }
  static std::string caption(int k) { return menu_table[k].caption; }
};

// A linear search; the lists under test hold a few dozen kinds at most.
bool contains(const std::vector<int>& v, int x) {
  for (int e : v)
    if (e == x) return true;
  return false;
}
}  // namespace

// Kinds 3 (one resident) and 2 (two residents) are houses, so they lead, fewest residents first,
// and plain kind 1 follows: {3, 2, 1}. Kind 4 waits on a population of 99 against 10 adults. Kind
// 120 lies past the kinds the HOUSE list reads, yet it is still in the count of 4.
TEST_F(BuildLists, HousesComeByResidentsThenTheRestByKindNumber) {
  kind(1, build_category::home_or_storage);
  kind(2, build_category::home_or_storage).is_house = 1;
  build_table[2].residents = 2;
  kind(3, build_category::home_or_storage).is_house = 1;
  build_table[3].residents = 1;
  kind(4, build_category::home_or_storage).need_people = 99;  // not yet
  kind(120, build_category::home_or_storage);  // beyond the HOUSE list's kinds
  build_house_menu();
  EXPECT_EQ(kinds_in(800, 898), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(menu_table[899].cmd, menu_cmd::back);
  EXPECT_EQ(menu_table[899].menu_id, menu_id::house);
  EXPECT_EQ(menu_count_house, 2 + 1 + 1);  // category 1 at any kind number, population reached
}

TEST_F(BuildLists, TwentyHouseKindsSplitOffTheStorages) {
  struct row {
    int kinds;
    bool split;
  };
  // The rows share one table because SetUp runs once. The second row rewrites kinds 1 to 19
  // through kind(), which blanks each first, and adds kind 20.
  for (const row r : {row{19, false}, row{20, true}}) {
    SCOPED_TRACE(r.kinds);
    for (int k = 1; k <= r.kinds; ++k) kind(k, build_category::home_or_storage);
    build_table[5].sub_list = storage_sub_list::farm;
    build_table[6].sub_list = storage_sub_list::ranch;
    build_house_menu();
    const std::vector<int> listed = kinds_in(800, 898);
    // At 20 kinds the first two entries become the FARM STORAGE and RANCH STORAGE sub-lists, and
    // kinds 5 and 6 leave the main list. At 19 they stay in it.
    EXPECT_EQ(caption(800) == "FARM STORAGE", r.split);
    EXPECT_EQ(caption(801) == "RANCH STORAGE", r.split);
    EXPECT_EQ(contains(listed, 5), !r.split);
    EXPECT_EQ(contains(listed, 6), !r.split);
    build_farm_storage_menu();
    build_ranch_storage_menu();
    // Whether or not the HOUSE list splits, each storage list holds only the kind with its
    // sub_list value.
    EXPECT_EQ(kinds_in(600, 698), std::vector<int>{5});
    EXPECT_EQ(kinds_in(700, 798), std::vector<int>{6});
  }
}

TEST_F(BuildLists, FieldKindsSpillIntoStorageAreaAndFarmFieldLists) {
  struct row {
    int kinds;
    bool storage_entry, farm_entry;
  };
  // Up to 19 ground-work kinds stay in one list. At 20 a STORAGE AREA entry takes slot 900. From
  // 26, but not at 25, FARM FIELD also takes 901.
  for (const row r : {row{19, false, false}, row{20, true, false}, row{25, true, false}, row{26, true, true}}) {
    SCOPED_TRACE(r.kinds);
    // The table is blanked on each row so that each row holds exactly r.kinds ground-work kinds,
    // plus the fruit tree set below.
    for (int k = 1; k <= build_table.last; ++k) blank_kind(k);
    for (int k = 1; k <= r.kinds; ++k) kind(k, build_category::ground_work);
    // These three kinds are the ones the list sorts and splits out: kind 1 by its STORAGE AREA
    // name, kind 2 by its farmer job, kind 3 by the fruit tree category.
    kind(1, build_category::ground_work, "WOOD STORAGE AREA");
    kind(2, build_category::ground_work).work_job = job_id::farmer;  // a farmer's field
    kind(3, build_category::fruit_tree);  // a fruit tree
    build_field_menu();
    const std::vector<int> listed = kinds_in(900, 998);
    EXPECT_EQ(caption(900) == "STORAGE AREA", r.storage_entry);
    EXPECT_EQ(caption(901) == "FARM FIELD", r.farm_entry);
    EXPECT_EQ(contains(listed, 1), !r.storage_entry);
    EXPECT_EQ(contains(listed, 2), !r.farm_entry);
    // Storage areas first, then farmer fields, then fruit trees, then the rest.
    if (!r.storage_entry) {
      EXPECT_EQ(listed.front(), 1);
    }
    if (!r.farm_entry) {
      // With the STORAGE AREA entry present, kind 1 has left the list and the farmer field leads
      // at index 0. Without it, the field follows kind 1 at index 1.
      EXPECT_EQ(listed[r.storage_entry ? 0 : 1], 2);
    }
    build_storage_area_menu();
    build_farm_field_list_menu();
    // Each sub-list holds only its own kind, whichever row split the main list.
    EXPECT_EQ(kinds_in(500, 598), std::vector<int>{1});
    EXPECT_EQ(kinds_in(1300, 1349), std::vector<int>{2});
  }
}

// Kind 7 has no event need. Kind 8 waits on event 3. Before event 3 only 7 is listed, at 1800, and
// marked as not seen built.
TEST_F(BuildLists, AnEventBuildingStandsOnceAndReturnsWhenDestroyed) {
  kind(7, build_category::monument);
  kind(8, build_category::monument).need_event = 3;  // its request not accepted
  build_event_list_menu();
  EXPECT_EQ(kinds_in(1800, 1898), std::vector<int>{7});
  EXPECT_EQ(menu_count_event, 1);
  EXPECT_EQ(menu_table[1800].seen_build, 0);

  my.event_state[3] = 2;  // accepted and done
  // Once kind 7 stands, with build_count 1, and event 3 is done, only kind 8 is listed.
  const int standing = place_building(7, 50, 50);
  my.build_count[7] = 1;
  build_event_list_menu();
  EXPECT_EQ(kinds_in(1800, 1898), std::vector<int>{8});

  // build_count[7] stays 1, so kind 7 returns because no kind 7 building stands any more.
  remove_obj(standing);
  build_event_list_menu();
  EXPECT_EQ(kinds_in(1800, 1898), (std::vector<int>{7, 8}));
}

// With only a CENTER kind, FIELD, CENTER, DESTROY and Back are shown, and 41 and 45 are blank for
// the empty lists. Creative mode fills every slot from 40 to 47.
TEST_F(BuildLists, CategoryMenuFollowsTheCountsOrShowsAllWhenCreative) {
  kind(1, build_category::gathering_centre);  // a CENTER kind only
  // The list builders run first because the categories menu reads the counts they leave, such as
  // menu_count_house. Built alone, it would see stale counts.
  for (auto build : {build_house_menu, build_field_menu, build_center_menu, build_factory_menu, build_event_list_menu,
                     build_public_list_menu, build_build_categories_menu})
    build();
  EXPECT_EQ(caption(40), "FIELD");
  EXPECT_EQ(caption(41), "");
  EXPECT_EQ(caption(42), "CENTER");
  EXPECT_EQ(caption(45), "");
  EXPECT_EQ(caption(46), "DESTROY");
  EXPECT_EQ(caption(47), ">Back");

  creative_mode = 1;
  build_build_categories_menu();
  for (int k = 40; k <= 47; ++k) EXPECT_FALSE(caption(k).empty()) << k;
}

// Kind 9 has never been built (build_count 0) and drags an area. Choosing entry 800 closes the
// menu and selects kind 9. It marks the kind chosen with build_count -1, arms the house tool and
// turns on rectangle mode from area_drag.
TEST_F(BuildLists, ChoosingANeverBuiltKindArmsTheToolAndMarksItChosen) {
  kind(9, build_category::home_or_storage).area_drag = 1;
  build_house_menu();
  my.build_count[9] = 0;
  menu_no = menu_id::house;
  on_house_menu(800);
  EXPECT_EQ(menu_no, menu_id::none);
  EXPECT_EQ(sel_build, 9);
  EXPECT_EQ(my.build_count[9], -1);
  EXPECT_EQ(tool_mode, map_tool::place_house);
  EXPECT_EQ(tool_active, 1);
  EXPECT_EQ(rect_mode, 1);
}

// Kinds 10 to 80 are 71 food stores. The food shop range 1350 to 1398 has 49 slots, so kinds 10 to
// 58 fill it and kind 59 is the first logged as not listed. Entry 1399 stays the back entry. The
// three farmer fields stay within 1300 to 1349.
TEST_F(BuildLists, FullListsStopBeforeTheirBackAndKeepToTheirRange) {
  for (int k = 1; k <= 3; ++k) kind(k, build_category::ground_work).work_job = job_id::farmer;
  for (int k = 10; k <= 80; ++k) kind(k, build_category::workshop).food_store = 1;
  my.player_id = developer_code();
  build_farm_field_list_menu();
  build_food_shop_menu();
  EXPECT_EQ(kinds_in(1300, 1349), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(kinds_in(1350, 1398).size(), 49u);
  EXPECT_EQ(menu_table[1399].cmd, menu_cmd::back);
  EXPECT_TRUE(log_has("not listed: kind 59"));
}
