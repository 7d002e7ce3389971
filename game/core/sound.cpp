/*
 * Plays sound effects and music through device pointers set from outside, falling back to silent
 * devices made on first use. Each wave loads once per name into a cache; one-shot effects pass a
 * per-frame repeat guard and take volume and pan from their distance to the listener. Looping
 * effects live in a ring of named slots whose fades update_loop_se_fades advances on each call.
 */
#include "game/core/sound.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "game/core/view.h"
#include "game/core/globals.h"
#include "game/core/my.h"
#include "game/core/resets.h"
#include "platform/files.h"
#include "platform/random.h"

// Loop slots, taken round-robin through se_loop_next; a slot keeps its name after stopping, so the
// same name finds and reuses it.
Table<tse, 99> se_loop;
int se_loop_next = 0;
std::string se_last;
int se_last_hold = 0;
std::string bgm_name;

namespace {
SoundDevice* g_se = nullptr;
MusicDevice* g_music = nullptr;
bool g_bgm_paused = false;
// The wave list: one entry per name ever played (-1 when it could not be loaded).
std::map<std::string, int>& waves() {
  static std::map<std::string, int> w;
  return w;
}

int wave_of(const std::string& name) {
  auto& w = waves();
  auto it = w.find(name);
  if (it != w.end()) return it->second;
  // A failed load is cached too, so it is not retried until reset_sound clears the cache.
  int id = se_device().load_wave(game_path("dat/" + name).string());
  w.emplace(name, id);
  return id;
}

// Volumes are hundredths of a dB and capped to -9000..0: 500 becomes 0, -12000 becomes -9000.
int clamp_volume(int v) { return std::clamp(std::min(v, 0), -9000, 0); }
int clamp_pan(long long p) { return static_cast<int>(std::clamp<long long>(p, -9000, 9000)); }

// Starts a voice; any failure leaves the game silent, never stops it.
int start(const std::string& name, int volume, int pan, int frequency, bool loop) {
  try {
    int wave = wave_of(name);
    if (wave < 0) return -1;
    if (frequency != 0)
      frequency = std::clamp(frequency, se_device().min_frequency(), se_device().max_frequency());
    return se_device().play(wave, volume, pan, frequency, loop);
  } catch (...) {
    return -1;
  }
}

// The repeat guard: a name starts at most once until the next frame begins.
bool pass_repeat_guard(const std::string& name) {
  if (name.empty() || name == se_last) return false;
  se_last = name;
  se_last_hold = 1;
  return true;
}

int distance(long long dx, long long dy) {
  return static_cast<int>(std::trunc(std::sqrt(static_cast<double>(dx * dx + dy * dy))));
}

int loop_slot_of(const std::string& name) {
  for (int i = se_loop.last; i >= 0; --i)
    if (se_loop[i].name == name) return i;
  return -1;
}

void stop_slot(tse& s) {
  if (s.voice >= 0) se_device().stop(s.voice);
  s.voice = -1;
  s.fade = 0;
  s.state = 0;
}

int track_at_end() {
  MusicDevice& m = music_device();
  if (!m.is_open()) return 1;
  int len = m.length_ms();
  return len > 0 && m.position_ms() >= len ? 1 : 0;
}
}  // namespace

void set_sound_devices(SoundDevice* se, MusicDevice* music) {
  g_se = se;
  g_music = music;
}

SoundDevice& se_device() {
  static std::unique_ptr<SoundDevice> silent = make_silent_sound_device();
  return g_se ? *g_se : *silent;
}

MusicDevice& music_device() {
  static std::unique_ptr<MusicDevice> silent = make_silent_music_device();
  return g_music ? *g_music : *silent;
}

void reset_sound() {
  // The device pointers stay set; the wave cache empties so every name loads again.
  waves().clear();
  se_loop.reset_all();
  se_loop_next = 0;
  se_last.clear();
  se_last_hold = 0;
  bgm_name.clear();
  g_bgm_paused = false;
}

namespace {
[[maybe_unused]] const bool registered = register_state_reset(StateScope::game, reset_sound);
}  // namespace

void play_se(const std::string& name) {
  if (!pass_repeat_guard(name)) return;
  int v = my.se_volume;
  // Footsteps play 7 dB quieter; bullet_after loses a further 200 plus random(2000) hundredths.
  if (name.find("walk") != std::string::npos) v -= 700;
  if (name.find("bullet_after") != std::string::npos) v -= 200 + random(2000);
  start(name, clamp_volume(v), 0, 0, false);
}

void play_se_at(const std::string& name, int x, int y) {
  if (!pass_repeat_guard(name)) return;
  int d = distance(static_cast<long long>(x) - my.x, static_cast<long long>(y) - my.y);
  // Loses 5 hundredths of a dB per pixel of distance: 300 right and 400 down of my.x, my.y gives
  // distance 500, volume se_volume minus 2500 and pan 1500.
  int v = clamp_volume(my.se_volume - 5 * d);
  start(name, v, clamp_pan(5LL * (x - my.x)), 0, false);
}

void play_se_at_pitch(const std::string& name_in, int x, int y) {
  std::string name = name_in;
  if (name == "tree_down.wav") {
    int r = random(3);
    if (r == 0) name = "tree_down2.wav";
    if (r == 1) name = "tree_down3.wav";
  }
  if (!pass_repeat_guard(name)) return;
  // Here the listener is the centre of the map view, not my.x, my.y.
  const int half_w = map_wx() / 2, half_h = map_wy() / 2;
  int d = distance(static_cast<long long>(x) - (my.cam_x + half_w), static_cast<long long>(y) - (my.cam_y + half_h));
  int v = clamp_volume(my.se_volume - 5 * d);
  int pan = clamp_pan(5LL * (x - half_w - my.cam_x));

  int f;
  if (name == "niwa.wav" || name == "niwa1.wav" || name == "piyo.wav" || name == "piyo1.wav" || name == "yagi.wav")
    f = 30000 + random(30000);
  else
    f = 15000 + random(70000);
  if (name == "misail.wav" || name == "misail_fly.wav") f = 22000;
  // Pitch follows the game speed only while no message box or hint is open; start then clamps it,
  // so a raised pitch can end at the device's maximum.
  if (msgbox_state < 1 && hint_open < 1) {
    if (game_speed == 1) f = static_cast<int>(std::trunc(f * 1.2));
    if (game_speed == 2) f *= 2;
    if (game_speed == 3) f *= 3;
  }
  start(name, v, pan, f, false);
}

void play_loop_se(const std::string& name, int mode) {
  if (name.empty()) return;
  if (mode == 1 && my.ambient_off == 1) return;
  if (wave_of(name) < 0) return;

  int i = loop_slot_of(name);
  // A new name takes the slot after se_loop_next, wrapping past the last, so the first one lands
  // in slot 1.
  if (i < 0) {
    se_loop_next += 1;
    if (se_loop_next > se_loop.last) se_loop_next = 0;
    i = se_loop_next;
    // The slot's old loop would otherwise play on with nothing left to stop it.
    stop_slot(se_loop[i]);
    se_loop[i].name = name;
  }
  tse& s = se_loop[i];
  // Mode 1 fades in from -4000, starting a voice only if the slot is stopped; mode 2 restarts the
  // voice at its current volume and fades it out; mode 0 stops at once.
  if (mode == 1) {
    s.fade = 1;
    if (s.state != 0) return;
    s.state = 1;
    s.voice = start(name, -4000, 0, 0, true);
  } else if (mode == 2) {
    if (s.state == 0) return;
    s.fade = 2;
    int vol = s.voice >= 0 ? se_device().volume(s.voice) : -4000;
    if (s.voice >= 0) se_device().stop(s.voice);
    s.voice = start(name, vol, 0, 0, true);
  } else if (mode == 0) {
    if (s.state == 0) return;
    stop_slot(s);
  }
}

void set_loop_se_volume(const std::string& name, int volume) {
  const int i = loop_slot_of(name);
  if (i < 0 || se_loop[i].voice < 0) return;
  se_device().set_volume(se_loop[i].voice, clamp_volume(volume));
}

void update_loop_se_fades() {
  for (int i = 0; i <= se_loop.last; ++i) {
    tse& s = se_loop[i];
    if (s.name.empty()) continue;
    int c = s.voice >= 0 ? se_device().volume(s.voice) : -4000;
    if (s.fade == 1) {
      int t = std::clamp(std::min(my.se_volume, 0), -4000, 0);
      // Closes a tenth of the gap plus 10 per call, never passing the target: from -4000 towards 0
      // the first step reaches -3590.
      c = std::min(c + (t - c) / 10 + 10, t);
      if (s.voice >= 0) se_device().set_volume(s.voice, c);
      if (c >= t) s.fade = 0;
    } else if (s.fade == 2) {
      // 50 per call: from 0 the slot reaches -4000 after 80 calls and is then stopped.
      c = std::max(c - 50, -4000);
      if (s.voice >= 0) se_device().set_volume(s.voice, c);
      if (c <= -4000) {
        s.fade = 0;
        play_loop_se(s.name, 0);
      }
    }
  }
}

void stop_all_loop_se(int mode) {
  for (int i = 0; i <= se_loop.last; ++i) {
    tse& s = se_loop[i];
    if (s.name.empty()) continue;
    if (mode == 1) {
      // Mode 1 fades out every loop except those whose names contain "brown" or "river"; mode 0
      // stops all at once.
      if (s.name.find("brown") == std::string::npos && s.name.find("river") == std::string::npos) s.fade = 2;
    } else if (mode == 0) {
      stop_slot(s);
    }
  }
}

void play_bgm(const std::string& request) {
  try {
    MusicDevice& m = music_device();
    std::string name = request;
    if (name == "random") {
      do {
        // Draws numbered tracks until one differs from the current one and from 16.mp3.
        name = std::to_string(random(18) + 1) + ".mp3";
      } while (name == bgm_name || name == "16.mp3");
    }
    // replay resumes the current track unless it has ended, in which case the name is forgotten so
    // the next request starts a new track.
    if (name == "replay") {
      // Music switched off stays off.
      if (my.bgm_off == 1 || bgm_name.empty()) return;
      if (!track_at_end()) {
        m.play();
        g_bgm_paused = false;
      } else {
        bgm_name.clear();
      }
      return;
    }
    if (name == "not") {
      m.pause();
      g_bgm_paused = true;
      return;
    }
    if (name.empty() || my.bgm_off == 1) return;
    const bool playing = !bgm_name.empty() && !g_bgm_paused && !track_at_end();
    // A track that is playing is not interrupted, unless it or the request is 16.mp3 or the
    // request is re_start, which restarts the current track.
    if (playing && bgm_name != "16.mp3" && name != "16.mp3" && name != "re_start") return;
    if (name == "re_start") name = bgm_name;
    if (name.empty()) return;
    bgm_name = name;
    std::string file = name;
    // With bgm_low 0 the "_big" file plays: 3.mp3 opens 3_big.mp3.
    if (my.bgm_low == 0 && file.size() >= 4) file = file.substr(0, file.size() - 4) + "_big.mp3";
    m.stop();
    m.close();
    g_bgm_paused = false;
    if (m.open(game_path("dat/" + file).string())) m.play();
  } catch (...) {
  }
}
