// Sound effects, looped ambience and music, as the player would hear them.
#include "tests/shell/shell_fixture.h"

namespace {
// Helpers that read back what the host's recording sound and music devices received.
class SoundTest : public ShellTest {
 protected:
  RecordingSoundDevice& se() { return host.recorded_sound(); }
  RecordingMusicDevice& music() { return host.recorded_music(); }
  // Returns a default SoundCall when nothing was played, so the checks fail on values instead of
  // on an empty list.
  SoundCall last_play() {
    auto p = se().plays();
    return p.empty() ? SoundCall{} : p.back();
  }
  int play_count(const std::string& name) {
    int n = 0;
    for (const auto& s : se().played_names())
      if (s == name) ++n;
    return n;
  }
  int stops() {
    int n = 0;
    for (const auto& c : se().calls())
      if (c.kind == SoundCall::Stop) ++n;
    return n;
  }
  // Resets the per-frame sound record (se_last, se_last_hold) so each case starts as on a fresh
  // frame.
  void next_frame() {
    se_last.clear();
    se_last_hold = 0;
  }
};
}  // namespace

// draws are random values scripted for the call to consume; pop.wav at -9500 and pop2.wav at 300
// end at -9000 and 0, the lowest and highest volumes these cases reach.
TEST_F(SoundTest, EffectVolumeRules) {
  const struct {
    int master;
    const char* name;
    std::deque<int> draws;
    int volume;
  } cases[] = {
      {-1000, "click_c1.wav", {}, -1000},
      {0, "walk1.wav", {}, -700},
      {-8500, "walk.wav", {}, -9000},
      {-1000, "bullet_after.wav", {500}, -1700},
      {0, "bullet_after2.wav", {0}, -200},
      {-9500, "pop.wav", {}, -9000},
      {300, "pop2.wav", {}, 0},
  };
  for (const auto& c : cases) {
    next_frame();
    my.se_volume = c.master;
    rng().script(c.draws);
    play_se(c.name);
    SoundCall p = last_play();
    // The path is dat/ plus the name under the game folder; a plain effect is centred and not
    // looped.
    EXPECT_EQ(p.path, game_path(std::string("dat/") + c.name).string()) << c.name;
    EXPECT_EQ(p.volume, c.volume) << c.name;
    EXPECT_EQ(p.pan, 0);
    EXPECT_FALSE(p.loop);
  }
}

// Listener at (1000, 1000) and the sound at (1060, 1080): √(60² + 80²) = 100, giving 500 below the
// master volume and pan 300 to the right.
TEST_F(SoundTest, PositionalVolumeAndPan) {
  my.se_volume = -1000;
  my.x = 1000, my.y = 1000;
  play_se_at("hit.wav", 1060, 1080);  // distance 100
  EXPECT_EQ(last_play().volume, -1500);
  EXPECT_EQ(last_play().pan, 300);
  next_frame();
  // 2000 away the volume bottoms at -9000 and the pan reaches ±9000, with the sign following the
  // side.
  play_se_at("hit.wav", 3000, 1000);
  EXPECT_EQ(last_play().volume, -9000);
  EXPECT_EQ(last_play().pan, 9000);
  next_frame();
  play_se_at("hit.wav", -3000, 1000);
  EXPECT_EQ(last_play().pan, -9000);
}

// Frequencies depend on name, game_speed, a scripted draw and msgbox_state: cow.wav at speed 2
// with draw 0 gives 30000, but 15000 while msgbox_state is 2.
TEST_F(SoundTest, PitchedSoundsByNameAndSpeed) {
  my.se_volume = 0;
  const struct {
    const char* name;
    int speed;
    int msgbox;
    std::deque<int> draws;
    int frequency;
  } cases[] = {
      {"misail.wav", 0, 0, {}, 22000},
      {"misail_fly.wav", 3, 0, {}, 66000},
      {"niwa.wav", 0, 0, {0}, 30000},
      {"yagi.wav", 1, 0, {10000}, 48000},
      {"cow.wav", 2, 0, {0}, 30000},
      {"cow.wav", 2, 2, {0}, 15000},
      // Three times 59999 is more than the device plays: clamped to its top rate.
      {"piyo.wav", 3, 0, {29999}, 100000},
  };
  for (const auto& c : cases) {
    next_frame();
    game_speed = c.speed;
    msgbox_state = c.msgbox;
    rng().script(c.draws);
    play_se_at_pitch(c.name, 0, 0);
    EXPECT_EQ(last_play().frequency, c.frequency) << c.name << " speed " << c.speed;
  }
}

// Two draws per case: the first picks the falling-tree variant, 0, 1 and 2 giving tree_down2,
// tree_down3 and tree_down.
TEST_F(SoundTest, FallingTreeSoundVariesAndMissingWaveIsSilent) {
  const struct {
    int draw;
    const char* played;
  } cases[] = {{0, "tree_down2.wav"}, {1, "tree_down3.wav"}, {2, "tree_down.wav"}};
  for (const auto& c : cases) {
    next_frame();
    rng().script({c.draw, 0});
    play_se_at_pitch("tree_down.wav", 0, 0);
    EXPECT_EQ(se().played_names().back(), c.played);
  }
  next_frame();
  // The device is told to fail this path; play_se must neither throw nor record a play.
  se().fail_path(game_path("dat/none.wav").string());
  const size_t before = se().plays().size();
  EXPECT_NO_THROW(play_se("none.wav"));
  EXPECT_EQ(se().plays().size(), before);
}

// A loop starts 3000 below the master volume (-4000) and the first fade step raises it by 310.
TEST_F(SoundTest, LoopFadesInOutAndBackIn) {
  my.se_volume = -1000;
  play_loop_se("loop_rain1.wav", 1);
  ASSERT_EQ(play_count("loop_rain1.wav"), 1);
  EXPECT_TRUE(last_play().loop);
  EXPECT_EQ(last_play().volume, -4000);
  const int voice = se_loop[1].voice;
  update_loop_se_fades();
  EXPECT_EQ(se().volume(voice), -4000 + 300 + 10);
  // Bounded at 200 steps so a fade that never ends fails the test instead of hanging it.
  for (int i = 0; i < 200 && se_loop[1].fade == 1; ++i) update_loop_se_fades();
  EXPECT_EQ(se_loop[1].fade, 0);
  EXPECT_EQ(se().volume(se_loop[1].voice), -1000);

  play_loop_se("loop_rain1.wav", 2);
  EXPECT_EQ(se_loop[1].fade, 2);
  update_loop_se_fades();
  // Fading out (fade 2) lowers the volume 50 per step, from -1000 to -1050.
  EXPECT_EQ(se().volume(se_loop[1].voice), -1050);
  const int plays = static_cast<int>(se().plays().size());
  // Asking for the loop again during its fade-out turns the fade back to 1 on the same voice,
  // without starting a new play.
  play_loop_se("loop_rain1.wav", 1);  // back in before the fade ends: no restart
  EXPECT_EQ(static_cast<int>(se().plays().size()), plays);
  EXPECT_EQ(se_loop[1].fade, 1);
  EXPECT_EQ(se_loop[1].state, 1);

  play_loop_se("loop_rain1.wav", 2);
  // Once the fade-out finishes the slot's state is 0 and its voice stopped, while the slot keeps
  // the name.
  for (int i = 0; i < 100 && se_loop[1].state == 1; ++i) update_loop_se_fades();
  EXPECT_EQ(se_loop[1].state, 0);
  EXPECT_FALSE(se().playing(se_loop[1].voice));
  EXPECT_EQ(se_loop[1].name, "loop_rain1.wav");
}

// With ambient_off set a loop does not start; stop_all_loop_se(1) marks only slot 3 to fade here,
// and stop_all_loop_se(0) stops every slot at once.
TEST_F(SoundTest, AmbienceOffAndStopAll) {
  my.ambient_off = 1;
  play_loop_se("loop_brown1.wav", 1);
  EXPECT_EQ(play_count("loop_brown1.wav"), 0);
  my.ambient_off = 0;
  play_loop_se("loop_brown1.wav", 1);
  play_loop_se("loop_river1.wav", 1);
  play_loop_se("loop_rain1.wav", 1);
  for (int i = 1; i <= 3; ++i) se_loop[i].fade = 0;
  stop_all_loop_se(1);
  EXPECT_EQ(se_loop[1].fade, 0);
  EXPECT_EQ(se_loop[2].fade, 0);
  EXPECT_EQ(se_loop[3].fade, 2);
  stop_all_loop_se(0);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(se_loop[i].state, 0);
    EXPECT_FALSE(se().playing(se_loop[i].voice));
  }
}

// After 100 loops the next one takes slot 1 again, and the voice it held must be stopped, not left
// playing unreachable.
TEST_F(SoundTest, EvictedLoopIsStopped) {
  for (int i = 0; i < 100; ++i) play_loop_se("loop" + std::to_string(i) + ".wav", 1);
  const int first_voice = se_loop[1].voice;
  ASSERT_TRUE(se().playing(first_voice));
  play_loop_se("loop_new.wav", 1);  // takes slot 1 again
  EXPECT_EQ(se_loop[1].name, "loop_new.wav");
  EXPECT_FALSE(se().playing(first_voice));
}

// 3.mp3 plays from 3_big.mp3 while bgm_low is 0; with bgm_low 1, 4.mp3 plays 4.mp3.
TEST_F(SoundTest, MusicTrackChoice) {
  music().set_track_length_ms(1000);
  play_bgm("3.mp3");
  EXPECT_EQ(music().path(), game_path("dat/3_big.mp3").string());
  EXPECT_TRUE(music().is_playing());
  // A running track is not cut off.
  play_bgm("4.mp3");
  // The 1000 ms track is only at position 0, so 4.mp3 is refused until the position reaches its
  // length.
  EXPECT_EQ(bgm_name, "3.mp3");
  my.bgm_low = 1;
  music().set_position_ms(1000);
  play_bgm("4.mp3");
  EXPECT_EQ(music().path(), game_path("dat/4.mp3").string());
  // The title theme gives way at once.
  play_bgm("16.mp3");
  music().set_position_ms(0);
  play_bgm("16.mp3");
  play_bgm("5.mp3");
  EXPECT_EQ(bgm_name, "5.mp3");

  // Over 200 tries at each track's end, random never repeats the track just played and never picks
  // 16.mp3.
  for (int i = 0; i < 200; ++i) {
    music().set_position_ms(1000);
    const std::string before = bgm_name;
    play_bgm("random");
    ASSERT_NE(bgm_name, before);
    ASSERT_NE(bgm_name, "16.mp3");
  }
}

TEST_F(SoundTest, PauseReplayRestartAndMusicOff) {
  music().set_track_length_ms(1000);
  play_bgm("7.mp3");
  music().set_position_ms(400);
  // not pauses at 400 ms, replay resumes there, and re_start rewinds to 0 keeping the name.
  play_bgm("not");
  EXPECT_FALSE(music().is_playing());
  play_bgm("replay");
  EXPECT_TRUE(music().is_playing());
  EXPECT_EQ(music().position_ms(), 400);

  play_bgm("re_start");
  EXPECT_EQ(music().position_ms(), 0);
  EXPECT_EQ(bgm_name, "7.mp3");

  music().set_position_ms(1000);
  // replay on a track at its end clears bgm_name instead of playing.
  play_bgm("replay");  // at its end: forgotten
  EXPECT_EQ(bgm_name, "");

  // With bgm_off set nothing starts, and replay stays silent even with bgm_name set by hand.
  my.bgm_off = 1;
  play_bgm("8.mp3");
  EXPECT_EQ(bgm_name, "");
  play_bgm("9.mp3");
  bgm_name = "9.mp3";
  music().set_position_ms(0);
  play_bgm("not");
  play_bgm("replay");  // music switched off stays off
  EXPECT_FALSE(music().is_playing());
}
