/*
 * Passes static queries and settings on to the current engine's physics module. Module() finds
 * that module and syncs it first, so a query sees objects moved or enabled since the last step.
 * Shape ids from the world become components through ColliderOf, and ids without a live collider
 * are dropped. The single-result forms run the full query and take its first entry.
 */
#include "engine/physics/Physics2D.h"

#include "engine/object/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsModule.h"

namespace eng {

PhysicsModule* Physics2D::Module() {
  Engine* e = Engine::Current();
  PhysicsModule* m = e ? e->module<PhysicsModule>() : nullptr;
  // This sync runs with stepDt_ at 0, so a kinematic body moved by its transform jumps to its new
  // pose here instead of sweeping there in the next step.
  if (m) m->SyncTransforms();
  return m;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  std::vector<RaycastHit2D> out;
  PhysicsModule* m = Module();
  if (!m) return out;
  // An infinite distance thus reaches the world as 1e6.
  if (distance > kInfinity) distance = kInfinity;
  for (const RayHit& h : m->world().RayCastAll(origin, direction, distance, layerMask)) {
    Collider2D* c = m->ColliderOf(h.shape);
    if (!c) continue;
    RaycastHit2D r;
    r.collider = c;
    r.rigidbody = c->attachedRigidbody();
    r.transform = &c->transform();
    r.point = h.point;
    r.normal = h.normal;
    r.distance = h.distance;
    r.fraction = h.fraction;
    out.push_back(r);
  }
  return out;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  auto hits = RaycastAll(origin, direction, distance, layerMask);
  // Relies on the list being nearest first; the empty hit tests false through operator bool.
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, uint32_t layerMask) {
  std::vector<Collider2D*> out;
  PhysicsModule* m = Module();
  if (!m) return out;
  for (ShapeId s : m->world().OverlapPointAll(point, layerMask))
    if (Collider2D* c = m->ColliderOf(s)) out.push_back(c);
  return out;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
  auto all = OverlapPointAll(point, layerMask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angle, uint32_t layerMask) {
  std::vector<Collider2D*> out;
  PhysicsModule* m = Module();
  if (!m) return out;
  // The world takes radians: 90 degrees goes in as about 1.571.
  for (ShapeId s : m->world().OverlapBox(center, size, angle * kDeg2Rad, layerMask))
    if (Collider2D* c = m->ColliderOf(s)) out.push_back(c);
  return out;
}

Collider2D* Physics2D::OverlapBox(Vec2 center, Vec2 size, float angle, uint32_t layerMask) {
  auto all = OverlapBoxAll(center, size, angle, layerMask);
  return all.empty() ? nullptr : all.front();
}

Vec2 Physics2D::gravity() {
  PhysicsModule* m = Module();
  return m ? m->world().GetGravity() : Vec2{};
}

void Physics2D::SetGravity(Vec2 g) {
  if (PhysicsModule* m = Module()) m->world().SetGravity(g);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (PhysicsModule* m = Module()) m->SetLayerCollision(a, b, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
  PhysicsModule* m = Module();
  // The module stores whether layers collide, hence the negation; without a module no pair counts
  // as ignored.
  return m ? !m->GetLayerCollision(a, b) : false;
}

}  // namespace eng
