#pragma once
// The fixed interface texts in the current language, from the table "Txt/Localization".
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/core/Singleton_Base.h"
#include "game/presentation/LocalizationTable.h"

class LocalizationManager : public Singleton_Base<LocalizationManager> {
  TAPES_COMPONENT(LocalizationManager, Singleton_Base<>)
 public:
  using LanguageType = ::LanguageType;
  static constexpr const char* setLanguage = "SetLanguage";  // event dispatched with [LanguageType]
  static constexpr const char* tablePath = "Txt/Localization";

  bool isDontDestroy() const override { return true; }

  LanguageType languageType = LanguageType::简中;
  LocalizationTable table;  // text_Direction and languageIndex_Dictionary

  // The raw text of an id (trimmed) in a language; nothing when the id or its cell is missing.
  std::optional<std::string> GetText(std::string_view id, LanguageType language) const;
  // The text in the current language, else initContent, with \r\n sequences turned into line breaks.
  std::string GetText(std::string_view id, std::string_view initContent) const;
  // GetText on the live manager; initContent as it stands when there is none.
  static std::string Text(std::string_view id, std::string_view initContent);
  void SetLanguage(LanguageType language);
  // "zh-CN", "zh-HK" or "en" for the current language.
  std::string GetLanguageHeader() const;
  void LoadAllLanguageText(std::string_view csvData);

 protected:
  void Awake() override;
  void Start() override;
};
