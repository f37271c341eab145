#pragma once
// A list of interchangeable clips (footsteps on one floor) played at one volume and pitch.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/object/Assets.h"

class AudioGroupData_Scriptable : public eng::DataAsset {
  TAPES_DATA_ASSET(AudioGroupData_Scriptable, eng::DataAsset)
 public:
  float volume = 1;
  float pitch = 1;
  std::string audioType;  // a label for authors
  std::vector<eng::AssetRef<eng::AudioClip>> audioClips;

  template <class R>
  static void Reflect(R& r) {
    r.Field("volume", &AudioGroupData_Scriptable::volume);
    r.Field("pitch", &AudioGroupData_Scriptable::pitch);
    r.Field("audioType", &AudioGroupData_Scriptable::audioType);
    r.Field("audioClips", &AudioGroupData_Scriptable::audioClips);
  }

  int Count() const { return static_cast<int>(audioClips.size()); }
  // Null outside the list.
  std::shared_ptr<eng::AudioClip> Item(int index) const;
};
