// Field-site workers: the driller's blast and the seismologist's quake on the
// map and on bystanders, the astronomer's meteorite, the observation tick, and
// the afforester's trees with and without a tool.
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/effects/effect_kinds.h"
#include "game/world/action_steps.h"
#include "tests/sim_jobs/fixture.h"

namespace {

using FieldSite = JobTest;

// The station's worker, back beside it from the work point (wx, wy) and about
// to see what he set off.
int back_at_station(JobTest& t, int station, int job, int wx, int wy) {
  // He stands at (49, 51), west of the station, and his work point is stored in pixels as the
  // centre of (wx, wy), which is where the blast or quake strikes.
  const int m = t.worker(station, job, 49, 51, field_site_step::shelter);
  man[m].work_x = cell_centre(wx);
  man[m].work_y = cell_centre(wy);
  return m;
}

TEST_F(FieldSite, ABlastLeavesAPondRingedByClayAndSparesStationRuinAndBodies) {
  const int station = place_building(kind_named("Groundwater drill sta."), 50, 50);  // 50..51 x 50..52
  const int house = place_building(kind_named("SMALL HOUSE"), 53, 52);
  map_d[53][50].ruin = 1;
  const int victim = place_man(52, 52, {.name = "Ann"});
  const int driller = place_man(53, 51, {.job = job_id::driller});
  const int body = place_man(52, 50);
  man[body].dead = 1;
  const int taken = place_man(52, 50);
  man[taken].away = 2;
  const int far = place_man(55, 55);
  // Around the blast point (52, 51) stand Ann in the cross, another driller, a dead body and a man
  // with away set, a house cell, a ruin and a far man; only Ann may die.
  const int m = back_at_station(*this, station, job_id::driller, 52, 51);

  step_field_site_job(m);

  // The blast point becomes sea owned by no building, and its four side neighbours turn to shore
  // with their upper chips cleared.
  EXPECT_EQ(map_d[52][51].chip, ground_chip::sea);  // the pond
  EXPECT_EQ(map_d[52][51].flug, 0);
  for (const auto& [x, y] : {std::pair{52, 50}, {52, 52}, {53, 51}, {53, 52}}) {
    EXPECT_TRUE(map_d[x][y].chip == ground_chip::shore_dug || map_d[x][y].chip == ground_chip::shore) << x << "," << y;
    EXPECT_EQ(map_d[x][y].chip2, 0);
  }
  // The house on (53, 52) inside the blast is removed whole, which adds its own dust effect last.
  EXPECT_TRUE(obj[house].name.empty());
  EXPECT_EQ(map_d[53][50].chip, ground_chip::land);  // the ruin's cell keeps everything
  // The station's column x 51 keeps its owner and its build chip even though (51, 51) borders the
  // blast.
  for (int y = 50; y <= 52; ++y) {
    EXPECT_EQ(map_d[51][y].flug, station);
    EXPECT_EQ(map_d[51][y].chip, build_table[obj[station].build].chip);
  }
  EXPECT_TRUE(man[victim].name.empty());
  EXPECT_EQ(my.bomb_deaths, 1);
  EXPECT_EQ(my.deaths, 1);
  EXPECT_TRUE(log_has("Ann (Free Man) died by bom...."));
  // The dead body, the man with away set, the driller and the man outside the blast all survive;
  // the driller standing in the cross is spared as the seismologist's colleague is in the quake.
  EXPECT_EQ(man[body].dead, 1);
  EXPECT_FALSE(man[body].name.empty());
  EXPECT_FALSE(man[taken].name.empty());
  EXPECT_FALSE(man[driller].name.empty());
  EXPECT_FALSE(man[far].name.empty());
  // The blast's own effects, then the dust of the house it removed.
  EXPECT_EQ(effect_kinds(),
            (std::vector<int>{effect::screen_shake, effect::fire_glow, effect::embers, effect::rock_dust,
                              effect::smoke_ring, effect::shock_ring, effect::dust}));
  EXPECT_EQ(effects()[0].text, "5");
  EXPECT_EQ(effects()[4].text, "16");
  EXPECT_EQ(effects()[0].x, cell_centre(52));
  EXPECT_TRUE(heard("bom.wav"));
  EXPECT_EQ(man[m].koudou, field_site_step::analyse);
}

TEST_F(FieldSite, ABlastCentredOnItsStationLeavesTheStationWhole) {
  const int station = place_building(kind_named("Groundwater drill sta."), 50, 50);
  // Here the work point is a station cell; the blast must skip it rather than dig it out or remove
  // the building.
  const int m = back_at_station(*this, station, job_id::driller, 51, 51);
  step_field_site_job(m);
  for (int y = 50; y <= 52; ++y) EXPECT_EQ(map_d[51][y].flug, station);
  EXPECT_NE(map_d[51][51].chip, ground_chip::sea);
  EXPECT_FALSE(obj[station].name.empty());
}

TEST_F(FieldSite, AQuakeRaisesIronOreOnFiveCellsButItsStationAndRuins) {
  const int station = place_building(kind_named("Seismic station"), 50, 50);  // 50..52 x 50..52
  map_d[54][51].ruin = 1;
  const int victim = place_man(53, 52, {.name = "Bob"});
  const int colleague = place_man(53, 50, {.job = job_id::seismologist});
  // The quake at (53, 51) touches the cross of five cells: (52, 51) is the station's and (54, 51)
  // is a ruin, so only the three in column 53 get iron ore.
  const int m = back_at_station(*this, station, job_id::seismologist, 53, 51);

  step_field_site_job(m);

  for (const auto& [x, y] : {std::pair{53, 50}, {53, 51}, {53, 52}}) {
    EXPECT_EQ(map_d[x][y].chip, ground_chip::land) << x << "," << y;
    EXPECT_EQ(map_d[x][y].chip2, upper_chip::iron_ore) << x << "," << y;
  }
  EXPECT_EQ(map_d[52][51].flug, station);
  EXPECT_EQ(map_d[54][51].chip2, 0);
  EXPECT_EQ(map_d[53][53].chip2, 0);  // outside the cross
  EXPECT_TRUE(man[victim].name.empty());
  EXPECT_FALSE(man[colleague].name.empty());
  EXPECT_EQ(my.quake_deaths, 1);
  EXPECT_TRUE(log_has("Bob (Free Man) died by earthquake...."));
  // One shake, smoke ring and shock ring for the quake, then a fire glow, embers and rock dust for
  // each of the three raised cells.
  EXPECT_EQ(effect_kinds(), (std::vector<int>{effect::screen_shake, effect::smoke_ring, effect::shock_ring,  //
                                              effect::fire_glow, effect::embers, effect::rock_dust,          //
                                              effect::fire_glow, effect::embers, effect::rock_dust,          //
                                              effect::fire_glow, effect::embers, effect::rock_dust}));
  EXPECT_EQ(effects()[0].text, "30");
  EXPECT_EQ(effects()[1].text, "32");
  EXPECT_TRUE(heard("ac_bom.wav"));
}

TEST_F(FieldSite, TheMeteoriteIsCalledDownOnHisPointAfterTwoSeconds) {
  const int tower = place_building(kind_named("Observatory"), 40, 40);
  const int m = worker(tower, job_id::astronomer, 60, 60, field_site_step::wait_fall);
  // 2000 ms into the wait is not yet enough; after one more second the crater falls on his own
  // cell (60, 60).
  started_ago(m, 2000);
  step_field_site_job(m);
  EXPECT_TRUE(effects().empty());
  EXPECT_EQ(man[m].koudou, field_site_step::wait_fall);
  clock.advance_ms(1000);
  step_field_site_job(m);
  ASSERT_EQ(effects().size(), 1u);
  EXPECT_EQ(effects()[0].kind, effect::meteorite_crater);
  EXPECT_EQ(effects()[0].x, cell_centre(60));
  EXPECT_EQ(effects()[0].y, cell_centre(60));
  EXPECT_EQ(man[m].koudou, field_site_step::run_away);
  // The run_away step points him at the observatory's cell and moves him to shelter.
  step_field_site_job(m);  // he runs for his observatory
  EXPECT_EQ(man[m].koudou, field_site_step::shelter);
  EXPECT_EQ(pixel_to_cell(man[m].dest_x), 40);
  EXPECT_EQ(last_line(m), "It's dangerous, run away!");
}

TEST_F(FieldSite, WithoutWorkNeededTheFirstTickEndsTheObservation) {
  struct Case {
    const char* kind;
    int job;
    const char* done;
  } cases[] = {
      {"Observatory", job_id::astronomer, "Discover the approaching meteorites!"},
      {"Groundwater drill sta.", job_id::driller, "Install dynamite"},
  };
  // There is no fresh_world here, so each case clears its building and worker before the next
  // takes the same cell.
  for (const Case& c : cases) {
    const int place = place_building(kind_named(c.kind), 40, 40);
    obj[place].item[1] = item_kind::crystal;
    obj[place].item_num[1] = 2;
    const int m = worker(place, c.job, 60, 60, field_site_step::work);
    // At 3999 ms the work is still on; one more millisecond reaches 4000 and the first tick
    // finishes it, wearing one crystal.
    started_ago(m, 3999);
    step_field_site_job(m);
    EXPECT_EQ(man[m].koudou, field_site_step::work) << c.kind;
    clock.advance_ms(1);
    step_field_site_job(m);
    EXPECT_EQ(man[m].koudou, field_site_step::wait_fall) << c.kind;
    EXPECT_EQ(obj[place].item_num[1], 1) << c.kind;
    EXPECT_EQ(last_line(m), c.done);
    EXPECT_TRUE(said(m, "The crystal has worn away"));
    obj.clear(place);
    man.clear(m);
  }
  // Checked after both cases, so either job may have played the sound.
  EXPECT_TRUE(heard("misail_fly.wav"));
}

TEST_F(FieldSite, ASiteThatStopsBeingFreeLandSendsHimBack) {
  const int tower = place_building(kind_named("Observatory"), 40, 40);
  const int m = worker(tower, job_id::astronomer, 60, 60, field_site_step::walk_to_site);
  man[m].dest_x = cell_centre(62);
  man[m].dest_y = cell_centre(60);
  step_field_site_job(m);
  EXPECT_EQ(man[m].koudou, field_site_step::walk_to_site);  // on his way
  // A tree on the destination cell means it is no longer free land; the next step notices it while
  // he is still walking.
  map_d[62][60].chip2 = upper_chip::tree;
  step_field_site_job(m);
  EXPECT_EQ(man[m].koudou, field_site_step::go);
  EXPECT_EQ(last_line(m), "It looks like the observation site is not suitable.");
}

TEST_F(FieldSite, AToolPlantsASecondTreeInsideTheIslandAndWearsOnlyThen) {
  struct Case {
    const char* what;
    int x;
    int tool;
    bool blocked;  // every neighbour taken
    int trees, tool_after;
  } cases[] = {
      {"tool, a free neighbour", 60, 5, false, 2, 4},
      {"tool, neighbours taken", 60, 5, true, 1, 5},
      {"tool at the island's right edge", 199, 5, false, 2, 4},
      {"no tool", 60, 0, false, 1, 0},
  };
  for (const Case& c : cases) {
    fresh_world();
    const int centre = place_building(kind_named("Plant Tree Center"), 190, 40);
    obj[centre].item[1] = item_kind::grass;
    obj[centre].item_num[1] = 3;
    const int m = worker(centre, job_id::afforester, c.x, 60, tree_step::plant);
    man[m].tool_life = c.tool;
    man[m].work_n = c.tool > 0 ? 7 : 9;  // 8 plantings with a tool, else 10
    // Blocked: the right neighbour is already a tree, the left is sea, the cell below holds a
    // house and the one above a ruin; the diagonals stay free yet get no tree, so only side
    // neighbours are tried.
    if (c.blocked) {
      map_d[c.x + 1][60].chip2 = upper_chip::tree;
      map_d[c.x - 1][60].chip = ground_chip::sea;
      place_building(kind_named("SMALL HOUSE"), c.x, 61);
      map_d[c.x][59].ruin = 1;
    }
    started_ago(m, 1000);
    script_draws({1});  // the hunger of the work spares the tool
    step_field_site_job(m);
    // Counts trees in the 3 x 3 block around the planting cell, leaving out the tree placed on the
    // blocked right side.
    int trees = 0;
    for (int x = c.x - 1; x <= c.x + 1; ++x)
      for (int y = 59; y <= 61; ++y)
        if (map_d[x][y].chip2 == upper_chip::tree && !(c.blocked && x == c.x + 1)) ++trees;
    EXPECT_EQ(trees, c.trees) << c.what;
    EXPECT_EQ(map_d[c.x][60].chip2, upper_chip::tree) << c.what;
    // At x 199 the second tree must not land on column 200, outside the island.
    EXPECT_EQ(map_d[200][60].chip2, 0) << c.what;
    // The tool loses a point only when the second tree is planted; when every neighbour is blocked
    // it keeps 5.
    EXPECT_EQ(man[m].tool_life, c.tool_after) << c.what;
    // One grass is used per planting whatever the tool does: 3 becomes 2.
    EXPECT_EQ(obj[centre].item_num[1], 2) << c.what;
    EXPECT_EQ(man[m].koudou, tree_step::observe) << c.what;
    EXPECT_EQ(last_line(m), "Afforestation success") << c.what;
  }
}

}  // namespace
