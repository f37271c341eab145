#include <regex>
#include <vector>

#include "ServicesTestBase.h"
#include "game/core/DebugPanel_Ctrl.h"
#include "game/core/InitManager.h"
#include "game/presentation/LocalizationManager.h"
#include "game/services/AdManager.h"
#include "game/services/GoogleMobileAds_Ctrl.h"
#include "game/services/SimulatedScreens.h"
#include "game/services/TapTapAds_Ctrl.h"

namespace {
// What a play request heard, in order: "success", "fail0", "fail1", "close", "loading".
struct Heard {
  std::vector<std::string> calls;
  void Play(AdManager& ads) {
    ads.PlayRewardAd([this] { calls.push_back("success"); },
                     [this](int code) { calls.push_back("fail" + std::to_string(code)); },
                     [this] { calls.push_back("close"); }, [this] { calls.push_back("loading"); });
  }
};
}  // namespace

class RewardedAdsTest : public ServicesTestBase, public ::testing::WithParamInterface<AdManager::AdType> {
 protected:
  AdManager* Start(const std::string& flag = "") {
    Install(flag);
    AdManager::SetAdType(GetParam());
    AdManager* ads = AdManager::instance();
    EXPECT_NE(ads, nullptr);
    return ads;
  }
  bool tap() const { return GetParam() == AdManager::AdType::TapAd; }
  SimulatedAdVideo_Ctrl* video() { return engine.FindObjectOfType<SimulatedAdVideo_Ctrl>(); }
};

TEST_P(RewardedAdsTest, PreloadsOnceInitialisedAndRewardsOnlyWhenTheCountdownRunsOut) {
  AdManager* ads = Start("ads.videoSeconds=3");
  EXPECT_FALSE(ads->canShowRewardAd());
  Seconds(1);
  ASSERT_TRUE(ads->canShowRewardAd());
  SimulatedAdNetwork* net = network(tap() ? AdProvider::TapAd : AdProvider::GoogleAdMob);
  EXPECT_EQ(net->loads, 1);
  EXPECT_EQ(net->lastSlot, tap() ? TapTapAds_Ctrl::LANDSCAPE_REWARD_ID : GoogleMobileAds_Ctrl::_adUnitId);
  if (tap()) {
    EXPECT_EQ(net->config.channel, "taptap2");
  }

  Heard heard;
  heard.Play(*ads);
  ASSERT_NE(video(), nullptr);
  EXPECT_TRUE(ads->isShowingAd);
  Seconds(2.5f);
  EXPECT_TRUE(heard.calls.empty());  // nothing earned before the end
  Seconds(1);
  EXPECT_EQ(heard.calls, std::vector<std::string>{"success"});
  EXPECT_GT(ads->canShowRewardAdTime, ads->canShowRewardAdCoolDownTime - 1);  // the cooldown has begun
  Press(eng::Key::Enter);  // the card says the reward is in; the player closes it
  EXPECT_EQ(video(), nullptr);
  std::vector<std::string> expected =
      tap() ? std::vector<std::string>{"success"} : std::vector<std::string>{"success", "close"};
  EXPECT_EQ(heard.calls, expected);
  EXPECT_FALSE(ads->isShowingAd);
  Seconds(1);
  EXPECT_EQ(net->loads, 2);  // preloaded again after the close
}

TEST_P(RewardedAdsTest, ClosingEarlyEarnsNothingAndReportsTheFailure) {
  AdManager* ads = Start();
  Seconds(1);
  Heard heard;
  heard.Play(*ads);
  Seconds(1);
  ASSERT_NE(video(), nullptr);
  video()->close_Button->Press();
  Frames(2);
  // TapAd hears "skipped" and then "closed", each a failure; AdMob hears the close without a reward.
  std::vector<std::string> expected =
      tap() ? std::vector<std::string>{"fail1", "fail1"} : std::vector<std::string>{"fail1", "close"};
  EXPECT_EQ(heard.calls, expected);
  EXPECT_FALSE(ads->isShowingAd);
  EXPECT_LE(ads->canShowRewardAdTime, 0);  // no cooldown without a reward
}

TEST_P(RewardedAdsTest, AVideoThatFailsToOpenReportsFailureOnceAndPreloadsAgain) {
  AdManager* ads = Start("ads.failOpen=true");
  Seconds(1);
  Heard heard;
  heard.Play(*ads);
  Seconds(0.2f);
  EXPECT_EQ(video(), nullptr);
  // TapAd: the video error and then the close without reward; AdMob: the open failure, then its close.
  std::vector<std::string> expected =
      tap() ? std::vector<std::string>{"fail1", "fail1"} : std::vector<std::string>{"fail1", "close"};
  EXPECT_EQ(heard.calls, expected);
  EXPECT_FALSE(ads->isShowingAd);
  Seconds(1);
  EXPECT_TRUE(ads->canShowRewardAd());
}

TEST_P(RewardedAdsTest, TheCooldownBlocksAnotherViewForItsScaledSeconds) {
  AdManager* ads = Start("ads.videoSeconds=1");
  Seconds(1);
  Heard heard;
  heard.Play(*ads);
  Seconds(1.2f);
  Press(eng::Key::Escape);
  Seconds(1);  // the next one is loaded
  heard.calls.clear();
  heard.Play(*ads);
  Frames(2);
  EXPECT_TRUE(heard.calls.empty());
  EXPECT_EQ(video(), nullptr);
  engine.SetTimeScale(0);
  Seconds(120, 0.1f);  // paused time does not count
  EXPECT_FALSE(ads->canShowRewardAd());
  engine.SetTimeScale(1);
  Seconds(97, 0.1f);
  EXPECT_FALSE(ads->canShowRewardAd());
  Seconds(2, 0.1f);
  EXPECT_TRUE(ads->canShowRewardAd());
  heard.Play(*ads);
  EXPECT_NE(video(), nullptr);
}

// Callers who ask while a load runs are answered by that load: one request to the network, each told once.
TEST_P(RewardedAdsTest, PlayWhileLoadingOnlySaysLoadingAndPreloadsAskedMeanwhileHearTheRunningLoad) {
  AdManager* ads = Start("ads.loadSeconds=2");
  Seconds(0.3f);  // initialised, the first preload is on its way
  ASSERT_TRUE(ads->isLoadingRewardAd);
  Heard heard;
  heard.Play(*ads);
  EXPECT_EQ(heard.calls, std::vector<std::string>{"loading"});
  std::vector<std::string> told;
  ads->LoadRewardAd([&] { told.push_back("a loaded"); }, [&] { told.push_back("a failed"); });
  ads->LoadRewardAd([&] { told.push_back("b loaded"); });
  Seconds(3);
  EXPECT_TRUE(ads->canShowRewardAd());
  EXPECT_EQ(told, (std::vector<std::string>{"a loaded", "b loaded"}));
  EXPECT_EQ(network(tap() ? AdProvider::TapAd : AdProvider::GoogleAdMob)->loads, 1) << "one load served them all";
  Seconds(5);
  EXPECT_EQ(told.size(), 2u) << "each is told once";
}

// A caller who joins a failing load hears every attempt after it, then the give-up, and nothing later.
TEST_P(RewardedAdsTest, APreloadAskedWhileALoadFailsHearsEachLaterAttempt) {
  AdManager* ads = Start("ads.fill=false,ads.loadSeconds=0");
  Seconds(0.5f);  // the first preload has failed; its retry waits
  ASSERT_TRUE(ads->isLoadingRewardAd);
  SimulatedAdNetwork* net = network(tap() ? AdProvider::TapAd : AdProvider::GoogleAdMob);
  ASSERT_EQ(net->loads, 1);
  int loaded = 0, failed = 0;
  ads->LoadRewardAd([&] { ++loaded; }, [&] { ++failed; });
  Seconds(200, 0.05f);
  EXPECT_EQ(net->loads, 6);
  EXPECT_EQ(failed, 5) << "the five retries after it joined";
  EXPECT_EQ(loaded, 0);
  EXPECT_FALSE(ads->isLoadingRewardAd);
  // Given up, the manager forgets it: a new caller starts afresh and the old one hears nothing more.
  int later = 0;
  ads->LoadRewardAd({}, [&] { ++later; });
  Frames(2);
  EXPECT_EQ(net->loads, 7);
  EXPECT_EQ(later, 1);
  EXPECT_EQ(failed, 5);
}

// The services installed again while a caller waits: the installed network's first load answers it.
TEST_P(RewardedAdsTest, ACallerWaitingWhenTheNetworkIsInstalledAgainHearsTheNewOne) {
  AdManager* ads = Start("ads.loadSeconds=2");
  Seconds(0.3f);
  ASSERT_TRUE(ads->isLoadingRewardAd);
  int loaded = 0;
  ads->LoadRewardAd([&] { ++loaded; });
  SimulatedServiceSettings s;
  s.hour = 12;
  InstallSimulatedServices(s);
  Seconds(2);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(ads->canShowRewardAd());
}

TEST_P(RewardedAdsTest, WithoutFillLoadsRetryLaterAndLaterThenStop) {
  AdManager* ads = Start("ads.fill=false,ads.loadSeconds=0");
  Heard heard;
  heard.Play(*ads);  // before initialisation: nothing loaded, nothing loading yet
  SimulatedAdNetwork* net = network(tap() ? AdProvider::TapAd : AdProvider::GoogleAdMob);
  Seconds(0.5f);
  int first = net->loads;
  EXPECT_GE(first, 1);
  // The retries wait 2, 4, 8, 16, 32 s; then the manager stops asking.
  Seconds(200, 0.05f);
  ASSERT_EQ(net->loads, first + 5);
  std::vector<double> waits;
  for (size_t i = 1; i < net->loadTimes.size(); ++i) waits.push_back(net->loadTimes[i] - net->loadTimes[i - 1]);
  std::vector<double> expected{2, 4, 8, 16, 32};
  ASSERT_EQ(waits.size(), expected.size());
  for (size_t i = 0; i < waits.size(); ++i) EXPECT_NEAR(waits[i], expected[i], 0.11) << "retry " << i;
  EXPECT_FALSE(ads->isLoadingRewardAd);
  for (const std::string& c : heard.calls) EXPECT_EQ(c, "fail0");  // each failed attempt of the play's load
  EXPECT_FALSE(heard.calls.empty());
  // A later request tries again at once.
  heard.Play(*ads);
  Frames(2);
  EXPECT_EQ(net->loads, first + 6);
}

// The services installed again on a live engine: the manager drops the adapter of the network that went
// and serves from the installed one, instead of showing an ad held by a network that no longer exists.
TEST_P(RewardedAdsTest, ANetworkInstalledAgainIsTheOneThatServes) {
  AdManager* ads = Start();
  Seconds(1);
  ASSERT_TRUE(ads->canShowRewardAd());
  const AdProvider provider = tap() ? AdProvider::TapAd : AdProvider::GoogleAdMob;
  const SimulatedAdNetwork* before = network(provider);
  SimulatedServiceSettings s;
  s.hour = 12;
  InstallSimulatedServices(s);
  SimulatedAdNetwork* now = network(provider);
  ASSERT_NE(now, before);
  Seconds(1);
  EXPECT_EQ(now->loads, 1) << "the installed network was started and asked for an ad";
  ASSERT_TRUE(ads->canShowRewardAd());
  Heard heard;
  heard.Play(*ads);
  EXPECT_EQ(now->shows, 1);
  ASSERT_NE(video(), nullptr);
  video()->Close();
  Frames(2);
  std::vector<std::string> expected =
      tap() ? std::vector<std::string>{"fail1", "fail1"} : std::vector<std::string>{"fail1", "close"};
  EXPECT_EQ(heard.calls, expected);
}

INSTANTIATE_TEST_SUITE_P(BothProviders, RewardedAdsTest,
                         ::testing::Values(AdManager::AdType::TapAd, AdManager::AdType::GoogleAdMob),
                         [](const auto& info) {
                           return std::string(info.param == AdManager::AdType::TapAd ? "TapAd" : "AdMob");
                         });

using AdProviderTest = ServicesTestBase;

TEST_F(AdProviderTest, GoogleAfterTapTapPlaysThroughAdMob) {
  Install();
  auto* boot = engine.CreateObject("Boot")->AddComponent<InitManager>();
  boot->InitAdPlatform("TapTap");
  boot->InitAdPlatform("Google");
  Seconds(1);
  AdManager* ads = AdManager::instance();
  ASSERT_TRUE(ads->canShowRewardAd());
  Heard heard;
  heard.Play(*ads);
  EXPECT_EQ(network(AdProvider::GoogleAdMob)->shows, 1);
  EXPECT_EQ(network(AdProvider::TapAd)->shows, 0);
}

// What each adapter tells its network when it starts it: TapAd the publisher's media account and a privacy
// controller that shares nothing; AdMob the test devices authored in the manager's template.
TEST_F(AdProviderTest, EachAdapterStartsItsNetworkWithTheGamesAccount) {
  Install();
  AdManager::SetAdType(AdManager::AdType::TapAd);
  AdManager* ads = AdManager::instance();
  ASSERT_FALSE(ads->testDevices.empty()) << "authored in Pack/Singleton/AdManager";
  AdManager::SetAdType(AdManager::AdType::GoogleAdMob);
  Seconds(1);
  const AdNetworkConfig& tap = network(AdProvider::TapAd)->config;
  EXPECT_TRUE(std::regex_match(tap.mediaId, std::regex("[0-9]{7}")));
  EXPECT_TRUE(std::regex_match(tap.mediaKey, std::regex("[A-Za-z0-9]{64}")));
  EXPECT_TRUE(std::regex_match(tap.clientId, std::regex("[a-z0-9]{18}")));
  EXPECT_EQ(tap.mediaName, "Murkvale");
  EXPECT_EQ(tap.mediaVersion, "1");
  EXPECT_EQ(tap.channel, "taptap2");
  EXPECT_TRUE(tap.debugLog);
  EXPECT_FALSE(tap.shareLocation || tap.sharePhoneState || tap.shareWifiState || tap.shareExternalStorage ||
               tap.shareAndroidId || tap.shareAppList);
  EXPECT_TRUE(tap.testDevices.empty());
  EXPECT_EQ(network(AdProvider::GoogleAdMob)->config.testDevices, ads->testDevices);
  EXPECT_TRUE(std::regex_match(std::string(GoogleMobileAds_Ctrl::_adUnitId), std::regex("ca-app-pub-[0-9]{16}/[0-9]{10}")));
  EXPECT_TRUE(std::regex_match(std::string(TapTapAds_Ctrl::LANDSCAPE_REWARD_ID), std::regex("[0-9]{7}")));
  EXPECT_EQ(std::string(TapTapAds_Ctrl::PORTRAIT_REWARD_ID), tap.mediaId);
  EXPECT_TRUE(network(AdProvider::GoogleAdMob)->initialized() && network(AdProvider::TapAd)->initialized());
}

// The sponsor card in each language: the status line reads the table, then says the reward is in.
TEST_F(AdProviderTest, TheRewardedVideoScreenInEachLanguage) {
  Install("ads.videoSeconds=5");
  AdManager::SetAdType(AdManager::AdType::TapAd);
  struct Case {
    LanguageType language;
    const char* suffix;
    const char* watching;
    const char* rewarded;
  };
  for (const Case& c : {Case{LanguageType::简中, "zh_cn", "看完即可获得奖励", "已获得奖励，可以关闭"},
                        Case{LanguageType::繁中, "zh_hk", "看完即可獲得獎勵", "已獲得獎勵，可以關閉"},
                        Case{LanguageType::English, "en", "Watch to the end for your reward",
                             "Reward earned. You can close this"}}) {
    SCOPED_TRACE(c.suffix);
    LocalizationManager::instance()->SetLanguage(c.language);
    AdManager::instance()->canShowRewardAdTime = 0;  // the last language's view started a cooldown
    Seconds(1);
    Heard heard;
    heard.Play(*AdManager::instance());
    Seconds(2);
    SimulatedAdVideo_Ctrl* card = engine.FindObjectOfType<SimulatedAdVideo_Ctrl>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->status_Text->text, c.watching);
    EXPECT_FALSE(card->countdown_Text->text.empty());
    EXPECT_FALSE(Screenshot(std::string("services_rewarded_video_") + c.suffix).empty());
    Seconds(3.2f);
    EXPECT_EQ(card->status_Text->text, c.rewarded);
    EXPECT_EQ(card->countdown_Text->text, "");
    EXPECT_FALSE(Screenshot(std::string("services_rewarded_video_done_") + c.suffix).empty());
    card->Close();
    Frames(2);
  }
}

TEST_F(AdProviderTest, TheVideoFreezesTheSceneUntilItCloses) {
  Install("ads.videoSeconds=1", R"({"objects": [{"name": "GameManager", "components": [{"type": "GameManager"}]}]})");
  AdManager::instance();
  Seconds(1);
  Heard heard;
  AdManager::instance()->PlayRewardAd([&] { EXPECT_EQ(engine.time().timeScale, 0) << "rewarded while covered"; },
                                      [](int) {}, [] {}, [] {});
  Frames(1);
  EXPECT_EQ(engine.time().timeScale, 0);
  Seconds(1.5f);  // the countdown runs on real time
  auto* video = engine.FindObjectOfType<SimulatedAdVideo_Ctrl>();
  ASSERT_NE(video, nullptr);
  EXPECT_TRUE(video->finished());
  video->Close();
  EXPECT_EQ(engine.time().timeScale, 1);
}
