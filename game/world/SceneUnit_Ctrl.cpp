/*
 * Room zones and floors push settings onto others at contact: a zone gives its camera limits and
 * switches objects when something tagged Player enters, a floor gives its step sounds to a walker
 * the base newly admits.
 */
#include "game/world/SceneUnit_Ctrl.h"

#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/Camera_Ctrl.h"

TAPES_DEFINE_COMPONENT(SceneUnit_Ctrl)
TAPES_DEFINE_COMPONENT(PlaneUnit_Ctrl)
TAPES_DEFINE_COMPONENT(ChildUnit_Ctrl)

void SceneUnit_Ctrl::OnTriggerEnter2D(eng::Collider2D& other) {
  Unit_Base::OnTriggerEnter2D(other);
  if (!other.gameObject().CompareTag("Player")) return;
  if (Camera_Ctrl* camera = Camera_Ctrl::instance()) {
    camera->limitCameraData_Ctrl = limitCameraData_Ctrl;
    // Exactly 3 away doesn't count; 3.1 does.
    if (eng::Vec3::Distance(camera->targetPos(), camera->transform().position()) > 3) camera->RePos();
  }
  for (auto& o : activeChilds)
    if (o) o->SetActive(true);
  for (auto& o : unactiveChilds)
    if (o) o->SetActive(false);
}

bool PlaneUnit_Ctrl::OnUnitTriggerEnter(Unit_Base* unit) {
  if (!Unit_Base::OnUnitTriggerEnter(unit)) return false;
  // A walker still listed as entered was turned back above, so its sounds are reassigned only
  // after an exit.
  if (auto* walker = dynamic_cast<BiologyUnit_Ctrl*>(unit)) walker->step_AudioGroup = step_AudioGroup;
  return false;
}
