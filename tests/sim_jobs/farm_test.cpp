// Farmers walk their field column by column and harvest full squares (Corn 4,
// drought 1, the field's level doubling after the island's count); fruit
// hunters tend trees by the parity of their growth and pick them.
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/effects/effect_kinds.h"
#include "game/world/action_steps.h"
#include "game/sim/town/growth.h"
#include "game/world/work_states.h"
#include "tests/sim_jobs/fixture.h"

namespace {

using Farmer = JobTest;
using FruitHunter = JobTest;

// A field of `kind` at (40, 40) with grass for it, and its farmer at `step`.
struct Field {
  int place = 0;
  int farmer = 0;
};

// Places the field, fills its input slot 1 with five grass so the farmer's material check passes,
// and puts the farmer on the field's own cell at the given step.
Field field(JobTest& t, const char* kind, int step) {
  Field f;
  f.place = place_building(kind_named(kind), 40, 40);
  obj[f.place].item[1] = item_kind::grass;
  obj[f.place].item_num[1] = 5;
  f.farmer = t.worker(f.place, job_id::farmer, 40, 40, step);
  return f;
}

TEST_F(Farmer, SquaresAreVisitedColumnByColumnFromTheLeastGrown) {
  const Field f = field(*this, "Wheat Field", farmer_step::go);
  // The grow values make (41, 40) and (41, 41) tie as least grown; the go step must take the one
  // that comes first in column order.
  map_d[40][40].grow = 3;
  map_d[40][41].grow = 2;
  map_d[41][40].grow = 1;
  map_d[41][41].grow = 1;
  step_farmer_fruit_hunter(f.farmer);
  EXPECT_EQ(man[f.farmer].work_n, 2);  // (41, 40): the first of the least grown
  EXPECT_EQ(man[f.farmer].koudou, farmer_step::next_square);

  // work_n indexes the 2 x 2 squares column by column: 0 and 1 are x 40, 2 and 3 are x 41.
  const int order[4][2] = {{40, 40}, {40, 41}, {41, 40}, {41, 41}};
  for (int n = 0; n < 4; ++n) {
    man[f.farmer].koudou = farmer_step::next_square;
    man[f.farmer].work_n = n;
    step_farmer_fruit_hunter(f.farmer);
    EXPECT_EQ(man[f.farmer].koudou, farmer_step::walk_to_square) << n;
    EXPECT_EQ(pixel_to_cell(man[f.farmer].dest_x), order[n][0]) << n;
    EXPECT_EQ(pixel_to_cell(man[f.farmer].dest_y), order[n][1]) << n;
  }
  // An index of 4 is past the last square, so he ends the round, resets work_n and turns to
  // hauling.
  man[f.farmer].koudou = farmer_step::next_square;
  man[f.farmer].work_n = 4;
  step_farmer_fruit_hunter(f.farmer);
  EXPECT_EQ(man[f.farmer].koudou, farmer_step::haul);
  EXPECT_EQ(man[f.farmer].work_n, 0);
  EXPECT_EQ(last_line(f.farmer), "I took care of all the squares");
}

TEST_F(Farmer, AMissingMaterialEndsTheTurnBeforeASquareIsChosen) {
  const Field f = field(*this, "Wheat Field", farmer_step::next_square);
  // With the grass gone, next_square sends him for input and leaves his destination as it was, so
  // no square is chosen.
  obj[f.place].item_num[1] = 0;
  man[f.farmer].work_n = 3;
  const int dest_x = man[f.farmer].dest_x;
  step_farmer_fruit_hunter(f.farmer);
  EXPECT_EQ(man[f.farmer].work, work_state::find_input);
  EXPECT_EQ(man[f.farmer].koudou, farmer_step::go);
  EXPECT_EQ(man[f.farmer].dest_x, dest_x);
}

TEST_F(Farmer, HarvestsCountBeforeTheFieldsLevelDoublesThem) {
  struct Case {
    const char* kind;
    int crop, drought, lv;
    std::deque<int> draws;  // the harvest's own
    int counted, made;
  } cases[] = {
      {"Corn Field", item_kind::corn, 0, 0, {}, 4, 4},    {"Corn Field", item_kind::corn, 1, 0, {}, 1, 1},
      {"Corn Field", item_kind::corn, 0, 10, {}, 4, 8},   {"Wheat Field", item_kind::wheat, 0, 0, {0}, 3, 3},
      {"Wheat Field", item_kind::wheat, 0, 0, {1}, 2, 2}, {"Wheat Field", item_kind::wheat, 1, 0, {0}, 1, 1},
      // The largest level the island file takes doubles like any level of 10 or more.
      {"Corn Field", item_kind::corn, 0, 1'000'000'000, {}, 4, 8},
  };
  // counted is what the island's tally (item_made) and the field's link record; made is the crop
  // actually put down, so lv 10 records 4 corn but leaves 8.
  for (const Case& c : cases) {
    fresh_world();
    my.drought = c.drought;
    const Field f = field(*this, c.kind, farmer_step::tend);
    obj[f.place].lv = c.lv;
    // One below the field's work time, so the single tick this step adds brings the square to it
    // and the harvest happens.
    map_d[40][40].grow = get_obj_work_time(f.place) - 1;
    started_ago(f.farmer, 2500);
    // Wheat spends one draw on its yield: 0 gives 3, 1 gives 2, and a drought cuts either crop to
    // 1.
    script_draws(c.draws);
    step_farmer_fruit_hunter(f.farmer);
    const std::string label = std::string(c.kind) + " drought " + std::to_string(c.drought) + " lv " + std::to_string(c.lv);
    EXPECT_EQ(my.item_made[c.crop], c.counted) << label;
    EXPECT_EQ(obj[f.place].link, c.counted) << label;
    EXPECT_EQ(count_things(c.crop), c.made) << label;
    // After the harvest the square starts over at 0 and work_n moves to the next square.
    EXPECT_EQ(map_d[40][40].grow, 0) << label;
    EXPECT_EQ(man[f.farmer].work_n, 1) << label;
    EXPECT_EQ(man[f.farmer].koudou, farmer_step::next_square) << label;
  }
}

TEST_F(Farmer, ASquareGrowsOnEveryTickAndAToolStepsPastTheTime) {
  const Field f = field(*this, "Corn Field", farmer_step::tend);
  // With tool life left the tick adds one more point, so grow goes from one below the time to one
  // past it; the check must accept passing the time as well as reaching it.
  man[f.farmer].tool_life = 9;
  map_d[40][40].grow = get_obj_work_time(f.place) - 1;
  started_ago(f.farmer, 2500);
  script_draws({0});  // the tool's extra point
  step_farmer_fruit_hunter(f.farmer);
  EXPECT_EQ(my.item_made[item_kind::corn], 4);  // a step past the time still harvests
}

TEST_F(Farmer, AFieldGoneUnderHimCostsHimTheJob) {
  const Field f = field(*this, "Corn Field", farmer_step::tend);
  // flug 0 means the cell no longer belongs to the field's building, so tending it fails and he
  // loses the job.
  map_d[40][40].flug = 0;
  started_ago(f.farmer, 2500);
  step_farmer_fruit_hunter(f.farmer);
  EXPECT_EQ(man[f.farmer].job, job_id::free_man);
  EXPECT_TRUE(said(f.farmer, "I'm unemployed because the fields are gone"));
}

// A Fruit harvesting center at (40, 40) and an orange tree at (45, 40) grown to
// `grow`, its hunter standing on the tree's cell at `step`.
struct Orchard {
  int centre = 0;
  int hunter = 0;
};

Orchard orchard(JobTest& t, int grow, int step) {
  Orchard o;
  o.centre = place_building(kind_named("Fruit harvesting center"), 40, 40);
  // The tree sits five cells east of the centre; work_x and work_y below are cell coordinates, not
  // pixels, and point at it.
  tcell& c = map_d[45][40];
  c.chip = ground_chip::field;
  c.chip2 = upper_chip::orange_tree;
  c.grow = grow;
  o.hunter = t.worker(o.centre, job_id::fruit_hunter, 45, 40, step);
  man[o.hunter].work_x = 45;
  man[o.hunter].work_y = 40;
  return o;
}

TEST_F(FruitHunter, AnOddGrowthBelowTheTimeWasTendedAlready) {
  map_d[45][40].chip = ground_chip::field;
  map_d[45][40].chip2 = upper_chip::orange_tree;
  // The ripe time is read for the tree's cell; the cases need it at 5 or more so that 3 and 4 stay
  // below it.
  const int ripe = get_crop_grow_time(45, 40);
  ASSERT_GE(ripe, 5);
  struct Case {
    int grow, step_after, grow_after;
  } cases[] = {{3, fruit_step::look_around, 3},
               {4, fruit_step::care, 5},
               {ripe + (ripe % 2 == 0 ? 1 : 0), fruit_step::care, ripe + (ripe % 2 == 0 ? 2 : 1)}};
  // Odd growth below the ripe time counts as tended, so he looks around and leaves it; even growth
  // gets care and one point. At or past the time an odd value is tended anyway: ripe 6 gives grow
  // 7, raised to 8.
  for (const Case& c : cases) {
    fresh_world();
    const Orchard o = orchard(*this, c.grow, fruit_step::walk_to_tree);
    step_farmer_fruit_hunter(o.hunter);
    EXPECT_EQ(man[o.hunter].koudou, c.step_after) << c.grow;
    EXPECT_EQ(map_d[45][40].grow, c.grow_after) << c.grow;
  }
}

TEST_F(FruitHunter, OrangesComeInThreesOneInADroughtAndTheTreeStartsAgain) {
  for (const int drought : {0, 1}) {
    fresh_world();
    my.drought = drought;
    const Orchard o = orchard(*this, 99, fruit_step::pick);
    step_farmer_fruit_hunter(o.hunter);
    const int n = drought ? 1 : 3;
    EXPECT_EQ(count_things(item_kind::orange), n);
    EXPECT_EQ(my.item_made[item_kind::orange], n);
    EXPECT_EQ(my.item_book[item_kind::orange], n);
    EXPECT_EQ(map_d[45][40].grow, 1);
    EXPECT_EQ(man[o.hunter].koudou, fruit_step::after_harvest);
    EXPECT_EQ(man[o.hunter].wait_ms, 2000);
    ASSERT_EQ(effects().size(), 1u);
    EXPECT_EQ(effects()[0].kind, effect::work_dust);
    EXPECT_EQ(effects()[0].x, cell_centre(45));
    // forget_calls clears the recorded effects so the drought case sees only its own dust effect.
    forget_calls();
  }
}

TEST_F(FruitHunter, ATreeOfNoKnownKindYieldsNothing) {
  const Orchard o = orchard(*this, 99, fruit_step::pick);
  map_d[45][40].chip2 = 98;  // no tree kind grows this
  step_farmer_fruit_hunter(o.hunter);
  // The tests read a tick below 1 as an empty thing slot, so this checks that no fruit of any kind
  // was put down; the tree is still cut back and he moves on.
  for (int t = 1; t <= thing.last; ++t) EXPECT_LT(thing[t].tick, 1);
  int made = 0;
  for (int k = 0; k <= 999; ++k) made += my.item_made[k];
  EXPECT_EQ(made, 0);
  EXPECT_EQ(map_d[45][40].grow, 1);
  EXPECT_EQ(man[o.hunter].koudou, fruit_step::after_harvest);
}

TEST_F(FruitHunter, LooseFruitIsCarriedBeforeAnyTreeIsTended) {
  const Orchard o = orchard(*this, 4, fruit_step::look_around);
  // The loose orange lies within 8 cells of the centre; fetching it wins over caring for the tree,
  // whose even growth of 4 would otherwise be tended.
  place_thing(item_kind::orange, 42, 42);
  step_farmer_fruit_hunter(o.hunter);
  EXPECT_EQ(man[o.hunter].work, work_state::find_loose_thing);
  EXPECT_EQ(man[o.hunter].work_item, item_kind::orange);
  EXPECT_EQ(man[o.hunter].work_cx, 40);
  EXPECT_EQ(man[o.hunter].work_r, 8);
  EXPECT_EQ(last_line(o.hunter), "I carry Orange");
}

}  // namespace
