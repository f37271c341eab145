#pragma once
// A creature's own sounds, on a child of the creature: a loop heard while it is in one of the named
// states (or always while it is about), a sound each time it turns round or leaps to another spot, and
// one now and then. Each source sits with its own Audio2D_Ctrl, so the player hears the creature fade
// in before it comes into view. The timings draw on a generator of their own: a voice must not shift the
// game's seeded random draws.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace eng {
class AudioSource;
}
class BiologyUnit_Ctrl;

class CreatureVoice_Ctrl : public eng::Component {
  TAPES_COMPONENT(CreatureVoice_Ctrl, eng::Component)
 public:
  eng::Ref<BiologyUnit_Ctrl> unit;  // whose states it follows; without one, only the figure's facing
  eng::Ref<eng::AudioSource> loop_AudioSource;
  std::vector<std::string> loopStates;  // empty: the loop plays whenever the voice is about
  eng::Ref<eng::AudioSource> turn_AudioSource;
  float jumpDistance = 0;  // a move longer than this in one frame counts as a turn; 0: never
  eng::Ref<eng::AudioSource> now_AudioSource;
  float nowMinTime = 4, nowMaxTime = 9;  // seconds between two of them

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("unit", &CreatureVoice_Ctrl::unit);
    r.Field("loop_AudioSource", &CreatureVoice_Ctrl::loop_AudioSource);
    r.Field("loopStates", &CreatureVoice_Ctrl::loopStates);
    r.Field("turn_AudioSource", &CreatureVoice_Ctrl::turn_AudioSource);
    r.Field("jumpDistance", &CreatureVoice_Ctrl::jumpDistance);
    r.Field("now_AudioSource", &CreatureVoice_Ctrl::now_AudioSource);
    r.Field("nowMinTime", &CreatureVoice_Ctrl::nowMinTime);
    r.Field("nowMaxTime", &CreatureVoice_Ctrl::nowMaxTime);
  }

  void OnEnable() override;
  void Update() override;

 private:
  bool LoopWanted() const;
  int Facing() const;
  float NextWait();

  int facing_ = 0;  // 0 until the first frame seen
  eng::Vec3 lastPos_{};
  float nowTimer_ = 0;
  uint32_t seed_ = 0;
};
