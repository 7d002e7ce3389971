// Gathering: choosing a cell, walking there, the work, the yields, nothing left
// to gather, and the "Get ALL" order's rotation of jobs.
#include <map>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/map/cells.h"
#include "game/world/action_steps.h"
#include "game/sim/work/jobs.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/work/work.h"
#include "game/world/work_states.h"
#include "game/ui/ui.h"
#include "tests/sim_work/fixture.h"

namespace {

// Draws for n things left on open ground: two offsets each way, then the
// scatter's two each way.
std::deque<int> things_drawn(int n) { return std::deque<int>(static_cast<size_t>(8 * n), 0); }

// Concatenates scripted draw lists in order, so a case can spell out the draws in the order the
// yield code consumes them.
std::deque<int> join(std::initializer_list<std::deque<int>> parts) {
  std::deque<int> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Fixture for gatherers working map cell (20, 20), with helpers to run the last work step and
// count what lies on the ground.
class Gathering : public WorkTest {
 protected:
  // A gatherer of `job` working cell (20, 20) for the workplace `place` (0: a
  // player's order), standing next to it.
  int gatherer(int job, int place = 0) {
    const int m = place_man(21, 20, {.job = job, .work = place});
    tman& p = man[m];
    // Work area centred on the target cell with radius 2, and the cell being worked is that same
    // cell.
    p.work_cx = 20;
    p.work_cy = 20;
    p.work_r = 2;
    p.work_x = 20;
    p.work_y = 20;
    return m;
  }
  // The last step of the work: counted enough, the time not yet due again.
  void finish_work(int m) {
    man[m].work = work_state::gathering;
    man[m].work_n = 5;
    man[m].idle_time = now_days();
    // One step here should run the final stage: the payout, the cell change and the move on to
    // loose things.
    step_work_chain(m);
  }
  // Counts things still in the world (tick of 1 or more) by item. A std::map compares with the
  // expected yield whatever order the things were made in.
  static std::map<int, int> things_on_ground() {
    std::map<int, int> n;
    for (int t = 1; t <= thing.last; ++t)
      if (thing[t].tick >= 1) ++n[thing[t].item];
    return n;
  }
};

// Each case sets the cell, the workplace and the play level, then checks the items left on the
// ground and how the cell changed. For example, a tree gives 2 wood on level 3, 3 on level 1 (VERY
// EASY), and 4 with a Big LumberJack Center on level 1. On level 2 a first draw of 1 is the lucky
// one and gives 3. Herbs that vanished meanwhile still pay 2.
TEST_F(Gathering, YieldsByJobCellWorkplaceAndPlayLevel) {
  using namespace item_kind;  // the yields
  namespace g = ground_chip;  // the cells before and after
  namespace u = upper_chip;
  struct Case {
    const char* what;
    int job;
    int chip, chip2;  // the cell before (ground, upper)
    const char* place;
    int level;
    std::deque<int> draws;
    std::map<int, int> yield;
    int chip_after, chip2_after;
  } cases[] = {
      {"tree", job_id::lumber_jack, g::land, u::tree, "", 3, {}, {{wood, 2}}, g::land, u::none},
      {"tree, VERY EASY", job_id::lumber_jack, g::land, u::tree, "", 1, {}, {{wood, 3}}, g::land, u::none},
      {"tree, EASY, lucky", job_id::lumber_jack, g::land, u::tree, "", 2, join({{1}, things_drawn(3)}),
       {{wood, 3}}, g::land, u::none},
      {"tree, big centre, VERY EASY", job_id::lumber_jack, g::land, u::tree, "Big LumberJack Center", 1, {},
       {{wood, 4}}, g::land, u::none},
      {"young tree", job_id::lumber_jack, g::land, u::tree2, "", 3, {}, {{wood, 1}}, g::land, u::none},
      {"young tree, centre", job_id::lumber_jack, g::land, u::tree2, "Lumber Jack Center", 3, {},
       {{wood, 2}}, g::land, u::none},
      {"young tree, centre EX", job_id::lumber_jack, g::land, u::tree2, "Lumber Jack Center EX", 3, {},
       {{wood, 2}}, g::land, u::none},
      {"young tree, big centre, VERY EASY", job_id::lumber_jack, g::land, u::tree2, "Big LumberJack Center", 1, {},
       {{wood, 4}}, g::land, u::none},
      {"rock, big centre", job_id::stone_mason, g::land, u::rock, "Big Mason Center", 3, {},
       {{stone, 3}}, g::land, u::none},
      {"rock, EX, crystal", job_id::stone_mason, g::land, u::rock, "Mason Center EX", 3, join({things_drawn(2), {0}}),
       {{stone, 2}, {crystal, 1}}, g::land, u::none},
      {"rock, EX, no crystal", job_id::stone_mason, g::land, u::rock, "Mason Center EX", 3,
       join({things_drawn(2), {1}}), {{stone, 2}}, g::land, u::none},
      {"small rock", job_id::stone_mason, g::land, u::rock2, "", 3, {}, {{stone, 1}}, g::land, u::none},
      {"small rock, centre", job_id::stone_mason, g::land, u::rock2, "Mason Center", 3, {},
       {{stone, 2}}, g::land, u::none},
      {"small rock, big centre", job_id::stone_mason, g::land, u::rock2, "Big Mason Center", 3, {},
       {{stone, 3}}, g::land, u::none},
      {"herbs", job_id::herb_picker, g::land, u::herbs, "", 1, {}, {{herb, 2}}, g::land, u::none},
      {"herbs gone meanwhile", job_id::herb_picker, g::land, u::none, "", 3, {}, {{herb, 2}}, g::land, u::none},
      {"grass, big centre", job_id::grass_cutter, g::land, u::grass, "Big Grass Cut Center", 3, {},
       {{grass, 3}}, g::land, u::none},
      {"clay shore", job_id::clay_miner, g::shore_dug, u::none, "", 3,
       join({things_drawn(2), {0}, things_drawn(1), {0}}), {{clay, 2}, {stone, 1}}, g::sand, u::none},
      {"deep clay shore, EX", job_id::clay_miner, g::shore, u::none, "Clay Miner Center EX", 3,
       join({things_drawn(2), {1}, {0}, things_drawn(1)}), {{clay, 2}, {gold, 1}}, g::shore_dug, u::none},
      {"iron rock", job_id::iron_miner, g::land, u::iron_ore, "", 3,
       join({things_drawn(2), {1}, things_drawn(2), {0}, things_drawn(1), {0}}), {{iron, 2}, {stone, 2}, {clay, 1}},
       g::land, u::none},
      {"silver mountain, VERY EASY", job_id::silver_miner, g::land, u::mountain, "", 1,
       join({things_drawn(3), {1, 1, 1}}), {{spirit_silver, 3}}, g::land, u::mountain},
  };
  for (const Case& c : cases) {
    reset_world();
    my.play_level = c.level;
    // An empty place name means no workplace, as for a player's order.
    const int place = c.place[0] != '\0' ? place_building(kind_named(c.place), 30, 30) : 0;
    const int m = gatherer(c.job, place);
    map_d[20][20].chip = c.chip;
    map_d[20][20].chip2 = c.chip2;
    // Draws are consumed in the listed order. Eight are spent on each thing left on open ground,
    // and single values decide the extra finds, such as 0 for a crystal and 1 for none.
    script_draws(c.draws);
    gather_yield(m, 20, 20);
    EXPECT_EQ(things_on_ground(), c.yield) << c.what;
    EXPECT_EQ(map_d[20][20].chip, c.chip_after) << c.what;
    EXPECT_EQ(map_d[20][20].chip2, c.chip2_after) << c.what;
    // Every yielded item must also be counted in both item_made and item_book.
    for (const auto& [k, n] : c.yield) {
      EXPECT_EQ(my.item_made[k], n) << c.what;
      EXPECT_EQ(my.item_book[static_cast<size_t>(k)], n) << c.what;
    }
  }
}

// One final step turns the rock into 2 stone, adds 1 skill exp, clears the gather mark and the
// rock, and moves on to looking for loose things.
TEST_F(Gathering, FinishingTheWorkPaysOutOnce) {
  const int m = gatherer(job_id::stone_mason);
  map_d[20][20].chip2 = upper_chip::rock;
  map_d[20][20].gather = 1;
  finish_work(m);
  EXPECT_EQ(man[m].work, work_state::find_loose_thing);
  EXPECT_EQ(man[m].skill_exp[job_id::stone_mason], 1);
  EXPECT_EQ(map_d[20][20].gather, 0);
  EXPECT_EQ(map_d[20][20].chip2, 0);
  EXPECT_EQ(my.item_made[item_kind::stone], 2);
  EXPECT_TRUE(heard("stone_break.wav"));
  EXPECT_TRUE(man[m].log[1].empty());  // hauling waits for the next step
}

TEST_F(Gathering, ShoreSandGivesClayTwiceThenIsBare) {
  // No workplace is given, which is why he quits at the end once the cell is bare.
  const int m = gatherer(job_id::clay_miner);
  man[m].work_r = 2;
  draw_cell(20, 20, 's');  // ground chip 12
  finish_work(m);
  EXPECT_EQ(map_d[20][20].chip, ground_chip::shore_dug);
  finish_work(m);
  EXPECT_EQ(map_d[20][20].chip, ground_chip::sand);
  // Removing the clay already made leaves no loose material, so the gather state can only find the
  // bare cell.
  for (int t = 1; t <= thing.last; ++t) thing.clear(t);
  man[m].work = work_state::gather;
  step_work_chain(m);  // chip 10 is not worked again: nothing to do, he quits
  EXPECT_EQ(man[m].log[2], "break");
  EXPECT_EQ(man[m].job, job_id::free_man);
}

TEST_F(Gathering, SpiritSilverMountainYieldsFourTimes) {
  const int m = gatherer(job_id::silver_miner);
  map_d[20][20].chip2 = upper_chip::mountain;
  // The mountain must still be there before each of the four finishes and gone only after the
  // fourth.
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(map_d[20][20].chip2, upper_chip::mountain) << n;
    finish_work(m);
  }
  EXPECT_EQ(map_d[20][20].chip2, 0);
  EXPECT_EQ(my.item_made[item_kind::spirit_silver], 8);  // two a time on a normal level
}

// The first work step waits 3000 ms at skill 0 and 2010 ms at 99. One ms short, nothing is
// counted. After that each call adds a step without more time, and the fifth call fells the tree
// and plays a sound whose name starts with tree_down.
TEST_F(Gathering, WorkTakesLessTimeWithSkillThenFiveSteps) {
  struct Case {
    int level, wait_ms;
  } cases[] = {{0, 3000}, {99, 2010}};
  for (const Case& c : cases) {
    reset_world();
    const int m = gatherer(job_id::lumber_jack);
    map_d[20][20].chip2 = upper_chip::tree;
    man[m].skill_lv[job_id::lumber_jack] = c.level;
    man[m].x = man[m].dest_x = cell_centre(20);
    man[m].y = man[m].dest_y = cell_centre(20);
    man[m].work = work_state::to_gather_cell;
    step_work_chain(m);  // arrives: gathering starts
    ASSERT_EQ(man[m].work, work_state::gathering);
    EXPECT_EQ(man[m].pose, 5);
    clock.advance_ms(c.wait_ms - 1);
    step_work_chain(m);
    EXPECT_EQ(man[m].work_n, 0) << c.level;
    clock.advance_ms(1);
    for (int step = 1; step <= 4; ++step) {
      step_work_chain(m);
      EXPECT_EQ(man[m].work_n, step) << c.level;
      EXPECT_EQ(map_d[20][20].chip2, upper_chip::tree) << c.level;
    }
    step_work_chain(m);
    EXPECT_EQ(map_d[20][20].chip2, 0) << c.level;
    EXPECT_EQ(man[m].work, work_state::find_loose_thing);
    bool felled = false;
    for (const std::string& name : sounds()) felled = felled || name.rfind("tree_down", 0) == 0;
    EXPECT_TRUE(felled);
  }
}

// The cell holds no tree when he arrives. He logs the lost site, fails to find loose wood in
// range, and falls back to the gather state.
TEST_F(Gathering, ACellTakenMeanwhileSendsHimLookingForMaterial) {
  const int m = gatherer(job_id::lumber_jack);
  man[m].x = man[m].dest_x = cell_centre(20);
  man[m].y = man[m].dest_y = cell_centre(20);
  man[m].work = work_state::to_gather_cell;
  step_work_chain(m);  // the tree is gone: he looks for loose wood, finds none
  EXPECT_EQ(man[m].log[2], "I lost gather site,looking for material");
  EXPECT_EQ(man[m].log[1], "Material not in range");
  EXPECT_EQ(man[m].work, work_state::gather);
}

TEST_F(Gathering, ChoosesTheNearestCellOfHisWorkArea) {
  // Trees stand at columns 18 and 22 of row 20. From centre 21 they are 3 and 1 cells away, so
  // only column 22 is in range.
  load_ascii_map({"T...T"}, 18, 20);
  const int m = gatherer(job_id::lumber_jack);
  man[m].work_r = 3;  // searches within 2 cells
  man[m].work_cx = 21;
  script_draws({1});  // the nearest, not the runner-up
  man[m].work = work_state::gather;
  step_work_chain(m);
  EXPECT_EQ(man[m].work, work_state::to_gather_cell);
  EXPECT_EQ(man[m].work_x, 22);
  EXPECT_EQ(man[m].dest_x, cell_centre(22));
  EXPECT_EQ(man[m].dest_y, cell_centre(20));
}

TEST_F(Gathering, FiveLooseThingsAreCarriedFirst) {
  // The tree stands at (20, 21), yet the five loose woods at (19, 20) are chosen first.
  load_ascii_map({"T"}, 20, 21);
  const int m = gatherer(job_id::lumber_jack);
  for (int n = 0; n < 5; ++n) place_thing(item_named("Wood"), 19, 20);
  man[m].work = work_state::gather;
  step_work_chain(m);
  EXPECT_EQ(man[m].work, work_state::to_loose_thing);
  EXPECT_EQ(man[m].dest_x, cell_centre(19));
}

TEST_F(Gathering, MinersCarryOffOtherFindsOnTheirDraw) {
  const int m = gatherer(job_id::iron_miner);
  const int copper = item_named("Copper");
  place_thing(copper, 19, 20);
  // Stone 1 in 3: no; clay 1 in 5: no; copper 2 in 3: yes, one is enough.
  script_draws({1, 1, 0});
  man[m].work = work_state::gather;
  step_work_chain(m);
  EXPECT_EQ(man[m].work_item, copper);
  EXPECT_EQ(man[m].work, work_state::to_loose_thing);
}

// Order 1 is Get ALL: a lumber jack goes for a fish, an item outside his own trade.
TEST_F(Gathering, GetAllTakesAnyLooseThingAndOneIsEnough) {
  const int m = gatherer(job_id::lumber_jack);
  man[m].order = 1;
  const int fish = item_named("Fish");
  place_thing(fish, 20, 21);
  man[m].work = work_state::gather;
  step_work_chain(m);
  EXPECT_EQ(man[m].work_item, fish);
  EXPECT_EQ(man[m].work, work_state::to_loose_thing);
}

// In each case the workplace stays and the cell has nothing left. With draw 3 a lumber jack walks
// back and keeps his job, and with draw 0 herb pickers and masons quit with a hint. When
// center_auto_quit is 1, a grass cutter stays at 45, while a mason quits without a hint.
TEST_F(Gathering, NothingLeftWithAWorkplace) {
  struct Case {
    const char* what;
    int job;
    int auto_quit_off;
    int draw;
    int work_after;
    int job_after;
    bool hint;
  } cases[] = {
      {"walks back", job_id::lumber_jack, 0, 3, 0, job_id::lumber_jack, false},
      {"quits with a hint", job_id::herb_picker, 0, 0, 0, job_id::free_man, true},
      {"mason quits", job_id::stone_mason, 0, 0, 0, job_id::free_man, true},
      {"waits with auto quit off", job_id::grass_cutter, 1, 0, 45, job_id::grass_cutter, false},
      {"mason never waits", job_id::stone_mason, 1, 0, 0, job_id::free_man, false},
  };
  for (const Case& c : cases) {
    reset_world();
    my.center_auto_quit = c.auto_quit_off;
    const int place = place_building(kind_named("Lumber Jack Center"), 30, 30);
    const int m = gatherer(c.job, place);
    man[m].work = work_state::nothing_to_gather;
    script_draws({c.draw});
    step_work_chain(m);
    EXPECT_EQ(man[m].work, c.work_after) << c.what;
    EXPECT_EQ(man[m].job, c.job_after) << c.what;
    // The hint names the man in hint_arg1. For the mason it also names his workplace in hint_arg2.
    EXPECT_EQ(hint_arg1 == m, c.hint) << c.what;
    if (c.job == job_id::stone_mason && c.hint) {
      EXPECT_EQ(hint_arg2, place) << c.what;
    }
  }
}

// The draw of 3 that let a lumber jack with a workplace walk back still ends in unemployment
// without one.
TEST_F(Gathering, NothingLeftWithoutAWorkplaceHeQuits) {
  const int m = gatherer(job_id::lumber_jack);
  man[m].work = work_state::nothing_to_gather;
  script_draws({3});
  step_work_chain(m);
  EXPECT_EQ(man[m].job, job_id::free_man);
  EXPECT_TRUE(man[m].log[1].find("unemploy") != std::string::npos);
}

// Under Get ALL each empty cell moves him to the next job in the sequence. The first cycle ends
// back at lumber jack, and the second stops at stone mason. By then order has become 2, and
// leaving the mason again ends the order and the job.
TEST_F(Gathering, GetAllRotatesTheJobsAndStopsInTheThirdCycle) {
  const int m = gatherer(job_id::lumber_jack);
  man[m].order = 1;
  const int sequence[] = {job_id::herb_picker, job_id::mushroom_hunter, job_id::grass_cutter, job_id::stone_mason,
                          job_id::lumber_jack};
  for (int cycle = 1; cycle <= 2; ++cycle) {
    for (const int next : sequence) {
      if (cycle == 2 && next == job_id::lumber_jack) break;
      man[m].work = work_state::nothing_to_gather;
      step_work_chain(m);
      EXPECT_EQ(man[m].job, next) << cycle;
      EXPECT_EQ(man[m].work_r, 2);  // the order keeps its area
      // Back in state 1 the cell search finds nothing and comes to 45 again.
    }
  }
  EXPECT_EQ(man[m].order, 2);
  man[m].work = work_state::nothing_to_gather;
  step_work_chain(m);  // leaving the Stone Mason a second time
  EXPECT_EQ(man[m].job, job_id::free_man);
  EXPECT_EQ(man[m].order, 0);
}

// A loose herb is skipped while no Herb Storage exists, so he rotates to mushroom hunter. Once a
// storage is placed and he is a herb picker again, he goes for the herb.
TEST_F(Gathering, GetAllSkipsMaterialWithNoStoreToTakeIt) {
  const int m = gatherer(job_id::herb_picker);
  man[m].order = 1;
  man[m].work_item = item_named("Herb");
  place_thing(man[m].work_item, 20, 22);
  man[m].work = work_state::nothing_to_gather;
  step_work_chain(m);
  EXPECT_EQ(man[m].job, job_id::mushroom_hunter);  // no Herb Storage: rotates
  place_building(kind_named("Herb Storage"), 25, 25);
  man[m].job = job_id::herb_picker;
  man[m].work = work_state::nothing_to_gather;
  step_work_chain(m);
  EXPECT_EQ(man[m].work, work_state::to_loose_thing);
}

// A carrier given the gather state does not gather. His work is cleared and his koudou moves to
// carrier_tour::choose.
TEST_F(Gathering, ACarrierDropsAGatherOrder) {
  const int m = place_man(20, 20, {.job = job_id::carrier});
  man[m].work = work_state::gather;
  man[m].koudou = construction_step::at_cell;
  step_work_chain(m);
  EXPECT_EQ(man[m].work, work_state::none);
  EXPECT_EQ(man[m].koudou, carrier_tour::choose);
}

}  // namespace
