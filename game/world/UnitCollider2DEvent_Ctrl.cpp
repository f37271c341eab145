/*
 * Contacts are filtered by unit before they reach the base relay, and each one passed on spends
 * from a single budget shared by entries and exits.
 */
#include "game/world/UnitCollider2DEvent_Ctrl.h"

#include <algorithm>

#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/Player_Ctrl.h"

TAPES_DEFINE_COMPONENT(UnitCollider2DEvent_Ctrl)

bool UnitCollider2DEvent_Ctrl::Admits(eng::Collider2D* c) const {
  if (!c || times == 0) return false;
  auto* unit = c->gameObject().GetComponent<Unit_Base>();
  if (!unit) return false;
  if (isPlayer) {
    Player_Ctrl* player = Player_Ctrl::instance();
    if (!player || player->targetBiology_Ctrl.get() != unit) return false;
  } else {
    bool listed = std::find(targetUnitTypes.begin(), targetUnitTypes.end(), unit->unitType()) != targetUnitTypes.end();
    // With an empty list, false here admits every kind and true admits none.
    if (listed != isMustOrIgnore) return false;
  }
  return std::find(ignoreUnitNames.begin(), ignoreUnitNames.end(), unit->unitName) == ignoreUnitNames.end();
}

void UnitCollider2DEvent_Ctrl::TriggerEnterEvent(eng::Collider2D* c) {
  // Only listeners authored in the scene count; code-added ones alone never open the relay.
  if (!Admits(c) || triggerEnterEvent.persistent.empty()) return;
  // Starting from -1 this moves to -2, away from 0, so negative budgets stay unlimited.
  --times;
  Collider2DEvent_Ctrl::TriggerEnterEvent(c);
}

void UnitCollider2DEvent_Ctrl::TriggerExitEvent(eng::Collider2D* c) {
  // Runs before the filter, so the record is cleared even when the exit itself is refused.
  if (c) entered.erase(c->handle().packed());
  if (!Admits(c) || triggerExitEvent.persistent.empty()) return;
  --times;
  Collider2DEvent_Ctrl::TriggerExitEvent(c);
}
