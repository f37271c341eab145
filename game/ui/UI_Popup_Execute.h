#pragma once
// The execution scene: a caught player's last moment, fading from black through white to red, then to
// black before the story sends the player back.
#include <functional>

#include "engine/math/Curve.h"
#include "engine/ui/Image.h"
#include "game/core/IEPool_Manager.h"
#include "game/ui/UI_Popup_Base.h"

class UI_Popup_Execute : public UI_Popup_Base<> {
  TAPES_COMPONENT(UI_Popup_Execute, UI_Popup_Base<>)
 public:
  static constexpr float kRunTime = 2;   // s of the background fade
  static constexpr float kMaskTime = 1;  // s of the black mask afterwards

  eng::Ref<eng::ui::Image> background_Image;
  eng::Curve backgroundCurve;
  IEHandle actionIE;
  std::function<void()> finishAction;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("background_Image", &UI_Popup_Execute::background_Image);
    r.Field("backgroundCurve", &UI_Popup_Execute::backgroundCurve);
  }

  std::string popupName() const override { return "Execute"; }
  bool readsKeys() const override { return false; }
  bool isSingleton() const override { return false; }
  // [0] the scene to show: a template (shared or plain pointer), a scene object to copy, or a template path.
  void Init(const Objects& objects) override;
  void Run();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
