#pragma once
// Turns the player's input (keyboard and on-screen controls) into actions of the player's actor: the stack
// of held move directions, short and long presses of the into control (enter or peep), the way home.
#include <functional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "game/ui/UI_PlayerLink.h"

namespace eng {
class Transform;
}
class BiologyUnit_Ctrl;

class Player_Ctrl : public eng::Component, public UI_PlayerLink {
  TAPES_COMPONENT(Player_Ctrl, eng::Component)
 public:
  static constexpr float kPeepTime = 0.5f;  // s of holding the into control before it peeps

  static Player_Ctrl* instance();
  // Debugging keys (arrows hit the player, F2 reloads, L shows a test achievement): off unless the
  // game runs with --dev, so a player's stray arrow key never hurts the actor.
  static bool developerKeys;

  eng::Ref<BiologyUnit_Ctrl> targetBiology_Ctrl;
  eng::Ref<eng::Transform> playerCameraFollower;
  std::vector<int> moveControlList;  // held directions, newest last
  std::function<void(int)> moveStartBreakAction;
  bool isDontBreakMove = false;
  bool isHoldInto = false;
  float intoPeepTime = 0;
  bool isPeeping = false;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("targetBiology_Ctrl", &Player_Ctrl::targetBiology_Ctrl);
    r.Field("playerCameraFollower", &Player_Ctrl::playerCameraFollower);
    r.Method("OnPressMove", &Player_Ctrl::OnPressMove);
    r.Method("OnUpMove", &Player_Ctrl::OnUpMove);
    r.Method("OnDownInto", &Player_Ctrl::OnDownInto);
    r.Method("OnUpInto", &Player_Ctrl::OnUpInto);
    r.Method("OnUpInteract", &Player_Ctrl::OnUpInteract);
    r.Method("OnUpPickUp", &Player_Ctrl::OnUpPickUp);
    r.Method("OnUseItem", &Player_Ctrl::OnUseItem);
    r.Method("OnBackHome", &Player_Ctrl::OnBackHome);
  }

  void OnPressMove(int direction) override;
  void OnUpMove(int direction) override;
  void OnDownInto() override { isHoldInto = true; }
  void OnUpInto() override;
  void OnUpInteract() override;
  void OnUpPickUp() override;
  void OnUseItem() override;
  void OnOpenBag() override;
  void OnSwitchBag();
  void TalkContinue();
  std::vector<std::string> ownItems() const override;
  void UseItem(const std::string& id) override;
  void HoldItem(const std::string& id) override;
  std::optional<BagItemInfo> ItemInfo(const std::string& id) const override;
  bool IsPlayerActor(const std::any& actor) const override;
  PlayerActionState ActionState() const override;
  void AddActionLock(const std::string& name) override;
  void RemoveActionLock(const std::string& name) override;
  void Peep(bool isReal);
  void ExitPeep(bool isReal);
  void OnBackHome();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ReadKeyboard();
  std::vector<int> tappedMoves_;  // directions tapped last frame, released this frame
};

// The actor the player controls now; null without a player.
BiologyUnit_Ctrl* PlayerActor();
