// The SDL backend under SDL's dummy video and audio drivers.
#include <SDL.h>
#include <gtest/gtest.h>
#include <lame/lame.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_keys.h"

namespace {

// Both variables are overwritten (last argument 1) so that a different driver set earlier in the
// process, as the audio test below does, is replaced; SDL reads them when it initialises video and
// audio, so this must run before the host or mixer is made.
void use_dummy_drivers() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// Letters and digits map to their own ASCII character codes. Some rows give the expected code as a
// bare number rather than a vk constant. CapsLock expects 0, meaning it has no mapping.
TEST(SdlKeys, PhysicalKeysBecomeWindowsKeyCodes) {
  const struct {
    SDL_Scancode sc;
    int vk;
  } cases[] = {
      {SDL_SCANCODE_A, 'A'},          {SDL_SCANCODE_Z, 'Z'},          {SDL_SCANCODE_0, '0'},
      {SDL_SCANCODE_1, '1'},          {SDL_SCANCODE_9, '9'},          {SDL_SCANCODE_KP_1, vk::Numpad1},
      {SDL_SCANCODE_KP_4, vk::Numpad4}, {SDL_SCANCODE_LEFT, vk::Left},  {SDL_SCANCODE_DOWN, vk::Down},
      {SDL_SCANCODE_SPACE, vk::Space}, {SDL_SCANCODE_ESCAPE, vk::Escape}, {SDL_SCANCODE_RETURN, vk::Return},
      {SDL_SCANCODE_BACKSPACE, vk::Back}, {SDL_SCANCODE_PAGEUP, vk::Prior}, {SDL_SCANCODE_PAGEDOWN, vk::Next},
      {SDL_SCANCODE_F1, vk::F1},      {SDL_SCANCODE_F4, 115},         {SDL_SCANCODE_F12, vk::F12},
      {SDL_SCANCODE_LEFTBRACKET, 219}, {SDL_SCANCODE_RIGHTBRACKET, 221}, {SDL_SCANCODE_COMMA, vk::OemComma},
      {SDL_SCANCODE_PERIOD, vk::OemPeriod}, {SDL_SCANCODE_CAPSLOCK, 0},
  };
  // The scancode's SDL name is streamed into the failure message so a failing row names its key.
  for (const auto& c : cases) EXPECT_EQ(vk_from_scancode(c.sc), c.vk) << SDL_GetScancodeName(c.sc);
}

// Worked rows: a 1600x960 picture in a 1366x768 client is scaled to the client height,
// 1600*768/960 = 1280 wide, leaving (1366-1280)/2 = 43 on the left. An 800x480 picture in an
// 800x800 client is centred vertically at (800-480)/2 = 160.
TEST(SdlPlacement, PictureFitsTheClientAreaCentred) {
  const struct {
    Size client, image;
    ImagePlacement want;
  } cases[] = {
      {{800, 480}, {800, 480}, {0, 0, 800, 480}},
      {{1600, 960}, {800, 480}, {0, 0, 1600, 960}},      // scaled up whole
      {{1920, 1080}, {1799, 1080}, {61, 0, 1799, 1080}},  // 5:3 picture on a wide screen
      {{1366, 768}, {1600, 960}, {43, 0, 1280, 768}},     // window clamped by a small screen
      {{800, 800}, {800, 480}, {0, 160, 800, 480}},
  };
  for (const auto& c : cases) {
    const ImagePlacement p = place_image(c.client, c.image);
    EXPECT_EQ(p.x, c.want.x);
    EXPECT_EQ(p.y, c.want.y);
    EXPECT_EQ(p.w, c.want.w);
    EXPECT_EQ(p.h, c.want.h);
  }
  // window_to_image reverses a placement. At a scale of two, window pixel 1599,959 becomes
  // 799,479. Window x 60 lies left of the picture's x of 61, so it maps to -1.
  int ix, iy;
  window_to_image(place_image({1600, 960}, {800, 480}), {800, 480}, 1599, 959, ix, iy);
  EXPECT_EQ(ix, 799);
  EXPECT_EQ(iy, 479);
  window_to_image(place_image({1920, 1080}, {1799, 1080}), {1799, 1080}, 60, 5, ix, iy);
  EXPECT_EQ(ix, -1);  // on the black border left of the picture
}

// Hands the loop's events to the test and stops it after the first idle pass.
struct Recorder : AppHandler {
  // Not owning; SdlHostTest::SetUp points it at the fixture's host before run is called.
  Host* host = nullptr;
  std::vector<KeyEvent> keys;
  std::vector<MouseEvent> mice;
  std::vector<std::string> texts;
  int closes = 0;
  // Quitting from the first idle pass makes Host::run return once all queued events have been
  // handed over.
  void on_idle() override { host->quit(); }
  void on_key(const KeyEvent& e) override { keys.push_back(e); }
  void on_mouse(const MouseEvent& e) override { mice.push_back(e); }
  void on_text_input(const std::string& s) override { texts.push_back(s); }
  // Refusing the close keeps the loop running, so the SDL_QUIT pushed by the test is counted here
  // and does not end the run.
  bool on_close_request() override {
    ++closes;
    return false;
  }
};

class SdlHostTest : public ::testing::Test {
 protected:
  // The dummy drivers must be set before make_sdl_host. An ASSERT failing here stops the test, so
  // the test bodies can use host without checking it.
  void SetUp() override {
    use_dummy_drivers();
    host = make_sdl_host();
    ASSERT_NE(host, nullptr) << SDL_GetError();
    app.host = host.get();
  }
  // Blocks until Recorder::on_idle calls quit.
  void run_once() { host->run(app); }

  std::unique_ptr<Host> host;
  Recorder app;
};

TEST_F(SdlHostTest, WindowPresentKeysMouseTextAndClose) {
  const Size desk = host->desktop_size();
  EXPECT_GT(desk.w, 0);
  EXPECT_GT(desk.h, 0);
  // The second call, with its third argument true, must also succeed on the already open window.
  ASSERT_TRUE(host->set_window({800, 480}, "ver299 Tidewick", false));
  ASSERT_TRUE(host->set_window({800, 480}, "ver299 Tidewick", true));  // reshaping keeps the window
  // A 400x240 frame in an 800x480 window is drawn at twice its size. That scale turns the later
  // click at window 101,51 into picture 50,25 (101/2, 51/2 truncated).
  Bitmap frame(400, 240, colors::teal);
  host->present(frame);  // half the window's size: shown doubled

  // Events are queued before run_once, so one pass of the loop sees them all in push order. The
  // event is left-shift and auto-repeat, and must come back as ModShift with repeat set.
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_PAGEUP;
  e.key.keysym.mod = KMOD_LSHIFT;
  e.key.repeat = 1;
  SDL_PushEvent(&e);
  // The same struct is reused, so mod and repeat are reset explicitly; otherwise the key-up would
  // still carry shift and repeat.
  e.type = SDL_KEYUP;
  e.key.keysym.scancode = SDL_SCANCODE_RIGHTBRACKET;
  e.key.keysym.mod = 0;
  e.key.repeat = 0;
  SDL_PushEvent(&e);

  // A right press inside the window, then two releases. The right release at x 5000 is delivered
  // because its press was seen. The left release has no matching press and is dropped, which is
  // why exactly two mouse events are expected.
  SDL_Event m{};
  m.type = SDL_MOUSEBUTTONDOWN;
  m.button.button = SDL_BUTTON_RIGHT;
  m.button.x = 101;
  m.button.y = 51;
  SDL_PushEvent(&m);
  m.type = SDL_MOUSEBUTTONUP;
  m.button.x = 5000;  // released far away: still reported
  SDL_PushEvent(&m);
  m.type = SDL_MOUSEBUTTONUP;  // a release without a press is not
  m.button.button = SDL_BUTTON_LEFT;
  SDL_PushEvent(&m);

  SDL_Event t{};
  t.type = SDL_TEXTINPUT;
  // snprintf bounds the copy to SDL's fixed text buffer and terminates it. The UTF-8 text must
  // come back byte for byte.
  std::snprintf(t.text.text, sizeof(t.text.text), "%s", "名前");
  SDL_PushEvent(&t);
  SDL_Event q{};
  q.type = SDL_QUIT;
  // Pushed last, so the quit request is handled after all the input above and before the idle
  // pass.
  SDL_PushEvent(&q);

  run_once();

  // ASSERT on the sizes so that the indexing below cannot read past the vectors.
  ASSERT_EQ(app.keys.size(), 2u);
  EXPECT_EQ(app.keys[0].vk, vk::Prior);
  EXPECT_TRUE(app.keys[0].down);
  EXPECT_TRUE(app.keys[0].repeat);
  EXPECT_EQ(app.keys[0].mods, unsigned{ModShift});
  EXPECT_EQ(app.keys[1].vk, vk::OemCloseBracket);
  EXPECT_FALSE(app.keys[1].down);

  ASSERT_EQ(app.mice.size(), 2u);
  EXPECT_EQ(app.mice[0].kind, MouseEvent::Down);
  EXPECT_EQ(app.mice[0].button, MouseButton::Right);
  EXPECT_EQ(app.mice[0].x, 50);  // window pixels mapped to picture pixels
  EXPECT_EQ(app.mice[0].y, 25);
  EXPECT_EQ(app.mice[1].kind, MouseEvent::Up);

  ASSERT_EQ(app.texts.size(), 1u);
  EXPECT_EQ(app.texts[0], "名前");
  EXPECT_EQ(app.closes, 1);  // refused, so the loop went on to its idle pass
}

// Under the dummy video driver no dialog can be shown. ask_yes_no must answer false and pass the
// question text, not the title, to the refused callback.
TEST_F(SdlHostTest, QuestionWithoutADisplayIsRefusedAloudAndAnsweredNo) {
  std::vector<std::string> refused;
  host->set_question_refused([&](const std::string& text) { refused.push_back(text); });
  ASSERT_TRUE(host->set_window({320, 200}, "q", false));
  host->present(Bitmap(320, 200, colors::teal));
  EXPECT_FALSE(host->ask_yes_no("Tidewick", "Do you exit Game?", {}));
  EXPECT_EQ(refused, std::vector<std::string>{"Do you exit Game?"});
}

// A driver name that cannot be opened makes the audio setup fail. The dummy drivers are restored
// right after, so later tests are not affected. The host must still be made and must hand out
// devices that are not the SDL ones.
TEST(SdlHostAudio, NoAudioDeviceMeansSilentDevices) {
  use_dummy_drivers();
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto host = make_sdl_host();
  use_dummy_drivers();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(dynamic_cast<SdlSoundDevice*>(&host->sound()), nullptr);
  EXPECT_EQ(dynamic_cast<SdlMusicDevice*>(&host->music()), nullptr);
  // The game goes on without sound.
  const int w = host->sound().load_wave("dat/pop.wav");
  host->sound().play(w, 0, 0, 44100, false);
  EXPECT_TRUE(host->music().open("dat/1.mp3"));
  EXPECT_TRUE(host->set_window({320, 200}, "silent", false));
}

// A short 16-bit mono wave at 22050 Hz.
std::filesystem::path write_wave(int frames, int rate) {
  // The process id in the name keeps test processes running side by side from writing the same
  // file.
  auto path = std::filesystem::temp_directory_path() / ("wrendle_sdl_test_" + std::to_string(getpid()) + ".wav");
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  // A 44-byte canonical RIFF/WAVE header. The RIFF size is 36 plus the data bytes. The fmt chunk
  // is 16 bytes: PCM format 1, one channel, the rate, a byte rate of rate*2, block align 2 and 16
  // bits per sample.
  f.write("RIFF", 4);
  u32(36 + static_cast<uint32_t>(frames) * 2);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(static_cast<uint32_t>(frames) * 2);
  // A sawtooth from 0 to 49*400 = 19600, which stays inside the positive int16 range.
  for (int i = 0; i < frames; ++i) u16(static_cast<uint16_t>((i % 50) * 400));
  return path;
}

// SDL on the dummy drivers with the mixer open, as every audio test needs it.
class SdlAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    use_dummy_drivers();
    // SDL_Init(0) starts no subsystem but must succeed before SdlMixer::open is called. A null
    // mixer stops the test, with SDL's error shown.
    ASSERT_EQ(SDL_Init(0), 0);
    mixer = SdlMixer::open();
    ASSERT_NE(mixer, nullptr) << SDL_GetError();
  }

  // A wave of `frames` at `rate` loaded into dev (the file is gone again), or -1.
  static int load_test_wave(SdlSoundDevice& dev, int frames, int rate) {
    // The file is deleted right after loading, so a valid handle shows load_wave kept the samples
    // without needing the file again.
    const auto path = write_wave(frames, rate);
    const int w = dev.load_wave(path.string());
    std::filesystem::remove(path);
    return w;
  }

  std::unique_ptr<SdlMixer> mixer;
};
using SdlSound = SdlAudio;
using SdlMusic = SdlAudio;

// 2205 frames at 22050 Hz is 0.1 s. Passing 0 as the frequency must give the same size as the
// wave's own 22050.
TEST_F(SdlSound, PlaybackFrequencyResamplesTheWave) {
  SdlSoundDevice dev(*mixer);
  const int w = load_test_wave(dev, 2205, 22050);
  ASSERT_GE(w, 0);
  EXPECT_EQ(dev.wave_frequency(w), 22050);
  EXPECT_EQ(dev.load_wave("/nonexistent/none.wav"), -1);

  // Each frame is one 16-bit sample per mixer channel.
  const size_t frame_bytes = 2 * static_cast<size_t>(mixer->channels());
  const size_t own = dev.chunk_bytes(w, 0);
  // A tenth of a second at the device's rate.
  EXPECT_EQ(own / frame_bytes, frames_at_frequency(2205, 22050, mixer->rate()));
  EXPECT_EQ(dev.chunk_bytes(w, 22050), own);
  // Tolerance of one frame allows for rounding when the frame count is halved or doubled.
  EXPECT_NEAR(static_cast<double>(dev.chunk_bytes(w, 44100)), own / 2.0, frame_bytes);   // twice as fast, half as long
  EXPECT_NEAR(static_cast<double>(dev.chunk_bytes(w, 11025)), own * 2.0, frame_bytes);
  // Frequencies outside the device range are clamped, both above the maximum and below the
  // minimum.
  EXPECT_EQ(dev.chunk_bytes(w, 999999), dev.chunk_bytes(w, dev.max_frequency()));  // clamped to the device range
  EXPECT_EQ(dev.chunk_bytes(w, 1), dev.chunk_bytes(w, dev.min_frequency()));
}

TEST_F(SdlSound, ManyVoicesOfOneWaveAndTheirVolumes) {
  {
    SdlSoundDevice dev(*mixer);
    const int w = load_test_wave(dev, 22050, 22050);
    ASSERT_GE(w, 0);
    std::set<int> voices;
    // Forty looping voices cycle pan through -5000, 0 and 5000, with pitch rising from 15000 to
    // 54000 in steps of 1000. Every call must return a distinct voice id, and none may be -1.
    for (int i = 0; i < 40; ++i) voices.insert(dev.play(w, -1000, (i % 3 - 1) * 5000, 15000 + i * 1000, true));
    EXPECT_EQ(voices.size(), 40u);
    EXPECT_EQ(voices.count(-1), 0u);
    EXPECT_GE(dev.channel_count(), 40);  // channels were added on demand
    // The lowest id is stopped alone; the highest keeps playing until stop_all.
    const int v = *voices.begin();
    EXPECT_TRUE(dev.playing(v));
    EXPECT_EQ(dev.volume(v), -1000);
    dev.set_volume(v, -4000);
    EXPECT_EQ(dev.volume(v), -4000);
    dev.stop(v);
    EXPECT_FALSE(dev.playing(v));
    EXPECT_TRUE(dev.playing(*voices.rbegin()));
    dev.stop_all();
    EXPECT_FALSE(dev.playing(*voices.rbegin()));
    EXPECT_LE(dev.cached_chunks(), 64u);
  }
}

// Polls until the condition holds or two seconds pass (the dummy audio driver plays in real time).
template <class F>
bool eventually(F f) {
  // 200 polls at 10 ms is about two seconds. The condition is checked once more after the last
  // sleep.
  for (int i = 0; i < 200; ++i) {
    if (f()) return true;
    SDL_Delay(10);
  }
  return f();
}

// A two-second MP3 tone, encoded here so the test needs no generated assets.
std::filesystem::path write_mp3() {
  // 44100 samples of a sine with amplitude 8000 at 22050 Hz make the two seconds.
  constexpr int kRate = 22050, kFrames = kRate * 2;
  std::vector<short> pcm(kFrames);
  for (int i = 0; i < kFrames; ++i) pcm[static_cast<size_t>(i)] = static_cast<short>(8000 * std::sin(i * 0.05));
  lame_global_flags* lame = lame_init();
  lame_set_in_samplerate(lame, kRate);
  lame_set_out_samplerate(lame, kRate);
  lame_set_num_channels(lame, 1);
  lame_set_mode(lame, MONO);
  lame_set_brate(lame, 64);
  lame_init_params(lame);
  // Sized as 1.25 times the samples plus 7200 for encoding, with another 7200 bytes reserved for
  // the flush.
  std::vector<unsigned char> out(static_cast<size_t>(kFrames) * 5 / 4 + 7200 + 7200);
  int n = lame_encode_buffer(lame, pcm.data(), pcm.data(), kFrames, out.data(), static_cast<int>(out.size()));
  // The flush writes its final frames after the n bytes already encoded and adds their count to n.
  n += lame_encode_flush(lame, out.data() + n, static_cast<int>(out.size()) - n);
  lame_close(lame);
  auto path = std::filesystem::temp_directory_path() / ("wrendle_sdl_test_" + std::to_string(getpid()) + ".mp3");
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(out.data()), n);
  return path;
}

TEST_F(SdlMusic, PlayPauseStopSeekAndTheEnd) {
  SdlMusicDevice mus;
  // Opening a missing file fails and leaves nothing open, and play then fails as well.
  EXPECT_FALSE(mus.open("/nonexistent/none.mp3"));
  EXPECT_FALSE(mus.is_open());
  EXPECT_FALSE(mus.play());

  const auto path = write_mp3();
  ASSERT_TRUE(mus.open(path.string())) << Mix_GetError();
  // The track must stay usable after its file is deleted.
  std::filesystem::remove(path);
  // Encoder padding allows up to 100 ms of slack around the two seconds.
  EXPECT_NEAR(mus.length_ms(), 2000, 100);
  EXPECT_EQ(mus.position_ms(), 0);

  ASSERT_TRUE(mus.play());
  EXPECT_TRUE(eventually([&] { return mus.position_ms() > 0; }));
  mus.pause();
  // Paused for 60 ms, the position must not move.
  const int paused_at = mus.position_ms();
  SDL_Delay(60);
  EXPECT_EQ(mus.position_ms(), paused_at);
  mus.stop();  // keeps its place for a later replay
  EXPECT_EQ(mus.position_ms(), paused_at);
  ASSERT_TRUE(mus.play());
  EXPECT_GE(mus.position_ms(), paused_at);

  // Seeking to 1700 of about 2000 ms leaves roughly 300 ms, well inside the two-second wait for
  // the end.
  EXPECT_TRUE(mus.seek_ms(1700));
  EXPECT_GE(mus.position_ms(), 1700);
  EXPECT_TRUE(eventually([&] { return mus.position_ms() == mus.length_ms(); }));  // ran to its end
  mus.stop();
  EXPECT_EQ(mus.position_ms(), mus.length_ms());
  EXPECT_TRUE(mus.seek_ms(500));  // a stopped track moves its place without sound
  EXPECT_EQ(mus.position_ms(), 500);
  ASSERT_TRUE(mus.play());
  EXPECT_GE(mus.position_ms(), 500);
  // Below 1500 shows play resumed near the seek target of 500 rather than from the end.
  EXPECT_LT(mus.position_ms(), 1500);
  mus.close();
  EXPECT_FALSE(mus.is_open());
  EXPECT_EQ(mus.length_ms(), 0);
}

// Random pitches make a new chunk per play; the cache stays bounded but never
// drops a chunk a channel is still playing.
TEST_F(SdlSound, PitchCacheIsBoundedAndSparesPlayingChunks) {
  // 80 looping voices at pitches 20000 to 20790, each different, need 80 chunks at once. The cache
  // may exceed its bound of 64 while they all play.
  SdlSoundDevice dev(*mixer);
  const int w = load_test_wave(dev, 2205, 22050);
  ASSERT_GE(w, 0);

  std::vector<int> loops;
  for (int i = 0; i < 80; ++i) loops.push_back(dev.play(w, 0, 0, 20000 + i * 10, true));
  for (int v : loops) EXPECT_TRUE(dev.playing(v)) << v;
  EXPECT_GE(dev.cached_chunks(), 80u);

  dev.stop_all();
  // Each one-shot voice is stopped at once. Once nothing is playing, 100 more distinct pitches
  // must leave the cache at 64 or fewer.
  for (int i = 0; i < 100; ++i) dev.stop(dev.play(w, 0, 0, 30000 + i * 10, false));
  EXPECT_LE(dev.cached_chunks(), 64u);
}

TEST(SdlSoundArithmetic, CentibelsResamplingAndFrames) {
  // -2000 centibels is -20 dB, a gain of 0.1. -600 gives 10^-0.3, about 0.501. -10000 is exact
  // silence, and positive values are clamped to 1.
  EXPECT_DOUBLE_EQ(gain_from_centibels(0), 1.0);
  EXPECT_NEAR(gain_from_centibels(-2000), 0.1, 1e-12);
  EXPECT_NEAR(gain_from_centibels(-600), 0.501, 1e-3);
  EXPECT_EQ(gain_from_centibels(-10000), 0.0);
  EXPECT_EQ(gain_from_centibels(500), 1.0);

  const int16_t ramp[] = {0, 100, 200, 300};
  // Four mono frames become two frames taken at source positions 0 and 2, giving 0 and 200.
  auto half = resample_s16(ramp, 4, 1, 2);
  EXPECT_EQ(half, (std::vector<int16_t>{0, 200}));
  // Doubling to eight frames reads source positions 0, 0.5, …, 3.5 with linear interpolation; 3.5
  // lies past the last frame and repeats 300.
  auto twice = resample_s16(ramp, 4, 1, 8);
  EXPECT_EQ(twice, (std::vector<int16_t>{0, 50, 100, 150, 200, 250, 300, 300}));
  const int16_t stereo[] = {0, 1000, 100, 900};
  // Interleaved channels are interpolated separately: the midpoint between frames 0,1000 and
  // 100,900 is 50,950.
  EXPECT_EQ(resample_s16(stereo, 2, 2, 4), (std::vector<int16_t>{0, 1000, 50, 950, 100, 900, 100, 900}));
  // Frames scale by wave rate over playback rate and then by device rate. 22050 frames at 88200 Hz
  // last 0.25 s, which is 11025 frames at 44100. A single frame never rounds down to 0.
  EXPECT_EQ(frames_at_frequency(22050, 22050, 44100), 44100u);
  EXPECT_EQ(frames_at_frequency(22050, 88200, 44100), 11025u);
  EXPECT_EQ(frames_at_frequency(1, 100000, 44100), 1u);
}

}  // namespace
