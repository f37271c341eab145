/*
 * Checks the ad manager when no ad network is installed, and the boot component that picks its
 * provider. Requests must end in their failure callbacks and leave no loading or showing state
 * behind. The provider is read through a static accessor, so a platform name given to the boot
 * component shows there at once.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/data/Log.h"
#include "engine/object/Engine.h"
#include "engine/object/Registry.h"
#include "game/core/CoreTypes.h"
#include "game/core/InitManager.h"
#include "game/services/AdManager.h"
#include "game/services/ServicesTypes.h"

class AdManagerTest : public ::testing::Test {
 protected:
  AdManagerTest() {
    eng::RegisterObjectTypes();
    RegisterCoreTypes();
    RegisterServicesTypes();
    engine.MakeCurrent();
    // The scene is empty, so the AdManager object the tests find was not placed by it.
    EXPECT_TRUE(engine.LoadSceneFromText("Test", R"({"objects": []})", "test scene"));
  }
  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
  // Declared before the engine, so it is built first and destroyed last and can capture the log
  // for the engine's whole life.
  eng::LogCapture log;
  eng::Engine engine{eng::EngineConfig{TAPES_SOURCE_ASSETS, {}, 1}};
};

TEST_F(AdManagerTest, WithoutAnAdNetworkEveryRequestAnswersNoAdvert) {
  AdManager* ads = AdManager::instance();
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(ads->gameObject().name(), "AdManager");
  EXPECT_FALSE(ads->canShowRewardAd());
  // fails starts at -1 because the expected code is 0, which would otherwise look like a callback
  // that never ran. other counts the callbacks that must stay silent.
  int loadFails = 0, fails = -1, other = 0;
  ads->LoadRewardAd([&] { ++other; }, [&] { ++loadFails; });
  ads->PlayRewardAd([&] { ++other; }, [&](int code) { fails = code; }, [&] { ++other; }, [&] { ++other; });
  Frames(10);
  EXPECT_EQ(loadFails, 1);
  EXPECT_EQ(fails, 0);
  EXPECT_EQ(other, 0);
  EXPECT_FALSE(ads->isLoadingRewardAd);
  EXPECT_FALSE(ads->isShowingAd);
}

TEST_F(AdManagerTest, TheBootMessageChoosesTheProviderOfTheCreatedManager) {
  auto* boot = engine.CreateObject("Boot")->AddComponent<InitManager>();
  EXPECT_EQ(AdManager::adType(), AdManager::AdType::GoogleAdMob);
  boot->InitAdPlatform("TapTap");
  EXPECT_EQ(AdManager::adType(), AdManager::AdType::TapAd);
  EXPECT_NE(engine.Find("AdManager"), nullptr);  // reached, not merely messaged
  boot->InitAdPlatform("Google");
  EXPECT_EQ(AdManager::adType(), AdManager::AdType::GoogleAdMob);
  boot->InitAdPlatform("Editor");
  EXPECT_EQ(AdManager::adType(), AdManager::AdType::GoogleAdMob);
}
