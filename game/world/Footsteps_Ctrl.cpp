#include "game/world/Footsteps_Ctrl.h"

#include "engine/anim/Animator.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/presentation/Audio_Manager.h"
#include "game/world/BiologyUnit_Ctrl.h"

TAPES_DEFINE_COMPONENT(Footsteps_Ctrl)

namespace {
constexpr float kFeetAbove = 0.1f, kFloorReach = 0.25f;  // units: the cast starts above the feet, reaches below
}

uint64_t Footsteps_Ctrl::StreamSeed(uint64_t gameSeed, const std::string& actorName) {
  uint64_t h = 0xCBF29CE484222325ull;  // FNV-1a, so each actor's stream is its own whatever the load order
  for (unsigned char c : actorName) h = (h ^ c) * 0x100000001B3ull;
  return gameSeed ^ h ^ 0x53544550ull;
}

BiologyUnit_Ctrl* Footsteps_Ctrl::actor() const { return gameObject().GetComponentInParent<BiologyUnit_Ctrl>(true); }

void Footsteps_Ctrl::Awake() {
  BiologyUnit_Ctrl* a = actor();
  random_.Seed(StreamSeed(engine().config().seed, a ? a->gameObject().name() : gameObject().name()));
}

void Footsteps_Ctrl::Start() {
  BiologyUnit_Ctrl* a = actor();
  timed_ =
      a && !a->GetComponent<eng::Animator>() && a->gameObject().GetComponentsInChildren<eng::Animator>(true).empty();
}

void Footsteps_Ctrl::Update() {
  BiologyUnit_Ctrl* a = timed_ ? actor() : nullptr;
  if (!a || !a->isMove() || interval <= 0) {
    timer_ = 0;
    return;
  }
  timer_ += engine().time().deltaTime;
  if (timer_ >= interval) {
    timer_ -= interval;
    OnStep();
  }
}

bool Footsteps_Ctrl::OnFloor() const {
  BiologyUnit_Ctrl* a = actor();
  if (!a) return false;
  if (a->isGround) return true;
  eng::Rigidbody2D* body = a->rigidbody();
  if (!body || body->bodyType != eng::RigidbodyType2D::Kinematic) return false;
  // Asked of the world as the last physics step left it: a query through Physics2D would bring the bodies up to
  // date mid-frame, and a footstep must not move anything.
  const eng::PhysicsModule* physics = engine().module<eng::PhysicsModule>();
  if (!physics) return false;
  eng::Vec3 feet = a->transform().position();
  for (const eng::RayHit& hit : physics->world().RayCastAll({feet.x, feet.y + kFeetAbove}, {0, -1},
                                                            kFeetAbove + kFloorReach, eng::kAllLayers, false)) {
    eng::Collider2D* c = physics->ColliderOf(hit.shape);
    if (c && c->gameObject().CompareTag("Ground")) return true;
  }
  return false;
}

void Footsteps_Ctrl::OnStep() {
  if (!isActiveAndEnabled()) return;
  BiologyUnit_Ctrl* a = actor();
  if (!a || !OnFloor()) return;
  AudioGroupData_Scriptable* group = a->step_AudioGroup.get();
  if (!group || group->Count() == 0) return;
  int pick = random_.Range(0, group->Count());
  ++steps;
  // A step too far away to be heard is not played at all, so it holds no source and no replay guard.
  if (eng::Transform* listener = a->stepListener()) {
    if (Audio_Manager::DistanceFactor((listener->position() - a->transform().position()).Length()) <= 0) return;
  }
  a->PlayStep(group->Item(pick));
}
