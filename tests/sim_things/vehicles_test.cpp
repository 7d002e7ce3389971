// Trolleys on the rails, balloons in the air, ships at the harbours.
#include "game/catalogues/kinds.h"
#include "game/core/sound.h"
#include "tests/sim_things/things_fixture.h"

namespace {

// ---- trolleys ----

class Trolley : public ThingsTest {
 protected:
  // The station gets energy 100 and one worker; the StandsStill test shows that a trolley does not
  // move with energy 4 or with no islander working there.
  void SetUp() override {
    ThingsTest::SetUp();
    station = place_building(build_kind::station, 80, 80);
    obj[station].energy = 100;
    place_man(82, 82, {.work = station});
  }
  // Trolleys only steer onto cells whose ground chip is rail, as the junction and off-the-rails
  // tests show.
  void rail(int x, int y) { map_d[x][y].chip = ground_chip::rail; }
  // A trolley one pixel short of the centre of cell (cx, cy), heading left, up,
  // right or down: it reaches the centre on the next frame.
  int trolley_at(int cx, int cy, char heading) {
    // The trolley starts on the cell centre and is then shifted one pixel back against its
    // heading, so its first frame brings it onto the centre, where it chooses its next cell.
    const int t = place_thing(item_kind::trolley, cx, cy);
    thing[t].target = station;
    // The station must name this trolley; the test with link 555 shows that a trolley whose
    // station names another slot is removed.
    obj[station].link = t;
    thing[t].step_x = thing[t].x;
    thing[t].step_y = thing[t].y;
    // For example, heading 'l' from centre c gives fx = c + 1, so one pixel of leftward travel
    // lands on c; 'u' and 'd' shift fy the same way.
    thing[t].fx = thing[t].x + (heading == 'l' ? 1 : heading == 'r' ? -1 : 0);
    thing[t].fy = thing[t].y + (heading == 'u' ? 1 : heading == 'd' ? -1 : 0);
    thing[t].x = static_cast<int>(thing[t].fx);
    thing[t].y = static_cast<int>(thing[t].fy);
    thing[t].last_fx = thing[t].fx;
    thing[t].last_fy = thing[t].fy;
    return t;
  }
  int station = 0;
};

// Each case lists the rail cells next to (40, 40) and the neighbour the trolley must set off for.
// Together the cases give the order it tries: straight on, then up or left, then down, and back
// only at a dead end.
TEST_F(Trolley, ChoosesItsWayAtJunctions) {
  struct Case {
    const char* what;
    char heading;
    std::vector<std::pair<int, int>> rails;  // offsets of rail cells around (0, 0)
    int dx, dy;                              // the cell it sets off for
  };
  const Case cases[] = {
      {"T reached from the right: up before down", 'l', {{0, -1}, {0, 1}, {1, 0}}, 0, -1},
      {"straight on before turning", 'r', {{1, 0}, {0, -1}, {-1, 0}}, 1, 0},
      {"left before up", 'd', {{-1, 0}, {1, 0}, {0, -1}}, -1, 0},
      {"down before going back", 'l', {{0, 1}, {1, 0}}, 0, 1},
      {"dead end: back", 'l', {{1, 0}}, 1, 0},
      {"going right: up before down", 'r', {{0, -1}, {0, 1}, {-1, 0}}, 0, -1},
  };
  for (const Case& c : cases) {
    // The map is cleared for each case so that only that case's rails are seen.
    reset_map('.');
    rail(40, 40);
    for (auto [dx, dy] : c.rails) rail(40 + dx, 40 + dy);
    const int t = trolley_at(40, 40, c.heading);
    step(1);
    EXPECT_EQ(thing[t].step_x, cell_centre(40 + c.dx)) << c.what;
    EXPECT_EQ(thing[t].step_y, cell_centre(40 + c.dy)) << c.what;
    // The slot is freed so the next case's trolley is the only one on the station.
    thing.clear(t);
  }
}

// 31 frames of 33 ms is 1023 ms, so about 45 pixels of travel, within 3.
TEST_F(Trolley, ShuttlesAtFortyFivePixelsASecond) {
  for (int x = 40; x <= 44; ++x) rail(x, 40);
  const int t = trolley_at(40, 40, 'r');
  step(31);  // about a second
  EXPECT_NEAR(thing[t].x - cell_centre(40), 45, 3);
  // After 66 frames in all, the trolley has met the dead end at cell 44 and turned back, so it is
  // left of that cell's centre.
  step(35);
  // It reached the dead end at 44 and came back.
  EXPECT_LT(thing[t].x, cell_centre(44));
  EXPECT_EQ(thing[t].dir_x, 1);
}

TEST_F(Trolley, StandsStillWithoutEnergyOrWorkers) {
  for (int x = 40; x <= 44; ++x) rail(x, 40);
  struct Case {
    const char* what;
    int energy;
    bool worker;
  };
  // Energy 4 counts as none. The no-worker case clears the target of every islander, so nobody
  // works at the station.
  for (const Case& c : {Case{"no energy", 4, true}, Case{"no worker", 100, false}}) {
    obj[station].energy = c.energy;
    // This clears every islander's target, so the following case also runs without a worker.
    if (!c.worker)
      for (int m = 1; m <= man.last; ++m) man[m].target = 0;
    const int t = trolley_at(40, 40, 'r');
    const int x0 = thing[t].x;
    step(20);
    EXPECT_EQ(thing[t].x, x0) << c.what;
    thing.clear(t);
  }
}

// The loop slot is found by its sound name among slots 0 to 99. Its volume is -15 per pixel of
// city-block distance from the trolley to my.x and my.y; for example, 20 pixels give -300.
TEST_F(Trolley, TheRailSoundFollowsTheNearestMovingTrolley) {
  for (int x = 95; x <= 110; ++x) rail(x, 60);
  const int t = trolley_at(100, 60, 'r');
  my.se_volume = 0;
  step(3);
  const int slot = [] {
    for (int i = 0; i <= 99; ++i)
      if (se_loop[i].name == "rail.wav") return i;
    return -1;
  }();
  ASSERT_GE(slot, 0);
  EXPECT_EQ(se_loop[slot].state, 1);
  const int d = std::abs(thing[t].x - my.x) + std::abs(thing[t].y - my.y);
  EXPECT_EQ(se_device().volume(se_loop[slot].voice), -15 * d);
  // With no energy the trolley stops, and within two frames the rail loop is set to fade 2.
  obj[station].energy = 0;
  step(2);
  EXPECT_EQ(se_loop[slot].fade, 2);
}

// The rail under the moving trolley becomes land. The trolley is removed, and each unit in the
// station's slots becomes a loose thing: 3 wood and 2 stone give 5 things. Slots 0 to 2 are then
// emptied.
TEST_F(Trolley, OffTheRailsItDropsItsCargo) {
  for (int x = 40; x <= 44; ++x) rail(x, 40);
  const int t = trolley_at(42, 40, 'r');
  obj[station].item[0] = item_kind::wood;
  obj[station].item_num[0] = 3;
  obj[station].item[1] = item_kind::stone;
  obj[station].item_num[1] = 2;
  map_d[42][40].chip = ground_chip::land;
  step(1);
  EXPECT_EQ(thing[t].tick, 0);
  EXPECT_EQ(count_things(item_kind::wood), 3);
  EXPECT_EQ(count_things(item_kind::stone), 2);
  for (int s = 0; s <= 2; ++s) {
    EXPECT_EQ(obj[station].item[s], 0);
    EXPECT_EQ(obj[station].item_num[s], 0);
  }
}

// A lone rail cell has no neighbour to go to, so the trolley is removed, the station's link is
// cleared and its two wood are dropped.
TEST_F(Trolley, WithNoRailAroundItLetsGoOfItsStation) {
  rail(42, 40);
  const int t = trolley_at(42, 40, 'r');
  obj[station].item[0] = item_kind::wood;
  obj[station].item_num[0] = 2;
  step(1);
  EXPECT_EQ(thing[t].tick, 0);
  EXPECT_EQ(obj[station].link, 0);
  EXPECT_EQ(count_things(item_kind::wood), 2);
}

// Because the station names slot 555, this trolley is removed without touching the station: its
// link and its four wood stay, and nothing is dropped.
TEST_F(Trolley, AStationThatNamesAnotherTrolleyIsLeftAlone) {
  for (int x = 40; x <= 44; ++x) rail(x, 40);
  const int t = trolley_at(42, 40, 'r');
  obj[station].link = 555;
  obj[station].item[0] = item_kind::wood;
  obj[station].item_num[0] = 4;
  step(1);
  EXPECT_EQ(thing[t].tick, 0);
  EXPECT_EQ(obj[station].link, 555);
  EXPECT_EQ(obj[station].item_num[0], 4);
  EXPECT_EQ(count_things(item_kind::wood), 0);
}

// Energy 0 keeps the trolley still while its picture is chosen again each frame. Loaded slots 0
// and 2 give the loaded picture, and emptying both gives the empty one.
TEST_F(Trolley, ThePictureShowsTheCargo) {
  for (int x = 40; x <= 44; ++x) rail(x, 40);
  look_at(42, 40, 32);
  const int t = trolley_at(42, 40, 'r');
  obj[station].item[0] = item_kind::wood;
  obj[station].item_num[0] = 3;
  obj[station].item[2] = item_kind::stone;
  obj[station].item_num[2] = 1;
  obj[station].energy = 0;
  step(1);
  EXPECT_EQ(thing[t].sprite, "torokkoa.bmp");
  obj[station].item_num[0] = obj[station].item_num[2] = 0;
  obj[station].item[0] = obj[station].item[2] = 0;
  step(1);
  EXPECT_EQ(thing[t].sprite, "torokko.bmp");
}

// ---- balloons ----

class Balloon : public ThingsTest {
 protected:
  // The balloon is tied to its site through extra. The site holds the origin store in link, the
  // destination store in lv and six wood in slot 3. The balloon's destination is the target
  // store's centre.
  void SetUp() override {
    ThingsTest::SetUp();
    site = place_building(build_kind::balloon_site, 60, 60);
    origin = place_building(kind_named("WOOD STORAGE AREA"), 50, 60);
    target = place_building(kind_named("WOOD STORAGE AREA"), 90, 60);
    obj[site].energy = 50;
    place_man(63, 63, {.work = site});
    balloon = place_thing(item_kind::balloon, 60, 60);
    thing[balloon].target = site;
    thing[balloon].dest_x = obj[target].cx;
    thing[balloon].dest_y = obj[target].cy;
    obj[site].extra = balloon;
    obj[site].link = origin;
    obj[site].lv = target;
    obj[site].item[3] = item_kind::wood;
    obj[site].item_num[3] = 6;
  }
  int site = 0, origin = 0, target = 0, balloon = 0;
};

TEST_F(Balloon, FliesAtHalfTheRateWithoutEnergyOrWorkers) {
  // This counts the frames in which x changed. It resets tick to 1 so both runs start at the same
  // point in the counter.
  auto moves_in = [&](int frames) {
    const int x0 = thing[balloon].x;
    thing[balloon].tick = 1;
    int moves = 0, last = x0;
    for (int k = 0; k < frames; ++k) {
      step(1);
      if (thing[balloon].x != last) ++moves;
      last = thing[balloon].x;
    }
    return moves;
  };
  // With energy and a worker the balloon moves on 4 of 20 frames; with no energy it moves on only
  // 2.
  EXPECT_EQ(moves_in(20), 4);
  obj[site].energy = 0;
  EXPECT_EQ(moves_in(20), 2);
}

TEST_F(Balloon, AnAbandonedTransportDropsItsCargo) {
  // The balloon is put at its destination so that its next slow tick handles the arrival. An
  // unfinished destination makes it drop all six wood, vanish and clear the site's link, lv and
  // slot 3.
  obj[target].done = 0;  // no longer a finished destination
  thing[balloon].x = thing[balloon].dest_x;
  thing[balloon].y = thing[balloon].dest_y;
  step_to_slow_tick(balloon);
  EXPECT_EQ(thing[balloon].tick, 0);
  EXPECT_EQ(count_things(item_kind::wood), 6);
  EXPECT_EQ(obj[site].link, 0);
  EXPECT_EQ(obj[site].lv, 0);
  EXPECT_EQ(obj[site].item[3], 0);
  EXPECT_EQ(obj[site].item_num[3], 0);
}

TEST_F(Balloon, ALandingSiteGoneOrReusedIsLeftAlone) {
  // The site's slot is freed and given to a brick house with wood in slot 3. The balloon is
  // removed without emptying that house or dropping anything.
  obj.clear(site);
  const int other = place_building(kind_named("BRICK HOUSE"), 60, 60, {.slot = site});
  obj[other].item[3] = item_kind::wood;
  obj[other].item_num[3] = 6;
  step_to_slow_tick(balloon);
  EXPECT_EQ(thing[balloon].tick, 0);
  EXPECT_EQ(obj[other].item_num[3], 6);
  EXPECT_EQ(count_things(item_kind::wood), 0);
}

// ---- ships ----

class Ships : public ThingsTest {
 protected:
  void SetUp() override {
    ThingsTest::SetUp();
    // The whole map is sea apart from a land block from (80, 50) to (110, 70), which has a 4 by 4
    // lake at (95..98, 58..61). The port is on the block's west shore.
    reset_map('~');
    // An island in the sea, the port on its shore; a lake inside it.
    for (int x = 80; x <= 110; ++x)
      for (int y = 50; y <= 70; ++y) draw_cell(x, y, '.');
    for (int x = 95; x <= 98; ++x)
      for (int y = 58; y <= 61; ++y) draw_cell(x, y, '~');
    port = place_building(build_kind::port, 80, 55);
  }
  // A ship at rest at cell (cx, cy), bound for (dest_cx, dest_cy) at the port.
  int vessel_at(int cx, int cy, int dest_cx, int dest_cy) {
    const int v = place_thing(item_kind::ship, cx, cy);
    // Setting the step target to the ship's own position leaves it at rest, with nothing yet
    // chosen to sail to.
    thing[v].step_x = thing[v].x;
    thing[v].step_y = thing[v].y;
    thing[v].target = port;
    thing[v].dest_x = cell_centre(dest_cx);
    thing[v].dest_y = cell_centre(dest_cy);
    obj[port].link = v;
    return v;
  }
  int port = 0;
};

// Over 60 frames the ship sails the three cells to its berth and stays there. The port's state
// becomes 1, exactly one arrival notice is logged, the engine sound is heard and the ship remains.
TEST_F(Ships, OneNoticePerVisit) {
  const int v = vessel_at(76, 56, 79, 56);
  step(60);
  EXPECT_EQ(obj[port].lv, 1);
  int notices = 0;
  for (const auto& line : log_texts()) notices += line.find("was arrived to") != std::string::npos;
  EXPECT_EQ(notices, 1);
  EXPECT_TRUE(log_has("Ship was arrived to " + obj[port].name + " , they request something"));
  EXPECT_TRUE(heard("ship_engine.wav"));
  EXPECT_GE(thing[v].tick, 1);
}

TEST_F(Ships, TheVisitEndsAtStatesFourAndSeven) {
  struct Case {
    int lv, lv_after;
  };
  // Each ship starts at its berth. State 4 removes the ship and clears the port's link but keeps
  // the state; state 7 also resets the state to 0; state 2 keeps the ship and the link.
  for (const Case& c : {Case{4, 4}, Case{7, 0}, Case{2, 2}}) {
    const int v = vessel_at(79, 56, 79, 56);
    obj[port].lv = c.lv;
    step(1);
    EXPECT_EQ(thing[v].tick >= 1, c.lv == 2) << "state " << c.lv;
    EXPECT_EQ(obj[port].link, c.lv == 2 ? v : 0) << "state " << c.lv;
    EXPECT_EQ(obj[port].lv, c.lv_after) << "state " << c.lv;
    thing.clear(v);
  }
}

TEST_F(Ships, APortOnALakeSendsTheShipHome) {
  // This second port stands by the inland lake. A ship sent to it from the open sea is removed at
  // once, that port's link and state are cleared, and the notice asking for the port's location to
  // be reviewed is logged.
  const int lake_port = place_building(build_kind::port, 93, 58);
  const int v = vessel_at(60, 56, 95, 59);
  thing[v].step_x = thing[v].step_y = 0;  // just arrived from the calendar
  thing[v].target = lake_port;
  obj[lake_port].link = v;
  obj[port].link = 0;
  step(1);
  EXPECT_EQ(thing[v].tick, 0);
  EXPECT_EQ(obj[lake_port].link, 0);
  EXPECT_EQ(obj[lake_port].lv, 0);
  EXPECT_TRUE(log_has("Shipreturned without reaching" + obj[lake_port].name +
                      " ,Please review the location of the port"));
}

TEST_F(Ships, AReusedSlotIsLeftAlone) {
  const int v = vessel_at(70, 56, 79, 56);
  // The port names slot 321 rather than this ship, so the ship is removed and the port's link and
  // state are left as set.
  obj[port].link = 321;
  obj[port].lv = 5;
  step(1);
  EXPECT_EQ(thing[v].tick, 0);
  EXPECT_EQ(obj[port].link, 321);
  EXPECT_EQ(obj[port].lv, 5);
}

TEST_F(Ships, SailingOffTheBottomEndsTheVisit) {
  const int v = vessel_at(70, 110, 70, 119);
  // With a destination off the bottom of the map, the ship is removed and the port's link and
  // state 7 are cleared.
  thing[v].dest_y = 1910;
  obj[port].lv = 7;
  step(1);
  EXPECT_EQ(thing[v].tick, 0);
  EXPECT_EQ(obj[port].link, 0);
  EXPECT_EQ(obj[port].lv, 0);
}

}  // namespace
