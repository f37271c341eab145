// Scene files: parsed and built with every game component type, against the shipped templates.
#include <memory>
#include <vector>

#include "FuzzCommon.h"
#include "app/GameSetup.h"
#include "engine/object/Engine.h"
#include "engine/object/SceneLoader.h"
#include "engine/object/SceneObject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  game::RegisterAllTypes();
  // Built once and shared by every input in the process, so the engine is not set up again for
  // each run.
  static eng::Engine engine{eng::EngineConfig{fuzz::AssetsRoot(), {}, 1}};
  std::string error;
  auto desc = eng::ParseSceneText(fuzz::Text(data, size), "fuzz.scene.json", &error);
  if (!desc) return 0;
  // Owns the built objects, children and roots in one flat list; they are destroyed on each return
  // while the static engine lives on.
  std::vector<std::unique_ptr<eng::SceneObject>> made;
  std::vector<std::string> errors, warnings;
  if (eng::BuildSceneObjects(engine, *desc, made, errors, warnings))
    for (const auto& o : made)
      if (!o->transform().parent()) (void)eng::DumpObject(*o);
  return 0;
}
