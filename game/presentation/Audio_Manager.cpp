#include "game/presentation/Audio_Manager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/Transform.h"
#include "game/core/DebugPanel_Ctrl.h"
#include "game/core/EngineBound.h"

TAPES_DEFINE_COMPONENT(Audio_Manager)

namespace {

struct AudioState {
  std::vector<eng::Ref<eng::AudioSource>> pool;
  std::set<std::string> guarded;
};

AudioState& State() {
  static EngineBound<AudioState> s;
  return s.get();
}

}  // namespace

std::vector<eng::Ref<eng::AudioSource>>& Audio_Manager::audioSourcePool() { return State().pool; }
std::set<std::string>& Audio_Manager::queueList() { return State().guarded; }

float Audio_Manager::DistanceFactor(float distance) { return 1 - std::clamp((distance - 2) * 0.25f, 0.0f, 1.0f); }

eng::AudioSource* Audio_Manager::TakeSource() {
  auto& pool = audioSourcePool();
  while (!pool.empty()) {
    eng::Ref<eng::AudioSource> s = pool.front();
    pool.erase(pool.begin());
    if (s) return s.get();  // a source destroyed behind our back is dropped
  }
  // Under this service's object, so it survives scene loads with it.
  eng::SceneObject* obj = engine().CreateObject("AudioSource_None", &transform());
  auto* source = obj->AddComponent<eng::AudioSource>();
  source->playOnAwake = false;
  return source;
}

eng::AudioSource* Audio_Manager::Play(std::shared_ptr<eng::AudioClip> audioClip, float volume, float pitch,
                                      eng::Vec3 pos, eng::Transform* target, float intervalTime) {
  if (!audioClip) {
    DebugPanel_Ctrl::Log("音频为Null");
    return nullptr;
  }
  const std::string clipName = audioClip->Name();
  if (queueList().count(clipName)) return nullptr;

  eng::AudioSource* source = TakeSource();
  source->transform().SetPosition(pos);
  source->gameObject().SetName("AudioSource_" + clipName);
  source->SetClip(audioClip);
  source->volume = volume;
  source->pitch = pitch;
  source->loop = false;
  source->Play();

  // Fading and the return to the pool run on this service's own routines, not on the scheduler: the
  // scheduler is cleared by every scene load, which would strand the source outside the pool.
  eng::Ref<eng::AudioSource> ref(source);
  eng::Ref<eng::Transform> listener(target);
  const bool hasListener = target != nullptr;
  auto step = [ref, listener, hasListener, volume]() -> bool {
    eng::AudioSource* s = ref.get();
    if (!s) return false;
    if (s->isPlaying()) {
      if (hasListener && listener) {
        float d = (listener->position() - s->transform().position()).Length();
        s->volume = volume * DistanceFactor(d);
      }
      return true;
    }
    audioSourcePool().push_back(ref);
    s->gameObject().SetName("AudioSource_None");
    return false;
  };
  if (step()) StartRoutineStep(step);

  if (intervalTime > 0) {
    queueList().insert(clipName);
    // Timed as a scheduler wait: this frame's time counts inside this call, and the guard ends at the first
    // resume after the time has run out, so even a clamped 0.1 s frame keeps it into the next frame.
    StartRoutineStep([this, remaining = intervalTime, clipName]() mutable -> bool {
      if (remaining > 0) {
        remaining -= engine().time().deltaTime;
        return true;
      }
      queueList().erase(clipName);
      return false;
    });
  }
  return source;
}

eng::AudioSource* Audio_Manager::Play(const AudioPack& audioPack, eng::Vec3 pos, eng::Transform* target,
                                      float intervalTime) {
  if (!audioPack.audioClip.asset) return nullptr;
  return Play(audioPack.audioClip.asset, audioPack.volume, audioPack.pitch, pos, target, intervalTime);
}
