/*
 * Silent sound and music devices that accept every call and play nothing: the sound device hands
 * out rising wave and voice ids, and the music device remembers only whether a file is open.
 */
#include "platform/audio.h"

namespace {
class SilentSound : public SoundDevice {
 public:
  // Counting ids up from 0 gives a valid id (>= 0) for any path, so no load ever reports failure.
  int load_wave(const std::string&) override { return next_wave_++; }
  int wave_frequency(int) override { return 22050; }
  int play(int, int, int, int, bool) override { return next_voice_++; }
  void stop(int) override {}
  void set_volume(int, int) override {}
  int volume(int) override { return 0; }
  bool playing(int) override { return false; }
  void stop_all() override {}

 private:
  int next_wave_ = 0, next_voice_ = 0;
};

class SilentMusic : public MusicDevice {
 public:
  bool open(const std::string&) override {
    open_ = true;
    return true;
  }
  // Play and seek succeed only between open and close, as the open flag decides.
  bool play() override { return open_; }
  void pause() override {}
  void stop() override {}
  void close() override { open_ = false; }
  bool seek_ms(int) override { return open_; }
  int position_ms() override { return 0; }
  int length_ms() override { return 0; }
  void set_volume(int) override {}
  bool is_open() const override { return open_; }

 private:
  bool open_ = false;
};
}  // namespace

std::unique_ptr<SoundDevice> make_silent_sound_device() { return std::make_unique<SilentSound>(); }
std::unique_ptr<MusicDevice> make_silent_music_device() { return std::make_unique<SilentMusic>(); }
