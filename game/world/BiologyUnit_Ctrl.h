#pragma once
// The walking actor: the player's body and every creature's. Walks, faces by mirroring its scale, keeps
// the items, interactors and entrances in reach, and acts on the best of them unless a named lock
// forbids that kind of action.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/object/Assets.h"
#include "game/core/IEPool_Manager.h"
#include "game/presentation/AudioGroupData_Scriptable.h"
#include "game/story/StoryActor.h"
#include "game/world/Unit_Base.h"

namespace eng {
class Animator;
class Transform;
}  // namespace eng
// Declarations are enough here because the class holds these types through Ref, shared_ptr or
// plain pointers. A source file that looks inside one of them includes its header itself, as
// EntranceUnit_Ctrl.cpp does for the animator.
class Ai_Ctrl;
class RouteNodePath;
class ItemUnit_Ctrl;
class InteractorUnit_Ctrl;
class EntranceUnit_Ctrl;
class Collider2DEvent_Ctrl;

// The name list below follows the order of these values, so a new action needs an entry in both,
// and a lock set and a can... method of its own in the class.
enum class BiologyActionType { Move = 0, PickUp = 1, Interact = 2, Use = 3, Into = 4, OpenBag = 5 };
TAPES_ENUM_NAMES(BiologyActionType, "Move", "PickUp", "Interact", "Use", "Into", "OpenBag");

class BiologyUnit_Ctrl : public Unit_Base, public StoryActor {
  TAPES_COMPONENT(BiologyUnit_Ctrl, Unit_Base)
 public:
  using BiologyActionType = ::BiologyActionType;
  using ActionTypes = std::vector<BiologyActionType>;

  BiologyUnit_Ctrl();
  ~BiologyUnit_Ctrl() override;

  int team = 1;
  int findComponentBits = 0;  // bit 0: the animator was searched for
  eng::Ref<eng::Transform> animatorRoot;
  eng::Ref<eng::Animator> eyesAnimator;
  bool _isCloseEyes = false;
  eng::Ref<eng::Transform> hand_Point;
  float bodySize = 1;
  float moveSpeed = 1;  // units per second
  bool _isMove = false;
  std::set<std::string> moveLocks, interactLocks, pickUpLocks, useLocks, intoLocks, openBagLocks;
  std::vector<eng::Ref<ItemUnit_Ctrl>> allTriggerItems;
  std::vector<std::string> ownItems;  // bag, in pick-up order
  std::vector<eng::Ref<InteractorUnit_Ctrl>> allTriggerInteractors;
  std::vector<eng::Ref<EntranceUnit_Ctrl>> allTriggerEntrances;
  eng::Ref<EntranceUnit_Ctrl> occupyEntrance_Ctrl;
  std::map<std::string, eng::Ref<ItemUnit_Ctrl>> ownItem_Ctrls;
  eng::Ref<ItemUnit_Ctrl> holdItem_Ctrl;
  std::shared_ptr<Ai_Ctrl> ai_Ctrl;
  bool havePath = false;
  // True only while the story hears a bag item's use (OnUse(itemName)), not a hold or a held item's use.
  bool isUsingBagItem = false;
  bool isGround = false;
  std::set<uint64_t> grounds;     // ground colliders touched, by handle
  std::set<uint64_t> touchWalls;  // wall colliders reported by the wall sensor, by handle
  std::function<void(int)> touchWallEvent;
  eng::AssetRef<AudioGroupData_Scriptable> step_AudioGroup;
  std::function<void()> beAttackedAction;
  IEHandle beAttackedIE;
  // The contact relay whose trigger reports feed TouchWall / ExitWall (a collider cannot travel through an
  // authored listener, so the actor subscribes itself).
  eng::Ref<Collider2DEvent_Ctrl> wallSensor;

  // Registered names are strings, so renaming a member does not rename it here. The lock sets, the
  // contact lists and the bag are left out, being state that builds up during play.
  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("team", &BiologyUnit_Ctrl::team);
    r.Field("animatorRoot", &BiologyUnit_Ctrl::animatorRoot);
    r.Field("eyesAnimator", &BiologyUnit_Ctrl::eyesAnimator);
    r.Field("_isCloseEyes", &BiologyUnit_Ctrl::_isCloseEyes);
    r.Field("hand_Point", &BiologyUnit_Ctrl::hand_Point);
    r.Field("bodySize", &BiologyUnit_Ctrl::bodySize);
    r.Field("moveSpeed", &BiologyUnit_Ctrl::moveSpeed);
    r.Field("step_AudioGroup", &BiologyUnit_Ctrl::step_AudioGroup);
    r.Field("wallSensor", &BiologyUnit_Ctrl::wallSensor);
    r.Method("OnStep", &BiologyUnit_Ctrl::OnStep);
    r.Method("Blink", &BiologyUnit_Ctrl::Blink);
    r.Method("RebindAnimator", &BiologyUnit_Ctrl::RebindAnimator);
    r.Method("UnloadItem", &BiologyUnit_Ctrl::UnloadItem);
    r.Method("HoldItem", &BiologyUnit_Ctrl::HoldItem);
  }

  UnitType unitType() const override { return UnitType::Biology; }

  // For the story's staged moves; the visual is the animator root.
  eng::Component& storyActorComponent() override { return *this; }
  // Passes an empty list instead of naming the six actions, and UnlockAllActions does the same.
  // The two form a pair under one lockName.
  void LockAllActions(const std::string& lockName, bool isUiRefresh) override { AddAcionLock(lockName, isUiRefresh, {}); }
  void UnlockAllActions(const std::string& lockName) override { RemoveActionLock(lockName, {}); }
  // Switching this off closes moving, interacting, picking up, using and entering at once without
  // touching a lock, so locks held at that moment still count when the actor is active again.
  void SetActorActive(bool active) override { isActive = active; }
  // Null when no animatorRoot is set.
  eng::Transform* visualRoot() override { return animatorRoot.get(); }
  void SetAnimatorFloat(const std::string& name, float value) override;
  // EntranceUnit_Ctrl tests the result for null before using it; new callers should do the same.
  eng::Animator* animator();
  bool isCloseEyes() const { return _isCloseEyes; }
  void SetCloseEyes(bool close);
  int direction() const;
  void SetDirection(int dir);
  bool isMove() const { return _isMove; }
  bool canMove() const { return isActive && moveLocks.empty(); }
  bool canInteract() const { return isActive && interactLocks.empty(); }
  bool canPickUp() const { return isActive && pickUpLocks.empty(); }
  bool canUse() const { return isActive && useLocks.empty(); }
  bool canInto() const { return isActive && intoLocks.empty(); }
  // Looks at its locks alone: an inactive actor may still open the bag, unlike the five checks
  // above.
  bool canOpenBag() const { return openBagLocks.empty(); }
  ItemUnit_Ctrl* closestItem_Ctrl() const;
  InteractorUnit_Ctrl* closestInteractor_Ctrl() const;
  EntranceUnit_Ctrl* closestEntrance_Ctrl() const;
  Unit_Base* closestUnit() const;
  const std::shared_ptr<RouteNodePath>& path() const { return _path; }
  void SetPath(std::shared_ptr<RouteNodePath> p);

  // A lock should be removed with the same name and the same types it was added with.
  // EntranceUnit_Ctrl keeps one constant list of Move, PickUp and Use for both calls.
  void AddAcionLock(const std::string& lockName, bool isUiRefresh, const ActionTypes& actionTypes);
  void RemoveActionLock(const std::string& lockName, const ActionTypes& actionTypes);

  virtual void Move(int dir, bool isReal);
  virtual void Idle(bool isReal);
  virtual void OnPickUp(bool isReal);
  virtual void OnInteract(bool isReal);
  virtual void OnInto(bool isReal, std::function<void()> action = {});
  virtual void OnUse(const std::string& itemName, bool isReal);
  void OnUse();
  void HoldItem(std::string itemName);
  void UnloadItem();
  void RebindAnimator();
  void BeAttacked(int attackDirection);
  void BeAttacked(Unit_Base*) override {}
  virtual void OnStep();
  // One footstep clip at the actor, faded with its distance from stepListener() (none for the player's own).
  void PlayStep(std::shared_ptr<eng::AudioClip> clip);
  eng::Transform* stepListener();
  void Blink();
  void TouchWall(eng::Collider2D* collider);
  void ExitWall(eng::Collider2D* collider);

  bool OnUnitTriggerEnter(Unit_Base* unit_Ctrl) override;
  void OnUnitTriggerExit(Unit_Base* unit_Ctrl) override;
  void OnStart() override;
  void Update() override;
  void OnCollisionEnter2D(const eng::Collision2D& c) override;
  void OnCollisionExit2D(const eng::Collision2D& c) override;
  void OnDestroy() override;

 protected:
  virtual void OnGround();

 private:
  void ApplyBodyScale();
  void BlinkLoop();
  void FreshState();

  eng::Ref<eng::Animator> animator_;
  std::shared_ptr<RouteNodePath> _path;
  int wallEnterListener_ = 0, wallExitListener_ = 0;
};
