// Fishers: the catch and its bonuses, the fishing seconds, the bait, hauling
// once fish pile up, and giving up without water. Hunters: luring, the drops of
// a shot deer, other prey, and the way back between two hauls.
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/world/action_steps.h"
#include "game/world/work_states.h"
#include "tests/sim_jobs/fixture.h"

namespace {

using Fisher = JobTest;
using Hunter = JobTest;

// A Fisher Center at (40, 40) with bait in its input slot, and its fisher at
// (45, 45) one second into fishing with `seconds` fished before.
struct Pond {
  int hut = 0;
  int fisher = 0;
};

Pond fishing_scene(int bait, int seconds, bool tool = false) {
  Pond p;
  p.hut = place_building(kind_named("Fisher Center"), 40, 40);
  obj[p.hut].item[1] = item_kind::mushroom;
  obj[p.hut].item_num[1] = bait;
  p.fisher = place_man(45, 45, {.job = job_id::fisher, .work = p.hut});
  man[p.fisher].near = 2;
  man[p.fisher].koudou = fisher_step::fishing;
  man[p.fisher].work_n = seconds;
  if (tool) man[p.fisher].tool_life = 50;
  // idle_time is in days; setting it 1.5 s back means the next step finds one whole second gone
  // and adds it to work_n.
  man[p.fisher].idle_time = now_days() - 1.5 / 86400.0;
  return p;
}

TEST_F(Fisher, TheCatchGrowsWithLighthouseCubeRuinHarvestAndUnion) {
  struct Case {
    const char* what;
    bool lighthouse, cube, union_office;
    int ruin_power, harvest;
    std::deque<int> draws;  // after the bite, the tune and their sounds
    int fish;
  } cases[] = {
      {"plain", false, false, false, 0, 0, {1, 1, 4}, 1},
      {"lighthouse, coin lost", true, false, false, 0, 0, {1, 1, 4}, 1},
      {"lighthouse, coin won", true, false, false, 0, 0, {0, 1, 4}, 2},
      {"coins won, nothing near", false, false, false, 0, 0, {0, 0, 0}, 1},
      {"cube", false, true, false, 0, 0, {1, 0, 4}, 2},
      {"ruin of power 3", false, false, false, 3, 0, {1, 1, 3, 4}, 4},
      {"good harvest", false, false, false, 0, 1, {1, 1, 2, 4}, 4},
      {"great harvest", false, false, false, 0, 2, {1, 1, 2, 1, 4}, 6},
      {"union office", false, false, true, 0, 0, {1, 1, 0}, 2},
      {"everything", true, true, true, 3, 2, {0, 0, 3, 2, 1, 0}, 12},
  };
  for (const Case& c : cases) {
    fresh_world();
    // Nine seconds fished and a first draw of 0, which makes ten seconds needed, let this step's
    // second bring the bite.
    const Pond p = fishing_scene(5, 9);
    if (c.lighthouse) place_building(kind_named("Lighthouse"), 46, 45);
    if (c.cube) place_building(kind_named("Cube"), 47, 42);
    if (c.union_office) place_building(kind_named("Fisheries union office"), 42, 40);
    if (c.ruin_power > 0) place_ruin(1, 44, 44, {.effect = 2, .power = c.ruin_power, .radius = 3});
    my.harvest = c.harvest;
    std::deque<int> draws = {0, 0, 0, 0};  // ten seconds, a pitch, tune 1, a pitch
    // The case's draws follow: the first is the lighthouse's coin and the second the cube's, a 0
    // winning each only where that building stands, as the case with nothing near shows.
    draws.insert(draws.end(), c.draws.begin(), c.draws.end());
    script_draws(draws);
    // The call returns 1 here, and the fish count shows up equally as things, the hut's link,
    // item_made and item_book.
    EXPECT_EQ(step_fisher_hunter(p.fisher), 1);
    EXPECT_EQ(count_things(item_kind::fish), c.fish) << c.what;
    EXPECT_EQ(obj[p.hut].link, c.fish) << c.what;
    EXPECT_EQ(my.item_made[item_kind::fish], c.fish) << c.what;
    EXPECT_EQ(my.item_book[item_kind::fish], c.fish) << c.what;
    EXPECT_TRUE(said(p.fisher, "Was fished!!")) << c.what;
  }
}

TEST_F(Fisher, SecondsToABiteAreTenToNineteenAndEightToSixteenWithATool) {
  struct Case {
    int draw;
    bool tool;
    int needed;
  } cases[] = {{0, false, 10}, {9, false, 19}, {0, true, 8}, {4, true, 12}, {5, true, 12}, {9, true, 16}};
  // Without a tool the draw adds straight to 10 seconds; with one the range is 8 to 16, and draws
  // 4 and 5 both give 12.
  for (const Case& c : cases) {
    // Each case starts one or two seconds short: the step adds one, so needed - 1 bites and needed
    // - 2 does not, which the hut's link shows.
    for (const bool enough : {false, true}) {
      fresh_world();
      my.year = 30;
      const Pond p = fishing_scene(5, c.needed - (enough ? 1 : 2), c.tool);
      script_draws({c.draw});
      step_fisher_hunter(p.fisher);
      EXPECT_EQ(obj[p.hut].link >= 1, enough) << c.draw << (c.tool ? " with tool" : "");
    }
  }
}

TEST_F(Fisher, NoSecondCountsBeforeASecondHasPassed) {
  // idle_time is reset to now, so 999 ms must add nothing and the 1000th ms exactly one second.
  const Pond p = fishing_scene(5, 0);
  man[p.fisher].idle_time = now_days();
  clock.advance_ms(999);
  step_fisher_hunter(p.fisher);
  EXPECT_EQ(man[p.fisher].work_n, 0);
  clock.advance_ms(1);
  step_fisher_hunter(p.fisher);
  EXPECT_EQ(man[p.fisher].work_n, 1);
  EXPECT_EQ(last_line(p.fisher), "Now fishing....");
}

TEST_F(Fisher, BaitIsEatenOnACoinAndHisLastBaitSendsHimHauling) {
  struct Case {
    int bait, coin;
    int bait_after, step_after;
    const char* line;
  } cases[] = {
      {2, 0, 1, fisher_step::find_water, "I consumed fishing bait"},
      {2, 1, 2, fisher_step::find_water, "Was fished!!"},
      {1, 0, 0, fisher_step::haul, "The fishing bait mushrooms are gone."},
  };
  for (const Case& c : cases) {
    fresh_world();
    // The final draw is the bait coin: 0 eats one mushroom, 1 spares it. Eating the last one ends
    // fishing with hauling instead of a new search for water.
    const Pond p = fishing_scene(c.bait, 9);
    // Bite, sounds, three coins lost, one fish put down exactly where he stands.
    script_draws({0, 0, 0, 0, 1, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0, c.coin});
    step_fisher_hunter(p.fisher);
    EXPECT_EQ(obj[p.hut].item_num[1], c.bait_after) << c.bait << "/" << c.coin;
    EXPECT_EQ(man[p.fisher].koudou, c.step_after) << c.bait << "/" << c.coin;
    EXPECT_TRUE(said(p.fisher, c.line)) << c.line;
  }
}

TEST_F(Fisher, ThreeLooseFishSendHimHauling) {
  const int hut = place_building(kind_named("Fisher Center"), 40, 40);
  obj[hut].item[1] = item_kind::mushroom;
  obj[hut].item_num[1] = 5;
  // There is no fresh_world between the two counts, so things and worker are cleared at the loop's
  // end and the three fish are not added to the earlier two.
  for (const int loose : {2, 3}) {
    const int m = worker(hut, job_id::fisher, 45, 45, fisher_step::check);
    for (int n = 0; n < loose; ++n) place_thing(item_kind::fish, 46, 45);
    step_fisher_hunter(m);
    EXPECT_EQ(man[m].koudou, loose >= 3 ? fisher_step::haul : fisher_step::find_water) << loose;
    EXPECT_EQ(man[m].wait_ms, 5000);
    if (loose >= 3) {
      EXPECT_EQ(last_line(m), "Because there are already three or more Fish around, I take a break and carry");
      // The haul step asks for a loose fish within 6 cells and marks that he returns from hauling
      // afterwards.
      step_fisher_hunter(m);
      EXPECT_EQ(man[m].work, work_state::find_loose_thing);
      EXPECT_EQ(man[m].work_item, item_kind::fish);
      EXPECT_EQ(man[m].work_r, 6);
      EXPECT_EQ(man[m].koudou, fisher_step::back_from_haul);
    }
    for (int t = 1; t <= thing.last; ++t) thing.clear(t);
    man.clear(m);
  }
}

TEST_F(Fisher, NoBaitSendsHimFetchingIt) {
  const int hut = place_building(kind_named("Fisher Center"), 40, 40);
  obj[hut].item[1] = item_kind::mushroom;
  obj[hut].item_num[1] = 2;  // three are needed
  const int m = worker(hut, job_id::fisher, 45, 45, fisher_step::check);
  step_fisher_hunter(m);
  EXPECT_EQ(man[m].work, work_state::find_input);
  EXPECT_EQ(man[m].work_item, item_kind::mushroom);
  EXPECT_EQ(man[m].koudou, fisher_step::go);
  EXPECT_EQ(last_line(m), "I'm looking for a storage because there is a shortage of Mushroom");
}

TEST_F(Fisher, FindsTheWatersideOrLeavesHisJobWithoutOne) {
  const int hut = place_building(kind_named("Fisher Center"), 40, 40);
  const int m = worker(hut, job_id::fisher, 41, 41, fisher_step::find_water);
  // With no water in reach he quits at once, drops his target and waits 10 seconds.
  step_fisher_hunter(m);
  EXPECT_EQ(man[m].job, job_id::free_man);
  EXPECT_EQ(man[m].target, 0);
  EXPECT_TRUE(said(m, "I will be unemployed because there is no waterfront within the range"));
  EXPECT_EQ(man[m].wait_ms, 10000);

  // Lays the 2 x 2 map pattern at (50, 40), giving water in reach for the second fisher.
  load_ascii_map({"~~", "~~"}, 50, 40);
  const int n = worker(hut, job_id::fisher, 41, 41, fisher_step::find_water);
  step_fisher_hunter(n);
  EXPECT_EQ(man[n].koudou, fisher_step::walk_to_water);
  // (50, 41) is as near as (50, 40) and found later; he stands off its left side.
  EXPECT_EQ(man[n].dest_x, 50 * 16 - 3);
  EXPECT_EQ(man[n].dest_y, cell_centre(41));
  EXPECT_EQ(last_line(n), "I found a waterside");
}

TEST_F(Hunter, TenDeerOnTheIslandLureNone) {
  const int lodge = place_building(kind_named("Hunter Center"), 40, 40);
  obj[lodge].item[1] = item_kind::mushroom;
  obj[lodge].item_num[1] = 1;
  const int m = worker(lodge, job_id::hunter, 41, 41, hunter_step::lure);
  // Ten deer are placed far from the lodge; their number alone stops the lure.
  for (int n = 0; n < 10; ++n) place_thing(item_kind::deer, 100 + n, 100);
  step_fisher_hunter(m);
  EXPECT_EQ(count_things(item_kind::deer), 10);
  EXPECT_EQ(obj[lodge].item_num[1], 0);  // the lure is used all the same
  EXPECT_EQ(last_line(m), "Faild.");
  EXPECT_EQ(man[m].koudou, hunter_step::look);
  EXPECT_EQ(man[m].wait_ms, 1000);
}

TEST_F(Hunter, AShotDeerDropsLeatherOrMeatTwice) {
  struct Case {
    int first, second;  // the drops' draws: 0 leather, 1 or 2 meat
    int leather, meat;
  } cases[] = {{0, 0, 2, 0}, {0, 1, 1, 1}, {2, 1, 0, 2}};
  for (const Case& c : cases) {
    fresh_world();
    const int lodge = place_building(kind_named("Hunter Center"), 40, 40);
    const int m = worker(lodge, job_id::hunter, 60, 60, hunter_step::hunt);
    place_thing(item_kind::deer, 62, 61);
    // frame_no + m is then a multiple of 60, the frame on which this hunter aims.
    frame_no = 60 - m % 60;
    // The fifth and the fourteenth draws decide the two drops; the rest are scripted as 0.
    script_draws({0, 0, 0, 0, c.first, 0, 0, 0, 0, 0, 0, 0, 0, c.second, 0, 0, 0, 0});
    step_fisher_hunter(m);
    EXPECT_EQ(count_things(item_kind::deer), 0);
    EXPECT_EQ(count_things(item_kind::leather), c.leather);
    EXPECT_EQ(count_things(item_kind::meat), c.meat);
    EXPECT_EQ(my.item_made[item_kind::leather], c.leather);
    EXPECT_EQ(my.item_made[item_kind::meat], c.meat);
    // A deer counts once in the lodge's link and gives 2 hunting experience, whatever it drops.
    EXPECT_EQ(obj[lodge].link, 1);
    EXPECT_EQ(man[m].skill_exp[job_id::hunter], 2);
    EXPECT_EQ(man[m].koudou, hunter_step::haul_leather);
    EXPECT_TRUE(heard("gun.wav"));
  }
}

TEST_F(Hunter, OtherPreyIsShotWithoutDrops) {
  // Marking chicken wild makes it prey; it is shot and removed, but only a deer yields drops, link
  // and experience.
  item_table[item_kind::chicken].animal_kind = animal_class::wild;  // a wild chicken
  const int lodge = place_building(kind_named("Hunter Center"), 40, 40);
  const int m = worker(lodge, job_id::hunter, 60, 60, hunter_step::hunt);
  const int prey = place_thing(item_kind::chicken, 61, 60);
  frame_no = 60 - m % 60;
  step_fisher_hunter(m);
  EXPECT_LT(thing[prey].tick, 1);
  EXPECT_EQ(count_things(item_kind::leather) + count_things(item_kind::meat), 0);
  EXPECT_EQ(obj[lodge].link, 0);
  EXPECT_EQ(man[m].skill_exp[job_id::hunter], 0);
  EXPECT_EQ(man[m].koudou, hunter_step::haul_leather);
}

TEST_F(Hunter, AimsOnlyOnHisFrameAndLooksAgainWithoutPrey) {
  const int lodge = place_building(kind_named("Hunter Center"), 40, 40);
  const int m = worker(lodge, job_id::hunter, 60, 60, hunter_step::hunt);
  const int prey = place_thing(item_kind::deer, 70, 60);  // beyond a shot
  // One frame past his aiming frame: nothing happens and he stays hunting.
  frame_no = 61 - m % 60;
  step_fisher_hunter(m);
  EXPECT_EQ(man[m].koudou, hunter_step::hunt);
  // On his frame the deer 10 cells away is out of reach, so he goes back to looking and it lives.
  frame_no = 60 - m % 60;
  step_fisher_hunter(m);
  EXPECT_EQ(man[m].koudou, hunter_step::look);
  EXPECT_GE(thing[prey].tick, 1);
}

TEST_F(Hunter, BackFromLeatherHeSetsOutForMeatInTheSameTurn) {
  const int lodge = place_building(kind_named("Hunter Center"), 40, 40);
  const int m = worker(lodge, job_id::hunter, 60, 60, hunter_step::back_from_leather);
  // work_n must be reset to 0 as he leaves for the meat.
  man[m].work_n = 4;
  // Returning from the leather, he heads for the lodge and starts the meat search in the same
  // call; log[1] holds the later of the two lines.
  step_fisher_hunter(m);
  EXPECT_EQ(man[m].koudou, hunter_step::back_from_meat);
  EXPECT_EQ(man[m].work, work_state::find_loose_thing);
  EXPECT_EQ(man[m].work_item, item_kind::meat);
  EXPECT_EQ(man[m].work_r, 25);
  EXPECT_EQ(man[m].work_n, 0);
  EXPECT_EQ(man[m].log[2], "I back to " + obj[lodge].name);
  EXPECT_EQ(man[m].log[1], "Search for Meat");
  EXPECT_EQ(pixel_to_cell(man[m].dest_x), 40);
}

TEST_F(Hunter, LooseLeatherAndMeatComeBeforeTheHunt) {
  const int lodge = place_building(kind_named("Hunter Center"), 40, 40);
  struct Case {
    int loose;
    int step;
  } cases[] = {{item_kind::leather, hunter_step::haul_leather}, {item_kind::meat, hunter_step::haul_meat}, {item_kind::deer, hunter_step::hunt}};
  // Loose leather or meat is hauled before hunting; a loose deer is not carried and sends him
  // hunting.
  for (const Case& c : cases) {
    const int m = worker(lodge, job_id::hunter, 60, 60, hunter_step::look);
    const int t = place_thing(c.loose, 50, 50);
    step_fisher_hunter(m);
    EXPECT_EQ(man[m].koudou, c.step) << c.loose;
    // Clears the thing and the worker so the next case starts without them.
    thing.clear(t);
    man.clear(m);
  }
}

}  // namespace
