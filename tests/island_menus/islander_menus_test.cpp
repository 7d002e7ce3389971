// The menus a click on an islander, an item, a chest or a destroy rectangle
// opens: what they offer by the islander's state, what each item does, what a
// chest gives, and that a menu whose islander or building has gone refuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/effects/effect_kinds.h"
#include "game/core/hint_topics.h"
#include "game/map/cells.h"
#include "game/map/world_view.h"
#include "game/sim/work/tools.h"
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/world/work_states.h"
#include "game/ui/map/build_lists.h"
#include "game/ui/map/map_cursor.h"
#include "game/core/map_tools.h"
#include "game/ui/menus/menu.h"
#include "game/ui/map/world_layers.h"
#include "tests/island_menus/menus.h"
#include "tests/support/harness.h"

using island_menus::click;
using island_menus::shown_captions;
using island_menus::shown_entry;
using strings = std::vector<std::string>;

namespace {
// Fixture for the menus opened on an islander, an item, a chest, a destroy rectangle or a ruin.
// Tests click by caption and check the menu number, the armed map tool and the selection
// afterwards.
class IslanderMenus : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    use_stand_ins();
    my.game_state = 2;
  }
  // Counts live loose things (tick at least 1) of one item kind, over slots 1 to thing.last.
  int things_of(int item) const {
    int n = 0;
    for (int t = 1; t <= thing.last; ++t)
      if (thing[t].tick >= 1 && thing[t].item == item) ++n;
    return n;
  }
  // Every thing slot taken by a loose thing that is never recycled.
  void fill_thing_table() {
    for (int t = 1; t <= thing.last; ++t) {
      thing[t].tick = 1;
      thing[t].item = 1;
      thing[t].name = "Wood";
      thing[t].carrier = 1;
    }
  }
  // Sets sel_man before opening the islander menu, the same order every islander menu open in this
  // file keeps.
  void open_for(int m) {
    sel_man = m;
    open_menu(menu_id::islander);
  }
};

TEST_F(IslanderMenus, ActionsByTheIslandersState) {
  // A school for the "child at school" row, whose work points at it.
  const int school = place_building(kind_named("School"), 50, 50);
  struct row {
    const char* who;
    int age, job, work, dead;
    strings captions;
    bool locked;
  };
  // Each row lists the captions expected. Only an adult with a job gets the release entry, a body
  // gets only "to Bury", and only the schooled child's ACTION is locked.
  const row rows[] = {
      {"adult with a job", 30, job_id::lumber_jack, 0, 0, {"ACTION", "return to FreeMan", ">Back"}, false},
      {"free adult", 30, job_id::free_man, 0, 0, {"ACTION", ">Back"}, false},
      {"child at school", 8, job_id::free_man, school, 0, {"ACTION", ">Back"}, true},
      {"child without school", 8, job_id::free_man, 0, 0, {"ACTION", ">Back"}, false},
      {"body", 40, job_id::lumber_jack, 0, 1, {"to Bury", ">Back"}, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.who);
    const int m = place_man(60, 60, {.age = r.age, .job = r.job, .work = r.work});
    man[m].dead = r.dead;
    open_for(m);
    EXPECT_EQ(shown_captions(), r.captions);
    // For every row a right click runs entry 1113.
    EXPECT_EQ(menu_back_entry, 1113) << "a right click leaves";
    if (r.dead == 0) {
      // Entry 1110 is ACTION. It has state 1 and the sub line "goint to School" only for the child
      // at school, and height 50 in every living row.
      EXPECT_EQ(menu_table[1110].state, r.locked ? 1 : 0);
      EXPECT_EQ(menu_table[1110].sub, r.locked ? "goint to School" : "");
      EXPECT_EQ(menu_table[1110].h, 50);
    }
    // Clearing the islander keeps each row from seeing the one before.
    man.clear(m);
  }
}

TEST_F(IslanderMenus, ReleaseGatherAndBury) {
  const int m = place_man(60, 60, {.age = 30, .job = job_id::stone_mason});
  open_for(m);
  click("return to FreeMan");
  EXPECT_EQ(menu_no, menu_id::job_change);
  EXPECT_EQ(shown_captions(), (strings{"NO", "OK,Be FreeMan", ">Back"}));
  // "NO" returns to the islander menu without changing the job.
  click("NO");
  EXPECT_EQ(menu_no, menu_id::islander);
  EXPECT_EQ(man[m].job, job_id::stone_mason);
  click("return to FreeMan");
  // "OK,Be FreeMan" makes him a free man and reopens the islander menu, which then drops the
  // release entry.
  click("OK,Be FreeMan");
  EXPECT_EQ(man[m].job, job_id::free_man);
  EXPECT_EQ(menu_no, menu_id::islander);
  EXPECT_EQ(shown_captions(), (strings{"ACTION", ">Back"}));

  struct order {
    const char* caption;
    int mode;
  };
  // Each gather caption arms the map tool with its own mode and closes the menu.
  for (const order o : {order{"Get Grass", map_tool::gather_grass}, order{"Get Wood", map_tool::gather_wood},
                        order{"Get Stone", map_tool::gather_stone}, order{"Get Herb", map_tool::gather_herbs},
                        order{"Get Mushroom", map_tool::gather_mushrooms}, order{"Get ALL", map_tool::gather_all}}) {
    SCOPED_TRACE(o.caption);
    open_for(m);
    click("ACTION");
    ASSERT_EQ(menu_no, menu_id::gather_orders);
    // sel_build is set to 7 first so the test can see the order reset it to 0. sel_man is kept so
    // the next map click is for this islander.
    sel_build = 7;
    click(o.caption);
    EXPECT_EQ(menu_no, menu_id::none);
    EXPECT_EQ(tool_active, 1);
    EXPECT_EQ(tool_mode, o.mode);
    EXPECT_EQ(sel_build, 0);
    EXPECT_EQ(sel_man, m);
  }
  open_for(m);
  click("ACTION");
  // Back from the gather orders returns to the islander menu. Back from there closes it and sets
  // both sel_man and sel_build to -1.
  click(">Back");
  EXPECT_EQ(menu_no, menu_id::islander);
  click(">Back");
  EXPECT_EQ(menu_no, menu_id::none);
  EXPECT_EQ(sel_man, -1);
  EXPECT_EQ(sel_build, -1);

  man[m].dead = 1;
  open_for(m);
  // "to Bury" arms the bury tool with the grave as the kind to place.
  click("to Bury");
  EXPECT_EQ(menu_no, menu_id::none);
  EXPECT_EQ(tool_active, 1);
  EXPECT_EQ(tool_mode, map_tool::bury);
  EXPECT_EQ(sel_build, build_kind::grave);
}

TEST_F(IslanderMenus, AMenuWhoseIslanderIsGoneRefuses) {
  struct row {
    const char* what;
    int menu;
    const char* caption;
    void (*change)(int m);
  };
  // Each change is applied after the entry was found but before it runs, so the menu was built for
  // a valid islander. "buried already" revives a body whose bury entry is shown.
  const row rows[] = {
      {"died", menu_id::islander, "ACTION", [](int m) { man[m].dead = 1; }},
      {"taken by the UFO", menu_id::islander, "return to FreeMan", [](int m) { man[m].away = 1; }},
      {"record cleared", menu_id::gather_orders, "Get Wood", [](int m) { man.clear(m); }},
      {"died before the release", menu_id::job_change, "OK,Be FreeMan", [](int m) { man[m].dead = 1; }},
      {"buried already", menu_id::islander, "to Bury", [](int m) { man[m].dead = 0; }},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    const int m = place_man(60, 60, {.age = 30, .job = job_id::lumber_jack});
    // The bury row needs a dead islander when the menu opens, or "to Bury" would not be offered.
    if (std::string(r.caption) == "to Bury") man[m].dead = 1;
    sel_man = m;
    open_menu(r.menu);
    const int k = shown_entry(r.caption);
    ASSERT_GE(k, 0);
    r.change(m);
    // Sounds are forgotten first, so no.wav can only come from this command.
    forget_sounds();
    run_menu_command(k);
    // Every refusal sounds no.wav, drops the islander selection, closes the menu and arms no tool.
    EXPECT_TRUE(heard("no.wav"));
    EXPECT_EQ(sel_man, -1);
    EXPECT_EQ(menu_no, menu_id::none);
    EXPECT_EQ(tool_active, 0);
    man.clear(m);
  }
}

TEST_F(IslanderMenus, ANewPlayersGatherOrderReachesTheIslander) {
  // A block of tree cells east of the islander gives the wood order something to gather.
  load_ascii_map({"TTT", "TTT"}, 70, 60);
  const int m = place_man(66, 61, {.age = 25});
  open_for(m);
  click("ACTION");
  click("Get Wood");
  // The next map click marks the cell he gathers around.
  place_camera(70, 60, 16);
  // The mouse is put over cell (71, 60) with the camera placed, and update_map_cursor handles that
  // as the map click the order waits for.
  mouse_x = cell_canvas_x(71);
  mouse_y = cell_canvas_y(60);
  MOUSE_ON = 1;
  update_map_cursor();
  // The order makes him a lumber jack gathering around (71, 60) with radius 2, disarms the tool
  // and logs the order under his name.
  EXPECT_EQ(man[m].job, job_id::lumber_jack);
  EXPECT_EQ(man[m].work, work_state::gather);
  EXPECT_EQ(man[m].work_cx, 71);
  EXPECT_EQ(man[m].work_cy, 60);
  EXPECT_EQ(man[m].work_r, 2);
  EXPECT_EQ(tool_active, 0);
  EXPECT_TRUE(log_has("M" + std::to_string(m) + " < get wood order"));
}

// ---- Items -------------------------------------------------------------------------------

TEST_F(IslanderMenus, TheItemListShowsAtMost27HeldKinds) {
  my.item_held[100] = 2;
  my.item_held[153] = 1;  // seeds: used on the map
  open_menu(menu_id::use_item);
  EXPECT_EQ(shown_captions(), (strings{"Longevity Secrets", "Tree seeds", ">Back"}));
  // Entry 2600 is the first held kind: command 1 with argument 100 and align 1. The seeds entry
  // gets command 3, the map-use command.
  EXPECT_EQ(menu_table[2600].cmd, 1);
  EXPECT_EQ(menu_table[2600].arg, 100);
  EXPECT_EQ(menu_table[2600].align, 1);
  EXPECT_EQ(menu_table[2601].cmd, 3);

  // Forty held kinds of use_kind 2 are listed in kind order, and the list stops at 27: entry 2626
  // holds kind 27, and Back is entry 2699.
  for (int k = 1; k <= 40; ++k) {
    item_table[k].use_kind = 2;
    my.item_held[k] = 1;
  }
  open_menu(menu_id::use_item);
  EXPECT_EQ(shown_captions().size(), 28u) << "27 kinds and Back";
  EXPECT_EQ(menu_table[2626].arg, 27);
  EXPECT_EQ(menu_back_entry, 2699);
}

TEST_F(IslanderMenus, ItemCommandsArmThePickOrTheMap) {
  my.item_held[100] = 1;
  my.item_held[153] = 1;
  open_menu(menu_id::use_item);
  // A kind used on an islander sets item_pick and waits for an islander click (pick_man_mode 1),
  // with the menu closed.
  click("Longevity Secrets");
  EXPECT_EQ(item_pick, 100);
  EXPECT_EQ(pick_man_mode, 1);
  EXPECT_EQ(menu_no, menu_id::none);
  pick_man_mode = 0;
  open_menu(menu_id::use_item);
  // Seeds arm the spread-item map tool instead.
  click("Tree seeds");
  EXPECT_EQ(item_pick, 153);
  EXPECT_EQ(tool_active, 1);
  EXPECT_EQ(tool_mode, map_tool::spread_item);
  open_menu(menu_id::use_item);
  // Back clears item_pick and goes to the main menu, with held_item_kinds counted as 2. With
  // ui_icon_style 1, Back closes the menu instead.
  click(">Back");
  EXPECT_EQ(item_pick, 0);
  EXPECT_EQ(held_item_kinds, 2);
  EXPECT_EQ(menu_no, menu_id::main_menu);
  my.ui_icon_style = 1;
  open_menu(menu_id::use_item);
  click(">Back");
  EXPECT_EQ(menu_no, menu_id::none);
}

TEST_F(IslanderMenus, EachItemEffectOnTheIslander) {
  struct row {
    int item;
    int age, stomach, intel;
    const char* log;
    int variant;
    const char* sound;
    void (*check)(const tman& p, int life_bonus_before);
  };
  // Worked numbers from the rows: age 20 plus 15 gives 35, age 10 minus 15 stops at 0, stomach 30
  // plus 50 gives 80, and intelligence 95 plus 10 stops at 99.
  const row rows[] = {
      {100, 20, 50, 0, "The lifetime of M{} has been extended by 10 years!", 0, "kaifuku2.wav",
       [](const tman& p, int b) { EXPECT_EQ(p.life_bonus, b + 10); }},
      {105, 20, 50, 0, "M{} was 15 years old in a moment!", 1, "down2.wav",
       [](const tman& p, int) { EXPECT_EQ(p.age, 35); }},
      {106, 10, 50, 0, "M{} turned 15 years old in a moment!", 2, "kaifuku2.wav",
       [](const tman& p, int) { EXPECT_EQ(p.age, 0) << "not below 0"; }},
      {107, 20, 50, 0, "M{} had 25% increase in moving speed and 10 year decrease in life", 3, "fast.wav",
       [](const tman& p, int b) {
         EXPECT_EQ(p.life_bonus, b - 10);
         EXPECT_EQ(p.speed, 1);
       }},
      {108, 20, 50, 0, "M{} had 50% increase in moving speed and 20 year decrease in life", 3, "fast.wav",
       [](const tman& p, int b) {
         EXPECT_EQ(p.life_bonus, b - 20);
         EXPECT_EQ(p.speed, 2);
       }},
      {109, 20, 50, 0, "M{}reduced the moving speed by 25%, and the belly decreased slowly", 1, "down2.wav",
       [](const tman& p, int) { EXPECT_EQ(p.speed, -1); }},
      {110, 20, 30, 0, "The stomach of M{} has recovered 50!", 4, "kaifuku2.wav",
       [](const tman& p, int) { EXPECT_EQ(p.stomach, 80); }},
      {112, 20, 50, 95, "The intelligence of M{}was10 rise > 99", 5, "kaifuku2.wav",
       [](const tman& p, int) { EXPECT_EQ(p.intel, 99) << "intelligence stays in its range"; }},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.item);
    const int m = place_man(60, 60, {.age = r.age});
    man[m].stomach = r.stomach;
    man[m].intel = r.intel;
    const int bonus = man[m].life_bonus;
    my.item_held[r.item] = 2;
    item_pick = r.item;
    sel_man = m;
    open_menu(menu_id::use_confirm);
    EXPECT_EQ(shown_captions(), (strings{"USE OK", "USE No....", ">Back"}));
    forget_sounds();
    // Earlier calls are forgotten so exactly one screen effect is left to check.
    forget_calls();
    click("USE OK");
    r.check(man[m], bonus);
    std::string line = r.log;
    // The "{}" in the expected line is replaced by the islander's index, as the log names him "M"
    // plus the index.
    line.replace(line.find("{}"), 2, std::to_string(m));
    EXPECT_TRUE(log_has(line)) << line;
    // The newest log entry is tied to the islander and coloured aqua.
    EXPECT_EQ(msg_log[0].man, m);
    EXPECT_EQ(msg_log[0].color, message_color_code("aqua"));
    EXPECT_TRUE(heard(r.sound));
    ASSERT_EQ(screen_effects().size(), 1u);
    EXPECT_EQ(screen_effects()[0].kind, effect::item_sparkles);
    // The one sparkles effect carries the row's variant in x, 0 in y and the islander index as
    // text.
    EXPECT_EQ(screen_effects()[0].x, r.variant);
    EXPECT_EQ(screen_effects()[0].y, 0);
    EXPECT_EQ(screen_effects()[0].text, std::to_string(m));
    // Exactly one of the two held items is spent, the pick is cleared and the islander menu
    // reopens.
    EXPECT_EQ(my.item_held[r.item], 1);
    EXPECT_EQ(item_pick, 0);
    EXPECT_EQ(menu_no, menu_id::islander);
    man.clear(m);
    my.item_held[r.item] = 0;
  }
}

TEST_F(IslanderMenus, ItemUseGuards) {
  const int m = place_man(60, 60, {.age = 20});
  const int life = man[m].life_bonus;
  // None left: nothing used.
  my.item_held[100] = 0;
  item_pick = 100;
  sel_man = m;
  open_menu(menu_id::use_confirm);
  click("USE OK");
  EXPECT_TRUE(heard("no.wav"));
  EXPECT_EQ(man[m].life_bonus, life);
  EXPECT_EQ(my.item_held[100], 0);
  EXPECT_EQ(menu_no, menu_id::none);

  // The islander died while the question stood.
  my.item_held[100] = 1;
  item_pick = 100;
  sel_man = m;
  open_menu(menu_id::use_confirm);
  man[m].dead = 1;
  click("USE OK");
  EXPECT_EQ(my.item_held[100], 1);
  EXPECT_EQ(man[m].life_bonus, life);
  man[m].dead = 0;

  // An effect without a rule: spent, nothing more, the menu stays closed.
  item_table[100].use_value = 3;
  item_pick = 100;
  sel_man = m;
  open_menu(menu_id::use_confirm);
  forget_calls();
  click("USE OK");
  EXPECT_EQ(my.item_held[100], 0);
  EXPECT_TRUE(screen_effects().empty());
  EXPECT_EQ(menu_no, menu_id::none);

  // No: the next islander click picks again.
  my.item_held[100] = 1;
  item_pick = 100;
  sel_man = m;
  open_menu(menu_id::use_confirm);
  // "No" drops the islander but keeps pick_man_mode 1, so the next islander click picks again with
  // the item unspent.
  click("USE No....");
  EXPECT_EQ(sel_man, -1);
  EXPECT_EQ(pick_man_mode, 1);
  EXPECT_EQ(my.item_held[100], 1);
}

// ---- Treasure chests ---------------------------------------------------------------------

TEST_F(IslanderMenus, AChestWithGoodsPutsThemAroundItAndGoes) {
  const int c = place_building(build_kind::treasure_chest, 80, 40);
  obj[c].item[0] = 1;
  obj[c].item_num[0] = 5;
  const int cx = obj[c].cx;
  sel_obj = c;
  open_menu(menu_id::treasure);
  EXPECT_EQ(shown_captions(), (strings{"Open tresure chest", ">Back"}));
  click("Open tresure chest");
  // The 5 wood come out as five things within 32 of the chest's cx, and the chest goes: name
  // empty, cell flag 0, selection -1.
  EXPECT_EQ(things_of(1), 5);
  for (int t = 1; t <= thing.last; ++t) {
    if (thing[t].tick < 1) continue;
    EXPECT_LE(std::abs(thing[t].x - cx), 32) << "around the chest";
  }
  EXPECT_TRUE(obj[c].name.empty());
  EXPECT_EQ(map_d[80][40].flug, 0);
  EXPECT_EQ(sel_obj, -1);
  EXPECT_TRUE(heard("open_box.wav"));
  EXPECT_TRUE(heard("rare.wav"));
  EXPECT_TRUE(log_has("There were \"Wood\" in the treasure box!"));
  ASSERT_FALSE(effects().empty());
  // The starburst sits at the chest cell's centre, and my.x moves there too.
  EXPECT_EQ(effects()[0].kind, effect::starburst);
  EXPECT_EQ(effects()[0].x, cell_centre(80));
  EXPECT_EQ(effects()[0].y, cell_centre(40));
  EXPECT_EQ(my.x, cell_centre(80));
}

TEST_F(IslanderMenus, AChestStaysWithWhatCouldNotBePutDown) {
  const int c = place_building(build_kind::treasure_chest, 80, 40);
  obj[c].item[0] = 1;
  obj[c].item_num[0] = 5;
  fill_thing_table();
  sel_obj = c;
  open_menu(menu_id::treasure);
  click("Open tresure chest");
  // With no free thing slot, the chest keeps its kind and all 5 wood, logs "Item socket full" and
  // sounds no.wav.
  EXPECT_EQ(obj[c].build, build_kind::treasure_chest);
  EXPECT_EQ(obj[c].item_num[0], 5) << "nothing was lost";
  EXPECT_TRUE(log_has("Item socket full"));
  EXPECT_TRUE(heard("no.wav"));
}

TEST_F(IslanderMenus, AnEmptyChestGivesAUsableItemNowAndThen) {
  struct row {
    const char* what;
    int misses;  // draws of kind 0 (no name) before kind 100
    bool found;
  };
  // Draws of kind 0 are skipped as misses. Kind 100 is found on draw 995 but not on draw 996, so
  // an empty chest tries at most 995 draws.
  for (const row r : {row{"first draw", 0, true}, row{"draw 995", 994, true}, row{"draw 996", 995, false}}) {
    SCOPED_TRACE(r.what);
    const int c = place_building(build_kind::treasure_chest, 80, 40);
    my.item_held[100] = 0;
    my.item_book[100] = 3;
    // The hint is marked seen beforehand. A found item still shows it with kind 100 as its
    // argument.
    my.hint_seen[hint_topic::item_obtained] = 1;
    hint_open = 0;
    sel_obj = c;
    open_menu(menu_id::treasure);
    // The scripted draws are misses followed by kind 100, and they are cleared after each row with
    // calls and the log.
    std::deque<int> draws(static_cast<size_t>(r.misses), 0);
    draws.push_back(100);
    script_draws(draws);
    click("Open tresure chest");
    EXPECT_TRUE(obj[c].name.empty()) << "the chest goes in every case";
    EXPECT_EQ(my.item_held[100], r.found ? 1 : 0);
    EXPECT_EQ(my.item_book[100], r.found ? 4 : 3);
    EXPECT_EQ(log_has("....empty,sorry"), !r.found);
    if (r.found) {
      EXPECT_EQ(hint_arg1, 100);
      EXPECT_EQ(my.hint_seen[hint_topic::item_obtained], 1) << "shown again";
      EXPECT_EQ(effect_kinds(), (std::vector<int>{effect::dust, effect::dust, effect::rising_picture, effect::rising_flames}));
    }
    forget_calls();
    msg_log.reset_all();
    script_draws({});
  }
}

// ---- Destroy confirmation ------------------------------------------------------------------

TEST_F(IslanderMenus, DestroyConfirmation) {
  const int well = place_building(kind_named("Well"), 90, 50);
  // The destroy rectangle spans cells 89 to 91 by 49 to 51, which covers the well at (90, 50).
  select_build_kind(destroy_kind, map_tool::destroy);
  destroy_x1 = 89;
  destroy_x2 = 91;
  destroy_y1 = 49;
  destroy_y2 = 51;
  // tool_active is cleared before each open so the test can see the confirmation re-arm it.
  tool_active = 0;
  open_menu(menu_id::destroy_confirm);
  EXPECT_EQ(shown_captions(), (strings{"DESTROY OK", "DESTROY No....", ">Back"}));
  // "No" keeps the well and re-arms the destroy tool in rectangle mode with the menu closed.
  click("DESTROY No....");
  EXPECT_FALSE(obj[well].name.empty());
  EXPECT_EQ(sel_build, destroy_kind);
  EXPECT_EQ(tool_mode, map_tool::destroy);
  EXPECT_EQ(tool_active, 1);
  EXPECT_EQ(rect_mode, 1);
  EXPECT_EQ(menu_no, menu_id::none);

  tool_active = 0;
  open_menu(menu_id::destroy_confirm);
  // "OK" removes the well, clears its map cell and leaves the destroy tool armed.
  click("DESTROY OK");
  EXPECT_TRUE(obj[well].name.empty());
  EXPECT_EQ(map_d[90][50].flug, 0);
  EXPECT_EQ(tool_active, 1);
  EXPECT_EQ(destroy_drag_area, 4);
}

TEST_F(IslanderMenus, TheRuinMenuOnlyLeaves) {
  sel_ruin = 3;
  open_menu(menu_id::ruin);
  EXPECT_EQ(shown_captions(), (strings{">Back"}));
  // The ruin menu offers only Back, on an entry 180 wide. Running it clears sel_ruin to -1 and
  // closes the menu.
  EXPECT_EQ(menu_table[2509].w, 180);
  run_menu_command(menu_back_entry);
  EXPECT_EQ(sel_ruin, -1);
  EXPECT_EQ(menu_no, menu_id::none);
}
}  // namespace
