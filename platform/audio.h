#pragma once
// Sound devices the game plays through. The SDL backend implements them on
// SDL2_mixer; the headless backend records calls; a silent device stands in when
// no audio device exists.
#include <memory>
#include <string>
#include <vector>

// Volumes are in hundredths of a decibel (-10000 silent .. 0 full), pan -10000
// (left) .. 10000 (right), frequency in Hz (absolute playback rate; 0 = the wave's own).
class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  // Loads a WAV file; returns a wave id >= 0, or -1 when it cannot be loaded.
  virtual int load_wave(const std::string& path) = 0;
  // The wave's own sample rate (Hz), 0 for an unknown id.
  virtual int wave_frequency(int wave) = 0;
  // Starts a voice of the wave; several voices of one wave may play at once.
  // Returns a voice id >= 0, or -1.
  virtual int play(int wave, int volume, int pan, int frequency, bool loop) = 0;
  virtual void stop(int voice) = 0;
  virtual void set_volume(int voice, int volume) = 0;
  virtual int volume(int voice) = 0;
  virtual bool playing(int voice) = 0;
  virtual void stop_all() = 0;
  // Highest and lowest playback rate the device accepts.
  virtual int min_frequency() const { return 100; }
  virtual int max_frequency() const { return 100000; }
};

class MusicDevice {
 public:
  virtual ~MusicDevice() = default;
  virtual bool open(const std::string& path) = 0;  // an MP3 file
  virtual bool play() = 0;                        // from the current position
  virtual void pause() = 0;
  virtual void stop() = 0;
  virtual void close() = 0;
  virtual bool seek_ms(int ms) = 0;
  virtual int position_ms() = 0;
  virtual int length_ms() = 0;
  virtual void set_volume(int percent) = 0;  // 0..100
  virtual bool is_open() const = 0;
};

// A device that accepts everything and plays nothing.
std::unique_ptr<SoundDevice> make_silent_sound_device();
std::unique_ptr<MusicDevice> make_silent_music_device();
