// Grade Up and the recipe change: what the building becomes, what it puts down
// around it, who leaves it, and that nothing changes when the goods cannot be
// put down.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/effects/effect_kinds.h"
#include "game/map/cells.h"
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/town/stores.h"
#include "game/ui/menus/facility_menus.h"
#include "game/ui/menus/menu.h"
#include "tests/island_menus/menus.h"
#include "tests/support/harness.h"

using island_menus::click;
using island_menus::shown_captions;
using island_menus::shown_entry;
using strings = std::vector<std::string>;

namespace {
// Item kind numbers as the tests use them: bread and wheat fill the bakers' first two slots, and
// croissant and milk are what the changed recipe presets.
constexpr int wheat = 6, bread = 13, croissant = 84, milk = 21;

// Fixture for the Grade Up and recipe-change commands. Each test builds one bakers through
// bakers(), selects it, and drives the menus by caption or by the entry index that shown_entry
// finds.
class GradeUp : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    use_stand_ins();
    my.game_state = 2;
    my.ark = 500;
  }
  // Counts loose things of one item kind that are live, meaning their tick is at least 1. Slots
  // run from 1 to thing.last inclusive, so slot 0 is never looked at.
  int things_of(int item) const {
    int n = 0;
    for (int t = 1; t <= thing.last; ++t)
      if (thing[t].tick >= 1 && thing[t].item == item) ++n;
    return n;
  }
  // Marks every thing slot live with one wood, so a put-down that needs a free slot finds none.
  // The no-room tests use it to check that a change which cannot place its goods leaves kind,
  // slots and worker as they were.
  void fill_thing_table() {
    for (int t = 1; t <= thing.last; ++t) {
      thing[t].tick = 1;
      thing[t].item = 1;
      thing[t].name = "Wood";
      thing[t].carrier = 1;
    }
  }
  // A Bread Bakers with a worker, 4 bread made and 3 wheat waiting.
  int bakers() {
    const int i = place_building(kind_named("Bread Bakers"), 60, 60);
    // Slot 0 holds the product and slot 1 the input. The change and Grade Up tests later check
    // which of the two is put down and which is lost.
    obj[i].item[0] = bread;
    obj[i].item_num[0] = 4;
    obj[i].item[1] = wheat;
    obj[i].item_num[1] = 3;
    // A nonzero link, so the tests can see both the recipe change and Grade Up reset it to 0.
    obj[i].link = 17;
    // The worker is tied to the building. Later tests compare his target with i to tell whether he
    // stayed or was released.
    worker_ = place_man(61, 61, {.age = 30, .job = job_id::free_man, .work = i});
    // Milk Storage built is what lets the croissant recipe appear in the list; see the captions
    // expected in the first test.
    my.build_count[kind_named("Milk Storage")] = 1;
    my.build_count[kind_named("Wheat Storage")] = 1;  // the bakers' own prerequisite
    return i;
  }
  // Index of the bakers' worker, set by bakers(); it stays 0 until that is called.
  int worker_ = 0;
};

TEST_F(GradeUp, TheRecipeListOffersTheGroupsOpenKinds) {
  const int i = bakers();
  sel_obj = i;
  open_menu(menu_id::production);
  click("Change recipi");
  ASSERT_EQ(menu_no, menu_id::recipes);
  // Croissant needs Milk Storage (built), Sandwich Egg Storage and CornBread Corn Storage (not).
  EXPECT_EQ(shown_captions(), (strings{"Bread Bakers", "Bakers (Croissant)", ">Back"}));
  // Entry 1120 is the first shown entry, the building's present kind. The entry after it, 1121, is
  // the croissant alternative checked below.
  EXPECT_EQ(menu_table[1120].color, 1) << "the present kind";
  const tmenu& c = menu_table[1121];
  // The alternative's unlock price is copied from kind 350's catalogue price, and the entry is
  // open (state 0).
  EXPECT_EQ(c.unlock_price, build_table[350].price);
  EXPECT_EQ(c.price_text, "Ark-5");
  EXPECT_EQ(c.state, 0);
  EXPECT_EQ(c.color, 2) << "affordable";
  EXPECT_EQ(c.h, 40);
  // Building Egg Storage opens one more alternative, so the reopened list grows from three
  // captions to four.
  my.build_count[kind_named("Egg Storage")] = 1;
  open_menu(menu_id::recipes);
  EXPECT_EQ(shown_captions().size(), 4u);
  click(">Back");
  EXPECT_EQ(menu_no, menu_id::production);
}

TEST_F(GradeUp, ChangingTheRecipePutsTheProductDownAndPresetsTheSlots) {
  const int i = bakers();
  const int cx = obj[i].cx;
  // Marks kind 350 as opened before the change, as every recipe-change test here does.
  my.build_open[350] = 1;
  sel_obj = i;
  open_menu(menu_id::recipes);
  // Clicking the present kind leaves the recipe list open and starts no confirmation.
  click("Bread Bakers");
  EXPECT_EQ(menu_no, menu_id::recipes) << "the present kind changes nothing";
  click("Bakers (Croissant)");
  ASSERT_EQ(menu_no, menu_id::recipe_confirm);
  EXPECT_EQ(shown_captions(), (strings{"Change to Bakers (Croissant)", "No....", ">Back"}));
  // "No...." goes back to the list and clears recipe_pick to 0.
  click("No....");
  EXPECT_EQ(menu_no, menu_id::recipes);
  EXPECT_EQ(command_menus.recipe_pick, 0);
  click("Bakers (Croissant)");
  click("Change to Bakers (Croissant)");

  // Kind 350 is Bakers (Croissant). Both names become the kind's caption followed by the building
  // index.
  EXPECT_EQ(obj[i].build, 350);
  EXPECT_EQ(obj[i].name, "Bakers (Croissant)" + std::to_string(i));
  EXPECT_EQ(obj[i].name_j, "パン屋(クロワッサン)" + std::to_string(i));
  // The 4 bread in slot 0 come out as four loose things, each within 32 of the building's cx.
  EXPECT_EQ(things_of(bread), 4);
  for (int t = 1; t <= thing.last; ++t)
    if (thing[t].tick >= 1) {
      EXPECT_LE(std::abs(thing[t].x - cx), 32);
    }
  EXPECT_EQ(things_of(wheat), 0) << "the inputs are reset, not put down";
  // After the change, slot 0 holds the new product, slot 1 keeps wheat and slot 3 expects milk,
  // with every count at 0.
  const std::vector<int> kinds{croissant, wheat, 0, milk, 0, 0, 0, 0, 0, 0};
  for (int s = 0; s <= 9; ++s) {
    EXPECT_EQ(obj[i].item[s], kinds[static_cast<size_t>(s)]) << s;
    EXPECT_EQ(obj[i].item_num[s], 0) << s;
  }
  EXPECT_EQ(obj[i].link, 0);
  EXPECT_EQ(man[worker_].target, i) << "the worker stays";
  EXPECT_TRUE(log_has("A new Bakers (Croissant)" + std::to_string(i) + " opened!"));
  // A successful change raises exactly one gold fountain effect and returns to the production
  // menu.
  EXPECT_EQ(effect_kinds(), (std::vector<int>{effect::gold_fountain}));
  EXPECT_EQ(menu_no, menu_id::production);
}

// With the thing table full, the bakers keeps its kind and its 4 bread and 3 wheat, and the
// refusal sounds no.wav and logs a message.
TEST_F(GradeUp, ARecipeChangeWithoutRoomChangesNothing) {
  const int i = bakers();
  my.build_open[350] = 1;
  fill_thing_table();
  sel_obj = i;
  open_menu(menu_id::recipes);
  click("Bakers (Croissant)");
  click("Change to Bakers (Croissant)");
  EXPECT_EQ(obj[i].build, kind_named("Bread Bakers"));
  EXPECT_EQ(obj[i].item_num[0], 4);
  EXPECT_EQ(obj[i].item_num[1], 3);
  EXPECT_TRUE(heard("no.wav"));
  EXPECT_TRUE(log_has("There is no room to put the goods down"));
}

TEST_F(GradeUp, AHiddenKindStillNamesTheBuilding) {
  const int i = bakers();
  my.build_open[350] = 1;
  sel_obj = i;
  open_menu(menu_id::recipes);
  click("Bakers (Croissant)");
  // The refill on the change hides the kind (its prerequisite forgotten).
  build_table[350].name.clear();
  build_table[350].name_jp.clear();
  my.build_count[kind_named("Milk Storage")] = 0;
  click("Change to Bakers (Croissant)");
  EXPECT_EQ(obj[i].name, build_table[350].base_name + std::to_string(i));
  EXPECT_NE(obj[i].name, std::to_string(i));
}

TEST_F(GradeUp, GradeUpLeavesASiteOfTheNewKind) {
  const int i = bakers();
  // Grade Up goes to the kind named by upgrade_to. Its needed event and its open flag are set so
  // the entry shows.
  const int up = build_table[obj[i].build].upgrade_to;
  my.event_state[build_table[up].need_event] = 1;
  my.build_open[up] = 1;
  obj[i].item[2] = 1;  // wood kept in a spare slot goes out too
  obj[i].item_num[2] = 2;
  sel_obj = i;
  open_menu(menu_id::production);
  const int k = shown_entry("Grade Up");
  ASSERT_GE(k, 0);
  run_menu_command(k);

  // The building becomes an unfinished site of the new kind: done, stage, build_exp and link are
  // all 0.
  EXPECT_EQ(obj[i].build, up);
  EXPECT_EQ(obj[i].done, 0);
  EXPECT_EQ(obj[i].stage, 0);
  EXPECT_EQ(obj[i].build_exp, 0);
  EXPECT_EQ(obj[i].link, 0);
  EXPECT_EQ(obj[i].name, build_table[up].name + std::to_string(i));
  // Slots 0 to 4 take the new kind's material list (sozai), and all ten counts start at 0.
  for (int s = 0; s <= 4; ++s) EXPECT_EQ(obj[i].item[s], build_table[up].sozai[static_cast<size_t>(s)]) << s;
  for (int s = 0; s <= 9; ++s) EXPECT_EQ(obj[i].item_num[s], 0) << s;
  // The product (4 bread) and the wood kept in slot 2 (2) are put down, while the wheat input is
  // dropped.
  EXPECT_EQ(things_of(bread), 4);
  EXPECT_EQ(things_of(1), 2);
  EXPECT_EQ(things_of(wheat), 0) << "the first input is lost";
  // The worker is released (target 0). The map cell still belongs to building i, and the menu
  // closes with the selection cleared.
  EXPECT_EQ(man[worker_].target, 0);
  EXPECT_EQ(map_d[60][60].flug, i);
  EXPECT_EQ(menu_no, menu_id::none);
  EXPECT_EQ(sel_obj, -1);
  EXPECT_TRUE(heard("put_house.wav"));
}

// Without room, Grade Up changes nothing: the kind stays, done stays 1, the bread stays in its
// slot, the worker stays and the production menu stays open.
TEST_F(GradeUp, GradeUpWithoutRoomChangesNothing) {
  const int i = bakers();
  const int up = build_table[obj[i].build].upgrade_to;
  my.event_state[build_table[up].need_event] = 1;
  my.build_open[up] = 1;
  fill_thing_table();
  sel_obj = i;
  open_menu(menu_id::production);
  run_menu_command(shown_entry("Grade Up"));
  EXPECT_EQ(obj[i].build, kind_named("Bread Bakers"));
  EXPECT_EQ(obj[i].done, 1);
  EXPECT_EQ(obj[i].item_num[0], 4);
  EXPECT_EQ(man[worker_].target, i) << "the worker stays";
  EXPECT_EQ(menu_no, menu_id::production);
}

TEST_F(GradeUp, AHousesResidentsLeaveAndTheWorkerFacilityDropsNothing) {
  const int small = kind_named("SMALL HOUSE"), brick = kind_named("BRICK HOUSE");
  // SMALL HOUSE is pointed at BRICK HOUSE, and the brick house's needed building is counted as
  // built.
  build_table[small].upgrade_to = brick;
  my.build_open[brick] = 1;
  my.build_count[build_table[brick].need_build] = 1;
  const int h = place_building(small, 60, 60);
  const int a = place_man(60, 61, {.home = h});
  const int b = place_man(60, 61, {.home = h});
  obj[h].item[4] = bread;
  obj[h].item_num[4] = 2;
  sel_obj = h;
  // A house's Grade Up is reached from the storage menu. It sends both residents out (house 0) and
  // puts down its 2 bread.
  open_menu(menu_id::storage);
  run_menu_command(shown_entry("Grade Up"));
  EXPECT_EQ(obj[h].build, brick);
  EXPECT_EQ(man[a].house, 0);
  EXPECT_EQ(man[b].house, 0);
  EXPECT_EQ(things_of(bread), 2);

  // The Mason Center's Grade Up comes from the worker-facility menu, and its 3 items of kind 2 are
  // not put down.
  my.culture_level = 2;
  const int mason = place_building(kind_named("Mason Center"), 80, 60);
  const int up = build_table[obj[mason].build].upgrade_to;
  my.build_open[up] = 1;
  obj[mason].item[0] = 2;
  obj[mason].item_num[0] = 3;
  sel_obj = mason;
  open_menu(menu_id::worker_facility);
  run_menu_command(shown_entry("Grade Up"));
  EXPECT_EQ(obj[mason].build, up);
  EXPECT_EQ(things_of(2), 0) << "the worker facility puts nothing down";
}
}  // namespace
