#pragma once
// One-shot sounds at a position: pooled sources, fading with the distance to a listener, and a replay
// guard so a burst of identical triggers sounds once.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/math/Math.h"
#include "game/core/Singleton_Base.h"
#include "game/presentation/AudioPack.h"

namespace eng {
class AudioSource;
class Transform;
}  // namespace eng

class Audio_Manager : public Singleton_Base<Audio_Manager> {
  TAPES_COMPONENT(Audio_Manager, Singleton_Base<>)
 public:
  bool isDontDestroy() const override { return true; }

  // Null when there is no clip (logged), or the clip is inside its replay guard. `target` is the
  // listener (null: constant volume); intervalTime the guard in seconds of scaled time.
  eng::AudioSource* Play(std::shared_ptr<eng::AudioClip> audioClip, float volume, float pitch, eng::Vec3 pos,
                         eng::Transform* target, float intervalTime);
  eng::AudioSource* Play(const AudioPack& audioPack, eng::Vec3 pos, eng::Transform* target, float intervalTime);

  // Idle sources ready for reuse, and the names of clips inside their replay guard. One set per engine.
  static std::vector<eng::Ref<eng::AudioSource>>& audioSourcePool();
  static std::set<std::string>& queueList();

  // Volume factor at a distance from the listener: 1 within 2 units, 0 from 6 on.
  static float DistanceFactor(float distance);

 private:
  eng::AudioSource* TakeSource();
};
