#pragma once
// A unit's sounds, found by name or by the story trigger that plays them.
#include <unordered_map>

#include "game/core/ObjectGroup.h"
#include "game/presentation/AudioPack.h"

class TriggerAudioGroup : public AudioGroup<TriggerAudioPack> {
 public:
  template <class R>
  static void Reflect(R& r) {
    AudioGroup<TriggerAudioPack>::Reflect(r);
  }

  using AudioGroup<TriggerAudioPack>::Contains;
  using AudioGroup<TriggerAudioPack>::operator[];
  bool Contains(StoryTriggerType triggerType);
  // The first pack of that trigger type; later packs of the same type are never found by type.
  TriggerAudioPack* Item(StoryTriggerType triggerType);

 private:
  std::unordered_map<StoryTriggerType, int>& audioTriggerTypeIndex_Dictionary();
  std::unordered_map<StoryTriggerType, int> audioTriggerTypeIndex_Dictionary_;
  bool typeIndexBuilt_ = false;
};
