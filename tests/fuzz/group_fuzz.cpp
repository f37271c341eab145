// Keyed groups as the story stores them in the preferences (counters, achievements).
#include <string>

#include "FuzzCommon.h"
#include "game/core/ObjectGroupJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  ObjectGroup<std::string, int> counters;
  ObjectGroup<std::string, std::string> texts;
  std::string error;
  if (ObjectGroupFromJson(fuzz::Text(data, size), counters, &error)) (void)ObjectGroupToJson(counters);
  if (ObjectGroupFromJson(fuzz::Text(data, size), texts, &error)) (void)ObjectGroupToJson(texts);
  return 0;
}
