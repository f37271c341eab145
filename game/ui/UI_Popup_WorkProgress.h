#pragma once
// A progress bar over a place in the world while the player works there; closes itself when full.
#include <functional>

#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UI_Popup_Base.h"

class UI_Popup_WorkProgress : public UI_Popup_Base<UI_Popup_WorkProgress> {
  TAPES_COMPONENT(UI_Popup_WorkProgress, UI_Popup_Base<>)
 public:
  float length = 1;  // s
  eng::Vec3 targetPos;
  float time = 0;
  std::function<void()> finishAction;
  eng::Ref<eng::ui::RectTransform> progress_Case;
  eng::Ref<eng::ui::Image> progress_Image;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("progress_Case", &UI_Popup_WorkProgress::progress_Case);
    r.Field("progress_Image", &UI_Popup_WorkProgress::progress_Image);
  }

  std::string popupName() const override { return "WorkProgress"; }
  bool readsKeys() const override { return false; }
  bool isSingleton() const override { return false; }
  // [0] length in seconds, [1] world position, [2] finish action.
  void Init(const Objects& objects) override;
  void Update() override;
};
