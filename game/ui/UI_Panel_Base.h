#pragma once
// A screen that exists once per type, reached through its type (UI_Panel_Base<T>::main()).
#include <vector>

#include "engine/object/Handle.h"
#include "engine/object/Engine.h"
#include "game/ui/UI_Item_Base.h"

template <class T = void>
class UI_Panel_Base;

template <>
class UI_Panel_Base<void> : public UI_Item_Base {
  TAPES_COMPONENT(UI_Panel_Base<>, UI_Item_Base)
 public:
  // Shown panels that block world input (dialogue, quick-time event).
  static std::vector<UI_Panel_Base<>*> obstructPanels();
  static bool haveObstruct() { return !obstructPanels().empty(); }

  virtual bool isObstruct() const = 0;
  virtual bool isDestory() const = 0;
  virtual void Init() = 0;
  virtual void Close();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

// The panel of `type` through the current UI_Manager; null without a manager or when not listed.
UI_Panel_Base<>* UI_FindPanel(const eng::ComponentType& type);

// T: the concrete panel, declared with TAPES_COMPONENT(T, UI_Panel_Base<>).
template <class T>
class UI_Panel_Base : public UI_Panel_Base<> {
 public:
  static T* main() {
    eng::Ref<T>& m = mainRef();
    if (!m) m = dynamic_cast<T*>(UI_FindPanel(T::StaticType()));
    return m.get();
  }

 private:
  static eng::Ref<T>& mainRef() {
    return eng::EngineState<eng::Ref<T>, UI_Panel_Base<T>>();
  }
};
