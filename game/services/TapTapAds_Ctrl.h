#pragma once
// The TapAd side of the ad manager: starts the network with the publisher's media account and loads and
// plays one reward video at a time. The network itself is whatever this build installed for TapAd.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "game/services/RewardedAdNetwork.h"

// The game's account on the TapTap platform, shared with the login gate.
struct TapAppData {
  static constexpr const char* client_id = "tapesk9q2mv7xw4hd1";  // 18 lower-case letters and digits
};

class TapTapAds_Ctrl {
 public:
  // The publisher's TapAd account. Placeholders of the right form until the store account exists.
  static constexpr const char* your_media_id = "1008460";
  static constexpr const char* your_media_name = "Murkvale";
  static constexpr const char* your_media_key = "q8Lr2VtN6ZbX0cHsJ4mWp9EyA3KdG7fU1oRiT5nBwQ8zLxC2vM6hYj0PaS4eD7gF";
  static constexpr const char* your__channel = "taptap2";
  static constexpr const char* PORTRAIT_REWARD_ID = "1008460";
  static constexpr const char* LANDSCAPE_REWARD_ID = "1008461";

  explicit TapTapAds_Ctrl(std::shared_ptr<RewardedAdNetwork> network);
  ~TapTapAds_Ctrl();

  void Init(std::function<void()> finishInitAction);
  void LoadRewardVideoAd(bool horizontal, std::function<void()> cached, std::function<void()> loaded,
                         std::function<void(int code, const std::string& message)> error);
  void PlayRewardVideoAd(const RewardedVideo* ad, RewardedVideoNotices notices);

  // The loaded video, or null while none is loaded.
  const RewardedVideo* rewardedAd() const { return isLoadedRewardAd ? &rewardedAd_ : nullptr; }
  bool isLoadedRewardAd = false;
  std::thread::id mainThread() const { return mainThread_; }
  const RewardedAdNetwork* network() const { return network_.get(); }

  static void Log(std::string_view content);  // "[Velk:TapAd] ..." to the on-screen and host logs

 private:
  void StartLoad(bool horizontal, std::function<void()> cached, std::function<void()> loaded,
                 std::function<void(int, const std::string&)> error);
  std::shared_ptr<RewardedAdNetwork> network_;
  RewardedVideo rewardedAd_;
  std::thread::id mainThread_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // answers after this adapter is gone go nowhere
};
