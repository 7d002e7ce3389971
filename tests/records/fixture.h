#pragma once
// A clean world in a temporary game folder: catalogues filled, empty map and
// tables, English, a fixed clock, a seeded generator, a headless window that
// answers questions, and the two chip strips a load needs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/ui/refresh.h"
#include "game/map/cells.h"
#include "game/map/chip_attr.h"
#include "game/map/island_file.h"
#include "game/map/island_list.h"
#include "game/shell/shell.h"
#include "game/sim/man.h"
#include "game/sim/obj.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/headless/headless_host.h"
#include "platform/image_io.h"
#include "platform/random.h"

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int serial = 0;
    dir = std::filesystem::temp_directory_path() /
          ("wrendle_rec_" + std::to_string(getpid()) + "_" + std::to_string(++serial));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "island");
    std::filesystem::create_directories(dir / "cg");
    std::filesystem::create_directories(dir / "dat");
    set_base_dir(dir);
    save_bmp(dir / "cg" / "chip.bmp", Bitmap(16, 1600));
    save_bmp(dir / "cg" / "chip2.bmp", Bitmap(16, 1600));

    set_game_clock(&clock);
    rng().seed(1234);
    Form1.reset();
    Form1.attach(&host);
    my = tmy{};
    map_d.reset_all();
    chip_attr.reset_all();
    chip2_attr.reset_all();
    msg_log.reset_all();
    creative_mode = 0;
    dev_view = 0;
    halt = 0;
    island_load_failed = 0;
    island_list.clear();
    init_job_data();
    init_build_item_tables();
    clear_world();
    for (int k = 0; k < 1000; ++k) {
      name_list[static_cast<size_t>(k)] = "M" + std::to_string(k) + ",男" + std::to_string(k);
      name2_list[static_cast<size_t>(k)] = "F" + std::to_string(k) + ",女" + std::to_string(k);
      profile_e_list[static_cast<size_t>(k)] = "text " + std::to_string(k);
    }
  }
  void TearDown() override {
    set_atomic_write_failure_for_tests(0);
    Form1.attach(nullptr);
    set_game_clock(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // True when the message log holds the text, also where it was wrapped over lines.
  static bool logged(const std::string& part) {
    std::string all;
    for (int i = 40; i >= 0; --i) {
      std::string line = msg_log[i].text;
      if (line.rfind("\u3000", 0) == 0) line = " " + line.substr(3);
      all += line + "\n";
    }
    if (all.find(part) != std::string::npos) return true;
    std::string joined;
    for (char c : all) {
      if (c != '\n') joined += c;
    }
    return joined.find(part) != std::string::npos;
  }
  // The kind whose English catalogue name is the given one; -1 when none.
  static int kind_named(const std::string& name) {
    for (int k = 1; k <= 399; ++k) {
      if (build_table[k].base_name == name) return k;
    }
    return -1;
  }
  // Pictures of every look of a kind, so the map can draw its buildings.
  void write_kind_pictures(int kind) {
    for (const std::string& pic : build_table[kind].pic) {
      if (!pic.empty()) save_bmp(dir / "cg" / pic, Bitmap(16, 16));
    }
  }
  // A playable island called `name`.
  static void start_island(const std::string& name) {
    my.last_island = name;
    my.island_name = name + ".dat";
    my.game_state = 2;
  }

  std::filesystem::path dir;
  FixedClock clock{46000.25};
  HeadlessHost host;
};
