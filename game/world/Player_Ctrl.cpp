/*
 * Reads the input once a frame and gives it to a talk or bag screen on top or, when nothing
 * obstructs, to the actor in targetBiology_Ctrl. Update reads the keys first, then walks, then
 * counts the hold that becomes a peep, so a press takes effect in the frame it is read. On-screen
 * controls reach the same handlers through UI_PlayerLink, registered in Awake and removed in
 * OnDestroy. The UI also asks through that link for bag contents, item details and allowed
 * actions. The actor may be missing, so it is tested before use.
 */
#include "game/world/Player_Ctrl.h"

#include <algorithm>
#include <any>

#include "engine/input/Input.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "game/core/EventManager.h"
#include "game/core/LoadScene_Manager.h"
#include "game/story/Story_Base.h"
#include "game/ui/UI_Manager.h"
#include "game/ui/UI_Panel_Achievement.h"
#include "game/ui/UI_Panel_Bag.h"
#include "game/ui/UI_Pane_Talk.h"
#include "game/ui/UI_Panel_Base.h"
#include "game/ui/UI_Popup_Base.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/EntranceUnit_Ctrl.h"
#include "game/core/ItemData_Scriptable.h"

TAPES_DEFINE_COMPONENT(Player_Ctrl)

bool Player_Ctrl::developerKeys = false;

namespace {
// Awake overwrites this slot, so the player that woke last is the one instance() returns.
eng::Ref<Player_Ctrl>& Slot() {
  return eng::EngineState<eng::Ref<Player_Ctrl>, Player_Ctrl>();
}
// Peep and ExitPeep pass this same list with the name "Peep", so the release matches the lock.
const BiologyUnit_Ctrl::ActionTypes kPeepLock{BiologyActionType::Move, BiologyActionType::Interact};

// A panel while it is shown, without creating it: looking a screen up must never open it.
template <class T>
T* Shown() {
  for (UI_Item_Base* item : UI_Item_Base::items())
    if (auto* panel = dynamic_cast<T*>(item)) return panel;
  return nullptr;
}
UI_Panel_Bag* ShownBag() { return Shown<UI_Panel_Bag>(); }
}  // namespace

Player_Ctrl* Player_Ctrl::instance() { return Slot().get(); }

BiologyUnit_Ctrl* PlayerActor() {
  Player_Ctrl* player = Player_Ctrl::instance();
  return player ? player->targetBiology_Ctrl.get() : nullptr;
}

void Player_Ctrl::Awake() {
  Slot() = this;
  UI_PlayerLink::Register(this);
}

void Player_Ctrl::Start() {
  BiologyUnit_Ctrl* actor = targetBiology_Ctrl.get();
  // As a child at offset zero the follower moves with the actor. Peep and ExitPeep rely on this
  // parenting: one moves the follower away, the other brings it back by zeroing the local
  // position.
  if (actor && playerCameraFollower) {
    playerCameraFollower->SetParent(&actor->transform(), true);
    playerCameraFollower->SetLocalPosition({0, 0, 0});
  }
  eng::Ref<Player_Ctrl> self(this);
  EventManager::Instance().Regist("OnUse", *this, [](const EventArgs&) {
    if (UI_Panel_Bag* bag = ShownBag()) bag->Close();
  });
  EventManager::Instance().Regist("OnPickUp", *this, [this](const EventArgs& args) {
    if (args.empty()) return;
    const Unit_Base* const* who = std::any_cast<Unit_Base*>(&args[0]);
    // Other actors raise this event too; only the controlled one makes the pick-up sound.
    if (!who || !*who || *who != targetBiology_Ctrl.get()) return;
    if (Story_Base<>* story = Story_Base<>::instance()) story->PlayAudio("PickUp", {}, 0, 0, nullptr);
  });
  if (actor) {
    // The earlier handler is kept and runs first. The new one lives in the actor and may outlast
    // this controller, hence the Ref. A hit passes true to end the peep even when the actor cannot
    // go into anything at that moment.
    auto previous = actor->beAttackedAction;
    actor->beAttackedAction = [previous, self] {
      if (previous) previous();
      if (self) self->ExitPeep(true);
    };
  }
}

void Player_Ctrl::OnDestroy() {
  UI_PlayerLink::Unregister(this);
}

void Player_Ctrl::ReadKeyboard() {
  const eng::Input& in = engine().input();
  using eng::Action;
  using eng::Key;
  // What is on top is worked out once, before any key is handled. A screen that opens or closes
  // further down does not change who gets the other presses of this frame.
  bool free = !UI_Panel_Base<>::haveObstruct();
  UI_Pane_Talk* talk = Shown<UI_Pane_Talk>();
  bool talkOnTop = talk && talk->isTop();
  UI_Panel_Bag* bag = ShownBag();
  bool bagOnTop = bag && bag->isTop();
  // Down edges before up edges: a tap that starts and ends between two frames still counts. The
  // gamepad's south button also goes on in dialogue and confirms in menus: a press a screen answers
  // never becomes a walk through the door behind it when it is let go.
  if (UI_Item_Base::TakeActionDown(nullptr, Action::Into) && !talkOnTop) isHoldInto = true;
  if (in.GetActionUp(Action::Into)) OnUpInto();
  // The bag answers its own confirm keys, interact among them.
  if (in.GetActionDown(Action::Interact) && !bagOnTop) {
    if (talkOnTop)
      talk->OnInteract();
    else if (free && targetBiology_Ctrl)
      targetBiology_Ctrl->OnInteract(false);
  }
  if (in.GetActionDown(Action::Use)) {
    if (talkOnTop)
      TalkContinue();
    else if (bagOnTop)
      bag->OnBack();
    else if (free && targetBiology_Ctrl)
      targetBiology_Ctrl->OnUse();
  }
  if (in.GetActionDown(Action::Bag)) OnSwitchBag();
  // A walk key tapped within one frame walks that frame (and turns the actor); it is let go next frame.
  for (int released : tappedMoves_) OnUpMove(released);
  tappedMoves_.clear();
  for (auto [action, direction] : {std::pair{Action::WalkLeft, -1}, std::pair{Action::WalkRight, 1}}) {
    // Only presses need a free screen. Releases are handled regardless, so a direction held while
    // a screen opens is still dropped when the key is let go.
    if (in.GetActionDown(action) && free) OnPressMove(direction);
    if (in.GetActionUp(action)) {
      // Both edges in one frame with the key no longer held is a tap. For a left tap, -1 is pushed
      // now and Update walks left this frame; the next frame's loop above releases it and the
      // actor idles if nothing else is held.
      if (in.GetActionDown(action) && !in.GetAction(action))
        tappedMoves_.push_back(direction);
      else
        OnUpMove(direction);
    }
  }
  if (developerKeys && in.GetKeyDown(Key::L))
    if (UI_Panel_Achievement* panel = UI_Panel_Achievement::main()) panel->Show("test");
  // The arrows walk, so the developer's hits sit beside M.
  if (developerKeys) {
    if (in.GetKeyUp(Key::Comma) && targetBiology_Ctrl) targetBiology_Ctrl->BeAttacked(-1);
    if (in.GetKeyUp(Key::Period) && targetBiology_Ctrl) targetBiology_Ctrl->BeAttacked(1);
  }
  if (in.GetActionDown(Action::Continue)) TalkContinue();
  if (in.GetActionUp(Action::BackToHub)) OnBackHome();
  // Options go to the topmost screen first: the controller opens them when no screen took the press.
  // A gamepad pulled out mid-play pauses the same way, so the player is not left walking blind.
  if (UI_Item_Base::TakeActionDown(nullptr, Action::Options) || in.padRemoved()) {
    // An open options popup closes itself on Escape; here it is only opened, or shown again.
    if (UI_Manager* ui = UI_Manager::instance()) ui->ShowGameOptions();
  }
  if (developerKeys && in.GetKeyUp(Key::F2))
    if (LoadScene_Manager* loader = LoadScene_Manager::instance()) loader->LoadScene(engine().activeSceneName());
}

void Player_Ctrl::Update() {
  ReadKeyboard();
  // The newest direction wins. Holding left and then right walks right, and letting go of right
  // resumes left.
  if (!moveControlList.empty() && targetBiology_Ctrl) targetBiology_Ctrl->Move(moveControlList.back(), false);
  if (isHoldInto) {
    intoPeepTime += engine().time().deltaTime;
    // With frames of 0.25 s the second one reaches kPeepTime. While the actor cannot go in, Peep
    // returns without setting isPeeping, so it is tried again each frame and starts once an
    // entrance comes within reach.
    if (intoPeepTime >= kPeepTime && !isPeeping) Peep(false);
  }
}

// When moveStartBreakAction is set it sees the press first, and the press is dropped unless
// isDontBreakMove is set by then. The flag is used up by the press it lets through.
void Player_Ctrl::OnPressMove(int direction) {
  if (moveStartBreakAction) {
    moveStartBreakAction(direction);
    if (!isDontBreakMove) return;
  }
  isDontBreakMove = false;
  if (!moveControlList.empty() && moveControlList.back() == direction) return;
  // Taking the direction out before adding it keeps each one in the list at most once. With -1 and
  // 1 held, a new press of -1 turns the list into 1, -1.
  moveControlList.erase(std::remove(moveControlList.begin(), moveControlList.end(), direction), moveControlList.end());
  moveControlList.push_back(direction);
}

void Player_Ctrl::OnUpMove(int direction) {
  moveControlList.erase(std::remove(moveControlList.begin(), moveControlList.end(), direction), moveControlList.end());
  // The actor stops only when no direction is left; otherwise Update goes on with the one now
  // last.
  if (moveControlList.empty() && targetBiology_Ctrl) targetBiology_Ctrl->Idle(false);
}

void Player_Ctrl::OnUpInto() {
  // Ignores a release whose press never counted, such as one a talk screen answered. ExitPeep
  // clears the flag too, so letting go after a hit ended the peep does not send the actor through
  // the door.
  if (!isHoldInto) return;
  isHoldInto = false;
  intoPeepTime = 0;
  // Checked after the hold is reset: a screen that opened meanwhile cancels the entry, and the
  // timer does not run on behind it.
  if (UI_Panel_Base<>::haveObstruct()) return;
  if (isPeeping) {
    ExitPeep(false);
    return;
  }
  if (targetBiology_Ctrl) targetBiology_Ctrl->OnInto(false, {});
}

void Player_Ctrl::OnUpInteract() {
  if (targetBiology_Ctrl) targetBiology_Ctrl->OnInteract(false);
}

void Player_Ctrl::OnUpPickUp() {
  if (targetBiology_Ctrl) targetBiology_Ctrl->OnPickUp(false);
}

void Player_Ctrl::OnUseItem() {
  if (targetBiology_Ctrl) targetBiology_Ctrl->OnUse();
}

// With isReal the peep does not depend on canInto, but it still needs a teleport entrance, a story
// and the story's consent.
void Player_Ctrl::Peep(bool isReal) {
  BiologyUnit_Ctrl* actor = targetBiology_Ctrl.get();
  if (!actor || (!actor->canInto() && !isReal)) return;
  // Set before the entrance is checked. A long press therefore counts as a peep even where there
  // is nothing to see: Update stops calling, and letting go does not enter.
  isPeeping = true;
  EntranceUnit_Ctrl* entrance = actor->closestEntrance_Ctrl();
  Story_Base<>* story = Story_Base<>::instance();
  if (!entrance || entrance->entranceType != EntranceType::Teleport || !story) return;
  if (!story->BeforeUnitTriggerEvent(StoryTriggerType::OnPeep, actor, entrance)) return;
  actor->Idle(false);
  actor->AddAcionLock("Peep", true, kPeepLock);
  // Only the follower moves to the far side; the actor stays where it is.
  if (playerCameraFollower && entrance->target_Point) playerCameraFollower->SetPosition(entrance->target_Point->position());
  story->UnitTriggerEvent(StoryTriggerType::OnPeep, actor, entrance);
}

// Undoes Peep and also drops the hold, so the into control must be pressed anew before the timer
// counts again. With isReal it does not depend on canInto, which a hit needs.
void Player_Ctrl::ExitPeep(bool isReal) {
  BiologyUnit_Ctrl* actor = targetBiology_Ctrl.get();
  if (!actor || (!actor->canInto() && !isReal)) return;
  isHoldInto = false;
  intoPeepTime = 0;
  isPeeping = false;
  actor->RemoveActionLock("Peep", kPeepLock);
  if (playerCameraFollower) playerCameraFollower->SetLocalPosition({0, 0, 0});
  Story_Base<>::Report(StoryTriggerType::OnExitPeep, actor, actor->closestEntrance_Ctrl());
}

void Player_Ctrl::OnBackHome() {
  if (LoadScene_Manager* loader = LoadScene_Manager::instance()) loader->LoadSceneSync("Home");
}

void Player_Ctrl::TalkContinue() {
  UI_Pane_Talk* talk = Shown<UI_Pane_Talk>();
  if (talk && talk->isTop()) talk->OnContinue();
}

void Player_Ctrl::OnOpenBag() {
  if (!targetBiology_Ctrl || !targetBiology_Ctrl->canOpenBag()) return;
  // main() finds the panel (or makes it from the list); a closed one is only hidden, so show it.
  if (UI_Panel_Bag* bag = UI_Panel_Bag::main()) bag->gameObject().SetActive(true);
}

void Player_Ctrl::OnSwitchBag() {
  if (UI_Panel_Bag* bag = ShownBag()) {
    // A bag shown beneath another screen is left as it is, neither closed nor opened again.
    if (bag->isTop()) bag->Close();
  } else {
    OnOpenBag();
  }
}

// Hands out a copy, so changes to it do not reach the actor's bag. Without an actor the list is
// empty.
std::vector<std::string> Player_Ctrl::ownItems() const {
  return targetBiology_Ctrl ? targetBiology_Ctrl->ownItems : std::vector<std::string>{};
}

void Player_Ctrl::UseItem(const std::string& id) {
  if (targetBiology_Ctrl) targetBiology_Ctrl->OnUse(id, false);
}

void Player_Ctrl::HoldItem(const std::string& id) {
  if (targetBiology_Ctrl) targetBiology_Ctrl->HoldItem(id);
}

// A name that is not in the item table gives nullopt, which keeps it apart from an item with empty
// fields.
std::optional<BagItemInfo> Player_Ctrl::ItemInfo(const std::string& id) const {
  const ItemDataPack* data = ItemData_Scriptable::Lookup(id);
  if (!data) return std::nullopt;
  BagItemInfo info;
  info.name = data->name;
  info.sprite = data->sprite;  // the grid cell and the description portrait both show the item itself
  info.canUse = data->canUse;
  info.canKeep = data->canKeep;
  info.explainId = data->explainId;
  info.explicates = data->explicates;
  return info;
}

bool Player_Ctrl::IsPlayerActor(const std::any& actor) const {
  const Unit_Base* const* u = std::any_cast<Unit_Base*>(&actor);
  // The cast gives null for anything but a Unit_Base*. The null test on the unit matters without
  // an actor, when a null unit would otherwise equal the empty target.
  return u && *u && *u == targetBiology_Ctrl.get();
}

PlayerActionState Player_Ctrl::ActionState() const {
  PlayerActionState s;
  BiologyUnit_Ctrl* a = targetBiology_Ctrl.get();
  // Without an actor the UI gets a default PlayerActionState.
  if (!a) return s;
  s.canMove = a->canMove();
  s.canInto = a->canInto();
  s.canInteract = a->canInteract();
  s.canPickUp = a->canPickUp();
  s.canUse = a->canUse();
  s.canOpenBag = a->canOpenBag();
  s.holdsItem = a->holdItem_Ctrl != nullptr;
  s.inside = static_cast<bool>(a->occupyEntrance_Ctrl);
  return s;
}

// The lock goes by its name: pass the same one to RemoveActionLock to lift it. It lands on the
// actor controlled at that moment, and without one nothing is locked.
void Player_Ctrl::AddActionLock(const std::string& name) {
  if (targetBiology_Ctrl) targetBiology_Ctrl->AddAcionLock(name, true, {});
}

void Player_Ctrl::RemoveActionLock(const std::string& name) {
  if (targetBiology_Ctrl) targetBiology_Ctrl->RemoveActionLock(name, {});
}
