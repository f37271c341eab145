#pragma once
// A dialog opened by name through UI_Manager; it may be drawn in front of all other popups.
#include <any>
#include <string>
#include <vector>

#include "engine/object/Handle.h"
#include "engine/object/Engine.h"
#include "game/ui/UI_Item_Base.h"

// A popup's arguments, values of any kind.
using Objects = std::vector<std::any>;

template <class T = void>
class UI_Popup_Base;

template <>
class UI_Popup_Base<void> : public UI_Item_Base {
  TAPES_COMPONENT(UI_Popup_Base<>, UI_Item_Base)
 public:
  virtual std::string popupName() const = 0;
  virtual void Init(const Objects& objects) = 0;
  // A singleton popup is hidden, any other destroyed.
  virtual void OnExit();
  virtual bool isSingleton() const = 0;
};

// Registry hooks of the generic popups (defined with UI_Manager).
void UI_RegisterStartedPopup(UI_Popup_Base<>* popup);
void UI_UnregisterPopup(UI_Popup_Base<>* popup);

// T: the concrete popup, declared with TAPES_COMPONENT(T, UI_Popup_Base<>).
template <class T>
class UI_Popup_Base : public UI_Popup_Base<> {
 public:
  static T* main() { return mainRef().get(); }
  bool isSingleton() const override { return true; }

 protected:
  void Start() override {
    UI_RegisterStartedPopup(this);
    mainRef() = static_cast<T*>(this);
  }
  void OnDestroy() override {
    UI_UnregisterPopup(this);
    if (mainRef().get() == static_cast<T*>(this)) mainRef().reset();
  }

 private:
  static eng::Ref<T>& mainRef() {
    return eng::EngineState<eng::Ref<T>, UI_Popup_Base<T>>();
  }
};
