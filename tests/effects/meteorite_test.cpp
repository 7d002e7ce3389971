// Meteorites: the fall, the impact's effects, and what the impact does to the
// island: deaths, the crater of the Astronomer's meteorite, the fire of the
// fire-challenge one, the map's edge and an island left before the impact.
#include <algorithm>
#include <string>

#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/map/island_list.h"
#include "game/sim/things/fire.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "tests/effects/fixture.h"

namespace {

// A meteorite strikes in its 99th pass, the same count the kinds table gives for both meteorite
// kinds.
constexpr int fall_passes = 99;

class Meteorite : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    // Every test here starts with body_mode 0; the test on bodies sets 1 itself.
    my.body_mode = 0;
  }

 public:
  // A meteorite of `kind` onto the centre of cell (cx, cy), with the view
  // centred there; runs the fall and stops after the impact.
  int strike(int kind, int cx, int cy) {
    // The view is centred on the target because the shake's strength depends on the distance from
    // the view's centre.
    my.x = cell_centre(cx);
    my.y = cell_centre(cy);
    const int i = spawn(kind, cell_centre(cx), cell_centre(cy));
    pass(fall_passes - 1);
    EXPECT_EQ(slot(i).age, fall_passes) << "still falling";
    // Calls recorded during the fall are dropped, so effects() and heard() afterwards show only
    // what the impact started.
    forget_calls();
    pass();
    EXPECT_LT(slot(i).age, 1) << "struck";
    return i;
  }

  int deaths_logged() const {
    int n = 0;
    for (const std::string& line : log_texts()) n += line.find("crashed into meteorite") != std::string::npos;
    return n;
  }

  bool alive(int m) const { return !man[m].name.empty() && man[m].dead == 0; }

  // Counts fire things that are still active (tick at least 1) whose position falls in the cell.
  int fires_on(int cx, int cy) const {
    int n = 0;
    for (int t = 1; t <= thing.last; ++t)
      n += thing[t].tick >= 1 && thing[t].item == item_kind::fire && pixel_to_cell(thing[t].x) == cx &&
           pixel_to_cell(thing[t].y) == cy;
    return n;
  }
};

TEST_F(Meteorite, ItFallsFromTheUpperRightWithATrail) {
  spawn(effect::meteorite_fire, 1000, 800);
  my.cam_x = 800;
  // The fixture shows the map at 1:1, so the canvas position is the map position minus the camera.
  my.cam_y = 400;
  pass(4);
  // Frames 2 and 4 leave a spark of the trail, frame 5 a puff of smoke.
  ASSERT_GE(effects().size(), 3u);
  // effects()[0] is the meteorite itself; the sparks follow it.
  const auto& first = effects()[1];
  EXPECT_EQ(first.kind, effect::trail_sparks);
  EXPECT_EQ(first.text, "2");
  EXPECT_EQ(first.x - 1000, 800 - first.y);  // on the 45-degree line
  EXPECT_EQ(first.x - 1000, 277);            // 392 pixels up it
  EXPECT_EQ(effects()[2].kind, effect::trail_sparks);
  // The second spark lies left of the first: the meteorite moves down and to the left.
  EXPECT_LT(effects()[2].x, first.x);
  pass();
  EXPECT_EQ(effects().back().kind, effect::smoke);
  // The picture is on the back buffer, near where the spark was started.
  const int px = first.x - 800, py = first.y - 400;
  int lit = 0;
  for (int y = py - 30; y < py + 30; ++y)
    for (int x = px - 30; x < px + 30; ++x) lit += surfaces.cg.pixel(x, y) != colors::black;
  EXPECT_GT(lit, 50);
}

TEST_F(Meteorite, TheAstronomersKillsAllButAstronomersWithinTwoCellsAndLeavesACrater) {
  std::vector<int> struck;
  // Cells within a Manhattan distance of 2 from (60, 60): 1 + 4 + 8 = 13.
  for (int x = 58; x <= 62; ++x)
    for (int y = 58; y <= 62; ++y)
      if (std::abs(x - 60) + std::abs(y - 60) <= 2)
        struck.push_back(place_man(x, y, {.name = "V" + std::to_string(x) + "_" + std::to_string(y)}));
  ASSERT_EQ(struck.size(), 13u);
  const int astronomer = place_man(60, 60, {.job = job_id::astronomer, .name = "Star"});
  // (61, 62) is at distance 3, just outside the diamond.
  const int outside = place_man(61, 62, {.name = "Far"});

  strike(effect::meteorite_crater, 60, 60);

  for (int m : struck) EXPECT_FALSE(alive(m)) << m;
  EXPECT_TRUE(alive(astronomer));
  EXPECT_TRUE(alive(outside));
  EXPECT_EQ(my.meteor_deaths, 13);
  EXPECT_EQ(my.deaths, 13);
  EXPECT_EQ(deaths_logged(), 13);
  // An islander with no job is logged as Free Man.
  EXPECT_TRUE(log_has("V60_60 (Free Man) crashed into meteorite and died...."));
  for (int x = 58; x <= 62; ++x)
    for (int y = 58; y <= 62; ++y) {
      const int d = std::abs(x - 60) + std::abs(y - 60);
      if (d > 2) {
        EXPECT_NE(map_d[x][y].chip, ground_chip::burnt) << x << "," << y;
        continue;
      }
      EXPECT_EQ(map_d[x][y].chip, ground_chip::burnt) << x << "," << y;
      // The crater's upper chips: rock at the centre, rock2 at distance 1, none at distance 2.
      EXPECT_EQ(map_d[x][y].chip2, d == 0 ? upper_chip::rock : d == 1 ? upper_chip::rock2 : upper_chip::none)
          << x << "," << y;
    }
  // At the view's centre: the strongest shake, then fire, embers, smoke, a ring of
  // puffs and the shock ring.
  ASSERT_GE(effects().size(), 6u);
  std::vector<int> kinds = effect_kinds();
  kinds.resize(6);
  EXPECT_EQ(kinds, (std::vector<int>{effect::screen_shake, effect::fire_glow, effect::embers, effect::rock_dust,
                                     effect::smoke_ring, effect::shock_ring}));
  EXPECT_EQ(effects()[0].text, "16");
  EXPECT_EQ(effects()[4].text, "16");
  EXPECT_TRUE(heard("misail.wav"));
}

TEST_F(Meteorite, TheShakeWeakensWithTheDistanceFromTheView) {
  struct Case {
    int view_dx;  // map pixels between the impact and the view's centre
    std::string strength;
  };
  const Case cases[] = {{0, "16"}, {59, "15"}, {60, "15"}, {600, "6"}, {899, "1"}, {960, "1"}, {2000, "1"}};
  for (const Case& c : cases) {
    clear_effects();
    const int i = spawn(effect::meteorite_crater, 1600, 960);
    pass(fall_passes - 1);
    // The view is moved after the fall and before the impact pass, so only the impact reads it.
    my.x = 1600 + c.view_dx;
    my.y = 960;
    forget_calls();
    pass();
    ASSERT_LT(slot(i).age, 1);
    const auto shake = std::find_if(effects().begin(), effects().end(),
                                    [](const EffectCall& e) { return e.kind == effect::screen_shake; });
    ASSERT_NE(shake, effects().end());
    EXPECT_EQ(shake->text, c.strength) << c.view_dx;
  }
}

TEST_F(Meteorite, TheAstronomersSparesRuinsAndTheObservatoryButTakesWholeBuildings) {
  // Only (62, 60) of the house is within distance 2. The whole house goes, but only that cell
  // burns.
  const int house = place_building(kind_named("BRICK HOUSE"), 62, 59, {.xw = 3, .yw = 3});  // 62..64 x 59..61
  const int on_ruin = place_building(kind_named("BRICK HOUSE"), 59, 60, {.xw = 1, .yw = 1});
  // Marking the cell as a ruin is what spares the building on it.
  map_d[59][60].ruin = 1;
  const int ruin_chip = map_d[59][60].chip;
  const int tower = place_building(build_kind::observatory, 60, 61);
  const int tower_chip = map_d[60][61].chip;
  const int on_tower = place_man(60, 61, {.name = "Watcher"});
  const int by_ruin = place_man(59, 60, {.name = "Digger"});

  strike(effect::meteorite_crater, 60, 60);

  EXPECT_TRUE(obj[house].name.empty());
  EXPECT_EQ(map_d[62][60].chip, ground_chip::burnt);
  for (int y = 59; y <= 61; ++y) {
    EXPECT_EQ(map_d[63][y].flug, 0);
    EXPECT_NE(map_d[63][y].chip, ground_chip::burnt) << "outside the diamond: the ground the house stood on";
  }
  EXPECT_FALSE(obj[on_ruin].name.empty());
  EXPECT_EQ(map_d[59][60].flug, on_ruin);
  EXPECT_EQ(map_d[59][60].chip, ruin_chip);
  EXPECT_FALSE(obj[tower].name.empty());
  EXPECT_EQ(map_d[60][61].flug, tower);
  EXPECT_EQ(map_d[60][61].chip, tower_chip);
  // Their people die all the same.
  EXPECT_FALSE(alive(on_tower));
  EXPECT_FALSE(alive(by_ruin));
}

// A body (dead is set) and an islander who is away are not counted, logged or changed by the
// impact.
TEST_F(Meteorite, BodiesAndTheTakenAreNotStruckAgain) {
  my.body_mode = 1;
  const int body = place_man(60, 60, {.name = "Body"});
  man[body].dead = 1;
  const int taken = place_man(61, 60, {.name = "Taken"});
  man[taken].away = 2;

  strike(effect::meteorite_crater, 60, 60);

  EXPECT_EQ(my.meteor_deaths, 0);
  EXPECT_EQ(my.deaths, 0);
  EXPECT_EQ(deaths_logged(), 0);
  EXPECT_EQ(man[taken].away, 2);
  EXPECT_FALSE(man[taken].name.empty());
}

TEST_F(Meteorite, TheFireMeteoriteKillsOnItsCellAndSetsItOnFire) {
  const int hit = place_man(70, 40, {.name = "Hit"});
  const int next = place_man(71, 40, {.name = "Next"});
  // Language 1 gives the Japanese log lines checked below; it is reset after the strike so later
  // checks read English.
  my.lang = 1;
  strike(effect::meteorite_fire, 70, 40);
  my.lang = 0;
  EXPECT_FALSE(alive(hit));
  EXPECT_TRUE(alive(next));
  EXPECT_EQ(my.meteor_deaths, 1);
  EXPECT_TRUE(log_has("無職の Hitが、隕石に衝突して死にました...."));
  EXPECT_EQ(fires_on(70, 40), 1);
  EXPECT_EQ(my.fires, 1);
  // strike left the view at the cell's centre. A lit fire moves it to the cell's top left pixel,
  // 70 * cell_px.
  EXPECT_EQ(my.x, 70 * cell_px);
  EXPECT_EQ(my.y, 40 * cell_px);
  EXPECT_TRUE(log_has("隕石で火事だ！！"));
  // The fire meteorite leaves no crater.
  EXPECT_NE(map_d[70][40].chip, ground_chip::burnt);
}

TEST_F(Meteorite, TheFireMeteoriteReportsAFireOnlyWhenOneWasLit) {
  struct Case {
    const char* what;
    int kind;  // the building on the cell, 0 none
    bool finished;
    bool burning;
    bool lit;
  };
  const Case cases[] = {
      {"an empty cell", 0, true, false, true},
      {"a workshop", kind_named("Well"), true, false, true},
      {"an event building", kind_named("Statue of a glutton"), true, false, false},
      {"a LUXURY HOUSE", build_kind::luxury_house, true, false, false},
      {"a site", kind_named("Well"), false, false, false},
      {"a cell already burning", 0, true, true, false},
  };
  for (const Case& c : cases) {
    // reset_world clears the island between cases, so game_state must be set to 2 again.
    reset_world();
    my.game_state = 2;
    clear_effects();
    if (c.kind > 0) place_building(c.kind, 80, 50, {.finished = c.finished, .xw = 1, .yw = 1});
    if (c.burning) {
      ASSERT_TRUE(start_fire(80, 50));
    }
    const int fires = my.fires;
    strike(effect::meteorite_fire, 80, 50);
    EXPECT_EQ(log_has("Fire by meteo!!"), c.lit) << c.what;
    EXPECT_EQ(log_has("Meteo! ....but no fire."), !c.lit) << c.what;
    EXPECT_EQ(my.fires, fires + (c.lit ? 1 : 0)) << c.what;
    // strike puts the view at the cell's centre, so finding it at 80 * cell_px means a lit fire
    // moved it.
    EXPECT_EQ(my.x == 80 * cell_px && my.y == 50 * cell_px, c.lit) << c.what << ": the camera";
  }
}

TEST_F(Meteorite, AtTheMapsEdgeOnlyTheCellsInsideTheBorderChange) {
  const int corner = place_man(0, 0, {.name = "Corner"});
  const int edge = place_man(1, 0, {.name = "Edge"});
  const int inside = place_man(1, 1, {.name = "Inside"});
  // Row 0 and column 0 are treated as the border. Of the diamond's cells inside the map, only (1,
  // 1) changes, and at distance 2 its upper chip is cleared.
  strike(effect::meteorite_crater, 0, 0);
  EXPECT_TRUE(alive(corner));
  EXPECT_TRUE(alive(edge));
  EXPECT_FALSE(alive(inside));
  EXPECT_EQ(map_d[1][1].chip, ground_chip::burnt);
  EXPECT_EQ(map_d[1][1].chip2, 0);
  for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {2, 0}, {0, 2}})
    EXPECT_NE(map_d[x][y].chip, ground_chip::burnt);

  // Beyond the last cell nothing burns: the log says so.
  clear_effects();
  // A meteorite on the pixel just past the last cell lights no fire and only logs that there was
  // none.
  const int i = spawn(effect::meteorite_fire, world_w, world_h);
  pass(fall_passes);
  EXPECT_LT(slot(i).age, 1);
  EXPECT_TRUE(log_has("Meteo! ....but no fire."));
}

TEST_F(Meteorite, AnIslandLeftBeforeTheImpactIsNotStruck) {
  place_man(60, 60, {.name = "Lucky"});
  const int i = spawn(effect::meteorite_crater, cell_centre(60), cell_centre(60));
  pass(50);
  clear_world();
  my.game_state = 2;
  const int next = place_man(60, 60, {.name = "Next"});
  // 50 + 60 passes go beyond the 99 of the fall, so the impact has come and gone on the new island
  // without touching it.
  pass(60);
  EXPECT_LT(slot(i).age, 1);
  EXPECT_TRUE(alive(next));
  EXPECT_NE(map_d[60][60].chip, ground_chip::burnt);
  EXPECT_EQ(my.meteor_deaths, 0);

  // Back on the title screen at the impact: the meteorite only ends.
  const int j = spawn(effect::meteorite_crater, cell_centre(60), cell_centre(60));
  pass(fall_passes - 1);
  // With the game on the title screen at the impact pass, the meteorite starts no effects, plays
  // no sound and leaves the map as it was.
  my.game_state = 0;
  forget_calls();
  pass();
  EXPECT_LT(slot(j).age, 1);
  EXPECT_TRUE(alive(next));
  EXPECT_NE(map_d[60][60].chip, ground_chip::burnt);
  EXPECT_TRUE(effects().empty());
  EXPECT_FALSE(heard("misail.wav"));
}

}  // namespace
