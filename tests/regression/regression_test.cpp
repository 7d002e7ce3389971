// The seeded regression run: a generated island founded as a player would found
// it, a small town around the start, one game year of real frames at speed x8.
// The island file it saves and every log line it showed are compared with the
// copies in tests/regression/expected/; scripts/bless-regression rewrites them
// when a change of play is meant.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/job_ids.h"
#include "game/core/core.h"
#include "game/core/my.h"
#include "game/core/watch.h"
#include "game/map/cells.h"
#include "game/map/generator.h"
#include "game/map/island_file.h"
#include "game/map/world_view.h"
#include "game/shell/form.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/town/stores.h"
#include "game/sim/work/tools.h"
#include "game/ui/map/map_cursor.h"
#include "game/core/map_tools.h"
#include "game/ui/panels/message_box.h"
#include "game/ui/menus/new_island.h"
#include "game/ui/ui.h"
#include "game/ui/map/world_layers.h"
#include "tests/support/harness.h"

namespace {

const fs::path expected_dir = repository_dir() / "tests/regression/expected";
const fs::path actual_dir = stand_in_asset_dir() / "regression";
constexpr const char* island_file = "island.dat";
constexpr const char* log_file = "log.txt";
constexpr const char* town_file = "town.txt";

constexpr int start_x = 100, start_y = 60;  // the founders' start cell
constexpr int easy_level = 4;               // 15 founders, four houses
constexpr int start_stock = 12;             // what each store holds at the start
// Frames a year may take at x8 before the run counts the clock as stopped (a
// year is about 1540).
constexpr int frame_budget = 2400;

const char* const season_names[] = {"", "spring", "summer", "autumn", "winter"};

// The calendar as the log file shows it: "Y0 spring d1 05h".
std::string calendar() {
  char line[48];
  const int s = my.season >= 1 && my.season <= 4 ? my.season : 0;
  std::snprintf(line, sizeof line, "Y%d %-6s d%d %02dh", my.year, season_names[s], my.day, my.hour);
  return line;
}

// (year, season, day, hour) as one number that grows with the calendar.
long long calendar_key() { return ((my.year * 10LL + my.season) * 100 + my.day) * 100 + my.hour; }

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool write_file(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// The first differing lines of two texts, unified-diff style, with two lines of
// context; empty when they are the same.
std::string first_difference(const std::string& name, const std::string& expected, const std::string& actual) {
  if (expected == actual) return "";
  const std::vector<std::string> a = lines_of(expected), b = lines_of(actual);
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  constexpr size_t context = 2, shown = 8;
  const size_t from = i > context ? i - context : 0;
  std::ostringstream out;
  out << "--- expected/" << name << " (" << a.size() << " lines)\n+++ actual/" << name << " (" << b.size()
      << " lines)\n@@ -" << from + 1 << " +" << from + 1 << " @@\n";
  // The run of lines that differ where they stand (at most `shown`), then one
  // line of context when the texts meet again.
  size_t n = 0;
  while (n < shown && (i + n < a.size() || i + n < b.size()) &&
         !(i + n < a.size() && i + n < b.size() && a[i + n] == b[i + n]))
    ++n;
  for (size_t k = from; k < i; ++k) out << " " << a[k] << "\n";
  for (size_t k = i; k < a.size() && k < i + n; ++k) out << "-" << a[k] << "\n";
  for (size_t k = i; k < b.size() && k < i + n; ++k) out << "+" << b[k] << "\n";
  if (i + n < a.size() && i + n < b.size() && a[i + n] == b[i + n]) out << " " << a[i + n] << "\n";
  if (a.size() == b.size() && a == b) out << "(the texts differ only in their line ends)\n";
  return out.str();
}

// The town at the end as the building and people panels show it, for a reader
// of a changed run (the island file has no labels).
std::string town_summary() {
  std::ostringstream out;
  out << my.island_name << " island at " << calendar() << ", weather " << my.weather << "\n\nBuildings\n";
  for (int b = 1; b <= obj.last; ++b) {
    const tobj& o = obj[b];
    if (o.name.empty()) continue;
    int residents = 0, workers = 0;
    for (int m = 1; m <= man.last; ++m) {
      if (man[m].name.empty()) continue;
      residents += man[m].house == b ? 1 : 0;
      workers += man[m].target == b ? 1 : 0;
    }
    out << "  " << get_obj_name(b) << (o.done >= 1 ? "" : " (site)") << ": workers " << workers;
    if (build_table[o.build].is_house >= 1)
      out << ", residents " << residents << ", food " << o.food << ", fuel " << o.energy;
    for (int j = 0; j <= o.item.last; ++j)
      if (o.item[j] >= 1) out << ", " << get_item_name(o.item[j]) << " " << get_obj_item_stock(b, o.item[j]);
    out << "\n";
  }
  out << "\nIslanders\n";
  for (int m = 1; m <= man.last; ++m) {
    const tman& p = man[m];
    if (p.name.empty()) continue;
    out << "  " << get_man_name(m) << ", age " << p.age << (p.sex == 1 ? ", woman" : ", man") << ", "
        << get_job_name(p.job) << (p.target >= 1 ? " at " + get_obj_name(p.target) : "")
        << (p.house >= 1 ? ", lives in " + get_obj_name(p.house) : ", homeless") << ", satiety " << p.stomach
        << (p.spouse >= 1 ? ", married" : "") << (p.dead >= 1 ? ", dead" : "") << "\n";
  }
  out << "\nThings\n";
  std::vector<int> counts(static_cast<size_t>(item_table.last + 1));
  for (int t = 1; t <= thing.last; ++t)
    if (thing[t].tick >= 1 && thing[t].item >= 0 && thing[t].item <= item_table.last) ++counts[thing[t].item];
  for (int k = 0; k <= item_table.last; ++k)
    if (counts[k] >= 1) out << "  " << get_item_name(k) << " " << counts[k] << "\n";
  return out.str();
}

class SeededIsland : public IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    // Every line the log shows, with the calendar it was shown at.
    call_watch.message = [this](const std::string& text) { log_ << calendar() << "  " << text << "\n"; };
  }

  // One frame as the player plays it: a hint or talk line on screen is read and
  // answered with the OK key.
  void play_frame() {
    const bool answer = hint_open == talk_state::shown;
    if (answer) Form1.FormKeyDown('Z');
    run_frames(1);
    if (answer) Form1.FormKeyUp('Z');
  }

  // The new island's settings as the menus leave them, the generator's island
  // and the game's own founding (houses, founders, the first save, the welcome).
  void found() {
    my.island_name = "Seedling";
    my.island_size = 0;  // "Nomal"
    my.race = 0;
    my.play_level = easy_level;
    make_island();
    my.last_island = my.island_name;
    found_island();
  }

  // The top-left cell nearest the start (ring by ring, rows top down) where the
  // placement rules let `kind` go.
  static std::pair<int, int> free_spot(int kind) {
    for (int r = 0; r < 40; ++r)
      for (int y = start_y - r; y <= start_y + r; ++y)
        for (int x = start_x - r; x <= start_x + r; ++x) {
          if (std::max(std::abs(x - start_x), std::abs(y - start_y)) != r) continue;
          if (placement_allowed(kind, x, y)) return {x, y};
        }
    return {-1, -1};
  }

  // The cell nearest the start that bears what `job` gathers.
  static std::pair<int, int> gather_spot(int job) {
    const int wanted = job_table[job].chip2;
    for (int r = 1; r < 60; ++r)
      for (int y = start_y - r; y <= start_y + r; ++y)
        for (int x = start_x - r; x <= start_x + r; ++x) {
          if (std::max(std::abs(x - start_x), std::abs(y - start_y)) != r) continue;
          if (MapCells::in_game(x, y) && map_d[x][y].chip2 == wanted) return {x, y};
        }
    return {-1, -1};
  }

  // A building placed as the game places one: finished at once as the founding
  // places its houses, or a site as a click in build mode leaves it.
  int place(const char* name, bool finished) {
    const int kind = kind_named(name);
    EXPECT_GE(kind, 1) << name;
    if (kind < 1) return -1;
    const auto [x, y] = free_spot(kind);
    EXPECT_GE(x, 0) << "no room near the start for " << name;
    if (x < 0) return -1;
    if (finished) {
      place_finished_obj(kind, x, y);
      return find_obj_at_rect(x, y, x, y);
    }
    return place_kind_at(kind, x, y);
  }

  // A gather order as the map cursor gives it: the islander selected, the order's
  // tool armed, a click on the cell.
  void order_gathering(int m, int mode, int job) {
    const auto [x, y] = gather_spot(job);
    ASSERT_GE(x, 0) << "nothing to gather for job " << job;
    sel_man = m;
    tool_mode = mode;
    tool_active = 1;
    look_at(x, y);
    mouse_x = cell_canvas_x(x);
    mouse_y = cell_canvas_y(y);
    MOUSE_ON = 1;
    update_map_cursor();
    ASSERT_EQ(man[m].work_cx, x) << "the order was not taken";
  }

  std::ostringstream log_;
};

TEST_F(SeededIsland, OneYearAtSpeedEightPlaysAsBefore) {
  found();
  ASSERT_EQ(my.game_state, 2) << "the island was not founded";

  // The town: homes and food stores for fifteen, the three storage areas, a
  // carrier, a field with its store, gatherers, a workshop burning wood into
  // firewood, and two sites for the builders.
  struct Planned {
    const char* name;
    bool finished;
  };
  const Planned plan[] = {
      {"SMALL HOUSE", true},        {"SMALL HOUSE", true},         {"Herb Storage", true},
      {"Mushroom Storage", true},   {"Carry Center", true},        {"WOOD STORAGE AREA", true},
      {"STONE STORAGE AREA", true}, {"GRASS STORAGE AREA", true},  {"Wheat Field", true},
      {"Wheat Storage", true},      {"Lumber Jack Center", true},  {"Firewood Factory", true},
      {"Herb Pickers Center", true}, {"SMALL HOUSE", false},       {"Mushroom Hunt Center", false},
  };
  std::vector<int> finished;
  for (const Planned& p : plan) {
    const int b = place(p.name, p.finished);
    ASSERT_GE(b, 1) << p.name;
    if (p.finished) finished.push_back(b);
  }
  show_island(start_x, start_y);

  // The welcome is read to its end; the first town evaluation completes the
  // finished buildings (their stores open).
  for (int f = 0; f < 300 && hint_open != talk_state::closed; ++f) play_frame();
  ASSERT_EQ(hint_open, talk_state::closed) << "the welcome did not close";
  for (int b : finished) {
    ASSERT_EQ(obj[b].done, 1) << obj[b].name;
    const tbuild& kind = build_table[obj[b].build];
    // Each workplace hires one islander by itself; each store starts stocked.
    if (kind.work_job >= 1) obj[b].auto_employ = 1;
    if (kind.work_job < 1 && kind.store_item[0] >= 1) {
      ASSERT_EQ(obj_item_add(b, kind.store_item[0], start_stock), 0) << obj[b].name;
    }
  }

  // Gather orders for the first four founders (by slot).
  std::vector<int> founders;
  for (int m = 1; m <= man.last; ++m)
    if (!man[m].name.empty()) founders.push_back(m);
  ASSERT_GE(founders.size(), 4u);
  order_gathering(founders[0], map_tool::gather_wood, job_id::lumber_jack);
  order_gathering(founders[1], map_tool::gather_stone, job_id::stone_mason);
  order_gathering(founders[2], map_tool::gather_grass, job_id::grass_cutter);
  order_gathering(founders[3], map_tool::gather_herbs, job_id::herb_picker);
  look_at(start_x, start_y);

  // Speed x8 by its key, then one year from the founding hour.
  Form1.FormKeyDown('4');
  Form1.FormKeyUp('4');
  ASSERT_EQ(game_speed, 3);
  const int year_end = my.year + 1;
  const long long end = ((year_end * 10LL + my.season) * 100 + my.day) * 100 + my.hour;
  int frames = 0;
  while (calendar_key() < end && frames < frame_budget && !HasFatalFailure()) {
    play_frame();
    ++frames;
  }
  ASSERT_EQ(msgbox_state, 0) << "a message box stopped the clock at " << calendar();
  ASSERT_GE(calendar_key(), end) << "the clock stopped at " << calendar() << " after " << frames << " frames";

  // The island as the game saves it.
  save_island(0);
  const std::string island = read_file(path("island/" + island_file_name(0)));
  ASSERT_FALSE(island.empty()) << "the island was not saved";
  const std::string log = log_.str();
  const std::string town = town_summary();

  std::error_code ec;
  fs::create_directories(actual_dir, ec);
  ASSERT_TRUE(write_file(actual_dir / island_file, island)) << actual_dir / island_file;
  ASSERT_TRUE(write_file(actual_dir / log_file, log)) << actual_dir / log_file;
  ASSERT_TRUE(write_file(actual_dir / town_file, town)) << actual_dir / town_file;
  std::cout << "[  PLAYED  ] " << frames << " frames to " << calendar() << "; wrote " << actual_dir.string() << "\n";

  if (std::getenv("WRENDLE_BLESS_REGRESSION") != nullptr) {
    fs::create_directories(expected_dir, ec);
    ASSERT_TRUE(write_file(expected_dir / island_file, island)) << expected_dir / island_file;
    ASSERT_TRUE(write_file(expected_dir / log_file, log)) << expected_dir / log_file;
    ASSERT_TRUE(write_file(expected_dir / town_file, town)) << expected_dir / town_file;
    std::cout << "[  BLESSED ] " << expected_dir.string() << "\n";
    return;
  }
  const std::string where = "\nThe run's files are in " + actual_dir.string() +
                            "; if the change of play is meant, run scripts/bless-regression.";
  for (const auto& [name, text] : {std::pair{log_file, log}, {town_file, town}, {island_file, island}}) {
    const std::string diff = first_difference(name, read_file(expected_dir / name), text);
    if (!diff.empty()) ADD_FAILURE() << "The run played differently:\n" << diff << where;
  }
}

}  // namespace
