/*
 * Builds dialogues in memory and looks them up by group name in JSON texts. The asset overload of
 * Find gathers texts and labels and calls the text overload, which parses file by file and hands
 * the first matching group to ReadGroup; that turns each entry into a sentence through Add.
 * Problems come back as strings starting with the file's label, and the asset overload relies on
 * that prefix to know which asset to mark. The helpers at the end walk UTF-8 by lead byte while
 * counting UTF-16 units.
 */
#include "game/ui/TalkData.h"

#include <nlohmann/json.hpp>

#include "engine/data/JsonRecord.h"
#include "engine/data/Log.h"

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

void TalkData::Add(const std::string& name, std::vector<std::pair<std::string, std::string>> branchs) {
  SentenceData s;
  s.name = name;
  // Content stays unset here. An empty list still fills the optional, but isBranch() then answers
  // false.
  s.branchs = std::move(branchs);
  sentenceDatas.push_back(std::move(s));
}

namespace {

// Reads the fields of one group, reporting each field of the wrong type by where it is.
class GroupReader {
 public:
  GroupReader(std::string where, std::vector<std::string>* problems) : where_(std::move(where)), problems_(problems) {}

  std::string Str(const json& obj, const char* key, const std::string& at) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    Problem(at, std::string("\"") + key + "\" must be a text, got " + it->type_name());
    return {};
  }
  bool Bool(const json& obj, const char* key, const std::string& at) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return false;
    if (it->is_boolean()) return it->get<bool>();
    Problem(at, std::string("\"") + key + "\" must be true or false, got " + it->dump());
    return false;
  }
  const json* List(const json& obj, const char* key, const std::string& at) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return nullptr;
    if (it->is_array()) return &*it;
    Problem(at, std::string("\"") + key + "\" must be a list, got " + it->type_name());
    return nullptr;
  }
  void Problem(const std::string& at, const std::string& what) {
    // A null list means the caller wants no reports; reading goes on with the same empty defaults.
    if (problems_) problems_->push_back(where_ + (at.empty() ? "" : ", " + at) + ": " + what);
  }

 private:
  std::string where_;
  std::vector<std::string>* problems_;
};

TalkData ReadGroup(const json& g, GroupReader& r) {
  TalkData data;
  const json* sentences = r.List(g, "sentenceDatas", "");
  if (!sentences) return data;
  for (size_t i = 0; i < sentences->size(); ++i) {
    const json& s = (*sentences)[i];
    const std::string at = "sentence " + std::to_string(i);
    if (!s.is_object()) {
      r.Problem(at, std::string("a sentence must be an object, got ") + s.type_name());
      // A skipped entry leaves no gap in the result, so the number in a problem text is the
      // position in the file, not the index in the finished TalkData.
      continue;
    }
    // A missing or null "isBranch" counts as false, so such an entry becomes a plain sentence,
    // with empty text if "sentence" is missing too.
    if (!r.Bool(s, "isBranch", at)) {
      data.Add(r.Str(s, "name", at), r.Str(s, "sentence", at));
      continue;
    }
    std::vector<std::pair<std::string, std::string>> branchs;
    if (const json* b = r.List(s, "branchs", at))
      for (size_t k = 0; k < b->size(); ++k) {
        const json& e = (*b)[k];
        const std::string bat = at + " branch " + std::to_string(k);
        if (e.is_object()) branchs.emplace_back(r.Str(e, "content", bat), r.Str(e, "sign", bat));
        else r.Problem(bat, std::string("a branch must be an object, got ") + e.type_name());
      }
    data.Add(r.Str(s, "name", at), std::move(branchs));
  }
  return data;
}

}  // namespace

std::optional<TalkData> TalkData::Find(const std::vector<std::string_view>& fileTexts, std::string_view name,
                                       std::vector<std::string>* problems, const std::vector<std::string>* labels) {
  for (size_t f = 0; f < fileTexts.size(); ++f) {
    const std::string label =
        labels && f < labels->size() ? (*labels)[f] : "dialogue file " + std::to_string(f + 1);
    std::string why;
    auto root = eng::ParseUntrustedJson(fileTexts[f], &why);
    if (!root) {
      if (problems) problems->push_back(label + ": not a dialogue file: " + why);
      // One bad file doesn't end the search; its problem is kept even when a later file has the
      // group.
      continue;
    }
    if (!root->is_object()) {
      if (problems) problems->push_back(label + ": not a dialogue file: expected an object at the top");
      continue;
    }
    auto groups = root->find("sentenceGroupDatas");
    if (groups == root->end() || !groups->is_array()) {
      if (problems) problems->push_back(label + ": not a dialogue file: no \"sentenceGroupDatas\" list");
      continue;
    }
    for (const json& g : *groups) {
      if (!g.is_object()) continue;
      auto n = g.find("name");
      if (n == g.end() || !n->is_string() || n->get<std::string>() != name) continue;
      GroupReader r(label + ": group \"" + std::string(name) + "\"", problems);
      // The first match ends the search, so later files are not parsed and report nothing.
      return ReadGroup(g, r);
    }
  }
  return std::nullopt;
}

std::optional<TalkData> TalkData::Find(const std::vector<eng::AssetRef<eng::TextAsset>>& files, std::string_view name) {
  std::vector<std::string_view> texts;
  std::vector<std::string> labels;
  std::vector<const eng::TextAsset*> assets;
  for (const auto& f : files)
    if (f) {
      texts.push_back(f->text);
      labels.push_back(f->path.empty() ? f->name : f->path);
      assets.push_back(f.get());
    }
  std::vector<std::string> problems;
  auto found = Find(texts, name, &problems, &labels);
  for (const std::string& p : problems) {
    // Which file: the label leads the line.
    for (size_t i = 0; i < assets.size(); ++i)
      if (p.compare(0, labels[i].size() + 1, labels[i] + ":") == 0) {
        if (!assets[i]->problemReported) eng::Log::Warn(p);
        break;
      }
  }
  // The flags are set in a second pass, after all logging. Set inside the loop above, the first
  // problem of a file would silence its others from the same search. Comparing one character past
  // the label takes in the colon, so label "a" doesn't match a line starting "ab:".
  for (size_t i = 0; i < assets.size(); ++i)
    for (const std::string& p : problems)
      if (p.compare(0, labels[i].size() + 1, labels[i] + ":") == 0) assets[i]->problemReported = true;
  return found;
}

namespace talk_text {

namespace {
// Byte length of the UTF-8 sequence led by `c` (1 for a stray continuation byte).
int SeqLen(unsigned char c) {
  // Tested from the highest lead byte down, because 0xF0 would also pass the lower limits.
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
    // A four-byte sequence encodes a code point above U+FFFF, which takes a surrogate pair in
    // UTF-16. A letter, an emoji of that kind and another letter give 1 + 2 + 1 = 4.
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
    // Picks the first character that ends past `unit`, so a unit inside a pair yields the whole
    // character: after one letter, units 1 and 2 both return the same emoji with width 2. A
    // sequence cut off by the end of the text returns just the bytes present.
    if (units + w > unit) return {std::string(s.substr(i, std::min(static_cast<size_t>(n), s.size() - i))), w};
    units += w;
    i += static_cast<size_t>(n);
  }
  // Past the end the text is empty but the width is still 1, so a caller stepping by the width
  // moves on.
  return {std::string(), 1};
}

}  // namespace talk_text
