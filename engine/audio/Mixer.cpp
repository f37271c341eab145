/*
 * Mixes playing sources into one stereo float stream. Sources live in reusable slots addressed by
 * index and generation, and one mutex guards them along with the group and master settings,
 * because the SDL callback mixes on its own thread. Each source is resampled by its pitch and
 * added to its group's bus; the buses are then scaled by group and master gain, summed, metered
 * and clamped. Without a device the same state is moved on by Update, or by calling Mix directly.
 */
#include "engine/audio/Mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/Math.h"

namespace eng {

Mixer::Mixer(LogFn log) : log_(std::move(log)) {}

Mixer::~Mixer() { Close(); }

// Only the first reason is passed on; later ones are dropped for the life of the mixer, even after
// Close.
void Mixer::Say(std::string_view msg) {
  if (saidSilent_) return;
  saidSilent_ = true;
  if (log_) log_(msg);
}

bool Mixer::Open(bool wantDevice) {
  if (device_ != 0) return true;
  if (!wantDevice) {
    Say("audio: no device requested, running silent");
    return false;
  }
  // The flag records that the subsystem was started here, so Close shuts down only what this mixer
  // began and leaves audio started elsewhere running.
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Say(std::string("audio: cannot start SDL audio (") + SDL_GetError() + "), running silent");
      return false;
    }
    sdlAudioInited_ = true;
  }
  // These drivers consume sound without playing it; headless timing is more predictable.
  const char* driver = SDL_GetCurrentAudioDriver();
  if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0)) {
    Say(std::string("audio: driver '") + driver + "' has no output, running silent");
    Close();
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = 1024;  // about 21 ms
  want.callback = &Mixer::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts if the hardware differs
  if (device_ == 0) {
    // The message is built before Close, since further SDL calls may replace the error text.
    Say(std::string("audio: cannot open a device (") + SDL_GetError() + "), running silent");
    Close();
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

// Must not be called with mutex_ held: closing the device waits for the callback, and the callback
// needs that mutex to finish.
void Mixer::Close() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);  // waits for a running callback
    device_ = 0;
  }
  if (sdlAudioInited_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlAudioInited_ = false;
  }
}

void Mixer::SetDevicePaused(bool paused) {
  if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void Mixer::Callback(void* self, uint8_t* stream, int len) {
  // SDL gives the length in bytes. A stereo float frame takes 8, so a buffer of 8192 bytes asks
  // for 1024 frames.
  static_cast<Mixer*>(self)->Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float) * kChannels));
}

// The caller must hold mutex_ and must not keep the pointer after releasing it, since creating a
// source may move the whole array. Generation 0 marks a null id, and an id whose slot has been
// freed or reused finds nothing.
Mixer::Source* Mixer::Find(SourceId id) {
  if (id.generation == 0 || id.index >= sources_.size()) return nullptr;
  Source& s = sources_[id.index];
  return s.alive && s.generation == id.generation ? &s : nullptr;
}

const Mixer::Source* Mixer::Find(SourceId id) const { return const_cast<Mixer*>(this)->Find(id); }

SourceId Mixer::CreateSource() {
  std::lock_guard lock(mutex_);
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(sources_.size());
    sources_.emplace_back();
  }
  Source& s = sources_[index];
  // The generation outlives the reset. If it went back to its default, ids from earlier users of
  // the slot could match again.
  const uint32_t gen = s.generation;
  s = Source{};
  s.generation = gen;
  s.alive = true;
  return {index, gen};
}

void Mixer::DestroySource(SourceId id) {
  std::shared_ptr<AudioClip> release;  // freed outside the lock
  {
    std::lock_guard lock(mutex_);
    Source* s = Find(id);
    if (!s) return;
    release = std::move(s->clip);
    s->alive = false;
    s->playing = false;
    // Raising the generation invalidates every id given out for this slot: after 5 becomes 6, an
    // id carrying 5 no longer matches. A wrap skips 0, which is reserved for null.
    if (++s->generation == 0) s->generation = 1;
    free_.push_back(id.index);
  }
}

bool Mixer::IsValid(SourceId id) const {
  std::lock_guard lock(mutex_);
  return Find(id) != nullptr;
}

int Mixer::SourceCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(sources_.size() - free_.size());
}

void Mixer::SetClip(SourceId id, std::shared_ptr<AudioClip> clip) {
  std::lock_guard lock(mutex_);
  if (Source* s = Find(id)) {
    std::swap(s->clip, clip);  // the old clip dies when `clip` leaves scope, after the unlock
    // Group and loudness gain are settled here, when the clip is assigned. Later calls to
    // SetClipGroup or SetGroupLoudness reach a source only at its next SetClip.
    s->group = 0;
    s->clipGain = 1.0f;
    if (s->clip) {
      if (auto it = clipGroups_.find(s->clip->Name()); it != clipGroups_.end()) s->group = it->second;
      if (float target = groupLoudness_[s->group]; target > 0) {
        const float rms = s->clip->Rms(), peak = s->clip->Peak();
        // Brings the clip towards the group's target RMS, within 1/8 to 8 times, but never lifts
        // its peak above 0.9. With target 0.1, RMS 0.05 and peak 0.6 the wanted gain is 2, the
        // peak allows 1.5, and 1.5 is used. A silent clip keeps gain 1, which also avoids dividing
        // by zero.
        if (rms > 0) s->clipGain = std::min({std::clamp(target / rms, 0.125f, 8.0f), 0.9f / peak});
      }
    }
    s->playing = false;
    s->paused = false;
    s->pos = 0.0;
  }
}

std::shared_ptr<AudioClip> Mixer::Clip(SourceId id) const {
  std::lock_guard lock(mutex_);
  const Source* s = Find(id);
  return s ? s->clip : nullptr;
}

std::string Mixer::ClipName(SourceId id) const {
  std::lock_guard lock(mutex_);
  const Source* s = Find(id);
  return s && s->clip ? s->clip->Name() : std::string();
}

void Mixer::SetVolume(SourceId id, float volume) {
  std::lock_guard lock(mutex_);
  if (Source* s = Find(id)) s->volume = Clamp01(volume);
}

float Mixer::Volume(SourceId id) const {
  std::lock_guard lock(mutex_);
  const Source* s = Find(id);
  return s ? s->volume : 0.0f;
}

void Mixer::SetPitch(SourceId id, float pitch) {
  std::lock_guard lock(mutex_);
  // A NaN or infinite pitch would spoil the play position for good, so it becomes 0, which holds
  // the source in place.
  if (Source* s = Find(id)) s->pitch = std::isfinite(pitch) ? pitch : 0.0f;
}

float Mixer::Pitch(SourceId id) const {
  std::lock_guard lock(mutex_);
  const Source* s = Find(id);
  return s ? s->pitch : 0.0f;
}

void Mixer::SetLoop(SourceId id, bool loop) {
  std::lock_guard lock(mutex_);
  if (Source* s = Find(id)) s->loop = loop;
}

bool Mixer::Loop(SourceId id) const {
  std::lock_guard lock(mutex_);
  const Source* s = Find(id);
  return s && s->loop;
}

void Mixer::SetPan(SourceId id, float pan) {
  std::lock_guard lock(mutex_);
  if (Source* s = Find(id)) s->pan = Clamp(pan, -1.0f, 1.0f);
}

float Mixer::Pan(SourceId id) const {
  std::lock_guard lock(mutex_);
  const Source* s = Find(id);
  return s ? s->pan : 0.0f;
}

void Mixer::Play(SourceId id) {
  std::lock_guard lock(mutex_);
  Source* s = Find(id);
  // Refusing empty clips here means the wrap-around code can rely on a playing clip having at
  // least one frame.
  if (!s || !s->clip || s->clip->Frames() == 0) return;
  s->playing = true;
  s->paused = false;
  s->pos = 0.0;
  TargetGains(*s, s->gainL, s->gainR);  // a fresh start needs no ramp
}

void Mixer::Stop(SourceId id) {
  std::lock_guard lock(mutex_);
  if (Source* s = Find(id)) {
    s->playing = false;
    s->paused = false;
    s->pos = 0.0;
  }
}

// A paused source keeps playing set and its position untouched. That is how IsPaused tells it from
// a stopped one, and why UnPause resumes where it left off.
void Mixer::Pause(SourceId id) {
  std::lock_guard lock(mutex_);
  if (Source* s = Find(id); s && s->playing) s->paused = true;
}

void Mixer::UnPause(SourceId id) {
  std::lock_guard lock(mutex_);
  if (Source* s = Find(id)) s->paused = false;
}

bool Mixer::IsPlaying(SourceId id) const {
  std::lock_guard lock(mutex_);
  const Source* s = Find(id);
  return s && s->playing && !s->paused;
}

bool Mixer::IsPaused(SourceId id) const {
  std::lock_guard lock(mutex_);
  const Source* s = Find(id);
  return s && s->playing && s->paused;
}

float Mixer::Time(SourceId id) const {
  std::lock_guard lock(mutex_);
  const Source* s = Find(id);
  // The position counts clip frames, not output frames, so at pitch 2 the reported time runs twice
  // as fast as the clock.
  return s ? static_cast<float>(s->pos / kRate) : 0.0f;
}

void Mixer::SetTime(SourceId id, float seconds) {
  std::lock_guard lock(mutex_);
  Source* s = Find(id);
  if (!s || !s->clip) return;
  const double frames = s->clip->Frames();
  // Seeking past the end lands on the last frame: in a clip of 48000 frames, 5 s gives 47999. The
  // inner max keeps the upper bound at 0 for an empty clip. Whether the source is playing does not
  // change.
  s->pos = std::clamp(static_cast<double>(seconds) * kRate, 0.0, std::max(0.0, frames - 1.0));
}

void Mixer::SetMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  master_ = Clamp01(volume);
}

float Mixer::MasterVolume() const {
  std::lock_guard lock(mutex_);
  return master_;
}

void Mixer::SetClipGroup(const std::string& clipName, int group) {
  if (group < 0 || group >= kGroups) return;
  std::lock_guard lock(mutex_);
  clipGroups_[clipName] = group;
}

int Mixer::GroupOfClip(const std::string& clipName) const {
  std::lock_guard lock(mutex_);
  auto it = clipGroups_.find(clipName);
  return it == clipGroups_.end() ? 0 : it->second;
}

int Mixer::Group(SourceId id) const {
  std::lock_guard lock(mutex_);
  const Source* s = Find(id);
  return s ? s->group : -1;
}

void Mixer::SetGroupGain(int group, float gain) {
  if (group < 0 || group >= kGroups) return;
  std::lock_guard lock(mutex_);
  groupGain_[group] = std::isfinite(gain) ? Clamp(gain, 0.0f, 4.0f) : 0.0f;
}

float Mixer::GroupGain(int group) const {
  if (group < 0 || group >= kGroups) return 0.0f;
  std::lock_guard lock(mutex_);
  return groupGain_[group];
}

void Mixer::SetGroupHeld(int group, bool held) {
  if (group < 0 || group >= kGroups) return;
  std::lock_guard lock(mutex_);
  // Sources in a held group are skipped by both Mix and Update, so they keep their positions, yet
  // IsPlaying still returns true for them.
  groupHeld_[group] = held;
}

bool Mixer::GroupHeld(int group) const {
  if (group < 0 || group >= kGroups) return false;
  std::lock_guard lock(mutex_);
  return groupHeld_[group];
}

void Mixer::SetGroupLoudness(int group, float targetRms) {
  if (group < 0 || group >= kGroups) return;
  std::lock_guard lock(mutex_);
  // A target of 0 turns levelling off, and negative or non-finite targets count as 0.
  groupLoudness_[group] = std::isfinite(targetRms) ? std::max(0.0f, targetRms) : 0.0f;
}

float Mixer::ClipGain(SourceId id) const {
  std::lock_guard lock(mutex_);
  const Source* s = Find(id);
  return s ? s->clipGain : 1.0f;
}

void Mixer::ResetMeters() {
  std::lock_guard lock(mutex_);
  for (Meter& m : meters_) m = Meter{};
}

Mixer::Meter Mixer::GroupMeter(int group) const {
  // Index kGroups is allowed here, unlike in the other group calls, because that extra meter holds
  // the final output.
  if (group < 0 || group > kGroups) return {};
  std::lock_guard lock(mutex_);
  return meters_[group];
}

void Mixer::TargetGains(const Source& s, float& l, float& r) {
  const float v = s.volume * s.clipGain;
  l = v * (s.pan > 0.0f ? 1.0f - s.pan : 1.0f);
  r = v * (s.pan < 0.0f ? 1.0f + s.pan : 1.0f);
}

// Keeps the overshoot when looping, so timing doesn't drift: with 100 frames, position 95 plus 210
// is 305, which wraps to 5. The clip must be set and not empty.
void Mixer::Advance(Source& s, double frames) {
  const double n = s.clip->Frames();
  s.pos += frames;
  if (s.pos < n) return;
  if (s.loop) {
    s.pos = std::fmod(s.pos, n);
  } else {
    s.playing = false;
    s.pos = 0.0;
  }
}

void Mixer::Update(float dtSeconds) {
  if (dtSeconds <= 0.0f) return;
  std::lock_guard lock(mutex_);
  if (device_ != 0) return;  // the device callback moves playback on
  const double frames = static_cast<double>(dtSeconds) * kRate;
  for (Source& s : sources_) {
    // These conditions match the ones MixLocked skips on, so a source moves on in silent runs
    // exactly when it would have been heard.
    if (s.alive && s.playing && !s.paused && !groupHeld_[s.group] && s.pitch > 0.0f && s.clip)
      Advance(s, frames * s.pitch);
  }
}

void Mixer::Mix(float* out, int frames) {
  std::lock_guard lock(mutex_);
  MixLocked(out, frames);
}

void Mixer::MixLocked(float* out, int frames) {
  if (frames <= 0 || !out) return;
  const size_t total = static_cast<size_t>(frames) * kChannels;
  std::fill(out, out + total, 0.0f);
  bool used[kGroups] = {};
  for (Source& s : sources_) {
    if (!s.alive || !s.playing || s.paused || groupHeld_[s.group] || s.pitch <= 0.0f || !s.clip) continue;
    std::vector<float>& bus = groupMix_[s.group];
    // A bus is cleared by its first source in the block. Unused buses keep old samples, and the
    // used flags stop those from reaching the output.
    if (!used[s.group]) {
      used[s.group] = true;
      bus.assign(total, 0.0f);
    }
    float* mix = bus.data();
    const AudioClip& clip = *s.clip;
    const int n = clip.Frames();
    const int ch = clip.Channels();
    const float* data = clip.Samples().data();
    const double step = s.pitch;
    float toL, toR;
    TargetGains(s, toL, toR);
    // Volume and pan changes glide across the block instead of stepping.
    float gl = s.gainL, gr = s.gainR;
    // The step is added before each frame is written, so the last frame reaches the target: from
    // 0.5 to 1 over 4 frames, the gains are 0.625, 0.75, 0.875 and 1.
    const float dl = (toL - gl) / frames, dr = (toR - gr) / frames;
    s.gainL = toL;
    s.gainR = toR;
    double pos = s.pos;
    for (int i = 0; i < frames; ++i) {
      gl += dl;
      gr += dr;
      const int a = static_cast<int>(pos);
      // Past the last frame a loop blends into its first; a one-shot into silence.
      const int b = a + 1 < n ? a + 1 : (s.loop ? 0 : -1);
      // Fraction of the way to the next frame: at position 10.25, samples of 0.2 and 0.6 give 0.3.
      const float t = static_cast<float>(pos - a);
      if (ch == 1) {
        const float va = data[a];
        const float vb = b >= 0 ? data[b] : 0.0f;
        const float v = va + (vb - va) * t;
        mix[2 * i] += v * gl;
        mix[2 * i + 1] += v * gr;
      } else {
        const float la = data[2 * a], ra = data[2 * a + 1];
        const float lb = b >= 0 ? data[2 * b] : 0.0f, rb = b >= 0 ? data[2 * b + 1] : 0.0f;
        mix[2 * i] += (la + (lb - la) * t) * gl;
        mix[2 * i + 1] += (ra + (rb - ra) * t) * gr;
      }
      pos += step;
      // A one-shot stops here and leaves the rest of the block to the other sources. A loop wraps
      // with fmod, not one subtraction, because a high pitch can step over a short clip several
      // times at once.
      if (pos >= n) {
        if (!s.loop) {
          s.playing = false;
          pos = 0.0;
          break;
        }
        pos = std::fmod(pos, static_cast<double>(n));
      }
    }
    s.pos = pos;
  }
  for (int g = 0; g < kGroups; ++g) {
    if (!used[g]) continue;
    // Group meters read the signal after group and master gain but before the final clamp, so a
    // group's peak can exceed 1.
    const float k = groupGain_[g] * master_;
    const float* mix = groupMix_[g].data();
    Meter& m = meters_[g];
    for (size_t i = 0; i < total; ++i) {
      const float v = mix[i] * k;
      out[i] += v;
      m.peak = std::max(m.peak, std::fabs(v));
      m.sumSquares += static_cast<double>(v) * v;
    }
  }
  Meter& all = meters_[kGroups];
  for (size_t i = 0; i < total; ++i) {
    // Several loud groups can add up to more than full scale, so the sum is limited here. The
    // overall meter reads the limited value, and its peak therefore stops at 1.
    out[i] = Clamp(out[i], -1.0f, 1.0f);
    all.peak = std::max(all.peak, std::fabs(out[i]));
    all.sumSquares += static_cast<double>(out[i]) * out[i];
  }
  // Every group counts the whole block, silent or not, so RMS figures compare across groups.
  for (Meter& m : meters_) m.samples += static_cast<int64_t>(total);
}

}  // namespace eng
