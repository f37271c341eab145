#include "app/GameSetup.h"

#include <memory>

#include "app/sandbox/SandboxComponents.h"
#include "app/sandbox/TriggerLogger.h"
#include "engine/object/Engine.h"
#include "engine/object/Registry.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/platform/App.h"

namespace game {

void RegisterAllTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  eng::RegisterObjectTypes();
  eng::RegisterPhysicsTypes();
  sandbox::RegisterSandboxTypes();
  sandbox::RegisterSandboxPhysicsTypes();
}

void SetUpApp(eng::App& app) {
  RegisterAllTypes();
  app.bootScene = "Boot";
  app.onEngineCreated = [](eng::App&, eng::Engine& engine) {
    auto* physics = engine.AddModule(std::make_unique<eng::PhysicsModule>());
    eng::LoadProjectSettings(engine.config().assetsRoot / "project.json", physics);
  };
}

}  // namespace game
