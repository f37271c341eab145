/*
 * Keeps the engine's list of shown panels that block world input: OnEnable adds a panel whose
 * isObstruct() is true and OnDisable takes it out. Closing and finding panels go through the
 * current UI_Manager; without one, Close() does nothing and UI_FindPanel() gives null.
 */
#include "game/ui/UI_Panel_Base.h"
#include "engine/object/Engine.h"

#include <algorithm>

#include "engine/object/ReflectImpl.h"
#include "game/ui/UI_Manager.h"

TAPES_DEFINE_COMPONENT(UI_Panel_Base<>)

namespace {
std::vector<eng::Ref<UI_Panel_Base<>>>& Obstructs() {
  auto& l = eng::EngineState<std::vector<eng::Ref<UI_Panel_Base<>>>, UI_Panel_Base<>>();
  // obstructPanels() copies out raw pointers without a null check, so it relies on this sweep.
  l.erase(std::remove_if(l.begin(), l.end(), [](const auto& r) { return !r; }), l.end());
  return l;
}
}  // namespace

std::vector<UI_Panel_Base<>*> UI_Panel_Base<>::obstructPanels() {
  std::vector<UI_Panel_Base<>*> out;
  for (auto& r : Obstructs()) out.push_back(r.get());
  return out;
}

void UI_Panel_Base<>::Close() {
  if (UI_Manager* m = UI_Manager::instance()) m->ClosePanel(this);
}

void UI_Panel_Base<>::Awake() { Init(); }

void UI_Panel_Base<>::OnEnable() {
  UI_Item_Base::OnEnable();
  if (isObstruct()) Obstructs().push_back(this);
}

void UI_Panel_Base<>::OnDisable() {
  UI_Item_Base::OnDisable();
  if (isObstruct()) {
    auto& l = Obstructs();
    l.erase(std::remove_if(l.begin(), l.end(), [this](const auto& r) { return r.get() == this; }), l.end());
  }
}

UI_Panel_Base<>* UI_FindPanel(const eng::ComponentType& type) {
  UI_Manager* m = UI_Manager::instance();
  return m ? m->GetPanel(type) : nullptr;
}
