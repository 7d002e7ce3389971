/*
 * Fake sound and music devices that play nothing, keep every call as a record in calls_, and hold
 * just enough state to answer the game's queries. Sound waves are numbered by load order in
 * waves_, voices by a counter that only grows, and each voice's wave, volume and playing flag live
 * in voices_, where tests end one-shot voices with finish_voices. The music device tracks a single
 * open track, with a position clamped to a length fixed at open time, and play only succeeds while
 * a track is open.
 */
#include "platform/headless/recording_audio.h"

#include <algorithm>

// A path in failing_ is still recorded as a Load call (with wave -1) but gets no slot in waves_,
// so later waves keep consecutive numbers: loading a, then a failing b, then c returns 0, -1, 1.
int RecordingSoundDevice::load_wave(const std::string& path) {
  SoundCall c;
  c.kind = SoundCall::Load;
  c.path = path;
  if (failing_.count(path)) {
    calls_.push_back(c);
    return -1;
  }
  waves_.push_back(path);
  c.wave = static_cast<int>(waves_.size()) - 1;
  calls_.push_back(c);
  return c.wave;
}

// Every loaded wave reports the single rate from set_wave_rate (22050 unless set); an unknown
// number reports 0.
int RecordingSoundDevice::wave_frequency(int wave) {
  return wave >= 0 && wave < static_cast<int>(waves_.size()) ? wave_rate_ : 0;
}

// An out-of-range number gives an empty string, which play uses to detect a wave that was never
// loaded.
std::string RecordingSoundDevice::path_of(int wave) const {
  return wave >= 0 && wave < static_cast<int>(waves_.size()) ? waves_[static_cast<size_t>(wave)] : std::string();
}

// An unloaded wave is recorded with voice -1 and returns -1 without creating a voice. Otherwise
// the voice number comes from next_voice_ and is never reused, even after stop: the first play
// returns 0, the second 1.
int RecordingSoundDevice::play(int wave, int volume, int pan, int frequency, bool loop) {
  SoundCall c;
  c.kind = SoundCall::Play;
  c.wave = wave;
  c.path = path_of(wave);
  c.volume = volume;
  c.pan = pan;
  c.frequency = frequency;
  c.loop = loop;
  if (c.path.empty()) {
    calls_.push_back(c);
    return -1;
  }
  c.voice = next_voice_++;
  voices_[c.voice] = Voice{wave, volume, pan, frequency, loop, true};
  calls_.push_back(c);
  return c.voice;
}

// An unknown voice is still recorded, with wave -1 and an empty path. A stopped voice stays in
// voices_, so volume() and playing() still answer for it.
void RecordingSoundDevice::stop(int voice) {
  SoundCall c;
  c.kind = SoundCall::Stop;
  c.voice = voice;
  if (auto it = voices_.find(voice); it != voices_.end()) {
    c.wave = it->second.wave;
    c.path = path_of(c.wave);
    it->second.playing = false;
  }
  calls_.push_back(c);
}

void RecordingSoundDevice::set_volume(int voice, int volume) {
  SoundCall c;
  c.kind = SoundCall::SetVolume;
  c.voice = voice;
  c.volume = volume;
  if (auto it = voices_.find(voice); it != voices_.end()) {
    c.wave = it->second.wave;
    c.path = path_of(c.wave);
    it->second.volume = volume;
  }
  calls_.push_back(c);
}

int RecordingSoundDevice::volume(int voice) {
  auto it = voices_.find(voice);
  return it == voices_.end() ? -10000 : it->second.volume;
}

bool RecordingSoundDevice::playing(int voice) {
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.playing;
}

void RecordingSoundDevice::stop_all() {
  SoundCall c;
  c.kind = SoundCall::StopAll;
  calls_.push_back(c);
  for (auto& [id, v] : voices_) v.playing = false;
}

// Looping voices keep playing; only stop or stop_all end them. This test control is not recorded
// as a call.
void RecordingSoundDevice::finish_voices() {
  for (auto& [id, v] : voices_)
    if (!v.loop) v.playing = false;
}

std::vector<SoundCall> RecordingSoundDevice::plays() const {
  std::vector<SoundCall> out;
  std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out),
               [](const SoundCall& c) { return c.kind == SoundCall::Play; });
  return out;
}

// Both slash kinds count as folder separators: "sfx\\boom.wav" and "sfx/boom.wav" both give
// "boom.wav". Plays of unloaded waves (empty path) are skipped.
std::vector<std::string> RecordingSoundDevice::played_names() const {
  std::vector<std::string> out;
  for (const SoundCall& c : calls_) {
    if (c.kind != SoundCall::Play || c.path.empty()) continue;
    size_t cut = c.path.find_last_of("/\\");
    out.push_back(cut == std::string::npos ? c.path : c.path.substr(cut + 1));
  }
  return out;
}

// The Open call is recorded before the outcome is known, so a failing open shows up too, and the
// failure also closes whatever track was open before.
bool RecordingMusicDevice::open(const std::string& path) {
  calls_.push_back({MusicCall::Open, path, 0});
  if (failing_.count(path)) {
    open_ = playing_ = false;
    path_.clear();
    return false;
  }
  path_ = path;
  open_ = true;
  playing_ = false;
  position_ = 0;
  // The length is taken from next_length_ now; set_track_length_ms afterwards only affects the
  // next open.
  length_ = next_length_;
  return true;
}

// Without an open track the call is still recorded, playing stays false and false is returned.
bool RecordingMusicDevice::play() {
  calls_.push_back({MusicCall::Play, path_, 0});
  playing_ = open_;
  return open_;
}

void RecordingMusicDevice::pause() {
  calls_.push_back({MusicCall::Pause, path_, 0});
  playing_ = false;
}

void RecordingMusicDevice::stop() {
  calls_.push_back({MusicCall::Stop, path_, 0});
  playing_ = false;
}

void RecordingMusicDevice::close() {
  calls_.push_back({MusicCall::Close, path_, 0});
  open_ = playing_ = false;
  path_.clear();
  position_ = length_ = 0;
}

// Recorded even when no track is open. The target is clamped to the track: 90000 on a 60000 ms
// track lands at 60000.
bool RecordingMusicDevice::seek_ms(int ms) {
  calls_.push_back({MusicCall::Seek, path_, ms});
  if (!open_) return false;
  position_ = std::clamp(ms, 0, length_);
  return true;
}

// Clamped before recording, so the call carries the stored value: 150 is recorded as 100.
void RecordingMusicDevice::set_volume(int percent) {
  volume_ = std::clamp(percent, 0, 100);
  calls_.push_back({MusicCall::Volume, path_, volume_});
}

// Not recorded as a call. Reaching the length stops playback: 60000, or anything above it, on a
// 60000 ms track clamps to 60000 and clears playing_. With no open track the length is 0, so any
// value clamps to 0.
void RecordingMusicDevice::set_position_ms(int ms) {
  position_ = std::clamp(ms, 0, length_);
  if (position_ >= length_) playing_ = false;
}
