// Data asset files (item tables, lists) with every game data asset type.
#include "FuzzCommon.h"
#include "app/GameSetup.h"
#include "engine/object/Assets.h"
#include "engine/object/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  game::RegisterAllTypes();
  static eng::Engine engine{eng::EngineConfig{fuzz::AssetsRoot(), {}, 1}};
  std::string error;
  (void)engine.resources().ParseDataAsset(fuzz::Text(data, size), "Fuzz/Asset", "Asset", "fuzz.asset.json", &error);
  return 0;
}
