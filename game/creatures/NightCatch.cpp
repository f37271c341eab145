#include "game/creatures/NightCatch.h"

#include <any>

#include "engine/data/Log.h"
#include "engine/object/SceneObject.h"
#include "game/core/DebugPanel_Ctrl.h"
#include "game/core/IEPool_Manager.h"
#include "game/core/LoadScene_Manager.h"
#include "game/presentation/LocalizationManager.h"
#include "game/story/Story_Base.h"
#include "game/ui/UI_Manager.h"
#include "game/ui/UI_Popup_ConfirmCase.h"
#include "game/ui/UI_Popup_Execute.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/Player_Ctrl.h"

NightCatch_Base* NightCatch_Base::current() { return dynamic_cast<NightCatch_Base*>(Story_Base<>::instance()); }

namespace {

void AskAgain() {
  UI_Manager* ui = UI_Manager::instance();
  if (!ui) return;
  std::function<void()> home = [] {
    if (auto* loader = LoadScene_Manager::instance()) loader->LoadScene("Home");
  };
  std::function<void()> again = [] {
    if (NightCatch_Base* story = NightCatch_Base::current()) story->RestartLevel();
  };
  Objects args{std::string(), LocalizationManager::Text("nightLost", "你失败了！"), LocalizationManager::Text("endGame", "结束游戏"),
               home,          LocalizationManager::Text("restart", "重新开始"),    again};
  // Trying again is the choice the keys start on: a key still pressed from the night
  // does not throw the player out of the chapter.
  if (auto* question = ui->OpenPopup<UI_Popup_ConfirmCase>(false, &args)) question->Select(1);
  // The catch ends on a black mask drawn over every popup: lift it, or the
  // question sits unseen under it. The question's own backdrop dims the room.
  ui->BlackMaskPerformance(0.5f, 0);
}
}  // namespace

void CatchPlayer(const std::string& picture) {
  NightCatch_Base* story = NightCatch_Base::current();
  if (!story || story->isLevelFinished()) return;
  story->FinishLevel();
  Player_Ctrl* player = Player_Ctrl::instance();
  BiologyUnit_Ctrl* actor = player ? player->targetBiology_Ctrl.get() : nullptr;
  if (actor && actor->occupyEntrance_Ctrl) actor->OnInto(false);
  UI_Manager* ui = UI_Manager::instance();
  if (!ui) return;
  eng::SceneObject* tpl = nullptr;
  if (auto* base = Story_Base<>::instance())
    if (const eng::Ref<eng::SceneObject>* t = base->templates_Group.Find(picture)) tpl = t->get();
  Objects args{tpl};
  auto* popup = ui->OpenPopup<UI_Popup_Execute>(false, &args);
  if (!popup) {
    AskAgain();
    return;
  }
  eng::Ref<UI_Popup_Execute> self(popup);
  popup->finishAction = [self] {
    if (self) self->OnExit();
    UI_Manager* ui = UI_Manager::instance();
    if (!ui) return;
    DebugPanel_Ctrl::Log(ui->gameObject().name());
    // The closing popup clears the mask as it goes; fade to black once it has
    // gone.
    auto* pool = IEPool_Manager::instance();
    if (!pool) return;
    pool->WaitByFrame(*ui, [] {
      if (UI_Manager* ui = UI_Manager::instance()) ui->BlackMaskPerformance(1, 1, [] { AskAgain(); });
    });
  };
}
