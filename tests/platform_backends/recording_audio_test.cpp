/*
 * Checks the recording sound and music devices that HeadlessHost exposes as SoundDevice and
 * MusicDevice. Each load, play, stop, seek and volume change is kept as a call record instead of
 * being heard. Tests reach the devices through the host's interfaces, as the game does, or
 * directly, and then read back the records together with state such as playing voices and track
 * position. fail_path makes a chosen file fail to open.
 */
#include "platform/headless/recording_audio.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_host.h"

namespace {

using Names = std::vector<std::string>;

TEST(RecordingSound, EveryPlayIsRecordedWithItsSettings) {
  HeadlessHost host;
  SoundDevice& dev = host.sound();  // the game only sees the interface
  const int pop = dev.load_wave("dat/pop.wav");
  // A backslash separator works too: played_names keeps only the file name in both cases.
  const int niwa = dev.load_wave("dat\\niwa.wav");
  ASSERT_GE(pop, 0);
  ASSERT_GE(niwa, 0);
  EXPECT_NE(pop, niwa);
  EXPECT_EQ(dev.wave_frequency(pop), 22050);
  // An id that was never loaded reports a frequency of 0.
  EXPECT_EQ(dev.wave_frequency(99), 0);

  dev.play(pop, -1000, 0, 0, false);
  dev.play(niwa, -1450, -350, 59999 * 3, false);
  dev.play(pop, -700, 9000, 0, true);

  auto& rec = host.recorded_sound();
  EXPECT_EQ(rec.played_names(), (Names{"pop.wav", "niwa.wav", "pop.wav"}));
  const auto plays = rec.plays();
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[1].volume, -1450);
  EXPECT_EQ(plays[1].pan, -350);
  EXPECT_EQ(plays[1].frequency, 179997);  // as asked; clamping is the real device's business
  EXPECT_FALSE(plays[1].loop);
  EXPECT_TRUE(plays[2].loop);
  EXPECT_EQ(plays[2].pan, 9000);
  // Loads are recorded as calls too, with the path exactly as given.
  EXPECT_EQ(rec.calls().front().kind, SoundCall::Load);
  EXPECT_EQ(rec.calls().front().path, "dat/pop.wav");
}

TEST(RecordingSound, VoicesOfOneWaveLiveSideBySide) {
  RecordingSoundDevice dev;
  const int w = dev.load_wave("dat/tree_down.wav");
  // Each play returns its own voice id, even for the same wave.
  const int a = dev.play(w, 0, 0, 0, false);
  const int b = dev.play(w, 0, 0, 0, false);
  const int loop = dev.play(w, -4000, 0, 0, true);
  EXPECT_NE(a, b);
  EXPECT_TRUE(dev.playing(a) && dev.playing(b) && dev.playing(loop));

  dev.finish_voices();  // one-shot sounds end by themselves, loops do not
  EXPECT_FALSE(dev.playing(a));
  EXPECT_FALSE(dev.playing(b));
  EXPECT_TRUE(dev.playing(loop));

  dev.set_volume(loop, -3590);
  EXPECT_EQ(dev.volume(loop), -3590);
  dev.stop(loop);
  EXPECT_FALSE(dev.playing(loop));
  // A stop is recorded with the path of the wave the voice was playing.
  EXPECT_EQ(dev.calls().back().kind, SoundCall::Stop);
  EXPECT_EQ(dev.calls().back().path, "dat/tree_down.wav");

  const int c = dev.play(w, 0, 0, 0, true);
  dev.stop_all();
  EXPECT_FALSE(dev.playing(c));
}

TEST(RecordingSound, MissingFilesFailLikeTheRealDevice) {
  RecordingSoundDevice dev;
  dev.fail_path("dat/none.wav");
  EXPECT_EQ(dev.load_wave("dat/none.wav"), -1);
  // A failed load's -1 and an id never loaded both fail to play, and neither counts as played.
  EXPECT_EQ(dev.play(-1, 0, 0, 0, false), -1);
  EXPECT_EQ(dev.play(5, 0, 0, 0, false), -1);
  EXPECT_TRUE(dev.played_names().empty());
  EXPECT_EQ(dev.volume(12345), -10000);
  EXPECT_FALSE(dev.playing(12345));
  dev.set_volume(12345, 0);  // unknown voices are ignored, not invented
  EXPECT_EQ(dev.volume(12345), -10000);
}

TEST(RecordingMusic, TrackLifecycle) {
  HeadlessHost host;
  MusicDevice& mus = host.music();
  auto& rec = host.recorded_music();
  rec.set_track_length_ms(90000);
  rec.fail_path("dat/missing.mp3");
  // A failed open leaves nothing open, so play fails too, yet both calls are still recorded, as
  // the list at the end shows.
  EXPECT_FALSE(mus.open("dat/missing.mp3"));
  EXPECT_FALSE(mus.is_open());
  EXPECT_FALSE(mus.play());

  ASSERT_TRUE(mus.open("dat/16_big.mp3"));
  EXPECT_EQ(mus.length_ms(), 90000);
  EXPECT_TRUE(mus.play());
  EXPECT_TRUE(rec.is_playing());
  rec.set_position_ms(30000);
  mus.stop();  // "not": the position stays for a later replay
  EXPECT_FALSE(rec.is_playing());
  EXPECT_EQ(mus.position_ms(), 30000);
  EXPECT_TRUE(mus.seek_ms(120000));
  // The seek reports success, but the position is capped at the 90000 ms length.
  EXPECT_EQ(mus.position_ms(), 90000);  // never past the end
  rec.set_position_ms(10);
  mus.play();
  // Reaching the length ends playing without a recorded Stop.
  rec.set_position_ms(90000);  // ran to its end
  EXPECT_FALSE(rec.is_playing());
  EXPECT_EQ(mus.position_ms(), mus.length_ms());
  mus.set_volume(140);
  EXPECT_EQ(rec.volume_percent(), 100);
  mus.close();
  EXPECT_FALSE(mus.is_open());
  EXPECT_EQ(mus.length_ms(), 0);

  std::vector<MusicCall::Kind> kinds;
  for (const auto& c : rec.calls()) kinds.push_back(c.kind);
  using K = MusicCall;
  EXPECT_EQ(kinds, (std::vector<MusicCall::Kind>{K::Open, K::Play, K::Open, K::Play, K::Stop, K::Seek, K::Play,
                                                  K::Volume, K::Close}));
  // calls()[2] is the open that succeeded, after the failed Open and Play.
  EXPECT_EQ(rec.calls()[2].path, "dat/16_big.mp3");
}

}  // namespace
