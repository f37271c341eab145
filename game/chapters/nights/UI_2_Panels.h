/*
 * Three pieces of chapter UI that share no state with each other. The day selector is driven from
 * several sides: methods that content can call by name, pointer events, and its own enable and
 * per-frame hooks. Show hands it a callback taking a night number, and the selector keeps its
 * choice in currentLevel. The interlude gets its data through the argument pack of Init, while the
 * map only answers two policy questions of its base and needs no setup.
 */
#pragma once
// Chapter 2's screens: the day selector (a tape with a rewind bar over the
// unlocked nights), the interlude band that announces a night or its success,
// and the map shown beside the camera monitor.
#include <functional>
#include <vector>

#include "engine/math/Curve.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "game/core/IEPool_Manager.h"
#include "game/ui/UI_Panel_Base.h"
#include "game/ui/UI_Popup_Base.h"

namespace eng {
class AudioSource;
class Transform;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace eng

class UI_2_DaySelect_Panel : public eng::Component, public eng::ui::IPointerHandler {
  TAPES_COMPONENT(UI_2_DaySelect_Panel, eng::Component)
 public:
  // Works out to -612 degrees, or 1.7 turns, for each night moved. The sign sets the direction, so
  // stepping the other way needs the opposite sign.
  static constexpr float kReelDegreesPerNight = -360 * 1.7f;
  static constexpr float kBarSecondsPerNight = 1.5f;  // s to run the whole bar
  static constexpr float kSelectFade = 0.64f, kTapeReturn = 0.64f;
  static constexpr int kLastNight = 3;

  std::vector<eng::Ref<eng::ui::Button>> button;
  eng::Ref<eng::ui::Image> selected_Image;
  int currentLevel = 0;
  int count = 1;
  // Takes an int, so one callback can serve all the nights. It is runtime state and is not
  // reflected, which means content cannot supply it.
  std::function<void(int)> selectedAction;
  eng::Ref<eng::ui::Image> progress_Image;
  std::vector<eng::Ref<eng::Transform>> bandings;
  float bandingEuler = 0;
  eng::Ref<eng::ui::Image> mask_Image;
  // Two separate handles, so the selection sequence and the tape's turning can be stopped
  // independently of each other.
  IEHandle actionIE, tapeRotateIE;
  eng::Ref<eng::AudioSource> tapeRewind_AudioSource;
  eng::Curve tapeRotateCurve;
  eng::Ref<eng::Transform> tape;
  bool isSelecting = false;  // confirmed: the fade runs, keys and clicks wait for the night

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("button", &UI_2_DaySelect_Panel::button);
    r.Field("selected_Image", &UI_2_DaySelect_Panel::selected_Image);
    r.Field("progress_Image", &UI_2_DaySelect_Panel::progress_Image);
    r.Field("bandings", &UI_2_DaySelect_Panel::bandings);
    r.Field("mask_Image", &UI_2_DaySelect_Panel::mask_Image);
    r.Field("tapeRewind_AudioSource", &UI_2_DaySelect_Panel::tapeRewind_AudioSource);
    r.Field("tapeRotateCurve", &UI_2_DaySelect_Panel::tapeRotateCurve);
    r.Field("tape", &UI_2_DaySelect_Panel::tape);
    // These strings are the names under which content reaches the methods, so renaming one here
    // also means changing the content that uses it.
    r.Method("ChooseDay", &UI_2_DaySelect_Panel::ChooseDay);
    r.Method("SelectDay", &UI_2_DaySelect_Panel::SelectDay);
  }

  void ChooseDay(int addition);
  void SelectDay(int level);
  void Select();
  // Shows the selector with the action that starts the chosen night.
  void Show(std::function<void(int)> action);

  // Pointer events are opted into by mask. A handler overridden below without its bit in this mask
  // is not asked for.
  uint32_t HandledPointerEvents() const override { return eng::ui::kPointerDownUp | eng::ui::kPointerDrag; }
  void OnDrag(const eng::ui::PointerEventData& e) override;
  // Press and release are requested as one pair, so the press needs a body even though nothing
  // happens on it.
  void OnPointerDown(const eng::ui::PointerEventData&) override {}
  void OnPointerUp(const eng::ui::PointerEventData&) override;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void PlaceMarker();
  void SetReels(float euler);
};

class UI_2_Interlude_Popup : public UI_Popup_Base<UI_2_Interlude_Popup> {
  TAPES_COMPONENT(UI_2_Interlude_Popup, UI_Popup_Base<>)
 public:
  static constexpr float kFadeTime = 0.32f, kHoldTime = 1;

  eng::Ref<eng::ui::Image> blackMask_Image;
  eng::Ref<eng::ui::Image> content_Image;
  eng::Ref<eng::ui::Text> content_Text;
  IEHandle actionIE;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("blackMask_Image", &UI_2_Interlude_Popup::blackMask_Image);
    r.Field("content_Image", &UI_2_Interlude_Popup::content_Image);
    r.Field("content_Text", &UI_2_Interlude_Popup::content_Text);
  }

  std::string popupName() const override { return "Interlude"; }
  bool isSingleton() const override { return false; }
  void Init(const Objects& objects) override;

 private:
  void Paint(float overlay, float fill, float text);
};

class UI_2_Map_Panel : public UI_Panel_Base<UI_2_Map_Panel> {
  TAPES_COMPONENT(UI_2_Map_Panel, UI_Panel_Base<>)
 public:
  // The panel answers no to both obstructing and being destroyed, the two policies its base lets a
  // panel choose.
  bool isObstruct() const override { return false; }
  bool isDestory() const override { return false; }
  void Init() override {}
};
