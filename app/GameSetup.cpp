#include "app/GameSetup.h"

#include "app/sandbox/SandboxComponents.h"
#include "engine/object/Engine.h"
#include "engine/object/Registry.h"
#include "engine/platform/App.h"
#include "game/core/CoreTypes.h"

namespace game {

void RegisterAllTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  eng::RegisterObjectTypes();
  sandbox::RegisterSandboxTypes();
  RegisterCoreTypes();
}

void SetUpApp(eng::App& app) {
  RegisterAllTypes();
  app.bootScene = "Boot";
  app.onEngineCreated = [](eng::App&, eng::Engine&) {};
}

}  // namespace game
