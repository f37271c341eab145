/*
 * Loads the text table and answers lookups in the current language. Awake picks the language and
 * reads the table, then Start calls SetLanguage, which refreshes the widgets already registered
 * and announces the language. Later changes go through SetLanguage as well; it does not store the
 * choice, which GameSettings does.
 */
#include "game/presentation/LocalizationManager.h"

#include "engine/data/Log.h"
#include "engine/data/Preferences.h"
#include "engine/object/Assets.h"
#include "engine/object/ReflectImpl.h"
#include "game/core/DebugPanel_Ctrl.h"
#include "game/core/EventManager.h"
#include "game/presentation/LocalizationItem_Base.h"

TAPES_DEFINE_COMPONENT(LocalizationManager)

void LocalizationManager::Awake() {
  Singleton_Base<LocalizationManager>::Awake();
  // A duplicate stops here, before it reads the preference or loads a table of its own.
  if (isDuplicate_) return;
  auto stored = ParseLanguageType(engine().prefs().GetString("Language"));
  languageType = stored ? *stored : LanguageType::简中;
  if (auto text = engine().resources().LoadText(tablePath)) {
    LoadAllLanguageText(text->text);
  } else {
    eng::Log::Warn(std::string("localisation table \"") + tablePath + "\" not found; texts keep their scene content");
  }
}

void LocalizationManager::Start() { SetLanguage(languageType); }

void LocalizationManager::LoadAllLanguageText(std::string_view csvData) {
  std::vector<std::string> warnings;
  table.Load(csvData, &warnings);
  for (const auto& w : warnings) eng::Log::Warn(std::string(tablePath) + ": " + w);
}

std::optional<std::string> LocalizationManager::GetText(std::string_view id, LanguageType language) const {
  return table.Get(id, language);
}

std::string LocalizationManager::GetText(std::string_view id, std::string_view initContent) const {
  auto text = table.Get(id, languageType);
  // An empty cell counts as missing, so an untranslated entry shows the caller's text instead of a
  // blank. The overload taking a language returns the table's answer without this fallback or the
  // line break expansion.
  if (!text || text->empty()) return ExpandLineBreaks(initContent);
  return ExpandLineBreaks(*text);
}

std::string LocalizationManager::Text(std::string_view id, std::string_view initContent) {
  if (LocalizationManager* loc = instance()) return loc->GetText(id, initContent);
  return std::string(initContent);
}

void LocalizationManager::SetLanguage(LanguageType language) {
  // Set before the loop, because the widgets' Init reads it through GetText.
  languageType = language;
  // Copy: a widget's Init may create or destroy other widgets.
  auto items = LocalizationItem_Base::items();
  // An earlier Init may have destroyed a widget in the copy, so each reference is tested first.
  // The event goes out after the loop, when the widgets already show the new language.
  for (auto& item : items)
    if (item) item->Init();
  DebugPanel_Ctrl::Log(LanguageTypeName(language));
  EventManager::Instance().DispatchEvent(setLanguage, {language});
}

std::string LocalizationManager::GetLanguageHeader() const {
  switch (languageType) {
    case LanguageType::简中: return "zh-CN";
    case LanguageType::繁中: return "zh-HK";
    case LanguageType::English: return "en";
  }
  // Reached when languageType holds none of the listed values; it gives the same header as the
  // default language.
  return "zh-CN";
}
