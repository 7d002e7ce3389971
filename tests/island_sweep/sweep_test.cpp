// Every field of the island file at the top and at the bottom of the range its
// reader takes, in every record in use of a played town. Each such file is
// either refused with a reason, or it loads (as LOAD does) into a world that
// keeps its bookkeeping, plays a few hundred frames at x8 without reaching
// outside a table, keeps its bookkeeping still, and saves a file that reads
// back. The fields and ranges come from the reader itself, so a field added
// later is swept too.
#include <algorithm>
#include <cctype>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/core/hint_topics.h"
#include "game/map/cells.h"
#include "game/map/island_file.h"
#include "game/map/island_list.h"
#include "game/sim/islanders/life.h"
#include "game/world/man_fields.h"
#include "game/world/obj_fields.h"
#include "platform/files.h"
#include "tests/support/harness.h"
#include "tests/support/invariants.h"

namespace {

constexpr int speed_x8 = 3;
constexpr int frames_played = 200;
const char* const sweep_file = "Sweep.dat";

struct Edge {
  IslandFileField field;
  bool top = true;
  double value() const { return top ? field.hi : field.lo; }
};
std::ostream& operator<<(std::ostream& o, const Edge& e) {
  return o << e.field.section << " / " << e.field.name << " at its " << (e.top ? "top " : "bottom ") << e.value();
}

std::vector<Edge> edges() {
  std::vector<Edge> all;
  for (const IslandFileField& f : island_file_fields())
    if (!f.name.empty())
      for (bool top : {true, false}) all.push_back({f, top});
  return all;
}

std::string test_name(const ::testing::TestParamInfo<Edge>& info) {
  std::string name = info.param.field.section + "_" + info.param.field.name + (info.param.top ? "_top" : "_bottom");
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

class Sweep : public IslandTest, public ::testing::WithParamInterface<Edge> {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    record_table_reports();
  }

  // The regression run's year of a small town, played on with what a longer
  // life leaves: couples, a death whose slot is free again and a body kept,
  // hungry islanders, carried things, a building in the late section, and the
  // last slot of each table in use.
  // Made once a process; the text of its save.
  const std::string& town() {
    static std::string text;
    if (!text.empty()) return text;
    if (!load_regression_town()) return text;
    for (int k = 0; k <= my.hint_seen.last; ++k) my.hint_seen[k] = 1;
    std::vector<int> men, women;
    for (int m = 1; m <= man.last; ++m) {
      if (man[m].name.empty() || man[m].spouse != 0 || man[m].age < 18) continue;
      (man[m].sex == 0 ? men : women).push_back(m);
    }
    for (size_t k = 0; k < 2 && k < men.size() && k < women.size(); ++k) {
      man[men[k]].spouse = women[k];
      man[women[k]].spouse = men[k];
    }
    // Two deaths of the unmarried: one body kept, one slot freed.
    if (men.size() < 3 || women.size() < 3) {
      ADD_FAILURE() << "the regression town has too few unmarried adults";
      return text;
    }
    my.body_mode = 1;
    kill_man(men.back());
    my.body_mode = 0;
    kill_man(women.back());
    place_building(kind_named("WOOD STORAGE AREA"), 120, 40, {.slot = 1500});
    // The last slot of each table in use, so that an index at its top names a
    // record: a resident of a finished home who works, and a thing.
    const int last_home = place_building(kind_named("HUGE HOUSE"), 124, 40, {.slot = obj.last});
    int workplace = 0;
    for (int b = 1; b <= obj.last && workplace == 0; ++b) {
      const tobj& o = obj[b];
      if (!o.name.empty() && o.done >= 1 && build_table[o.build].work_job >= 1 && o.member[o.member.last] == 0)
        workplace = b;
    }
    if (workplace == 0) {
      ADD_FAILURE() << "the regression town has no workplace with room";
      return text;
    }
    const int last_man = place_man(125, 42, {.slot = man.last, .age = 30, .job = build_table[obj[workplace].build].work_job,
                                             .home = last_home, .work = workplace});
    take_member_place(workplace, last_man);
    const int wood = place_thing(item_kind::wood, 126, 42);
    thing[thing.last] = thing[wood];
    thing.clear(wood);
    show_island(pixel_to_cell(my.x), pixel_to_cell(my.y));
    game_speed = speed_x8;
    run_frames(150);
    int hungry = 0, carrying = 0;
    for (int m = 1; m <= man.last; ++m) {
      tman& p = man[m];
      if (p.name.empty() || p.dead >= 1) continue;
      if (hungry < 3) p.stomach = 25 + 5 * hungry++;
      if (carrying < 2 && p.carry <= 0 && p.target == 0) {
        const int t = place_thing(item_kind::wood, pixel_to_cell(p.x), pixel_to_cell(p.y));
        p.carry = t;
        thing[t].carrier = m;
        ++carrying;
      }
    }
    int couples = 0, bodies = 0, workers = 0, carried = 0;
    hungry = 0;
    for (int m = 1; m <= man.last; ++m) {
      const tman& p = man[m];
      if (p.name.empty()) continue;
      couples += p.spouse > m ? 1 : 0;
      bodies += p.dead;
      workers += p.target >= 1 ? 1 : 0;
      carried += p.carry >= 1 ? 1 : 0;
      hungry += p.stomach < 40 ? 1 : 0;
    }
    EXPECT_GE(couples, 2);
    EXPECT_EQ(bodies, 1);
    EXPECT_GE(my.deaths, 2);
    EXPECT_GE(workers, 3);
    EXPECT_GE(carried, 2);
    EXPECT_GE(hungry, 3);
    EXPECT_FALSE(man[man.last].name.empty());
    EXPECT_EQ(man[man.last].house, obj.last);
    EXPECT_GE(man[man.last].target, 1);
    EXPECT_GE(obj[obj.last].done, 1);
    EXPECT_GE(thing[thing.last].tick, 1);
    for (const std::string& f : world_faults({.census = false})) ADD_FAILURE() << "the town itself: " << f;
    text = island_file_text();
    return text;
  }

  void expect_sound(const char* when) {
    for (const std::string& f : world_faults({.census = false})) ADD_FAILURE() << when << ": " << f;
    for (const std::string& r : table_reports) ADD_FAILURE() << when << ": " << r;
    table_reports.clear();
  }
};

TEST_P(Sweep, IsRefusedWithAReasonOrPlaysCleanAndSavesAFileThatReadsBack) {
  const Edge& edge = GetParam();
  const std::string& base = town();
  ASSERT_FALSE(base.empty());
  ASSERT_TRUE(read_island_text(base));
  const std::string text = island_file_text_with(edge.field, edge.value());
  // The town itself is played by the first such case of each process; the rest
  // would play it again.
  static bool town_played = false;
  if (text == base && std::exchange(town_played, true)) GTEST_SKIP() << "the town already holds this value";
  ASSERT_TRUE(write_file_atomic(path(std::string("island/") + sweep_file), text));

  clear_world();
  my.last_island = "Sweep";
  msg_log.reset_all();
  if (!load_island(sweep_file, 0)) {
    EXPECT_TRUE(log_has("is damaged and was not loaded (")) << "refused without a reason";
    return;
  }
  expect_sound("after the load");

  show_island(pixel_to_cell(my.x), pixel_to_cell(my.y));
  game_speed = speed_x8;
  run_frames(frames_played);
  expect_sound("after play");

  ASSERT_EQ(save_island(0).outcome, island_save::saved);
  const auto saved = read_file(path(std::string("island/") + sweep_file));
  ASSERT_TRUE(saved);
  std::string why;
  ASSERT_TRUE(read_island_text(*saved, &why)) << "the save does not read back: " << why;
  EXPECT_TRUE(island_file_text() == *saved) << "the save read back writes another file";
}

INSTANTIATE_TEST_SUITE_P(EveryField, Sweep, ::testing::ValuesIn(edges()), test_name);

// Every building of the town hiring by itself, homes too (the mod): the member
// lists stay true through play.
TEST_F(IslandTest, ATownWhereEveryBuildingEmploysByItselfKeepsItsMemberLists) {
  ASSERT_TRUE(load_regression_town());
  for (int k = 0; k <= my.hint_seen.last; ++k) my.hint_seen[k] = 1;
  my.mod_auto_employ_all = 1;
  int homes = 0;
  for (int b = 1; b <= obj.last; ++b) {
    if (obj[b].name.empty() || obj[b].done < 1) continue;
    obj[b].auto_employ = 2;
    homes += build_table[obj[b].build].is_house == 1 ? 1 : 0;
  }
  ASSERT_GE(homes, 3);
  show_island(pixel_to_cell(my.x), pixel_to_cell(my.y));
  game_speed = speed_x8;
  run_frames(600);
  int home_workers = 0;
  for (int m = 1; m <= man.last; ++m)
    if (!man[m].name.empty() && man[m].target >= 1 && build_table[obj[man[m].target].build].is_house == 1)
      ++home_workers;
  EXPECT_GE(home_workers, 1) << "no home hired anybody";
  for (const std::string& f : world_faults({.census = false})) ADD_FAILURE() << f;
}

// The sweep finds a field by its name: a number read without one would go
// unswept.
TEST(IslandFileFields, EveryNumberTheReaderTakesIsNamed) {
  for (const IslandFileField& f : island_file_fields())
    EXPECT_FALSE(f.name.empty()) << "a number of the section \"" << f.section << "\" has no name";
}

// A footprint that runs past the map is refused, the building named: the
// position and size both at the top, or a position that leaves no room for the
// size the load gives the building's kind.
TEST_F(IslandTest, AFootprintPastTheMapIsRefusedNamingTheBuilding) {
  struct Case {
    const char* what;
    const char* kind;
    int x, y, xw, yw;
  } cases[] = {
      {"a road's position and size at the top", "ROAD", map_last, map_last, map_span, map_span},
      {"a house two cells wide at the right edge", "BRICK HOUSE", map_last, 60, 1, 1},
      {"a house two cells high at the bottom edge", "BIG HOUSE", 100, map_last, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_world();
    const int b = place_building(kind_named(c.kind), 100, 60);
    obj[b].x = c.x;
    obj[b].y = c.y;
    obj[b].xw = c.xw;
    obj[b].yw = c.yw;
    my.game_state = 2;
    my.last_island = "Past";
    ASSERT_EQ(save_island(0).outcome, island_save::saved);
    clear_world();
    EXPECT_FALSE(load_island("Past.dat", 0));
    EXPECT_TRUE(log_has("footprint of building " + std::to_string(b) + " (" + c.kind + " " + std::to_string(b) +
                        ") runs past the map"));
  }
}

}  // namespace
