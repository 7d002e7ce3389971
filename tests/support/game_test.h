#pragma once
// The game fixture: a fresh world (reset_world) in a temporary game folder, a
// fixed clock, a seeded generator, and the headless host attached to the window
// with its recording sound devices. A test builds its island, starts the window,
// runs frames and looks at what the player would see and hear.
//
//   reset by SetUp:   the world ('.' ground), Form1, the folder, the clock
//   start_window():   the window's start-up (FormCreate) on stand-in pictures
//   show_island(x,y): the island in play, its map drawn, the camera on a cell
//   run_frames(n):    n real frames, the clock 33.3 ms further each
//   write_world_picture("name.png"): what the player sees, for a developer
//
// TearDown puts every global back (also when an assertion failed) and removes
// the folder.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/core/images.h"
#include "platform/clock.h"
#include "platform/headless/headless_host.h"
#include "tests/support/folder.h"
#include "tests/support/world.h"

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // --- the game folder -------------------------------------------------------
  fs::path path(const std::string& relative) const { return dir / relative; }
  // Files in cg/ (pictures) or anywhere (text); a failed write fails the test.
  void write_bmp(const std::string& name, int w, int h, Color c);
  void write_bmp(const std::string& name, const Bitmap& b);
  void write_jpg(const std::string& name, int w, int h, Color c);
  void write_text(const std::string& relative, const std::vector<std::string>& lines);
  // Single-colour pictures for every file the window loads at start-up.
  void write_start_pictures();
  // The generated stand-in pictures, sounds and lists (links into the build).
  void use_stand_ins();
  // Runs f (which must be safe to repeat) until it asks for no missing picture,
  // writing a small green picture for every one it asks for.
  template <class F>
  void provide_pictures(F f);

  // --- the window and the island ----------------------------------------------
  enum class Pictures { stand_ins, plain };
  // The window's start-up (FormCreate) as on a first run, on stand-in pictures
  // (or the plain start pictures), in an 800 x 480 window (screen mode 0: the
  // back buffer shown 1:1). The start-up reads the profile and name lists and
  // clears the world, so start the window before building the island; the
  // fixture's ground is laid again, the generator seeded again (start-up seeds it
  // from the wall clock) and the start-up sounds forgotten. Fails the test when
  // the start-up fails.
  void start_window(Pictures pictures = Pictures::stand_ins);
  // The current world in play as the player sees it: the window started if it
  // was not, the game state playing with no menu open, the chip pictures cut,
  // the whole map drawn, and the camera settled on cell (cx, cy) at `zoom`.
  void show_island(int cx = 100, int cy = 60, int zoom = 32);
  // The camera settled on cell (cx, cy) at `zoom` (cell size in canvas pixels).
  void look_at(int cx, int cy, int zoom = 32);
  // Runs n real frames of the window (the idle loop's frame), moving the clock
  // 33.3 ms a frame.
  void run_frames(int n = 1);

  // --- the player's hands: input through the window's own event handlers --------
  // Positions are pixels of the window image (the 800 x 480 back buffer here).
  void mouse_to(int x, int y);
  void mouse_click(int x, int y, MouseButton button = MouseButton::Left);  // down, then up
  void press_key(int vk);                                             // down, then up
  // Clicks the middle of the laid-out entry of the open menu whose English caption
  // is `caption`; false (and nothing clicked) when the menu shows none.
  bool click_menu_entry(const std::string& caption);

  // --- pictures for people -----------------------------------------------------
  enum class View {
    window,       // the window image as last presented (1280 x 720)
    back_buffer,  // the composed world view (800 x 480)
    map,          // the whole map image (3200 x 1920)
  };
  // Writes the view as PNG (".png") or BMP; a relative path lands in the build
  // folder's test_pictures/. Returns the path written (and prints it).
  fs::path write_world_picture(const fs::path& file, View view = View::window);

  // --- what the player hears and reads ----------------------------------------
  std::vector<std::string> sounds() { return host.recorded_sound().played_names(); }
  bool heard(const std::string& name);
  void forget_sounds() { host.recorded_sound().clear_calls(); }
  // Message log lines, newest first.
  std::vector<std::string> log_texts() const;
  // True when the log holds the text, also where the log wrapped it over lines.
  bool log_has(const std::string& part) const;
  // Every line added to the log since SetUp, oldest first, unwrapped, in the
  // player's language (the log itself keeps only the newest 41).
  const std::vector<std::string>& messages() const { return messages_; }

  // --- effects started and fire rolls (game/core/watch.h) ------------------------
  struct EffectCall {
    int x = 0, y = 0, kind = 0;
    std::string text;
  };
  struct FireRoll {
    int obj = 0, odds = 0;
  };
  // Every add_effect, add_screen_effect and roll_fire call since SetUp (or
  // forget_calls), in order.
  const std::vector<EffectCall>& effects() const { return effects_; }
  const std::vector<EffectCall>& screen_effects() const { return screen_effects_; }
  const std::vector<FireRoll>& fire_rolls() const { return fire_rolls_; }
  // The kinds of the effects started with add_effect, in order.
  std::vector<int> effect_kinds() const;
  void forget_calls() {
    effects_.clear();
    screen_effects_.clear();
    fire_rolls_.clear();
  }

  // --- the table guard -----------------------------------------------------------
  // From now on every index a table is used at outside its ends (the first of
  // each table since it was last reset whole) is kept in table_reports, as
  // "<table> index <i> outside <first>..<last>", instead of going to stderr.
  void record_table_reports();
  std::vector<std::string> table_reports;

  // --- randomness ---------------------------------------------------------------
  // The next random(n) draws come from this list (then the seeded sequence goes on).
  void script_draws(std::deque<int> draws);

  // Set these in a fixture's constructor to change what SetUp lays down.
  char ground = '.';
  uint32_t seed = default_test_seed;

  FixedClock clock{46000.5};
  HeadlessHost host;
  fs::path dir;  // the game folder

 private:
  std::unique_ptr<GameFolder> folder_;
  std::vector<EffectCall> effects_;
  std::vector<EffectCall> screen_effects_;
  std::vector<FireRoll> fire_rolls_;
  std::vector<std::string> messages_;
};

template <class F>
void GameTest::provide_pictures(F f) {
  for (int tries = 0; tries < 100; ++tries) {
    try {
      f();
      return;
    } catch (const PictureLoadError& e) {
      const std::string what = e.what();  // "cg/<name>: <reason>"
      write_bmp(what.substr(3, what.find(':') - 3), 16, 16, colors::green);
    }
  }
  ADD_FAILURE() << "still asking for pictures after 100 tries";
}

// GameTest with the window already started on the stand-in pictures: build the
// island, show_island(), run frames, look.
class IslandTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    start_window();
  }
  // The seeded regression run's saved year, put in the island folder as
  // "Town.dat" and loaded as LOAD does. False (a failure added) when it is
  // missing or refused.
  bool load_regression_town();
};
