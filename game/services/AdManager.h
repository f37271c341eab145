#pragma once
// Rewarded video adverts for the game: preload one, play it, learn whether the player earned the reward.
// Behind it sits one provider adapter (TapAd or AdMob, chosen by the store build); a build without that
// provider's network answers "no advert". After a rewarded view a cooldown runs in scaled time.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Singleton_Base.h"

class GoogleMobileAds_Ctrl;
class TapTapAds_Ctrl;
struct RewardedVideo;

class AdManager : public Singleton_Base<AdManager> {
  TAPES_COMPONENT(AdManager, Singleton_Base<>)
 public:
  enum class AdType { GoogleAdMob = 0, TapAd = 1 };

  // Failed loads are retried after a delay that doubles from kRetryDelay up to kMaxRetryDelay (real
  // seconds), at most kMaxRetries times in a row; a success starts the count again.
  static constexpr float kRetryDelay = 2, kMaxRetryDelay = 60;
  static constexpr int kMaxRetries = 5;
  static constexpr size_t kMaxDebugLines = 50;  // the manager's own text keeps the newest lines

  AdManager();
  ~AdManager() override;
  bool isDontDestroy() const override { return true; }

  // The provider, set by the store build's boot message. A live manager starts the new provider's
  // adapter at once when it has none yet.
  static AdType adType();
  static void SetAdType(AdType type);

  std::unique_ptr<GoogleMobileAds_Ctrl> googleMobileAds_Ctrl;
  std::unique_ptr<TapTapAds_Ctrl> tapTapAds_Ctrl;
  bool isTest = true;
  std::vector<std::string> testDevices;
  bool isLoadingRewardAd = false;
  float canShowRewardAdCoolDownTime = 100;  // seconds
  float canShowRewardAdTime = 0;            // remaining cooldown, seconds
  bool isShowingAd = false;
  eng::Ref<eng::Component> debugText;  // optional: any component with a "text" string field
  std::string debugContent;            // newest line first

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("isTest", &AdManager::isTest);
    r.Field("testDevices", &AdManager::testDevices);
    r.Field("canShowRewardAdCoolDownTime", &AdManager::canShowRewardAdCoolDownTime);
    r.Field("debugText", &AdManager::debugText);
  }

  // The current provider's adapter holds a loaded ad and no cooldown is running.
  bool canShowRewardAd() const;
  // Preload an ad; the callbacks may be empty. A call made while a load (or its retry) is pending joins
  // it: every caller hears that load's outcome as the first one does (each failed attempt, then the
  // success once), and no caller is forgotten.
  void LoadRewardAd(std::function<void()> loadedSuccess = {}, std::function<void()> loadedFail = {});
  // failAction(0): no ad could be loaded; failAction(1): it failed to open or play, was skipped, or was
  // closed without the reward. closeAction: the AdMob ad was closed. loadingAction: a load is running.
  void PlayRewardAd(std::function<void()> successAction, std::function<void(int)> failAction,
                    std::function<void()> closeAction = {}, std::function<void()> loadingAction = {});
  void DebugLog(std::string_view a);

  int retryCount() const { return failedLoads_; }
  float retryIn() const { return retryIn_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool HasAdapter() const;
  void FollowInstalledNetwork();
  const RewardedVideo* LoadedAd() const;
  void InitProvider(AdType type);
  void StartLoad();
  void LoadFailed();
  void ShowAd(std::function<void()> successAction, std::function<void(int)> failAction,
              std::function<void()> closeAction);

  // The callers waiting on the pending load: every retry reports to them all.
  struct LoadRequest {
    std::function<void()> success, fail;
  };
  std::vector<LoadRequest> loadRequests_;
  int failedLoads_ = 0;
  float retryIn_ = -1;  // real seconds until the next retry; below 0 when none is waiting
  std::deque<std::string> debugLines_;
};

TAPES_ENUM_NAMES(AdManager::AdType, "GoogleAdMob", "TapAd");
