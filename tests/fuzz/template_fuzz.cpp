// Template files, then copied as a scene copies them.
#include <memory>
#include <vector>

#include "FuzzCommon.h"
#include "app/GameSetup.h"
#include "engine/object/Assets.h"
#include "engine/object/Engine.h"
#include "engine/object/SceneLoader.h"
#include "engine/object/SceneObject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  game::RegisterAllTypes();
  static eng::Engine engine{eng::EngineConfig{fuzz::AssetsRoot(), {}, 1}};
  eng::Template t("Fuzz/Template");
  std::vector<std::string> errors, warnings;
  // A build can succeed and still leave no root, so both are checked before the root is
  // dereferenced for the copy.
  if (!eng::BuildTemplate(engine, fuzz::Text(data, size), t, errors, warnings) || !t.root()) return 0;
  // Declared after the template, so the copies are destroyed before the original they were made
  // from.
  std::vector<std::unique_ptr<eng::SceneObject>> made;
  eng::SceneObject* copy = eng::CopyTree(engine, *t.root(), made);
  (void)eng::DumpObject(*copy);
  return 0;
}
