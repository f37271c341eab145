/*
 * Adapts a rewarded-ad network to the game and holds at most one loaded video. A load starts the
 * network first if needed, then StartLoad drops the old video and requests a new one, and
 * PlayRewardVideoAd shows the video it is given. The callbacks handed over for starting and
 * loading test a weak pointer to alive_, because the shared network can outlive this adapter.
 */
#include "game/services/TapTapAds_Ctrl.h"

#include <ctime>

#include "engine/data/Log.h"
#include "game/core/DebugPanel_Ctrl.h"

TapTapAds_Ctrl::TapTapAds_Ctrl(std::shared_ptr<RewardedAdNetwork> network)
    : network_(std::move(network)), mainThread_(std::this_thread::get_id()) {}

TapTapAds_Ctrl::~TapTapAds_Ctrl() {
  if (rewardedAd_) network_->Dispose(rewardedAd_);
}

void TapTapAds_Ctrl::Log(std::string_view content) {
  std::time_t now = std::time(nullptr);
  // Stays empty if the local time cannot be had, so the message is still logged.
  char stamp[32] = "";
  if (std::tm* t = std::localtime(&now)) std::strftime(stamp, sizeof stamp, "%m/%d/%Y %H:%M", t);
  DebugPanel_Ctrl::Log("[Velk:TapAd] " + std::string(content) + " | Time: " + stamp);
}

void TapTapAds_Ctrl::Init(std::function<void()> finishInitAction) {
  AdNetworkConfig config;
  config.mediaId = your_media_id;
  config.mediaName = your_media_name;
  config.mediaKey = your_media_key;
  config.debugLog = true;
  config.mediaVersion = "1";
  config.channel = your__channel;
  config.clientId = TapAppData::client_id;
  std::weak_ptr<int> alive = alive_;
  // The caller's action is optional and is skipped if the adapter has gone by the time the network
  // answers.
  network_->Initialize(config, [alive, finishInitAction] {
    if (!alive.expired() && finishInitAction) finishInitAction();
  });
  Log("初始化完毕");
}

void TapTapAds_Ctrl::LoadRewardVideoAd(bool horizontal, std::function<void()> cached, std::function<void()> loaded,
                                       std::function<void(int, const std::string&)> error) {
  if (network_->initialized()) {
    StartLoad(horizontal, std::move(cached), std::move(loaded), std::move(error));
    return;
  }
  Log("TapAd 没有初始化!将自动初始化");
  std::weak_ptr<int> alive = alive_;
  // The request is copied into the callback and starts only once the network reports that it is
  // ready.
  Init([this, alive, horizontal, cached, loaded, error] {
    if (alive.expired()) return;
    Log("TapAd 初始化完毕");
    StartLoad(horizontal, cached, loaded, error);
  });
}

void TapTapAds_Ctrl::StartLoad(bool horizontal, std::function<void()> cached, std::function<void()> loaded,
                               std::function<void(int, const std::string&)> error) {
  // The old video is released before the request, so rewardedAd() is null until the new one
  // arrives, and also after a failed load.
  if (rewardedAd_) network_->Dispose(rewardedAd_);
  rewardedAd_ = {};
  isLoadedRewardAd = false;
  std::weak_ptr<int> alive = alive_;
  network_->Load(
      horizontal ? LANDSCAPE_REWARD_ID : PORTRAIT_REWARD_ID,
      [this, alive, cached, loaded](const RewardedVideo& video) {
        if (alive.expired()) return;
        rewardedAd_ = video;
        isLoadedRewardAd = true;  // before the notice: its handler may play the video at once
        // loaded runs before cached, both from the same answer.
        if (loaded) loaded();
        if (cached) cached();
      },
      [alive, error](int code, const std::string& message) {
        if (!alive.expired() && error) error(code, message);
      });
}

void TapTapAds_Ctrl::PlayRewardVideoAd(const RewardedVideo* ad, RewardedVideoNotices notices) {
  if (!network_->initialized()) {
    Log("TapAd 需要先初始化!");
    return;
  }
  // Rejects a null pointer as well as an empty video. The early returns only log; none of the
  // notices is called.
  if (!ad || !*ad) {
    eng::Log::Error("[Velk::AD] 未加载好视频,无法播放!");
    DebugPanel_Ctrl::Log("[Velk::AD] 未加载好视频,无法播放!");
    return;
  }
  // The caller's handler is saved first, because the next statement replaces it with one that logs
  // and then passes the click on.
  auto clicked = notices.clicked;
  notices.clicked = [clicked] {
    eng::Log::Error("激励视频 点击");
    if (clicked) clicked();
  };
  network_->Show(*ad, std::move(notices));
}
