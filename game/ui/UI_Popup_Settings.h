#pragma once
// The settings page, opened by name ("Settings") from the game options and from
// the hub's button: master, music and effects volume, brightness, language,
// fullscreen (desktop only) and reset, on the first page; the controls on the
// second.
//
// The pages are the objects listed in `pages`; a page's rows are the active
// children of its child "Rows", top to bottom, then those of its "Footer"; a
// row's controls are the active Buttons and Sliders inside it, left to right in
// hierarchy order. Keys move a focus frame over them: up/down between rows,
// left/right along a row (or step the focused slider), confirm presses the
// focused button, Escape goes back a page or closes.
//
// A page's "Rows" may be a scroll view: its rows are then its content's
// children, and the content scrolls to keep the focused row in sight.
//
// The controls page holds one row per action, copied from the inactive model
// row "Key" of its list when the page is first shown. Adding another row: put
// an object under controlsRows() (in the template or at run time), at least 120
// reference px high, holding a label and one or more Buttons. Nothing else to
// register: the page reads its rows each time it is shown and when
// RefreshRows() is called, so rows made at run time belong to it at once.
#include <vector>

#include "engine/object/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/UI_Popup_Base.h"

class UI_KeyRebind_Ctrl;
namespace eng {
class AudioSource;
}

class UI_Popup_Settings : public UI_Popup_Base<UI_Popup_Settings> {
  TAPES_COMPONENT(UI_Popup_Settings, UI_Popup_Base<>)
 public:
  std::vector<eng::Ref<eng::Transform>> pages;
  int pageIndex = 0;
  eng::Ref<eng::ui::Image> select_Image;  // the focus frame, moved onto the focused control
  eng::Ref<eng::ui::Slider> masterVolume_Slider, musicVolume_Slider, effectsVolume_Slider, brightness_Slider;
  eng::Ref<eng::ui::Text> masterVolume_Text, musicVolume_Text, effectsVolume_Text, brightness_Text;
  std::vector<eng::Ref<eng::ui::Button>> language_Buttons;  // in LanguageType order
  eng::Ref<eng::ui::Image> languageMark_Image;              // marks the language in use
  eng::Ref<eng::ui::Button> fullscreen_Button;
  eng::Ref<eng::SceneObject> fullscreenRow;  // hidden where there is no window to switch
  eng::Ref<eng::SceneObject> fullscreenOn,
      fullscreenOff;  // the button's two captions

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("pages", &UI_Popup_Settings::pages);
    r.Field("pageIndex", &UI_Popup_Settings::pageIndex);
    r.Field("select_Image", &UI_Popup_Settings::select_Image);
    r.Field("masterVolume_Slider", &UI_Popup_Settings::masterVolume_Slider);
    r.Field("musicVolume_Slider", &UI_Popup_Settings::musicVolume_Slider);
    r.Field("effectsVolume_Slider", &UI_Popup_Settings::effectsVolume_Slider);
    r.Field("brightness_Slider", &UI_Popup_Settings::brightness_Slider);
    r.Field("masterVolume_Text", &UI_Popup_Settings::masterVolume_Text);
    r.Field("musicVolume_Text", &UI_Popup_Settings::musicVolume_Text);
    r.Field("effectsVolume_Text", &UI_Popup_Settings::effectsVolume_Text);
    r.Field("brightness_Text", &UI_Popup_Settings::brightness_Text);
    r.Field("language_Buttons", &UI_Popup_Settings::language_Buttons);
    r.Field("languageMark_Image", &UI_Popup_Settings::languageMark_Image);
    r.Field("fullscreen_Button", &UI_Popup_Settings::fullscreen_Button);
    r.Field("fullscreenRow", &UI_Popup_Settings::fullscreenRow);
    r.Field("fullscreenOn", &UI_Popup_Settings::fullscreenOn);
    r.Field("fullscreenOff", &UI_Popup_Settings::fullscreenOff);
    r.Method("OnExit", &UI_Popup_Settings::OnExit);
    r.Method("OnBack", &UI_Popup_Settings::OnBack);
    r.Method("ShowPage", &UI_Popup_Settings::ShowPage);
    r.Method("OnLanguage", &UI_Popup_Settings::OnLanguage);
    r.Method("OnFullscreen", &UI_Popup_Settings::OnFullscreen);
    r.Method("OnReset", &UI_Popup_Settings::OnReset);
    r.Method("OnResetKeys", &UI_Popup_Settings::OnResetKeys);
    r.Method("OnMasterVolume", &UI_Popup_Settings::OnMasterVolume);
    r.Method("OnMusicVolume", &UI_Popup_Settings::OnMusicVolume);
    r.Method("OnEffectsVolume", &UI_Popup_Settings::OnEffectsVolume);
    r.Method("OnBrightness", &UI_Popup_Settings::OnBrightness);
  }

  // What a moved slider plays, at its new level: an effect for the effects,
  // a moment of music for the music (when none is playing), a tick for the
  // master volume.
  static constexpr const char* kEffectPreview = "sounds/Step_Wood";
  static constexpr const char* kMusicPreview = "sounds/house/MusicBox";
  static constexpr const char* kTickPreview = "sounds/Click_Button";
  static constexpr float kMusicPreviewSeconds = 1.5f;

  std::string popupName() const override { return "Settings"; }
  bool isSingleton() const override { return false; }
  void Init(const Objects&) override {}
  bool ListensTo(eng::Action a) const override;

  void ShowPage(int index);
  void OnBack();  // a page back, or closed from the first
  void OnLanguage(int language);
  void OnFullscreen();
  void OnReset();
  void OnResetKeys();  // every action back to its default keys
  void OnMasterVolume(float percent);
  void OnMusicVolume(float percent);
  void OnEffectsVolume(float percent);
  void OnBrightness(float percent);

  // The rows container of the controls page (the second), for rows made at run
  // time.
  eng::Transform* controlsRows() const;
  // The controls page's row for an action, by its name ("into").
  UI_KeyRebind_Ctrl* keyRow(const std::string& actionName) const;
  void RefreshRows();
  // Focus: row and column on the shown page.
  int focusRow() const { return row_; }
  int focusColumn() const { return column_; }
  eng::ui::Selectable* focused() const;
  void MoveFocus(int rows, int columns);
  void Left() { Sideways(-1); }
  void Right() { Sideways(1); }
  void Confirm();

  void Update() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Sideways(int by);
  void ShowValues();
  void PlaceFocus();
  void BuildKeyRows();
  void KeepFocusInView();
  eng::Transform* RowsOf(eng::Transform* page, eng::ui::ScrollRect** scroll) const;
  eng::Ref<eng::ui::ScrollRect> scroll_;  // the shown page's, if its rows scroll
  void Preview(const char* clip, eng::Ref<eng::AudioSource>& source);
  void ListenToTheWorld();
  bool MusicPlaying() const;
  eng::Ref<eng::AudioSource> effectPreview_, musicPreview_, tickPreview_;
  double musicPreviewEnds_ = 0;
  bool listening_ = false;
  std::vector<std::vector<eng::Ref<eng::ui::Selectable>>> rows_;
  int row_ = 0, column_ = 0;
};
