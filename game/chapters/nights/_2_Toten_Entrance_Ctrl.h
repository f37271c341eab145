#pragma once
// A totem the player destroys by working on it for a few seconds; while worked
// on, the actor is inside it.
#include <functional>

#include "engine/object/Handle.h"
#include "game/world/EntranceUnit_Ctrl.h"

class FrameAnimation_Ctrl;
class UI_Popup_WorkProgress;

class _2_Toten_Entrance_Ctrl : public EntranceUnit_Ctrl {
  TAPES_COMPONENT(_2_Toten_Entrance_Ctrl, EntranceUnit_Ctrl)
 public:
  static constexpr float kWorkTime = 3;        // s
  static constexpr float kPopupHeight = 0.5f;  // above the totem

  eng::Ref<FrameAnimation_Ctrl> frameAnimation_Ctrl;
  eng::Ref<UI_Popup_WorkProgress> workProgress_Popup;
  bool isDone = false;  // worked through: dying or gone, never entered again
  // Called once the totem has been worked through (the chapter hooks its reward
  // here).
  std::function<void(_2_Toten_Entrance_Ctrl*)> destroyedAction;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("frameAnimation_Ctrl", &_2_Toten_Entrance_Ctrl::frameAnimation_Ctrl);
  }

  void Init() override;
  void OnInto(BiologyUnit_Ctrl* biology_Ctrl, std::function<void()> action = {}) override;

 private:
  void Complete();
};
