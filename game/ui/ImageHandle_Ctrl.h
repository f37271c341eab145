#pragma once
// An on-screen button for a thumb: press, release, click, slide in and slide out, and a finger still
// resting on it is pressed again when the button reappears.
#include <set>
#include <vector>

#include "engine/object/Event.h"
#include "engine/object/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEventSystem.h"

class ImageHandle_Ctrl : public eng::Component, public eng::ui::IPointerHandler {
  TAPES_COMPONENT(ImageHandle_Ctrl, eng::Component)
 public:
  static constexpr float kRecheckDelay = 0.1f;  // s of scaled time before a reappearing button looks for a finger

  using PointerEvent = eng::BasicEvent<eng::ui::PointerEventData>;
  // Object ids of every pressed button.
  static std::set<int>& down_HashSet();
  static bool isDowned() { return !down_HashSet().empty(); }
  // Every button that has started while the scene's handle service exists.
  static std::vector<eng::Ref<ImageHandle_Ctrl>>& imageHandle_Ctrls();
  // The primary mouse button is held (read from this frame's input).
  static bool isMouseButtonDown();

  PointerEvent clickEvent, downEvent, moveEvent, enterEvent, downOrEnterEvent;
  eng::Event upEvent, exitEvent, upOrExitEvent;
  std::vector<eng::Ref<ImageHandle_Ctrl>> linkUpHandle_Ctrls;
  bool isOnExitTriggerUp = false;
  bool isOnExitTriggerExit = false;
  bool isOnExitTriggerUpOrExit = false;
  bool isOnEnableCheck = false;
  bool isChecked = true;
  eng::ui::UIEventSystem* graphicRaycaster = nullptr;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("clickEvent", &ImageHandle_Ctrl::clickEvent);
    r.Field("downEvent", &ImageHandle_Ctrl::downEvent);
    r.Field("moveEvent", &ImageHandle_Ctrl::moveEvent);
    r.Field("enterEvent", &ImageHandle_Ctrl::enterEvent);
    r.Field("downOrEnterEvent", &ImageHandle_Ctrl::downOrEnterEvent);
    r.Field("upEvent", &ImageHandle_Ctrl::upEvent);
    r.Field("exitEvent", &ImageHandle_Ctrl::exitEvent);
    r.Field("upOrExitEvent", &ImageHandle_Ctrl::upOrExitEvent);
    r.Field("linkUpHandle_Ctrls", &ImageHandle_Ctrl::linkUpHandle_Ctrls);
    r.Field("isOnExitTriggerUp", &ImageHandle_Ctrl::isOnExitTriggerUp);
    r.Field("isOnExitTriggerExit", &ImageHandle_Ctrl::isOnExitTriggerExit);
    r.Field("isOnExitTriggerUpOrExit", &ImageHandle_Ctrl::isOnExitTriggerUpOrExit);
    r.Field("isOnEnableCheck", &ImageHandle_Ctrl::isOnEnableCheck);
  }

  uint32_t HandledPointerEvents() const override {
    return eng::ui::kPointerEnterExit | eng::ui::kPointerDownUp | eng::ui::kPointerClick | eng::ui::kPointerDrag;
  }
  void OnPointerDown(const eng::ui::PointerEventData& e) override;
  void OnPointerUp(const eng::ui::PointerEventData& e) override;
  void OnPointerClick(const eng::ui::PointerEventData& e) override;
  void OnDrag(const eng::ui::PointerEventData& e) override;
  void OnPointerEnter(const eng::ui::PointerEventData& e) override;
  void OnPointerExit(const eng::ui::PointerEventData& e) override;
  void OnApplicationFocusLost();

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Press(const eng::ui::PointerEventData& e);
  // Releases this button and its linked ones; `visited` keeps a cycle of links from recursing forever.
  void Release(std::set<const ImageHandle_Ctrl*>& visited);
  void HiddenEvents();
  void Recheck();
  eng::RoutineId recheckRoutine_;
  std::set<int> redetected_;  // pointers pressed by a recheck, released by hand when they lift
};
