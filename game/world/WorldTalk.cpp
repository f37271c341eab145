/*
 * Starts dialogues on the main talk panel for two cases: a line found by its name, and an item's
 * explanation. Both functions give up with false when there is no panel, and both let the current
 * story decide whether the game freezes. An explanation is looked up by id when it has one;
 * otherwise it is built from the item's own sentences. The finish callback is handed on to the
 * panel, except when an item has nothing to show.
 */
#include "game/world/WorldTalk.h"

#include "engine/data/Log.h"

#include "game/core/GameManager.h"
#include "game/story/Story_Base.h"
#include "game/ui/TalkData.h"
#include "game/ui/UI_Pane_Talk.h"

namespace world_talk {

namespace {
constexpr const char* kItemColour = "#2AB8FF";

// Without a running story the answer is false, so the dialogue opens with the game still moving.
bool CanFreeze() {
  Story_Base<>* story = Story_Base<>::instance();
  return story && story->canFreezeWhenTalk();
}
}  // namespace

bool Talk(const std::string& sentenceName, const std::string& colour, std::function<void()> finish,
          eng::AssetRef<eng::Sprite> portrait) {
  UI_Pane_Talk* pane = UI_Pane_Talk::main();
  if (!pane) return false;
  return pane->Talk(sentenceName, colour, std::move(finish), std::move(portrait), CanFreeze());
}

bool Explain(const std::string& explainId, const std::string& title, const std::vector<std::string>& explicates,
             std::function<void()> finish, eng::AssetRef<eng::Sprite> portrait) {
  UI_Pane_Talk* pane = UI_Pane_Talk::main();
  if (!pane) return false;
  // The id wins: with both an id and explicates given, the explicates are not looked at.
  if (!explainId.empty()) {
    std::vector<eng::AssetRef<eng::TextAsset>> files;
    if (GameManager* gm = GameManager::instance())
      if (auto* list = gm->textAssets_Group.Find("Item")) files = *list;
    // Without an "Item" group the explanation is a dialogue of the panel's own files, in the current language.
    if (files.empty()) return pane->Talk(explainId, kItemColour, std::move(finish), std::move(portrait), CanFreeze());
    return pane->Talk(files, explainId, kItemColour, std::move(finish), std::move(portrait), CanFreeze());
  }
  // Reached only with a panel present; without one, even an empty explanation returns false and
  // finish is not called.
  if (explicates.empty()) {
    // Nothing to show: the pick-up or use must still complete.
    eng::Log::Warn("item \"" + title + "\" has neither an explainId nor explicates; nothing to explain");
    if (finish) finish();
    return true;
  }
  pane->Talk(TalkData(title, explicates), kItemColour, std::move(finish), std::move(portrait), CanFreeze());
  return true;
}

}  // namespace world_talk
