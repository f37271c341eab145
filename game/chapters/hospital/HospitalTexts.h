#pragma once
// Texts the hospital's code shows itself, through the localisation table with the Chinese as default.
#include <string>

#include "game/presentation/LocalizationManager.h"

namespace hospital_text {
inline std::string Get(const std::string& id, const std::string& fallback) {
  if (LocalizationManager* loc = LocalizationManager::instance()) return loc->GetText(id, fallback);
  return fallback;
}
}  // namespace hospital_text
