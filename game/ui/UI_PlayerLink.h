#pragma once
// The player's side as the screens see it. The player controller implements it and registers itself
// while it lives; without one, current() is null and the screens leave the player alone.
#include <any>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Assets.h"
#include "engine/render/Sprite.h"

#include "engine/object/Component.h"

// What the player's actor may do right now (the actor's "can" properties).
struct PlayerActionState {
  bool canMove = false, canInto = false, canInteract = false, canPickUp = false, canUse = false, canOpenBag = false;
  bool holdsItem = false;
  bool inside = false;  // in a hiding place or a seat: the into action takes the actor out
};

// An entry of the item table as the bag shows it.
struct BagItemInfo {
  std::string name;
  eng::AssetRef<eng::Sprite> sprite;
  bool canUse = false, canKeep = false;
  std::string explainId;
  std::vector<std::string> explicates;
};

class UI_PlayerLink {
 public:
  virtual ~UI_PlayerLink() = default;
  // The controller's operations the on-screen controls call.
  virtual void OnPressMove(int direction) = 0;
  virtual void OnUpMove(int direction) = 0;
  virtual void OnDownInto() = 0;
  virtual void OnUpInto() = 0;
  virtual void OnUpInteract() = 0;
  virtual void OnUpPickUp() = 0;
  virtual void OnUseItem() = 0;
  virtual void OnOpenBag() = 0;
  // "BiologyFreshState" carries an actor: is it the player's, and what may the player's actor do.
  virtual bool IsPlayerActor(const std::any& actor) const = 0;
  virtual PlayerActionState ActionState() const = 0;
  // The bag: the actor's carried items by id, in pick-up order, and what can be done with them. A
  // controller that leaves these alone shows an empty bag.
  virtual std::vector<std::string> ownItems() const { return {}; }
  virtual void UseItem(const std::string& id) {}   // the actor's OnUse(id, false)
  virtual void HoldItem(const std::string& id) {}  // into the hand
  virtual std::optional<BagItemInfo> ItemInfo(const std::string& id) const { return std::nullopt; }  // item table

  // Every action type of the player's actor locked under `name`, with a refresh of the controls.
  virtual void AddActionLock(const std::string& name) = 0;
  virtual void RemoveActionLock(const std::string& name) = 0;

  static UI_PlayerLink* current();
  // `link` must be a component that also derives from UI_PlayerLink.
  static void Register(eng::Component* link);
  static void Unregister(eng::Component* link);
};
