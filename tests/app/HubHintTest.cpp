// The hub's hint line names what the player has in hand: the keys at a keyboard, the buttons under a finger.
#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "engine/data/Log.h"
#include "engine/input/Input.h"
#include "engine/object/Engine.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/presentation/LocalizationItem_Base.h"
#include "game/presentation/LocalizationManager.h"

namespace {

// Takes the text of the first item carrying either id, so the caller learns which hint is up by
// comparing strings. With no such item, the fallback text shows up in the failed comparison.
std::string HintShown(eng::Engine& engine) {
  for (LocalizationTextItem_Ctrl* item : engine.FindObjectsOfType<LocalizationTextItem_Ctrl>(true))
    if (item->id == "hubHint" || item->id == "hubHintTouch")
      if (auto* t = item->GetComponent<eng::ui::Text>()) return t->text;
  return "(no hint line)";
}

}  // namespace

TEST(HubHint, NamesTheKeysAfterAKeyAndTheButtonsAfterATouch) {
  game::RegisterAllTypes();
  eng::LogCapture quiet;
  eng::Engine engine{eng::EngineConfig{TAPES_SOURCE_ASSETS, {}, 1}};
  game::AttachModulesWithoutRenderer(engine);
  engine.MakeCurrent();
  ASSERT_TRUE(engine.LoadSceneNow("Home"));
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) engine.Frame(0.02f);
  };
  frames(5);
  // The empty default turns a missing entry into an empty string, which the two checks below
  // catch.
  const std::string keys = LocalizationManager::Text("hubHint", ""), touch = LocalizationManager::Text("hubHintTouch", "");
  ASSERT_FALSE(keys.empty());
  ASSERT_FALSE(touch.empty());
  // Were both texts equal, the comparisons below would pass whichever hint was showing.
  ASSERT_NE(keys, touch);
  EXPECT_EQ(HintShown(engine), keys) << "a desktop starts with the keys";

  // Press and release each get their own frame, and the hint is read after the release, so it has
  // to outlast the touch.
  engine.input().QueuePointer(0, eng::PointerPhase::Down, {20, 20});
  frames(1);
  engine.input().QueuePointer(0, eng::PointerPhase::Up, {20, 20});
  frames(1);
  EXPECT_EQ(HintShown(engine), touch);

  // Coming after the touch, this checks the way back from the buttons to the keys, again read once
  // the key is up.
  engine.input().QueueKey(eng::Key::F12, true);
  frames(1);
  engine.input().QueueKey(eng::Key::F12, false);
  frames(1);
  EXPECT_EQ(HintShown(engine), keys);
}
