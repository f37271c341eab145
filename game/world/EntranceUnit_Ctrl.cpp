/*
 * Lets an actor use an entrance in one of three ways, starting from OnInto, which turns away a
 * locked entrance and asks the story first. A talk shows its text, a teleport hands the move to
 * the story's performance or makes it directly when there is no story, and an animated entrance
 * switches between RebindAnime and ExitAnime. Those two share the occupant and the hidden visual
 * as state, so leaving depends on what entering recorded. Listeners and the story are told along
 * the way.
 */
#include "game/world/EntranceUnit_Ctrl.h"

#include "engine/anim/Animator.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/story/Story_Base.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/WorldTalk.h"

TAPES_DEFINE_COMPONENT(EntranceUnit_Ctrl)

namespace {
const BiologyUnit_Ctrl::ActionTypes kEntranceLock{BiologyActionType::Move, BiologyActionType::PickUp,
                                                 BiologyActionType::Use};

// No answer counts as consent; only an explicit false refuses.
bool Allowed(std::optional<bool> answer) { return answer.value_or(true); }

// Whenever entrances exist, the story's base performance knows how to pass one.
[[maybe_unused]] const bool kPassageInstalled = (Story_Base<>::SetTeleportPassage(&EntranceUnit_Ctrl::PassTeleport), true);
}  // namespace

void EntranceUnit_Ctrl::OnStart() {
  if (animator) animator->SetInt("state", 0);
  ShowOccupied(static_cast<bool>(occupyBiology_Ctrl));
}

void EntranceUnit_Ctrl::ShowOccupied(bool occupied) {
  for (auto& o : occupiedChilds)
    if (o) o->SetActive(occupied);
}

void EntranceUnit_Ctrl::ShowHiddenVisual() {
  if (hiddenVisual_) hiddenVisual_->SetActive(true);
  // Forgetting the object makes a second call do nothing and keeps it from touching a former
  // occupant's visual.
  hiddenVisual_ = nullptr;
}

void EntranceUnit_Ctrl::OnInto(BiologyUnit_Ctrl* actor, std::function<void()> action) {
  if (!locks.empty() || !actor) return;
  if (!Allowed(Story_Base<>::AskBefore(TriggerType::OnInto, actor, this))) return;
  switch (entranceType) {
    case EntranceType::Talk: {
      // The callback gets its own copy of the text, so it does not depend on this entrance still
      // existing when it runs.
      std::string flag = sign;
      world_talk::Talk(sign, "#FFFFFF", [flag] {
        if (Story_Base<>* story = Story_Base<>::instance()) story->storyEventList.insert(flag);
      });
      PlayAudio(TriggerType::OnInteract);
      if (action) action();
      break;
    }
    case EntranceType::Anime:
      // The same call enters and leaves: an empty entrance takes the actor in, its own occupant is
      // let out, and for anyone else the occupancy stays as it is and the action is not run.
      if (!occupyBiology_Ctrl) {
        RebindAnime(actor);
        PlayAudio(TriggerType::OnInto);
        if (action) action();
      } else if (occupyBiology_Ctrl.get() == actor) {
        ExitAnime();
        PlayAudio(TriggerType::OnExit);
        if (action) action();
      }
      break;
    case EntranceType::Teleport: Teleport(actor, std::move(action)); break;
  }
  Story_Base<>::Report(TriggerType::OnInto, occupyBiology_Ctrl.get(), this);
  DispatchUnitEvent("OnInto", {static_cast<Unit_Base*>(actor), static_cast<Unit_Base*>(this)});
}

void EntranceUnit_Ctrl::Teleport(BiologyUnit_Ctrl* actor, std::function<void()> action) {
  if (!Allowed(Story_Base<>::AskBefore(TriggerType::OnInto, actor, this))) return;
  // With no destination the actor stays put, and neither the listeners nor the caller's action
  // run.
  if (!target_Point) return;
  Story_Base<>* story = Story_Base<>::instance();
  // The story decides when the callback runs, so it holds references it can test instead of raw
  // pointers.
  eng::Ref<EntranceUnit_Ctrl> self(this);
  eng::Ref<BiologyUnit_Ctrl> who(actor);
  // The listeners and the caller's action; the move and the sound follow in the story's base performance.
  auto intoAction = [self, who, action] {
    if (!self || !who) return;
    self->IntoAction.Invoke(who.get());
    if (action) action();
  };
  if (!story) {
    // Going through entrances proceeds without a story; there is just no performance around it.
    intoAction();
    PassTeleport(this, actor);
    return;
  }
  story->EnterEntrancePerformance(this, actor, intoAction);
}

// Takes plain units to fit the hook given to SetTeleportPassage; a unit that is not an entrance is
// ignored. Teleport also calls it directly when there is no story.
void EntranceUnit_Ctrl::PassTeleport(Unit_Base* entrance, Unit_Base* actor) {
  auto* self = dynamic_cast<EntranceUnit_Ctrl*>(entrance);
  if (!self || !actor || !self->target_Point) return;
  actor->transform().SetPosition(self->target_Point->position());
  self->PlayAudio(TriggerType::OnInto);
}

void EntranceUnit_Ctrl::RebindAnime(BiologyUnit_Ctrl* actor) {
  actor->occupyEntrance_Ctrl = this;
  occupyBiology_Ctrl = actor;
  // The actor is held at target_Point, else at the animator's object, else at the entrance itself.
  eng::Transform* hold = target_Point ? target_Point.get() : (animator ? &animator->transform() : &transform());
  if (eng::Rigidbody2D* rb = actor->rigidbody()) rb->bodyType = eng::RigidbodyType2D::Kinematic;
  actor->transform().SetPosition(hold->position());
  actor->AddAcionLock("Entrance", true, kEntranceLock);
  if (eng::Animator* anim = actor->animator()) anim->SetEnabled(false);
  if (actor->animatorRoot) {
    eng::Transform& root = *actor->animatorRoot;
    // The parent is changed first because the zero position and the scale set next are relative to
    // it.
    root.SetParent(hold, true);
    root.SetLocalPosition({0, 0, 0});
    // Zero keeps the scale the root already has; -1 mirrors it along x.
    if (animatorDirection != 0) root.SetLocalScale({static_cast<float>(animatorDirection), 1, 1});
    // Only a body this entrance switched off is switched on again on the way out.
    if (hideOccupant && root.gameObject().activeSelf()) {
      hiddenVisual_ = &root.gameObject();
      hiddenVisual_->SetActive(false);
    }
  }
  ShowOccupied(true);
  if (animator) {
    animator->Rebind();
    animator->SetInt("state", 1);
  }
  IntoAction.Invoke(actor);
  DispatchUnitEvent("OnInto", {static_cast<Unit_Base*>(actor), static_cast<Unit_Base*>(this)});
  Story_Base<>::Report(TriggerType::OnInto, occupyBiology_Ctrl.get(), this);
}

void EntranceUnit_Ctrl::ExitAnime() {
  BiologyUnit_Ctrl* actor = occupyBiology_Ctrl.get();
  if (!actor) return;
  // The key and the action set have to match those RebindAnime locked with, or the actor's lock
  // would not be the one released.
  actor->RemoveActionLock("Entrance", kEntranceLock);
  actor->RebindAnimator();
  ShowHiddenVisual();
  ShowOccupied(false);
  // source_Point is preferred as the way out, then target_Point; with neither, this step leaves
  // the actor's position alone.
  eng::Transform* out = source_Point ? source_Point.get() : target_Point.get();
  if (out) actor->transform().SetPosition(out->position());
  if (eng::Animator* anim = actor->animator()) anim->SetFloat("stateBlend", 0);
  actor->occupyEntrance_Ctrl = nullptr;
  if (animator) {
    animator->Rebind();
    animator->SetInt("state", 0);
  }
  outAction.Invoke(actor);
  DispatchUnitEvent("OnExit", {static_cast<Unit_Base*>(actor), static_cast<Unit_Base*>(this)});
  Story_Base<>::Report(TriggerType::OnExit, actor, this);
  // Cleared last, so outAction listeners, the unit event and the story can still read from the
  // entrance who is leaving.
  occupyBiology_Ctrl = nullptr;
}

// Changes no state of the entrance: the occupant's interaction is put to the story and, unless
// refused, reported to it. An empty entrance ignores the call.
void EntranceUnit_Ctrl::Interact() {
  BiologyUnit_Ctrl* actor = occupyBiology_Ctrl.get();
  if (!actor) return;
  if (!Allowed(Story_Base<>::AskBefore(TriggerType::OnInteract, actor, this))) return;
  Story_Base<>::Report(TriggerType::OnInteract, actor, this);
}

void EntranceUnit_Ctrl::PlayAudio(TriggerType triggerType) {
  if (!audioGroup.Contains(triggerType)) return;
  const TriggerAudioPack* pack = audioGroup.Item(triggerType);
  // The sound is placed at the destination when there is one, so a teleport is heard where the
  // actor arrives.
  eng::Vec3 at = target_Point ? target_Point->position() : transform().position();
  PlayPack(pack, at, pack ? pack->volume : 1, pack ? pack->pitch : 1);
}
