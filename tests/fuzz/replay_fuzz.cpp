// Input recordings given with --replay: read, then played for a few hundred frames.
#include <filesystem>

#include "FuzzCommon.h"
#include "engine/input/Input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  const auto file = fuzz::Scratch("replay.txt", fuzz::Text(data, size));
  eng::Input in;
  if (in.StartReplay(file))
    for (uint64_t f = 1; f <= 300 && !in.replayFinished(); ++f) {
      in.BeginFrame(f);
      for (const eng::Pointer& p : in.pointers()) (void)p.delta;
    }
  return 0;
}
