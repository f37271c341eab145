#pragma once
// What the game's benchmarks share.
#include <memory>

#include "engine/anim/AnimAssets.h"
#include "engine/object/Engine.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/ProjectSettings.h"

namespace bench {

// Game logic's own modules: physics with the project's settings and the animation assets; no renderer,
// sound or interface, so a measured frame is the logic and physics alone.
inline void AttachLogicModules(eng::Engine& e) {
  auto* physics = e.AddModule(std::make_unique<eng::PhysicsModule>());
  eng::LoadProjectSettings(e.config().assetsRoot / "project.json", physics);
  eng::RegisterAnimAssetLoaders(e.resources());
}

}  // namespace bench
