#include "app/GameSetup.h"

#include "app/sandbox/SandboxComponents.h"
#include "engine/object/Engine.h"
#include "engine/object/Registry.h"
#include "engine/platform/App.h"

namespace game {

void RegisterAllTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  eng::RegisterObjectTypes();
  sandbox::RegisterSandboxTypes();
}

void SetUpApp(eng::App& app) {
  RegisterAllTypes();
  app.bootScene = "Boot";
  app.onEngineCreated = [](eng::App&, eng::Engine&) {};
}

}  // namespace game
