// The services of finished buildings: the fuel floor, the Balloon landing
// site's reset, School enrolment, the Cat House's cat, the Station's trolley and
// automatic employment.
#include <string>

#include "game/catalogues/kinds.h"
#include "game/sim/work/jobs.h"
#include "game/core/map_tools.h"
#include "tests/sim_town/town_fixture.h"

namespace {

using Services = TownTest;

TEST_F(Services, PowerBuildingsGiveHousesAFuelFloorOnTheirTurn) {
  // Slots 3 and 4: the house of slot 3 takes its turn at frames 90, 180, ...
  // ((frame mod 90) div 30 = slot mod 3 = 0), the one of slot 4 at 120, 210, ...
  const int mill = place_building(kind("Windmill"), 50, 50, {.slot = 1});
  const int h3 = place_building(kind("SMALL HOUSE"), 51, 50, {.slot = 3});
  const int h4 = place_building(kind("SMALL HOUSE"), 50, 51, {.slot = 4});
  const int far = place_building(kind("SMALL HOUSE"), 60, 50, {.slot = 6});
  // The mill is placed first on a fresh world, so it must be object 1.
  ASSERT_EQ(mill, 1);
  // The houses start at energy 5, below the Windmill's floor of 25, so a raise is visible.
  for (int h : {h3, h4, far}) obj[h].energy = 5;
  // At frame 90, (90 mod 90) div 30 = 0, so houses whose slot mod 3 is 0 take their turn. Slot 6
  // also matches, so the far house keeping 5 shows it is beyond the mill's reach, not off its
  // turn.
  evaluate_at(90);
  EXPECT_EQ(obj[h3].energy, 25);
  EXPECT_EQ(obj[h4].energy, 5);
  EXPECT_EQ(obj[far].energy, 5);
  // At frame 120, (120 mod 90) div 30 = 1, which equals 4 mod 3, so this is the slot-4 house's
  // turn.
  evaluate_at(120);
  EXPECT_EQ(obj[h4].energy, 25);
  // The floor only raises energy: at frame 180 the slot-3 house has its turn again, and 40 is
  // above 25, so it is kept.
  obj[h3].energy = 40;  // above the floor: kept
  evaluate_at(180);
  EXPECT_EQ(obj[h3].energy, 40);
}

TEST_F(Services, AThermalPlantGivesFuelOnlyWhileRunningAndStaffed) {
  const int plant = place_building(kind("thermal power plant"), 50, 50, {.slot = 1});
  // The house is placed right after the plant's width, so it touches the plant's east edge.
  const int h = place_building(kind("SMALL HOUSE"), 50 + build_table[obj[plant].build].xw, 50, {.slot = 3});
  obj[h].energy = 0;
  // With link 0 and no worker, the plant gives nothing.
  evaluate_at(90);
  EXPECT_EQ(obj[h].energy, 0);
  obj[plant].link = 1;
  add_obj_worker(plant, place_man(70, 70));
  evaluate_at(180);
  // Once link is 1 and the plant has a worker, the house's next turn (frame 180) lifts it to the
  // thermal floor of 30.
  EXPECT_EQ(obj[h].energy, 30);
}

TEST_F(Services, TheCatHouseKeepsOneCat) {
  const int house = place_building(kind("Cat House"), 50, 50);
  // The first evaluation creates a cat thing, stores it in the house's link and points the cat's
  // target back at the house.
  evaluate_at(30);
  const int cat = obj[house].link;
  ASSERT_GE(cat, 1);
  EXPECT_EQ(thing[cat].item, item_kind::cat);
  EXPECT_EQ(thing[cat].target, house);
  evaluate_at(60);
  EXPECT_EQ(obj[house].link, cat);

  // The cat's slot now holds another thing: the house lets it be and forgets it.
  thing.clear(cat);
  const int other = place_thing(item("Wood"), 70, 70);
  ASSERT_EQ(other, cat);
  // The house sees that the linked slot no longer holds its cat. It drops the link and leaves the
  // Wood as it is.
  evaluate_at(90);
  EXPECT_EQ(obj[house].link, 0);
  EXPECT_EQ(thing[other].item, item("Wood"));
  // On the next evaluation the house has no link and creates a new cat.
  evaluate_at(120);
  EXPECT_GE(obj[house].link, 1);
  EXPECT_EQ(thing[obj[house].link].item, item_kind::cat);
}

TEST_F(Services, AStationPutsItsTrolleyOnTheFirstRailBesideIt) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> rails;
    int x, y;  // where the trolley stands, in pixels; 0: none
  };
  // The station's cells are (50, 50) and (51, 50).
  const Case cases[] = {
      {"no rail", {}, 0, 0},
      {"left before down", {{50, 51}, {49, 50}}, 49 * 16 + 8, 50 * 16 + 8},
      {"up before down", {{50, 51}, {50, 49}}, 50 * 16 + 8, 49 * 16 + 8},
      {"first column first", {{52, 50}, {50, 51}}, 50 * 16 + 8, 51 * 16 + 8},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh island, so rails and trolleys from earlier cases do not carry
    // over.
    fresh_island();
    const int station = place_building(kind("Station"), 50, 50);
    for (const auto& [x, y] : c.rails) map_d[x][y].chip = ground_chip::rail;
    evaluate_at(30);
    const int t = obj[station].link;
    // An expected x of 0 marks the case where no trolley may be made and the link stays 0.
    if (c.x == 0) {
      EXPECT_EQ(t, 0) << c.what;
      continue;
    }
    ASSERT_GE(t, 1) << c.what;
    EXPECT_EQ(thing[t].item, item_kind::trolley) << c.what;
    EXPECT_EQ(thing[t].target, station) << c.what;
    EXPECT_EQ(thing[t].x, c.x) << c.what;
    EXPECT_EQ(thing[t].y, c.y) << c.what;
  }
}

TEST_F(Services, ABalloonSiteWithoutItsBalloonEndsTheTransport) {
  const int site = place_building(kind("Balloon landing site"), 50, 50);
  // The site is given a level, link 3 and two loaded item slots, so a reset can be seen clearing
  // each of them.
  obj[site].lv = 1;
  obj[site].link = 3;
  obj[site].item[3] = item_kind::wood;
  obj[site].item[5] = item_kind::stone;
  const int balloon = place_thing(item_kind::balloon, 60, 60);
  thing[balloon].target = site;
  evaluate_at(30);
  // While its balloon exists and targets the site, evaluation records the balloon's index in extra
  // and leaves the site unchanged.
  EXPECT_EQ(obj[site].extra, balloon);
  EXPECT_EQ(obj[site].lv, 1);

  // Gone, and its slot taken by something else: reset, the other thing kept.
  thing.clear(balloon);
  // The freed slot is taken by a Wood thing, so the index in extra now points at something that is
  // not a balloon.
  const int other = place_thing(item("Wood"), 70, 70);
  ASSERT_EQ(other, balloon);
  // While a map tool is in use, the evaluation does nothing, so the site keeps level 1.
  tool_mode = map_tool::place_house;  // nothing happens while a map tool is in use
  evaluate_at(60);
  EXPECT_EQ(obj[site].lv, 1);
  tool_mode = map_tool::apply_kind;
  // With the tool mode back to apply_kind, the site is reset: level, link and the two item slots
  // go to 0. Extra keeps the old index, and the Wood is untouched.
  evaluate_at(90);
  EXPECT_EQ(obj[site].lv, 0);
  EXPECT_EQ(obj[site].link, 0);
  EXPECT_EQ(obj[site].item[3], 0);
  EXPECT_EQ(obj[site].item[5], 0);
  EXPECT_EQ(obj[site].extra, balloon);
  EXPECT_EQ(thing[other].item, item("Wood"));
}

TEST_F(Services, ASchoolEnrolsTheNearestChildOncePerEvaluation) {
  // Dead, away, already at INT 10, or aged 12: these four are passed over. Of the two remaining
  // children, near stands at x 54 and farther at x 56, from the school at x 50.
  const int school = place_building(kind("School"), 50, 50);
  const int dead = place_man(52, 50, {.age = 8});
  man[dead].dead = 1;
  const int away = place_man(52, 51, {.age = 8});
  man[away].away = 1;
  const int clever = place_man(52, 52, {.age = 8});
  man[clever].intel = 10;
  const int older = place_man(53, 50, {.age = 12});
  const int near = place_man(54, 50, {.age = 8});
  const int farther = place_man(56, 50, {.age = 9});
  evaluate_at(30);
  EXPECT_EQ(man[near].target, school);
  EXPECT_EQ(man[farther].target, 0);
  for (int m : {dead, away, clever, older}) EXPECT_EQ(man[m].target, 0) << m;
  // Enrolment is written to the enrolled child's log.
  EXPECT_EQ(man[near].log[1], "I entered school");
  // One child is enrolled per evaluation, so the farther child is taken only on the next one.
  evaluate_at(60);
  EXPECT_EQ(man[farther].target, school);
}

TEST_F(Services, AutoEmploymentHiresOnePerEvaluationUpToThePlaces) {
  const int mill = place_building(kind("Firewood Factory"), 50, 50);
  // Auto-employment is limited to 3 here.
  obj[mill].auto_employ = 3;
  for (int n = 0; n < 4; ++n) place_man(60 + n, 60);
  const int places = get_obj_worker_max(mill);
  // Each evaluation at 30, 60, 90 and 120 hires one of the four idle islanders, capped by 3 and by
  // the factory's places. At n = 4 the count is min(4, 3, places).
  for (int n = 1; n <= 4; ++n) {
    evaluate_at(30 * n);
    EXPECT_EQ(count_obj_workers(mill), std::min({n, 3, places})) << n;
  }
  EXPECT_TRUE(log_has("was auto employed"));
}

}  // namespace
