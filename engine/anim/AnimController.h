#pragma once
// Runtime of an animation state machine: parameters, per-layer state and time, transitions,
// clip sampling through an IAnimBinder and events through an IAnimEventSink.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimBinder.h"
#include "engine/anim/AnimClip.h"
#include "engine/anim/AnimControllerDesc.h"

namespace eng {

using AnimClipLookup = std::function<std::shared_ptr<const AnimClip>(const std::string& name)>;
using AnimLogFn = std::function<void(const std::string& message)>;

class AnimController {
 public:
  // Clips are looked up once here; a missing clip is warned and its state animates nothing.
  AnimController(std::shared_ptr<const AnimControllerDesc> desc, const AnimClipLookup& clips, AnimLogFn log = {});
  ~AnimController();
  AnimController(AnimController&&) noexcept;
  AnimController& operator=(AnimController&&) noexcept;

  // Both may be null. Setting a binder resolves every binding.
  void SetBinder(IAnimBinder* binder);
  void SetEventSink(IAnimEventSink* sink) { sink_ = sink; }
  // Discards every binding and resolves them again, e.g. after the rig was re-parented.
  void Rebind();

  // Unknown names or a mismatched type are warned once per name and otherwise ignored.
  void SetFloat(const std::string& name, float v);
  void SetInt(const std::string& name, int v);
  void SetBool(const std::string& name, bool v);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  float GetFloat(const std::string& name) const;
  int GetInt(const std::string& name) const;
  bool GetBool(const std::string& name) const;  // also reads a trigger

  // Jumps to the state's start (or normalizedTime into it), cancelling any cross-fade.
  void Play(const std::string& stateName, int layer = 0, float normalizedTime = 0);
  // Checks transitions, advances time by dt x speeds, samples tracks, then raises events.
  void Update(float dt);

  std::string currentStateName(int layer = 0) const;
  // Unwrapped: 2.5 is halfway through the third loop; a clip that does not loop goes past 1.
  float normalizedTime(int layer = 0) const;
  bool IsInState(const std::string& stateName, int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  int layerCount() const;
  const AnimControllerDesc& desc() const { return *desc_; }

  float speed = 1;  // global multiplier; negative counts as 0
  bool enabled = true;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::shared_ptr<const AnimControllerDesc> desc_;
  IAnimBinder* binder_ = nullptr;
  IAnimEventSink* sink_ = nullptr;
};

}  // namespace eng
