/*
 * Runs the cycle of a rewarded advert: start a provider's adapter, preload, show, grant or refuse
 * the reward, preload again. The provider type chooses which of two adapters is used, and every
 * load goes through LoadRewardAd, which gathers callers into one running load. Update drives the
 * cooldown and the retries, and also notices when the installed network has changed. Adapters
 * answer through callbacks that may come late, so these hold a Ref to the manager and test it
 * first. Callbacks may also call back into the manager, which is why state is settled before
 * waiting callers are told.
 */
#include "game/services/AdManager.h"
#include "engine/object/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/object/ReflectImpl.h"
#include "game/core/DebugPanel_Ctrl.h"
#include "game/services/GoogleMobileAds_Ctrl.h"
#include "game/services/PlatformServices.h"
#include "game/services/RewardedAdNetwork.h"
#include "game/services/TapTapAds_Ctrl.h"

TAPES_DEFINE_COMPONENT(AdManager)

namespace {
AdManager::AdType& AdTypeState() {
  return eng::EngineState<AdManager::AdType, AdManager>();
}
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

// Defined here, where the adapter classes are complete: the header only declares them, and
// unique_ptr needs the full type to destroy one.
AdManager::AdManager() = default;
AdManager::~AdManager() = default;

AdManager::AdType AdManager::adType() { return AdTypeState(); }

void AdManager::SetAdType(AdType type) {
  // Stored first, because the preload that InitProvider may set off reads adType() to find its
  // adapter. With no live manager the type simply waits for Awake.
  AdTypeState() = type;
  if (AdManager* ads = instance()) ads->InitProvider(type);
}

void AdManager::Awake() {
  Singleton_Base::Awake();
  // A duplicate must not start an adapter of its own, or two managers would load from the same
  // network.
  if (isDuplicate_) return;
  InitProvider(adType());
}

void AdManager::InitProvider(AdType type) {
  eng::Ref<AdManager> self(this);
  auto preload = [self] {
    if (self) self->LoadRewardAd();
  };
  if (type == AdType::TapAd) {
    if (tapTapAds_Ctrl) return;
    std::shared_ptr<RewardedAdNetwork> network = PlatformServices::sharedAdNetwork(AdProvider::TapAd);
    if (!network) {
      DebugLog("TapAd: no ad network in this build");
      return;
    }
    // Put in the member before Init: a network that answers at once runs preload straight away,
    // and LoadRewardAd gives up when HasAdapter() is false.
    tapTapAds_Ctrl = std::make_unique<TapTapAds_Ctrl>(network);
    tapTapAds_Ctrl->Init([self, preload] {
      if (self) self->DebugLog("初始化成功");
      preload();
    });
  } else {
    if (googleMobileAds_Ctrl) return;
    std::shared_ptr<RewardedAdNetwork> network = PlatformServices::sharedAdNetwork(AdProvider::GoogleAdMob);
    if (!network) {
      DebugLog("AdMob: no ad network in this build");
      return;
    }
    googleMobileAds_Ctrl = std::make_unique<GoogleMobileAds_Ctrl>(network);
    // Must come before Init, which copies the test devices into the network's configuration.
    if (isTest) googleMobileAds_Ctrl->SetTestDevices(testDevices);
    googleMobileAds_Ctrl->Init(preload);
  }
}

// The services can be installed again on a live engine (a store client restarted): the adapter of the
// network that went is dropped and the installed one started, so no request goes to a network nobody
// answers for. A video on screen finishes on the network that shows it first.
void AdManager::FollowInstalledNetwork() {
  if (isShowingAd) return;
  const bool tap = adType() == AdType::TapAd;
  const RewardedAdNetwork* installed = PlatformServices::adNetwork(tap ? AdProvider::TapAd : AdProvider::GoogleAdMob);
  const RewardedAdNetwork* used = tap ? (tapTapAds_Ctrl ? tapTapAds_Ctrl->network() : nullptr)
                                      : (googleMobileAds_Ctrl ? googleMobileAds_Ctrl->network() : nullptr);
  // Also the normal way out in a build without a network, where both pointers are null.
  if (used == installed) return;
  if (tap)
    tapTapAds_Ctrl.reset();
  else
    googleMobileAds_Ctrl.reset();
  // The pending load or retry belonged to the dropped adapter. If the flag stayed true,
  // LoadRewardAd would only queue callers and never start a load on the new one.
  isLoadingRewardAd = false;
  retryIn_ = -1;
  failedLoads_ = 0;
  // Callers still waiting are served by the installed network's first load, or told now that none can come.
  InitProvider(adType());
  if (!HasAdapter()) {
    // Taken out before the calls, since a fail callback may ask for another load and so append to
    // loadRequests_.
    std::vector<LoadRequest> waiting = std::move(loadRequests_);
    loadRequests_.clear();
    for (LoadRequest& r : waiting)
      if (r.fail) r.fail();
  }
}

bool AdManager::HasAdapter() const {
  return adType() == AdType::TapAd ? tapTapAds_Ctrl != nullptr : googleMobileAds_Ctrl != nullptr;
}

const RewardedVideo* AdManager::LoadedAd() const {
  if (adType() == AdType::TapAd) return tapTapAds_Ctrl ? tapTapAds_Ctrl->rewardedAd() : nullptr;
  return googleMobileAds_Ctrl ? googleMobileAds_Ctrl->rewardedAd() : nullptr;
}

bool AdManager::canShowRewardAd() const { return LoadedAd() != nullptr && canShowRewardAdTime <= 0; }

void AdManager::LoadRewardAd(std::function<void()> loadedSuccess, std::function<void()> loadedFail) {
  FollowInstalledNetwork();
  if (!isLoadingRewardAd && !HasAdapter()) {
    if (loadedFail) loadedFail();  // no advert in this build; nothing to retry
    return;
  }
  // A plain preload has nobody to tell and is not queued. A held ad does not stop the load either;
  // the AdMob adapter disposes of it first.
  if (loadedSuccess || loadedFail) loadRequests_.push_back({std::move(loadedSuccess), std::move(loadedFail)});
  if (isLoadingRewardAd) return;  // the running load answers this caller too
  isLoadingRewardAd = true;
  StartLoad();
}

void AdManager::StartLoad() {
  // Ends the wait, so that Update does not start the same retry again on the next frame.
  retryIn_ = -1;
  eng::Ref<AdManager> self(this);
  auto loaded = [self] {
    if (!self) return;
    self->DebugLog("加载广告成功");
    // Cleared before the callers are told, so that a success callback which asks for the next ad
    // starts a new load instead of joining this finished one.
    self->isLoadingRewardAd = false;
    self->failedLoads_ = 0;
    std::vector<LoadRequest> waiting = std::move(self->loadRequests_);
    self->loadRequests_.clear();
    for (LoadRequest& r : waiting)
      if (r.success) r.success();
  };
  if (adType() == AdType::TapAd && tapTapAds_Ctrl) {
    tapTapAds_Ctrl->LoadRewardVideoAd(true, nullptr, loaded, [self](int code, const std::string& message) {
      if (!self) return;
      self->DebugLog("加载广告失败：code=" + std::to_string(code) + ";\r\nmsg=" + message);
      self->LoadFailed();
    });
  } else if (adType() == AdType::GoogleAdMob && googleMobileAds_Ctrl) {
    googleMobileAds_Ctrl->LoadRewardedAd(loaded, [self] {
      if (!self) return;
      self->DebugLog("加载广告失败");
      self->LoadFailed();
    });
  } else {
    // No adapter fits the current type. LoadFailed then sees HasAdapter() false and gives up at
    // once, so waiting callers still get an answer.
    LoadFailed();
  }
}

void AdManager::LoadFailed() {
  // Failures 1 to 5 wait 2, 4, 8, 16 and 32 seconds; the sixth gives up. The count is not reset by
  // giving up, so a later load that fails stops after one attempt until a success or a change of
  // network sets it to 0.
  ++failedLoads_;
  std::vector<LoadRequest> told;
  if (failedLoads_ <= kMaxRetries && HasAdapter()) {
    // Still "loading" while the retry waits, so a preload asked for from the failure callback (or a play
    // meanwhile) joins the waiting callers instead of starting a second series of attempts.
    retryIn_ = std::min(kMaxRetryDelay, kRetryDelay * std::pow(2.0f, static_cast<float>(failedLoads_ - 1)));
    // The callers stay queued as well, because the retry still owes them an outcome.
    told = loadRequests_;
  } else {
    DebugLog("加载广告失败：停止重试");
    isLoadingRewardAd = false;
    retryIn_ = -1;
    told = std::move(loadRequests_);
    loadRequests_.clear();
  }
  // A copy: a callback may ask again, or take the manager away.
  for (LoadRequest& r : told)
    if (r.fail) r.fail();
}

void AdManager::Update() {
  FollowInstalledNetwork();
  // Scaled time here, so the cooldown stands still while the game's time does; the retry below
  // goes on in real time.
  if (canShowRewardAdTime > 0) canShowRewardAdTime -= engine().time().deltaTime;
  if (retryIn_ >= 0) {
    retryIn_ -= engine().time().unscaledDeltaTime;
    if (retryIn_ <= 0) StartLoad();
  }
}

void AdManager::PlayRewardAd(std::function<void()> successAction, std::function<void(int)> failAction,
                             std::function<void()> closeAction, std::function<void()> loadingAction) {
  FollowInstalledNetwork();
  bool tap = adType() == AdType::TapAd;
  if (!LoadedAd()) {
    // This play request is not queued behind the running load: the caller hears loadingAction and
    // has to ask again.
    if (isLoadingRewardAd) {
      if (tap) DebugLog("正在加载广告");
      if (loadingAction) loadingAction();
      return;
    }
    if (tap) DebugLog("即将加载广告");
    eng::Ref<AdManager> self(this);
    // The ad is shown as soon as it arrives, even after failed attempts: one failure and then a
    // good retry means failAction(0) followed by the video.
    LoadRewardAd(
        [self, successAction, failAction, closeAction] {
          if (self) self->ShowAd(successAction, failAction, closeAction);
        },
        [self, tap, failAction] {
          if (self && tap) self->DebugLog("加载广告失败");
          if (failAction) failAction(0);
        });
    return;
  }
  // During the cooldown a held ad is not shown and no callback runs; canShowRewardAd() tells the
  // caller beforehand.
  if (canShowRewardAd()) ShowAd(std::move(successAction), std::move(failAction), std::move(closeAction));
}

void AdManager::ShowAd(std::function<void()> successAction, std::function<void(int)> failAction,
                       std::function<void()> closeAction) {
  DebugLog(std::string("isShowingAd:") + TrueFalse(isShowingAd) + "||canShowRewardAd:" + TrueFalse(canShowRewardAd()));
  // Past this check the current type's adapter exists and holds an ad, so both branches below use
  // it without a null test.
  if (isShowingAd || !canShowRewardAd()) return;
  isShowingAd = true;
  eng::Ref<AdManager> self(this);
  auto fail = [failAction](int code) {
    if (failAction) failAction(code);
  };
  // Shared by the separate notices, which outlive this call: closing has to know whether the
  // reward came before it.
  auto rewarded = std::make_shared<bool>(false);

  if (adType() == AdType::TapAd) {
    const RewardedVideo* ad = tapTapAds_Ctrl->rewardedAd();
    DebugLog("tapTapAds_Ctrl.rewardedAd:" + ad->description);
    RewardedVideoNotices n;
    n.rewarded = [self, rewarded, successAction](int, const std::string& message) {
      if (!self) return;
      // The cooldown starts before successAction runs, so canShowRewardAd() is already false
      // inside it.
      self->canShowRewardAdTime = self->canShowRewardAdCoolDownTime;
      *rewarded = true;
      self->DebugLog("播放广告成功" + message);
      if (successAction) successAction();
    };
    n.failed = [self, fail](const std::string&) {
      if (!self) return;
      self->DebugLog("播放广告失败");
      fail(1);
      self->LoadRewardAd();
    };
    n.skipped = [self, fail] {
      if (!self) return;
      self->DebugLog("播放广告跳过");
      fail(1);
    };
    n.closed = [self, rewarded, fail] {
      if (!self) return;
      self->DebugLog("播放结束");
      if (!*rewarded) fail(1);
      // Cleared before the preload, because FollowInstalledNetwork does nothing while an ad is
      // showing and a changed network would be missed here.
      self->isShowingAd = false;
      self->LoadRewardAd();
    };
    DebugLog("播放广告");
    tapTapAds_Ctrl->PlayRewardVideoAd(ad, std::move(n));
    return;
  }

  // Lets the close notice stay silent after a failed opening, so that the caller does not hear
  // fail(1) twice.
  auto failed = std::make_shared<bool>(false);
  bool shown = googleMobileAds_Ctrl->ShowRewardedAd(
      [self, rewarded, successAction] {
        if (!self) return;
        *rewarded = true;
        self->canShowRewardAdTime = self->canShowRewardAdCoolDownTime;
        if (successAction) successAction();
        self->isShowingAd = false;
      },
      [self, rewarded, failed, fail, closeAction] {
        if (!self) return;
        self->DebugLog("Rewarded Ad full screen content closed.");
        self->LoadRewardAd();
        self->isShowingAd = false;
        if (!*rewarded && !*failed) fail(1);  // closed early: no reward, and the caller must hear it
        if (closeAction) closeAction();
      },
      [self, failed, fail](const std::string& error) {
        if (!self) return;
        *failed = true;
        self->DebugLog("Rewarded ad failed to open full screen content with error : " + error);
        fail(1);
        self->LoadRewardAd();
        self->isShowingAd = false;
      });
  if (!shown) {
    // The network refused the held ad: nothing will ever close it, so do not stay "showing".
    isShowingAd = false;
    // A refused show calls none of the three callbacks, so the caller is told here. The new load
    // then disposes of the refused ad.
    fail(1);
    LoadRewardAd();
  }
}

void AdManager::DebugLog(std::string_view a) {
  DebugPanel_Ctrl::Log(a);
  eng::Component* text = debugText.get();
  // Lines logged while the text is absent or inactive reach the panel only and are not added
  // later.
  if (!text || !text->gameObject().activeInHierarchy()) return;
  debugLines_.emplace_front(a);
  if (debugLines_.size() > kMaxDebugLines) debugLines_.pop_back();
  debugContent.clear();
  for (size_t i = 0; i < debugLines_.size(); ++i) {
    if (i) debugContent += "\r\n";
    debugContent += debugLines_[i];
  }
  // The component can be of any type, so its "text" field is looked up by name through reflection;
  // when that fails, only debugContent is updated.
  if (const eng::FieldInfo* f = text->type().info.FindField("text"))
    if (auto* s = eng::FieldAddress<std::string>(*f, text->type().self(text))) *s = debugContent;
}
