#pragma once
// Owns the containers of the scene's panels and popups, finds or creates them from the template
// lists, and fades the full-screen black mask the stories use.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Assets.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Transform.h"
#include "engine/ui/Image.h"
#include "game/core/IEPool_Manager.h"
#include "game/story/StoryScreens.h"
#include "game/ui/PanelLists.h"
#include "game/ui/UI_Panel_Base.h"
#include "game/ui/UI_Popup_Base.h"

class UI_Manager : public eng::Component, public StoryScreens {
  TAPES_COMPONENT(UI_Manager, eng::Component)
 public:
  static UI_Manager* instance();
  // Popups by name for the whole run; a destroyed popup reads as absent.
  static std::map<std::string, eng::Ref<UI_Popup_Base<>>>& popup_Dictionary();

  // Parent given to panels made from a template.
  eng::Ref<eng::Transform> panel_Case;
  eng::Ref<eng::Transform> popup_Case;
  // Parent for new popups opened with isForward; the others go under popup_Case.
  eng::Ref<eng::Transform> forwardPopup_Case;
  // Read once, when the panel map is first needed, so a panel added later is not picked up from
  // here.
  std::vector<eng::Ref<UI_Panel_Base<>>> panel_List;
  // Searched after the GameManager's list, when that one lacks the popup.
  eng::AssetRef<eng::DataAsset> popupConfig;
  std::vector<eng::Ref<UI_Popup_Base<>>> popup_List;
  eng::Ref<eng::ui::Image> blackMask_Image;
  // Handed to the pool by both the black and the colour-keeping fades.
  IEHandle blackMaskIE;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("panel_Case", &UI_Manager::panel_Case);
    r.Field("popup_Case", &UI_Manager::popup_Case);
    r.Field("forwardPopup_Case", &UI_Manager::forwardPopup_Case);
    r.Field("panel_List", &UI_Manager::panel_List);
    r.Field("popupConfig", &UI_Manager::popupConfig);
    r.Field("popup_List", &UI_Manager::popup_List);
    r.Field("blackMask_Image", &UI_Manager::blackMask_Image);
    r.Method("OnCreatePopup", &UI_Manager::OnCreatePopup);
  }

  PanelListAsset* panelConfig();
  PopupListAsset* currentPopupConfig();
  PopupListAsset* scenePopupConfig();

  template <class T>
  T* GetPanel() {
    // Null both when no panel can be had and when the one found is not a T.
    return dynamic_cast<T*>(GetPanel(T::StaticType()));
  }
  UI_Panel_Base<>* GetPanel(const eng::ComponentType& type);
  void ClosePanel(UI_Panel_Base<>* panel);

  template <class T = UI_Popup_Base<>>
  T* OpenPopup(const std::string& name, bool isForward = false) {
    // The cast comes after opening: with the wrong T the result is null although the popup is on
    // screen.
    return dynamic_cast<T*>(OpenPopupByName(name, isForward));
  }
  // A string literal must pick the name form, not convert to bool.
  template <class T = UI_Popup_Base<>>
  T* OpenPopup(const char* name, bool isForward = false) {
    return OpenPopup<T>(std::string(name), isForward);
  }
  // T has no default here, so the caller must name it. Without objects, the popup's Init is not
  // called.
  template <class T>
  T* OpenPopup(bool isForward, const Objects* objects = nullptr) {
    return dynamic_cast<T*>(OpenPopupByType(T::StaticType(), isForward, objects));
  }
  UI_Popup_Base<>* OpenPopupByName(const std::string& name, bool isForward);
  UI_Popup_Base<>* OpenPopupByType(const eng::ComponentType& type, bool isForward, const Objects* objects);
  void OnCreatePopup(std::string name) { OpenPopup<>(name, false); }

  void BlackMaskPerformance(float time, float alpha, std::function<void()> finish = {});
  // Sets black at this alpha at once, without the pool.
  void BlackMaskPerformance(float alpha);
  void SetMaskColor(eng::Color color);
  // Fades like the timed black form but keeps the mask's present colour.
  void MaskPerformance(float time, float alpha, std::function<void()> finish = {});
  float currentBlackMaskAlpha() const;

  // The achievement toast: the scene's own, or built from the panel list.
  void ShowAchievement(const std::string& achievementId) override;

  // The game options, opened or shown again (they hide themselves where there is no player).
  void ShowGameOptions();

  void Awake() override;
  void Start() override;
  void Update() override;  // losing the window's focus pauses the game under the options
  void OnDestroy() override;

 private:
  void Fade(float time, float alpha, std::function<void()> finish, bool keepColor);
  UI_Popup_Base<>* CreatePopup(eng::Template& tpl, bool isForward);
  std::map<const eng::ComponentType*, eng::Ref<UI_Panel_Base<>>>& alivePanels();
  // Null means not yet built; alivePanels() fills it on first use.
  std::unique_ptr<std::map<const eng::ComponentType*, eng::Ref<UI_Panel_Base<>>>> _alivePanel_Dictionary;
};
