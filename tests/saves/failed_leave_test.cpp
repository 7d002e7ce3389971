// Leaving the island when its save fails: the island stays open and the message
// window says why, the last good file stays as it was, and leaving again once
// the disk or the folder is fixed saves and reaches the title (or closes). The
// window's close request (its close button, Alt+F4, a signal) saves the same way,
// and a second one while the message is up goes without the island.
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>

#include "game/core/core.h"
#include "game/core/surfaces.h"
#include "game/events/requests.h"
#include "game/map/island_file.h"
#include "game/map/island_list.h"
#include "game/map/renderer.h"
#include "game/shell/form.h"
#include "game/sim/town/obj.h"
#include "game/ui/menus/menu.h"
#include "game/ui/panels/message_box.h"
#include "platform/files.h"
#include "tests/support/child.h"
#include "tests/support/harness.h"

namespace {

constexpr const char* island = "Keep";

// One way the player leaves the island, as the player does it.
enum class way { exit_button, escape, quit_game, exit_question };
struct leaving_way {
  const char* name;
  way how;
  bool closes_the_game;  // the exit question closes the window instead of showing the title
};
const leaving_way ways[] = {
    {"the Back to Main menu button", way::exit_button, false},
    {"Esc", way::escape, false},
    {"Quit GAME", way::quit_game, false},
    {"the exit question", way::exit_question, true},
};

// The last good file, read whole (empty when missing).
std::string file_bytes(const fs::path& p) {
  const auto text = read_file(p);
  return text ? *text : std::string();
}

std::string without_spaces(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

// The message window's lines run together: a wrapped reason is found whole.
std::string window_text() {
  std::string all;
  for (const std::string& l : msgbox_lines) all += without_spaces(l);
  return all;
}

bool window_says(const std::string& text) { return window_text().find(without_spaces(text)) != std::string::npos; }

class FailedLeave : public IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    my.last_island = my.island_name = island;
    load_ascii_map({"......", "......", "......"}, 96, 58);
    place_building(kind_named("SMALL HOUSE"), 96, 58);
    show_island(100, 60);
    ASSERT_FALSE(save_island(0).failed());
    good = file_bytes(file());
    ASSERT_FALSE(good.empty());
    // Built since the last good save.
    new_house = place_building(kind_named("BRICK HOUSE"), 100, 58);
    redraw_obj_cells(new_house);
    run_frames(2);
  }
  void TearDown() override {
    set_atomic_write_failure_for_tests(0);
    IslandTest::TearDown();
  }

  fs::path file() const { return path(std::string("island/") + island + ".dat"); }

  // A picture for people; the failing writes would refuse it too.
  void picture_while_saves_fail(const std::string& file) {
    set_atomic_write_failure_for_tests(0);
    write_world_picture(file);
    set_atomic_write_failure_for_tests(1000);
  }

  void confirm(const char* caption) {
    run_frames(2);
    ASSERT_TRUE(click_menu_entry(caption)) << caption;
    run_frames(2);
  }

  void leave_by(way how) {
    switch (how) {
      case way::exit_button:
        mouse_click(canvas_w - 12 + 5, 6);  // the top strip's exit button
        confirm("Back to Main menu");
        return;
      case way::escape:
        press_key(vk::Escape);
        confirm("Back to Main menu");
        return;
      case way::quit_game:
        option_open = 1;
        open_menu(menu_id::option);
        confirm("Quit GAME");
        return;
      case way::exit_question:
        open_menu(menu_id::exit_confirm);
        confirm("Exit Game");
        return;
    }
  }

  // The island kept after a failed leave; what broke, empty when all held.
  std::string check_kept(const std::string& reason, int message = msgbox_action::save_failed) {
    std::ostringstream bad;
    run_frames(3);
    if (my.game_state != 2 || scene < 0) bad << "the title was shown; ";
    if (host.quit_requested()) bad << "the window closed; ";
    if (obj[new_house].name.empty()) bad << "the new house is gone; ";
    if (msgbox_state != 2 || msgbox_id != message) bad << "no message window; ";
    const bool said = my.lang == 1 ? window_says("島を保存できませんでした") : window_says("could not be saved");
    if (!said || !window_says(reason)) bad << "the window says \"" << window_text() << "\"; ";
    if (!log_has(my.lang == 1 ? "島の保存に失敗しました" : "Island save failed")) bad << "nothing logged; ";
    if (file_bytes(file()) != good) bad << "the last good file changed; ";
    return bad.str();
  }

  // Saved and gone to the title (or closed); what broke, empty when all held.
  std::string check_left(bool closes) {
    std::ostringstream bad;
    run_frames(3);
    if (closes && !host.quit_requested()) bad << "the window stayed open; ";
    if (!closes && (my.game_state != 0 || scene >= 0)) bad << "the title was not shown; ";
    if (msgbox_state != 0) bad << "a message window is open; ";
    const std::string saved = file_bytes(file());
    if (saved == good) bad << "the island was not saved; ";
    clear_world();
    std::string why;
    if (!read_island_text(saved, &why)) bad << "the saved file does not read back: " << why << "; ";
    if (obj[new_house].name.empty()) bad << "the saved file lacks the new house; ";
    return bad.str();
  }

  // Leaves by `way` while saves fail with `reason`, closes the message window
  // with OK, fixes the saves and leaves again.
  std::string leave_while_saves_fail(const leaving_way& way, const std::string& reason,
                                     const std::function<void()>& fix) {
    leave_by(way.how);
    std::string bad = check_kept(reason);
    if (!bad.empty()) return "while failing: " + bad;
    if (!click_menu_entry("OK")) return "no OK under the message window";
    run_frames(3);
    if (msgbox_state != 0) return "OK did not close the message window";
    if (my.game_state != 2 || obj[new_house].name.empty()) return "OK lost the island";
    fix();
    leave_by(way.how);
    bad = check_left(way.closes_the_game);
    return bad.empty() ? bad : "once fixed: " + bad;
  }

  // Back in play from the saved file for the next case, with a newer house.
  void back_in_play() {
    ASSERT_TRUE(load_island(std::string(island) + ".dat", 0));
    enter_island();
    show_island(100, 60);
    good = file_bytes(file());
    new_house = place_building(kind_named("BRICK HOUSE"), next_x, 58);
    next_x += 4;
    run_frames(2);
  }

  std::string good;
  int new_house = 0;
  int next_x = 104;  // where back_in_play builds
};

TEST_F(FailedLeave, AFullDiskKeepsTheIslandOpenUntilASaveSucceeds) {
  for (const leaving_way& way : ways) {
    SCOPED_TRACE(way.name);
    set_atomic_write_failure_for_tests(1000);  // the disk stays full until freed
    const std::string bad =
        leave_while_saves_fail(way, "No space left on device", [] { set_atomic_write_failure_for_tests(0); });
    EXPECT_EQ(bad, "");
    if (!bad.empty()) return;
    back_in_play();
  }
}

TEST_F(FailedLeave, TheMessageWindowShowsTheReasonInEnglishAndJapanese) {
  // An event waiting for the player to open it.
  constexpr int waiting = 5;
  event_pending = waiting;
  event_icon = event_icons::idea;
  set_atomic_write_failure_for_tests(1000);
  leave_by(way::exit_button);
  EXPECT_EQ(check_kept("No space left on device"), "");
  picture_while_saves_fail("saves/leave_with_a_full_disk.png");
  EXPECT_TRUE(window_says("Free some space or fix the folder and try again.")) << window_text();
  // The path wraps: the window stays inside the window image.
  EXPECT_LE(surfaces.bmp_pool[pool_slot::message_box].width(), Form1.cg0.width());
  EXPECT_TRUE(click_menu_entry("OK"));
  run_frames(3);
  EXPECT_EQ(msgbox_state, 0);
  EXPECT_EQ(event_pending, waiting) << "OK on the save's window answered the waiting event";
  EXPECT_EQ(event_icon, event_icons::idea);

  my.lang = 1;
  leave_by(way::escape);
  EXPECT_EQ(check_kept("No space left on device"), "");
  EXPECT_TRUE(window_says("空き容量を増やすかフォルダを直してから、もう一度お試しください。")) << window_text();
  picture_while_saves_fail("saves/leave_with_a_full_disk_ja.png");
  EXPECT_FALSE(window_says("もう一度ウィンドウを閉じると")) << "leaving spoke of closing the window";

  // Closing the window says that closing again goes without saving.
  ASSERT_TRUE(click_menu_entry("OK"));
  run_frames(2);
  EXPECT_FALSE(save_island_before_leaving(leaving::window));
  EXPECT_EQ(check_kept("No space left on device", msgbox_action::save_failed_on_close), "");
  EXPECT_TRUE(window_says("もう一度ウィンドウを閉じると、保存せずに終了します。")) << window_text();
}

TEST_F(FailedLeave, AReadOnlyFolderKeepsTheIslandOpenUntilItIsWritable) {
  // Root writes anywhere: the game runs as nobody, who owns the island folder.
  namespace fsys = std::filesystem;
  const uid_t nobody = 65534;
  fsys::permissions(dir, fsys::perms::owner_all | fsys::perms::group_read | fsys::perms::group_exec |
                             fsys::perms::others_read | fsys::perms::others_exec);
  const fs::path folder = path("island");
  for (const leaving_way& way : ways) {
    SCOPED_TRACE(way.name);
    // The last child saved once it could: each way starts from the same good file.
    ASSERT_TRUE(write_file_atomic(file(), good));
    const ChildOutcome out = run_in_child(
        [&] {
          if (::geteuid() == 0 &&
              (::chown(folder.c_str(), nobody, nobody) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            return child_cannot_run;
          if (::chmod(folder.c_str(), 0555) != 0) return child_cannot_run;
          const std::string bad =
              leave_while_saves_fail(way, "Permission denied", [&] { ::chmod(folder.c_str(), 0755); });
          if (bad.empty()) return 0;
          std::cerr << way.name << ": " << bad << "\n";
          return 1;
        },
        120, 1 << 20);
    // The child changed the folder's owner: give it back.
    ASSERT_EQ(::chown(folder.c_str(), ::geteuid(), ::getegid()), 0);
    if (out.kind == ChildOutcome::exited && out.code == child_cannot_run)
      GTEST_SKIP() << "no unprivileged user to play as (setuid to nobody failed)";
    ASSERT_EQ(out.kind, ChildOutcome::exited) << "0 exited, 1 too slow, 2 too big, 3 crashed";
    EXPECT_EQ(out.code, 0) << "see the child's line above";
  }
}

// Counts the island files renamed into place, that is the saves that landed.
class IslandWrites {
 public:
  explicit IslandWrites(const fs::path& folder) : fd_(::inotify_init1(IN_NONBLOCK)) {
    // The temporary's side of each rename keeps the kernel from merging two landings into one.
    if (fd_ >= 0) ::inotify_add_watch(fd_, folder.c_str(), IN_MOVED_FROM | IN_MOVED_TO);
  }
  ~IslandWrites() {
    if (fd_ >= 0) ::close(fd_);
  }
  IslandWrites(const IslandWrites&) = delete;
  IslandWrites& operator=(const IslandWrites&) = delete;
  bool watching() const { return fd_ >= 0; }
  int landed(const std::string& name) {
    alignas(inotify_event) char buf[4096];
    for (ssize_t n; (n = ::read(fd_, buf, sizeof buf)) > 0;) {
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
        if ((e->mask & IN_MOVED_TO) && e->len > 0 && name == e->name) ++landed_;
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
    }
    return landed_;
  }

 private:
  int fd_;
  int landed_ = 0;
};

TEST_F(FailedLeave, ClosingTheWindowWhileSavesFailTellsWhyThenGoesWithTheLastGoodFile) {
  const std::string reason = "No space left on device";
  const std::string again = "Closing the window again closes the game without saving.";
  set_atomic_write_failure_for_tests(1000);
  host.queue_close();
  host.run(Form1);
  ASSERT_FALSE(host.quit_requested()) << "the first close went without the island";
  ASSERT_EQ(check_kept(reason, msgbox_action::save_failed_on_close), "");
  EXPECT_TRUE(window_says(again)) << window_text();
  picture_while_saves_fail("saves/close_with_a_full_disk.png");

  // Once the message is answered, closing tries the save again.
  ASSERT_TRUE(click_menu_entry("OK"));
  run_frames(2);
  ASSERT_EQ(msgbox_state, 0);
  host.queue_close();
  host.run(Form1);
  ASSERT_FALSE(host.quit_requested()) << "a close after OK went without trying the save";
  ASSERT_EQ(check_kept(reason, msgbox_action::save_failed_on_close), "");

  // Closing again while the message is up goes; the last good file stays whole.
  const int idles = host.idle_count();
  host.queue_close();
  host.queue_idle(100);
  host.run(Form1);
  EXPECT_TRUE(host.quit_requested());
  EXPECT_LT(host.idle_count() - idles, 50) << "closing went on running frames";
  EXPECT_TRUE(file_bytes(file()) == good) << "the last good file changed";
  for (const auto& e : fs::directory_iterator(path("island")))
    EXPECT_FALSE(is_atomic_write_temporary(e.path().filename().string())) << e.path();
  std::string why;
  EXPECT_TRUE(read_island_text(file_bytes(file()), &why)) << why;
}

TEST_F(FailedLeave, ClosingWithAWorkingDiskSavesTheIslandOnceAndGoes) {
  struct closing_case {
    const char* name;
    bool by_request;  // else by the exit question
  };
  const closing_case cases[] = {{"the window's close request", true}, {"the exit question", false}};
  for (const closing_case& c : cases) {
    SCOPED_TRACE(c.name);
    IslandWrites writes(path("island"));
    ASSERT_TRUE(writes.watching());
    if (c.by_request) {
      host.queue_close();
      host.run(Form1);
    } else {
      leave_by(way::exit_question);
    }
    EXPECT_TRUE(host.quit_requested());
    EXPECT_EQ(writes.landed(std::string(island) + ".dat"), 1) << "the island was not saved exactly once";
    EXPECT_EQ(check_left(true), "");
    host.run_frames(Form1, 0);  // clears the quit, runs nothing
    back_in_play();
  }
}

TEST_F(FailedLeave, NothingToSaveNeverHoldsThePlayer) {
  struct nothing_case {
    const char* name;
    std::function<void()> set;
  };
  const nothing_case cases[] = {
      {"creative mode", [] { creative_mode = 1; }},
      {"after a refused load", [] { island_load_failed = 1; }},
  };
  for (const nothing_case& c : cases) {
    SCOPED_TRACE(c.name);
    show_island(100, 60);
    c.set();
    set_atomic_write_failure_for_tests(1000);
    leave_by(way::exit_button);
    run_frames(2);
    EXPECT_EQ(my.game_state, 0);
    EXPECT_LT(scene, 0);
    EXPECT_EQ(msgbox_state, 0);
    EXPECT_TRUE(file_bytes(file()) == good);
    set_atomic_write_failure_for_tests(0);
    island_load_failed = 0;
  }
}

}  // namespace
