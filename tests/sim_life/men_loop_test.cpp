// The islander loop: the census, walking speeds, squares and sprites, the rescue
// from a blocked cell, building accidents and contagion.
#include <cmath>
#include <ostream>

#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/events/launcher.h"
#include "game/map/world_view.h"
#include "game/world/action_steps.h"
#include "platform/canvas.h"
#include "platform/random.h"
#include "tests/sim_life/life_fixture.h"

namespace {

using IslanderLoop = LifeTest;

// There are ten islanders. Eight count as adults, the 16-year-old wife among them, and the 5- and
// 10-year-olds count as children. The away islander and the body still count toward the population
// of 10.
TEST_F(IslanderLoop, CensusCountsEverySlotInUseBodiesAndAbducteesToo) {
  paused = 1;  // the census only
  const int site = place_building(kind("SMALL HOUSE"), 20, 20, {.finished = false});
  const int farm = place_building(kind("Wheat Field"), 30, 20);
  place_man(10, 10, {.age = 30, .job = job_id::farmer, .work = farm});     // employed
  place_man(10, 11, {.age = 30, .job = job_id::carpenter, .work = site});  // builder: a temporary worker
  place_man(10, 12, {.age = 30, .job = job_id::lumber_jack});              // gatherer: a temporary worker
  place_man(10, 13, {.age = 30});                                          // free man
  const int taken = place_man(10, 14, {.age = 30});
  man[taken].away = 2;  // counted, but no free man
  const int body = place_man(10, 15, {.age = 70});
  man[body].dead = 1;
  place_man(10, 16, {.age = 5});
  const int wife = place_man(10, 17, {.age = 16, .sex = 1});
  man[wife].spouse = 999;
  man[wife].pregnant = 48;
  man[wife].children = 2;
  place_man(10, 18, {.age = 50, .sex = 1});
  const int girl = place_man(10, 19, {.age = 10, .sex = 1});
  man[girl].children = 1;

  update_men();

  // birthrate 3 matches the children of the wife and the girl, 2 + 1. Top and best population take
  // the ten slots in use, and the launcher record is marked dirty.
  EXPECT_EQ(adults, 8);
  EXPECT_EQ(children, 2);
  EXPECT_EQ(employed, 1);
  EXPECT_EQ(temp_workers, 2);
  EXPECT_EQ(free_men, 4);  // the body and the two grown women hold job 0 too
  EXPECT_EQ(women, 3);
  EXPECT_EQ(women_16, 2);
  EXPECT_EQ(women_young, 2);
  EXPECT_EQ(wives, 1);
  EXPECT_EQ(mothers_due, 1);
  EXPECT_EQ(birthrate, 3);
  EXPECT_EQ(my.top_population, 10);
  EXPECT_EQ(my.best_population, 10);
  EXPECT_EQ(launcher_dirty_record, 1);
}

// Creative mode adds 200 to the adult count, giving 1 + 200.
TEST_F(IslanderLoop, CreativeIslandCountsTwoHundredAdultsMore) {
  paused = 1;
  creative_mode = 1;
  place_man(10, 10);
  update_men();
  EXPECT_EQ(adults, 201);
}

// One walking row: the game speed step, the walker trait, illness, the map character under the
// route, boots life, developer speed and the expected pixels per second.
struct SpeedCase {
  const char* what;
  int game_speed;
  int trait;
  int ill;
  char ground;
  int boots;
  int dev_speed;
  double pixels_per_second;
};
// Names each row in gtest output by its label.
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.what; }

class WalkingSpeed : public LifeTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(WalkingSpeed, PixelsPerSecond) {
  const SpeedCase& c = GetParam();
  // A strip of 40 cells of the row's ground starts at cell (80, 60). He stands on its second cell
  // and heads for cell 110.
  load_ascii_map({std::string(40, c.ground)}, 80, 60);
  const int m = place_man(81, 60);
  man[m].dest_x = cell_centre(110);
  man[m].speed = c.trait;
  man[m].ill = c.ill;
  man[m].boots_life = c.boots;
  game_speed = c.game_speed;
  dev_speed = c.dev_speed;
  loop_after(20);  // the route is planned
  // Only the second 20 ms frame is measured; at 15 px/s it moves 0.3 px.
  const double before = man[m].fx;
  loop_after(20);
  EXPECT_NEAR(man[m].fx - before, c.pixels_per_second * 0.02, 1e-6) << c.what;
}

// Speed doubles with each game-speed step: 15, 30, 60, 120. Paved road at 8x gives 176 and plain
// road 18. Traits give 19, 22, 11 and 7, illness 8, boots 18, and developer speed matches 4x.
INSTANTIATE_TEST_SUITE_P(
    Table, WalkingSpeed,
    ::testing::Values(SpeedCase{"healthy, no trait, 1x", 0, 0, 0, '.', 0, 0, 15},
                      SpeedCase{"2x", 1, 0, 0, '.', 0, 0, 30}, SpeedCase{"4x", 2, 0, 0, '.', 0, 0, 60},
                      SpeedCase{"8x", 3, 0, 0, '.', 0, 0, 120},
                      SpeedCase{"8x on paved road (chip 29)", 3, 0, 0, 'p', 0, 0, 176},
                      SpeedCase{"road (chip 3)", 0, 0, 0, '=', 0, 0, 18},
                      SpeedCase{"quick walker", 0, 1, 0, '.', 0, 0, 19},
                      SpeedCase{"quickest walker", 0, 2, 0, '.', 0, 0, 22},
                      SpeedCase{"slow walker: trunc(15 x 0.75)", 0, -1, 0, '.', 0, 0, 11},
                      SpeedCase{"slowest walker: 15 / 2", 0, -2, 0, '.', 0, 0, 7},
                      SpeedCase{"ill", 0, 0, 3, '.', 0, 0, 8}, SpeedCase{"in boots", 0, 0, 0, '.', 5, 0, 18},
                      SpeedCase{"developer time x4", 0, 0, 0, '.', 0, 1, 60}));

// With away 1 he walks at 8 px/s, moving 0.4 px in 50 ms.
TEST_F(IslanderLoop, DrawnToAUfoWalksAtEightAndNobodyMovesWhilePaused) {
  const int ufo = place_man(81, 60);
  man[ufo].away = 1;
  man[ufo].dest_x = cell_centre(110);
  const int still = place_man(81, 62);
  man[still].dest_x = cell_centre(110);

  loop_after(50);
  double before = man[ufo].fx;
  loop_after(50);
  EXPECT_NEAR(man[ufo].fx - before, 8 * 0.05, 1e-6);

  // While paused, neither his position nor his animation tick changes.
  paused = 1;
  before = man[still].fx;
  const int tick = man[still].tick;
  loop_after(50);
  EXPECT_EQ(man[still].fx, before);
  EXPECT_EQ(man[still].tick, tick);
}

// At zoom 15 an islander is a grey pixel (128) with darker (68) diagonal neighbours. Two pixels to
// the right stays black, he still counts as visible, and no sprite size is set.
TEST_F(IslanderLoop, AtZoomFifteenIslandersAreGreySquares) {
  look_at(100, 60, 15);
  const int m = place_man(100, 60, {.age = 30, .job = job_id::carpenter});
  surfaces.cg.fill(colors::black);
  update_men();
  const tman& p = man[m];
  EXPECT_EQ(surfaces.cg.pixel(p.draw_x, p.draw_y), rgb(128, 128, 128));
  EXPECT_EQ(surfaces.cg.pixel(p.draw_x - 1, p.draw_y - 1), rgb(68, 68, 68));
  EXPECT_EQ(surfaces.cg.pixel(p.draw_x + 1, p.draw_y + 1), rgb(68, 68, 68));
  EXPECT_EQ(surfaces.cg.pixel(p.draw_x + 2, p.draw_y), colors::black);
  EXPECT_EQ(man_visible, 1);
  EXPECT_EQ(p.size, 0) << "no sprite size at square zoom";
}

// Six frames of walking toward cell 55 turn her to dir_y 2. The cache then holds an entry keyed by
// the child back sheet, and her size is 16.
TEST_F(IslanderLoop, AGirlWalkingUpIsDrawnFromTheChildBackSheet) {
  look_at(100, 60, 32);
  const int girl = place_man(100, 62, {.age = 8, .sex = 1});
  man[girl].dest_y = cell_centre(55);
  for (int f = 0; f < 6; ++f) loop_after(33);
  EXPECT_EQ(man[girl].dir_y, 2);
  bool found = false;
  for (int k = 0; k <= 1000; ++k)
    if (sprite_cache.key[k].rfind("human_anime_child_back_f.bmp,", 0) == 0) found = true;
  EXPECT_TRUE(found);
  EXPECT_EQ(man[girl].size, 16);
}

// Every cell is blocked, so the rescue finds nowhere free. From (0, 0) its jitter must still keep
// him within 0 .. world_w - 1 and 0 .. world_h - 1.
TEST_F(IslanderLoop, TheRescueJitterKeepsAnIslanderOnTheIsland) {
  reset_map('#');
  const int m = place_man(0, 0);
  man[m].x = 0;
  man[m].y = 0;
  loop_after(33);
  EXPECT_GE(man[m].x, 0);
  EXPECT_GE(man[m].y, 0);
  EXPECT_LT(man[m].x, world_w);
  EXPECT_LT(man[m].y, world_h);
}

// He is placed inside a 3 by 3 blocked area. After one frame, the cell under his pixel position (x
// / 16, y / 16) has chip2 0.
TEST_F(IslanderLoop, AnIslanderOnABlockedCellIsMovedToAFreeOne) {
  load_ascii_map({"......", ".###..", ".###..", ".###..", "......"}, 50, 50);
  const int m = place_man(52, 52);
  loop_after(33);
  EXPECT_EQ(map_d[man[m].x / 16][man[m].y / 16].chip2, 0) << man[m].x << "," << man[m].y;
}

// A roll for the kind of death and the text expected in its log line.
struct AccidentCase {
  int roll;
  const char* english;
};
void PrintTo(const AccidentCase& c, std::ostream* os) { *os << c.english; }

class BuildingAccident : public LifeTest, public ::testing::WithParamInterface<AccidentCase> {};

// A carpenter hammering at a house on screen: sound pick, daiku n, its pitch,
// the accident draw (0 = accident) and the kind of death.
TEST_P(BuildingAccident, KillsTheBuilderWithItsLine) {
  // Year 13 with start year 10. The roll is queued last, after the four zero draws.
  look_at(100, 60, 32);
  my.year = 13;
  my.start_year = 10;
  const int site = place_building(kind("SMALL HOUSE"), 101, 60, {.finished = false});
  const int m = place_man(100, 60, {.age = 30, .job = job_id::carpenter, .work = site});
  man[m].koudou = construction_step::building;
  man[m].anime = 3;
  man[m].tick = 2;  // the work animation holds at this tick
  msgbox_state = 1;  // his decisions wait; the hammering goes on
  script_draws({0, 0, 0, 0, GetParam().roll});
  update_men();
  EXPECT_TRUE(man[m].name.empty());
  EXPECT_EQ(my.accident_deaths, 1);
  EXPECT_EQ(my.deaths, 1);
  // On failure, the first log line is printed to show what was logged instead.
  EXPECT_TRUE(log_has(std::string("M") + std::to_string(m) + " (Carpenter) is Deaded by " + GetParam().english))
      << (log_texts().empty() ? "" : log_texts().front());
  EXPECT_TRUE(heard("daiku0.wav"));
}

INSTANTIATE_TEST_SUITE_P(Texts, BuildingAccident,
                         ::testing::Values(AccidentCase{0, "Falling from roof...."},
                                           AccidentCase{1, "Hit the head with pillar...."},
                                           AccidentCase{2, "Strike finger with hammer...."},
                                           AccidentCase{3, "nail bites...."},
                                           AccidentCase{4, "Sandwiched between trees...."}));

// Each row changes one condition of the accident test and survives the same zero draws: year 12
// with start 10, year 9 with start 0, challenge 12, and zoom 15.
TEST_F(IslanderLoop, NoAccidentsOnYoungIslandsOrAtSquareZoom) {
  struct Case {
    int year, start_year, challenge, zoom;
  };
  for (const Case c : {Case{12, 10, 0, 32}, Case{9, 0, 0, 32}, Case{20, 10, 12, 32}, Case{20, 10, 0, 15}}) {
    reset_world();
    look_at(100, 60, c.zoom);
    my.year = c.year;
    my.start_year = c.start_year;
    my.challenge = c.challenge;
    const int site = place_building(kind("SMALL HOUSE"), 101, 60, {.finished = false});
    const int m = place_man(100, 60, {.age = 30, .job = job_id::carpenter, .work = site});
    man[m].koudou = construction_step::building;
    man[m].anime = 3;
    man[m].tick = 2;
    msgbox_state = 1;
    script_draws({0, 0, 0, 0, 0});
    update_men();
    EXPECT_FALSE(man[m].name.empty()) << c.year << " " << c.challenge << " " << c.zoom;
  }
}

// The builder dies of the same accident, but with body_mode 1. A second frame still counts the
// body among the adults and draws it with a sprite whose cache key holds ",dead".
TEST_F(IslanderLoop, KeptBodiesStayAfterAnAccidentAndAreDrawnDead) {
  look_at(100, 60, 32);
  my.year = 13;
  my.body_mode = 1;
  const int site = place_building(kind("SMALL HOUSE"), 101, 60, {.finished = false});
  const int m = place_man(100, 60, {.age = 30, .job = job_id::carpenter, .work = site});
  man[m].koudou = construction_step::building;
  man[m].anime = 3;
  man[m].tick = 2;
  msgbox_state = 1;
  script_draws({0, 0, 0, 0, 0});
  update_men();
  ASSERT_EQ(man[m].dead, 1);
  update_men();
  EXPECT_EQ(adults, 1);
  bool drawn_dead = false;
  for (int k = 0; k <= 1000; ++k)
    if (sprite_cache.key[k].find(",dead") != std::string::npos) drawn_dead = true;
  EXPECT_TRUE(drawn_dead);
}

// A Brickyard count of 1 under culture level 1 lets illness exist, and sick has 10 days of it.
// worker, 16 px right, and child, 10 px down, are within reach. idle has no workplace, prime is
// 30, far is 32 px off and body is dead.
TEST_F(IslanderLoop, ContagionReachesWorkersAndChildrenWithinSixteenPixels) {
  my.culture_level = 1;
  my.build_count[build_kind::brickyard] = 1;  // a Brickyard: illness exists
  const int farm = place_building(kind("Wheat Field"), 30, 20);
  const int sick = place_man(50, 50, {.age = 30, .work = farm});
  man[sick].ill = 10;
  const int worker = place_man(50, 50, {.age = 45, .work = farm});
  man[worker].x += 16;
  const int child = place_man(50, 50, {.age = 8});
  man[child].y += 10;
  const int idle = place_man(50, 50, {.age = 45});  // no workplace: spared
  const int prime = place_man(50, 50, {.age = 30, .work = farm});  // 20..40: spared
  const int far = place_man(52, 50, {.age = 45, .work = farm});   // 32 px away
  const int body = place_man(50, 50, {.age = 45, .work = farm});
  man[body].dead = 1;
  // 120 - sick % 120 + sick is a multiple of 120, whatever index sick has.
  frame_no = 120 - sick % 120;
  msgbox_state = 1;  // nobody decides anything this frame; the illness still spreads
  // Every roll falls ill: the draw is 0 for each one asked.
  script_draws({0, 0, 0, 0, 0, 0});
  update_men();
  EXPECT_EQ(man[worker].ill, 4) << "10 days / 2 + 1, at most 4";
  EXPECT_EQ(man[child].ill, 4);
  EXPECT_EQ(man[idle].ill, 0);
  EXPECT_EQ(man[prime].ill, 0);
  EXPECT_EQ(man[far].ill, 0);
  EXPECT_EQ(man[body].ill, 0) << "bodies catch nothing";
  EXPECT_TRUE(log_has(std::string("M") + std::to_string(worker) + " was infected with a disease from M" +
                      std::to_string(sick)));
}

// The first frame sets draw_x and draw_y. A mouse 4 px above that point hovers him, and 40 px to
// the right hovers nobody (-1).
TEST_F(IslanderLoop, HoverFollowsTheMouse) {
  look_at(100, 60, 32);
  const int m = place_man(100, 60);
  update_men();
  mouse_x = man[m].draw_x;
  mouse_y = man[m].draw_y - 4;
  update_men();
  EXPECT_EQ(hover_man, m);
  mouse_x = man[m].draw_x + 40;
  update_men();
  EXPECT_EQ(hover_man, -1);
}

}  // namespace
