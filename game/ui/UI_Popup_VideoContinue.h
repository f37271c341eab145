#pragma once
// The credits roll: a title fades in and out, then the credit list scrolls up. Holding the skip
// control for a second skips it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/IEPool_Manager.h"
#include "game/ui/UI_Popup_Base.h"

class UI_Popup_VideoContinue : public UI_Popup_Base<UI_Popup_VideoContinue> {
  TAPES_COMPONENT(UI_Popup_VideoContinue, UI_Popup_Base<>)
 public:
  static constexpr float kSkipFade = 0.5f;  // s for the skip hint to fade fully in or out

  eng::Ref<eng::ui::Text> text;
  std::function<void()> triggerAction;
  std::function<void()> createMemberAction;
  float scrollSpeed = 160;  // reference px per second
  std::vector<std::string> memberList;
  eng::Ref<eng::ui::Text> text_Prefab;
  eng::Ref<eng::ui::RectTransform> scroll_Case;
  eng::Ref<eng::ui::RectTransform> create_Point;
  eng::Ref<eng::ui::Image> skip_Progress;
  eng::Ref<eng::ui::Text> skip_Text;
  bool isCreateMemberList = false;
  float intervalTime = 1;
  float time = 0;
  bool canSkip = false;
  float skipTime = 0;
  bool isTriggered = false;
  IEHandle skipTextColorIE;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("text", &UI_Popup_VideoContinue::text);
    r.Field("scrollSpeed", &UI_Popup_VideoContinue::scrollSpeed);
    r.Field("memberList", &UI_Popup_VideoContinue::memberList);
    r.Field("text_Prefab", &UI_Popup_VideoContinue::text_Prefab);
    r.Field("scroll_Case", &UI_Popup_VideoContinue::scroll_Case);
    r.Field("create_Point", &UI_Popup_VideoContinue::create_Point);
    r.Field("skip_Progress", &UI_Popup_VideoContinue::skip_Progress);
    r.Field("skip_Text", &UI_Popup_VideoContinue::skip_Text);
    r.Field("intervalTime", &UI_Popup_VideoContinue::intervalTime);
    r.Method("OnTriggerEnter", &UI_Popup_VideoContinue::OnTriggerEnter);
    r.Method("OnTriggerExit", &UI_Popup_VideoContinue::OnTriggerExit);
  }

  std::string popupName() const override { return "VideoContinue"; }
  bool readsKeys() const override { return false; }
  // [0] the skip action, [1] the start action (run when the roll begins).
  void Init(const Objects& objects) override;
  void InitMember(const std::vector<std::string>& members);
  void SetMember();
  void OnTriggerEnter();
  void OnTriggerExit();

  void Update() override;

 protected:
  void OnDestroy() override;

 private:
  void FadeSkipText(float to);
  void SetAlpha(eng::ui::Text* t, float a);
  IEHandle introIE;
  std::optional<std::vector<std::string>> authoredMembers_;  // the template's own entries
  eng::Ref<eng::ui::Text> roll_;                             // the label SetMember built
  std::optional<float> rollStartY_;
  bool held_ = false;  // a finger on the skip button, counted once skipping opens
};
