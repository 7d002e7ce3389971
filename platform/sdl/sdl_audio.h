#pragma once
// Sound effects and music on SDL2_mixer.
#include <SDL_mixer.h>

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"

// The open mixer; closing it ends every sound. Devices made from it must go first.
class SdlMixer {
 public:
  // nullptr when no audio device can be opened.
  static std::unique_ptr<SdlMixer> open();
  ~SdlMixer();
  SdlMixer(const SdlMixer&) = delete;
  SdlMixer& operator=(const SdlMixer&) = delete;

  int rate() const { return rate_; }
  int channels() const { return channels_; }

 private:
  SdlMixer(int rate, int channels) : rate_(rate), channels_(channels) {}
  int rate_, channels_;
};

// Linear-interpolated 16-bit interleaved frames: out_frames frames covering the
// whole input.
std::vector<int16_t> resample_s16(const int16_t* in, size_t in_frames, int channels, size_t out_frames);
// Frames a wave of in_frames takes when played at frequency hz on a device
// running at device_rate (at least 1).
size_t frames_at_frequency(size_t in_frames, int hz, int device_rate);
// Hundredths of a decibel -> linear gain 0..1.
double gain_from_centibels(int volume);

class SdlSoundDevice : public SoundDevice {
 public:
  explicit SdlSoundDevice(const SdlMixer& mixer);
  ~SdlSoundDevice() override;

  int load_wave(const std::string& path) override;
  int wave_frequency(int wave) override;
  int play(int wave, int volume, int pan, int frequency, bool loop) override;
  void stop(int voice) override;
  void set_volume(int voice, int volume) override;
  int volume(int voice) override;
  bool playing(int voice) override;
  void stop_all() override;

  // Byte length of the chunk a play of the wave at that frequency would use
  // (0 for an unknown wave); builds and caches it.
  size_t chunk_bytes(int wave, int frequency);
  int channel_count() const { return static_cast<int>(channels_.size()); }
  size_t cached_chunks() const { return cache_.size(); }

 private:
  struct Wave {
    std::string path;
    int rate = 0;
    std::vector<int16_t> pcm;  // device channel count, the file's own rate
  };
  struct Cached {
    int wave = -1, frequency = 0;
    std::vector<int16_t> pcm;  // at device rate
    Mix_Chunk* chunk = nullptr;
  };
  struct Channel {
    int voice = -1;
    int volume = 0;
  };

  Mix_Chunk* chunk_for(int wave, int frequency);
  // Frees old chunks that nothing plays until a new one of that size fits.
  void make_room(size_t incoming_bytes);
  bool chunk_in_use(const Mix_Chunk* chunk) const;
  int free_channel();
  int channel_of(int voice) const;
  int clamp_frequency(int wave, int frequency) const;

  int device_rate_, device_channels_;
  std::vector<Wave> waves_;
  std::list<Cached> cache_;  // most recently used first
  std::vector<Channel> channels_;
  int next_voice_ = 0;
};

class SdlMusicDevice : public MusicDevice {
 public:
  SdlMusicDevice() = default;
  ~SdlMusicDevice() override;
  bool open(const std::string& path) override;
  bool play() override;
  void pause() override;
  void stop() override;
  void close() override;
  bool seek_ms(int ms) override;
  int position_ms() override;
  int length_ms() override;
  void set_volume(int percent) override;
  bool is_open() const override { return music_ != nullptr; }

 private:
  enum class State { Stopped, Playing, Paused };
  double position_s();
  Mix_Music* music_ = nullptr;
  State state_ = State::Stopped;
  double pos_s_ = 0;      // where a stopped or paused track stands
  double length_s_ = 0;
  Uint64 started_ms_ = 0;  // own position tracking when the decoder cannot tell
  double started_pos_s_ = 0;
};

// The mixer and both devices; silent devices when no audio device exists.
struct SdlAudio {
  std::unique_ptr<SdlMixer> mixer;
  std::unique_ptr<SoundDevice> sound;
  std::unique_ptr<MusicDevice> music;
};
SdlAudio open_sdl_audio();
