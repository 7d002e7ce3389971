// Production: ticks per product with and without a tool, what a run makes at
// each kind, inputs and fuel at the start of a run, what a full store does, the
// household goods' way to homes, and the fire roll of a workshop full of fuel.
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/world/action_steps.h"
#include "game/sim/islanders/home.h"
#include "game/world/work_states.h"
#include "tests/sim_jobs/fixture.h"

namespace {

// The my.challenge value the fire-island cases use; with it a roll at odds 100 comes on top of any
// fuel roll.
constexpr int fire_challenge = 6;

using Production = JobTest;

struct Shop {
  int place = 0;
  int maker = 0;
};

// A workshop of `kind` at (x, 40) with `stock` of its product in slot 0, and its
// worker beside it at `step`.
Shop shop(JobTest& t, const char* kind, int stock, int step, int x = 40) {
  // Slot 0 gets the kind's first store item and the worker gets the kind's work_job, so any
  // workshop can be set up by its name alone.
  Shop s;
  s.place = place_building(kind_named(kind), x, 40);
  tobj& o = obj[s.place];
  const tbuild& k = build_table[o.build];
  o.item[0] = k.store_item[0];
  o.item_num[0] = stock;
  const int job = k.work_job;
  s.maker = t.worker(s.place, job, x, 41, step);
  return s;
}

// A sushi shop's inputs: rice, `fish_n` fish and herbs, and `energy` fuel.
void sushi_inputs(tobj& o, int fish_n, int energy) {
  // Fuel goes in energy; rice, fish and herbs go in input slots 1, 3 and 4.
  o.energy = energy;
  o.item[1] = item_kind::rice;
  o.item_num[1] = 1;
  o.item[3] = item_kind::fish;
  o.item_num[3] = fish_n;
  o.item[4] = item_kind::herb;
  o.item_num[4] = 1;
}

// He is one tick short of `ticks` done and the second is up.
void one_tick_short(JobTest& t, int m, int done) {
  // His timer started 1000 ms ago, so the next step counts one more tick on top of `done`.
  man[m].work_n = done;
  t.started_ago(m, 1000);
}

// Without a tool the GrassCraft Factory needs 10 ticks and the Firewood Factory 5; with one, a
// fifth comes off and one more: 10 - 2 - 1 = 7 and 5 - 1 - 1 = 3. Each kind is tried one tick
// short (the step finishes a product) and two short (it does not).
TEST_F(Production, AToolSavesAFifthOfTheTicksAndOneMore) {
  struct Case {
    const char* kind;
    int tool;
    int needed;
  } cases[] = {{"GrassCraft Factory", 0, 10}, {"GrassCraft Factory", 9, 7}, {"Firewood Factory", 0, 5},
               {"Firewood Factory", 9, 3}};
  for (const Case& c : cases) {
    for (const bool enough : {false, true}) {
      fresh_world();
      my.year = 30;
      const Shop s = shop(*this, c.kind, 0, production_step::produce);
      // Any tool life above zero counts as carrying a tool.
      man[s.maker].tool_life = c.tool;
      one_tick_short(*this, s.maker, c.needed - (enough ? 1 : 2));
      // The one draw is the skill point's roll; 1 misses it.
      script_draws({1});  // no skill point this tick
      step_production_job(s.maker);
      EXPECT_EQ(obj[s.place].link >= 1, enough) << c.kind << " tool " << c.tool;
    }
  }
}

TEST_F(Production, EachKindMakesItsAmountPerRun) {
  struct Case {
    const char* kind;
    std::deque<int> draws;  // the run's own
    int amount;
  } cases[] = {
      {"Firewood Factory", {}, 1},
      {"Big Firewood Factory", {}, 2},
      {"Sushi shop", {}, 2},
      {"Nachos shop", {}, 4},
      {"Bakers (Sandwich)", {}, 3},
      {"Riceball Shop", {0}, 3},
      {"Riceball Shop", {1}, 2},
      {"mithril Factory", {0}, 2},
      {"mithril Factory", {3}, 1},
      {"Cake Shop", {0}, 2},
      {"Cake Shop", {1}, 1},
      {"GrapeIce shop", {0, 0}, 3},
      {"GrapeIce shop", {1, 0}, 2},
      {"GrapeIce shop", {1, 1}, 1},
  };
  for (const Case& c : cases) {
    fresh_world();
    const Shop s = shop(*this, c.kind, 0, production_step::produce);
    const int product = build_table[obj[s.place].build].store_item[0];
    // make_work - 1 ticks done: this step's tick ends the run.
    one_tick_short(*this, s.maker, build_table[obj[s.place].build].make_work - 1);
    std::deque<int> draws = {1, 0};  // no skill point; the finishing sound, and its pitch
    // A job with a finishing sound draws once more for its pitch, so the kind's own draws follow
    // it.
    if (!job_table[man[s.maker].job].se_done.empty()) draws.push_back(0);
    draws.insert(draws.end(), c.draws.begin(), c.draws.end());
    script_draws(draws);
    step_production_job(s.maker);
    EXPECT_EQ(obj[s.place].link, c.amount) << c.kind;
    EXPECT_EQ(obj[s.place].item_num[0], c.amount) << c.kind;
    EXPECT_EQ(my.item_made[product], c.amount) << c.kind;
    // After a run he goes back to start, where the next run's inputs and fuel are checked.
    EXPECT_EQ(man[s.maker].koudou, production_step::start) << c.kind;  // the next run
  }
}

TEST_F(Production, AMissingInputIsFetchedBeforeARunStarts) {
  const Shop s = shop(*this, "Sushi shop", 0, production_step::start);
  tobj& o = obj[s.place];
  sushi_inputs(o, 0, 20);
  step_production_job(s.maker);
  EXPECT_EQ(man[s.maker].work, work_state::find_input);
  EXPECT_EQ(man[s.maker].work_item, item_kind::fish);
  EXPECT_EQ(man[s.maker].koudou, production_step::go);
  EXPECT_EQ(last_line(s.maker), "I'm looking for Fish");
  // Fuel is only taken when a run starts, so the failed start leaves it at 20.
  EXPECT_EQ(o.energy, 20);

  o.item_num[3] = 1;
  man[s.maker].work = work_state::none;
  man[s.maker].koudou = production_step::start;
  man[s.maker].idle_time = now_days();
  step_production_job(s.maker);
  EXPECT_EQ(man[s.maker].koudou, production_step::produce);
  // 20 - 15 = 5: the sushi shop burns 5 fuel per run.
  EXPECT_EQ(o.energy, 15);  // a run's fuel goes at its start
  EXPECT_TRUE(said(s.maker, "Production start Sushi"));
}

// The sushi shop has 4 fuel, one short of a run's 5, so it starts nothing and he waits 5 s. The
// firewood factory holds no fuel at all and still starts.
TEST_F(Production, TooLittleFuelForARunStartsNone) {
  const Shop s = shop(*this, "Firewood Factory", 0, production_step::start);
  obj[s.place].item[1] = item_kind::wood;
  obj[s.place].item_num[1] = 3;
  const Shop sushi_bar = shop(*this, "Sushi shop", 0, production_step::start, 50);
  tobj& o = obj[sushi_bar.place];
  sushi_inputs(o, 1, 4);
  step_production_job(sushi_bar.maker);
  EXPECT_EQ(man[sushi_bar.maker].koudou, production_step::go);
  EXPECT_EQ(man[sushi_bar.maker].wait_ms, 5000);
  EXPECT_EQ(last_line(sushi_bar.maker), "It can not be manufactured because there is no fuel");
  EXPECT_EQ(o.energy, 4);
  step_production_job(s.maker);  // a factory without fuel use needs none
  EXPECT_EQ(man[s.maker].koudou, production_step::produce);
}

// All inputs and fuel are ample and the store is at capacity. Firewood goes looking for a cold
// house; sushi only waits; the grass mat waits with no house short of it, says so differently
// under auto employ, and is carried off when a house lacks it.
TEST_F(Production, AFullStoreSendsTheWorkerWhereItsGoodsAreWanted) {
  struct Case {
    const char* kind;
    int input;
    bool home, auto_employ;
    int work, wait;
    const char* line;
  } cases[] = {
      {"Firewood Factory", item_kind::wood, false, false, work_state::find_cold_house, 0, nullptr},
      {"Sushi shop", 0, false, false, work_state::none, 5000, "Sushi is full"},
      {"GrassCraft Factory", item_kind::grass, false, false, work_state::none, 5000,
       "GrassMat is full and there is no house of need it"},
      {"GrassCraft Factory", item_kind::grass, false, true, work_state::none, 5000,
       "GrassMat is full and no house of need it,but waiting because during auto employ"},
      {"GrassCraft Factory", item_kind::grass, true, false, work_state::find_goods, 0,
       "Let's deliver to a house without GrassMat"},
  };
  for (const Case& c : cases) {
    fresh_world();
    const Shop s = shop(*this, c.kind, 40, production_step::start);
    tobj& o = obj[s.place];
    o.auto_employ = c.auto_employ ? 1 : 0;
    o.energy = 50;
    const tbuild& k = build_table[o.build];
    // use_item j is laid in slot 1, 3, 4 or 5 in that order, the same slots sushi_inputs fills;
    // unused entries (0) are skipped.
    const int input_slots[4] = {1, 3, 4, 5};
    for (int j = 0; j < 4; ++j) {
      if (k.use_item[static_cast<size_t>(j)] == 0) continue;
      o.item[input_slots[j]] = k.use_item[static_cast<size_t>(j)];
      o.item_num[input_slots[j]] = 9;
    }
    o.item_num[0] = k.capacity;
    if (c.home) {
      const int house = place_building(kind_named("SMALL HOUSE"), 45, 41);
      // A resident makes the house one that has no GrassMat.
      place_man(46, 41, {.home = house});
    }
    step_production_job(s.maker);
    EXPECT_EQ(man[s.maker].work, c.work) << c.kind;
    EXPECT_EQ(man[s.maker].koudou, production_step::go) << c.kind;
    EXPECT_EQ(man[s.maker].wait_ms, c.wait) << c.kind;
    if (c.line) {
      EXPECT_EQ(last_line(s.maker), c.line) << c.kind;
    }
    if (c.work == work_state::find_goods) {
      EXPECT_EQ(man[s.maker].work_item, item_kind::grass_mat);
    }
  }
}

TEST_F(Production, AFreshHouseholdGoodIsCarriedToAHomeShortOfIt) {
  for (const bool home : {false, true}) {
    fresh_world();
    const Shop s = shop(*this, "GrassCraft Factory", 0, production_step::produce);
    int house = 0;
    if (home) {
      house = place_building(kind_named("SMALL HOUSE"), 45, 41);
      place_man(46, 41, {.home = house});
    }
    // Nine of the GrassCraft Factory's ten ticks done: this step makes the mat.
    one_tick_short(*this, s.maker, 9);
    step_production_job(s.maker);
    EXPECT_EQ(obj[s.place].link, 1);
    if (!home) {
      // With no house short of a mat, it stays in the store and he starts the next run.
      EXPECT_EQ(man[s.maker].koudou, production_step::start);
      EXPECT_EQ(man[s.maker].work_item, 0);
      EXPECT_EQ(obj[s.place].item_num[0], 1);
      continue;
    }
    EXPECT_EQ(man[s.maker].work, work_state::goods_to_house);
    EXPECT_EQ(man[s.maker].life_obj, house);
    EXPECT_EQ(obj[s.place].item_num[0], 0);
    const int t = man[s.maker].carry;
    ASSERT_GE(t, 1);
    EXPECT_EQ(thing[t].item, item_kind::grass_mat);
    // He heads east of the workshop at 40 toward the house at 45.
    EXPECT_EQ(pixel_to_cell(man[s.maker].dest_x) >= 44, true);
  }
}

// The Sushi shop holds 90 fuel. Below half (44) there is no roll; from 45 on there is one, and its
// odds fall as fuel rises: 215 at 45, 170 at 60. The fire island adds a roll at 100 whatever the
// fuel, after the fuel roll.
TEST_F(Production, MuchFuelRollsForFireAndTheFireIslandAlways) {
  struct Case {
    int energy, challenge;
    std::vector<int> odds;
  } cases[] = {
      {0, 0, {}},
      {44, 0, {}},  // below half of 90
      {45, 0, {215}},
      {60, 0, {170}},
      {10, fire_challenge, {100}},
      {60, fire_challenge, {170, 100}},
  };
  for (const Case& c : cases) {
    fresh_world();
    my.challenge = c.challenge;
    const Shop s = shop(*this, "Sushi shop", 0, production_step::produce);
    ASSERT_EQ(get_home_energy_capacity(s.place), 90);
    obj[s.place].energy = c.energy;
    one_tick_short(*this, s.maker, 9);
    // Rolls made while the shop and worker were set up are dropped, so only this step's rolls are
    // counted.
    forget_calls();
    step_production_job(s.maker);
    ASSERT_EQ(fire_rolls().size(), c.odds.size()) << c.energy << "/" << c.challenge;
    for (size_t n = 0; n < c.odds.size(); ++n) {
      EXPECT_EQ(fire_rolls()[n].obj, s.place);
      EXPECT_EQ(fire_rolls()[n].odds, c.odds[n]) << c.energy << "/" << c.challenge;
    }
  }
}

TEST_F(Production, OnHisWayToTheWorkshopHePassesTheStepOn) {
  const Shop s = shop(*this, "Firewood Factory", 0, production_step::arrive);
  // Forty pixels more puts his destination beyond where he stands, so he has not arrived and the
  // step returns 0.
  man[s.maker].dest_x += 40;
  EXPECT_EQ(step_production_job(s.maker), 0);
}

}  // namespace
