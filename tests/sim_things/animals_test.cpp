// Deer, livestock, the cat, and keeping deer on the island.
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/map/queries.h"
#include "game/sim/things/animals.h"
#include "game/world/thing_steps.h"
#include "tests/sim_things/things_fixture.h"

namespace {

using Animals = ThingsTest;

// A deer walking east with its next goal due on the coming frame.
int walking_deer(int cx, int cy) {
  const int d = place_thing(item_kind::deer, cx, cy);
  thing[d].dest_x = thing[d].x + 100;
  // Tick 88 is two frames short of the 90 that DeerSettleAwayFromIslandersButNotFromHunters
  // asserts after step(2).
  thing[d].tick = 88;
  return d;
}

TEST_F(Animals, DeerSettleAwayFromIslandersButNotFromHunters) {
  struct Case {
    int job;
    bool far;
  };
  // An ordinary islander six cells east makes the deer choose a goal more than 160 from him, while
  // a hunter in the same spot leaves the new goal within 48 of the old one.
  for (const Case& c : {Case{0, true}, Case{job_id::hunter, false}}) {
    const int m = place_man(106, 60, {.job = c.job});
    const int d = walking_deer(100, 60);
    const int old_x = thing[d].dest_x, old_y = thing[d].dest_y;
    step(2);
    ASSERT_EQ(thing[d].tick, 90);
    const int from_man = get_distance(thing[d].dest_x, thing[d].dest_y, man[m].x, man[m].y);
    if (c.far)
      EXPECT_GT(from_man, 160) << "job " << c.job;
    else
      EXPECT_LT(get_distance(thing[d].dest_x, thing[d].dest_y, old_x, old_y), 48) << "job " << c.job;
    EXPECT_EQ(thing[d].wait_ms, 1000);
    // Clearing both slots keeps the first case's man and deer out of the second.
    man.clear(m);
    thing.clear(d);
  }
}

TEST_F(Animals, LivestockKeepsToItsFarm) {
  const int farm = place_building(kind_named("Chicken Farm"), 100, 60);  // 2 x 3
  const int hen = place_thing(item_kind::chicken, 100, 61);
  thing[hen].target = farm;
  for (int round = 0; round < 5; ++round) {
    // Tick 89 makes each single step the hen's next choice of goal; over five rounds every goal
    // lies on a cell whose flug is the farm.
    thing[hen].tick = 89;
    step(1);
    const int cx = pixel_to_cell(thing[hen].dest_x), cy = pixel_to_cell(thing[hen].dest_y);
    EXPECT_EQ(map_d[cx][cy].flug, farm) << "round " << round;
  }
  // Wandered off: back to the middle of the farm.
  thing[hen].x = cell_centre(110);
  // At cell 110 the hen is off the 2 x 3 farm, so its next goal is exactly the farm's centre.
  thing[hen].tick = 89;
  step(1);
  EXPECT_EQ(thing[hen].dest_x, obj[farm].cx);
  EXPECT_EQ(thing[hen].dest_y, obj[farm].cy);
}

TEST_F(Animals, LivestockWhoseFarmIsGoneIsRemoved) {
  const int farm = place_building(kind_named("Chicken Farm"), 100, 60);
  const int hen = place_thing(item_kind::chicken, 100, 61);
  thing[hen].target = farm;
  step(1);
  // A positive tick shows the hen alive before its farm is cleared; tick 0 afterwards means it was
  // removed.
  ASSERT_GE(thing[hen].tick, 1);
  obj.clear(farm);
  step(1);
  EXPECT_EQ(thing[hen].tick, 0);
}

TEST_F(Animals, DeerAreToppedUpToFour) {
  for (int k = 0; k < 4; ++k) place_thing(item_kind::deer, 20 + k, 20);
  // Four deer already present leave nothing to add.
  spawn_wild_animals();
  EXPECT_EQ(count_things(item_kind::deer), 4);
  for (int i = 1; i <= thing.last; ++i) thing.clear(i);
  place_man(100, 60);
  // With the thing table emptied and one man at (100, 60), four deer appear, each more than 20 and
  // fewer than 50 cells from him.
  spawn_wild_animals();
  ASSERT_EQ(count_things(item_kind::deer), 4);
  for (int d : things_of(item_kind::deer)) {
    const int cells = get_distance(pixel_to_cell(thing[d].x), pixel_to_cell(thing[d].y), 100, 60);
    EXPECT_GT(cells, 20);
    EXPECT_LT(cells, 50);
  }
}

TEST_F(Animals, ADeerReleasedNearABuilding) {
  struct Case {
    const char* what;
    int job;       // -1: nobody there
    int expected;  // result
  };
  // Every candidate lands 14 cells right and down (distance 19): the ring.
  auto script_ring = [&] {
    std::deque<int> draws;
    for (int t = 0; t < 100; ++t)
      for (int v : {14, 0, 14, 0}) draws.push_back(v);
    script_draws(draws);
  };
  // With nobody or a hunter on the ring cell, a deer is placed and 1 returned; a farmer (job 9)
  // there gives -3 and no deer.
  for (const Case& c : {Case{"nobody", -1, 1}, Case{"a hunter", job_id::hunter, 1}, Case{"a farmer", 9, -3}}) {
    // The man stands at (74, 74), 14 cells right and down from (60, 60), the very cell every
    // scripted candidate lands on.
    if (c.job >= 0) place_man(74, 74, {.job = c.job});
    script_ring();
    EXPECT_EQ(spawn_wild_animal_near(60, 60), c.expected) << c.what;
    EXPECT_EQ(count_things(item_kind::deer), c.expected == 1 ? 1 : 0) << c.what;
    for (int i = 1; i <= thing.last; ++i) thing.clear(i);
    for (int i = 1; i <= man.last; ++i) man.clear(i);
  }
  // Never a place in the ring: nothing looked at.
  std::deque<int> zeros(400, 0);
  script_draws(zeros);
  EXPECT_EQ(spawn_wild_animal_near(60, 60), -2);
  rng().script({});
  for (int k = 0; k < 10; ++k) place_thing(item_kind::deer, 20 + k, 20);
  // Ten deer already on the island make the call return -1 and add none.
  EXPECT_EQ(spawn_wild_animal_near(60, 60), -1);
  EXPECT_EQ(count_things(item_kind::deer), 10);
}

class CatTest : public Animals {
 protected:
  void SetUp() override {
    Animals::SetUp();
    house = place_building(build_kind::cat_house, 100, 60);
    cat = place_thing(item_kind::cat, 101, 60);
    thing[cat].target = house;
    // The house's link and the cat's target name each other, the pairing that LeavesWithItsHouse
    // breaks.
    obj[house].link = cat;
  }
  int house = 0, cat = 0;
};

TEST_F(CatTest, RestsThenStrollsToAFreeSpot) {
  thing[cat].koudou = cat_step::rest_at_house;
  thing[cat].dest_x = thing[cat].x;
  thing[cat].dest_y = thing[cat].y;
  thing[cat].wait_ms = 0;
  step(1);
  // With wait 0 a cat resting at its house moves straight to stroll, heading for an empty cell
  // (flug 0) within 12 cells.
  EXPECT_EQ(thing[cat].koudou, cat_step::stroll);
  const int cx = pixel_to_cell(thing[cat].dest_x), cy = pixel_to_cell(thing[cat].dest_y);
  EXPECT_LE(get_distance(cx, cy, 101, 60), 12);
  EXPECT_EQ(map_d[cx][cy].flug, 0);
}

TEST_F(CatTest, WithNoFishStorageNearItGoesHome) {
  thing[cat].koudou = cat_step::rest_after_stroll;
  thing[cat].wait_ms = 0;
  step(1);
  // With no fish storage nearby, the fish-storage rest lasts one frame and the next frame sends
  // the cat back to start.
  EXPECT_EQ(thing[cat].koudou, cat_step::rest_at_fish_storage);
  step(1);
  EXPECT_EQ(thing[cat].koudou, cat_step::start);
}

TEST_F(CatTest, WalksAtTenPixelsASecond) {
  thing[cat].koudou = cat_step::stroll;
  thing[cat].dest_x = thing[cat].x + 64;
  thing[cat].dest_y = thing[cat].y;
  const int x0 = thing[cat].x;
  // 31 frames of walking toward a goal 64 pixels east move the cat 10 pixels, give or take 2.
  step(31);  // about one second of frames
  EXPECT_NEAR(thing[cat].x - x0, 10, 2);
}

TEST_F(CatTest, LeavesWithItsHouse) {
  // The house was destroyed: the cat goes.
  obj.clear(house);
  step(1);
  EXPECT_EQ(thing[cat].tick, 0);
  // The house keeps another cat: this one goes, the house keeps its own.
  house = place_building(build_kind::cat_house, 100, 60);
  cat = place_thing(item_kind::cat, 101, 60);
  thing[cat].target = house;
  // Link 777 names a different cat, so this one is removed and the house's link stays as it was.
  obj[house].link = 777;
  step(1);
  EXPECT_EQ(thing[cat].tick, 0);
  EXPECT_EQ(obj[house].link, 777);
}

}  // namespace
