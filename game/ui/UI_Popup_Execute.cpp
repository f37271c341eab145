/*
 * Shows a scene inside the popup, fades the background for kRunTime, then brings up the black mask
 * and calls finishAction when that is done. Init places the scene and starts Run. OnEnable and
 * OnDisable take and release the "Execute" action lock, and OnDisable also fades the mask away
 * again.
 */
#include "game/ui/UI_Popup_Execute.h"

#include <any>
#include <memory>

#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "game/ui/PopupArgs.h"
#include "game/ui/UI_Manager.h"
#include "game/ui/UI_PlayerLink.h"

TAPES_DEFINE_COMPONENT(UI_Popup_Execute)

void UI_Popup_Execute::Init(const Objects& o) {
  if (!o.empty()) {
    // The pointer form of any_cast gives null for another type instead of throwing, so the kinds
    // are tried in turn. A null pointer of a matching type shows nothing, and Run still follows.
    const std::any& a = o[0];
    eng::Transform* parent = &transform();
    if (auto* t = std::any_cast<std::shared_ptr<eng::Template>>(&a)) {
      if (*t) engine().Instantiate(**t, parent);
    } else if (auto* p = std::any_cast<eng::Template*>(&a)) {
      if (*p) engine().Instantiate(**p, parent);
    } else if (auto* so = std::any_cast<eng::SceneObject*>(&a)) {
      if (*so) engine().Instantiate(**so, parent);
    } else if (std::string path = popup_args::String(o, 0); !path.empty()) {
      engine().InstantiateTemplate(path, parent);
    }
  }
  Run();
}

void UI_Popup_Execute::Run() {
  if (UI_Manager* ui = UI_Manager::instance()) ui->BlackMaskPerformance(0);
  IEPool_Manager* pool = IEPool_Manager::instance();
  if (!pool) return;
  auto paint = [this](float t) {
    if (!background_Image) return;
    float a = eng::Clamp01(backgroundCurve.Evaluate(t));
    // Green and blue fall with t while red follows the curve: at a curve value of 1, t 0.5 gives
    // (1, 0.5, 0.5) and t 1 pure red.
    background_Image->color = {a, (1 - t) * a, (1 - t) * a, 1};
  };
  pool->KeepTimeToDo(
      *this, actionIE, kRunTime, nullptr,
      [paint](float remaining) {
        paint(eng::Clamp01(1 - remaining / kRunTime));
        return true;
      },
      [this, paint] {
        paint(1);
        // The mask's fade belongs to the interface manager and may outlive this popup.
        eng::Ref<UI_Popup_Execute> self(this);
        if (UI_Manager* ui = UI_Manager::instance())
          ui->BlackMaskPerformance(kMaskTime, 1, [self] {
            if (!self || !self->finishAction) return;
            // Moved out and cleared before the call, so it runs once and survives if it destroys
            // this popup.
            auto finish = std::move(self->finishAction);
            self->finishAction = {};
            finish();
          });
      });
}

void UI_Popup_Execute::OnEnable() {
  UI_Popup_Base<>::OnEnable();
  if (UI_PlayerLink* player = UI_PlayerLink::current()) player->AddActionLock("Execute");
}

void UI_Popup_Execute::OnDisable() {
  UI_Popup_Base<>::OnDisable();
  if (UI_Manager* ui = UI_Manager::instance()) ui->BlackMaskPerformance(kMaskTime, 0);
  if (UI_PlayerLink* player = UI_PlayerLink::current()) player->RemoveActionLock("Execute");
}
