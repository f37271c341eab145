// The shipped animation content loads and drives a controller as authored.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/anim/AnimController.h"
#include "tests/support/Files.h"

namespace eng {
namespace {

// Tallies events by method name and drops their argument. Reading a name that has not fired gives
// 0, because the map's operator[] creates the entry.
struct CountingSink : IAnimEventSink {
  std::map<std::string, int> counts;
  void OnAnimEvent(const std::string& m, const AnimEventArg&) override { ++counts[m]; }
};

// Directory order is unspecified, so the loop only gathers. Controllers are resolved afterwards,
// when every clip they may name is in the map.
TEST(AnimAssetsTest, ShippedClipsAndControllersLoadAndResolve) {
  std::map<std::string, std::shared_ptr<const AnimClip>> clips;
  std::vector<std::shared_ptr<const AnimControllerDesc>> controllers;
  for (const auto& e : std::filesystem::directory_iterator(std::string(TAPES_SOURCE_ASSETS) + "/anim")) {
    std::string file = e.path().filename().string(), error;
    SCOPED_TRACE(file);
    if (file.ends_with(".anim.json")) {
      auto c = LoadAnimClip(ReadFile(e.path()), error);
      ASSERT_TRUE(c) << error;
      // The key is the name inside the file, not the file name, so two files that claim one name
      // fail here.
      EXPECT_TRUE(clips.emplace(c->name, std::make_shared<AnimClip>(*c)).second) << "duplicate clip " << c->name;
    } else if (file.ends_with(".controller.json")) {
      auto d = LoadAnimController(ReadFile(e.path()), error);
      ASSERT_TRUE(d) << error;
      controllers.push_back(std::make_shared<AnimControllerDesc>(*d));
    }
  }
  ASSERT_TRUE(clips.count("DoorOpen"));
  ASSERT_FALSE(controllers.empty());
  for (const auto& d : controllers) {
    std::vector<std::string> warnings;
    // The count check keeps an unknown name from leaving an empty entry in the map.
    AnimController c(d, [&](const std::string& n) { return clips.count(n) ? clips[n] : nullptr; },
                     [&](const std::string& w) { warnings.push_back(w); });
    // gtest evaluates the streamed message only on failure, so front() is not reached on an empty
    // list.
    EXPECT_TRUE(warnings.empty()) << d->name << ": " << warnings.front();
  }
}

TEST(AnimAssetsTest, WalkerWalksStartlesAndSettles) {
  std::map<std::string, std::shared_ptr<const AnimClip>> clips;
  for (const char* f : {"walker_idle", "walker_walk", "walker_run", "walker_startle"}) {
    std::string error;
    auto c = LoadAnimClip(ReadFile(std::string(TAPES_SOURCE_ASSETS) + "/anim/" + f + ".anim.json"), error);
    ASSERT_TRUE(c) << error;
    clips[c->name] = std::make_shared<AnimClip>(*c);
  }
  std::string error;
  auto d = LoadAnimController(ReadFile(std::string(TAPES_SOURCE_ASSETS) + "/anim/walker.controller.json"), error);
  ASSERT_TRUE(d) << error;
  // A name outside the four loaded clips yields a null pointer here.
  AnimController c(std::make_shared<AnimControllerDesc>(*d), [&](const std::string& n) { return clips[n]; });
  CountingSink sink;
  c.SetEventSink(&sink);

  c.Update(0.01f);
  EXPECT_TRUE(c.IsInState("Idle"));
  c.SetFloat("moveSpeed", 1);
  for (int i = 0; i < 80; ++i) c.Update(0.01f);  // 0.8 s: one full walk cycle
  EXPECT_TRUE(c.IsInState("Walk"));
  EXPECT_EQ(sink.counts["Footstep"], 2);
  c.SetTrigger("Startle");
  c.Update(0.01f);
  EXPECT_TRUE(c.IsInState("Startle"));
  // The speed drops while the startle still plays, so the walker must settle in Idle rather than
  // Walk within the next 0.7 s.
  c.SetFloat("moveSpeed", 0);
  for (int i = 0; i < 70; ++i) c.Update(0.01f);
  EXPECT_TRUE(c.IsInState("Idle"));
  // Counted over the whole run: the startle fires its sound once.
  EXPECT_EQ(sink.counts["PlaySound"], 1);
}

}  // namespace
}  // namespace eng
