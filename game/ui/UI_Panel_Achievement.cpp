/*
 * Fills the achievement toast and moves it with timed callbacks of IEPool_Manager. Show by id
 * looks the entry up and passes it to the other Show, which slides the box to x = 0, waits, and
 * slides it back by its own width. The slides and the wait share the handle actionIE, which Init
 * stops before parking the box at its start.
 */
#include "game/ui/UI_Panel_Achievement.h"

#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/DebugPanel_Ctrl.h"
#include "game/core/GameManager.h"
#include "game/core/GeneralToolExtensionMethods.h"

TAPES_DEFINE_COMPONENT(UI_Panel_Achievement)

float UI_Panel_Achievement::width() const { return achievement_Case ? achievement_Case->rect().width : 0; }

void UI_Panel_Achievement::Init() {
  if (IEPool_Manager* pool = IEPool_Manager::instance()) pool->StopIE(actionIE);
  if (achievement_Case) achievement_Case->anchoredPosition.x = -width();
}

// Uses the asset GameManager already holds, otherwise loads it by path. Null without a GameManager
// or a path, or when the asset is of another type.
Achievement_Scriptable* UI_Panel_Achievement::achievementConfig() {
  GameManager* gm = GameManager::instance();
  if (!gm) return nullptr;
  if (auto* a = dynamic_cast<Achievement_Scriptable*>(gm->achievementConfig.get())) return a;
  if (gm->achievementConfig.path.empty()) return nullptr;
  return dynamic_cast<Achievement_Scriptable*>(engine().resources().LoadDataAsset(gm->achievementConfig.path).get());
}

void UI_Panel_Achievement::Show(const std::string& id) {
  Achievement_Scriptable* config = achievementConfig();
  if (!config) {
    DebugPanel_Ctrl::Log("找不到成就列表");
    return;
  }
  gameObject().SetActive(true);
  const AchievementData& entry = config->Item(id);
  if (entry.id.empty()) {
    DebugPanel_Ctrl::Log("找不到成就:" + id);
    return;
  }
  Show(entry.sprite, entry.content, entry.color);
}

void UI_Panel_Achievement::Show(const eng::AssetRef<eng::Sprite>& sprite, const std::string& content, eng::Color color) {
  if (!achievement_Case) return;
  eng::Transform& box = achievement_Case->transform();
  if (auto* frame = GetChild<eng::ui::Image>(box, std::string_view("Frame_Image"))) frame->color = color;
  if (auto* icon = GetChild<eng::ui::Image>(box, std::string_view("Achievement_Image"))) icon->sprite = sprite;
  if (auto* text = GetChild<eng::ui::Text>(box, std::string_view("Content_Text"))) text->text = content;
  // The wait starts once the box has arrived, so the toast takes 0.64 + 3.2 + 0.64 = 4.48 s in
  // all.
  Slide(0, [this] {
    IEPool_Manager::instance()->WaitTimeToDo(*this, actionIE, kStayTime, nullptr, [this] { Slide(-width(), {}); });
  });
}

void UI_Panel_Achievement::Slide(float to, std::function<void()> then) {
  IEPool_Manager* pool = IEPool_Manager::instance();
  if (!pool || !achievement_Case) return;
  float from = achievement_Case->anchoredPosition.x;
  pool->KeepTimeToDo(
      *this, actionIE, kSlideTime, nullptr,
      [this, from, to](float remaining) {
        if (!achievement_Case) return false;
        // With 0.48 s left the curve is read at 1 - 0.48 / 0.64 = 0.25; if it returns 0.25, a
        // slide from -400 to 0 stands at -300.
        float p = eng::Clamp01(moveCurve.Evaluate(1 - remaining / kSlideTime));
        achievement_Case->anchoredPosition.x = from + (to - from) * p;
        return true;
      },
      [this, to, then] {
        if (!achievement_Case) return;
        // Sets the exact end position, since the curve need not finish at 1.
        achievement_Case->anchoredPosition.x = to;
        if (then) then();
      });
}
