#pragma once
// The AdMob side of the ad manager: one rewarded ad for the game's ad unit, loaded and shown on request.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/services/RewardedAdNetwork.h"

class GoogleMobileAds_Ctrl {
 public:
  // The publisher's rewarded ad unit. A placeholder of the right form until the store account exists.
  static constexpr const char* _adUnitId = "ca-app-pub-7310482259163840/4821930576";

  explicit GoogleMobileAds_Ctrl(std::shared_ptr<RewardedAdNetwork> network);
  ~GoogleMobileAds_Ctrl();

  // The request configuration registered before Init: the devices that get test ads.
  void SetTestDevices(std::vector<std::string> ids) { testDevices_ = std::move(ids); }
  void Init(std::function<void()> finishInitAction);
  void LoadRewardedAd(std::function<void()> successAction, std::function<void()> failAction);
  // The notices of the showing: reward earned, content closed, content failed to open or play.
  // False when nothing could be shown (no ad held, or the network refuses it).
  bool ShowRewardedAd(std::function<void()> success, std::function<void()> closed,
                      std::function<void(const std::string& error)> failed);

  const RewardedVideo* rewardedAd() const { return rewardedAd_ ? &rewardedAd_ : nullptr; }
  const RewardedAdNetwork* network() const { return network_.get(); }

 private:
  std::shared_ptr<RewardedAdNetwork> network_;
  RewardedVideo rewardedAd_;
  std::vector<std::string> testDevices_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
