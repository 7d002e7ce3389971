// Ship visits: the trader's and the inspector's answer to every visit state,
// leftovers, fuel, requests, unloading, sending the vessel off, immigrants.
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/world/action_steps.h"
#include "game/world/visit_states.h"
#include "game/world/work_states.h"
#include "tests/sim_jobs/fixture.h"

namespace {

using ShipVisit = JobTest;

// Handles to one harbour building, its own vessel and its worker; vessel stays 0 when the helper
// is told to place none.
struct Harbour {
  int place = 0;
  int vessel = 0;
  int worker = 0;
};

// A building of `kind` at (40, 40) with fuel, a vessel of its own moored in
// `lv`, and its worker beside it at `step`.
Harbour harbour(JobTest& t, const char* kind, int job, int lv, bool vessel = true, int step = ship_job_step::visit) {
  Harbour h;
  h.place = place_building(kind_named(kind), 40, 40);
  // A stock of 50 fuel lets the tests read each visit's fuel use as a drop from 50, e.g. 50 to 46
  // for the inspector's send-off.
  obj[h.place].energy = 50;
  obj[h.place].lv = lv;
  if (vessel) {
    h.vessel = place_thing(obj[h.place].build == build_kind::dock ? item_kind::raft : item_kind::ship, 40, 30);
    thing[h.vessel].target = h.place;
    obj[h.place].link = h.vessel;
  }
  h.worker = t.worker(h.place, job, 39, 41, step);
  return h;
}

// Each case sets one visit state and checks the state, job step and line that follow a single
// step. A non-zero leave_y also checks where the vessel was sent.
TEST_F(ShipVisit, TheTraderAnswersEveryVisitState) {
  struct Case {
    const char* kind;
    int lv;
    bool vessel;
    int lv_after, step_after;
    // Matched with said(), so the worker may also say other lines in the same step.
    const char* line;  // one of the lines he says
    int leave_y;       // where the vessel is sent, 0 = nowhere
  } cases[] = {
      {"Port", visit_state::none, true, visit_state::none, ship_job_step::wait,
       "While approaching ship. Under preparation for arrival", 0},
      {"Port", visit_state::none, false, visit_state::none, ship_job_step::go, "Wait until the fuel runs out next time",
       0},
      {"Port", visit_state::moored, true, visit_state::moored, ship_job_step::wait,
       "I am entertaining the seafarers who arrived", 0},
      {"Dock", visit_state::moored, true, visit_state::moored, ship_job_step::wait,
       "I am entertaining the adventurer who arrived.", 0},
      {"Port", visit_state::suspended, true, visit_state::leaving, ship_job_step::go, "Transaction suspension", 16},
      {"Port", visit_state::broken, true, visit_state::leaving, ship_job_step::go,
       "The deal is broken .... Farewell to the ship", 16},
      {"Dock", visit_state::broken, true, visit_state::leaving, ship_job_step::go,
       "watching the raft go beyond the wavesn", 1888},
      {"Port", visit_state::ending, true, visit_state::leaving, ship_job_step::go,
       "I'm watching the ship leaving the sea disappear to the other side of the horizon", 0},
      {"Port", visit_state::leaving, false, visit_state::none, ship_job_step::go,
       "Wait until the fuel runs out next time", 0},
      {"Dock", visit_state::leaving, false, visit_state::none, ship_job_step::go,
       "waiting for the next adventurer to stop by", 0},
      {"Port", visit_state::completed, true, visit_state::completed, ship_job_step::go,
       "Wait until the fuel runs out next time", 0},
  };
  for (const Case& c : cases) {
    fresh_world();
    const Harbour h = harbour(*this, c.kind, job_id::trader, c.lv, c.vessel);
    // Leftover goods and counts the visit keeps: item slot 0 and count slot 4. The range check
    // below expects both to be zeroed when a visit is called off or finished.
    obj[h.place].item[0] = item_kind::wood;
    obj[h.place].item_num[4] = 12;
    const std::string label = std::string(c.kind) + " lv " + std::to_string(c.lv);
    // The trader's step returns 1 in every listed state.
    EXPECT_EQ(step_ship_visit_job(h.worker), 1) << label;
    EXPECT_EQ(obj[h.place].lv, c.lv_after) << label;
    EXPECT_EQ(man[h.worker].koudou, c.step_after) << label;
    EXPECT_TRUE(said(h.worker, c.line)) << label;
    if (c.leave_y > 0) {
      // Ports and docks share the x of 1600; only y differs: 16 for a Port, 1888 for a broken Dock
      // visit.
      EXPECT_EQ(thing[h.vessel].dest_x, 1600) << label;
      EXPECT_EQ(thing[h.vessel].dest_y, c.leave_y) << label;
    }
    // Ending a visit clears what it kept.
    if (c.lv >= visit_state::suspended && c.lv <= visit_state::ending) {
      EXPECT_EQ(obj[h.place].item[0], 0) << label;
      EXPECT_EQ(obj[h.place].item_num[4], 0) << label;
    }
  }
}

// Same state table for the Immigration Bureau. Here the result is read from the worker's work
// state, not his job step, and a crystal in item slot 1 decides a moored visit.
TEST_F(ShipVisit, TheInspectorAnswersEveryVisitState) {
  struct Case {
    int lv;
    bool vessel, cristal;
    int lv_after, work_after;
    const char* line;
  } cases[] = {
      {visit_state::none, true, false, visit_state::none, work_state::none,
       "While approaching ship. Under preparation for arrival"},
      {visit_state::moored, true, false, visit_state::suspended, work_state::find_input, "I'm looking for Cristal"},
      {visit_state::moored, true, true, visit_state::ending, work_state::none, "Processing for migrants."},
      {visit_state::ending, true, false, visit_state::leaving, work_state::none,
       "I'm watching the ship leaving the sea disappear to the other side of the horizon"},
      {visit_state::leaving, false, false, visit_state::none, work_state::none, "waiting for the next ship"},
  };
  for (const Case& c : cases) {
    fresh_world();
    const Harbour h = harbour(*this, "Immigration Bureau", job_id::immigration_inspector, c.lv, c.vessel);
    // One crystal in slot 1 lets a moored visit go straight to ending with the migrants processed;
    // without it the inspector goes looking for one and the visit is suspended.
    if (c.cristal) {
      obj[h.place].item[1] = item_kind::crystal;
      obj[h.place].item_num[1] = 1;
    }
    step_ship_visit_job(h.worker);
    EXPECT_EQ(obj[h.place].lv, c.lv_after) << c.lv;
    EXPECT_EQ(man[h.worker].work, c.work_after) << c.lv;
    EXPECT_TRUE(said(h.worker, c.line)) << c.lv;
    // Only the ending case sends the vessel off and burns fuel: 50 minus 4 leaves 46.
    if (c.lv == visit_state::ending) {
      EXPECT_EQ(thing[h.vessel].dest_y, 1888);
      EXPECT_EQ(obj[h.place].energy, 46);  // its fuel use
    }
  }
}

// Goods in a slot with no visit under way switch the building to unload, whatever the worker is
// doing.
TEST_F(ShipVisit, GoodsLeftWithoutAVisitAreUnloaded) {
  const Harbour h = harbour(*this, "Port", job_id::trader, visit_state::none, false, ship_job_step::go);
  obj[h.place].item[2] = item_kind::wood;
  obj[h.place].item_num[2] = 1;
  man[h.worker].work = work_state::find_input;  // even while he is away fetching
  step_ship_visit_job(h.worker);
  EXPECT_EQ(obj[h.place].lv, visit_state::unload);
}

// Fuel fetching for the trader: a Dock never fetches. A Port fetches when its fuel is at its use
// (20 with draw 1). On draw 0 it fetches below 70 % of its 150 capacity, i.e. 105, so 104 fetches
// and 105 does not.
TEST_F(ShipVisit, ADockTraderNeverFetchesFuelAPortTraderAtItsUseOrOnTheDraw) {
  struct Case {
    const char* kind;
    int energy, draw;
    bool fetch;
  } cases[] = {
      {"Dock", 0, 1, false},  // no fuel use to fall to
      {"Dock", 0, 0, false},  // and no capacity to fall below 70 % of
      {"Port", 20, 1, true},  // at its fuel use
      {"Port", 21, 1, false},
      {"Port", 104, 0, true},  // below 70 % of 150 on the draw
      {"Port", 105, 0, false},
  };
  for (const Case& c : cases) {
    fresh_world();
    const Harbour h = harbour(*this, c.kind, job_id::trader, visit_state::none, false, ship_job_step::fuel);
    obj[h.place].energy = c.energy;
    script_draws({c.draw});
    step_ship_visit_job(h.worker);
    EXPECT_EQ(man[h.worker].work, c.fetch ? work_state::find_fuel : work_state::none)
        << c.kind << " " << c.energy << "/" << c.draw;
  }
}

TEST_F(ShipVisit, ARequestIsCompleteOnlyWithTheWholeAmountThere) {
  // 9 and 10 sit on either side of the requested amount, which is set to 10 in count slot 3.
  for (const int delivered : {9, 10}) {
    fresh_world();
    const Harbour h = harbour(*this, "Port", job_id::trader, visit_state::request);
    tobj& port = obj[h.place];
    port.item[1] = item_kind::wood;
    port.item_num[1] = delivered;
    port.item_num[3] = 10;
    step_ship_visit_job(h.worker);
    // Short of the amount, the request stays open and the trader is sent to find more of the
    // requested kind.
    if (delivered < 10) {
      EXPECT_EQ(man[h.worker].work, work_state::find_input);
      EXPECT_EQ(man[h.worker].work_item, item_kind::wood);
      EXPECT_EQ(port.lv, visit_state::request);
      continue;
    }
    EXPECT_EQ(port.lv, visit_state::completed);
    // Completing a request costs 10 fuel (50 to 40). It also bumps the player's request count,
    // logs in yellow and plays a sound.
    EXPECT_EQ(port.energy, 40);
    EXPECT_EQ(my.port_requests, 1);
    EXPECT_TRUE(log_has(port.name + " Complete request!"));
    EXPECT_EQ(msg_log[0].color, message_color_code("yellow2"));
    EXPECT_TRUE(heard("tirorin.wav"));
  }
}

// The vessel is sent only if its slot is still in use, still holds a ship and still targets this
// port. Any mismatch leaves its destination alone, but the visit still moves to leaving.
TEST_F(ShipVisit, AVesselGoneOrNotThisVisitsIsNotSentAnywhere) {
  struct Case {
    const char* what;
    int item;
    bool in_use;
    bool own;
    bool sent;
  } cases[] = {
      {"the visiting ship", item_kind::ship, true, true, true},
      {"the slot is empty", item_kind::ship, false, true, false},
      {"the slot holds a fish now", item_kind::fish, true, true, false},
      {"a ship of another port", item_kind::ship, true, false, false},
  };
  for (const Case& c : cases) {
    fresh_world();
    const Harbour h = harbour(*this, "Port", job_id::trader, visit_state::broken);
    tman& v = thing[h.vessel];
    v.item = c.item;
    // A tick of 0 stands for a free thing slot, as in the later checks on removed water and
    // garbage.
    if (!c.in_use) v.tick = 0;
    if (!c.own) v.target = h.place + 1;
    // 77 is a marker: any value other than 1600/16 afterwards must be this untouched one.
    v.dest_x = v.dest_y = 77;
    step_ship_visit_job(h.worker);
    EXPECT_EQ(v.dest_x == 1600 && v.dest_y == 16, c.sent) << c.what;
    if (!c.sent) {
      EXPECT_EQ(v.dest_x, 77) << c.what;
    }
    EXPECT_EQ(obj[h.place].lv, visit_state::leaving) << c.what;
  }
}

// Two slots hold the same kind, yet only slot 0, the one being unloaded, loses a unit; the request
// stock in slot 1 keeps its 5.
TEST_F(ShipVisit, UnloadingTakesOneUnitOutOfTheSlotBeingUnloaded) {
  const Harbour h = harbour(*this, "Port", job_id::trader, visit_state::unload, false);
  tobj& port = obj[h.place];
  port.item[0] = item_kind::wood;
  port.item_num[0] = 2;
  port.item[1] = item_kind::wood;  // the goods a request asked for, of the same kind
  port.item_num[1] = 5;
  step_ship_visit_job(h.worker);
  EXPECT_EQ(port.item_num[0], 1);
  EXPECT_EQ(port.item_num[1], 5);
  // One unloaded unit costs 3 fuel (50 to 47). The worker then carries the new thing and looks for
  // a store for it.
  EXPECT_EQ(port.energy, 47);
  const int t = man[h.worker].carry;
  ASSERT_GE(t, 1);
  EXPECT_EQ(thing[t].item, item_kind::wood);
  EXPECT_EQ(thing[t].carrier, h.worker);
  EXPECT_EQ(man[h.worker].work, work_state::find_store);
  EXPECT_EQ(man[h.worker].work_item, item_kind::wood);
}

// With no free thing slot nothing is taken from the count and no fuel is spent. The worker reports
// the failure and waits 1000 ms in the visit step to retry.
TEST_F(ShipVisit, AFullThingTableKeepsTheGoodsAboard) {
  const Harbour h = harbour(*this, "Port", job_id::trader, visit_state::unload, false);
  obj[h.place].item[2] = item_kind::wood;
  obj[h.place].item_num[2] = 3;
  fill_thing_table();
  step_ship_visit_job(h.worker);
  EXPECT_EQ(obj[h.place].item_num[2], 3);
  EXPECT_EQ(obj[h.place].energy, 50);
  EXPECT_EQ(last_line(h.worker), "ITEM CREATE ERROR");
  EXPECT_EQ(man[h.worker].wait_ms, 1000);
  EXPECT_EQ(man[h.worker].koudou, ship_job_step::visit);
  EXPECT_LT(man[h.worker].carry, 1);
}

// An unload with every slot empty ends the visit and costs 10 fuel, the same drop as a completed
// request.
TEST_F(ShipVisit, WithNothingLeftToUnloadTheVisitEnds) {
  const Harbour h = harbour(*this, "Port", job_id::trader, visit_state::unload, false);
  step_ship_visit_job(h.worker);
  EXPECT_EQ(obj[h.place].lv, visit_state::none);
  EXPECT_EQ(obj[h.place].energy, 40);
}

TEST_F(ShipVisit, MigrantsWaitThreeHundredSecondsForTheCrystal) {
  // 299 and 300 seconds bracket the wait limit. Before it the inspector keeps looking for a
  // crystal; from it the visit ends without migrants.
  for (const int waited : {299, 300}) {
    fresh_world();
    const Harbour h = harbour(*this, "Immigration Bureau", job_id::immigration_inspector, visit_state::suspended);
    started_ago(h.worker, waited * 1000);
    step_ship_visit_job(h.worker);
    if (waited < 300) {
      EXPECT_EQ(man[h.worker].work, work_state::find_input);
      EXPECT_EQ(obj[h.place].lv, visit_state::suspended);
    } else {
      EXPECT_EQ(man[h.worker].work, work_state::none);
      EXPECT_EQ(obj[h.place].lv, visit_state::ending);
      EXPECT_EQ(last_line(h.worker), "The ship could not wait any longer and went home.");
    }
  }
}

// A crystal in a suspended visit lets migrants in. Each new islander must be aged 10 to 69, of
// kind 0 to 2 and placed on the worker's column of cells (39).
TEST_F(ShipVisit, MigrantsBecomeIslandersAgedTenToSixtyNine) {
  const Harbour h = harbour(*this, "Immigration Bureau", job_id::immigration_inspector, visit_state::suspended);
  obj[h.place].item[1] = item_kind::crystal;
  obj[h.place].item_num[1] = 1;
  // The second draw, 1, yields two migrants.
  script_draws({0, 1});  // the stamp's pitch, two migrants
  step_ship_visit_job(h.worker);
  int newcomers = 0;
  // Every named slot other than the worker counts as a newcomer, since the fresh world holds
  // nobody else.
  for (int m = 1; m <= man.last; ++m) {
    if (man[m].name.empty() || m == h.worker) continue;
    ++newcomers;
    EXPECT_GE(man[m].age, 10);
    EXPECT_LE(man[m].age, 69);
    EXPECT_LE(man[m].kind, 2);
    EXPECT_EQ(pixel_to_cell(man[m].x), 39);
  }
  EXPECT_EQ(newcomers, 2);
  EXPECT_EQ(my.immigrants, 2);
  // The building's extra field records the number admitted. The crystal is used up and 4 fuel is
  // spent (50 to 46).
  EXPECT_EQ(obj[h.place].extra, 2);
  EXPECT_EQ(obj[h.place].item_num[1], 0);
  EXPECT_EQ(obj[h.place].energy, 46);
  EXPECT_EQ(obj[h.place].lv, visit_state::ending);
  EXPECT_TRUE(log_has(obj[h.place].name + " > 2 immigrants entered the island."));
  EXPECT_TRUE(heard("immi.wav"));
}

TEST_F(ShipVisit, NoRoomForPeopleLetsNobodyIn) {
  const Harbour h = harbour(*this, "Immigration Bureau", job_id::immigration_inspector, visit_state::suspended);
  obj[h.place].item[1] = item_kind::crystal;
  obj[h.place].item_num[1] = 1;
  // Every empty person slot is filled, so the migrants find no room. The visit still ends, and
  // nobody is counted in either the player's total or the building's extra.
  for (int m = 1; m <= man.last; ++m)
    if (man[m].name.empty()) place_man(10 + m % 50, 10 + m / 50, {.slot = m});
  step_ship_visit_job(h.worker);
  EXPECT_TRUE(log_has("People full"));
  EXPECT_FALSE(log_has("immigrants entered the island."));
  EXPECT_EQ(my.immigrants, 0);
  EXPECT_EQ(obj[h.place].extra, 0);
  EXPECT_EQ(obj[h.place].lv, visit_state::ending);
}

}  // namespace
