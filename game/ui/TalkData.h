#pragma once
// A dialogue: a named list of sentences, each plain text or a choice between labelled signs.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/object/Assets.h"

struct SentenceData {
  std::string name;
  std::optional<std::string> content;  // absent for a choice
  std::optional<std::vector<std::pair<std::string, std::string>>> branchs;  // (label, sign)
  bool isBranch() const { return branchs && !branchs->empty(); }
};

class TalkData {
 public:
  TalkData() = default;
  explicit TalkData(std::vector<SentenceData> sentences) : sentenceDatas(std::move(sentences)) {}
  // One plain sentence per line, all spoken by `name` (item descriptions).
  TalkData(const std::string& name, const std::vector<std::string>& contents);

  std::vector<SentenceData> sentenceDatas;

  int Count() const { return static_cast<int>(sentenceDatas.size()); }
  const SentenceData& operator[](int i) const { return sentenceDatas[static_cast<size_t>(i)]; }
  void Add(const std::string& name, const std::string& contents);
  void Add(const std::string& name, std::vector<std::pair<std::string, std::string>> branchs);

  // The first group called `name`, searching the files in order; each file is parsed anew. A file that
  // does not parse, or a field of the wrong type, goes into `problems` (file label, group, sentence).
  static std::optional<TalkData> Find(const std::vector<std::string_view>& fileTexts, std::string_view name,
                                      std::vector<std::string>* problems = nullptr,
                                      const std::vector<std::string>* labels = nullptr);
  // Problems are logged once per file.
  static std::optional<TalkData> Find(const std::vector<eng::AssetRef<eng::TextAsset>>& files, std::string_view name);
};

// Text helpers for the typing effect, which counts 16-bit units and never splits a character.
namespace talk_text {
int Utf16Length(std::string_view utf8);
// The character starting at 16-bit unit `unit`: its UTF-8 bytes and how many units it covers.
std::pair<std::string, int> CharAtUnit(std::string_view utf8, int unit);
}  // namespace talk_text
