// The map overlays: gather marks and who is sent to them, building gauges, and
// the developer lines that only developer mode shows.
#include <algorithm>
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/core/surfaces.h"
#include "game/map/cells.h"
#include "game/sim/islanders/home.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/work/tools.h"
#include "game/ui/map/world_layers.h"
#include "platform/clock.h"
#include "tests/support/harness.h"

namespace {
// Compares both sizes, then the raw bytes over stride times height rows, padding included.
bool same_pixels(const Bitmap& a, const Bitmap& b) {
  return a.width() == b.width() && a.height() == b.height() &&
         std::equal(a.data(), a.data() + a.stride() * a.height(), b.data());
}

// Every test starts with the view settled on cell (100, 60).
class Overlays : public IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    show_island(100, 60, 16);
  }
  static void mark(int x, int y) { map_d[x][y].gather = 1; }
  // One full service period of the gather marks.
  static void serve_all() {
    for (int f = 0; f < 50; ++f) {
      frame_no = f;
      update_gather_points();
    }
  }
};
}  // namespace

// There are 12 x 5 = 60 marks and 60 men, yet only 49 marks get a man while gather_mark_count
// reaches 60. Once the view no longer shows any mark, the count drops to 0.
TEST_F(Overlays, OnlyTheFirstFortyNineVisibleMarksAreServed) {
  for (int x = 90; x < 102; ++x)
    for (int y = 55; y < 60; ++y) mark(x, y);
  for (int i = 0; i < 60; ++i) place_man(95, 62);
  serve_all();
  int served = 0;
  for (int x = 90; x < 102; ++x)
    for (int y = 55; y < 60; ++y) served += map_d[x][y].gather_man != 0 ? 1 : 0;
  EXPECT_EQ(served, 49);
  EXPECT_EQ(gather_mark_count, 60);

  // Scrolled away from every mark: the count no longer holds new marks back.
  look_at(20, 100, 16);
  update_gather_points();
  EXPECT_EQ(gather_mark_count, 0);
}

// Each row places one islander near a fresh tree mark. Only the rows with chosen set should be
// sent. Whoever is sent becomes a lumber jack for the tree, works at radius 1 and is logged going
// for wood.
TEST_F(Overlays, AMarkTakesAFreeManThenADiggerThenACarpenter) {
  const int work = place_building(kind_named("BRICK HOUSE"), 80, 50);
  struct row {
    int job, age;
    bool employed, chosen;
  };
  for (const row r : {row{0, 8, false, true}, row{3, 30, true, true}, row{1, 30, true, true}, row{3, 30, false, false},
                      row{2, 30, true, false}}) {
    SCOPED_TRACE(std::to_string(r.job) + (r.employed ? " employed" : ""));
    draw_cell(100, 60, 'T');
    map_d[100][60].gather = 1;
    map_d[100][60].gather_man = 0;
    const int m = place_man(105, 62, {.age = r.age, .job = r.job, .work = r.employed ? work : 0});
    serve_all();
    EXPECT_EQ(map_d[100][60].gather_man == m, r.chosen);
    if (r.chosen) {
      EXPECT_EQ(man[m].job, job_id::lumber_jack);  // a tree: Lumber Jack
      EXPECT_EQ(man[m].work_cx, 100);
      EXPECT_EQ(man[m].work_r, 1);
      EXPECT_TRUE(log_has(" go to get woods"));
    }
    // Copying the blank record man[-1] frees the slot, so the next row's islander is the only
    // candidate.
    man[m] = man[-1];
  }
}

// The serving round sees the building over the mark, clears both the mark and its assigned man,
// and logs the erasure.
TEST_F(Overlays, AMarkUnderANewBuildingIsErased) {
  const int m = place_man(100, 62);
  mark(100, 60);
  map_d[100][60].gather_man = m;
  man[m].work_cx = 100;
  man[m].work_cy = 60;
  place_building(kind_named("BRICK HOUSE"), 100, 60);
  serve_all();
  EXPECT_EQ(map_d[100][60].gather, 0);
  EXPECT_EQ(map_d[100][60].gather_man, 0);
  EXPECT_TRUE(log_has("MAP 100,60:there is building.so,erase gather point."));
}

// The shown food eases up: one draw gives 80 / 8 + 1 = 11, and forty more reach 80. The fuel gauge
// stops at the capacity even with three times that stored. After 1100 ms, past a game second, both
// gauges and the gauge flag turn off.
TEST_F(Overlays, GaugesEaseFadeAfterAGameSecondAndNeverShowMoreThanFull) {
  const int home = place_building(kind_named("BRICK HOUSE"), 100, 60);
  tobj& o = obj[home];
  const int cap = get_home_energy_capacity(home);
  ASSERT_GE(cap, 1);
  o.energy = cap * 3;
  o.food = 80;
  o.gauge_state[fuel_gauge_on] = 1;
  o.gauge_time[fuel_gauge_time] = now_days();
  o.gauge_state[food_gauge_on] = 1;
  o.gauge_time[food_gauge_time] = now_days();
  draw_obj_marks();
  EXPECT_EQ(o.gauge_state[food_shown], 80 / 8 + 1);
  for (int i = 0; i < 40; ++i) draw_obj_marks();
  EXPECT_EQ(o.gauge_state[food_shown], 80);
  EXPECT_EQ(o.gauge_state[fuel_shown], cap);
  EXPECT_EQ(o.gauge_state[fuel_gauge_on], 1);
  clock.advance_ms(1100);
  draw_obj_marks();
  EXPECT_EQ(o.gauge_state[fuel_gauge_on], 0);
  EXPECT_EQ(o.gauge_state[food_gauge_on], 0);
  EXPECT_EQ(o.gauge, 0);
}

// The dev_view and dev_speed flags alone change no pixel of the cg surface. The lines appear only
// once player_id equals developer_code().
TEST_F(Overlays, DeveloperLinesOnlyInDeveloperMode) {
  Bitmap before = surfaces.cg;
  dev_view = 1;
  dev_speed = 1;
  draw_debug_info();
  EXPECT_TRUE(same_pixels(surfaces.cg, before));
  my.player_id = developer_code();
  draw_debug_info();
  EXPECT_FALSE(same_pixels(surfaces.cg, before));
}
