/*
 * Each frame the voice starts or stops its loop to suit the unit's AI state, compares facing and
 * position with the last frame's to sound a turn or leap, and counts down to the next occasional
 * sound.
 */
#include "game/creatures/CreatureVoice_Ctrl.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "game/navigation/Ai_Ctrl.h"
#include "game/world/BiologyUnit_Ctrl.h"

TAPES_DEFINE_COMPONENT(CreatureVoice_Ctrl)

void CreatureVoice_Ctrl::OnEnable() {
  // Zero marks no earlier frame, so coming back elsewhere or facing the other way plays no turn
  // sound.
  facing_ = 0;
  // The final | 1u keeps the seed off zero, a value the xorshift in NextWait could never leave.
  if (seed_ == 0) seed_ = 2654435761u * static_cast<uint32_t>(gameObject().instanceId() + 1) | 1u;
  nowTimer_ = NextWait();
}

float CreatureVoice_Ctrl::NextWait() {
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  // Maps the draw to 0 to 1: a remainder of 5000 with limits 4 and 9 gives about 6.5 s. A maximum
  // below the minimum counts as the minimum.
  float t = static_cast<float>(seed_ % 10000u) / 9999.0f;
  return nowMinTime + (std::max(nowMinTime, nowMaxTime) - nowMinTime) * t;
}

bool CreatureVoice_Ctrl::LoopWanted() const {
  if (loopStates.empty()) return true;
  BiologyUnit_Ctrl* u = unit.get();
  if (!u || !u->ai_Ctrl || !u->isActive) return false;
  return std::find(loopStates.begin(), loopStates.end(), u->ai_Ctrl->currentStateName()) != loopStates.end();
}

int CreatureVoice_Ctrl::Facing() const {
  if (BiologyUnit_Ctrl* u = unit.get()) return u->direction();
  return transform().lossyScale().x < 0 ? -1 : 1;
}

void CreatureVoice_Ctrl::Update() {
  if (eng::AudioSource* loop = loop_AudioSource.get()) {
    bool wanted = LoopWanted();
    if (wanted && !loop->isPlaying())
      loop->Play();
    else if (!wanted && loop->isPlaying())
      loop->Stop();
  }
  int facing = Facing();
  eng::Vec3 pos = transform().position();
  bool jumped = jumpDistance > 0 && facing_ != 0 && (pos - lastPos_).Length() > jumpDistance;
  if ((facing_ != 0 && facing != facing_) || jumped)
    if (eng::AudioSource* turn = turn_AudioSource.get()) turn->Play();
  facing_ = facing;
  lastPos_ = pos;
  if (eng::AudioSource* now = now_AudioSource.get()) {
    nowTimer_ -= engine().time().deltaTime;
    if (nowTimer_ <= 0) {
      now->Play();
      nowTimer_ = NextWait();
    }
  }
}
