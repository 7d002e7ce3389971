// Frame pacing, the frame counter, the frames-per-second count and the per-frame
// sound guard, driven by a fixed clock.
#include "tests/shell/shell_fixture.h"

using FrameTest = ShellTest;

namespace {
// Runs loop passes (each sleeps 1 ms on the fixed clock) for about ms milliseconds.
void run_for_ms(int ms) {
  for (int i = 0; i < ms; ++i) Form1.DXTimer1Timer();
}
}  // namespace

TEST_F(FrameTest, ThirtyFramesASecondWithoutCatchUp) {
  Form1.FormCreate();
  run_for_ms(1000);
  // One frame every 34 ms of 1 ms steps: 30 in the first second.
  EXPECT_GE(frame_no, 29);
  EXPECT_LE(frame_no, 30);

  // A frame that took 100 ms: the next one still waits a whole interval.
  const int before = frame_no;
  clock.advance_ms(100);
  Form1.DXTimer1Timer();
  EXPECT_EQ(frame_no, before + 1);
  run_for_ms(32);
  EXPECT_EQ(frame_no, before + 1);
  run_for_ms(3);
  EXPECT_EQ(frame_no, before + 2);
}

TEST_F(FrameTest, FramesPerSecondIsCountedEachSecond) {
  Form1.FormCreate();
  run_for_ms(2100);
  EXPECT_GE(my.fps, 29);
  EXPECT_LE(my.fps, 30);
  EXPECT_EQ(fps_text, "Fps" + std::to_string(my.fps));
}

TEST_F(FrameTest, FrameCounterWrapsAfter99999) {
  Form1.FormCreate();
  frame_no = 99998;
  step_frame();
  EXPECT_EQ(frame_no, 99999);
  step_frame();
  EXPECT_EQ(frame_no, 0);
}

TEST_F(FrameTest, SameSoundPlaysOncePerFrame) {
  Form1.FormCreate();
  run_for_ms(40);
  host.recorded_sound().clear_calls();
  play_se("tree_down.wav");
  play_se("tree_down.wav");
  EXPECT_EQ(sounds().size(), 1u);
  // Another name in between lets it play again.
  play_se("axe.wav");
  play_se("tree_down.wav");
  EXPECT_EQ(sounds().size(), 3u);
  // The next frame clears the guard.
  play_se("tree_down.wav");
  EXPECT_EQ(sounds().size(), 3u);
  run_for_ms(40);
  play_se("tree_down.wav");
  EXPECT_EQ(sounds().size(), 4u);
}

TEST_F(FrameTest, BackBufferIsShownOnceAnIslandIsPlayed) {
  Form1.FormCreate();
  my.game_state = 2;
  scene = -1;  // nothing composed over the back buffer
  Form1.cg.fill(rgb(1, 2, 3));
  run_for_ms(40);
  const Bitmap& shown = host.last_image();
  EXPECT_EQ(shown.pixel(0, 0), rgb(1, 2, 3));
  EXPECT_EQ(shown.pixel(window_w - 1, window_h - 1), rgb(1, 2, 3));
}

TEST_F(FrameTest, GlowOverlayIsOredOverTheWindow) {
  Form1.FormCreate();
  my.game_state = 2;
  scene = -1;
  Form1.cg.fill(rgb(0x10, 0, 0));
  Form1.bak2.fill(colors::black);
  Form1.bak2.set_pixel(0, 0, rgb(0, 0x20, 0));
  bak2_on = 1;
  run_for_ms(40);
  EXPECT_EQ(host.last_image().pixel(0, 0), rgb(0x10, 0x20, 0));
  EXPECT_EQ(host.last_image().pixel(window_w - 1, 0), rgb(0x10, 0, 0));
}
