/*
 * Builds dialogues sentence by sentence, finds a named one in JSON texts and measures UTF-8 text
 * in 16-bit units. The asset form of Find gathers the texts and passes them to the string form,
 * which parses them in order and stops at the first matching group. Texts that do not parse and
 * entries of the wrong shape are skipped.
 */
#include "game/ui/TalkData.h"

#include <nlohmann/json.hpp>

using nlohmann::json;

TalkData::TalkData(const std::string& name, const std::vector<std::string>& contents) {
  for (const auto& c : contents) Add(name, c);
}

void TalkData::Add(const std::string& name, const std::string& contents) {
  SentenceData s;
  s.name = name;
  s.content = contents;
  sentenceDatas.push_back(std::move(s));
}

// Content stays absent here. With an empty list the sentence has neither text nor choices, and
// isBranch() is false.
void TalkData::Add(const std::string& name, std::vector<std::pair<std::string, std::string>> branchs) {
  SentenceData s;
  s.name = name;
  s.branchs = std::move(branchs);
  sentenceDatas.push_back(std::move(s));
}

namespace {

// A missing key or a value that is not a string reads as empty instead of throwing.
std::string Str(const json& obj, const char* key) {
  auto it = obj.find(key);
  return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::optional<TalkData> TalkData::Find(const std::vector<std::string_view>& fileTexts, std::string_view name) {
  for (std::string_view text : fileTexts) {
    // The last argument turns parse exceptions off, so a malformed text yields a discarded value
    // and the search moves on to the next one.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) continue;
    auto groups = root.find("sentenceGroupDatas");
    if (groups == root.end() || !groups->is_array()) continue;
    for (const json& g : *groups) {
      if (!g.is_object() || Str(g, "name") != name) continue;
      TalkData data;
      auto sentences = g.find("sentenceDatas");
      if (sentences != g.end() && sentences->is_array()) {
        for (const json& s : *sentences) {
          if (!s.is_object()) continue;
          bool isBranch = s.value("isBranch", false);
          if (!isBranch) {
            data.Add(Str(s, "name"), Str(s, "sentence"));
            continue;
          }
          std::vector<std::pair<std::string, std::string>> branchs;
          auto b = s.find("branchs");
          if (b != s.end() && b->is_array())
            for (const json& e : *b)
              if (e.is_object()) branchs.emplace_back(Str(e, "content"), Str(e, "sign"));
          data.Add(Str(s, "name"), std::move(branchs));
        }
      }
      // A matching group ends the search even if it has no sentences: the caller gets an empty
      // dialogue, not nullopt.
      return data;
    }
  }
  return std::nullopt;
}

std::optional<TalkData> TalkData::Find(const std::vector<eng::AssetRef<eng::TextAsset>>& files, std::string_view name) {
  // The views borrow the assets' text, so they are used only within this call.
  std::vector<std::string_view> texts;
  for (const auto& f : files)
    if (f) texts.push_back(f->text);
  return Find(texts, name);
}

namespace talk_text {

namespace {
// Byte length of the UTF-8 sequence led by `c` (1 for a stray continuation byte).
int SeqLen(unsigned char c) {
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}
}  // namespace

int Utf16Length(std::string_view s) {
  int units = 0;
  for (size_t i = 0; i < s.size();) {
    int n = SeqLen(static_cast<unsigned char>(s[i]));
    // A 4-byte sequence takes a surrogate pair in UTF-16. One 1-byte, one 3-byte and one 4-byte
    // character make 8 bytes but 1 + 1 + 2 = 4 units.
    units += n == 4 ? 2 : 1;
    i += static_cast<size_t>(n);
  }
  return units;
}

std::pair<std::string, int> CharAtUnit(std::string_view s, int unit) {
  int units = 0;
  for (size_t i = 0; i < s.size();) {
    int n = SeqLen(static_cast<unsigned char>(s[i]));
    int w = n == 4 ? 2 : 1;
    // A unit inside a pair returns the whole character. After one letter, a 4-byte character
    // covers units 1 and 2; asking for 2 tests 1 + 2 > 2 and returns it with width 2. The min
    // keeps a sequence cut off at the end of the text within bounds.
    if (units + w > unit) return {std::string(s.substr(i, std::min(static_cast<size_t>(n), s.size() - i))), w};
    units += w;
    i += static_cast<size_t>(n);
  }
  // Past the end the text is empty but the width is 1, so a caller stepping by the width still
  // advances.
  return {std::string(), 1};
}

}  // namespace talk_text
