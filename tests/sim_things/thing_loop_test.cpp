// The thing loop: the clock, pause, ageing, carried things, drawing and hovering.
#include "game/catalogues/kinds.h"
#include "game/world/census.h"
#include "game/catalogues/kinds.h"
#include "game/sim/islanders/man.h"
#include "game/world/thing_steps.h"
#include "platform/random.h"
#include "tests/sim_things/things_fixture.h"

namespace {

using ThingLoop = ThingsTest;

TEST_F(ThingLoop, PausedNothingMovesOrAgesButThingsAreDrawn) {
  const int t = place_thing(item_kind::wood, 100, 60);
  thing[t].dest_x += 40;
  const tman before = thing[t];
  paused = 1;
  mouse_x = canvas_x(thing[t].x);
  mouse_y = canvas_y(thing[t].y);
  step(60);
  EXPECT_EQ(thing[t].x, before.x);
  EXPECT_EQ(thing[t].tick, before.tick);
  EXPECT_EQ(thing[t].decay, before.decay);
  EXPECT_EQ(npc_visible, 1);
  EXPECT_EQ(hover_thing, t);
  paused = 0;
  step(1);
  EXPECT_GT(thing[t].x, before.x);  // slides toward its spot again
}

TEST_F(ThingLoop, LooseThingsAgeOnTheSlowPeriodOfTheSpeed) {
  struct Case {
    int speed, period;
  };
  for (const Case& c : {Case{0, 30}, Case{1, 15}, Case{2, 8}, Case{3, 4}}) {
    game_speed = c.speed;
    const int t = place_thing(item_kind::wood, 100, 60);
    thing[t].decay = 419;
    thing[t].tick = 1;
    step(c.period - 2);
    EXPECT_EQ(thing[t].tick, c.period - 1) << "speed " << c.speed;
    EXPECT_EQ(thing[t].decay, 419) << "speed " << c.speed;
    step(1);
    EXPECT_EQ(thing[t].tick, 0) << "gone at 420, speed " << c.speed;
  }
  game_speed = 0;
}

TEST_F(ThingLoop, CarriedThingsAndLivestockNeverAgeAway) {
  const int m = place_man(100, 61);
  const int carried = place_thing(item_kind::wood, 100, 61);
  thing[carried].carrier = m;
  man[m].carry = carried;
  const int farm = place_building(kind_named("Chicken Farm"), 104, 60);
  const int hen = place_thing(item_kind::chicken, 104, 61);
  thing[hen].target = farm;
  for (int t : {carried, hen}) {
    thing[t].decay = 500;
    thing[t].tick = 1;
  }
  step_to_slow_tick(carried);
  ASSERT_GE(thing[carried].tick, 1);
  ASSERT_GE(thing[hen].tick, 1);
  EXPECT_EQ(thing[carried].decay, 500);
  EXPECT_EQ(thing[hen].decay, 501);
}

TEST_F(ThingLoop, WaterDriesUpAfterFiveSlowTicks) {
  const int w = place_thing(item_kind::water, 100, 60);
  for (int k = 1; k <= 4; ++k) step_to_slow_tick(w);
  EXPECT_EQ(thing[w].decay, 4);
  step_to_slow_tick(w);
  EXPECT_EQ(thing[w].tick, 0);
}

TEST_F(ThingLoop, ACarriedThingFollowsItsCarrierUntilHeLetsGo) {
  const int m = place_man(100, 61);
  const int t = place_thing(item_kind::wood, 98, 61);
  thing[t].carrier = m;
  man[m].carry = t;
  step(1);
  EXPECT_EQ(thing[t].dest_x, man[m].x);
  EXPECT_EQ(thing[t].carrier, m);
  man[m].carry = 0;  // he holds something else now
  step(1);
  EXPECT_EQ(thing[t].carrier, 0);
}

TEST_F(ThingLoop, AThingOnABlockedCellSlidesOff) {
  draw_cell(100, 60, '#');
  const int t = place_thing(item_kind::wood, 100, 60);
  step(1);
  EXPECT_NE(pixel_to_cell(thing[t].dest_x) * 1000 + pixel_to_cell(thing[t].dest_y), 100 * 1000 + 60);
}

TEST_F(ThingLoop, SmallZoomDrawsSquares) {
  look_at(100, 60, 15);
  const int t = place_thing(item_kind::wood, 100, 60);
  const int deer = place_thing(item_kind::deer, 101, 60);
  thing[deer].wait_ms = 60000;
  thing[deer].wait_time = clock.now_days();
  step(1);
  const int px = canvas_x(thing[t].x), py = canvas_y(thing[t].y);
  EXPECT_EQ(surfaces.cg.pixel(px, py), rgb(102, 68, 34));
  const int dx = canvas_x(thing[deer].x), dy = canvas_y(thing[deer].y);
  EXPECT_EQ(surfaces.cg.pixel(dx, dy), rgb(204, 153, 34));
}

TEST_F(ThingLoop, TheLabelNamesTheHoveredThing) {
  const int t = place_thing(item_kind::wood, 100, 60);
  mouse_x = canvas_x(thing[t].x);
  mouse_y = canvas_y(thing[t].y);
  step(1);
  EXPECT_EQ(hover_thing, t);
  mouse_x = mouse_y = 0;
  step(1);
  EXPECT_EQ(hover_thing, -1);
  sel_thing = t;
  step(1);
  EXPECT_EQ(hover_thing, t);
}

TEST_F(ThingLoop, AStormWithoutAHurricaneClears) {
  my.hurricane_on = 1;
  my.weather = 7;
  step(1);
  EXPECT_EQ(my.hurricane_on, 0);
  EXPECT_EQ(my.weather, 0);
  EXPECT_TRUE(log_has("The hurricane is gone...."));
}

TEST_F(ThingLoop, NothingRunsWithoutAnIsland) {
  my.game_state = 0;
  const int t = place_thing(item_kind::wood, 100, 60);
  step(3);
  EXPECT_EQ(thing[t].tick, 1);
}

}  // namespace

namespace {
// A new thing takes the slot the plain scans (free slot, recycle at 300, again,
// recycle at 150, again) would give it, in one pass: seeded full and nearly
// full tables, things of every age, carried, kept and animal, item 75 taking
// the highest free slot; the slots, the table after each and the draws agree.
using ThingSlots = ThingsTest;

// Slot i holds a loose thing of one of the kinds, of a random counter and age.
tman& put_thing(int i, Random& r, const int* items, int kinds) {
  tman& t = thing[i];
  t.name = "thing";
  t.tick = 1 + r.random(5);
  t.item = items[r.random(kinds)];
  t.decay = r.random(400);
  t.x = t.dest_x = cell_centre(10 + i % 150);
  t.y = t.dest_y = cell_centre(10 + i / 150);
  return t;
}

TEST_F(ThingSlots, OnePassTakesTheSlotThePlainScansWould) {
  const int items[] = {item_named("Wood"), item_named("Garbage"), 59, 70, 75, item_named("Stone")};
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    Random r;
    r.seed(seed);
    for (int i = 1; i <= thing.last; ++i) {
      thing.clear(i);
      if (r.random(1000) < static_cast<int>(seed) * 2) continue;  // a few free slots on some tables
      tman& t = put_thing(i, r, items, 6);
      t.carrier = r.random(10) == 0 ? 1 + r.random(50) : -1;
      t.animal = r.random(20) == 0 ? 2 : 0;
    }
    const Table<tman, 999> before = thing;
    auto run = [&](bool fast) {
      thing_fast_slots = fast;
      thing = before;
      rng().seed(seed);
      std::vector<int> out;
      for (int n = 0; n < 300; ++n) {
        const int k = items[static_cast<size_t>(n % 6)];
        out.push_back(add_thing(k, cell_centre(50), cell_centre(50)));
        // Things age between the new ones, so the thresholds are crossed now and then.
        if (n % 7 == 0)
          for (int i = 1; i <= thing.last; ++i) thing[i].decay += 20;
      }
      for (int i = 1; i <= thing.last; ++i) out.push_back(thing[i].tick * 100000 + thing[i].decay * 10 + thing[i].item);
      out.push_back(rng().random(1000000));
      thing_fast_slots = true;
      return out;
    };
    EXPECT_EQ(run(false), run(true)) << "seed " << seed;
  }
}

// The free slots a new thing chooses from are kept as slots are taken and freed,
// and still match the plain scan whichever way a slot changed: things made and
// removed, slots cleared or their counter written directly, the whole table put
// back, islanders coming and going (their counters share the type).
TEST_F(ThingSlots, KeptFreeSlotsFollowEveryWayASlotChanges) {
  const int items[] = {item_named("Wood"), item_named("Stone"), 75, item_named("Garbage")};
  for (uint32_t seed : {7u, 8u, 9u}) {
    Random fill;
    fill.seed(seed);
    for (int i = 1; i <= thing.last; ++i) {
      thing.clear(i);
      if (fill.random(10) < 3) continue;
      put_thing(i, fill, items, 4);
    }
    const Table<tman, 999> before = thing;
    auto run = [&](bool fast) {
      thing_fast_slots = fast;
      thing = before;
      rng().seed(seed);
      Random ops;
      ops.seed(seed * 31);
      std::vector<int> out;
      for (int n = 0; n < 1500; ++n) {
        const int slot = 1 + ops.random(thing.last);
        switch (ops.random(8)) {
          case 0:
          case 1:
          case 2:
            out.push_back(add_thing(items[ops.random(4)], cell_centre(50), cell_centre(50)));
            break;
          case 3:
            remove_thing(slot);
            break;
          case 4:
            thing.clear(slot);
            break;
          case 5:
            thing[slot].tick = ops.random(2);
            break;
          case 6:
            if (ops.random(20) == 0) thing = before;
            break;
          default: {
            const int m = 1 + ops.random(20);
            man[m].tick = man[m].tick < 1 ? 1 : 0;
            break;
          }
        }
      }
      for (int i = 1; i <= thing.last; ++i) out.push_back(thing[i].tick * 100000 + thing[i].item);
      out.push_back(rng().random(1000000));
      thing_fast_slots = true;
      return out;
    };
    EXPECT_EQ(run(false), run(true)) << "seed " << seed;
  }
}
}  // namespace
