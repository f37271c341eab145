/*
 * Init stores the duration, world position and callback; Update then keeps the bar over that
 * position, fills it by elapsed time, and at the end runs the callback before closing the popup.
 */
#include "game/ui/UI_Popup_WorkProgress.h"

#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "game/ui/PopupArgs.h"

TAPES_DEFINE_COMPONENT(UI_Popup_WorkProgress)

void UI_Popup_WorkProgress::Init(const Objects& o) {
  length = popup_args::Float(o, 0);
  targetPos = popup_args::Vec3(o, 1);
  finishAction = popup_args::Action(o, 2);
  time = 0;
  if (progress_Image) progress_Image->fillAmount = 0;
}

void UI_Popup_WorkProgress::Update() {
  if (progress_Case)
    if (auto* rm = engine().module<eng::RenderModule>())
      if (eng::Camera* cam = rm->mainCamera()) {
        // The bar's container is anchored at the canvas's bottom-left, so viewport maps straight to it.
        eng::Vec3 v = cam->WorldToViewportPoint(targetPos);
        // Viewport 0..1 is scaled to a 1920 by 1080 canvas: (0.5, 0.5) lands at (960, 540).
        progress_Case->anchoredPosition = {v.x * 1920, v.y * 1080};
      }
  time += engine().time().deltaTime;
  // A length of zero or less shows a full bar and finishes on the first update.
  if (progress_Image) progress_Image->fillAmount = length > 0 ? eng::Clamp01(time / length) : 1;
  if (time >= length && !gameObject().isDestroyed()) {
    auto finish = std::move(finishAction);
    finishAction = {};
    if (finish) finish();
    OnExit();
  }
}
