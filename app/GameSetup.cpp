#include "app/GameSetup.h"

#include <memory>

#include "app/sandbox/SandboxComponents.h"
#include "engine/anim/AnimAssets.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioModule.h"
#include "engine/object/Engine.h"
#include "engine/object/Registry.h"
#include "engine/platform/App.h"
#include "game/core/CoreTypes.h"
#include "game/ui/GameUiTypes.h"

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
  RegisterGameUiTypes();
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
