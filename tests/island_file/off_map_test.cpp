// Islanders away with a UFO, and things, may stand past the map's margin, as far
// as the island reader keeps pixels. Loaded there and played, nothing under them
// is read outside its table.
#include <ostream>
#include <string>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/map/cells.h"
#include "game/map/island_file.h"
#include "game/map/island_list.h"
#include "game/world/action_steps.h"
#include "game/world/man_fields.h"
#include "game/world/obj_fields.h"
#include "game/world/work_states.h"
#include "tests/support/harness.h"

namespace {

constexpr int speed_x8 = 3;
constexpr int mid_x = world_w / 2, mid_y = world_h / 2;

// A pixel at an end of the kept range on one axis, the middle of the map on the other.
struct End {
  const char* what;
  int x, y;
};
constexpr End ends[] = {
    {"left", kept_px_x_first, mid_y},
    {"right", kept_px_x_last, mid_y},
    {"top", mid_x, kept_px_y_first},
    {"bottom", mid_x, kept_px_y_last},
};

class OffTheMap : public IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    record_table_reports();
    // No hint window holds the clock.
    for (int k = 0; k <= my.hint_seen.last; ++k) my.hint_seen[k] = 1;
  }

  // The island saved, the world cleared and the file loaded, as LOAD does; then
  // played at x8.
  void load_and_play(int frames) {
    my.game_state = 2;
    my.last_island = "Away";
    my.edge_mountains_done = 1;  // the load raises no mountains at the edge
    ASSERT_EQ(save_island(0).outcome, island_save::saved);
    clear_world();
    ASSERT_TRUE(load_island("Away.dat", 0));
    show_island(60, 50);
    game_speed = speed_x8;
    run_frames(frames);
  }

};

struct AwayCase {
  int away;  // 1 drawn up by a UFO, 2 taken away
  End end;
};
std::ostream& operator<<(std::ostream& o, const AwayCase& c) { return o << "away " << c.away << ", " << c.end.what; }

class AwayOffTheMap : public OffTheMap, public ::testing::WithParamInterface<AwayCase> {};

// A small town whose workers each stand where they were going, at a step that
// looks at the cell under them, plus one walking home; every one of them away
// at an end of the kept pixels.
TEST_P(AwayOffTheMap, ThreeHundredFramesAtSpeedEightReadNothingOutsideTheTables) {
  const AwayCase& c = GetParam();
  const int home = place_building(kind_named("SMALL HOUSE"), 60, 50);
  place_building(kind_named("WOOD STORAGE AREA"), 64, 50);
  map_d[64][50].grow = 2;
  std::vector<int> away_men;
  auto worker = [&](int place, int job, int step) {
    const int m = place_man(pixel_to_cell(obj[place].cx), pixel_to_cell(obj[place].cy) + 2, {.job = job, .work = place});
    take_member_place(place, m);
    man[m].koudou = step;
    away_men.push_back(m);
    return m;
  };
  // A farmer come to a square of his field.
  const int field = place_building(kind_named("Wheat Field"), 50, 50);
  worker(field, job_id::farmer, farmer_step::walk_to_square);
  // A digger at a cell of a field under construction.
  const int ground = place_building(kind_named("Wheat Field"), 50, 56, {.finished = false});
  worker(ground, job_id::digger, construction_step::at_cell);
  // A builder at a storage-area cell for wood.
  const int site = place_building(kind_named("Park"), 56, 56, {.finished = false});
  const int builder = worker(site, job_id::carpenter, construction_step::to_area);
  man[builder].work_item = item_kind::wood;
  // A worker at a storage-area cell for his workshop's wood.
  const int workshop = place_building(kind_named("Firewood Factory"), 66, 56);
  const int supplier = worker(workshop, build_table[obj[workshop].build].work_job, job_step::go);
  man[supplier].work = work_state::to_input_area;
  man[supplier].work_item = item_kind::wood;
  // An afforester whose next planting is due.
  const int centre = place_building(kind_named("Plant Tree Center"), 70, 50);
  obj[centre].item[1] = item_kind::grass;
  obj[centre].item_num[1] = 3;
  const int afforester = worker(centre, job_id::afforester, tree_step::plant);
  man[afforester].work_n = build_table[obj[centre].build].make_work - 1;
  for (int m : away_men) {
    man[m].x = man[m].dest_x = c.end.x;
    man[m].y = man[m].dest_y = c.end.y;
  }
  // And one on his way home, as a file with only his position changed has him.
  const int walker = place_man(61, 52, {.home = home});
  man[walker].x = c.end.x;
  man[walker].y = c.end.y;
  away_men.push_back(walker);
  for (int m : away_men) man[m].away = c.away;

  load_and_play(300);
  EXPECT_TRUE(table_reports.empty()) << table_reports.front();
}

std::vector<AwayCase> away_cases() {
  std::vector<AwayCase> cases;
  for (int away : {1, 2})
    for (const End& e : ends) cases.push_back({away, e});
  return cases;
}
INSTANTIATE_TEST_SUITE_P(EveryEnd, AwayOffTheMap, ::testing::ValuesIn(away_cases()),
                         [](const ::testing::TestParamInfo<AwayCase>& info) {
                           return "away" + std::to_string(info.param.away) + "_" + info.param.end.what;
                         });

// Things read from a file past the margin: the thing loop keeps them on the map
// after their first step, which looks at what lies under them. A trolley of a
// staffed and fuelled Station, and a cow whose next look round is due, at each end.
TEST_F(OffTheMap, ThingsTakeTheirFirstStepReadingNothingOutsideTheTables) {
  const int farm = place_building(build_kind::cow_farm, 60, 50);
  const tbuild& line = build_table[build_kind::station];
  int row = 46;
  for (const End& e : ends) {
    const int station = place_building(build_kind::station, 70, row);
    obj[station].energy = line.fuel_use;
    take_member_place(station, place_man(72, row, {.job = line.work_job, .work = station}));
    row += 2;
    const int trolley = place_thing(item_kind::trolley, 70, 60);
    thing[trolley].target = station;
    obj[station].link = trolley;
    const int cow = place_thing(build_table[build_kind::cow_farm].animal, 61, 51);
    thing[cow].target = farm;
    thing[cow].tick = 89;  // the loop's step makes it 90: a look round
    for (int t : {trolley, cow}) {
      thing[t].x = thing[t].dest_x = e.x;
      thing[t].y = thing[t].dest_y = e.y;
    }
  }
  load_and_play(3);
  EXPECT_TRUE(table_reports.empty()) << table_reports.front();
}

// The developer view names what stands at a destination that cannot be reached;
// a destination read from a file may lie past the margin.
TEST_F(OffTheMap, AnUnreachableDestinationPastTheMarginIsLoggedInTheDeveloperView) {
  const int home = place_building(kind_named("SMALL HOUSE"), 60, 50);
  for (const End& e : ends) {
    const int m = place_man(61, 52, {.home = home});
    man[m].dest_x = e.x;
    man[m].dest_y = e.y;
  }
  dev_view = 1;
  load_and_play(60);
  EXPECT_TRUE(log_has("到達できない場所")) << "no route failed";
  EXPECT_TRUE(table_reports.empty()) << table_reports.front();
}

}  // namespace
