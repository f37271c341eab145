/*
 * Runs a totem from spawn to death. OnInto works as a toggle: the first call starts the work and
 * its progress popup, and a second call by the same actor leaves and cancels it. When the popup
 * reports the work done, Complete moves the actor out, notifies destroyedAction and starts the
 * death animation, whose end destroys the object.
 */
#include "game/chapters/nights/_2_Toten_Entrance_Ctrl.h"

#include <any>

#include "engine/anim/Animator.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "game/presentation/FrameAnimation_Ctrl.h"
#include "game/ui/UI_Manager.h"
#include "game/ui/UI_Popup_WorkProgress.h"
#include "game/world/BiologyUnit_Ctrl.h"

TAPES_DEFINE_COMPONENT(_2_Toten_Entrance_Ctrl)

void _2_Toten_Entrance_Ctrl::Init() {
  EntranceUnit_Ctrl::Init();
  FrameAnimation_Ctrl* anim = frameAnimation_Ctrl.get();
  if (!anim) return;
  eng::Ref<_2_Toten_Entrance_Ctrl> self(this);
  anim->AddEndFrameAction("Spawn", "End", [self] {
    if (self && self->frameAnimation_Ctrl) self->frameAnimation_Ctrl->Play("Alive", true);
  });
  anim->AddEndFrameAction("Death", "End", [self] {
    if (self) self->engine().Destroy(&self->gameObject());
  });
  anim->Play("Spawn", true);
}

void _2_Toten_Entrance_Ctrl::OnInto(BiologyUnit_Ctrl* actor, std::function<void()> action) {
  if (!actor) return;
  // A different actor arriving while the totem is occupied matches neither branch, so its action
  // is not called.
  if (!occupyBiology_Ctrl) {
    if (isDone || !locks.empty()) return;
    eng::Ref<_2_Toten_Entrance_Ctrl> self(this);
    std::function<void()> done = [self] {
      if (self) self->Complete();
    };
    if (UI_Manager* ui = UI_Manager::instance()) {
      eng::Vec3 p = transform().position();
      Objects args{kWorkTime, eng::Vec3{p.x, p.y + kPopupHeight, p.z}, done};
      workProgress_Popup = ui->OpenPopup<UI_Popup_WorkProgress>(false, &args);
    }
    if (frameAnimation_Ctrl) {
      eng::Transform& figure = frameAnimation_Ctrl->transform();
      eng::Vec3 s = figure.localScale();
      // Mirrors the figure by the actor's side: an actor to the right gives a negative x scale.
      // Taking the absolute value first keeps earlier flips from adding up.
      float side = actor->transform().position().x > transform().position().x ? -1.0f : 1.0f;
      figure.SetLocalScale({side * std::abs(s.x), s.y, s.z});
    }
    RebindAnime(actor);
    PlayAudio(TriggerType::OnInto);
    if (action) action();
  } else if (occupyBiology_Ctrl.get() == actor) {
    if (workProgress_Popup) workProgress_Popup->OnExit();
    workProgress_Popup.reset();
    ExitAnime();
    PlayAudio(TriggerType::OnExit);
    if (action) action();
  }
}

void _2_Toten_Entrance_Ctrl::Complete() {
  if (isDone) return;
  // Set before anything else, so a repeated completion returns early and nobody can enter during
  // the death animation.
  isDone = true;
  // Cleared before the actor leaves, so the leaving branch does not call OnExit on the popup that
  // has just finished.
  workProgress_Popup.reset();
  // Out first: the totem is never destroyed with the actor inside.
  if (BiologyUnit_Ctrl* occupant = occupyBiology_Ctrl.get()) OnInto(occupant);
  // Called before the death step, while the totem is still there for the callback to use.
  if (destroyedAction) destroyedAction(this);
  if (frameAnimation_Ctrl)
    frameAnimation_Ctrl->Play("Death", true);
  else
    engine().Destroy(&gameObject());
}
