/*
 * Checks how settings reach the simulated services and what follows from them. The parser is tried
 * alone on flag text and JSON, the age and hour rule is called as a plain function, and then a
 * real install reads a settings file from a folder. The plain tests need no engine; those on the
 * fixture do, because they look at installed services and scene objects. The last one covers the
 * ad manager's debug text instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "ServicesTestBase.h"
#include "game/services/AdManager.h"

TEST(SimulatedSettingsTest, FlagAndFileSetTheBehaviourAndBadInputKeepsTheRest) {
  struct Case {
    const char* flag;
    bool ok;
  };
  // An empty flag is valid and changes nothing, while a key without "=", an unknown key, a
  // negative duration and hour 24 are refused.
  for (const Case& c : {Case{"ads.fill=false,ads.loadSeconds=2.5,antiAddiction.codes=9002/500", true},
                        Case{"ads.fill=maybe", false}, Case{"ads.loadSeconds=-1", false},
                        Case{"nothing.known=1", false}, Case{"ads.fill", false}, Case{"", true},
                        Case{"antiAddiction.hour=24", false}, Case{"antiAddiction.codes=9002/x", false}}) {
    SCOPED_TRACE(c.flag);
    SimulatedServiceSettings s;
    s.adVideoSeconds = 7;
    std::string error;
    EXPECT_EQ(s.ApplyFlag(c.flag, error), c.ok);
    EXPECT_EQ(error.empty(), c.ok);
    EXPECT_EQ(s.adVideoSeconds, 7);  // untouched either way
    if (!c.ok) {
      EXPECT_TRUE(s.adFill);  // a bad item leaves every earlier good item unapplied as well
      EXPECT_TRUE(s.checkCodes.empty());
    }
  }
  SimulatedServiceSettings s;
  std::string error;
  ASSERT_TRUE(s.ApplyFlag("ads.fill=false,ads.loadSeconds=2.5,antiAddiction.codes=9002/500", error));
  EXPECT_FALSE(s.adFill);
  EXPECT_FLOAT_EQ(s.adLoadSeconds, 2.5f);
  EXPECT_EQ(s.checkCodes, (std::vector<int>{9002, 500}));

  SimulatedServiceSettings j;
  // Nested objects and dotted keys are both accepted, and the codes are an array here where the
  // flag separates them with slashes.
  ASSERT_TRUE(j.ApplyJson(R"({"ads": {"failOpen": true, "videoSeconds": 3}, "account.tokenValid": false,
                              "antiAddiction": {"codes": [1030, 500]}})", error)) << error;
  EXPECT_TRUE(j.adFailOpen);
  EXPECT_FLOAT_EQ(j.adVideoSeconds, 3);
  EXPECT_FALSE(j.tokenValid);
  EXPECT_EQ(j.checkCodes, (std::vector<int>{1030, 500}));
  // Cut-off text and a value of the wrong type both fail, and failOpen keeps what the earlier call
  // set.
  EXPECT_FALSE(j.ApplyJson("{\"ads\": ", error));
  EXPECT_FALSE(j.ApplyJson(R"({"ads": {"fill": "often"}})", error));
  EXPECT_TRUE(j.adFailOpen);
}

TEST(SimulatedSettingsTest, TheAntiAddictionAnswerFollowsAgeAndHour) {
  struct Case {
    int age, hour, code;
  };
  // The cases pin the edges: at noon 18 gives 500 and 17 gives 1030; at age 15 only hour 20 gives
  // 500, with 19 and 21 refused; age -1 gives 9002 even at hour 20.
  for (const Case& c : {Case{30, 3, 500}, Case{18, 12, 500}, Case{17, 12, 1030}, Case{15, 20, 500},
                        Case{15, 21, 1030}, Case{15, 19, 1030}, Case{-1, 20, 9002}}) {
    EXPECT_EQ(SimulatedAntiAddictionService::Decide(c.age, c.hour), c.code) << c.age << " at " << c.hour;
  }
}

class SimulatedSettingsFileTest : public ServicesTestBase {};

TEST_F(SimulatedSettingsFileTest, AFileInTheDataFolderIsReadAndABrokenOneIsReported) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("tapes_services_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // install reads it.
  std::ofstream(dir / "services.json") << R"({"ads": {"fill": false}})";
  InstallSimulatedServices(dir, "ads.loadSeconds=0");
  ASSERT_TRUE(engine.LoadSceneFromText("Test", R"({"objects": []})", "test scene"));
  EXPECT_FALSE(network(AdProvider::TapAd)->settings().adFill);
  EXPECT_FLOAT_EQ(network(AdProvider::TapAd)->settings().adLoadSeconds, 0);
  EXPECT_EQ(account()->settings().sessionFile, dir / "services-session.json");

  std::ofstream(dir / "services.json") << "{ not json";
  // Both sources are bad now, yet the install goes through. adFill is true again, so the false
  // read by the first install is not carried over.
  InstallSimulatedServices(dir, "ads.fill=sometimes");
  EXPECT_TRUE(network(AdProvider::TapAd)->settings().adFill);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warn, "services.json ignored"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warn, "--services ignored"));
  fs::remove_all(dir);
}

TEST_F(SimulatedSettingsFileTest, TheAdManagersOwnTextKeepsOnlyItsNewestLines) {
  Install();
  ASSERT_TRUE(engine.LoadSceneFromText("Test", R"({"objects": [{"name": "Debug", "components": [{"type": "Text"}]}]})", "t"));
  AdManager* ads = AdManager::instance();
  auto* text = engine.Find("Debug")->GetComponent<eng::ui::Text>();
  ads->debugText = text;
  for (int i = 0; i < 120; ++i) ads->DebugLog("line " + std::to_string(i));
  EXPECT_EQ(text->text, ads->debugContent);
  // rfind with position 0 can match only at the start, which makes this a prefix test.
  EXPECT_EQ(ads->debugContent.rfind("line 119", 0), 0u);  // newest first
  EXPECT_NE(ads->debugContent.find("line 70"), std::string::npos);
  EXPECT_EQ(ads->debugContent.find("line 69"), std::string::npos);
}
