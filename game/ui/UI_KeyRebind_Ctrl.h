#pragma once
// One action's row on the settings page. Begin() waits for the next key or gamepad button; that
// control takes the place of the action's first one of the same device, unless another action of the
// same context already holds it: then nothing changes and the row says which action has it. Escape
// (or the gamepad's back button) stops waiting. A change is written to the preferences at once.
// While it waits the row is the topmost screen, so the menu under it hears none of those presses.
#include <cstdint>
#include <string>

#include "engine/input/InputMap.h"
#include "engine/ui/Text.h"
#include "game/ui/UI_Item_Base.h"

class UI_KeyRebind_Ctrl : public UI_Item_Base {
  TAPES_COMPONENT(UI_KeyRebind_Ctrl, UI_Item_Base)
 public:
  std::string actionName;                // an InputMap action name: "interact", "walkLeft"
  eng::Ref<eng::ui::Text> name_Text;     // the action, in the player's language
  eng::Ref<eng::ui::Text> keys_Text;     // its keys and pad controls
  eng::Ref<eng::ui::Text> message_Text;  // the prompt while waiting, then a refusal, if any

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("actionName", &UI_KeyRebind_Ctrl::actionName);
    r.Field("name_Text", &UI_KeyRebind_Ctrl::name_Text);
    r.Field("keys_Text", &UI_KeyRebind_Ctrl::keys_Text);
    r.Field("message_Text", &UI_KeyRebind_Ctrl::message_Text);
    r.Method("Begin", &UI_KeyRebind_Ctrl::Begin);
  }

  void Begin();
  void Stop();
  void Clear();  // stops waiting, forgets the last refusal and shows the keys again
  bool waiting() const { return waiting_; }
  // "A  ←  (←)": keys first, then the gamepad.
  static std::string KeysText(const eng::InputMap& map, eng::Action action);
  // The action's name in the current language.
  static std::string ActionText(eng::Action action);
  void Refresh();

  // Still the topmost for the rest of the frame the new key came in, so nothing else acts on it.
  bool ListensTo(eng::Action) const override { return holdsKeys(); }
  bool readsKeys() const override { return holdsKeys(); }
  void Update() override;

 protected:
  void OnEnable() override;

 private:
  bool holdsKeys() const;
  bool Resolve(eng::Action* out) const;
  void Take(eng::Control c);
  bool waiting_ = false;
  uint64_t beganFrame_ = 0;
  uint64_t stoppedFrame_ = UINT64_MAX;
  std::string message_;
};
