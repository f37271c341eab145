/*
 * Finds a pack by trigger type through a map from type to position in audioPacks. The map is
 * filled once, on the first lookup by type, so audioPacks must be complete before then.
 */
#include "game/presentation/TriggerAudioGroup.h"

std::unordered_map<StoryTriggerType, int>& TriggerAudioGroup::audioTriggerTypeIndex_Dictionary() {
  if (!typeIndexBuilt_) {
    typeIndexBuilt_ = true;
    // emplace ignores a key already present, which keeps the earliest pack.
    for (int i = 0; i < Count(); ++i) audioTriggerTypeIndex_Dictionary_.emplace(audioPacks[static_cast<size_t>(i)].triggerType, i);
  }
  return audioTriggerTypeIndex_Dictionary_;
}

bool TriggerAudioGroup::Contains(StoryTriggerType triggerType) {
  return audioTriggerTypeIndex_Dictionary().count(triggerType) != 0;
}

TriggerAudioPack* TriggerAudioGroup::Item(StoryTriggerType triggerType) {
  auto& d = audioTriggerTypeIndex_Dictionary();
  auto it = d.find(triggerType);
  return it == d.end() ? nullptr : &audioPacks[static_cast<size_t>(it->second)];
}
