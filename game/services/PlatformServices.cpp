/*
 * Holds one slot per outside service in a record fetched through EngineState, and hands out what
 * was installed there. An empty slot reads as a null pointer, which callers must check for, and
 * installing again replaces the previous service.
 */
#include "game/services/PlatformServices.h"
#include "engine/object/Engine.h"

#include "game/services/AccountService.h"
#include "game/services/RewardedAdNetwork.h"

namespace {
struct Installed {
  std::shared_ptr<RewardedAdNetwork> google, tapAd;
  std::shared_ptr<AccountService> account;
  std::shared_ptr<AntiAddictionService> antiAddiction;
};
Installed& installed() {
  return eng::EngineState<Installed>();
}
}  // namespace

// Providers other than TapAd fall to the google slot. The pointer carries no ownership, so code
// that may outlast a later InstallAdNetwork needs sharedAdNetwork instead.
RewardedAdNetwork* PlatformServices::adNetwork(AdProvider provider) {
  return (provider == AdProvider::TapAd ? installed().tapAd : installed().google).get();
}
std::shared_ptr<RewardedAdNetwork> PlatformServices::sharedAdNetwork(AdProvider provider) {
  return provider == AdProvider::TapAd ? installed().tapAd : installed().google;
}
AccountService* PlatformServices::account() { return installed().account.get(); }
AntiAddictionService* PlatformServices::antiAddiction() { return installed().antiAddiction.get(); }

void PlatformServices::InstallAdNetwork(AdProvider provider, std::shared_ptr<RewardedAdNetwork> network) {
  (provider == AdProvider::TapAd ? installed().tapAd : installed().google) = std::move(network);
}
void PlatformServices::InstallAccount(std::shared_ptr<AccountService> service) {
  installed().account = std::move(service);
}
void PlatformServices::InstallAntiAddiction(std::shared_ptr<AntiAddictionService> service) {
  installed().antiAddiction = std::move(service);
}
