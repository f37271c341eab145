/*
 * Runs one quick-time event. Init() with arguments draws a random target, shows its hints and
 * starts the time limit; Update() turns menu actions into letters, and Write() checks them against
 * the target. qteIE serves first as the time limit and then as the pause after a miss. The
 * player's actions stay locked while the panel is enabled.
 */
#include "game/ui/UI_Panel_QTE.h"

#include "engine/data/Random.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UI_PlayerLink.h"

TAPES_DEFINE_COMPONENT(UI_Panel_QTE)

void UI_Panel_QTE::Init(float time, int count, Action success, Action fail, Action step) {
  isActive = true;
  target.clear();
  current.clear();
  for (int i = 0; i < count && !charactorPacks.empty(); ++i) {
    const CharactorPack& pack =
        charactorPacks[static_cast<size_t>(engine().random().Range(0, static_cast<int>(charactorPacks.size())))];
    target += pack.charactor;
    if (!hint_Prefab) continue;
    eng::SceneObject* o = engine().Instantiate(hint_Prefab->gameObject(), hint_Prefab->transform().parent());
    auto* img = o ? o->GetComponent<eng::ui::Image>() : nullptr;
    if (!img) continue;
    images.push_back(img);
    o->SetActive(true);
    // Hints are 112 apart: a count of 3 puts them at -168, -56 and 56.
    if (auto* rt = o->GetComponent<eng::ui::RectTransform>())
      rt->anchoredPosition = {kHintPitch * static_cast<float>(i) - kHintPitch / 2 * static_cast<float>(count), 0};
    img->sprite = pack.sprite;
  }
  successAction = std::move(success);
  failAction = std::move(fail);
  stepAction = std::move(step);
  if (IEPool_Manager* pool = IEPool_Manager::instance())
    pool->WaitTimeToDo(*this, qteIE, time, nullptr, [this] {
      // Copied first because closing destroys this panel, and its members with it.
      Action fail = failAction;
      Close();
      if (fail) fail();
    });
}

void UI_Panel_QTE::Write(std::string charactor) {
  if (!isActive || current.size() >= target.size()) return;
  size_t pos = current.size();
  current += charactor;
  IEPool_Manager* pool = IEPool_Manager::instance();
  // Null when no image was made for this position; the letter is still checked.
  eng::ui::Image* hint = pos < images.size() ? images[pos].get() : nullptr;
  // Compares just the new part, since an earlier miss would have ended the event. With target
  // "wad" and current "w", writing "a" compares position 1.
  if (current.substr(pos) == target.substr(pos, charactor.size())) {
    if (hint) hint->color = {0, 1, 0, 1};
    if (stepAction) stepAction();
    if (current.size() >= target.size()) {
      // Cleared before the callback, so a Write() made from inside it is ignored.
      isActive = false;
      if (pool) pool->StopIE(qteIE);
      if (successAction) successAction();
      Close();
    }
    return;
  }
  isActive = false;
  if (failAction) failAction();
  if (hint) hint->color = {1, 0, 0, 1};
  if (pool) {
    // Stops the time limit so failAction cannot run a second time while the red hint lingers.
    pool->StopIE(qteIE);
    pool->WaitTimeToDo(*this, qteIE, kFailLinger, nullptr, [this] { Close(); });
  }
}

void UI_Panel_QTE::Update() {
  if (TakeActionDown(this, eng::Action::MenuUp)) Write("w");
  if (TakeActionDown(this, eng::Action::MenuLeft)) Write("a");
  if (TakeActionDown(this, eng::Action::MenuRight)) Write("d");
}

void UI_Panel_QTE::OnEnable() {
  // OnDisable() must use the same name to lift this lock.
  if (UI_PlayerLink* player = UI_PlayerLink::current()) player->AddActionLock("QTE");
  UI_Panel_Base<>::OnEnable();
}

void UI_Panel_QTE::OnDisable() {
  if (UI_PlayerLink* player = UI_PlayerLink::current()) player->RemoveActionLock("QTE");
  UI_Panel_Base<>::OnDisable();
}
