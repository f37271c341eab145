#pragma once
// A headless engine with the audio module and the presentation types, for the tests of this folder.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/data/Log.h"
#include "engine/object/Engine.h"
#include "engine/object/Registry.h"
#include "engine/ui/UiTypes.h"
#include "game/core/CoreTypes.h"
#include "game/presentation/PresentationTypes.h"

namespace prestest {

constexpr float kDt = 0.02f;

// A silent clip of the given length; only its timing matters here.
inline std::shared_ptr<eng::AudioClip> Clip(const std::string& name, float seconds) {
  std::vector<float> pcm(static_cast<size_t>(seconds * eng::AudioClip::kRate), 0.0f);
  return eng::AudioClip::FromPcm(name, 1, eng::AudioClip::kRate, std::move(pcm));
}

class Fixture {
 public:
  Fixture() {
    eng::RegisterObjectTypes();
    eng::RegisterAudioTypes();
    RegisterCoreTypes();
    eng::RegisterUiTypes();
    RegisterPresentationTypes();
    engine.MakeCurrent();
    audio = engine.AddModule(std::make_unique<eng::AudioModule>());
    audio->Open(false);
  }
  void RunFor(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) engine.Frame(kDt);
  }

  eng::LogCapture log;
  eng::Engine engine{eng::EngineConfig{TAPES_TEST_DIR "/fixtures", {}, 1}};
  eng::AudioModule* audio = nullptr;
};

}  // namespace prestest
