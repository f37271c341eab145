#pragma once
#include <string>
// A yes/no question or a result message: title, text, a confirm button and an optional cancel button.
#include "engine/math/Curve.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/IEPool_Manager.h"
#include "game/ui/UI_Popup_Base.h"

class UI_Popup_ConfirmCase : public UI_Popup_Base<UI_Popup_ConfirmCase> {
  TAPES_COMPONENT(UI_Popup_ConfirmCase, UI_Popup_Base<>)
 public:
  static constexpr float kScaleInTime = 0.32f;

  eng::Ref<eng::ui::RectTransform> case_Transform;
  eng::Ref<eng::ui::Text> title_Text;
  eng::Ref<eng::ui::Text> content_Text;
  eng::Ref<eng::ui::Button> confirm_Button;
  eng::Ref<eng::ui::Button> cancle_Button;
  eng::Ref<eng::ui::Image> select_Image;  // the frame behind the button the keys would press
  eng::Curve curve;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("case_Transform", &UI_Popup_ConfirmCase::case_Transform);
    r.Field("title_Text", &UI_Popup_ConfirmCase::title_Text);
    r.Field("content_Text", &UI_Popup_ConfirmCase::content_Text);
    r.Field("confirm_Button", &UI_Popup_ConfirmCase::confirm_Button);
    r.Field("cancle_Button", &UI_Popup_ConfirmCase::cancle_Button);
    r.Field("select_Image", &UI_Popup_ConfirmCase::select_Image);
    r.Field("curve", &UI_Popup_ConfirmCase::curve);
  }

  std::string popupName() const override { return "ConfirmCase"; }
  bool isSingleton() const override { return false; }
  // [0] title, [1] content, [2] confirm label, [3] confirm action, [4] cancel label, [5] cancel action
  // (popup_args::JustClose: a cancel button that only closes).
  void Init(const Objects& objects) override;
  void OnExit() override;
  // Keys: left and right choose between the two answers (the confirm button first), the confirm keys
  // press the chosen one. Escape never picks an answer that acts: it cancels only where cancelling
  // changes nothing; over a question whose answers both act it is left to the world (the game options).
  bool ListensTo(eng::Action a) const override {
    using eng::Action;
    return a == Action::Confirm || a == Action::MenuLeft || a == Action::MenuRight || a == Action::MenuUp ||
           a == Action::MenuDown || (a == Action::Cancel && escapeCancels_);
  }
  void Update() override;
  // 0 the confirm button, 1 the cancel button (only while it is shown).
  void Select(int index);
  int selectedIndex() const { return selected_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  IEHandle showIE;
  std::string confirmLabelId_, cancelLabelId_;  // the template's own label ids
  bool labelIdsKept_ = false;
  bool escapeCancels_ = true;  // closing changes nothing
  int selected_ = 0;
};
