#pragma once
// Sound effects by file name in dat/, looped ambience with fades, and music.
#include <string>

#include "platform/audio.h"
#include "platform/table.h"

// One looped-sound slot.
struct tse {
  int state = 0;  // 1 looping, 0 stopped
  int fade = 0;   // 0 steady, 1 fading in, 2 fading out
  std::string name;  // empty = free
  int voice = -1;    // the device voice playing it
};

extern Table<tse, 99> se_loop;  // slots 0..99
extern int se_loop_next;
extern std::string se_last;  // last sound started; not started again this frame
extern int se_last_hold;
extern std::string bgm_name;  // music track playing, empty = none

// The devices sounds go to (the window's host sets them; silent until then).
void set_sound_devices(SoundDevice* se, MusicDevice* music);
SoundDevice& se_device();
MusicDevice& music_device();
// Forgets every loaded wave and loop slot (the window is being destroyed, or a test
// starts afresh).
void reset_sound();

void play_se(const std::string& name);
void play_se_at(const std::string& name, int x, int y);
void play_se_at_pitch(const std::string& name, int x, int y);
// mode 1 start with a fade-in, 2 fade out, 0 stop at once.
void play_loop_se(const std::string& name, int mode);
// Volume (1/100 dB, at most 0) of the looped sound of that name, while it plays.
void set_loop_se_volume(const std::string& name, int volume);
// mode 0 stop every loop; mode 1 fade out all but the "brown" and "river" ambience.
void stop_all_loop_se(int mode);
// One fade step of every loop; once per frame from the world view.
void update_loop_se_fades();
// A track file name, or "random", "replay", "not", "re_start".
void play_bgm(const std::string& name);
