#pragma once
// Every interface screen. Shown screens form one list in the order they were shown; keys go only to
// the last one (the topmost).
#include <vector>

#include "engine/input/InputMap.h"
#include "engine/object/Component.h"

enum class UiItemEvent { SwitchState = 0 };

class UI_Item_Base : public eng::Component {
  TAPES_COMPONENT(UI_Item_Base, eng::Component)
 public:
  // The shown items, oldest first.
  static std::vector<UI_Item_Base*> items();
  // The newest shown item that reads keys: a toast or a progress bar shown later leaves the keys with
  // the screen under it.
  bool isTop() const;

  // One press reaches one reader. True when a control bound to the action went down this frame and
  // this reader may have it: a screen only while it is topmost; the world (taker null) only when the
  // topmost screen listens to no action on that control (Escape is Cancel to a popup before it is
  // Options to the world). Whoever takes a control first in a frame has it, whatever order the
  // readers run in.
  static bool TakeActionDown(const UI_Item_Base* taker, eng::Action action);
  // The actions this screen reads while topmost.
  virtual bool ListensTo(eng::Action action) const { return false; }
  // False for screens that read no keys at all: they never become the topmost item.
  virtual bool readsKeys() const { return true; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
