#include "game/chapters/house/HouseBodyTurn.h"

#include "engine/anim/Animator.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "game/world/BiologyUnit_Ctrl.h"

TAPES_DEFINE_COMPONENT(HouseBodyTurn)

void HouseBodyTurn::LateUpdate() {
  auto* actor = GetComponent<BiologyUnit_Ctrl>();
  if (!actor) return;
  int now = actor->direction();
  int before = facing_;
  facing_ = now;
  if (before == 0 || before == now) return;
  eng::Animator* anim = actor->animator();
  if (!anim || !anim->isActiveAndEnabled()) return;
  // Elsewhere (in bed, getting up, held) the trigger would wait and fire on the next stand.
  std::string state = anim->currentStateName();
  if (state != "Idle" && state != "Walk") return;
  anim->SetTrigger("turn");
  ++turns;
}
