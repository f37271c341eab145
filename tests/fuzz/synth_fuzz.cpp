// Synthesised sounds: parsed, then rendered at a low rate so a long sound stays quick.
#include <string>

#include "FuzzCommon.h"
#include "engine/audio/Synth.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  std::string error;
  auto desc = eng::ParseSynthJson(fuzz::Text(data, size), &error);
  if (!desc) return 0;
  int channels = 0;
  (void)eng::RenderSynth(*desc, 2000, &channels);
  return 0;
}
