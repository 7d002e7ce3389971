// Hauling loose things to stores, and the way back to the workplace.
#include "game/catalogues/catalogues.h"
#include "game/catalogues/job_ids.h"
#include "game/core/core.h"
#include "game/map/cells.h"
#include "game/world/home_states.h"
#include "game/sim/work/jobs.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/town/stores.h"
#include "game/sim/work/work.h"
#include "game/world/work_states.h"
#include "game/ui/ui.h"
#include "tests/sim_work/fixture.h"

namespace {

// Hauling tests share helpers that build a wood hauler and write the man and thing fields a
// delivery step reads, so each test only sets what it varies.
class Hauling : public WorkTest {
 protected:
  void SetUp() override {
    WorkTest::SetUp();
    // The wood item id is looked up once per test, after WorkTest::SetUp has run.
    wood = item_named("Wood");
  }
  // A hauler of wood standing at cell (20, 20).
  int hauler(int job = job_id::lumber_jack) {
    const int m = place_man(20, 20, {.job = job});
    // work_item decides which item's stores the search looks for, so the store tests that carry
    // meat or herbs overwrite it.
    man[m].work_item = wood;
    man[m].near = 2;
    return m;
  }
  // Hands islander m the thing t.
  static void carry(int m, int t) {
    // Both sides of the link are set, because the tests later check either one: carry after a
    // pick-up, carrier after a drop.
    man[m].carry = t;
    thing[t].carrier = m;
  }
  // Islander m has chosen cell (x, y) of storage area `area` for what he carries.
  static void bound_for_cell(int m, int area, int x, int y) {
    // life_obj holds the chosen storage area, and the to_store state makes the next step try to
    // unload at (x, y).
    man[m].life_obj = area;
    man[m].work_x = x;
    man[m].work_y = y;
    man[m].work = work_state::to_store;
  }
  int wood = 0;
};

// With size 16, the rows put the arrival edge between 8 and 9 pixels and the pick-up edge between
// 32 and 33.
TEST_F(Hauling, ReachAndPickUpFollowTheDrawnSize) {
  struct Case {
    const char* what;
    int dest_dx;   // destination's distance from him (pixels)
    int thing_dx;  // the thing's distance from him (pixels)
    int work_after;
  } cases[] = {
      {"reached, thing in hand's reach", 8, 32, 6},
      {"reached, thing too far", 8, 33, 4},
      {"not yet there", 9, 0, 5},
  };
  for (const Case& c : cases) {
    reset_world();
    // A wood storage area exists so that a successful pick-up can move straight on to to_store in
    // the same step.
    place_building(kind_named("WOOD STORAGE AREA"), 20, 30);  // somewhere to take it
    const int m = hauler();
    man[m].size = 16;
    const int t = place_thing(wood, 0, 0);
    thing[t].x = man[m].x + c.thing_dx;
    thing[t].y = man[m].y;
    man[m].dest_x = man[m].x + c.dest_dx;
    man[m].dest_y = man[m].y;
    man[m].work = work_state::to_loose_thing;
    // Frame 1 keeps this step off the frame that the next test uses for the sight check.
    frame_no = 1;  // not a sight check
    step_work_chain(m);
    // The 6 in the table only marks the pick-up row, which is checked through carry, carrier and
    // to_store instead of a raw work value.
    if (c.work_after == 6) {
      EXPECT_EQ(man[m].carry, t) << c.what;
      EXPECT_EQ(thing[t].carrier, m) << c.what;
      EXPECT_EQ(man[m].work, work_state::to_store) << c.what;  // and found a store in the same step
    } else {
      EXPECT_EQ(man[m].work, c.work_after) << c.what;
      // In the two rows without a pick-up, his hand stays empty.
      EXPECT_LT(man[m].carry, 1) << c.what;
    }
  }
}

// The rows show a lumber jack falling back to work 4, a carrier to 0, and a hunter to 0 with
// koudou 2 when the check fires.
TEST_F(Hauling, LosingSightOfTheThingEveryNinetyFrames) {
  struct Case {
    int job, work_after, koudou_after;
  } cases[] = {{job_id::lumber_jack, 4, 0}, {job_id::carrier, 0, 0}, {job_id::hunter, 0, 2}};
  for (const Case& c : cases) {
    reset_world();
    const int m = hauler(c.job);
    man[m].dest_x = cell_centre(40);
    man[m].work = work_state::to_loose_thing;
    // This value makes frame_no + m a multiple of 90 for his slot; for example, m = 3 gives 87,
    // and 87 + 3 = 90.
    frame_no = 90 - m % 90;
    step_work_chain(m);
    EXPECT_EQ(man[m].work, c.work_after) << c.job;
    EXPECT_EQ(man[m].koudou, c.koudou_after) << c.job;
  }
}

TEST_F(Hauling, HuntersFindStoresFortyCellsAwayOthersThirty) {
  const int meat = item_named("Meat");
  // At 35 cells the store lies between the two search ranges, so only the hunter row finds it.
  const int store = place_building(item_table[meat].store_build, 55, 20);  // 35 cells away
  struct Case {
    int job;
    bool found;
  } cases[] = {{job_id::hunter, true}, {job_id::lumber_jack, false}};
  for (const Case& c : cases) {
    const int m = hauler(c.job);
    man[m].work_item = meat;
    carry(m, place_thing(meat, 20, 20));
    man[m].work = work_state::find_store;
    man[m].work_r = 5;
    step_work_chain(m);
    EXPECT_EQ(man[m].life_obj == store, c.found) << c.job;
    EXPECT_EQ(man[m].work == work_state::to_store, c.found) << c.job;
    // The store is kept across rows, so only the man's slot is cleared rather than the whole world
    // being reset.
    man.clear(m);
  }
}

// The rows show that work_r 3 keeps the lumber jack on work 1, work_r 1 makes him a free man, and
// order 1 turns him into a herb picker. In each case the wood is dropped on the ground.
TEST_F(Hauling, NoStoreDropsTheThingAndHeTriesAgainOrQuits) {
  struct Case {
    int work_r, order;
    int job_after, work_after;
  } cases[] = {{3, 0, job_id::lumber_jack, 1}, {1, 0, job_id::free_man, 0}, {3, 1, job_id::herb_picker, 1}};
  for (const Case& c : cases) {
    reset_world();
    const int m = hauler();
    man[m].work_r = c.work_r;
    man[m].order = c.order;
    const int t = place_thing(wood, 20, 20);
    carry(m, t);
    man[m].work = work_state::find_store;
    step_work_chain(m);
    EXPECT_EQ(man[m].job, c.job_after) << c.work_r << c.order;
    EXPECT_EQ(man[m].work, c.work_after) << c.work_r << c.order;
    // A tick of at least 1 and no carrier is how the tests recognise a thing lying on the ground;
    // a delivered thing ends with tick below 1.
    EXPECT_GE(thing[t].tick, 1);
    EXPECT_LT(thing[t].carrier, 1);
    // hint_arg1 is set to him only in the rows with order 0.
    EXPECT_EQ(hint_arg1 == m, c.order == 0) << "wood is not food";
  }
}

TEST_F(Hauling, DeliveringToAStorageAreaCell) {
  const int area = place_building(kind_named("WOOD STORAGE AREA"), 20, 21);
  const int m = hauler();
  const int t = place_thing(wood, 20, 20);
  carry(m, t);
  bound_for_cell(m, area, 20, 21);
  step_work_chain(m);
  // A storage area cell counts its load in grow, so one delivery takes it from 0 to 1.
  EXPECT_EQ(map_d[20][21].grow, 1);
  EXPECT_LT(thing[t].tick, 1);
  EXPECT_EQ(man[m].carry, 0);
  EXPECT_EQ(man[m].skill_exp[job_id::lumber_jack], 1);
  EXPECT_EQ(man[m].log[1], "Delivery completed");
  EXPECT_EQ(man[m].work, work_state::find_loose_thing);
}

TEST_F(Hauling, AFullCellIsNeverDeliveredTo) {
  const int area = place_building(kind_named("WOOD STORAGE AREA"), 20, 21);
  // A grow of 3 makes the cell full for wood, so the first step leaves everything as it was and
  // goes back to find_store.
  map_d[20][21].grow = 3;
  const int m = hauler();
  const int t = place_thing(wood, 20, 20);
  carry(m, t);
  bound_for_cell(m, area, 20, 21);
  step_work_chain(m);
  EXPECT_EQ(map_d[20][21].grow, 3);
  EXPECT_EQ(man[m].carry, t);
  EXPECT_EQ(man[m].work, work_state::find_store);
  EXPECT_EQ(man[m].log[1], "The material storage was full");
  // The next search takes the nearest cell of the area with room.
  step_work_chain(m);
  EXPECT_EQ(man[m].work, work_state::to_store);
  EXPECT_EQ(man[m].life_obj, area);
  // Cell (21, 21) is the area's nearest cell with room to the hauler at (20, 20), once the full
  // cell (20, 21) is passed over.
  EXPECT_EQ(man[m].work_x, 21);
  EXPECT_EQ(man[m].work_y, 21);
}

TEST_F(Hauling, DeliveringToAStoreBuilding) {
  const int herb = item_named("Herb");
  const int store = place_building(kind_named("Herb Storage"), 21, 20);
  // Slot 0 is given to herbs first; the refused-delivery test below shows what happens when no
  // slot is set.
  obj[store].item[0] = herb;
  const int m = hauler();
  man[m].work_item = herb;
  const int t = place_thing(herb, 20, 20);
  carry(m, t);
  man[m].life_obj = store;
  man[m].work = work_state::to_store;
  step_work_chain(m);
  EXPECT_EQ(obj[store].item_num[0], 1);
  EXPECT_LT(thing[t].tick, 1);
  EXPECT_EQ(man[m].work, work_state::find_loose_thing);
}

TEST_F(Hauling, ARefusedDeliveryLeavesTheThingOnTheGround) {
  const int herb = item_named("Herb");
  const int store = place_building(kind_named("Herb Storage"), 21, 20);  // no slot for herbs yet
  const int m = hauler();
  man[m].work_item = herb;
  const int t = place_thing(herb, 20, 20);
  carry(m, t);
  man[m].life_obj = store;
  man[m].work = work_state::to_store;
  step_work_chain(m);
  EXPECT_GE(thing[t].tick, 1);
  EXPECT_LT(thing[t].carrier, 1);
  // With no slot for herbs, the stock lookup returns -1 instead of 0.
  EXPECT_EQ(get_obj_item_stock(store, herb), -1);
  EXPECT_NE(man[m].log[1], "Delivery completed");
}

TEST_F(Hauling, ACarrierOutsideHisDistrictGoesBack) {
  const int office = place_building(kind_named("Carry Center"), 60, 20);  // radius 12
  const int area = place_building(kind_named("WOOD STORAGE AREA"), 20, 21);
  const int m = hauler(job_id::carrier);
  man[m].target = office;
  carry(m, place_thing(wood, 20, 20));
  bound_for_cell(m, area, 20, 21);
  step_work_chain(m);
  // The out-of-district check comes after the unload, so the wood still lands on the cell before
  // he heads back.
  EXPECT_EQ(map_d[20][21].grow, 1);
  EXPECT_EQ(man[m].work, work_state::none);
  EXPECT_EQ(man[m].log[1], "Return because it is out of jurisdiction");
}

TEST_F(Hauling, BackToTheWorkplaceOrHomeOrNowhere) {
  const int place = place_building(kind_named("Lumber Jack Center"), 30, 20);
  const int m = hauler();
  man[m].target = place;
  man[m].work = work_state::give_up_trip;
  man[m].lost = 1;
  // The first step sends him back to the workplace, clears lost and moves his destination off his
  // own cell; setting lost again ends the trip and sends him home.
  step_work_chain(m);
  EXPECT_EQ(man[m].work, work_state::back_to_workplace);
  EXPECT_EQ(man[m].lost, 0);
  EXPECT_NE(man[m].dest_x, cell_centre(20));
  man[m].lost = 1;
  step_work_chain(m);
  EXPECT_EQ(man[m].work, work_state::none);
  EXPECT_EQ(man[m].home, home_state::go_home);

  // Without a workplace nobody walks to building 0's corner.
  const int idle = hauler();
  man[idle].work = work_state::give_up_trip;
  step_work_chain(idle);
  EXPECT_EQ(man[idle].work, work_state::none);
  // With no target, the destination stays at the centre of his own cell.
  EXPECT_EQ(man[idle].dest_x, cell_centre(20));
  EXPECT_EQ(man[idle].dest_y, cell_centre(20));
}

TEST_F(Hauling, LooksForMaterialAroundTheWorkplace) {
  const int place = place_building(kind_named("Lumber Jack Center"), 30, 20);  // radius 12
  const int m = hauler();
  man[m].target = place;
  const int t = place_thing(wood, 42, 20);
  man[m].work = work_state::find_loose_thing;
  step_work_chain(m);
  EXPECT_EQ(man[m].work, work_state::to_loose_thing);
  EXPECT_EQ(man[m].dest_x, thing[t].x);
  // The rows put the search edge between 12 cells, which is found, and 14 cells from the workplace
  // corner, which is not; a failed search leaves him in gather.
  thing[t].x = cell_centre(44);  // 14 cells from the corner: out of range
  man[m].work = work_state::find_loose_thing;
  step_work_chain(m);
  EXPECT_EQ(man[m].work, work_state::gather);
}

TEST_F(Hauling, ADeliveryThatStarvesHimEndsTheStep) {
  my.year = 20;  // no hunger is skipped
  my.play_level = 5;
  const int area = place_building(kind_named("WOOD STORAGE AREA"), 20, 21);
  const int m = hauler();
  man[m].stomach = 1;
  carry(m, place_thing(wood, 20, 20));
  bound_for_cell(m, area, 20, 21);
  step_work_chain(m);
  // The delivery still lands before his death ends the step.
  EXPECT_EQ(map_d[20][21].grow, 1);
  EXPECT_TRUE(man[m].name.empty());  // no body kept
  EXPECT_EQ(man[m].work, work_state::none);  // nothing written into the emptied slot
}

}  // namespace
