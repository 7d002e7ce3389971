// The facility menus of a building: which entries each shows by the building's
// state, hiring and laying off, automatic employment, the Station's load, the
// ranch's product levels and the balloon's refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/effects/effect_kinds.h"
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/town/stores.h"
#include "game/ui/menus/facility_menus.h"
#include "game/core/map_tools.h"
#include "game/ui/menus/menu.h"
#include "tests/island_menus/menus.h"
#include "tests/support/harness.h"
#include "tests/support/invariants.h"

using island_menus::click;
using island_menus::shown_captions;
using island_menus::shown_entry;
using strings = std::vector<std::string>;

namespace {
class FacilityMenus : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    use_stand_ins();
    my.game_state = 2;
  }
  // The selection is set before opening, because the entries are built for sel_obj when the menu
  // opens. For that reason the tests reopen the menu after every change of state.
  void open_for(int i, int menu) {
    sel_obj = i;
    open_menu(menu);
  }
  // Wood kept on the island (a Grade Up's first material).
  void stock_wood(int n) {
    // The area is placed at 20,20, clear of the buildings under test, and its item slot 1 gets n.
    const int area = place_building(kind_named("WOOD STORAGE AREA"), 20, 20);
    obj_item_add(area, 1, n);
  }
};

// Entries sit at fixed menu_table indexes: EMPLOY at 1400, Lay Off at 1401, and Back at 1419. A
// state of 1 means the entry is dimmed.
TEST_F(FacilityMenus, WorkerFacilityEntriesByState) {
  const int mason = kind_named("Mason Center");
  const int i = place_building(mason, 60, 60);
  open_for(i, menu_id::worker_facility);
  EXPECT_EQ(shown_captions(), (strings{"EMPLOY", "Lay Off", ">Back"}));
  EXPECT_EQ(menu_table[1400].state, 0);
  EXPECT_EQ(menu_table[1401].state, 1) << "nobody to lay off";
  EXPECT_EQ(menu_table[1400].w, 120);
  EXPECT_EQ(menu_table[1400].h, 50);
  EXPECT_EQ(menu_back_entry, 1419);

  // Full: EMPLOY dims.
  place_man(61, 60, {.job = job_id::stone_mason, .work = i});
  // Two stone masons fill the Mason Center, whose place count is set back to 2 later in this
  // document, so EMPLOY dims and Lay Off lights.
  place_man(61, 61, {.job = job_id::stone_mason, .work = i});
  open_for(i, menu_id::worker_facility);
  EXPECT_EQ(menu_table[1400].state, 1);
  EXPECT_EQ(menu_table[1401].state, 0);

  // A site: only the priority while it lacks builders.
  const int site = place_building(mason, 70, 60, {.finished = false});
  open_for(site, menu_id::worker_facility);
  EXPECT_EQ(shown_captions(), (strings{"Give priority this build", ">Back"}));
  place_man(71, 60, {.job = job_id::carpenter, .work = site});
  place_man(71, 61, {.job = job_id::carpenter, .work = site});
  open_for(site, menu_id::worker_facility);
  EXPECT_EQ(shown_captions(), (strings{">Back"}));
}

TEST_F(FacilityMenus, GradeUpEntryNeedsCultureTheUnlockAndTheFirstMaterial) {
  const int i = place_building(kind_named("Mason Center"), 60, 60);
  // The upgrade counts only when its kind has a price above 0.
  const int ex = build_table[build_table[obj[i].build].upgrade_to].price > 0 ? build_table[obj[i].build].upgrade_to : 0;
  ASSERT_GT(ex, 0);
  open_for(i, menu_id::worker_facility);
  EXPECT_LT(shown_entry("Grade Up"), 0) << "culture level 2 first";

  my.culture_level = 2;
  open_for(i, menu_id::worker_facility);
  const int k = shown_entry("Grade Up");
  ASSERT_EQ(k, 1403);
  const tmenu& e = menu_table[k];
  EXPECT_EQ(e.arg, ex);
  // Until the kind is opened, the entry shows the upgrade's price as an unlock price with a bulb
  // icon, and it stays dim without Ark.
  EXPECT_EQ(e.unlock_price, build_table[ex].price);
  EXPECT_EQ(e.price_text, "Ark-" + std::to_string(build_table[ex].price));
  EXPECT_EQ(e.icon, "icon_denkyuu.bmp");
  EXPECT_EQ(e.state, 1) << "no Ark";
  EXPECT_EQ(e.help, "Need > Wood x2 , Brick x2");

  my.ark = 100;
  open_for(i, menu_id::worker_facility);
  EXPECT_EQ(menu_table[k].state, 1) << "no wood anywhere";
  // Three wood covers the Wood x2 named in the help, so the entry lights even though no brick is
  // kept.
  stock_wood(3);
  open_for(i, menu_id::worker_facility);
  EXPECT_EQ(menu_table[k].state, 0);
  EXPECT_EQ(menu_table[k].color, 2);
  EXPECT_EQ(menu_table[k].align, 2);

  // Once the kind is open, the unlock price drops to 0 and the icon becomes the kind's own
  // picture.
  my.build_open[ex] = 1;
  open_for(i, menu_id::worker_facility);
  EXPECT_EQ(menu_table[k].unlock_price, 0);
  EXPECT_EQ(menu_table[k].icon, build_table[ex].pic[4]);

  build_table[ex].need_build = kind_named("Brickyard");
  open_for(i, menu_id::worker_facility);
  EXPECT_EQ(menu_table[k].caption, "????");
  EXPECT_EQ(menu_table[k].state, 1);
  EXPECT_TRUE(menu_table[k].icon.empty());
}

TEST_F(FacilityMenus, AutomaticEmploymentIsOfferedBySource) {
  struct row {
    const char* what;
    const char* kind;
    const char* office;  // placed 3 cells away, or 40 cells away when `near` is false
    bool near, mod, shown;
  };
  const row rows[] = {
      {"fisher by the union", "Fisher Center", "Fisheries union office", true, false, true},
      {"fisher far from it", "Fisher Center", "Fisheries union office", false, false, false},
      {"port by the public office", "Port", "Public office", true, false, true},
      {"fruit center by the agriculture office", "Fruit harvesting center", "Agricultural union office", true, false,
       true},
      {"always for its kind", "Plant Tree Center EX", "", true, false, true},
      {"the mod", "Mason Center", "", true, true, true},
      {"nothing", "Mason Center", "", true, false, false},
  };
  // Each row gets a fresh world, with the mod flag set before placing anything.
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    reset_world();
    my.game_state = 2;
    my.mod_auto_employ_all = r.mod ? 1 : 0;
    const int i = place_building(kind_named(r.kind), 60, 60);
    // An empty office name places no office. A far office is put at 100,100.
    if (*r.office) place_building(kind_named(r.office), r.near ? 60 : 100, r.near ? 65 : 100);
    open_for(i, menu_id::worker_facility);
    EXPECT_EQ(shown_entry("Auto employment") >= 0, r.shown);
  }
  // The other menus have their own offices.
  reset_world();
  my.game_state = 2;
  // Fields and ranches are judged only by their own union offices.
  const int field = place_building(kind_named("Wheat Field"), 60, 60);
  open_for(field, menu_id::farm_field);
  EXPECT_LT(shown_entry("Auto employment"), 0);
  place_building(kind_named("Agricultural union office"), 63, 60);
  open_for(field, menu_id::farm_field);
  EXPECT_GE(shown_entry("Auto employment"), 0);
  const int farm = place_building(kind_named("Chicken Farm"), 80, 60);
  open_for(farm, menu_id::ranch);
  EXPECT_LT(shown_entry("Auto employment"), 0);
  place_building(kind_named("Ranch union office"), 83, 60);
  open_for(farm, menu_id::ranch);
  EXPECT_GE(shown_entry("Auto employment"), 0);
}

TEST_F(FacilityMenus, AutomaticEmploymentCycles) {
  my.mod_auto_employ_all = 1;
  struct row {
    const char* kind;
    int menu, places;
    std::vector<int> steps;
  };
  // Each step is the auto_employ value expected after one more press of the entry. With two
  // places, the value goes 1, 2, then 0 (off), then back to 1.
  const row rows[] = {
      {"Mason Center", menu_id::worker_facility, 4, {1, 2, 3, 2, 3}},
      {"Wheat Field", menu_id::farm_field, 4, {1, 2, 2}},
      {"Mason Center", menu_id::worker_facility, 2, {1, 2, 0, 1}},
  };
  int x = 40;
  for (const row& r : rows) {
    SCOPED_TRACE(r.kind + std::string(" ") + std::to_string(r.places));
    const int kind = kind_named(r.kind);
    // The kind's place count is overwritten for the row, so each building sees the number of
    // places given in that row.
    build_table[kind].worker_max = r.places;
    build_table[kind].worker_max_done = 0;
    const int i = place_building(kind, x, 60);
    x += 10;
    open_for(i, r.menu);
    // The automatic-employment entry sits at 1408 in the worker-facility menu and at 1437 in the
    // field menu.
    const int k = r.menu == menu_id::worker_facility ? 1408 : 1437;
    for (int v : r.steps) {
      ASSERT_EQ(menu_table[k].visible, 1);
      run_menu_command(k);
      EXPECT_EQ(obj[i].auto_employ, v);
    }
  }
  build_table[kind_named("Mason Center")].worker_max = 2;
  const int i = place_building(kind_named("Mason Center"), 90, 90);
  open_for(i, menu_id::worker_facility);
  click("Auto employment");
  EXPECT_TRUE(log_has(obj[i].name + " : Auto Employment = 1 worker"));
  EXPECT_EQ(msg_log[0].obj, i);
  // After the first press, the caption shows the count, and it is the third entry shown.
  EXPECT_EQ(shown_captions()[2], "Under auto employment 1");
  EXPECT_EQ(menu_table[1408].icon, "haguruma0b.bmp");
  // The caption changes with each press, so each click names the caption then shown. After 2 the
  // setting turns off with off.wav.
  click("Under auto employment 1");
  click("Under auto employment 2");
  EXPECT_EQ(obj[i].auto_employ, 0);
  EXPECT_TRUE(heard("off.wav"));
  EXPECT_TRUE(log_has(obj[i].name + " : Auto Employment = OFF"));
}

// With the mod a home offers automatic employment too. It hires from outside:
// a resident hired would hold two places and lose his home with the job, and
// nobody moves into the home he works at.
TEST_F(FacilityMenus, AHomesAutomaticEmploymentHiresNobodyWhoLivesThere) {
  // A window is started because the test runs frames of play.
  start_window();
  my.game_state = 2;
  my.mod_auto_employ_all = 1;
  const int home = place_building(kind_named("BIG HOUSE"), 60, 60);
  const int other = place_building(kind_named("SMALL HOUSE"), 66, 60);
  const int residents[] = {place_man(61, 62, {.age = 30, .home = home}), place_man(62, 62, {.age = 30, .home = home})};
  const int neighbour = place_man(66, 62, {.age = 30, .home = other});  // the home is nearer his work
  const int homeless = place_man(63, 63, {.age = 30});                  // and has room for him
  open_for(home, menu_id::storage);
  click("Auto employment");
  click("Under auto employment 1");
  // Two presses set the home's automatic employment to 2 workers.
  ASSERT_EQ(obj[home].auto_employ, 2);
  show_island(60, 60);
  // Speed 3 is the x8 speed, and 600 frames give the hiring time to happen.
  game_speed = 3;
  run_frames(600);
  for (const int m : residents) {
    EXPECT_NE(man[m].target, home) << man[m].name << " was hired at his home";
    EXPECT_EQ(man[m].house, home);
  }
  for (const int m : {neighbour, homeless}) {
    EXPECT_EQ(man[m].target, home) << man[m].name << " was not hired";
    EXPECT_NE(man[m].house, home) << man[m].name << " moved into his workplace";
  }
  EXPECT_EQ(man[neighbour].house, other);
  for (const std::string& f : world_faults({.census = false})) ADD_FAILURE() << f;
}

TEST_F(FacilityMenus, HireLayOffAndPriority) {
  const int i = place_building(kind_named("Mason Center"), 60, 60);
  const int m = place_man(62, 60, {.age = 30});
  open_for(i, menu_id::worker_facility);
  click("EMPLOY");
  EXPECT_TRUE(heard("set.wav"));
  EXPECT_EQ(man[m].target, i);
  EXPECT_EQ(menu_no, menu_id::worker_facility);
  forget_sounds();
  // The only free man is already hired, so the second search fails.
  click("EMPLOY");
  EXPECT_TRUE(heard("no.wav"));
  EXPECT_TRUE(log_has("Search failed. Nobody is Free man"));

  // Laying off also cancels automatic employment, which is set to 2 here to show that it is reset.
  obj[i].auto_employ = 2;
  click("Lay Off");
  EXPECT_TRUE(heard("hu.wav"));
  EXPECT_EQ(man[m].target, 0);
  EXPECT_EQ(obj[i].auto_employ, 0);
  EXPECT_TRUE(log_has(obj[i].name + " : Auto employment = Cencel"));

  // A full building refuses before looking for anybody.
  build_table[obj[i].build].worker_max = 0;
  open_for(i, menu_id::worker_facility);
  forget_sounds();
  run_menu_command(1400);
  EXPECT_TRUE(log_has("I can not hire any more"));
  EXPECT_EQ(man[m].target, 0);
  build_table[obj[i].build].worker_max = 2;

  // Giving priority takes builders from other sites, and with none to take from it fails and keeps
  // the menu open.
  const int site = place_building(kind_named("Mason Center"), 70, 60, {.finished = false});
  open_for(site, menu_id::worker_facility);
  click("Give priority this build");
  EXPECT_TRUE(log_has("Search failed. Nobody is Free man")) << "no other site to take builders from";
  EXPECT_EQ(menu_no, menu_id::worker_facility);
}

TEST_F(FacilityMenus, FieldProductionAndRanchEntries) {
  const int field = place_building(kind_named("Wheat Field"), 60, 60);
  open_for(field, menu_id::farm_field);
  EXPECT_EQ(shown_captions(), (strings{"EMPLOY Farmer", "Lay Off", ">Back"}));
  const int area = place_building(kind_named("WOOD STORAGE AREA"), 70, 60);
  open_for(area, menu_id::farm_field);
  EXPECT_EQ(shown_captions(), (strings{">Back"})) << "a storage area has no farmer";

  const int bakers = place_building(kind_named("Bread Bakers"), 80, 60);
  open_for(bakers, menu_id::production);
  EXPECT_EQ(shown_captions(), (strings{"EMPLOY", "Lay Off", ">Back"}));
  EXPECT_EQ(menu_table[1700].no_dim, 1);
  // A counted Milk Storage makes the Change recipi entry appear.
  my.build_count[kind_named("Milk Storage")] = 1;  // the Croissant's prerequisite
  open_for(bakers, menu_id::production);
  EXPECT_EQ(shown_captions(), (strings{"EMPLOY", "Lay Off", "Change recipi", ">Back"}));
  // Grade Up waits for its kind's request.
  const int burger = build_table[obj[bakers].build].upgrade_to;
  // The upgrade kind's needed event must be set before Grade Up shows.
  const int need_event = build_table[burger].need_event;
  ASSERT_GT(need_event, 0);
  my.event_state[need_event] = 1;
  open_for(bakers, menu_id::production);
  EXPECT_GE(shown_entry("Grade Up"), 0);
  EXPECT_EQ(menu_table[1702].align, 2);
  EXPECT_EQ(menu_table[1702].color, 0) << "no colour presets in this menu";

  const int farm = place_building(kind_named("Chicken Farm"), 90, 60);
  open_for(farm, menu_id::ranch);
  EXPECT_EQ(shown_captions(), (strings{"EMPLOY", "Lay Off", ">Back"}));
  // With event state 130 set, the ranch offers Product Lv.
  my.event_state[130] = 1;
  open_for(farm, menu_id::ranch);
  EXPECT_GE(shown_entry("Product Lv > 1"), 0);
}

TEST_F(FacilityMenus, ProductLevelsCostArkAndEqualArkBuys) {
  my.event_state[130] = 1;
  const int farm = place_building(kind_named("Chicken Farm"), 60, 60);
  struct step {
    int ark, lv_before;
    bool bought;
    std::vector<int> effects;
  };
  // The price is 30 + 20 × level, giving 30, 50 and 70. Having 49 Ark against 50 fails, and an
  // equal amount buys, leaving 0. Each level adds one more effect.
  const step steps[] = {
      {30, 0, true, {effect::gold_fountain}},
      {49, 1, false, {}},
      {50, 1, true, {effect::gold_fountain, effect::level_rays}},
      {70, 2, true, {effect::gold_fountain, effect::level_rays, effect::light_pillars}},
  };
  for (const step& s : steps) {
    SCOPED_TRACE(s.lv_before);
    my.ark = s.ark;
    obj[farm].lv = s.lv_before;
    open_for(farm, menu_id::ranch);
    const int k = 1728;
    ASSERT_EQ(menu_table[k].visible, 1);
    EXPECT_EQ(menu_table[k].price, 30 + 20 * s.lv_before);
    EXPECT_EQ(menu_table[k].price_text, "Ark-" + std::to_string(30 + 20 * s.lv_before));
    forget_calls();
    forget_sounds();
    run_menu_command(k);
    if (s.bought) {
      EXPECT_EQ(my.ark, 0);
      EXPECT_EQ(obj[farm].lv, s.lv_before + 1);
      EXPECT_EQ(effect_kinds(), s.effects);
      EXPECT_TRUE(log_has(obj[farm].name + "'s ProductLv up! > Lv" + std::to_string(s.lv_before + 1)));
      EXPECT_TRUE(heard("bp.wav"));
    } else {
      EXPECT_EQ(my.ark, s.ark);
      EXPECT_EQ(obj[farm].lv, s.lv_before);
      EXPECT_TRUE(heard("no.wav"));
      EXPECT_TRUE(log_has("Ark is not enough for unlock"));
    }
  }
  // Level 3 hides the entry.
  obj[farm].lv = 3;
  open_for(farm, menu_id::ranch);
  EXPECT_EQ(menu_table[1728].visible, 0) << "three levels";
}

TEST_F(FacilityMenus, StationLoadWraps) {
  const int st = place_building(build_kind::station, 60, 60);
  obj[st].lv = 0;
  std::vector<int> seen;
  for (int n = 0; n < 7; ++n) {
    open_for(st, menu_id::worker_facility);
    // Each run of entry 1409 raises the station load by one, from 1 to 6, and then wraps to 1.
    run_menu_command(1409);
    seen.push_back(obj[st].lv);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 1}));
  EXPECT_TRUE(log_has("Changed the maximum quantity of transport > 1個"));
  EXPECT_EQ(menu_table[1409].caption_en, "Transport quantity x1");
}

TEST_F(FacilityMenus, TheBalloonRefusesWithoutWorkersOrFuel) {
  const int site = place_building(build_kind::balloon_site, 60, 60);
  // With no worker, Transport refuses and the menu stays open.
  open_for(site, menu_id::worker_facility);
  click("Transport");
  EXPECT_TRUE(heard("no.wav"));
  EXPECT_TRUE(log_has("I can not move the balloon because there are no workers. Hire someone"));
  EXPECT_EQ(menu_no, menu_id::worker_facility);
  place_man(61, 60, {.job = job_id::balloon_mechanic, .work = site});
  // Energy of 4 refuses as no fuel, while 5 starts the balloon-origin map tool and closes the
  // menu.
  obj[site].energy = 4;
  open_for(site, menu_id::worker_facility);
  click("Transport");
  EXPECT_TRUE(log_has("I can not move the balloon because there is no fuel.Hire someone and refuel"));
  EXPECT_EQ(tool_active, 0);
  obj[site].energy = 5;
  click("Transport");
  EXPECT_EQ(menu_no, menu_id::none);
  EXPECT_EQ(tool_active, 1);
  EXPECT_EQ(tool_mode, map_tool::balloon_origin);
  EXPECT_EQ(msg_log[0].color, message_color_code("blue3"));

  // A nonzero link shows the In transit entry, dimmed.
  obj[site].link = 5;
  open_for(site, menu_id::worker_facility);
  EXPECT_GE(shown_entry("In transit"), 0);
  EXPECT_EQ(menu_table[shown_entry("In transit")].state, 1);
}

// The command checks the building again when it runs. If it is burnt or its slot has been reused,
// the command refuses with no.wav, clears the selection, closes the menu and hires nobody.
TEST_F(FacilityMenus, AMenuWhoseBuildingIsGoneRefuses) {
  struct row {
    const char* what;
    void (*change)(int i);
  };
  const row rows[] = {
      {"burnt down", [](int i) { remove_obj(i); }},
      {"slot reused by another kind", [](int i) {
         obj.clear(i);
         place_building(kind_named("Well"), 60, 60, {.slot = i});
       }},
      {"slot reused elsewhere", [](int i) {
         const int kind = obj[i].build;
         obj.clear(i);
         place_building(kind, 90, 90, {.slot = i});
       }},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    const int i = place_building(kind_named("Mason Center"), 60, 60);
    place_man(65, 65, {.age = 30});
    open_for(i, menu_id::worker_facility);
    const int k = shown_entry("EMPLOY");
    ASSERT_GE(k, 0);
    r.change(i);
    forget_sounds();
    run_menu_command(k);
    EXPECT_TRUE(heard("no.wav"));
    EXPECT_EQ(sel_obj, -1);
    EXPECT_EQ(menu_no, menu_id::none);
    EXPECT_EQ(count_obj_workers(i), 0);
    // Each row places at the same spot, so the world is reset after each one.
    reset_world();
    my.game_state = 2;
  }
}
}  // namespace
