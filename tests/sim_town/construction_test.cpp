// Construction progress, completion and the first building of a kind; the
// town evaluation's staffing and activation of sites.
#include "game/sim/work/construction.h"

#include <string>

#include "game/catalogues/kinds.h"
#include "game/core/hint_topics.h"
#include "game/sim/work/jobs.h"
#include "game/sim/work/build_points.h"
#include "game/ui/ui.h"
#include "tests/sim_town/town_fixture.h"

namespace {

using Construction = TownTest;

// The options are copied so the site is always placed unfinished, whatever the caller passed.
int site(int kind, int x = 50, int y = 50, const BuildingOptions& options = {}) {
  BuildingOptions s = options;
  s.finished = false;
  return place_building(kind, x, y, s);
}

// Stage 2 with the last stage's points but one.
void finish(int b) {
  // At stage 2, a whole build step of points takes the site to stage 3, so this runs the
  // completion effects.
  obj[b].stage = 2;
  add_obj_build_exp(b, build_table[obj[b].build].build_step);
}

// With build step 12, 35 single points fill stages 0 and 1 (24 points) and leave 11 in stage 2.
// The 36th point completes the building, and points after completion leave build_exp at 0.
TEST_F(Construction, ThreeStagesOfBuildStepPointsFinishABuilding) {
  const int k = kind("Park");  // build step 12
  const int b = site(k);
  for (int n = 1; n < 36; ++n) add_obj_build_exp(b, 1);
  EXPECT_EQ(obj[b].stage, 2);
  EXPECT_EQ(obj[b].build_exp, 11);
  EXPECT_EQ(get_obj_build_done(b), 35);
  EXPECT_EQ(get_obj_build_need(b), 36 + 3 + 2);
  add_obj_build_exp(b, 1);
  EXPECT_EQ(obj[b].stage, 3);
  EXPECT_EQ(obj[b].done, 0);  // the evaluation activates it
  EXPECT_TRUE(log_has("Finished building " + obj[b].name + " !"));
  add_obj_build_exp(b, 5);
  EXPECT_EQ(obj[b].stage, 3);
  EXPECT_EQ(obj[b].build_exp, 0);
}

TEST_F(Construction, TheFirstOfAKindEarnsArkByPlayLevel) {
  struct Case {
    int level, challenge, count_before, ark;
  };
  // The Ark reward is 3 at level 1, 2 at levels 2 and 3, and 1 from level 4. Challenge island 11
  // gives none, a count of -1 is treated as 0, and a count of 1 means the kind already exists. The
  // count always ends at max(count, 0) + 1.
  const Case cases[] = {
      {1, 0, 0, 3}, {2, 0, 0, 2}, {3, 0, 0, 2}, {4, 0, 0, 1}, {9, 0, 0, 1},
      {1, 11, 0, 0},  // challenge island 11 gives no Ark
      {2, 0, -1, 2},  // chosen but never built counts from 0
      {2, 0, 1, 0},   // the second of a kind
  };
  for (const Case& c : cases) {
    fresh_island();
    my.play_level = c.level;
    my.challenge = c.challenge;
    // Ark starts at 10 so the reward can be read as the difference.
    my.ark = 10;
    const int k = kind("Bread Bakers");
    my.build_count[k] = c.count_before;
    finish(site(k));
    const std::string what = "level " + std::to_string(c.level) + " challenge " + std::to_string(c.challenge) +
                             " count " + std::to_string(c.count_before);
    EXPECT_EQ(my.ark, 10 + c.ark) << what;
    EXPECT_EQ(my.build_count[k], std::max(c.count_before, 0) + 1) << what;
  }
}

TEST_F(Construction, TheFirstBakeryOpensTheFactoryHint) {
  const int b = site(kind("Bread Bakers"));
  // hint_arg1 is zeroed first, so a match with b shows that finishing the bakery set it.
  hint_arg1 = 0;
  finish(b);
  EXPECT_EQ(hint_arg1, b);
  EXPECT_TRUE(heard("new.wav"));
}

TEST_F(Construction, TheFirstMonumentCountsTwiceAndAsksForItsOfferings) {
  struct Case {
    int level, hint_offerings;
  };
  // Heyroll asks for 3 offerings; the easy levels show Trunc(3 x 1.5) + 1.
  for (const Case c : {Case{2, 5}, Case{5, 3}}) {
    fresh_island();
    my.play_level = c.level;
    my.ark = 10;
    my.hint_seen[hint_topic::building_completed] = 1;
    const int k = kind("Heyroll");
    const int b = site(k);
    finish(b);
    EXPECT_EQ(my.build_count[k], 2);
    EXPECT_EQ(my.ark, 10);
    EXPECT_EQ(hint_arg1, b);
    EXPECT_EQ(hint_arg2, c.hint_offerings) << c.level;
  }
}

TEST_F(Construction, ARoadCellTakesOneStoneThenSeventeenPoints) {
  const int road = site(kind("ROAD"));
  // grow counts the road cell's progress. 1 is the delivered stone, 16 single points bring it to
  // 17, and the next call completes the road and clears grow even though 5 points were given.
  map_d[50][50].grow = 1;  // the stone delivered
  for (int n = 1; n < 17; ++n) get_obj_field_build_exp(50, 50, 1);
  EXPECT_EQ(map_d[50][50].grow, 17);
  EXPECT_EQ(obj[road].stage, 0);
  get_obj_field_build_exp(50, 50, 5);  // capped at the build step
  EXPECT_EQ(obj[road].stage, 3);
  EXPECT_EQ(map_d[50][50].grow, 0);
  EXPECT_TRUE(log_has("Finished building " + obj[road].name + " !"));
}

TEST_F(Construction, AGroundWorkIsFinishedWhenAllItsOwnCellsAreFull) {
  // Cell (51, 51) is marked for the house, so only the other three cells must be filled with 7
  // points each. The house's cell keeps its grow both when the area completes and when points are
  // added there.
  const int area = site(kind("WOOD STORAGE AREA"));  // 2 x 2, build step 7
  const int other = place_building(kind("SMALL HOUSE"), 51, 51, {.mark_cells = false});
  map_d[51][51].flug = other;  // placement left this cell to the house
  map_d[51][51].grow = 3;
  for (const auto& [x, y] : {std::pair{50, 50}, {51, 50}}) get_obj_field_build_exp(x, y, 7);
  EXPECT_EQ(obj[area].stage, 0);
  get_obj_field_build_exp(50, 51, 7);
  EXPECT_EQ(obj[area].stage, 3);
  EXPECT_EQ(map_d[50][50].grow, 0);
  EXPECT_EQ(map_d[51][51].grow, 3);  // not the site's
  get_obj_field_build_exp(51, 51, 7);  // the house is no ground work
  EXPECT_EQ(map_d[51][51].grow, 3);
}

TEST_F(Construction, ActivationReleasesBuildersAndSetsTheStoreSlots) {
  const int k = kind("Bread Bakers");
  const int b = site(k);
  const int m1 = place_man(52, 50);
  const int m2 = place_man(53, 50);
  add_obj_worker(b, m1);
  add_obj_worker(b, m2);
  obj[b].item[0] = item_kind::wood;
  obj[b].item_num[0] = 4;
  obj[b].stage = 3;
  const int books = my.build_book[static_cast<size_t>(k)];
  // Activation marks the site done, releases both builders, adds one to the kind's build_book and
  // resets the slots from the kind's table. Slot 0 takes the stored item and slot 1 the first used
  // item, with counts 0, so the 4 wood are discarded.
  evaluate_at(30);
  EXPECT_EQ(obj[b].done, 1);
  EXPECT_EQ(count_obj_workers(b), 0);
  EXPECT_EQ(man[m1].target, 0);
  EXPECT_EQ(my.build_book[static_cast<size_t>(k)], books + 1);
  const tbuild& kb = build_table[k];
  EXPECT_EQ(obj[b].item[0], kb.store_item[0]);
  EXPECT_EQ(obj[b].item_num[0], 0);
  EXPECT_EQ(obj[b].item[1], kb.use_item[0]);
  EXPECT_EQ(obj[b].item[2], 0);
}

TEST_F(Construction, AFinishedRoadBecomesGroundAndLeavesForeignCellsAlone) {
  const int k = kind("ROAD");
  // The road spans (50..52, 50), and its last cell belongs to the house. Activation deletes the
  // road record, resets the selection to -1 and gives only the road's own two cells its chip, with
  // no owner.
  const int road = site(k, 50, 50, {.xw = 3, .yw = 1});
  const int house = place_building(kind("SMALL HOUSE"), 52, 50, {.mark_cells = false});
  map_d[52][50].flug = house;
  map_d[52][50].grow = 2;
  sel_obj = road;
  obj[road].stage = 3;
  evaluate_at(30);
  EXPECT_TRUE(obj[road].name.empty());
  EXPECT_EQ(sel_obj, -1);
  for (int x : {50, 51}) {
    EXPECT_EQ(map_d[x][50].flug, 0);
    EXPECT_EQ(map_d[x][50].chip, build_table[k].chip);
  }
  EXPECT_EQ(map_d[52][50].flug, house);
  EXPECT_EQ(map_d[52][50].grow, 2);
  EXPECT_NE(map_d[52][50].chip, build_table[k].chip);
}

TEST_F(Construction, SitesAreStaffedWithFreeMenWithinForty) {
  const int b = site(kind("Park"));  // one builder's place
  // The size is zeroed to see the evaluation set it back to 1 by 1. Of the candidates, the child
  // of 8, the man 41 cells away and the lumber jack are passed over; the man 10 cells away is
  // taken and given the kind's build job.
  obj[b].xw = obj[b].yw = 0;
  const int child = place_man(51, 50, {.age = 8});
  const int far = place_man(50 + 41, 50);
  const int worker = place_man(52, 50, {.job = job_id::lumber_jack});
  const int near = place_man(60, 50);
  evaluate_at(30);
  EXPECT_EQ(obj[b].xw, 1);
  EXPECT_EQ(obj[b].yw, 1);
  EXPECT_EQ(man[near].target, b);
  EXPECT_EQ(man[near].job, build_table[obj[b].build].build_job);
  for (int m : {child, far, worker}) EXPECT_EQ(man[m].target, 0) << m;
  EXPECT_EQ(count_obj_workers(b), get_obj_worker_max(b));
}

TEST_F(Construction, CreativeModeBringsMaterialsAndPoints) {
  // Creative mode 1 gives each of slots 0 to 3 one unit and the park 12 / 5 + 1 = 3 points. The
  // road cell's scripted draw raises its grow to 3 without finishing it. Under mode 2 a later
  // evaluation adds no more points.
  creative_mode = 1;
  const int b = site(kind("Park"));
  const int road = site(kind("ROAD"), 60, 50);
  script_draws({0, 1});  // the road cell: one toss of two wins
  evaluate_at(30);
  for (int j = 0; j <= 3; ++j) EXPECT_EQ(obj[b].item_num[j], 1) << j;
  EXPECT_EQ(obj[b].build_exp, 12 / 5 + 1);
  EXPECT_EQ(map_d[60][50].grow, 3);
  EXPECT_EQ(obj[road].stage, 0);
  creative_mode = 2;
  evaluate_at(60);
  EXPECT_EQ(obj[b].build_exp, 12 / 5 + 1);
}

}  // namespace
