// The localisation table (comma-separated, a header row naming the languages).
#include <string>
#include <vector>

#include "FuzzCommon.h"
#include "game/presentation/LocalizationTable.h"

// The blank ids probe lookups that may match nothing. Get's result is tested first, so a miss in
// one language is skipped and only found text reaches ExpandLineBreaks.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  LocalizationTable t;
  std::vector<std::string> warnings;
  t.Load(fuzz::Text(data, size), &warnings);
  for (const char* id : {"Yes", "No", "", " "})
    for (LanguageType l : {LanguageType::简中, LanguageType::繁中, LanguageType::English})
      if (auto s = t.Get(id, l)) (void)ExpandLineBreaks(*s);
  return 0;
}
