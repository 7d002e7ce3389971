// The soak: a generated island founded as the player founds it, a town of
// several hundred islanders, played by real frames at speed x8 for game years.
// After every game day every table keeps its bookkeeping (tests/support/
// invariants.h); at each New Year the island file reads back to the same file,
// and a construction site whose materials lie in the stores is finished within
// a few years. The player keeps the stores stocked (food, fuel and materials
// topped up each day) and lets newcomers in when the island falls under its
// population.
//
// CI runs a short soak under the sanitizers. The long one is the same test with
// WRENDLE_SOAK_YEARS and WRENDLE_SOAK_PEOPLE set, run from the release build:
//   WRENDLE_SOAK_YEARS=100 WRENDLE_SOAK_PEOPLE=520 ./test_soak
// WRENDLE_SOAK_KEEP=<folder> keeps the island file of each New Year there
// (year-<N>.dat), to load a late island and look at it without replaying.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/core/my.h"
#include "game/map/cells.h"
#include "game/map/generator.h"
#include "game/map/island_file.h"
#include "game/map/passability.h"
#include "game/map/routes.h"
#include "game/shell/form.h"
#include "game/sim/work/deliveries.h"
#include "game/sim/islanders/home.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/islanders/searches.h"
#include "game/sim/town/stores.h"
#include "game/sim/work/tools.h"
#include "game/ui/map/map_cursor.h"
#include "game/ui/menus/menu.h"
#include "game/ui/panels/message_box.h"
#include "game/ui/menus/new_island.h"
#include "game/ui/ui.h"
#include "tests/support/harness.h"
#include "tests/support/invariants.h"

namespace {

constexpr int start_x = 100, start_y = 60;
constexpr int easy_level = 4;
// Years a site may stand with its materials in the stores before it counts as
// forgotten.
constexpr int site_patience_years = 3;
// Frames without the calendar moving before the run counts the clock as stopped
// (a game day is about 100 frames at x8).
constexpr int stalled_frames = 3000;
// A builder takes a material from the nearest stocked storage-area cell within
// this many cells, and carries it back along a route searched with this limit
// (the fixed limit of a search aimed at a building's cell).
constexpr int builder_area_reach = 50;
constexpr int carry_route_limit = 95;

int env_or(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && std::atoi(v) > 0 ? std::atoi(v) : fallback;
}

long long day_key() { return (my.year * 10LL + my.season) * 100 + my.day; }

std::string calendar() {
  return "year " + std::to_string(my.year) + " season " + std::to_string(my.season) + " day " +
         std::to_string(my.day);
}

struct Site {
  int slot = 0;
  int kind = 0;
  int year = 0;  // placed at this New Year
  int served_from = -1;  // the New Year since which it could be served, or -1
  bool walled_in = false, out_of_reach = false, forgotten = false;
};

class Soak : public IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    record_table_reports();
  }

  void found() {
    my.island_name = "Soak";
    my.island_size = 0;
    my.race = 0;
    my.play_level = easy_level;
    make_island();
    my.last_island = my.island_name;
    found_island();
  }

  // The town keeps a grid of streets (every 8th column, every 4th row) free of
  // buildings, so a building placed beside one keeps its way out.
  static bool street(int x, int y) { return x % 8 == 0 || y % 4 == 0; }
  static bool covers_street(int x, int y, int xw, int yw) {
    for (int cx = x; cx < x + xw; ++cx)
      for (int cy = y; cy < y + yw; ++cy)
        if (street(cx, cy)) return true;
    return false;
  }
  static bool open_cell(int x, int y) {
    const tcell& c = map_d[x][y];
    return map_tuuka_man_cell(c, 0) == 0 && (c.flug == 0 || build_table[obj[c.flug].build].solid < 1);
  }

  // The cells a walker can reach from the street nearest the start.
  static std::vector<bool> reachable_cells() {
    std::vector<bool> seen(static_cast<size_t>(map_cols * map_rows));
    auto at = [](int x, int y) { return static_cast<size_t>(x * map_rows + y); };
    std::vector<std::pair<int, int>> todo;
    for (int r = 0; r < 20 && todo.empty(); ++r)
      for (int y = start_y - r; y <= start_y + r && todo.empty(); ++y)
        for (int x = start_x - r; x <= start_x + r && todo.empty(); ++x)
          if (MapCells::in_game(x, y) && street(x, y) && open_cell(x, y)) todo.push_back({x, y});
    for (const auto& [x, y] : todo) seen[at(x, y)] = true;
    while (!todo.empty()) {
      const auto [x, y] = todo.back();
      todo.pop_back();
      for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int nx = x + dx, ny = y + dy;
        if (!MapCells::in_game(nx, ny) || seen[at(nx, ny)]) continue;
        if (!open_cell(nx, ny)) continue;
        seen[at(nx, ny)] = true;
        todo.push_back({nx, ny});
      }
    }
    return seen;
  }

  // A footprint with a cell beside it that walkers reach from the start: by
  // the rules a building walled in by others, or on ground cut off from the
  // town, is never reached by its builders.
  static bool has_door(int x, int y, int xw, int yw, const std::vector<bool>& reach) {
    for (int cx = x - 1; cx <= x + xw; ++cx)
      for (int cy = y - 1; cy <= y + yw; ++cy) {
        const bool side = (cx == x - 1 || cx == x + xw) != (cy == y - 1 || cy == y + yw);
        if (side && MapCells::in_game(cx, cy) && reach[static_cast<size_t>(cx * map_rows + cy)]) return true;
      }
    return false;
  }

  static std::pair<int, int> free_spot(int kind, int reach_cells = 70) {
    const std::vector<bool> reach = reachable_cells();
    const tbuild& b = build_table[kind];
    for (int r = 0; r < reach_cells; ++r)
      for (int y = start_y - r; y <= start_y + r; ++y)
        for (int x = start_x - r; x <= start_x + r; ++x) {
          if (std::max(std::abs(x - start_x), std::abs(y - start_y)) != r) continue;
          const int xw = std::max(1, b.xw), yw = std::max(1, b.yw);
          if (!covers_street(x, y, xw, yw) && placement_allowed(kind, x, y) && has_door(x, y, xw, yw, reach))
            return {x, y};
        }
    return {-1, -1};
  }

  int place(const char* name, bool finished) {
    const int kind = kind_named(name);
    const auto [x, y] = free_spot(kind);
    if (x < 0) return -1;
    if (!finished) return place_kind_at(kind, x, y);
    place_finished_obj(kind, x, y);
    return find_obj_at_rect(x, y, x, y);
  }

  // The player lays the streets as paved roads, cutting the trees and rocks on
  // them: builders carry a material only as far as their route search reaches
  // (about 47 cells of plain ground, four times that on paving), and a town of
  // this size, among the island's woods, needs its streets to stay within it.
  static void pave_streets() {
    for (int x = 0; x < map_cols; ++x)
      for (int y = 0; y < map_rows; ++y) {
        tcell& c = map_d[x][y];
        if (!street(x, y) || c.flug != 0 || c.ruin != 0 || c.chip == ground_chip::sea) continue;
        c.chip = ground_chip::paved_road;
        c.chip2 = 0;
      }
  }

  // Homes, food and fuel stores and the three material areas for `people`.
  void build_town(int people) {
    const char* food[] = {"Herb Storage", "Mushroom Storage", "Wheat Storage", "Fish Storage"};
    for (int n = 0; n < 3; ++n)
      for (const char* area : {"WOOD STORAGE AREA", "STONE STORAGE AREA", "GRASS STORAGE AREA"})
        stores_.push_back(place(area, true));
    stores_.push_back(place("Carry Center", true));
    for (int n = 0; n < people / 10 + 4; ++n) stores_.push_back(place(food[n % 4], true));
    for (int n = 0; n < people / 25 + 2; ++n) stores_.push_back(place("Firewood Factory", true));
    for (int n = 0; n < people / 9 + 6; ++n) homes_.push_back(place("HUGE HOUSE", true));
    stores_.erase(std::remove(stores_.begin(), stores_.end(), -1), stores_.end());
    homes_.erase(std::remove(homes_.begin(), homes_.end(), -1), homes_.end());
  }

  int living() const {
    int n = 0;
    for (int m = 1; m <= man.last; ++m) n += !man[m].name.empty() && man[m].dead == 0 ? 1 : 0;
    return n;
  }

  // Newcomers into free home places until the island holds `people`.
  void let_newcomers_in(int people, bool founding) {
    int k = 0;
    for (int h : homes_) {
      if (!is_obj_in_use(h) || obj[h].done < 1) continue;
      while (living() < people && count_obj_residents(h) < build_table[obj[h].build].residents) {
        const int cx = obj[h].x, cy = obj[h].y + obj[h].yw;
        int m = -1;
        if (founding) {
          m = place_man(cx, cy, {.age = 1 + (k * 7) % 60, .sex = k % 2, .home = h});
        } else {
          m = add_man(cx, cy, 18 + k % 20, 0);
          if (m >= 1) move_man_into_home(h, m);
        }
        if (m < 1) return;
        ++k;
        ++newcomers_;
      }
    }
  }

  // The player's traders: every store and storage area full again.
  void top_up_stores() {
    for (int b : stores_) {
      if (!is_obj_in_use(b) || obj[b].done < 1) continue;
      const int k = build_table[obj[b].build].store_item[0];
      if (k < 1) continue;
      const int room = is_storage_area(b) ? get_obj_capacity(b) - get_obj_stock_total(b)
                                          : get_obj_store_limit(b) - std::max(0, get_obj_item_stock(b, k));
      if (room >= 1) obj_item_add(b, k, room);
    }
  }

  // By the rules a builder fetches from the nearest stocked cell as the crow
  // flies and carries the unit back only when the route search reaches the site
  // from there; farther, he drops it on the way ("I lost ...") and tries again,
  // so the site waits for good.
  static bool beyond_carry(int site, int k) {
    if (!in_area_stores(k)) return false;
    const tobj& o = obj[site];
    const CellPoint c = find_near_stocked_area_cell(k, o.x, o.y, builder_area_reach);
    if (c.x < 0) return false;
    for (int x = o.x; x < o.x + std::max(1, o.xw); ++x)
      for (int y = o.y; y < o.y + std::max(1, o.yw); ++y)
        if (man_wavefront(0, c.x, c.y, x, y, carry_route_limit).found) return false;
    return true;
  }

  // A site's patience runs from the New Year it can be served: a way to its
  // door, every missing material in the stores, each within the builders' carry.
  void check_sites() {
    const std::vector<bool> reach = reachable_cells();
    for (Site& s : sites_) {
      if (!is_obj_in_use(s.slot) || obj[s.slot].build != s.kind || obj[s.slot].done >= 1) continue;
      const tobj& o = obj[s.slot];
      const tbuild& kind = build_table[s.kind];
      s.walled_in = !has_door(o.x, o.y, o.xw, o.yw, reach);
      s.out_of_reach = false;
      bool stocked = true;
      std::ostringstream need;
      for (int j = 0; j < 5; ++j) {
        const int k = kind.sozai[static_cast<size_t>(j)];
        if (k == 0) continue;
        const int missing = kind.sozai_num[static_cast<size_t>(j)] - o.item_num[j];
        int held = 0;
        for (int b : stores_)
          if (is_obj_in_use(b) && obj[b].done >= 1 && build_table[obj[b].build].store_item[0] == k)
            held += is_storage_area(b) ? get_obj_stock_total(b) : std::max(0, get_obj_item_stock(b, k));
        stocked = stocked && held >= missing;
        if (missing > 0 && beyond_carry(s.slot, k)) s.out_of_reach = true;
        need << " " << item_table[k].name << " " << o.item_num[j] << "/" << kind.sozai_num[static_cast<size_t>(j)]
             << " (stores " << held << ")";
      }
      if (s.walled_in || s.out_of_reach || !stocked) {
        s.served_from = -1;
        continue;
      }
      if (s.served_from < 0) s.served_from = my.year;
      if (my.year - s.served_from < site_patience_years) continue;
      std::ostringstream builders;
      for (int m = 1; m <= man.last; ++m)
        if (!man[m].name.empty() && man[m].target == s.slot)
          builders << " " << m << "(job " << man[m].job << " work " << man[m].work << " step " << man[m].koudou
                   << " fetching " << man[m].work_item << ")";
      ADD_FAILURE() << "at " << calendar() << " " << o.name << ", placed in year " << s.year
                    << ", servable since year " << s.served_from << ", is still a site (stage " << o.stage
                    << "):" << need.str() << "; builders:" << builders.str();
      s.forgotten = true;
    }
  }

  // New sites beside the town each New Year, for the builders.
  void place_sites() {
    const char* kinds[] = {"SMALL HOUSE", "Herb Storage", "Mushroom Storage", "COTTAGE"};
    for (int n = 0; n < 2; ++n) {
      const char* name = kinds[(my.year * 2 + n) % 4];
      const int b = place(name, false);
      if (b >= 1) sites_.push_back({b, obj[b].build, my.year});
    }
  }

  void answer_dialogs() {
    if (hint_open == talk_state::shown) {
      Form1.FormKeyDown('Z');
      run_frames(1);
      Form1.FormKeyUp('Z');
    }
    if (msgbox_state >= 1 && menu_no != 0) {
      for (int k = 1; k <= menu_table.last; ++k) {
        const tmenu& e = menu_table[k];
        if (e.menu_id == menu_no && e.cmd != 0 && e.head == 0 && !e.caption.empty()) {
          run_menu_command(k);
          ++dialogs_answered_;
          break;
        }
      }
    }
  }

  static void keep_island() {
    const char* folder = std::getenv("WRENDLE_SOAK_KEEP");
    if (folder == nullptr || *folder == 0) return;
    const std::string file = std::string(folder) + "/year-" + std::to_string(my.year) + ".dat";
    if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
      const std::string text = island_file_text();
      std::fwrite(text.data(), 1, text.size(), f);
      std::fclose(f);
    }
  }

  void report_faults(const std::vector<std::string>& faults) {
    for (const std::string& f : faults) ADD_FAILURE() << "at " << calendar() << ": " << f;
    fault_count_ += static_cast<int>(faults.size());
  }

  // Plays `years` game years with `people` islanders; prints the figures.
  void play(int years, int people) {
    found();
    ASSERT_EQ(my.game_state, 2) << "the island was not founded";
    pave_streets();
    build_town(people);
    show_island(start_x, start_y);
    // The welcome is read; the first town evaluation completes the buildings.
    for (int f = 0; f < 300 && hint_open != talk_state::closed; ++f) answer_dialogs(), run_frames(1);
    let_newcomers_in(people, true);
    top_up_stores();
    for (int b = 1; b <= obj.last; ++b)
      if (is_obj_in_use(b) && build_table[obj[b].build].work_job >= 1) obj[b].auto_employ = 1;
    Form1.FormKeyDown('4');
    Form1.FormKeyUp('4');
    ASSERT_EQ(game_speed, 3);
    run_frames(1);  // the islander loop counts the newcomers
    report_faults(world_faults());
    ASSERT_EQ(fault_count_, 0) << "the town did not start sound";

    const auto started = std::chrono::steady_clock::now();
    const int end_year = my.year + years;
    long long last_day = day_key();
    int last_year = my.year;
    int still = 0;
    long long frames = 0;
    bool check_next = false;
    int min_people = living(), max_people = living();
    TableCounts most{};
    while (my.year < end_year && fault_count_ < 20 && !HasFatalFailure()) {
      answer_dialogs();
      run_frames(1);
      ++frames;
      const long long day = day_key();
      if (day == last_day) {
        if (++still > stalled_frames) {
          ADD_FAILURE() << "the clock stopped at " << calendar() << " (message box " << msgbox_state << ", menu "
                        << menu_no << ")";
          break;
        }
        if (check_next) {
          report_faults(world_faults());
          check_next = false;
        }
        continue;
      }
      still = 0;
      last_day = day;
      ++days_;
      // The day's step ran after the islander loop counted: the census is
      // compared after the next frame.
      report_faults(world_faults({.census = false}));
      check_next = true;
      const TableCounts c = count_tables();
      most.things = std::max(most.things, c.things);
      most.buildings = std::max(most.buildings, c.buildings);
      most.dead = std::max(most.dead, c.dead);
      min_people = std::min(min_people, living());
      max_people = std::max(max_people, living());
      if (my.year != last_year) {
        last_year = my.year;
        const std::string trip = island_round_trip_fault();
        if (!trip.empty()) report_faults({"New Year: " + trip});
        keep_island();
        const TableCounts now = count_tables();
        std::printf("[  YEAR    ] %d: islanders %d (dead bodies %d), things %d, buildings %d (sites %d), %.0f s\n",
                    my.year, living(), now.dead, now.things, now.buildings, now.sites,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        std::fflush(stdout);
        check_sites();
        place_sites();
        let_newcomers_in(people, false);
      }
      top_up_stores();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    for (const std::string& o : table_reports) ADD_FAILURE() << "out of range: " << o;
    int finished_sites = 0, forgotten_sites = 0, walled_in = 0, out_of_reach = 0;
    for (const Site& s : sites_) {
      const bool finished = is_obj_in_use(s.slot) && obj[s.slot].build == s.kind && obj[s.slot].done >= 1;
      finished_sites += finished ? 1 : 0;
      forgotten_sites += s.forgotten ? 1 : 0;
      walled_in += !finished && s.walled_in ? 1 : 0;
      out_of_reach += !finished && !s.walled_in && s.out_of_reach ? 1 : 0;
    }
    std::cout << "[  SOAK    ] " << years << " years (" << days_ << " days, " << frames << " frames) in " << seconds
              << " s; islanders " << min_people << ".." << max_people << " (now " << living() << ", newcomers "
              << newcomers_ << "); most things " << most.things << ", buildings " << most.buildings
              << ", dead bodies " << most.dead << "; sites placed " << sites_.size() << ", finished "
              << finished_sites << ", forgotten " << forgotten_sites << "; left unfinished, walled in " << walled_in
              << ", their stores beyond the builders' reach " << out_of_reach << "; dialogs answered " << dialogs_answered_
              << "; faults " << fault_count_ << "\n";
    EXPECT_GE(min_people, people / 2) << "the island emptied: the soak no longer soaks";
  }

  std::vector<int> stores_, homes_;
  std::vector<Site> sites_;
  int fault_count_ = 0, days_ = 0, newcomers_ = 0, dialogs_answered_ = 0;
};

TEST_F(Soak, GameYearsKeepEveryTableSound) {
  play(env_or("WRENDLE_SOAK_YEARS", 2), env_or("WRENDLE_SOAK_PEOPLE", 80));
}

}  // namespace
