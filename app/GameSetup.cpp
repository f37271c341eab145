#include "app/GameSetup.h"

#include <memory>

#include "app/sandbox/SandboxComponents.h"
#include "app/sandbox/StoryProbe.h"
#include "engine/anim/AnimAssets.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioModule.h"
#include "engine/object/Engine.h"
#include "engine/object/Registry.h"
#include "engine/platform/App.h"
#include "game/core/CoreTypes.h"
#include "game/presentation/PresentationTypes.h"
#include "game/story/StoryRegistration.h"

namespace game {

void RegisterAllTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  eng::RegisterObjectTypes();
  eng::RegisterAnimTypes();
  eng::RegisterAudioTypes();
  sandbox::RegisterSandboxTypes();
  RegisterCoreTypes();
  RegisterPresentationTypes();
  RegisterStoryTypes();
  RegisterStoryProbeTypes();
}

void AttachModules(eng::Engine& e, bool headless) {
  eng::RegisterAnimAssetLoaders(e.resources());
  e.AddModule(std::make_unique<eng::AudioModule>())->Open(!headless);
}

void SetUpApp(eng::App& app) {
  RegisterAllTypes();
  app.bootScene = "Boot";
  app.onEngineCreated = [](eng::App& a, eng::Engine& e) { AttachModules(e, a.headless()); };
}

}  // namespace game
