// Saves that survive a kill: a child process saves a full island and the
// profile over and over, switching between two versions of both, and is killed
// with SIGKILL at a random moment. Whatever moment the kill lands on, the
// island file and dat2/my.dat are each the old or the new version, whole, and
// load. CI kills it 30 times; WRENDLE_KILLS=1000 ./test_saves runs the full count.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

#include "game/core/my.h"
#include "game/map/island_file.h"
#include "game/shell/profile.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "platform/files.h"
#include "tests/support/harness.h"
#include "tests/support/invariants.h"
#include "tests/support/kill.h"

namespace {

std::string file_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}


class KilledSaves : public GameTest {
 protected:
  // A full island: every islander slot, a building for every nine of them, things.
  void fill_island() {
    my.game_state = 2;
    my.last_island = "Survivor";
    my.island_name = "Survivor";
    my.player_id = 4242;  // a first save would draw one
    for (int b = 0; b < 110; ++b) {
      const int house = place_building(kind_named("HUGE HOUSE"), 4 + (b % 45) * 4, 4 + (b / 45) * 3);
      for (int k = 0; k < 9 && b * 9 + k < man.last; ++k)
        place_man(4 + (b % 45) * 4, 6 + (b / 45) * 3, {.age = 5 + k * 7, .sex = k % 2, .home = house});
    }
    for (int t = 0; t < 300; ++t) place_thing(item_named("Wood"), 10 + t % 150, 50 + t / 150);
  }

  // The two versions differ in the calendar and in the profile's record.
  static void set_version(int v) {
    my.year = 10 + v;
    my.best_population = 100 + v;
  }

  struct Texts {
    std::string island, profile;
  };
  // Both files as the game writes them in version v.
  Texts saved(int v) {
    set_version(v);
    save_island(0);
    EXPECT_TRUE(save_my_dat());
    return {file_text(island()), file_text(profile())};
  }
  fs::path island() const { return path("island/" + island_file_name(0)); }
  fs::path profile() const { return path("dat2/my.dat"); }
};

TEST_F(KilledSaves, EveryKillLeavesTheOldOrTheNewFileWhole) {
  use_stand_ins();  // the load at the end redraws the map
  fill_island();
  const auto before = std::chrono::steady_clock::now();
  const Texts one = saved(1);
  const auto save_us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - before);
  const Texts version[2] = {saved(0), one};  // version 0 stays on disk
  ASSERT_FALSE(version[0].island.empty());
  ASSERT_TRUE(version[0].island != version[1].island);
  ASSERT_TRUE(version[0].profile != version[1].profile);
  const fs::path island = this->island(), profile = this->profile();

  const char* asked = std::getenv("WRENDLE_KILLS");
  const int kills = asked != nullptr && std::atoi(asked) > 0 ? std::atoi(asked) : 30;
  std::mt19937 draw(20260501);
  // The kills land anywhere from before the first write to the third save of
  // both files, most of them inside a write.
  std::uniform_int_distribution<int> delay_us(0, static_cast<int>(3 * save_us.count()));
  int killed = 0, old_island = 0, new_island = 0;
  const auto started = std::chrono::steady_clock::now();
  for (int n = 0; n < kills && !HasFailure(); ++n) {
    const bool died = kill_while_running(
        [] {
          for (int v = 1;; v ^= 1) {
            set_version(v);
            save_island(0);
            save_my_dat();
          }
        },
        std::chrono::microseconds(delay_us(draw)));
    ASSERT_TRUE(died) << "kill " << n << ": the saving child did not die of the kill";
    ++killed;
    const std::string i = file_text(island), p = file_text(profile);
    const bool island_whole = i == version[0].island || i == version[1].island;
    const bool profile_whole = p == version[0].profile || p == version[1].profile;
    EXPECT_TRUE(island_whole) << "kill " << n << ": the island file is neither version (" << i.size() << " bytes)";
    EXPECT_TRUE(profile_whole) << "kill " << n << ": my.dat is neither version (" << p.size() << " bytes)";
    ++(i == version[0].island ? old_island : new_island);
  }
  // Both versions, and what is on disk, load as the game loads them.
  for (const Texts& t : version) {
    std::string why;
    EXPECT_TRUE(read_island_text(t.island, &why)) << why;
  }
  EXPECT_TRUE(load_island(my.last_island + ".dat", 0));
  const auto lines = read_lines(profile);
  ASSERT_TRUE(lines.has_value());
  EXPECT_TRUE(profile_from_lines(*lines));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << "[  KILLED  ] " << killed << " kills in " << seconds << " s (one save " << save_us.count() << " us); island left at the old version "
            << old_island << " times, the new " << new_island << "\n";
}

}  // namespace

namespace {

// A file read back writes the same file: free islander slots stay blank (an
// older file without birthdays has them drawn for named islanders only).
using IslandReadBack = GameTest;

TEST_F(IslandReadBack, FreeIslanderSlotsStayBlank) {
  my.game_state = 2;
  const int m = place_man(100, 60, {.age = 30});
  man[m].birth_season = 0;
  man[m].birth_day = 0;
  const std::string written = island_file_text();
  std::string why;
  ASSERT_TRUE(read_island_text(written, &why)) << why;
  EXPECT_EQ(man[0].birth_season, 0);
  EXPECT_EQ(man[0].birth_day, 0);
  EXPECT_EQ(man[m - 1].birth_season, 0);
  EXPECT_GE(man[m].birth_season, 1) << "a named islander without a birthday draws one";
  EXPECT_GE(man[m].birth_day, 1);
  EXPECT_EQ(island_round_trip_fault(), "");
}

}  // namespace
