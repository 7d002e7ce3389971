/*
 * Opens the SDL_mixer device and plays sound effects and music on it. Each wave is decoded once
 * into the device's sample format and channel count at its own rate. A play at some frequency
 * resamples it into a chunk kept in a most-recently-used list, bounded by count and bytes, which
 * never frees a chunk a channel still plays. Mixer channels grow on demand, and voices are numbers
 * mapped to the channel last given them. The music device keeps its own state and position, and
 * open_sdl_audio falls back to silent devices when no mixer opens.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 512;
// Random pitches make most cached chunks single-use; keep the recent ones only.
constexpr size_t kMaxCachedChunks = 64;
// 48 MiB of cached PCM in all.
constexpr size_t kMaxCachedBytes = 48u << 20;
}  // namespace

std::unique_ptr<SdlMixer> SdlMixer::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) return nullptr;
  Mix_Init(MIX_INIT_MP3);
  // The spec granted is read back below rather than assumed from this request.
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) < 0) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // Everything after depends on signed 16-bit samples in native order and on the real rate and
  // channel count, so any other result undoes the set-up in reverse order and reports no mixer.
  if (!Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS || rate <= 0 || channels <= 0) {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::unique_ptr<SdlMixer>(new SdlMixer(rate, channels));
}

SdlMixer::~SdlMixer() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<int16_t> resample_s16(const int16_t* in, size_t in_frames, int channels, size_t out_frames) {
  std::vector<int16_t> out(out_frames * static_cast<size_t>(channels));
  // With no input or no output frames, the result stays all zeros.
  if (in_frames == 0 || out_frames == 0 || channels <= 0) return out;
  // Output frame i reads input position i × in/out, between frames a and a+1; e.g. 4 in and 8 out
  // give step 0.5, and frame 3 sits at 1.5, halfway between input frames 1 and 2. The last input
  // frame serves as its own neighbour.
  const double step = static_cast<double>(in_frames) / static_cast<double>(out_frames);
  for (size_t i = 0; i < out_frames; ++i) {
    const double pos = static_cast<double>(i) * step;
    size_t a = std::min(static_cast<size_t>(pos), in_frames - 1);
    size_t b = std::min(a + 1, in_frames - 1);
    const double frac = pos - static_cast<double>(a);
    for (int c = 0; c < channels; ++c) {
      const double sa = in[a * static_cast<size_t>(channels) + static_cast<size_t>(c)];
      const double sb = in[b * static_cast<size_t>(channels) + static_cast<size_t>(c)];
      out[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
          static_cast<int16_t>(std::lround(sa + (sb - sa) * frac));
    }
  }
  return out;
}

size_t frames_at_frequency(size_t in_frames, int hz, int device_rate) {
  if (hz <= 0 || device_rate <= 0) return std::max<size_t>(in_frames, 1);
  // Playing at hz on a device at device_rate takes in × rate / hz frames; e.g. 22050 frames on a
  // 44100 device stay 22050 at 44100 Hz and become 44100 at 22050 Hz, an octave lower. Unknown
  // rates keep the length.
  const double frames = std::round(static_cast<double>(in_frames) * device_rate / hz);
  return std::max<size_t>(static_cast<size_t>(frames), 1);
}

double gain_from_centibels(int volume) {
  if (volume <= -10000) return 0.0;
  if (volume >= 0) return 1.0;
  // -10000 and below is silence; in between, every -2000 divides the gain by ten, e.g. -2000 gives
  // 0.1 and -6000 gives 0.001.
  return std::pow(10.0, volume / 2000.0);
}

// ---------------------------------------------------------------- sound effects

SdlSoundDevice::SdlSoundDevice(const SdlMixer& mixer)
    : device_rate_(mixer.rate()), device_channels_(mixer.channels()) {
  // Mix_AllocateChannels returns the count it actually set, and channels_ keeps one entry per
  // mixer channel.
  channels_.resize(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)));
}

SdlSoundDevice::~SdlSoundDevice() {
  Mix_HaltChannel(-1);
  // Channels stop before any chunk is freed, so no channel is left reading a freed chunk.
  for (Cached& c : cache_) Mix_FreeChunk(c.chunk);
}

int SdlSoundDevice::load_wave(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return -1;
  SDL_AudioSpec wav_format;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &wav_format, &buf, &len)) return -1;
  std::unique_ptr<Uint8, void (*)(Uint8*)> owned(buf, SDL_FreeWAV);

  // Same rate, device sample format and channel count; the rate changes at play time.
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, wav_format.format, wav_format.channels, wav_format.freq, AUDIO_S16SYS,
                        static_cast<Uint8>(device_channels_), wav_format.freq) < 0)
    return -1;
  // SDL_ConvertAudio works in place and may need len × len_mult bytes, so the samples are copied
  // into a buffer that large.
  std::vector<Uint8> work(static_cast<size_t>(len) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(work.data(), buf, len);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(len);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return -1;
  const size_t out_len = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : len;

  Wave w;
  w.path = path;
  w.rate = wav_format.freq;
  const size_t frame_bytes = sizeof(int16_t) * static_cast<size_t>(device_channels_);
  // Whole frames only; a trailing partial frame is dropped.
  const size_t frames = out_len / frame_bytes;
  w.pcm.resize(frames * static_cast<size_t>(device_channels_));
  std::memcpy(w.pcm.data(), work.data(), frames * frame_bytes);
  waves_.push_back(std::move(w));
  // The wave's id is its index in waves_; each failure above returns -1 and adds nothing.
  return static_cast<int>(waves_.size()) - 1;
}

int SdlSoundDevice::wave_frequency(int wave) {
  return wave >= 0 && wave < static_cast<int>(waves_.size()) ? waves_[static_cast<size_t>(wave)].rate : 0;
}

int SdlSoundDevice::clamp_frequency(int wave, int frequency) const {
  // Zero or a negative frequency means the wave's own rate; other values are held to
  // min_frequency()..max_frequency(). The caller must already have checked wave.
  if (frequency <= 0) return waves_[static_cast<size_t>(wave)].rate;
  return std::clamp(frequency, min_frequency(), max_frequency());
}

bool SdlSoundDevice::chunk_in_use(const Mix_Chunk* chunk) const {
  for (int ch = 0; ch < static_cast<int>(channels_.size()); ++ch)
    if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunk) return true;
  return false;
}

void SdlSoundDevice::make_room(size_t incoming_bytes) {
  size_t bytes = incoming_bytes;
  // The count includes the chunk about to be added.
  for (const Cached& c : cache_) bytes += c.pcm.size() * sizeof(int16_t);
  // Drop the least recently used chunks that no channel is playing.
  auto it = cache_.end();
  // Walks from the back, the least recently used end, freeing idle chunks until one more fits
  // under 64 entries and 48 MiB; if every remaining chunk is playing, the limits can stay
  // exceeded.
  while (it != cache_.begin() && (cache_.size() + 1 > kMaxCachedChunks || bytes > kMaxCachedBytes)) {
    --it;
    if (chunk_in_use(it->chunk)) continue;
    bytes -= it->pcm.size() * sizeof(int16_t);
    Mix_FreeChunk(it->chunk);
    // erase returns the element after the removed one, so the next --it reaches the one before it.
    it = cache_.erase(it);
  }
}

Mix_Chunk* SdlSoundDevice::chunk_for(int wave, int frequency) {
  for (auto it = cache_.begin(); it != cache_.end(); ++it) {
    if (it->wave == wave && it->frequency == frequency) {
      // A hit moves to the front without copying, marking it most recently used.
      cache_.splice(cache_.begin(), cache_, it);
      return cache_.front().chunk;
    }
  }
  const Wave& w = waves_[static_cast<size_t>(wave)];
  const size_t in_frames = w.pcm.size() / static_cast<size_t>(device_channels_);
  // A wave with no whole frame gives no chunk, so play() returns -1.
  if (in_frames == 0) return nullptr;
  Cached c;
  c.wave = wave;
  c.frequency = frequency;
  c.pcm = resample_s16(w.pcm.data(), in_frames, device_channels_,
                       frames_at_frequency(in_frames, frequency, device_rate_));
  // The chunk points into c.pcm instead of copying it, so the PCM is kept beside it in the cache
  // and released only after the chunk is freed.
  c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()),
                              static_cast<Uint32>(c.pcm.size() * sizeof(int16_t)));
  if (!c.chunk) return nullptr;
  // Room is made before the insertion, so the new chunk cannot be evicted by its own arrival.
  make_room(c.pcm.size() * sizeof(int16_t));
  cache_.push_front(std::move(c));  // the vector's buffer moves with it, the chunk stays valid
  return cache_.front().chunk;
}

size_t SdlSoundDevice::chunk_bytes(int wave, int frequency) {
  if (wave < 0 || wave >= static_cast<int>(waves_.size())) return 0;
  Mix_Chunk* chunk = chunk_for(wave, clamp_frequency(wave, frequency));
  return chunk ? chunk->alen : 0;
}

// The first idle channel is used; e.g. with 32 busy channels, the mixer grows to 64 and channel 32
// is returned. At 512, or when the mixer grants no more, the result is -1.
int SdlSoundDevice::free_channel() {
  for (int ch = 0; ch < static_cast<int>(channels_.size()); ++ch)
    if (!Mix_Playing(ch)) return ch;
  const int have = static_cast<int>(channels_.size());
  if (have >= kMaxChannels) return -1;
  const int now = Mix_AllocateChannels(std::min(std::max(have * 2, kFirstChannels), kMaxChannels));
  channels_.resize(static_cast<size_t>(now));
  return now > have ? have : -1;
}

int SdlSoundDevice::channel_of(int voice) const {
  if (voice < 0) return -1;
  for (int ch = 0; ch < static_cast<int>(channels_.size()); ++ch)
    if (channels_[static_cast<size_t>(ch)].voice == voice) return ch;
  return -1;
}

int SdlSoundDevice::play(int wave, int volume, int pan, int frequency, bool loop) {
  if (wave < 0 || wave >= static_cast<int>(waves_.size())) return -1;
  // The chunk comes before the channel, so a failed chunk takes no channel; volume and panning are
  // set before the sound starts.
  Mix_Chunk* chunk = chunk_for(wave, clamp_frequency(wave, frequency));
  if (!chunk) return -1;
  const int ch = free_channel();
  if (ch < 0) return -1;
  volume = std::clamp(volume, -10000, 0);
  pan = std::clamp(pan, -10000, 10000);
  Mix_Volume(ch, static_cast<int>(std::lround(gain_from_centibels(volume) * MIX_MAX_VOLUME)));
  // A positive pan quietens the left side by that many hundredths of a decibel, and the other way round.
  const double left = pan > 0 ? gain_from_centibels(-pan) : 1.0;
  const double right = pan < 0 ? gain_from_centibels(pan) : 1.0;
  Mix_SetPanning(ch, static_cast<Uint8>(std::lround(left * 255)), static_cast<Uint8>(std::lround(right * 255)));
  if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) return -1;
  Channel& c = channels_[static_cast<size_t>(ch)];
  // The voice id is given only once playback has started, and it stays on the channel after the
  // sound ends, until the channel is reused.
  c.voice = next_voice_++;
  c.volume = volume;
  // Voice ids stay non-negative, since channel_of treats a negative voice as none and unused
  // channels hold -1.
  if (next_voice_ < 0) next_voice_ = 0;
  return c.voice;
}

void SdlSoundDevice::stop(int voice) {
  const int ch = channel_of(voice);
  if (ch >= 0) Mix_HaltChannel(ch);
}

void SdlSoundDevice::set_volume(int voice, int volume) {
  const int ch = channel_of(voice);
  if (ch < 0) return;
  volume = std::clamp(volume, -10000, 0);
  channels_[static_cast<size_t>(ch)].volume = volume;
  Mix_Volume(ch, static_cast<int>(std::lround(gain_from_centibels(volume) * MIX_MAX_VOLUME)));
}

int SdlSoundDevice::volume(int voice) {
  const int ch = channel_of(voice);
  // An unknown voice reads as silent, -10000.
  return ch < 0 ? -10000 : channels_[static_cast<size_t>(ch)].volume;
}

bool SdlSoundDevice::playing(int voice) {
  const int ch = channel_of(voice);
  // A voice whose sound has ended still maps to its channel but reports false here.
  return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlSoundDevice::stop_all() { Mix_HaltChannel(-1); }

// ---------------------------------------------------------------- music

SdlMusicDevice::~SdlMusicDevice() { close(); }

bool SdlMusicDevice::open(const std::string& path) {
  close();
  // close() first, so any earlier track is halted and freed.
  music_ = Mix_LoadMUS(path.c_str());
  if (!music_) return false;
  const double len = Mix_MusicDuration(music_);
  // A duration the decoder cannot give becomes 0, meaning unknown; the end clamps and the rewind
  // in play() are then skipped.
  length_s_ = len > 0 ? len : 0;
  pos_s_ = 0;
  state_ = State::Stopped;
  return true;
}

bool SdlMusicDevice::play() {
  if (!music_) return false;
  if (state_ == State::Paused) {
    // Resuming restarts the fallback clock from the current position.
    pos_s_ = position_s();
    Mix_ResumeMusic();
    state_ = State::Playing;
    started_ms_ = SDL_GetTicks64();
    started_pos_s_ = pos_s_;
    return true;
  }
  // Asking for the position lets a finished track turn Stopped, so play() starts it again instead
  // of returning.
  if (state_ == State::Playing) position_s();  // notices a track that ended
  if (state_ == State::Playing) return true;
  // A track stopped at its end starts over from 0.
  if (length_s_ > 0 && pos_s_ >= length_s_) pos_s_ = 0;
  // Starts at pos_s_ with no fade, so a track stopped part-way continues where it stopped.
  if (Mix_FadeInMusicPos(music_, 0, 0, pos_s_) < 0) return false;
  state_ = State::Playing;
  started_ms_ = SDL_GetTicks64();
  started_pos_s_ = pos_s_;
  return true;
}

void SdlMusicDevice::pause() {
  if (state_ != State::Playing) return;
  pos_s_ = position_s();
  // position_s() may have found the track already ended, in which case there is nothing to pause.
  if (state_ != State::Playing) return;
  Mix_PauseMusic();
  state_ = State::Paused;
}

void SdlMusicDevice::stop() {
  if (state_ == State::Stopped) return;
  // Keeps the position, so the next play() continues from here.
  pos_s_ = position_s();
  Mix_HaltMusic();
  state_ = State::Stopped;
}

void SdlMusicDevice::close() {
  if (!music_) return;
  Mix_HaltMusic();
  Mix_FreeMusic(music_);
  music_ = nullptr;
  state_ = State::Stopped;
  pos_s_ = length_s_ = 0;
}

bool SdlMusicDevice::seek_ms(int ms) {
  if (!music_) return false;
  double s = std::max(ms, 0) / 1000.0;
  if (length_s_ > 0) s = std::min(s, length_s_);
  // A stopped track only records the position, which the next play() uses.
  if (state_ != State::Stopped && Mix_SetMusicPosition(s) < 0) return false;
  pos_s_ = s;
  started_ms_ = SDL_GetTicks64();
  // Restarts the fallback clock at the new position.
  started_pos_s_ = s;
  return true;
}

double SdlMusicDevice::position_s() {
  if (!music_) return 0;
  if (state_ == State::Playing) {
    if (!Mix_PlayingMusic()) {  // ran to its end
      state_ = State::Stopped;
      pos_s_ = length_s_;
      return pos_s_;
    }
    double p = Mix_GetMusicPosition(music_);
    // When the decoder cannot tell, the position is estimated from SDL ticks since the last start,
    // resume or seek; e.g. started at 10 s, 2500 ms later gives 12.5 s.
    if (p < 0) p = started_pos_s_ + static_cast<double>(SDL_GetTicks64() - started_ms_) / 1000.0;
    return length_s_ > 0 ? std::min(p, length_s_) : p;
  }
  return pos_s_;
}

int SdlMusicDevice::position_ms() { return static_cast<int>(std::lround(position_s() * 1000.0)); }
int SdlMusicDevice::length_ms() { return static_cast<int>(std::lround(length_s_ * 1000.0)); }

void SdlMusicDevice::set_volume(int percent) {
  // Maps 0..100 percent onto 0..MIX_MAX_VOLUME; e.g. 50 gives 64 of 128.
  Mix_VolumeMusic(std::clamp(percent, 0, 100) * MIX_MAX_VOLUME / 100);
}

SdlAudio open_sdl_audio() {
  // The fields are destroyed in reverse order, so both devices go before the mixer they use.
  SdlAudio a;
  a.mixer = SdlMixer::open();
  if (a.mixer) {
    a.sound = std::make_unique<SdlSoundDevice>(*a.mixer);
    a.music = std::make_unique<SdlMusicDevice>();
  } else {
    // With no mixer, silent devices stand in and the mixer field stays null.
    a.sound = make_silent_sound_device();
    a.music = make_silent_music_device();
  }
  return a;
}
