#pragma once
// The template lists that panels and popups are created from. The asset classes named by the game's
// settings object are extended here with their contents and look-ups.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Assets.h"
#include "game/core/GameManager.h"
#include "game/ui/UI_Panel_Base.h"
#include "game/ui/UI_Popup_Base.h"

class PanelListAsset : public PanelList_Scriptable {
  TAPES_DATA_ASSET(PanelListAsset, PanelList_Scriptable)
 public:
  std::vector<eng::AssetRef<eng::Template>> panels;
  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("panels", &PanelListAsset::panels);
  }

  int Count() const { return static_cast<int>(panels.size()); }
  // The template's panel (on its root) of exactly that type, or null.
  UI_Panel_Base<>* operator[](const eng::ComponentType& type);
  eng::Template* TemplateOf(const eng::ComponentType& type);
  bool Contains(const eng::ComponentType& type);

 private:
  int Index(const eng::ComponentType& type);
  std::unique_ptr<std::map<const eng::ComponentType*, int>> panel_Dictionary;
};

class PopupListAsset : public PopupList_Scriptable {
  TAPES_DATA_ASSET(PopupListAsset, PopupList_Scriptable)
 public:
  std::vector<eng::AssetRef<eng::Template>> popups;
  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("popups", &PopupListAsset::popups);
  }

  int Count() const { return static_cast<int>(popups.size()); }
  UI_Popup_Base<>* operator[](const std::string& name);
  UI_Popup_Base<>* operator[](const eng::ComponentType& type);
  eng::Template* TemplateOf(const std::string& name);
  eng::Template* TemplateOf(const eng::ComponentType& type);
  bool Contains(const std::string& name);
  bool Contains(const eng::ComponentType& type);

 private:
  int Index(const std::string& name);
  int Index(const eng::ComponentType& type);
  UI_Popup_Base<>* At(int i) const;
  std::unique_ptr<std::map<std::string, int>> popup_Dictionary;
  std::unique_ptr<std::map<const eng::ComponentType*, int>> popupType_Dictionary;
};

// The list behind a settings field: the typed asset when it loaded as one, else loaded by its path.
PanelListAsset* ResolvePanelList(eng::Resources& res, const eng::AssetRef<PanelList_Scriptable>& ref);
PopupListAsset* ResolvePopupList(eng::Resources& res, const std::string& path, PopupList_Scriptable* loaded);
