/*
 * Opens, reuses and closes panels and popups, and fades the screen mask. Live panels are kept by
 * component type in the manager, live popups by name in per-engine state. A request first looks
 * for a live instance, and otherwise takes a template from a list and instantiates it. Dictionary
 * entries can outlive their objects, so each look-up also tests the reference. Popups enter
 * through Start or UI_RegisterStartedPopup and leave through UI_UnregisterPopup.
 */
#include "game/ui/UI_Manager.h"

#include "engine/input/Input.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "game/core/DebugPanel_Ctrl.h"
#include "game/core/GameManager.h"
#include "game/ui/UI_Panel_Achievement.h"

TAPES_DEFINE_COMPONENT(UI_Manager)

namespace {
struct ManagerStatics {
  eng::Ref<UI_Manager> instance;
  std::map<std::string, eng::Ref<UI_Popup_Base<>>> popups;
};
ManagerStatics& Statics() {
  return eng::EngineState<ManagerStatics>();
}
}  // namespace

UI_Manager* UI_Manager::instance() { return Statics().instance.get(); }

std::map<std::string, eng::Ref<UI_Popup_Base<>>>& UI_Manager::popup_Dictionary() { return Statics().popups; }

void UI_Manager::Awake() {
  // A manager that wakes later replaces the earlier one as the instance.
  Statics().instance = this;
  StoryScreens::Register(this);
}

void UI_Manager::OnDestroy() { StoryScreens::Unregister(this); }

void UI_Manager::ShowAchievement(const std::string& achievementId) {
  if (UI_Panel_Achievement* toast = UI_Panel_Achievement::main()) toast->Show(achievementId);
}

void UI_Manager::Start() {
  // Overwrites an entry of the same name, whereas UI_RegisterStartedPopup keeps a live one.
  for (auto& p : popup_List)
    if (p) popup_Dictionary()[p->popupName()] = p;
}

void UI_Manager::ShowGameOptions() {
  auto& popups = popup_Dictionary();
  auto it = popups.find("GameOption");
  // No live menu: open one. Live but hidden: show it again. Already shown: do nothing, so losing
  // focus repeatedly changes nothing.
  if (it == popups.end() || !it->second)
    OpenPopup<>("GameOption", false);
  else if (!it->second->gameObject().activeSelf())
    it->second->gameObject().SetActive(true);
}

void UI_Manager::Update() {
  // Coming back leaves the options open: the player closes them.
  if (engine().input().focusLost()) ShowGameOptions();
}

PanelListAsset* UI_Manager::panelConfig() {
  GameManager* gm = GameManager::instance();
  return gm ? ResolvePanelList(engine().resources(), gm->panelConfig) : nullptr;
}

PopupListAsset* UI_Manager::currentPopupConfig() {
  GameManager* gm = GameManager::instance();
  return gm ? ResolvePopupList(engine().resources(), gm->popupConfig.path, gm->popupConfig.get()) : nullptr;
}

PopupListAsset* UI_Manager::scenePopupConfig() {
  // The cast gives null if the loaded asset is of another type; the path is passed along so the
  // list can still be loaded from it.
  return ResolvePopupList(engine().resources(), popupConfig.path, dynamic_cast<PopupList_Scriptable*>(popupConfig.get()));
}

std::map<const eng::ComponentType*, eng::Ref<UI_Panel_Base<>>>& UI_Manager::alivePanels() {
  // Built on first use. The member is set before the loop, so a panel whose Init asks for the map
  // gets this one, possibly half filled, and does not start a second build.
  if (!_alivePanel_Dictionary) {
    _alivePanel_Dictionary = std::make_unique<std::map<const eng::ComponentType*, eng::Ref<UI_Panel_Base<>>>>();
    for (auto& p : panel_List) {
      if (!p) continue;
      (*_alivePanel_Dictionary)[&p->type()] = p;
      p->Init();
    }
  }
  return *_alivePanel_Dictionary;
}

UI_Panel_Base<>* UI_Manager::GetPanel(const eng::ComponentType& type) {
  auto& alive = alivePanels();
  if (auto it = alive.find(&type); it != alive.end() && it->second) return it->second.get();
  PanelListAsset* list = panelConfig();
  eng::Template* tpl = list ? list->TemplateOf(type) : nullptr;
  if (!tpl) return nullptr;
  eng::SceneObject* o = engine().Instantiate(*tpl, panel_Case.get());
  if (!o) return nullptr;
  o->SetActive(true);
  return o->GetComponent<UI_Panel_Base<>>();
}

void UI_Manager::ClosePanel(UI_Panel_Base<>* panel) {
  if (!panel) return;
  if (panel->isDestory()) {
    // The entry goes first, while the panel is still there to tell its type.
    alivePanels().erase(&panel->type());
    engine().Destroy(&panel->gameObject());
  } else {
    panel->gameObject().SetActive(false);
  }
}

UI_Popup_Base<>* UI_Manager::CreatePopup(eng::Template& tpl, bool isForward) {
  eng::SceneObject* o = engine().Instantiate(tpl, isForward ? forwardPopup_Case.get() : popup_Case.get());
  UI_Popup_Base<>* p = o ? o->GetComponent<UI_Popup_Base<>>() : nullptr;
  if (!p) return nullptr;
  DebugPanel_Ctrl::Log("OpenPopup:" + p->popupName());
  o->SetActive(true);
  return p;
}

UI_Popup_Base<>* UI_Manager::OpenPopupByName(const std::string& name, bool isForward) {
  auto& reg = popup_Dictionary();
  // A live popup is shown where it already is; isForward matters only for a new one.
  if (auto it = reg.find(name); it != reg.end() && it->second) {
    it->second->gameObject().SetActive(true);
    return it->second.get();
  }
  eng::Template* tpl = nullptr;
  // The game-wide list is asked first, and the scene's own list only if that has no such template.
  if (PopupListAsset* g = currentPopupConfig()) tpl = g->TemplateOf(name);
  if (!tpl)
    if (PopupListAsset* s = scenePopupConfig()) tpl = s->TemplateOf(name);
  return tpl ? CreatePopup(*tpl, isForward) : nullptr;
}

UI_Popup_Base<>* UI_Manager::OpenPopupByType(const eng::ComponentType& type, bool isForward, const Objects* objects) {
  PopupListAsset* list = currentPopupConfig();
  // This is the component on the template, used here to learn the popup's name and not shown
  // itself. `list` must remain the one that supplied it, because the template is fetched from it
  // below.
  UI_Popup_Base<>* proto = list ? (*list)[type] : nullptr;
  if (!proto) {
    list = scenePopupConfig();
    proto = list ? (*list)[type] : nullptr;
  }
  if (!proto) return nullptr;
  UI_Popup_Base<>* p = nullptr;
  auto& reg = popup_Dictionary();
  if (auto it = reg.find(proto->popupName()); it != reg.end() && it->second) p = it->second.get();
  if (!p) {
    p = CreatePopup(*list->TemplateOf(type), isForward);
    if (!p) return nullptr;
  }
  // Needed for a reused popup that was hidden; a new one is already active. Init comes after
  // activation and is skipped when `objects` is null, so a reused popup then keeps its earlier
  // arguments.
  p->gameObject().SetActive(true);
  if (objects) p->Init(*objects);
  return p;
}

float UI_Manager::currentBlackMaskAlpha() const { return blackMask_Image ? blackMask_Image->color.a : 0; }

void UI_Manager::SetMaskColor(eng::Color c) {
  if (blackMask_Image) blackMask_Image->color = c;
}

void UI_Manager::BlackMaskPerformance(float alpha) { SetMaskColor({0, 0, 0, alpha}); }

void UI_Manager::BlackMaskPerformance(float time, float alpha, std::function<void()> finish) {
  Fade(time, alpha, std::move(finish), false);
}

void UI_Manager::MaskPerformance(float time, float alpha, std::function<void()> finish) {
  Fade(time, alpha, std::move(finish), true);
}

// Fades from the mask's present alpha to `alpha`. With keepColor false the colour turns black at
// once and only the alpha moves gradually.
void UI_Manager::Fade(float time, float alpha, std::function<void()> finish, bool keepColor) {
  eng::Color base = blackMask_Image ? blackMask_Image->color : eng::Color{0, 0, 0, 0};
  if (!keepColor) base = {0, 0, 0, base.a};
  SetMaskColor(base);
  float start = base.a;
  IEPool_Manager* pool = IEPool_Manager::instance();
  if (!pool) return;
  eng::Ref<UI_Manager> self(this);
  pool->KeepTimeToDo(
      *this, blackMaskIE, time, nullptr,
      [this, base, start, alpha, time](float remaining) {
        // `remaining` counts down, so p runs from 0 to 1: with time 2, start 0 and alpha 1, 0.5
        // left gives p = 1 - 0.25 = 0.75 and alpha 0.75. A time of zero or less skips the division
        // and goes straight to the end.
        float p = time > 0 ? eng::Clamp01(1 - remaining / time) : 1;
        SetMaskColor({base.r, base.g, base.b, start + p * (alpha - start)});
        return true;
      },
      [self, base, alpha, finish]() {
        if (finish) finish();  // may load a scene or destroy this manager
        // Sets the exact target, whatever value the last step reached.
        if (self) self->SetMaskColor({base.r, base.g, base.b, alpha});
      });
}

void UI_RegisterStartedPopup(UI_Popup_Base<>* popup) {
  auto& reg = UI_Manager::popup_Dictionary();
  // The key is the scene object's name, while OpenPopupByType looks for popupName(); a popup
  // registered here is found again only if the two agree. operator[] adds an empty entry for a new
  // name, which the next line fills.
  auto& entry = reg[popup->gameObject().name()];
  if (!entry) entry = popup;  // a live entry of that name stays
}

void UI_UnregisterPopup(UI_Popup_Base<>* popup) {
  auto& reg = UI_Manager::popup_Dictionary();
  auto it = reg.find(popup->gameObject().name());
  // Removes a dead entry or this popup's own; another live popup registered under the same name
  // stays.
  if (it != reg.end() && (!it->second || it->second.get() == popup)) reg.erase(it);
}
