/*
 * Sets up and tears down the game fixture and provides its helpers. SetUp makes a temporary
 * folder, installs the fixed clock, attaches the headless host to Form1, resets the world and
 * routes the watch callbacks into recorded lists. TearDown undoes each of these global changes.
 * The helpers drive the window through its own handlers (start-up, frames, mouse, keys, menu
 * clicks) and read back what it produced: pictures, sounds, log lines and table-guard reports.
 * start_window must come before show_island and run_frames, which assert that cg0 is not empty.
 */
#include "tests/support/game_test.h"

#include <cmath>
#include <cstdlib>
#include <iostream>

#include "game/core/core.h"
#include "game/core/watch.h"
#include "game/map/cells.h"
#include "game/map/autotiles.h"
#include "game/map/chips.h"
#include "game/map/island_file.h"
#include "game/map/renderer.h"
#include "game/map/world_view.h"
#include "game/shell/form.h"
#include "game/ui/menus/menu.h"
#include "game/ui/ui.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/table.h"
#include "tests/support/picture.h"

namespace {

constexpr double ms_per_day = 86400000.0;

// The chip and autotile pictures cut from the sheets outlive the window's reset.
void forget_chip_pictures() {
  chip_pic.reset_all();
  chip2_pic.reset_all();
  for (AutoPool* pool : {&auto_road_pic, &auto_hill_pic, &auto_sea_pic, &auto_road2_pic, &auto_road3_pic,
                         &auto_rail_pic})
    pool->fill(Bitmap());
}

std::string test_label() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // Gives "Suite_Name", or "test" when no test is running.
  return info ? std::string(info->test_suite_name()) + "_" + info->name() : std::string("test");
}

}  // namespace

void GameTest::SetUp() {
  folder_ = std::make_unique<GameFolder>(test_label());
  dir = folder_->dir();
  // Installed before the window or world can read the time.
  set_game_clock(&clock);
  Form1.reset();
  host.set_idle_sleep_ms(0);
  Form1.attach(&host);
  reset_world(ground, seed);
  // These callbacks capture this; TearDown clears call_watch before the fixture's lists go away.
  call_watch.effect = [this](int x, int y, int kind, const std::string& text) {
    effects_.push_back({x, y, kind, text});
  };
  call_watch.screen_effect = [this](int x, int y, int kind, const std::string& text) {
    screen_effects_.push_back({x, y, kind, text});
  };
  call_watch.fire_roll = [this](int obj, int odds) { fire_rolls_.push_back({obj, odds}); };
  call_watch.message = [this](const std::string& text) { messages_.push_back(text); };
}

void GameTest::record_table_reports() {
  // Captures this; TearDown removes the reporter.
  table_detail::set_out_of_range_reporter([this](const char* what, int index, int first, int last) {
    table_reports.push_back(std::string(what) + " index " + std::to_string(index) + " outside " +
                            std::to_string(first) + ".." + std::to_string(last));
  });
}

void GameTest::TearDown() {
  // Cleared first, so no callback reaches the recorded lists while the rest is torn down.
  call_watch = CallWatch{};
  Form1.attach(nullptr);
  Form1.reset();
  forget_chip_pictures();
  reset_world();
  table_detail::set_out_of_range_reporter(nullptr);
  set_atomic_write_failure_for_tests(0);
  // Removes a variable a test may have set.
  unsetenv("WRENDLE_DEV_CODE");
  set_game_clock(nullptr);
  // Last, because its destructor waits for background writes and restores the base folder after
  // the window and world have stopped using it.
  folder_.reset();
}

void GameTest::write_bmp(const std::string& name, int w, int h, Color c) {
  ASSERT_TRUE(folder_->write_bmp(name, w, h, c)) << name;
}

void GameTest::write_bmp(const std::string& name, const Bitmap& b) { ASSERT_TRUE(folder_->write_bmp(name, b)) << name; }

void GameTest::write_jpg(const std::string& name, int w, int h, Color c) {
  ASSERT_TRUE(folder_->write_jpg(name, w, h, c)) << name;
}

void GameTest::write_text(const std::string& relative, const std::vector<std::string>& lines) {
  ASSERT_TRUE(folder_->write_text(relative, lines)) << relative;
}

void GameTest::write_start_pictures() { ASSERT_TRUE(folder_->write_start_pictures()); }

void GameTest::use_stand_ins() {
  ASSERT_TRUE(folder_->link_stand_ins()) << "no generated pictures in " << stand_in_asset_dir() / "cg"
                                         << " (build the assets target)";
}

void GameTest::start_window(Pictures pictures) {
  if (pictures == Pictures::stand_ins) {
    use_stand_ins();
    // The map image starts as a black picture of the whole map; made in memory
    // below rather than read from its 18 MB file.
    write_bmp("empty.bmp", 1, 1, colors::black);
  } else {
    write_start_pictures();
  }
  // An ASSERT inside a helper returns only from that helper, so its failure is checked here.
  if (HasFatalFailure()) return;
  host.set_desktop_size({1024, 600});  // screen mode 0: the back buffer shown 1:1
  Form1.FormCreate();
  // A nonzero halt means the start-up gave up.
  ASSERT_EQ(halt, 0) << "the window did not start";
  map_image() = Bitmap(world_w, world_h);
  // A first start clears the world: lay the fixture's ground again.
  reset_map(ground);
  // An empty script and a reseed make later draws follow the fixture's seed rather than the wall
  // clock the start-up used.
  rng().script({});
  rng().seed(seed);
  forget_sounds();
}

void GameTest::show_island(int cx, int cy, int zoom) {
  // The start-up clears the world, so building the island before it would be lost.
  ASSERT_FALSE(Form1.cg0.empty()) << "start_window() before building the island: the start-up clears the world";
  my.game_state = 2;
  scene = 0;
  // Raised to at least 1.
  if (my.season < 1) my.season = 1;
  menu_no = menu_id::none;
  load_chip_sets(0);
  make_auto_chips();
  redraw_map();
  look_at(cx, cy, zoom);
}

void GameTest::look_at(int cx, int cy, int zoom) { place_camera(cx, cy, zoom); }

void GameTest::run_frames(int n) {
  ASSERT_FALSE(Form1.cg0.empty()) << "start_window() before running frames";
  for (int i = 0; i < n; ++i) {
    ASSERT_EQ(halt, 0) << "the window stopped";
    // Each loop pass sleeps 1 ms, then runs the frame once the clock is past its
    // due time: bring the clock to just short of that.
    const double due_ms = next_frame_time * ms_per_day + 0.01;
    // Example: with due_ms 1000.01 and the clock at 900 ms, wait_ms is 99.01. The clock advances
    // 99 ms and is then set to exactly 999.01 ms. A negative wait leaves the clock alone.
    const double wait_ms = due_ms - 1.0 - clock.now_days() * ms_per_day;
    if (wait_ms > 0) {
      clock.advance_ms(static_cast<int64_t>(wait_ms));
      // Needed because the integer cast above drops the fraction.
      clock.set_days((due_ms - 1.0) / ms_per_day);
    }
    const int shown = host.present_count();
    Form1.DXTimer1Timer();
    // Each call must present exactly one picture; otherwise the frame was skipped as not yet due.
    ASSERT_EQ(host.present_count(), shown + 1) << "frame " << i << " did not run";
  }
}

void GameTest::mouse_to(int x, int y) { Form1.on_mouse(MouseEvent{MouseEvent::Move, MouseButton::Left, x, y, 0}); }

void GameTest::mouse_click(int x, int y, MouseButton button) {
  Form1.on_mouse(MouseEvent{MouseEvent::Down, button, x, y, 0});
  Form1.on_mouse(MouseEvent{MouseEvent::Up, button, x, y, 0});
}

void GameTest::press_key(int vk) {
  Form1.on_key(KeyEvent{vk, true, 0});
  Form1.on_key(KeyEvent{vk, false, 0});
}

bool GameTest::click_menu_entry(const std::string& caption) {
  for (int k = 0; k < menu_entry_last; ++k) {
    const tmenu& e = menu_table[k];
    // Only entries with visible == 1 count. The English caption is compared, or caption when
    // caption_en is empty.
    if (e.visible != 1 || (e.caption_en.empty() ? e.caption : e.caption_en) != caption) continue;
    // Positions are already laid out, while sizes go through menu_scaled before the centre is
    // taken.
    mouse_click(e.to_x + menu_scaled(e.w) / 2, e.to_y + menu_scaled(e.h) / 2);
    return true;
  }
  return false;
}

fs::path GameTest::write_world_picture(const fs::path& file, View view) {
  const Bitmap* picture = &Form1.cg0;
  // Before anything is presented, the window view falls back to cg0.
  if (view == View::window && host.present_count() > 0) picture = &host.last_image();
  if (view == View::back_buffer) picture = &Form1.cg;
  if (view == View::map) picture = &map_image();
  if (picture->empty()) {
    ADD_FAILURE() << "nothing drawn yet for " << file;
    return {};
  }
  const fs::path out = write_picture_file(file, *picture);
  EXPECT_FALSE(out.empty()) << "could not write " << file;
  if (!out.empty()) {
    std::cout << "[  PICTURE ] " << out.string() << "\n";
    // Also records the path as a property of the test in gtest's results.
    RecordProperty("picture", out.string());
  }
  return out;
}

bool GameTest::heard(const std::string& name) {
  for (const auto& s : sounds())
    if (s == name) return true;
  return false;
}

std::vector<std::string> GameTest::log_texts() const {
  std::vector<std::string> out;
  for (int i = msg_log.first; i <= msg_log.last; ++i)
    if (!msg_log[i].text.empty()) out.push_back(msg_log[i].text);
  return out;
}

bool GameTest::log_has(const std::string& part) const {
  // Oldest first, as the lines read on screen; a wrapped line goes on after an
  // ideographic space.
  std::string all;
  // Walks from last down to first so the text reads oldest first. The ideographic space takes
  // three bytes in UTF-8, so substr(3) swaps it for one ASCII space.
  for (int i = msg_log.last; i >= msg_log.first; --i) {
    std::string line = msg_log[i].text;
    if (line.rfind("\u3000", 0) == 0) line = " " + line.substr(3);
    all += line + "\n";
  }
  if (all.find(part) != std::string::npos) return true;
  std::string joined;
  for (char c : all)
    if (c != '\n') joined += c;
  return joined.find(part) != std::string::npos;
}

void GameTest::script_draws(std::deque<int> draws) { rng().script(std::move(draws)); }

std::vector<int> GameTest::effect_kinds() const {
  std::vector<int> kinds;
  for (const EffectCall& e : effects_) kinds.push_back(e.kind);
  return kinds;
}

bool IslandTest::load_regression_town() {
  // Copied from the repository into the temporary folder's island/.
  const auto kept = read_file(repository_dir() / "tests/regression/expected/island.dat");
  if (!kept) {
    ADD_FAILURE() << "the regression island is missing";
    return false;
  }
  if (!write_file_atomic(path("island/Town.dat"), *kept)) {
    ADD_FAILURE() << "the regression island could not be copied";
    return false;
  }
  my.last_island = "Town";
  if (!load_island("Town.dat", 0)) {
    ADD_FAILURE() << "the regression island does not load";
    return false;
  }
  return true;
}
