// Sprite sheets as text (palette, frames as character grids).
#include <string>

#include "FuzzCommon.h"
#include "engine/render/Sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  std::string error;
  auto sheet = eng::ParseSpriteText(fuzz::Text(data, size), "fuzz.sprite", &error);
  (void)sheet.Sequence("f");
  return 0;
}
