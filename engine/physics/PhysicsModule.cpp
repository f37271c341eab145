/*
 * Mirrors the scene's Rigidbody2D, Collider2D and DistanceJoint2D components into a PhysicsWorld
 * and carries the results back. Components are kept in three lists, with slot_ as both the list
 * index and the mark of being registered. Registering creates nothing in the world: the next sync
 * does, going through bodies, then colliders, then joints. Later syncs compare each component with
 * the applied_ and built_ values and the transform version it last saw, and push only differences.
 * After a step, poses go back to the transforms before events are handed to components, so
 * handlers see the new positions.
 */
#include "engine/physics/PhysicsModule.h"

#include <cmath>
#include <string>

#include "engine/data/Log.h"
#include "engine/object/Handle.h"
#include "engine/object/Registry.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeColliders2D.h"

namespace eng {

namespace {

// Float noise from re-deriving poses each step must not rebuild shapes.
constexpr float kPoseEpsilon = 1e-5f;
// A kinematic body moved by its transform further than this in one step jumps instead of
// sweeping, so a teleport does not shove everything on the way.
constexpr float kMaxSweep = 0.5f;

// Heading of the transform's right axis in radians, within -pi to pi; a right axis of (0, 1) gives
// pi/2.
float AngleOf(const Transform& t) {
  Vec3 r = t.right();
  return std::atan2(r.y, r.x);
}

Vec2 Rotate(Vec2 v, float a) {
  float c = std::cos(a), s = std::sin(a);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

bool Near(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) <= kPoseEpsilon && std::fabs(a.y - b.y) <= kPoseEpsilon; }
bool Near(float a, float b) { return std::fabs(a - b) <= kPoseEpsilon; }
bool Near(Vec3 a, Vec3 b) { return Near(a.xy(), b.xy()); }
// Scaled flat on an axis: no shape can be built, and none is wanted.
bool Collapsed(Vec3 s) { return std::fabs(s.x) <= kPoseEpsilon || std::fabs(s.y) <= kPoseEpsilon; }

// Brings an angle difference to the short way round: 6.1 becomes about -0.18, so two headings on
// either side of the pi seam count as close.
float WrapAngle(float a) {
  while (a > kPi) a -= 2 * kPi;
  while (a < -kPi) a += 2 * kPi;
  return a;
}

BodyType ToWorld(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic: return BodyType::Dynamic;
    case RigidbodyType2D::Kinematic: return BodyType::Kinematic;
    case RigidbodyType2D::Static: return BodyType::Static;
  }
  return BodyType::Dynamic;
}

// Geometry only, compared exactly and before scale. It is kept apart from SameMaterial because a
// geometry change can be updated in place, while a material change makes SyncCollider rebuild the
// shape.
bool SameLocalShape(const ShapeDef& a, const ShapeDef& b) {
  return a.type == b.type && a.size == b.size && a.radius == b.radius && a.offset == b.offset && a.angle == b.angle &&
         a.capsuleDirection == b.capsuleDirection && a.points == b.points;
}

bool SameMaterial(const ShapeDef& a, const ShapeDef& b) {
  return a.isTrigger == b.isTrigger && a.friction == b.friction && a.restitution == b.restitution &&
         a.density == b.density;
}

// The material comes from the component's fields, overwriting whatever LocalShape() put there.
ShapeDef LocalWithMaterial(const Collider2D& c) {
  ShapeDef d = c.LocalShape();
  d.isTrigger = c.isTrigger;
  d.friction = c.friction;
  d.restitution = c.bounciness;
  d.density = c.density;
  return d;
}

// A layer outside 0..31 counts as layer 0, so 32 and -1 both land there.
int LayerOf(const SceneObject& o) { return o.layer() < 0 || o.layer() >= kPhysicsLayerCount ? 0 : o.layer(); }

// Splits the packed handle into its low and high 32 bits and looks it up. The result is null when
// the handle is null, no longer resolves, or belongs to a component that is not a collider. The
// void pointer has to pass through Component first, since dynamic_cast needs a class type to start
// from.
Collider2D* ResolveCollider(uint64_t userData) {
  HandleId id{uint32_t(userData & 0xFFFFFFFFu), uint32_t(userData >> 32)};
  if (!id) return nullptr;
  void* p = HandleTable::Resolve(id);
  return p ? dynamic_cast<Collider2D*>(static_cast<Component*>(p)) : nullptr;
}

// The objects told about a collider's pairs: its own, and its body's when that is a parent.
int Receivers(Collider2D& c, Rigidbody2D* body, SceneObject* out[2]) {
  out[0] = &c.gameObject();
  if (body && &body->gameObject() != out[0]) {
    out[1] = &body->gameObject();
    return 2;
  }
  return 1;
}

// Runs call on each active component of the objects that hear about self. Handlers may destroy or
// disable things, so objects, components and the other collider are held as Refs and resolved
// again right before use.
template <class F>
void Notify(const Ref<Collider2D>& self, const Ref<Collider2D>& other, F&& call) {
  Collider2D* s = self.get();
  if (!s) return;
  SceneObject* objects[2];
  int n = Receivers(*s, s->attachedRigidbody(), objects);
  std::vector<Ref<SceneObject>> targets(objects, objects + n);
  std::vector<Ref<Component>> comps;
  for (auto& target : targets) {
    SceneObject* o = target.get();
    if (!o || !o->activeInHierarchy() || o->isDestroyed()) continue;  // a doomed object hears nothing
    comps.clear();
    // Copied first, because a handler may add or remove components while this object is being
    // told. Components added meanwhile do not hear this event.
    for (const auto& c : o->components()) comps.emplace_back(c.get());
    for (auto& rc : comps) {
      Component* c = rc.get();
      if (!c || !c->isActiveAndEnabled() || c->isDestroyed()) continue;
      // Resolved for each call: once a handler has destroyed the other collider, the remaining
      // receivers are skipped.
      Collider2D* oc = other.get();
      if (!oc) return;
      call(*c, *oc);
    }
  }
}

// Walks from the collider's own object to the root and takes the first active body. A disabled
// body is passed over, so the collider then joins one further up, or gets null and becomes static.
Rigidbody2D* FindBodyFor(const Collider2D& c) {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (auto* rb = t->gameObject().GetComponent<Rigidbody2D>())
      if (rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

}  // namespace

// Constant-time removal: the last entry moves into the gap, so list order is not kept. Removing
// slot 1 of 4 puts the entry from slot 3 into slot 1. item.slot_ is cleared last because item may
// itself be the last entry.
template <class T>
void PhysicsModule::RemoveFromList(std::vector<T*>& list, T& item) {
  if (item.slot_ < 0 || item.slot_ >= int(list.size()) || list[size_t(item.slot_)] != &item) return;
  T* last = list.back();
  list[size_t(item.slot_)] = last;
  last->slot_ = item.slot_;
  list.pop_back();
  item.slot_ = -1;
}

PhysicsModule::PhysicsModule(Vec2 gravity) : world_(gravity) {}

// With slot_ at -1, a later Remove on any of these components returns at once.
PhysicsModule::~PhysicsModule() {
  // Components outliving the module must not reach back into it.
  for (auto* r : bodies_) r->slot_ = -1, r->body_ = {};
  for (auto* c : colliders_) c->slot_ = -1, c->shape_ = {}, c->ownBody_ = {}, c->body_ = nullptr;
  for (auto* j : joints_) j->slot_ = -1, j->joint_ = {};
}

// Add skips whatever already has a slot, so a component found here and also added by itself is
// listed once.
void PhysicsModule::OnAttach(Engine& e) {
  engine_ = &e;
  // Components already live when the module arrives.
  for (auto* r : e.FindObjectsOfType<Rigidbody2D>()) Add(*r);
  for (auto* c : e.FindObjectsOfType<Collider2D>()) Add(*c);
  for (auto* j : e.FindObjectsOfType<DistanceJoint2D>()) Add(*j);
}

void PhysicsModule::Add(Rigidbody2D& rb) {
  if (rb.slot_ >= 0) return;
  rb.slot_ = int(bodies_.size());
  bodies_.push_back(&rb);
}

void PhysicsModule::Remove(Rigidbody2D& rb) {
  if (rb.slot_ < 0) return;
  RemoveFromList(bodies_, rb);
  if (world_.IsValid(rb.body_)) {
    // Read before the body is destroyed; if the component is added again, SyncBody starts the new
    // body with this velocity.
    rb.pendingVelocity_ = world_.GetLinearVelocity(rb.body_);
    world_.DestroyBody(rb.body_);  // its shapes go with it; colliders rebind to what is left
  }
  rb.body_ = {};
  rb.sweeping_ = false;
  for (Collider2D* c : colliders_)
    if (c->body_ == &rb) {
      // The shape id died with the body, so it is only cleared. The collider stays listed, and the
      // next sync binds it to another body or to a static one of its own.
      c->shape_ = {};
      c->body_ = nullptr;
      c->needsBind_ = true;
    }
}

void PhysicsModule::Add(Collider2D& c) {
  if (c.slot_ >= 0) return;
  c.slot_ = int(colliders_.size());
  c.needsBind_ = true;
  colliders_.push_back(&c);
}

// Leaves needsBind_ set, so a collider that is added again starts from scratch.
void PhysicsModule::Remove(Collider2D& c) {
  if (c.slot_ < 0) return;
  RemoveFromList(colliders_, c);
  UnbindCollider(c);
}

void PhysicsModule::Add(DistanceJoint2D& j) {
  if (j.slot_ >= 0) return;
  j.slot_ = int(joints_.size());
  joints_.push_back(&j);
}

void PhysicsModule::Remove(DistanceJoint2D& j) {
  if (j.slot_ < 0) return;
  RemoveFromList(joints_, j);
  world_.DestroyJoint(j.joint_);
  j.joint_ = {};
}

// The second test matters when a collider has been rebuilt: only the shape it holds now leads back
// to it.
Collider2D* PhysicsModule::ColliderOf(ShapeId id) const {
  if (!world_.IsValid(id)) return nullptr;
  Collider2D* c = ResolveCollider(world_.GetShapeUserData(id));
  return c && c->shape_ == id ? c : nullptr;
}

// ---------------------------------------------------------------- sync

void PhysicsModule::SyncTransforms() {
  // The order matters: shapes attach to bodies, and joints need the bodies at both ends to exist.
  for (size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i], stepDt_);
  for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i]);
  for (size_t i = 0; i < joints_.size(); ++i) SyncJoint(*joints_[i]);
}

// Makes the body on the first call and pushes only changed fields afterwards. dt is above 0 only
// while a step is being prepared; with dt 0 a moved kinematic body jumps to its transform, as
// there is no step to sweep through.
void PhysicsModule::SyncBody(Rigidbody2D& rb, float dt) {
  Transform& t = rb.transform();
  if (!world_.IsValid(rb.body_)) {
    BodyDef d;
    d.type = ToWorld(rb.bodyType);
    d.position = t.position().xy();
    d.angle = AngleOf(t);
    d.gravityScale = rb.gravityScale;
    d.fixedRotation = rb.freezeRotation;
    d.linearDamping = rb.linearDrag;
    d.angularDamping = rb.angularDrag;
    d.enabled = rb.simulated;
    d.linearVelocity = rb.pendingVelocity_;
    // The component keeps angular velocity in degrees, the world in radians.
    d.angularVelocity = rb.pendingAngular_ * kDeg2Rad;
    d.userData = rb.handle().packed();
    rb.body_ = world_.CreateBody(d);
    // body_ stays null, so the next sync tries again.
    if (rb.body_.IsNull()) {
      Log::Warn("Rigidbody2D on " + rb.gameObject().path() + ": " + world_.LastError());
      return;
    }
    rb.appliedType_ = rb.bodyType;
    rb.appliedGravity_ = rb.gravityScale;
    rb.appliedFreeze_ = rb.freezeRotation;
    rb.appliedSimulated_ = rb.simulated;
    rb.appliedLinearDrag_ = rb.linearDrag;
    rb.appliedAngularDrag_ = rb.angularDrag;
    rb.syncedVersion_ = t.version();
    // Colliders below may sit on a static body of their own or on a body higher up; marking them
    // makes them choose again now that this one exists.
    for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>())
      if (c->slot_ >= 0) c->needsBind_ = true;
    return;
  }
  if (rb.bodyType != rb.appliedType_) {
    world_.SetBodyType(rb.body_, ToWorld(rb.bodyType));
    rb.appliedType_ = rb.bodyType;
  }
  if (rb.gravityScale != rb.appliedGravity_) {
    world_.SetGravityScale(rb.body_, rb.gravityScale);
    rb.appliedGravity_ = rb.gravityScale;
  }
  if (rb.freezeRotation != rb.appliedFreeze_) {
    world_.SetFixedRotation(rb.body_, rb.freezeRotation);
    rb.appliedFreeze_ = rb.freezeRotation;
  }
  if (rb.simulated != rb.appliedSimulated_) {
    world_.SetEnabled(rb.body_, rb.simulated);
    rb.appliedSimulated_ = rb.simulated;
  }
  if (rb.linearDrag != rb.appliedLinearDrag_ || rb.angularDrag != rb.appliedAngularDrag_) {
    // The world has no damping setter; rebuilding the body would drop its pairs, so drag is
    // read once, when the body is made.
    rb.appliedLinearDrag_ = rb.linearDrag;
    rb.appliedAngularDrag_ = rb.angularDrag;
  }
  // WriteBack stores the version after its own writes, so a difference here means something else
  // moved the transform.
  if (t.version() != rb.syncedVersion_) {
    Vec2 p = t.position().xy();
    float a = AngleOf(t);
    Vec2 cur = world_.GetPosition(rb.body_);
    // A short kinematic move becomes a velocity for the coming step. Only position is swept; a
    // changed angle is set at once.
    if (rb.bodyType == RigidbodyType2D::Kinematic && dt > 0 && (p - cur).Length() <= kMaxSweep) {
      if (!Near(WrapAngle(a - world_.GetAngle(rb.body_)), 0.0f)) world_.SetTransform(rb.body_, cur, a);
      rb.hasMoveTarget_ = true;
      rb.moveTarget_ = p;
    } else {
      world_.SetTransform(rb.body_, p, a);
    }
    rb.syncedVersion_ = t.version();
  }
  // A target waits here until a sync with dt above 0. Bodies that are not kinematic jump to it and
  // keep their angle.
  if (rb.hasMoveTarget_ && dt > 0) {
    rb.hasMoveTarget_ = false;
    if (rb.bodyType == RigidbodyType2D::Kinematic) {
      // Saved only when no sweep is under way, otherwise a second sync before WriteBack would save
      // the sweep's velocity as the body's own.
      if (!rb.sweeping_) rb.restoreVelocity_ = world_.GetLinearVelocity(rb.body_);
      // Covers the gap in exactly one step: 0.3 units at dt 0.02 gives 15 units per second.
      world_.SetLinearVelocity(rb.body_, (rb.moveTarget_ - world_.GetPosition(rb.body_)) / dt);
      rb.sweeping_ = true;
    } else {
      world_.SetTransform(rb.body_, rb.moveTarget_, world_.GetAngle(rb.body_));
    }
  }
}

// Expresses the collider's shape in its body's frame and returns whether the geometry differs from
// the last call. Layer and material changes are not part of the answer; SyncCollider looks at
// those itself.
bool PhysicsModule::BuildShapeDef(Collider2D& c, ShapeDef& def) {
  Transform& t = c.transform();
  ShapeDef local = LocalWithMaterial(c);
  Vec3 s = t.lossyScale();
  def = local.Scaled({s.x, s.y});
  Vec2 rel;
  float relAngle = 0;
  // On the body's own object, or on a static body made for this collider, the two frames coincide
  // and the relative pose stays zero.
  if (c.body_ && &c.body_->gameObject() != &c.gameObject()) {
    const Transform& bt = c.body_->transform();
    float ba = AngleOf(bt);
    // The world offset is turned back by the body's angle. With the body at (1, 1) turned 90
    // degrees and the collider at (3, 1), the offset (2, 0) becomes (0, -2).
    rel = Rotate(t.position().xy() - bt.position().xy(), -ba);
    relAngle = WrapAngle(AngleOf(t) - ba);
  }
  // Turn first, then shift: offset (1, 0) with a relative angle of 90 degrees and rel (0, 2) ends
  // at (0, 3).
  def.offset = Rotate(def.offset, relAngle) + rel;
  def.angle += relAngle;
  def.layer = LayerOf(c.gameObject());
  def.userData = c.handle().packed();
  def.enabled = true;
  // Has to come before the built values are overwritten below.
  bool changed = !SameLocalShape(local, c.builtLocal_) || !Near(s, c.builtScale_) || !Near(rel, c.builtRelPos_) ||
                 !Near(relAngle, c.builtRelAngle_);
  c.builtLocal_ = local;
  c.builtScale_ = s;
  c.builtRelPos_ = rel;
  c.builtRelAngle_ = relAngle;
  return changed;
}

// The validity checks cover shapes that already went away with their body.
void PhysicsModule::UnbindCollider(Collider2D& c) {
  if (world_.IsValid(c.shape_)) world_.DestroyShape(c.shape_);
  if (world_.IsValid(c.ownBody_)) world_.DestroyBody(c.ownBody_);
  c.shape_ = {};
  c.ownBody_ = {};
  c.body_ = nullptr;
  c.needsBind_ = true;
}

void PhysicsModule::BindCollider(Collider2D& c) {
  UnbindCollider(c);
  // Cleared after UnbindCollider, which sets it. If the shape cannot be built, the flag stays off
  // and SyncCollider waits for a relevant change instead of retrying on each sync.
  c.needsBind_ = false;
  Transform& t = c.transform();
  c.syncedVersion_ = t.version();
  c.body_ = FindBodyFor(c);
  // A body that is not in the world yet is made on demand; dt 0 keeps this from starting a sweep.
  if (c.body_ && !world_.IsValid(c.body_->body_)) SyncBody(*c.body_, 0);
  BodyId body;
  if (c.body_ && world_.IsValid(c.body_->body_)) {
    body = c.body_->body_;
  } else {
    // Must be null before BuildShapeDef, which would otherwise place the shape relative to a body
    // that does not carry it.
    c.body_ = nullptr;
    BodyDef d;
    d.type = BodyType::Static;
    d.position = t.position().xy();
    d.angle = AngleOf(t);
    d.userData = c.handle().packed();
    c.ownBody_ = world_.CreateBody(d);
    body = c.ownBody_;
  }
  ShapeDef def;
  BuildShapeDef(c, def);
  c.builtLayer_ = def.layer;
  c.shape_ = world_.AddShape(body, def);
  // An object flattened to nothing (a wave about to grow) has no shape yet; that is no fault.
  if (c.shape_.IsNull() && !Collapsed(c.builtScale_))
    Log::Warn(c.typeName() + " on " + c.gameObject().path() + ": " + world_.LastError());
}

// Picks the cheapest update that fits: a full rebind for a new body, a new material or a missing
// shape that may now be buildable; a layer change in place; or new geometry on the existing shape.
void PhysicsModule::SyncCollider(Collider2D& c) {
  Transform& t = c.transform();
  bool moved = t.version() != c.syncedVersion_;
  // A new parent may bring a different body.
  if (!c.needsBind_ && moved && FindBodyFor(c) != c.body_) c.needsBind_ = true;
  if (!c.needsBind_) {
    ShapeDef local = LocalWithMaterial(c);
    // A collider without a shape (too small when built) is built again once its size or scale changes.
    bool noShape = c.shape_.IsNull();
    if (!SameMaterial(local, c.builtLocal_) || (noShape && !SameLocalShape(local, c.builtLocal_)) ||
        (noShape && moved && !Near(t.lossyScale(), c.builtScale_)))
      c.needsBind_ = true;
    else if (!moved && !SameLocalShape(local, c.builtLocal_))
      moved = true;
  }
  if (c.needsBind_) {
    BindCollider(c);
    return;
  }
  int layer = LayerOf(c.gameObject());
  if (layer != c.builtLayer_) {
    world_.SetShapeLayer(c.shape_, layer);
    c.builtLayer_ = layer;
  }
  if (!moved) return;
  c.syncedVersion_ = t.version();
  // A static collider's own body follows its transform directly.
  if (world_.IsValid(c.ownBody_)) {
    Vec2 p = t.position().xy();
    float a = AngleOf(t);
    if (!Near(p, world_.GetPosition(c.ownBody_)) || !Near(WrapAngle(a - world_.GetAngle(c.ownBody_)), 0.0f))
      world_.SetTransform(c.ownBody_, p, a);
  }
  ShapeDef def;
  // A child carried along by its body gets a new transform version but keeps the same relative
  // pose, so BuildShapeDef returns false and the shape is left alone.
  if (BuildShapeDef(c, def) && !world_.UpdateShapeGeometry(c.shape_, def)) {
    // Keeping the old, larger geometry would touch what the object no longer covers: drop the shape
    // until the collider grows back.
    if (!Collapsed(c.builtScale_))
      Log::Warn(c.typeName() + " on " + c.gameObject().path() + ": " + world_.LastError());
    world_.DestroyShape(c.shape_);
    // A null shape_ puts the collider in the noShape state tested above, which rebinds it when its
    // size or scale changes.
    c.shape_ = {};
  }
}

// Keeps the joint only while the bodies it needs are in the world, and rebuilds it when a body, an
// anchor or the maxDistanceOnly mode changes.
void PhysicsModule::SyncJoint(DistanceJoint2D& j) {
  Rigidbody2D* a = j.GetComponent<Rigidbody2D>();
  Rigidbody2D* b = j.connectedBody.get();
  BodyId ba = a && a->slot_ >= 0 ? a->body_ : BodyId{};
  BodyId bb = b && b->slot_ >= 0 ? b->body_ : BodyId{};
  // Tells a joint with no connected body, which holds to a world point, from one whose connected
  // body is gone or not in the world. The second loses its joint instead of being pinned to the
  // world.
  bool wantsB = bool(j.connectedBody.id());
  if (!world_.IsValid(ba) || (wantsB && !world_.IsValid(bb))) {
    world_.DestroyJoint(j.joint_);
    j.joint_ = {};
    return;
  }
  // Body ids carry a generation, so a body destroyed and made again no longer matches and the
  // joint is rebuilt. A changed distance alone is applied to the existing joint.
  if (world_.IsValid(j.joint_) && ba == j.builtA_ && bb == j.builtB_ && j.anchor == j.builtAnchor_ &&
      j.connectedAnchor == j.builtConnectedAnchor_ && j.maxDistanceOnly == j.builtMaxOnly_) {
    if (j.distance >= 0 && j.distance != j.builtDistance_) {
      world_.SetDistance(j.joint_, j.distance);
      j.builtDistance_ = j.distance;
    }
    return;
  }
  world_.DestroyJoint(j.joint_);
  j.joint_ = world_.CreateDistanceJoint(ba, bb, j.anchor, j.connectedAnchor, j.distance, j.maxDistanceOnly);
  // With joint_ null, the next sync tries again.
  if (j.joint_.IsNull()) {
    Log::Warn("DistanceJoint2D on " + j.gameObject().path() + ": " + world_.LastError());
    return;
  }
  // Replaces the negative request with the measured length, for example -1 with anchors 3 apart
  // becomes 3. Later rebuilds then use that length instead of measuring again.
  if (j.distance < 0) j.distance = world_.GetDistance(j.joint_);
  j.builtA_ = ba;
  j.builtB_ = bb;
  j.builtDistance_ = j.distance;
  j.builtAnchor_ = j.anchor;
  j.builtConnectedAnchor_ = j.connectedAnchor;
  j.builtMaxOnly_ = j.maxDistanceOnly;
}

// ---------------------------------------------------------------- step

void PhysicsModule::FixedStep(float dt) {
  stepDt_ = dt;
  SyncTransforms();
  // Back to 0 before handlers run, so a query made from one of them does not start a sweep.
  stepDt_ = 0;
  world_.Step(dt);
  WriteBack();
  Deliver();
}

void PhysicsModule::WriteBack() {
  for (Rigidbody2D* rb : bodies_) {
    if (!world_.IsValid(rb->body_)) continue;
    Transform& t = rb->transform();
    // Ends the sweep: the body is put exactly on its target, whatever the step left over, and gets
    // back the velocity it had before.
    if (rb->sweeping_) {
      rb->sweeping_ = false;
      world_.SetTransform(rb->body_, rb->moveTarget_, world_.GetAngle(rb->body_));
      world_.SetLinearVelocity(rb->body_, rb->restoreVelocity_);
    }
    if (rb->bodyType == RigidbodyType2D::Static || !rb->simulated) continue;
    Vec2 p = world_.GetPosition(rb->body_);
    Vec3 cur = t.position();
    // Written only on a real difference, so a resting body does not raise its transform's version.
    // The world is flat, so the object's own z is kept.
    if (p.x != cur.x || p.y != cur.y) t.SetPosition({p.x, p.y, cur.z});
    if (!rb->freezeRotation) {
      float a = world_.GetAngle(rb->body_);
      float delta = WrapAngle(a - AngleOf(t));
      // Applies just the difference, about the world z axis and in degrees, so a tilt about other
      // axes survives.
      if (std::fabs(delta) > 1e-6f) t.SetRotation(Quat::AngleAxis(delta * kRad2Deg, {0, 0, 1}) * t.rotation());
    }
    // Without this, the next SyncBody would take these writes for a move made by the game.
    rb->syncedVersion_ = t.version();
  }
}

void PhysicsModule::Deliver() {
  const std::vector<TriggerEvent> triggers = world_.triggerEvents();
  const std::vector<ContactEvent> contacts = world_.contactEvents();
  for (const TriggerEvent& e : triggers) {
    Ref<Collider2D> a(ResolveCollider(e.userDataA)), b(ResolveCollider(e.userDataB));
    if (!a || !b) continue;  // one side is gone; there is nobody to name
    auto call = [&](Component& c, Collider2D& other) {
      switch (e.phase) {
        case ContactPhase::Enter: c.OnTriggerEnter2D(other); break;
        case ContactPhase::Stay: c.OnTriggerStay2D(other); break;
        case ContactPhase::Exit: c.OnTriggerExit2D(other); break;
      }
    };
    // Both sides hear the event. If a handler on the first destroys either collider, the second
    // call finds it gone and tells nobody.
    Notify(a, b, call);
    Notify(b, a, call);
  }
  for (const ContactEvent& e : contacts) {
    Ref<Collider2D> a(ResolveCollider(e.userDataA)), b(ResolveCollider(e.userDataB));
    if (!a || !b) continue;
    auto side = [&](const Ref<Collider2D>& self, const Ref<Collider2D>& other, Vec2 normal) {
      Notify(self, other, [&](Component& c, Collider2D& o) {
        Collision2D col;
        col.collider = &o;
        // Null when the other collider stands on a static body of its own.
        col.rigidbody = o.body_;
        col.gameObject = &o.gameObject();
        col.tag = o.gameObject().tag();
        col.normal = normal;
        col.point = e.point;
        switch (e.phase) {
          case ContactPhase::Enter: c.OnCollisionEnter2D(col); break;
          case ContactPhase::Stay: c.OnCollisionStay2D(col); break;
          case ContactPhase::Exit: c.OnCollisionExit2D(col); break;
        }
      });
    };
    // The event's normal runs from a to b, while a receiver expects it to point at itself. For a
    // box a resting on ground b it is (0, -1), so a is told (0, 1) and b is told (0, -1).
    side(a, b, -e.normal);
    side(b, a, e.normal);
  }
}

// A new physics component type needs its own entry here to be found by name.
void RegisterPhysicsTypes() {
  RegisterType<Rigidbody2D>();
  RegisterType<Collider2D>();
  RegisterType<BoxCollider2D>();
  RegisterType<CircleCollider2D>();
  RegisterType<CapsuleCollider2D>();
  RegisterType<PolygonCollider2D>();
  RegisterType<DistanceJoint2D>();
}

}  // namespace eng
