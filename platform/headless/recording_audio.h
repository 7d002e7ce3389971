#pragma once
// Sound and music devices that play nothing and remember every call, so a test
// can assert what the player would have heard.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/audio.h"

struct SoundCall {
  enum Kind { Load, Play, Stop, SetVolume, StopAll } kind = Play;
  std::string path;  // Load: the path asked for; Play: the wave's path
  int wave = -1;
  int voice = -1;
  int volume = 0;
  int pan = 0;
  int frequency = 0;  // as requested (0 = the wave's own rate)
  bool loop = false;
};

class RecordingSoundDevice : public SoundDevice {
 public:
  int load_wave(const std::string& path) override;
  int wave_frequency(int wave) override;
  int play(int wave, int volume, int pan, int frequency, bool loop) override;
  void stop(int voice) override;
  void set_volume(int voice, int volume) override;
  int volume(int voice) override;
  bool playing(int voice) override;
  void stop_all() override;

  const std::vector<SoundCall>& calls() const { return calls_; }
  std::vector<SoundCall> plays() const;
  // File names (without folders) of the waves played, in order.
  std::vector<std::string> played_names() const;
  void clear_calls() { calls_.clear(); }

  // Loading this path fails (returns -1), as a missing file would.
  void fail_path(const std::string& path) { failing_.insert(path); }
  void set_wave_rate(int hz) { wave_rate_ = hz; }
  // One-shot voices keep "playing" until the test lets them end.
  void finish_voices();

  std::string path_of(int wave) const;

 private:
  struct Voice {
    int wave = -1, volume = 0, pan = 0, frequency = 0;
    bool loop = false, playing = false;
  };
  std::vector<SoundCall> calls_;
  std::vector<std::string> waves_;
  std::map<int, Voice> voices_;
  std::set<std::string> failing_;
  int wave_rate_ = 22050;
  int next_voice_ = 0;
};

struct MusicCall {
  enum Kind { Open, Play, Pause, Stop, Close, Seek, Volume } kind = Play;
  std::string path;
  int value = 0;  // Seek: ms; Volume: percent
};

class RecordingMusicDevice : public MusicDevice {
 public:
  bool open(const std::string& path) override;
  bool play() override;
  void pause() override;
  void stop() override;
  void close() override;
  bool seek_ms(int ms) override;
  int position_ms() override { return open_ ? position_ : 0; }
  int length_ms() override { return open_ ? length_ : 0; }
  void set_volume(int percent) override;
  bool is_open() const override { return open_; }

  const std::vector<MusicCall>& calls() const { return calls_; }
  void clear_calls() { calls_.clear(); }
  const std::string& path() const { return path_; }
  bool is_playing() const { return playing_; }
  int volume_percent() const { return volume_; }

  // Test controls: the length a newly opened track reports, where the track is
  // now (set it to the length to simulate a track that ended), failing opens.
  void set_track_length_ms(int ms) { next_length_ = ms; }
  void set_position_ms(int ms);
  void fail_path(const std::string& path) { failing_.insert(path); }

 private:
  std::vector<MusicCall> calls_;
  std::set<std::string> failing_;
  std::string path_;
  bool open_ = false, playing_ = false;
  int position_ = 0, length_ = 0, next_length_ = 60000, volume_ = 100;
};
