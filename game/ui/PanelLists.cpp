/*
 * Finds panel templates by component type, and popup templates by type or by name, through maps
 * built on the first query. Each map holds a position in the template list, so one Index call
 * serves both the component and the template look-ups, with -1 for a miss. The maps are not
 * rebuilt later, so the lists must be complete before the first look-up. The Resolve functions
 * supply the typed asset, either from a loaded pointer or by path.
 */
#include "game/ui/PanelLists.h"

#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"

TAPES_DEFINE_DATA_ASSET(PanelListAsset)
TAPES_DEFINE_DATA_ASSET(PopupListAsset)

namespace {
template <class T>
T* RootComponent(const eng::AssetRef<eng::Template>& t) {
  // An empty reference, a template without a root and a root without the component all give null,
  // which keeps such entries out of the maps.
  return t && t->root() ? t->root()->GetComponent<T>() : nullptr;
}
}  // namespace

int PanelListAsset::Index(const eng::ComponentType& type) {
  if (!panel_Dictionary) {
    panel_Dictionary = std::make_unique<std::map<const eng::ComponentType*, int>>();
    // The key is the address of the component's own type, so asking for a base type does not find
    // a derived panel. Assignment lets the last duplicate win: if entries 0 and 3 share a type,
    // the map holds 3.
    for (size_t i = 0; i < panels.size(); ++i)
      if (auto* p = RootComponent<UI_Panel_Base<>>(panels[i])) (*panel_Dictionary)[&p->type()] = static_cast<int>(i);
  }
  auto it = panel_Dictionary->find(&type);
  return it == panel_Dictionary->end() ? -1 : it->second;
}

UI_Panel_Base<>* PanelListAsset::operator[](const eng::ComponentType& type) {
  int i = Index(type);
  return i < 0 ? nullptr : RootComponent<UI_Panel_Base<>>(panels[static_cast<size_t>(i)]);
}

eng::Template* PanelListAsset::TemplateOf(const eng::ComponentType& type) {
  int i = Index(type);
  return i < 0 ? nullptr : panels[static_cast<size_t>(i)].get();
}

bool PanelListAsset::Contains(const eng::ComponentType& type) { return Index(type) >= 0; }

UI_Popup_Base<>* PopupListAsset::At(int i) const {
  // A negative index passes through as null, so the operators can hand over Index's -1 directly.
  // The upper bound is not checked; callers pass a loop position or an Index result.
  return i < 0 ? nullptr : RootComponent<UI_Popup_Base<>>(popups[static_cast<size_t>(i)]);
}

int PopupListAsset::Index(const std::string& name) {
  if (!popup_Dictionary) {
    popup_Dictionary = std::make_unique<std::map<std::string, int>>();
    for (size_t i = 0; i < popups.size(); ++i)
      if (auto* p = At(static_cast<int>(i))) (*popup_Dictionary)[p->popupName()] = static_cast<int>(i);
  }
  auto it = popup_Dictionary->find(name);
  return it == popup_Dictionary->end() ? -1 : it->second;
}

int PopupListAsset::Index(const eng::ComponentType& type) {
  if (!popupType_Dictionary) {
    popupType_Dictionary = std::make_unique<std::map<const eng::ComponentType*, int>>();
    // emplace keeps the first popup of a type, while the name map keeps the last popup of a name.
    // If entries 1 and 4 share a type, this map holds 1.
    for (size_t i = 0; i < popups.size(); ++i)
      if (auto* p = At(static_cast<int>(i))) popupType_Dictionary->emplace(&p->type(), static_cast<int>(i));
  }
  auto it = popupType_Dictionary->find(&type);
  return it == popupType_Dictionary->end() ? -1 : it->second;
}

UI_Popup_Base<>* PopupListAsset::operator[](const std::string& name) { return At(Index(name)); }
UI_Popup_Base<>* PopupListAsset::operator[](const eng::ComponentType& type) { return At(Index(type)); }
eng::Template* PopupListAsset::TemplateOf(const std::string& name) {
  int i = Index(name);
  return i < 0 ? nullptr : popups[static_cast<size_t>(i)].get();
}
eng::Template* PopupListAsset::TemplateOf(const eng::ComponentType& type) {
  int i = Index(type);
  return i < 0 ? nullptr : popups[static_cast<size_t>(i)].get();
}
bool PopupListAsset::Contains(const std::string& name) { return Index(name) >= 0; }
bool PopupListAsset::Contains(const eng::ComponentType& type) { return Index(type) >= 0; }

PanelListAsset* ResolvePanelList(eng::Resources& res, const eng::AssetRef<PanelList_Scriptable>& ref) {
  // The cast gives null for a null pointer as well as for another asset class, and both cases fall
  // through to loading by path.
  if (auto* a = dynamic_cast<PanelListAsset*>(ref.get())) return a;
  if (ref.path.empty()) return nullptr;
  return dynamic_cast<PanelListAsset*>(res.LoadDataAsset(ref.path).get());
}

PopupListAsset* ResolvePopupList(eng::Resources& res, const std::string& path, PopupList_Scriptable* loaded) {
  if (auto* a = dynamic_cast<PopupListAsset*>(loaded)) return a;
  if (path.empty()) return nullptr;
  return dynamic_cast<PopupListAsset*>(res.LoadDataAsset(path).get());
}
