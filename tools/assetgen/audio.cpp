// Synthesised sound effects, ambience loops and music.
#include <lame/lame.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "tools/assetgen/assetgen.h"

namespace ag {

namespace {

constexpr double PI = 3.14159265358979323846;

// True when word appears anywhere in s, so "walk" also matches names such as "walk2".
bool has(const std::string& s, const char* word) { return s.find(word) != std::string::npos; }

// A mono buffer of doubles at a given rate. Its length is secs times rate, truncated: 0.12 s at
// 22050 gives 2646 samples.
struct Buf {
  int rate;
  std::vector<double> s;
  Buf(int r, double secs) : rate(r), s(static_cast<size_t>(secs * r), 0.0) {}
  double t(size_t i) const { return static_cast<double>(i) / rate; }
  size_t n() const { return s.size(); }
};

// Rises linearly from 0 to 1 over attack seconds, then decays exponentially with time constant
// decay. A decay of 1e9 holds the level almost steady.
double env_ad(double t, double attack, double decay) {
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// A tone with a pitch glide and a percussive envelope, added at `start` seconds.
void tone(Buf& b, double start, double len, double f0, double f1, double amp, double decay, int wave = 0) {
  // The phase is accumulated sample by sample, so the linear glide from f0 to f1 never jumps.
  double phase = 0;
  size_t i0 = static_cast<size_t>(start * b.rate), count = static_cast<size_t>(len * b.rate);
  // Samples past the buffer end are dropped, so a tone may start late and be cut short.
  for (size_t k = 0; k < count && i0 + k < b.n(); ++k) {
    double tt = static_cast<double>(k) / b.rate;
    double f = f0 + (f1 - f0) * (tt / len);
    phase += 2 * PI * f / b.rate;
    double v;
    switch (wave) {
      // Wave 1 is a triangle, wave 2 a square at ±0.6, wave 3 an FM bell and any other value a
      // sine.
      case 1: v = (2 / PI) * std::asin(std::sin(phase)); break;        // triangle
      case 2: v = std::sin(phase) > 0 ? 0.6 : -0.6; break;             // square
      case 3: v = std::sin(phase + 2.0 * std::sin(phase * 2.01)); break;  // bell-ish FM
      default: v = std::sin(phase); break;
    }
    // The last factor ramps the final 5 ms (1/200 s) down to zero so the tone does not click when
    // it ends.
    b.s[i0 + k] += amp * v * env_ad(tt, 0.004, decay) * std::min(1.0, (len - tt) * 200);
  }
}

// Noise through a one-pole low-pass; `cut` 0..1 (higher is brighter).
void noise(Buf& b, double start, double len, double amp, double cut, double decay, Rng& r, double attack = 0.002) {
  // Each sample is white noise smoothed by the one-pole filter. A cut of 1 passes it raw, and
  // values near 0 leave a dull rumble.
  size_t i0 = static_cast<size_t>(start * b.rate), count = static_cast<size_t>(len * b.rate);
  double lp = 0;
  for (size_t k = 0; k < count && i0 + k < b.n(); ++k) {
    double tt = static_cast<double>(k) / b.rate;
    double w = r.uni() * 2 - 1;
    lp += cut * (w - lp);
    b.s[i0 + k] += amp * lp * env_ad(tt, attack, decay) * std::min(1.0, (len - tt) * 200);
  }
}

// Like tone, but with a 30 Hz vibrato of ±wobble Hz and a sine-shaped window that starts and ends
// at zero.
void chirp(Buf& b, double start, double len, double f0, double f1, double amp, double wobble) {
  double phase = 0;
  size_t i0 = static_cast<size_t>(start * b.rate), count = static_cast<size_t>(len * b.rate);
  for (size_t k = 0; k < count && i0 + k < b.n(); ++k) {
    double tt = static_cast<double>(k) / b.rate, x = tt / len;
    double f = f0 + (f1 - f0) * x + wobble * std::sin(2 * PI * 30 * tt);
    phase += 2 * PI * f / b.rate;
    b.s[i0 + k] += amp * std::sin(phase) * std::sin(PI * x);
  }
}

void fade_ends(Buf& b, double secs) {
  // The fade length is capped at half the buffer so the two fades never overlap. For example, 0.02
  // s at 22050 gives 441 samples.
  size_t n = std::min(b.n() / 2, static_cast<size_t>(secs * b.rate));
  for (size_t k = 0; k < n; ++k) {
    // A raised-cosine gain, from 0 at the outermost sample up toward 1, applied to both ends at
    // once.
    double g = 0.5 - 0.5 * std::cos(PI * static_cast<double>(k) / n);
    b.s[k] *= g;
    b.s[b.n() - 1 - k] *= g;
  }
}

Pcm to_pcm(Buf& b, double peak) {
  // Starting at 1e-9 keeps a silent buffer from dividing by zero.
  double m = 1e-9;
  for (double v : b.s) m = std::max(m, std::abs(v));
  Pcm p;
  p.rate = b.rate;
  p.samples.resize(b.n());
  // The buffer is normalised so the loudest sample reaches peak times 32767. A peak of 0.8 gives
  // about 26214.
  for (size_t i = 0; i < b.n(); ++i) p.samples[i] = static_cast<int16_t>(std::lround(b.s[i] / m * peak * 32767));
  // The first and last samples are forced to zero.
  if (!p.samples.empty()) { p.samples.front() = 0; p.samples.back() = 0; }
  return p;
}

// Each note starts step seconds after the one before and rings for four times decay.
void arpeggio(Buf& b, std::initializer_list<double> notes, double step, double amp, int wave, double decay) {
  double t = 0;
  for (double f : notes) {
    tone(b, t, decay * 4, f, f, amp, decay, wave);
    t += step;
  }
}

Pcm loop_sound(const std::string& s, Rng& r) {
  // Every ambience loop is 4 s at 22050 Hz, 88200 samples. The first name test that matches picks
  // the sound.
  Buf b(22050, 4.0);
  if (has(s, "rain")) {
    noise(b, 0, 4, 0.5, 0.5, 1e9, r, 0.001);
    int drops = 40 + static_cast<int>(r.range(0, 40));
    for (int i = 0; i < drops; ++i) tone(b, r.uni() * 3.9, 0.03, 1800 + r.range(0, 1500), 900, 0.08, 0.01);
  } else if (has(s, "river")) {
    noise(b, 0, 4, 0.5, 0.15, 1e9, r, 0.001);
    for (int i = 0; i < 30; ++i) chirp(b, r.uni() * 3.8, 0.06, 300 + r.range(0, 300), 700 + r.range(0, 500), 0.12, 0);
  } else if (has(s, "bird")) {
    noise(b, 0, 4, 0.05, 0.2, 1e9, r, 0.001);
    int calls = 4 + r.range(0, 4);
    for (int i = 0; i < calls; ++i) {
      double t = 0.2 + r.uni() * 3.2, f = 2500 + r.range(0, 1500);
      for (int k = 0; k < 3; ++k) chirp(b, t + k * 0.11, 0.08, f, f * 1.3, 0.4, 80);
    }
  } else if (has(s, "hariken") || has(s, "wind")) {
    // The filter cutoff swings between 0.05 and 0.15 twice per loop, and the level swells between
    // 0.2 and 1.0 once per loop.
    double lp = 0, sweep = 0;
    for (size_t i = 0; i < b.n(); ++i) {
      double tt = b.t(i);
      double cut = 0.05 + 0.1 * (0.5 + 0.5 * std::sin(2 * PI * tt / 4.0 * 2));
      lp += cut * ((r.uni() * 2 - 1) - lp);
      sweep = lp * (0.6 + 0.4 * std::sin(2 * PI * tt / 4.0));
      b.s[i] += sweep;
    }
  } else if (s == "rail") {
    noise(b, 0, 4, 0.1, 0.1, 1e9, r, 0.001);
    for (double t = 0; t < 3.9; t += 0.5) {
      noise(b, t, 0.08, 0.7, 0.6, 0.02, r);
      noise(b, t + 0.12, 0.08, 0.5, 0.6, 0.02, r);
    }
  } else if (has(s, "bug")) {
    for (double t = 0.1; t < 3.8; t += 0.35) tone(b, t, 0.2, 4200, 4300, 0.3, 0.08, 2);
  } else {  // brown: soft surf and breeze
    double lp = 0;
    for (size_t i = 0; i < b.n(); ++i) {
      lp += 0.02 * ((r.uni() * 2 - 1) - lp);
      // The last character of the name sets the swell rate. A '1' gives one swell per 4 s and a
      // '2' gives two.
      double swell = 0.6 + 0.4 * std::sin(2 * PI * b.t(i) / 4.0 * (1 + (s.back() - '1') % 2));
      b.s[i] += lp * swell;
    }
  }
  // Short 20 ms fades at both ends, then normalised to half of full scale.
  fade_ends(b, 0.02);
  return to_pcm(b, 0.5);
}

}  // namespace

Pcm synth_sound(const Entry& e) {
  std::string s = e.stem();
  // The random source is seeded from the entry's path.
  Rng r(e.path);
  // Group L entries take the looped ambience path.
  bool looped = e.group == "L";
  if (looped) return loop_sound(s, r);
  int rate = 22050;
  // Entries whose use text contains "ABSOLUTE random" are rendered at 44100 Hz instead of 22050.
  if (has(e.use, "ABSOLUTE random")) rate = 44100;
  Buf b(rate, 0.5);
  // Replaces the buffer with a new silent one of the given length. Every branch below calls it
  // before drawing.
  auto sized = [&](double secs) { b = Buf(rate, secs); };
  // The first matching branch wins. "put_factory" takes the tool sound before the "put_" footstep
  // test, and "fire_down" takes the blast before the "fire" test.
  if (has(s, "click") || s == "pi" || s == "tic" || s == "on" || s == "off" || s == "set" || s == "push" ||
      s == "push_r" || s == "tip" || s == "key3" || s == "menu_add" || s == "1" || s == "chat_click" || s == "target") {
    sized(0.12);
    double f = 900 + r.range(0, 900);
    tone(b, 0, 0.1, f, f * 0.8, 0.8, 0.02, s == "off" ? 1 : 0);
    noise(b, 0, 0.01, 0.3, 0.7, 0.003, r);
  } else if (s == "no" || s == "fugoukaku" || s == "down2" || s == "destroy" || s == "d-set") {
    sized(0.6);
    arpeggio(b, {440, 370, 311, 262}, 0.12, 0.5, 2, 0.06);
  } else if (has(s, "bell") || has(s, "lvup") || s == "kin2" || has(s, "kira") || s == "happy" || has(s, "heal") ||
             has(s, "kaifuku") || s == "item_get" || s == "rare" || s == "point" || s == "new" || has(s, "good") ||
             s == "tirorin" || has(s, "jingle") || s == "map_clear" || s == "lvcap" || has(s, "syougou") ||
             s == "seikou" || has(s, "takara") || s == "quest_item" || s == "d-melo" || s == "travel_Clear" ||
             s == "open_box" || s == "bp" || s == "reaitem1" || s == "push_ok" || s == "syuukaku" || s == "itemuse" ||
             s == "soubi_ken" || s == "fukuyou2" || s == "keyopen" || s == "soubi_manto") {
    sized(1.0);
    // C5 (523.25 Hz) is shifted by a random whole number of semitones. The ratios 1.26, 1.5 and 2
    // stack a major third, a fifth and an octave on it.
    double base = 523.25 * std::pow(2.0, r.range(-3, 4) / 12.0);
    int wave = r.chance(0.5) ? 3 : 1;
    arpeggio(b, {base, base * 1.26, base * 1.5, base * 2}, 0.08 + r.uni() * 0.05, 0.45, wave, 0.12);
  } else if (s == "crap") {
    sized(1.0);
    for (int i = 0; i < 14; ++i) noise(b, r.uni() * 0.8, 0.05, 0.5, 0.8, 0.015, r);
  } else if (s == "conga" || s == "kon" || s == "nock" || s == "gard") {
    sized(0.4);
    tone(b, 0, 0.3, 220, 160, 0.8, 0.06);
    if (s == "nock") tone(b, 0.15, 0.25, 220, 160, 0.8, 0.05);
  } else if (s == "hanabi") {
    sized(1.4);
    chirp(b, 0, 0.4, 300, 1200, 0.3, 0);
    noise(b, 0.45, 0.9, 0.9, 0.5, 0.25, r);
  } else if (has(s, "bom") || s == "zisin" || s == "gun" || s == "fire_down" || s == "landfill" || s == "ac_bom" ||
             s == "misail") {
    sized(has(s, "zisin") ? 1.6 : 0.9);
    // The rumble noise spans the whole buffer: 1.6 s for "zisin" and 0.9 s otherwise.
    noise(b, 0, b.n() / static_cast<double>(rate), 1.0, 0.12, 0.25, r);
    tone(b, 0, 0.6, 90, 40, 0.8, 0.2);
  } else if (s == "misail_fly" || has(s, "ufo") || s == "ship_engine" || s == "air") {
    sized(1.2);
    if (has(s, "ufo")) for (int k = 0; k < 6; ++k) tone(b, k * 0.18, 0.2, 600 + k * 60, 900 + k * 60, 0.4, 0.1, 1);
    else if (s == "ship_engine") for (double t = 0; t < 1.1; t += 0.09) noise(b, t, 0.08, 0.6, 0.08, 0.03, r);
    else chirp(b, 0, 1.2, 1400, 400, 0.5, 20), noise(b, 0, 1.2, 0.3, 0.3, 0.6, r, 0.3);
  } else if (has(s, "ono") || has(s, "maki") || has(s, "daiku") || s == "tree_down" || s == "tree_down2" ||
             s == "tree_down3" || has(s, "renga") || s == "put_factory" || s == "put_house") {
    sized(has(s, "tree_down") ? 0.9 : 0.35);
    noise(b, 0, 0.08, 0.9, 0.7, 0.02, r);
    tone(b, 0, 0.25, 260 + r.range(0, 200), 200, 0.5, 0.05, 1);
    if (has(s, "tree_down")) noise(b, 0.25, 0.6, 0.8, 0.1, 0.2, r);
  } else if (s == "nokogiri" || s == "hasami" || s == "cook_cut" || s == "saihou2" || s == "scop") {
    sized(0.6);
    for (int k = 0; k < 4; ++k) noise(b, k * 0.14, 0.1, 0.7, 0.5, 0.04, r, 0.03);
  } else if (has(s, "walk") || has(s, "dig") || s == "grass" || s == "grass2" || s == "farm" || s == "farm2" ||
             has(s, "put_") || s == "stone" || s == "stone_break" || s == "nendo" || s == "iron_get" || has(s, "hako") ||
             s == "garbage" || s == "gomi" || s == "drop" || has(s, "drop_fruit") || s == "peta" || s == "neji" ||
             s == "paper2" || s == "paper3" || s == "open" || s == "door_open2" || has(s, "tree_farm") ||
             s == "syokurin" || s == "put_field" || s == "camera_shutter" || s == "soubi_out" || s == "fast") {
    sized(0.25);
    // Hard materials get the brightest noise (0.6), grass and paper 0.4, and everything else 0.2.
    double cut = (has(s, "stone") || has(s, "iron") || s == "neji") ? 0.6 : (has(s, "grass") || has(s, "paper") ? 0.4 : 0.2);
    noise(b, 0, 0.2, 0.9, cut, 0.04, r);
    if (has(s, "iron") || has(s, "stone")) tone(b, 0, 0.2, 1200 + r.range(0, 800), 1100, 0.3, 0.05, 3);
  } else if (s == "pochan" || has(s, "fish_on") || s == "put_water" || s == "water_bug" || s == "sea" ||
             s == "sea3" || has(s, "river") || s == "rain" || s == "rain2" || s == "start_sea") {
    // Seas, rivers and rain last 2 s, with a slow 0.3 s attack and twelve chirps. The other water
    // sounds last 0.5 s with three chirps.
    bool long_one = s == "sea" || s == "sea3" || has(s, "river") || has(s, "rain") || s == "start_sea";
    sized(long_one ? 2.0 : 0.5);
    noise(b, 0, long_one ? 2.0 : 0.4, 0.6, 0.3, long_one ? 0.8 : 0.1, r, long_one ? 0.3 : 0.002);
    for (int k = 0; k < (long_one ? 12 : 3); ++k) chirp(b, r.uni() * (long_one ? 1.8 : 0.3), 0.06, 400, 1000, 0.4, 0);
  } else if (has(s, "niwa") || has(s, "piyo") || s == "duck" || s == "duck2" || s == "kamome" || has(s, "wing") ||
             has(s, "semi") || s == "higurasi" || has(s, "bug_voice") || has(s, "forest")) {
    bool big = has(s, "niwa") || has(s, "duck") || s == "kamome";
    sized(big ? 0.6 : 0.8);
    double f = has(s, "piyo") ? 3200 : (big ? 900 : 4000);
    int calls = has(s, "semi") || s == "higurasi" || has(s, "bug") ? 6 : 2;
    for (int k = 0; k < calls; ++k) chirp(b, k * 0.12, 0.1, f, f * (big ? 1.4 : 1.15), 0.5, big ? 60 : 120);
  } else if (s == "yagi" || s == "hituji" || has(s, "usi") || has(s, "cat") || s == "bear" || s == "kuma" ||
             has(s, "frog")) {
    sized(0.7);
    // The base pitch depends on the animal: bears 110 Hz, "usi" 140, cats 700, frogs 300 and the
    // rest 420. Cats glide up, all others glide down.
    double f = s == "bear" || s == "kuma" ? 110 : (has(s, "usi") ? 140 : (has(s, "cat") ? 700 : (has(s, "frog") ? 300 : 420)));
    double vib = has(s, "frog") ? 60 : 25;
    chirp(b, 0, 0.55, f, f * (has(s, "cat") ? 1.3 : 0.85), 0.6, vib);
    chirp(b, 0, 0.55, f * 2, f * 1.7, 0.2, vib);
  } else if (has(s, "fire")) {
    sized(0.9);
    noise(b, 0, 0.9, 0.8, 0.2, 0.5, r, 0.05);
    for (int k = 0; k < 8; ++k) noise(b, r.uni() * 0.8, 0.02, 0.6, 0.9, 0.005, r);
  } else if (s == "hu" || s == "wind_winter" || s == "travel") {
    sized(1.0);
    noise(b, 0, 1.0, 0.7, 0.08, 0.5, r, 0.2);
  } else {
    // Anything else: a friendly two-note blip.
    sized(0.35);
    double f = 660 * std::pow(2.0, r.range(-5, 5) / 12.0);
    tone(b, 0, 0.15, f, f, 0.5, 0.05, 1);
    tone(b, 0.1, 0.2, f * 1.5, f * 1.5, 0.5, 0.07, 1);
  }
  // Every one-shot gets 3 ms edge fades and is normalised to 0.8 of full scale.
  fade_ends(b, 0.003);
  return to_pcm(b, 0.8);
}

bool write_wav(const std::string& file, const Pcm& pcm) {
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  // The data size is two bytes per 16-bit mono sample.
  uint32_t data = static_cast<uint32_t>(pcm.samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size counts everything after its own field: the 36 bytes of header that remain, plus
  // the data.
  u32(36 + data);
  out.write("WAVEfmt ", 8);
  // A 16-byte fmt chunk follows: PCM format 1, one channel, the sample rate, a byte rate of rate ×
  // 2, a block align of 2 and 16 bits per sample.
  u32(16);
  u16(1);
  u16(1);
  u32(static_cast<uint32_t>(pcm.rate));
  u32(static_cast<uint32_t>(pcm.rate * 2));
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(data);
  out.write(reinterpret_cast<const char*>(pcm.samples.data()), data);
  // Reports whether every write succeeded.
  return static_cast<bool>(out);
}

namespace {

// A short tune: a chord loop, a bass, a pentatonic melody and a light beat.
std::vector<double> render_track(int track, int rate) {
  // The seed is taken from the track number, so each track number selects its own sequence of
  // random choices.
  Rng r(static_cast<uint64_t>(track) * 1315423911u + 7);
  bool title = track == 16;
  // Track 16 is the title tune: 84 bpm, no drum beat and an FM lead. The others pick a tempo from
  // 92 bpm upward.
  double bpm = title ? 84 : 92 + r.range(0, 40);
  double beat = 60.0 / bpm;
  int bars = 8;
  // The tune is 32 beats plus a 1 s tail. At 84 bpm a beat is about 0.714 s, so the track is about
  // 23.9 s.
  double secs = bars * 4 * beat + 1.0;
  Buf b(rate, secs);
  // Each progression gives four chord roots in semitones above the root, one chord per bar,
  // repeating every four bars.
  static const int progressions[4][4] = {{0, 7, 9, 5}, {0, 5, 7, 5}, {9, 5, 0, 7}, {0, 9, 5, 7}};
  const int* prog = progressions[r.range(0, 3)];
  double root = 220.0 * std::pow(2.0, r.range(-4, 5) / 12.0);
  static const int penta[5] = {0, 2, 4, 7, 9};
  int lead_wave = title ? 3 : r.range(0, 3) == 0 ? 2 : 1;
  int prev = 2;
  for (int bar = 0; bar < bars; ++bar) {
    int chord = prog[bar % 4];
    double t0 = bar * 4 * beat;
    double cf = root * std::pow(2.0, chord / 12.0);
    // A chord 9 semitones up takes a minor third (ratio 1.189) instead of a major one (1.26). Both
    // are stacked under a fifth (1.498).
    bool minor = chord == 9;
    // Pad chord.
    for (double ratio : {1.0, minor ? 1.189 : 1.26, 1.498}) tone(b, t0, 4 * beat, cf * ratio, cf * ratio, 0.09, 2.5 * beat, 1);
    // Bass on beats 1 and 3.
    for (int k = 0; k < 4; k += 2) tone(b, t0 + k * beat, beat * 1.5, cf / 2, cf / 2, 0.3, beat * 0.8, 1);
    // Beat.
    if (!title)
      for (int k = 0; k < 8; ++k) noise(b, t0 + k * beat / 2, 0.05, k % 2 ? 0.05 : 0.09, 0.9, 0.015, r);
    // Melody: mostly steps in the scale, phrase ends on a chord tone.
    for (int k = 0; k < 8; ++k) {
      // About one in five melody notes after the first in a bar are rests.
      if (r.chance(0.2) && k != 0) continue;
      // prev indexes two octaves of the pentatonic scale, 0 to 9. It moves at most two steps per
      // note and carries over from bar to bar.
      prev = std::clamp(prev + r.range(-2, 2), 0, 9);
      // The bar's last note snaps down to the root of its octave. For example, 7 becomes 5, which
      // is 12 semitones up.
      if (k == 7) prev = (prev / 5) * 5;
      int semis = penta[prev % 5] + 12 * (prev / 5);
      double f = root * 2 * std::pow(2.0, semis / 12.0);
      // Notes are half a beat long, and the last note of each bar is doubled.
      double len = (k == 7 ? 2 : 1) * beat / 2;
      tone(b, t0 + k * beat / 2, len * 1.6, f, f, 0.22, len * 0.9, lead_wave);
    }
  }
  // A 0.6 s fade at each end.
  fade_ends(b, 0.6);
  return b.s;
}

}  // namespace

bool write_music(const std::string& file, int track, bool big) {
  const int rate = 22050;
  std::vector<double> mix = render_track(track, rate);
  double m = 1e-9;
  for (double v : mix) m = std::max(m, std::abs(v));
  // Big tracks are normalised to 0.9 and then soft-clipped with tanh, scaled so that ±1 still maps
  // to ±1. Others are normalised to 0.45.
  double gain = big ? 0.9 : 0.45;
  std::vector<short> pcm(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) {
    double v = mix[i] / m * gain;
    if (big) v = std::tanh(v * 1.4) / std::tanh(1.4);  // louder, gently limited
    // Clamped and scaled to ±32000 before the conversion to 16-bit.
    pcm[i] = static_cast<short>(std::lround(std::clamp(v, -1.0, 1.0) * 32000));
  }
  // lame_close is called on every return path once lame_init has succeeded.
  std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> gf(lame_init(), &lame_close);
  if (!gf) return false;
  lame_set_in_samplerate(gf.get(), rate);
  lame_set_out_samplerate(gf.get(), rate);
  lame_set_num_channels(gf.get(), 1);
  lame_set_mode(gf.get(), MONO);
  lame_set_brate(gf.get(), 64);
  // The encoder is set to mono at 64 kbps, quality 9 (the fastest setting) and no VBR tag frame.
  lame_set_quality(gf.get(), 9);
  lame_set_bWriteVbrTag(gf.get(), 0);
  if (lame_init_params(gf.get()) < 0) return false;
  // Room for the encoded samples (1.25 × samples + 7200) and another 7200 bytes for the flush.
  std::vector<unsigned char> out(pcm.size() * 5 / 4 + 7200 + 7200);
  // With one channel set, the same buffer is passed as both the left and right input.
  int n = lame_encode_buffer(gf.get(), pcm.data(), pcm.data(), static_cast<int>(pcm.size()), out.data(), static_cast<int>(out.size()));
  if (n < 0) return false;
  // The flush writes its last frames right after the n encoded bytes, into the space that is left.
  int tail = lame_encode_flush(gf.get(), out.data() + n, static_cast<int>(out.size()) - n);
  if (tail < 0) return false;
  std::ofstream f(file, std::ios::binary);
  // The file is written only after encoding and flushing both succeed.
  f.write(reinterpret_cast<const char*>(out.data()), n + tail);
  return static_cast<bool>(f);
}

}  // namespace ag
