// Employment: hiring into worker places, taking workers out, releasing, skills,
// the search for free islanders and the hire order, pulling builders.
#include "game/catalogues/catalogues.h"
#include "game/catalogues/job_ids.h"
#include "game/core/core.h"
#include "game/map/cells.h"
#include "game/world/action_steps.h"
#include "game/sim/islanders/home.h"
#include "game/world/home_states.h"
#include "game/sim/work/jobs.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/world/work_states.h"
#include "tests/sim_work/fixture.h"

namespace {

using Employment = WorkTest;

// Returns the first of the building's ten worker places that holds islander m, or -1 when none
// does, so tests can check which place a hire landed in.
int hired_place(int b, int m) {
  for (int p = 0; p < 10; ++p)
    if (obj[b].member[p] == m) return p;
  return -1;
}

// The man stands dx cells east of the search centre (10, 10) on the same row, so 39 cells is found
// and 40 is not. The zero arguments ask for an unemployed adult of any job.
TEST_F(Employment, FreeManSearchReachesUnder40Cells) {
  struct Case {
    const char* what;
    int dx;
    bool found;
  } cases[] = {{"39 cells", 39, true}, {"40 cells", 40, false}};
  for (const Case& c : cases) {
    // Each case starts from an empty world, so the man from the previous case cannot be found
    // instead.
    reset_world();
    place_man(10 + c.dx, 10);
    // A result below 1 means nobody was found, so only the "found" cases may return an islander
    // index.
    EXPECT_EQ(find_near_free_man(10, 10, 0, 0, 0) >= 1, c.found) << c.what;
  }
}

// Both men stand 5 cells from (10, 10), one on each side. At equal distance the one with the
// higher slot (8) wins over slot 3.
TEST_F(Employment, FreeManSearchTiesToTheHigherSlot) {
  const int low = place_man(15, 10, {.slot = 3});
  const int high = place_man(5, 10, {.slot = 8});
  EXPECT_EQ(find_near_free_man(10, 10, 0, 0, 0), high);
  man[high].x = cell_centre(6);
  EXPECT_EQ(find_near_free_man(10, 10, 0, 0, 0), high);
  // Moving the slot-8 man to cell 4 puts him 6 cells away against 5 for the other, so the nearer
  // man wins and the slot no longer decides.
  man[high].x = cell_centre(4);
  EXPECT_EQ(find_near_free_man(10, 10, 0, 0, 0), low);
}

// The unfinished Well serves as the workplace for the employed cases. Age 12 counts as an adult
// and 11 as a child. A child is accepted only when children are allowed and he is unemployed. An
// employed man is found only when the search also names his job, and a man with a job but no
// workplace is missed by a plain search.
TEST_F(Employment, FreeManSearchFilters) {
  const int site = place_building(kind_named("Well"), 50, 50, {.finished = false});
  struct Case {
    const char* what;
    ManOptions options;
    int dead, away;
    int allow_children, employed, job;
    bool found;
  } cases[] = {
      {"free adult", {.age = 12}, 0, 0, 0, 0, 0, true},
      {"child", {.age = 11}, 0, 0, 0, 0, 0, false},
      {"child allowed", {.age = 11}, 0, 0, 1, 0, 0, true},
      {"employed child", {.age = 11, .work = site}, 0, 0, 1, 1, 0, false},
      {"dead", {}, 1, 0, 0, 0, 0, false},
      {"away", {}, 0, 1, 0, 0, 0, false},
      {"employed wanted", {}, 0, 0, 0, 1, 0, false},
      {"employed digger", {.job = job_id::digger, .work = site}, 0, 0, 0, 1, job_id::digger, true},
      {"other job", {.job = job_id::digger}, 0, 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    // Only the islanders are cleared, not the whole world, so the site building stays valid for
    // every case.
    for (int m = 1; m <= man.last; ++m) man.clear(m);
    const int m = place_man(12, 10, c.options);
    man[m].dead = c.dead;
    man[m].away = c.away;
    const int got = find_near_free_man(10, 10, c.allow_children, c.employed, c.job);
    EXPECT_EQ(got == m, c.found) << c.what;
  }
}

// Each case starts from a level and exp and adds one gain. 0/49 + 1 reaches 50 and levels up with
// exp 0, while 0/48 + 1 only reaches 49. 98/1029 + 1 reaches 99 with exp 0. At 99 nothing changes.
// A gain of 200 at level 5 gives one level and exp 0, because the surplus is not carried over.
TEST_F(Employment, SkillRisesWithoutCarryOverUpTo99) {
  struct Case {
    int level, exp, gain;
    int level_after, exp_after;
  } cases[] = {
      {98, 1029, 1, 99, 0}, {99, 5, 1, 99, 5}, {0, 49, 1, 1, 0}, {0, 48, 1, 0, 49}, {5, 0, 200, 6, 0},
  };
  const int m = place_man(10, 10);
  for (const Case& c : cases) {
    // Skill 2 is used throughout, and the same man is reused because each case overwrites both
    // level and exp.
    man[m].skill_lv[2] = c.level;
    man[m].skill_exp[2] = c.exp;
    add_man_skill_exp(m, 2, c.gain);
    EXPECT_EQ(man[m].skill_lv[2], c.level_after) << c.level << "/" << c.exp;
    EXPECT_EQ(man[m].skill_exp[2], c.exp_after) << c.level << "/" << c.exp;
  }
}

// The hired man's job depends on the kind of place and on whether it is finished. An unfinished
// Lumber Jack Center makes a carpenter and a finished one a lumber jack. A finished Shrine makes
// an offering manager and an unfinished one a digger.
TEST_F(Employment, HireGivesThePlacesJob) {
  struct Case {
    const char* kind;
    bool finished;
    int job;
  } cases[] = {
      {"Lumber Jack Center", false, job_id::carpenter},
      {"Lumber Jack Center", true, job_id::lumber_jack},
      {"Shrine", true, job_id::offering_manager},  // takes offerings
      {"Shrine", false, job_id::digger},
  };
  for (const Case& c : cases) {
    reset_world();
    const int b = place_building(kind_named(c.kind), 20, 20, {.finished = c.finished});
    obj[b].member[0] = 900;  // a place already taken
    const int m = place_man(21, 20);
    man[m].koudou = construction_step::to_area;
    man[m].work = work_state::gathering;
    // Besides the job, hiring sets the target, takes the first free place (1, as place 0 is
    // taken), and resets koudou to go and work to none. The checks below cover all of these.
    add_obj_worker(b, m);
    EXPECT_EQ(man[m].target, b) << c.kind;
    EXPECT_EQ(hired_place(b, m), 1) << c.kind;
    EXPECT_EQ(man[m].job, c.job) << c.kind;
    EXPECT_EQ(man[m].koudou, construction_step::go);
    EXPECT_EQ(man[m].work, work_state::none);
  }
}

// All ten places are filled, so the second hire must fail. The man keeps his Mason Center target
// and stone mason job, and the log says so.
TEST_F(Employment, HireIntoAFullBuildingChangesNothing) {
  const int b = place_building(kind_named("Lumber Jack Center"), 20, 20);
  for (int p = 0; p < 10; ++p) obj[b].member[p] = 900 + p;
  const int old = place_building(kind_named("Mason Center"), 30, 20);
  const int m = place_man(21, 20);
  add_obj_worker(old, m);
  add_obj_worker(b, m);
  EXPECT_EQ(man[m].target, old);
  EXPECT_EQ(man[m].job, job_id::stone_mason);
  EXPECT_TRUE(log_has("s Worker is Full"));
}

// The man works at the Mason Center and carries a stone. Being hired elsewhere first frees his old
// place and drops the stone on both sides: neither carry nor carrier still names the other. He
// then takes place 0 of the new building.
TEST_F(Employment, HireReleasesFromTheOldWorkplaceFirst) {
  const int old = place_building(kind_named("Mason Center"), 30, 20);
  const int b = place_building(kind_named("Lumber Jack Center"), 20, 20);
  const int m = place_man(21, 20);
  add_obj_worker(old, m);
  const int stone = place_thing(item_named("Stone"), 21, 20);
  man[m].carry = stone;
  thing[stone].carrier = m;
  add_obj_worker(b, m);
  EXPECT_EQ(hired_place(old, m), -1);
  EXPECT_EQ(hired_place(b, m), 0);
  EXPECT_LT(man[m].carry, 1);
  EXPECT_LT(thing[stone].carrier, 1);
}

TEST_F(Employment, HireIgnoresIslandersThatAreNotThere) {
  const int b = place_building(kind_named("Lumber Jack Center"), 20, 20);
  // Ids 0, -1, 1000 and an index with nobody in it are all ignored. No place is written, and the
  // blank entry checked next stays zero, so no write went through a bad index.
  for (const int m : {0, -1, 1000, 7}) add_obj_worker(b, m);  // slot 7 is empty
  for (int p = 0; p < 10; ++p) EXPECT_EQ(obj[b].member[p], 0);
  EXPECT_EQ(obj.blank().member[0], 0);
}

// The later hire c holds place 1, so he is removed first. The removal frees his place and turns
// him into a free man with no target and work_r 0. Once both are gone, a third call returns -1 and
// logs.
TEST_F(Employment, RemovingTakesTheHighestPlace) {
  const int b = place_building(kind_named("Lumber Jack Center"), 20, 20);
  const int a = place_man(21, 20);
  const int c = place_man(21, 21);
  add_obj_worker(b, a);
  add_obj_worker(b, c);
  man[c].work_r = 3;
  EXPECT_EQ(remove_obj_worker(b), c);
  EXPECT_EQ(man[c].target, 0);
  EXPECT_EQ(man[c].job, job_id::free_man);
  EXPECT_EQ(man[c].work_r, 0);
  EXPECT_EQ(hired_place(b, a), 0);
  EXPECT_EQ(remove_obj_worker(b), a);
  EXPECT_EQ(remove_obj_worker(b), -1);
  EXPECT_TRUE(log_has("s non Worker"));
}

// Places that name a man working elsewhere, or an index with nobody in it, are cleared without
// touching that man. The stray names the building without holding a place, and remove_obj_worker
// repairs him too.
TEST_F(Employment, RemovingClearsPlacesOfNobodyAndRepairs) {
  const int b = place_building(kind_named("Lumber Jack Center"), 20, 20);
  const int elsewhere = place_building(kind_named("Mason Center"), 30, 20);
  const int worker = place_man(21, 20);
  const int other = place_man(31, 20);
  const int stray = place_man(22, 20);
  add_obj_worker(b, worker);
  add_obj_worker(elsewhere, other);
  obj[b].member[5] = other;  // works elsewhere now
  obj[b].member[7] = 5;      // an empty slot
  man[stray].target = b;     // names the building without a place
  EXPECT_EQ(remove_obj_worker(b), worker);
  EXPECT_EQ(man[other].target, elsewhere);  // left alone
  EXPECT_EQ(obj[b].member[5], 0);
  EXPECT_EQ(obj[b].member[7], 0);
  // Every call frees a place or repairs: a loop on the worker count ends.
  int calls = 0;
  // The stray is still counted after the first removal, so one more call is needed. That call
  // releases him and brings the count to zero. The cap of 20 only stops the test if a call ever
  // did nothing.
  while (count_obj_workers(b) >= 1 && calls < 20) {
    remove_obj_worker(b);
    ++calls;
  }
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(man[stray].target, 0);
}

// Release must free the place, drop the carried wood, and zero target, order, work, work_cx,
// work_r, home and job. home is included even when it was at_home.
TEST_F(Employment, ReleaseFreesThePlaceDropsAndForgets) {
  const int b = place_building(kind_named("Lumber Jack Center"), 20, 20);
  const int m = place_man(21, 20);
  add_obj_worker(b, m);
  man[m].order = 2;
  man[m].work = work_state::to_loose_thing;
  man[m].work_cx = 40;
  man[m].work_r = 2;
  man[m].home = home_state::at_home;
  const int wood = place_thing(item_named("Wood"), 21, 20);
  man[m].carry = wood;
  thing[wood].carrier = m;
  release_man_job(m);
  EXPECT_EQ(hired_place(b, m), -1);
  for (const int v : {man[m].target, man[m].order, man[m].work, man[m].work_cx, man[m].work_r, man[m].home,
                      man[m].job})
    EXPECT_EQ(v, 0);
  EXPECT_LT(thing[wood].carrier, 1);
}

// With animal2 set to Chick, the farm owns both chickens and chicks through their target. A
// thing's tick of 1 or more means it is still in the world. A man who only names the farm leaves
// the animals. A farmer who held a place takes the farm's animals but not a chicken with no
// target.
TEST_F(Employment, ReleasingAFarmerTakesTheFarmsAnimalsOnlyWhenHeHeldAPlace) {
  const int farm_kind = kind_named("Chicken Farm");
  build_table[farm_kind].animal2 = item_named("Chick");
  const int farm = place_building(farm_kind, 20, 20);
  const int chicken = place_thing(item_named("chicken"), 21, 21);
  const int chick = place_thing(item_named("Chick"), 21, 22);
  const int other = place_thing(item_named("chicken"), 21, 23);
  thing[chicken].target = thing[chick].target = farm;
  const int stray = place_man(22, 20);
  man[stray].target = farm;  // no place: the animals stay
  release_man_job(stray);
  EXPECT_GE(thing[chicken].tick, 1);
  const int m = place_man(21, 20);
  add_obj_worker(farm, m);
  release_man_job(m);
  EXPECT_LT(thing[chicken].tick, 1);
  EXPECT_LT(thing[chick].tick, 1);
  EXPECT_GE(thing[other].tick, 1);  // another farm's, or nobody's
}

// Moving from free man to lumber jack clears order but keeps koudou. Setting the same job again
// changes nothing. Leaving lumber jack for digger resets koudou to go.
TEST_F(Employment, SetJobResetsTheActionOnlyWhenLeavingAJob) {
  const int m = place_man(10, 10, {.job = job_id::free_man});
  man[m].koudou = construction_step::at_cell;
  man[m].order = 1;
  set_man_job(m, job_id::lumber_jack);
  EXPECT_EQ(man[m].koudou, construction_step::at_cell);
  EXPECT_EQ(man[m].order, 0);
  man[m].order = 1;
  set_man_job(m, job_id::lumber_jack);  // the same job: nothing
  EXPECT_EQ(man[m].order, 1);
  set_man_job(m, job_id::digger);
  EXPECT_EQ(man[m].koudou, construction_step::go);
  EXPECT_EQ(man[m].job, job_id::digger);
}

// Each new candidate stands farther from the building yet is preferred over the last. A digger 10
// cells away beats a carpenter at 5, who beats a lumber jack at 1, and a free man at 20 beats them
// all. A child at 2 cells never displaces him.
TEST_F(Employment, HireOrderPrefersFreeMenThenBuildersThenGatherers) {
  const int b = place_building(kind_named("Well"), 20, 20, {.finished = false});
  const int site = place_building(kind_named("Well"), 60, 20, {.finished = false});
  const int gatherer = place_man(21, 20, {.job = job_id::lumber_jack});
  EXPECT_EQ(find_worker_for_obj(b), gatherer);
  const int carpenter = place_man(25, 20, {.job = job_id::carpenter, .work = site});
  EXPECT_EQ(find_worker_for_obj(b), carpenter);
  const int digger = place_man(30, 20, {.job = job_id::digger, .work = site});
  EXPECT_EQ(find_worker_for_obj(b), digger);
  const int free = place_man(40, 20);
  EXPECT_EQ(find_worker_for_obj(b), free);
  place_man(22, 20, {.age = 8});  // children are not hired
  EXPECT_EQ(find_worker_for_obj(b), free);
}

// Only the builder of the nearest unfinished site (near, 10 cells) is moved. The builder of the
// farther site stays, and the man at the finished Well 2 cells away is not pulled at all.
TEST_F(Employment, PullMovesBuildersOfTheNearestSite) {
  const int well = kind_named("Well");  // one worker place
  const int site = place_building(well, 20, 20, {.finished = false});
  const int near = place_building(well, 30, 20, {.finished = false});
  const int far = place_building(well, 40, 20, {.finished = false});
  const int done = place_building(well, 22, 20);
  const int a = place_man(30, 21);
  const int b = place_man(40, 21);
  const int c = place_man(22, 21);
  add_obj_worker(near, a);
  add_obj_worker(far, b);
  add_obj_worker(done, c);
  pull_workers_to_construction(site);
  EXPECT_EQ(man[a].target, site);
  EXPECT_EQ(man[b].target, far);
  EXPECT_EQ(man[c].target, done);
  EXPECT_TRUE(log_has("building move to this build"));
}

TEST_F(Employment, PullFindsNobodyBeyond800Pixels) {
  const int well = kind_named("Well");
  const int site = place_building(well, 20, 20, {.finished = false});
  // 51 cells at 16 pixels each is 816 pixels, just past the 800-pixel limit, so the search fails
  // with a log line and a sound.
  const int far = place_building(well, 71, 20, {.finished = false});  // 816 px
  const int m = place_man(71, 21);
  add_obj_worker(far, m);
  pull_workers_to_construction(site);
  EXPECT_EQ(man[m].target, far);
  EXPECT_TRUE(log_has("Search failed. Nobody is Free man"));
  EXPECT_TRUE(heard("no.wav"));
}

// The only builder nearby names the broken site but holds no place. The pull repairs that by
// releasing him instead of moving him, the new site gets no member, and the blank entry shows no
// write through a -1 result.
TEST_F(Employment, PullSkipsASiteWhoseBuildersHoldNoPlace) {
  const int well = kind_named("Well");
  const int site = place_building(well, 20, 20, {.finished = false});
  const int broken = place_building(well, 30, 20, {.finished = false});
  const int m = place_man(30, 21);
  man[m].target = broken;  // counted as a worker, but no place holds him
  pull_workers_to_construction(site);
  EXPECT_EQ(man[m].target, 0);  // released by the repair, not moved
  for (int p = 0; p < 10; ++p) EXPECT_EQ(obj[site].member[p], 0);
  EXPECT_EQ(man.blank().target, 0);  // nothing written through -1
}

// The man starts in the home 40 cells east of the workplace, and a free home stands 4 cells away.
// Only an adult who already has a home and is hired by a finished workplace moves into the nearer
// one.
TEST_F(Employment, AnAdultHiredByAFinishedWorkplaceMovesToANearerFreeHome) {
  const int small = kind_named("SMALL HOUSE");
  const int far_home = place_building(small, 60, 20);
  const int near_home = place_building(small, 24, 20);
  const int work = place_building(kind_named("Lumber Jack Center"), 20, 20);
  const int site = place_building(kind_named("Lumber Jack Center"), 20, 30, {.finished = false});
  struct Case {
    const char* what;
    int age;
    bool housed;
    int workplace;
    bool moves;
  } cases[] = {
      {"adult", 20, true, work, true},
      {"child", 8, true, work, false},
      {"homeless adult", 20, false, work, false},
      {"hired by a site", 20, true, site, false},
  };
  for (const Case& c : cases) {
    const int m = place_man(60, 21, {.age = c.age, .home = c.housed ? far_home : 0});
    add_obj_worker(c.workplace, m);
    // Moving means the near home. Otherwise a housed man keeps the far home, and a homeless one
    // keeps house 0.
    const int expected = c.moves ? near_home : (c.housed ? far_home : 0);
    EXPECT_EQ(man[m].house, expected) << c.what;
    // Each case is undone here, so the near home is free again and the next case starts from the
    // same two homes.
    release_man_job(m);
    remove_man_from_home(m);
    man.clear(m);
  }
}

}  // namespace
