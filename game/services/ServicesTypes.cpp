#include "game/services/ServicesTypes.h"

#include "engine/object/Registry.h"
#include "game/core/InitManager.h"
#include "game/services/AdManager.h"

void RegisterServicesTypes() {
  eng::RegisterType<AdManager>();
  InitManager::selectAdProvider = [](const std::string& adType) {
    AdManager::SetAdType(adType == "TapAd" ? AdManager::AdType::TapAd : AdManager::AdType::GoogleAdMob);
  };
}
