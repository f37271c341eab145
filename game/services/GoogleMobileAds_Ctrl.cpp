/*
 * Adapts a rewarded ad network to AdManager's AdMob calls and holds at most one loaded ad. The ad
 * arrives through LoadRewardedAd, goes out through ShowRewardedAd, and is disposed of by the next
 * load or the destructor. Load and initialisation answers check a weak token, so they do nothing
 * once the adapter is gone.
 */
#include "game/services/GoogleMobileAds_Ctrl.h"

#include "engine/data/Log.h"

GoogleMobileAds_Ctrl::GoogleMobileAds_Ctrl(std::shared_ptr<RewardedAdNetwork> network) : network_(std::move(network)) {}

GoogleMobileAds_Ctrl::~GoogleMobileAds_Ctrl() {
  if (rewardedAd_) network_->Dispose(rewardedAd_);
}

void GoogleMobileAds_Ctrl::Init(std::function<void()> finishInitAction) {
  AdNetworkConfig config;
  config.testDevices = testDevices_;
  std::weak_ptr<int> alive = alive_;
  network_->Initialize(config, [alive, finishInitAction] {
    if (!alive.expired() && finishInitAction) finishInitAction();
  });
}

void GoogleMobileAds_Ctrl::LoadRewardedAd(std::function<void()> successAction, std::function<void()> failAction) {
  if (rewardedAd_) network_->Dispose(rewardedAd_);
  // Emptied before the request, so no ad is on offer while loading, and a failed load leaves none.
  rewardedAd_ = {};
  eng::Log::Info("Loading the rewarded ad.");
  std::weak_ptr<int> alive = alive_;
  network_->Load(
      _adUnitId,
      [this, alive, successAction](const RewardedVideo& video) {
        if (alive.expired()) return;
        rewardedAd_ = video;  // stored before the success is reported
        eng::Log::Info("Rewarded ad loaded with response : " + video.description);
        if (successAction) successAction();
      },
      [alive, failAction](int code, const std::string& message) {
        if (alive.expired()) return;
        if (failAction) failAction();
        eng::Log::Error("Rewarded ad failed to load an ad with error : " + message);
      });
}

// True means only that the show was requested; the outcome comes through the callbacks. On false
// they are dropped uncalled, and the caller must report the failure itself.
bool GoogleMobileAds_Ctrl::ShowRewardedAd(std::function<void()> success, std::function<void()> closed,
                                          std::function<void(const std::string&)> failed) {
  if (!rewardedAd_ || !network_->CanShow(rewardedAd_)) return false;
  RewardedVideoNotices n;
  n.rewarded = [success](int amount, const std::string& type) {
    if (success) success();
    eng::Log::Info("Rewarded ad rewarded the user. Type: " + type + ", amount: " + std::to_string(amount) + ".");
  };
  n.closed = std::move(closed);
  n.failed = std::move(failed);
  network_->Show(rewardedAd_, std::move(n));
  return true;
}
