/*
 * Picks which unit on the floor looks wrong and puts it right again. The floor's RandomWeird
 * restores all units, then either leaves the floor normal or asks one unit to change itself; that
 * unit enters itself in the floor's weirdActiveUnits. It leaves the set when the player stays in
 * its trigger long enough or hits it with the woodSword. The choice depends on indexes and a
 * counter that outlive the floor object, so units are not repeated until the list is used up.
 */
#include "game/chapters/hospital/_1_FloorStory_FindWeird_0.h"

#include "engine/data/Random.h"
#include "game/core/EngineBound.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/chapters/hospital/Story_1_Manager.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/ItemUnit_Ctrl.h"
#include "game/world/Player_Ctrl.h"

TAPES_DEFINE_COMPONENT(_1_FloorStory_FindWeird_0)
TAPES_DEFINE_COMPONENT(_1_WeirdUnit_Ctrl)

namespace {
// used holds the indexes of weirdUnits already picked, so reordering that list changes what they
// mean. normal counts the normal floors drawn since the last pick.
struct FindWeirdStatics {
  std::set<int> used;
  int normal = 0;
};
// For the whole run of the game (one engine): they survive reloads of the chapter.
FindWeirdStatics& Statics() {
  static EngineBound<FindWeirdStatics> s;
  return s.get();
}
}  // namespace

std::set<int>& _1_FloorStory_FindWeird_0::usedWiredIndexs() { return Statics().used; }
int& _1_FloorStory_FindWeird_0::normalCount() { return Statics().normal; }

void _1_FloorStory_FindWeird_0::RandomWeird() {
  // Undoes the previous choice first, so at most one unit is changed after this call.
  for (auto& u : weirdUnits)
    if (u) u->Restore();
  eng::Random& random = engine().random();
  // About one draw in five leaves the floor normal, but at most twice before a pick: once the
  // count is 2 the second test fails and the code goes on to choose a unit.
  if (random.Range(0.0f, 10.0f) <= 2 && normalCount() < 2) {
    ++normalCount();
    return;
  }
  std::vector<int> candidates;
  for (int i = 0; i < static_cast<int>(weirdUnits.size()); ++i)
    if (!usedWiredIndexs().count(i)) candidates.push_back(i);
  if (candidates.empty()) {
    // When every index is used the list starts afresh, and this call leaves the floor normal. The
    // next pick can choose from all units.
    usedWiredIndexs().clear();
    return;
  }
  normalCount() = 0;
  int pick = candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))];
  usedWiredIndexs().insert(pick);
  if (_1_WeirdUnit_Ctrl* u = weirdUnits[static_cast<size_t>(pick)].get()) u->RandomWeird();
}

void _1_FloorStory_FindWeird_0::Update() {
  // The stored pointers are only compared, never followed, because the unit behind one may already
  // be destroyed.
  std::erase_if(weirdActiveUnits, [this](_1_WeirdUnit_Ctrl* u) {
    for (auto& w : weirdUnits)
      if (w.get() == u) return false;
    return true;  // a unit that is gone shows nothing
  });
  _activeWeirdCount = activeWeirdCount();
}

// ---- the candidate units

eng::SpriteRenderer* _1_WeirdUnit_Ctrl::renderer() { return gameObject().GetComponentInChildren<eng::SpriteRenderer>(true); }

// Applies the change for this unit's type. A Sprite unit without sprites or a renderer returns
// early and so is neither marked weird nor listed on the floor.
void _1_WeirdUnit_Ctrl::RandomWeird() {
  eng::SpriteRenderer* r = renderer();
  switch (weirdType) {
    case WeirdType::Sprite:
      if (sprites.empty() || !r) return;
      r->sprite = sprites[static_cast<size_t>(engine().random().Range(0, static_cast<int>(sprites.size())))];
      break;
    case WeirdType::FloorScreenNumber:
      if (_1_FloorStory_Base* f = _1_FloorStory_Base::instance()) f->SetFloorScreenNumber(-18);
      break;
    case WeirdType::Active:
      // isActive holds the normal state, so the oddity is its opposite, and restoring sets it back
      // directly.
      if (target) target->SetActive(!isActive);
      break;
    case WeirdType::Color:
      if (r) r->color = weirdColor;
      break;
  }
  isWeird = true;
  if (auto* floor = _1_FloorStory_FindWeird_0::main()) floor->weirdActiveUnits.insert(this);
}

void _1_WeirdUnit_Ctrl::Unlist() {
  if (auto* floor = _1_FloorStory_FindWeird_0::main()) floor->weirdActiveUnits.erase(this);
}

// Resets the unit at once without a fade. It does not test isWeird, so the floor can call it on
// every unit, changed or not.
void _1_WeirdUnit_Ctrl::Restore() {
  Unlist();
  eng::SpriteRenderer* r = renderer();
  switch (weirdType) {
    case WeirdType::Sprite:
      if (r && defaultSprite && r->sprite.asset != defaultSprite.asset) r->sprite = defaultSprite;
      break;
    case WeirdType::FloorScreenNumber:
      if (_1_FloorStory_Base* f = _1_FloorStory_Base::instance()) f->SetFloorScreenNumber();
      break;
    case WeirdType::Active:
      if (target) target->SetActive(isActive);
      break;
    case WeirdType::Color:
      if (r) r->color = defaultColor;
      break;
  }
  isWeird = false;
}

// Fades the oddity out: blend falls from 0.64 to 0 over kDissolveTime, so halfway it is 0.32, and
// the default material returns at the end. With colour set, the tint moves from weirdColor to
// defaultColor at the same pace; a sprite has already been exchanged by the caller.
void _1_WeirdUnit_Ctrl::Dissolve(bool colour) {
  eng::SpriteRenderer* r = renderer();
  Story_1_Manager* m = Story_1_Manager::main();
  IEPool_Manager* pool = IEPool_Manager::instance();
  if (!r || !pool) return;
  if (m) r->material = m->virtualMaterial;
  eng::Ref<eng::SpriteRenderer> rr(r);
  eng::Color from = weirdColor, to = defaultColor;
  eng::Ref<_1_WeirdUnit_Ctrl> self(this);
  pool->KeepTimeToDo(
      "", kDissolveTime, nullptr,
      [self, rr, colour, from, to](float remaining) {
        if (!self || !rr) return false;
        float p = eng::Clamp01(1 - remaining / kDissolveTime);
        rr->blend = 0.64f * (1 - p);
        if (colour)
          rr->color = {from.r + (to.r - from.r) * p, from.g + (to.g - from.g) * p, from.b + (to.b - from.b) * p,
                       from.a + (to.a - from.a) * p};
        return true;
      },
      [self, rr, colour, to] {
        if (!self || !rr) return;
        rr->blend = 0;
        if (colour) rr->color = to;
        if (Story_1_Manager* m = Story_1_Manager::main()) rr->material = m->defualtMaterial;
      });
}

void _1_WeirdUnit_Ctrl::RestorePerformance() {
  if (!isWeird) return;
  // Taken off the floor's set at once, so the unit stops counting as active before its fade has
  // finished.
  Unlist();
  eng::SpriteRenderer* r = renderer();
  switch (weirdType) {
    case WeirdType::Sprite:
      if (r && defaultSprite && r->sprite.asset != defaultSprite.asset) {
        r->sprite = defaultSprite;
        Dissolve(false);
      }
      break;
    case WeirdType::FloorScreenNumber:
      if (_1_FloorStory_Base* f = _1_FloorStory_Base::instance()) f->SetFloorScreenNumber();
      break;
    case WeirdType::Active:
      if (target) target->SetActive(isActive);
      break;
    case WeirdType::Color: Dissolve(true); break;
  }
  isWeird = false;
}

void _1_WeirdUnit_Ctrl::BeAttacked(Unit_Base* source) {
  if (source && source->unitType() == UnitType::Item && source->unitName == "woodSword") RestorePerformance();
}

bool _1_WeirdUnit_Ctrl::OnUnitTriggerEnter(Unit_Base* unit) {
  if (!Unit_Base::OnUnitTriggerEnter(unit)) return false;
  Player_Ctrl* p = Player_Ctrl::instance();
  // Looking means that the player's unit is inside the trigger; which way it faces is not checked.
  if (p && unit == static_cast<Unit_Base*>(p->targetBiology_Ctrl.get())) isLooking = true;
  return true;
}

void _1_WeirdUnit_Ctrl::OnUnitTriggerExit(Unit_Base* unit) {
  Unit_Base::OnUnitTriggerExit(unit);
  Player_Ctrl* p = Player_Ctrl::instance();
  if (p && unit == static_cast<Unit_Base*>(p->targetBiology_Ctrl.get())) {
    isLooking = false;
    // Leaving early loses the time gathered, so the wait must be completed in one stay.
    lookingTime = 0;
  }
}

void _1_WeirdUnit_Ctrl::Update() {
  if (!isLooking) return;
  lookingTime += engine().time().deltaTime;
  // Restore clears isWeird, so the effect plays once even though lookingTime keeps growing while
  // the player stays.
  if (lookingTime >= kLookTime && isWeird) {
    if (Story_1_Manager* m = Story_1_Manager::main()) m->WeirdRestoreEffectPerformance();
    Restore();
  }
}
