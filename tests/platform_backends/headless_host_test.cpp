/*
 * Drives HeadlessHost from a script and checks the order in which run and run_frames hand events
 * and idle passes to the game, using a Journal handler that logs each callback as one string.
 * Input is queued with queue_* calls before run. run delivers the script in order and makes one
 * more idle pass once it is empty. run_frames counts idle passes and stops early when the game
 * quits. Other tests read back what the host keeps instead of showing it: window calls, presented
 * images, asked questions, the text input switch, and how idle passes advance a FixedClock
 * installed with set_game_clock.
 */
#include "platform/headless/headless_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"

namespace {

// Writes down everything the window hands to the game, in order.
class Journal : public AppHandler {
 public:
  std::vector<std::string> log;
  bool allow_close = true;
  // Counted down on each idle pass, and the host is told to quit when it reaches zero; the default
  // of -1 only moves away from zero, so it never quits.
  int quit_after_idles = -1;
  HeadlessHost* host = nullptr;

  void on_idle() override {
    log.push_back("idle");
    if (--quit_after_idles == 0 && host) host->quit();
  }
  void on_key(const KeyEvent& e) override {
    log.push_back("key " + std::to_string(e.vk) + (e.down ? " down" : " up") +
                  (e.mods ? " mods" + std::to_string(e.mods) : ""));
  }
  void on_mouse(const MouseEvent& e) override {
    // Both tables are indexed by the enum values, so their order has to follow MouseEvent's kinds
    // and MouseButton's values; a move with no button given logs as L.
    static const char* kinds[] = {"down", "move", "up"};
    static const char* buttons[] = {"L", "R", "M"};
    log.push_back(std::string("mouse ") + kinds[e.kind] + " " + buttons[static_cast<int>(e.button)] + " " +
                  std::to_string(e.x) + "," + std::to_string(e.y));
  }
  void on_text_input(const std::string& s) override { log.push_back("text " + s); }
  bool on_close_request() override {
    log.push_back("close?");
    return allow_close;
  }
};

using Log = std::vector<std::string>;

TEST(HeadlessHost, ScriptedEventsReachTheGameBetweenIdlePasses) {
  HeadlessHost host;
  Journal app;
  // ModShift logs as mods1; the key up passes no mods, so nothing is appended to it.
  host.queue_key(vk::Space, true, ModShift);
  host.queue_key(vk::Space, false);
  host.queue_idle(2);
  // queue_click yields both a press and a release at the same point, as the log shows.
  host.queue_click(120, 45, MouseButton::Right);
  host.queue_mouse(MouseEvent::Move, 7, 8);
  host.queue_text("島の名前");
  host.run(app);
  EXPECT_EQ(app.log, (Log{"key 32 down mods1", "key 32 up", "idle", "idle", "mouse down R 120,45", "mouse up R 120,45",
                          "mouse move L 7,8", "text 島の名前", "idle"}));
  EXPECT_TRUE(host.script_empty());
  // The two queued idles plus the closing pass that run makes once the script is empty.
  EXPECT_EQ(host.idle_count(), 3);
}

TEST(HeadlessHost, CloseRequestEndsTheLoopOnlyWhenTheGameAgrees) {
  {
    HeadlessHost host;
    Journal app;
    host.queue_close();
    host.queue_key('A');
    host.run(app);
    EXPECT_EQ(app.log, (Log{"close?"}));  // nothing after an accepted close, not even an idle pass
    EXPECT_FALSE(host.script_empty());
  }
  {
    HeadlessHost host;
    Journal app;
    app.allow_close = false;
    host.queue_close();
    host.queue_idle(1);
    host.queue_key('A');
    host.run(app);
    EXPECT_EQ(app.log, (Log{"close?", "idle", "key 65 down", "idle"}));
  }
}

TEST(HeadlessHost, RunFramesCountsPassesAndStopsAtQuit) {
  HeadlessHost host;
  Journal app;
  app.host = &host;
  host.queue_key('W');
  // The key comes before the first idle pass and is not one of the four frames.
  host.run_frames(app, 4);
  EXPECT_EQ(app.log, (Log{"key 87 down", "idle", "idle", "idle", "idle"}));

  app.log.clear();
  app.quit_after_idles = 2;
  host.run_frames(app, 10);
  // quit_after_idles reaches zero on the second pass, and run_frames stops there instead of making
  // all 10.
  EXPECT_EQ(app.log.size(), 2u);
  EXPECT_TRUE(host.quit_requested());
}

TEST(HeadlessHost, ScriptedCallsRunAtTheirPlaceInTheScript) {
  HeadlessHost host;
  Journal app;
  host.queue_idle(1);
  host.queue_call([&] { app.log.push_back("test"); });
  host.queue_key(vk::F4);
  host.run(app);
  EXPECT_EQ(app.log, (Log{"idle", "test", "key 115 down", "idle"}));
}

TEST(HeadlessHost, IdlePassesAdvanceAnInstalledFixedClock) {
  // The clock starts at day 45000 and 1000 ms; each idle pass sleeps 1 ms by default, so 40 passes
  // give 1040, and two 5 ms passes then give 1050.
  FixedClock clock(45000.0, 1000);
  set_game_clock(&clock);
  HeadlessHost host;
  Journal app;
  host.run_frames(app, 40);
  EXPECT_EQ(clock.ms(), 1040u);
  host.set_idle_sleep_ms(5);
  host.run_frames(app, 2);
  EXPECT_EQ(clock.ms(), 1050u);
  // now_days moves by the 50 ms slept since the start, as a fraction of the 86,400,000 ms in a
  // day.
  EXPECT_NEAR(clock.now_days(), 45000.0 + 50.0 / 86400000.0, 1e-9);
  set_game_clock(nullptr);
}

// The loop's own sleep is what lets a game paced on the clock make progress.
TEST(HeadlessHost, FramePacedOnTheClockRunsAtItsRate) {
  FixedClock clock;
  set_game_clock(&clock);
  struct Paced : AppHandler {
    uint64_t next = 0;
    int frames = 0;
    void on_idle() override {
      const uint64_t now = game_clock().ms();
      if (now >= next) {
        next = now + 33;
        ++frames;
      }
    }
  } app;
  HeadlessHost host;
  // At 1 ms a pass, 330 passes cover 330 ms of game clock, and one frame every 33 ms makes 10 of
  // them.
  host.run_frames(app, 330);
  EXPECT_EQ(app.frames, 10);
  set_game_clock(nullptr);
}

TEST(HeadlessHost, WindowCallsAndPresentedImageAreKept) {
  HeadlessHost host;
  host.set_desktop_size({1366, 768});
  EXPECT_EQ(host.desktop_size().w, 1366);
  EXPECT_EQ(host.desktop_size().h, 768);
  // A zero width is refused and leaves no window behind.
  EXPECT_FALSE(host.set_window({0, 480}, "bad", false));
  EXPECT_FALSE(host.has_window());
  ASSERT_TRUE(host.set_window({800, 480}, "ver299 Tidewick", false));
  ASSERT_TRUE(host.set_window({1366, 768}, "ver299 Tidewick", true));
  ASSERT_EQ(host.window_calls().size(), 2u);
  EXPECT_EQ(host.window_calls()[0].client.w, 800);
  EXPECT_FALSE(host.window_calls()[0].borderless);
  EXPECT_TRUE(host.window().borderless);
  EXPECT_EQ(host.window().caption, "ver299 Tidewick");

  Bitmap frame(8, 4, colors::navy);
  frame.set_pixel(3, 2, colors::yellow);
  host.present(frame);
  frame.fill(colors::black);  // the host keeps its own copy
  EXPECT_EQ(host.present_count(), 1);
  ASSERT_EQ(host.last_image().width(), 8);
  EXPECT_EQ(host.last_image().pixel(3, 2), colors::yellow);
  EXPECT_EQ(host.last_image().pixel(0, 0), colors::navy);
}

TEST(HeadlessHost, QuestionsTakeScriptedAnswersThenTheDefault) {
  HeadlessHost host;
  host.queue_answer(true);
  host.queue_answer(false);
  EXPECT_TRUE(host.ask_yes_no("t", "first", {}));
  EXPECT_FALSE(host.ask_yes_no("t", "second", {}));
  // With the queued answers used up, default_answer answers, and it is false until set.
  EXPECT_FALSE(host.ask_yes_no("t", "third", {}));
  host.default_answer = true;
  EXPECT_TRUE(host.ask_yes_no("t", "fourth", {}));
  ASSERT_EQ(host.questions().size(), 4u);
  EXPECT_EQ(host.questions()[1].text, "second");
  EXPECT_TRUE(host.questions()[3].answer);
}

TEST(HeadlessHost, TextInputSwitchIsVisible) {
  HeadlessHost host;
  EXPECT_FALSE(host.text_input_active());
  host.start_text_input();
  EXPECT_TRUE(host.text_input_active());
  host.stop_text_input();
  EXPECT_FALSE(host.text_input_active());
}

}  // namespace
