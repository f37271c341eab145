// Dialogue files: the groups looked up by name, every sentence walked as the talk pane walks it.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FuzzCommon.h"
#include "engine/data/JsonRecord.h"
#include "game/ui/TalkData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  const std::string_view text = fuzz::Text(data, size);
  // These two names are looked up for every input, even text that is not JSON. The file can add at
  // most 14 more, since collecting stops at 16, which bounds the lookups below.
  std::vector<std::string> names{"X", ""};
  if (auto j = eng::ParseUntrustedJson(text); j && j->is_object() && j->contains("sentenceGroupDatas") &&
                                              (*j)["sentenceGroupDatas"].is_array())
    for (const auto& g : (*j)["sentenceGroupDatas"])
      if (g.is_object() && g.contains("name") && g["name"].is_string() && names.size() < 16)
        names.push_back(g["name"].get<std::string>());
  std::vector<std::string> problems;
  for (const auto& n : names)
    if (auto t = TalkData::Find({text}, n, &problems))
      for (int i = 0; i < t->Count(); ++i) {
        const SentenceData& s = (*t)[i];
        if (s.isBranch()) {
          for (const auto& b : *s.branchs) (void)talk_text::Utf16Length(b.first);
        } else if (s.content) {
          const int units = talk_text::Utf16Length(*s.content);
          // Walks UTF-16 units, not characters, so a character outside the basic plane takes two
          // steps and is also asked for at its second half. Reading stops after 64 units to keep
          // long sentences quick.
          for (int u = 0; u < units && u < 64; ++u) (void)talk_text::CharAtUnit(*s.content, u);
        }
      }
  return 0;
}
