/*
 * Registers the service components with the engine and gives InitManager the callback that turns
 * an ad-type string into AdManager's setting.
 */
#include "game/services/ServicesTypes.h"

#include "engine/object/Registry.h"
#include "game/core/InitManager.h"
#include "game/services/AdManager.h"
#include "game/services/SimulatedScreens.h"
#include "game/services/SimulatedServices.h"
#include "game/services/TapLoginInPanel_Ctrl.h"
#include "game/services/TapLoginOut.h"

void RegisterServicesTypes() {
  eng::RegisterType<AdManager>();
  eng::RegisterType<SimulatedPlatform_Ctrl>();
  eng::RegisterType<SimulatedAdVideo_Ctrl>();
  eng::RegisterType<SimulatedSignIn_Ctrl>();
  eng::RegisterType<TapLoginInPanel_Ctrl>();
  eng::RegisterType<TapAntiAddiction_Manager>();
  eng::RegisterType<TapLoginOutPanel_Ctrl>();
  eng::RegisterType<TapLoginOutPopup_Ctrl>();
  // The comparison is exact: "TapAd" selects TapAd, while "tapad" or an empty string selects
  // GoogleAdMob.
  InitManager::selectAdProvider = [](const std::string& adType) {
    AdManager::SetAdType(adType == "TapAd" ? AdManager::AdType::TapAd : AdManager::AdType::GoogleAdMob);
  };
}
