#pragma once
// A fresh game window over a temporary data folder, a fixed clock and the
// headless host with its recording sound devices.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/shell/shell.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/headless/headless_host.h"
#include "platform/image_io.h"
#include "platform/random.h"

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dir_ = fs::temp_directory_path() / ("wrendle_shell_" + std::to_string(getpid()) + "_" + name);
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "cg");
    fs::create_directories(dir_ / "dat");
    set_base_dir(dir_);
    set_game_clock(&clock_);
    Form1.reset();
    my = tmy{};
    rng().seed(12345);
    host_.set_idle_sleep_ms(0);
    Form1.attach(&host_);
    write_start_pictures();
  }

  void TearDown() override {
    Form1.attach(nullptr);
    Form1.reset();
    my = tmy{};
    set_game_clock(nullptr);
    set_atomic_write_failure_for_tests(0);
    unsetenv("WRENDLE_DEV_CODE");
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  fs::path path(const std::string& rel) const { return dir_ / rel; }

  void write_bmp(const std::string& name, int w, int h, Color c) {
    Bitmap b(w, h, c);
    ASSERT_TRUE(save_bmp(dir_ / "cg" / name, b)) << name;
  }
  void write_bmp(const std::string& name, const Bitmap& b) { ASSERT_TRUE(save_bmp(dir_ / "cg" / name, b)) << name; }
  void write_jpg(const std::string& name, int w, int h, Color c) {
    Bitmap b(w, h, c);
    ASSERT_TRUE(save_jpeg(dir_ / "cg" / name, b, 95)) << name;
  }
  void write_text(const std::string& rel, const std::vector<std::string>& lines) {
    fs::create_directories((dir_ / rel).parent_path());
    ASSERT_TRUE(write_lines_atomic(dir_ / rel, lines));
  }

  // Every picture the window loads at start-up.
  void write_start_pictures() {
    write_bmp("title.bmp", 32, 32, rgb(10, 20, 30));
    write_bmp("0.bmp", 32, 32, colors::black);
    write_bmp("title_2nd.bmp", 80, 48, rgb(0, 90, 160));
    write_bmp("chip.bmp", 16, 1600, rgb(40, 160, 40));
    write_bmp("chip2.bmp", 16, 1600, rgb(255, 0, 255));
    write_bmp("empty.bmp", 64, 64, colors::black);
    for (const char* f : {"bar.bmp", "bar2.bmp", "cat01.bmp", "verup.bmp", "menu100.bmp", "menu100a.bmp"})
      write_bmp(f, 16, 16, colors::gray);
    for (const char* f : {"auto_road.bmp", "auto_hill.bmp", "auto_sea.bmp", "auto_road2.bmp", "auto_road3.bmp",
                          "auto_rail.bmp"})
      write_bmp(f, 32, 48, colors::teal);
  }

  // A profile file with every line; `edit` changes lines (1-based) first.
  std::vector<std::string> default_profile_lines() {
    tmy saved = my;
    my = tmy{};
    my.se_volume = -1000;
    auto lines = profile_to_lines();
    my = saved;
    return lines;
  }

  // Runs f (which must be safe to repeat) until it asks for no missing picture,
  // giving it a small picture for every one it asks for.
  template <class F>
  void provide_pictures(F f) {
    for (int tries = 0; tries < 100; ++tries) {
      try {
        f();
        return;
      } catch (const PictureLoadError& e) {
        const std::string what = e.what();
        write_bmp(what.substr(3, what.find(':') - 3), 16, 16, colors::green);
      }
    }
  }

  std::vector<std::string> log_texts() const {
    std::vector<std::string> out;
    for (int i = 0; i <= 40; ++i)
      if (!msg_log[i].text.empty()) out.push_back(msg_log[i].text);
    return out;
  }
  bool log_has(const std::string& part) const {
    for (const auto& t : log_texts())
      if (t.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> sounds() { return host_.recorded_sound().played_names(); }

  FixedClock clock_{46000.5};
  HeadlessHost host_;
  fs::path dir_;
};
