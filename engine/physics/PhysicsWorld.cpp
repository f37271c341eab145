/*
 * Wraps a Box2D world behind generation-checked ids and turns its per-fixture callbacks into
 * events and answers per shape. Slot tables hold the bodies, shapes and joints, and fixtures and
 * joints carry their slot index back in Box2D user data. A shape may consist of several convex
 * fixtures, so contacts are counted and query results merged by shape. Step simulates, settles the
 * contact records, then runs a separate overlap pass for triggers. Destruction goes through Box2D
 * first, because its callbacks still read the slots that are released afterwards.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "engine/physics/ShapeGeometry.h"

namespace eng {

namespace {

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

b2BodyType ToB2(BodyType t) {
  switch (t) {
    case BodyType::Static: return b2_staticBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Dynamic: return b2_dynamicBody;
  }
  // A value outside the enum becomes a static body, which the simulation does not move.
  return b2_staticBody;
}

BodyType FromB2(b2BodyType t) {
  switch (t) {
    case b2_staticBody: return BodyType::Static;
    case b2_kinematicBody: return BodyType::Kinematic;
    case b2_dynamicBody: return BodyType::Dynamic;
  }
  return BodyType::Static;
}

// Box2D pads polygons with a thin skin; without it, shapes 2 cm apart would count as overlapping.
void SetProxy(b2DistanceProxy& proxy, const b2Shape* shape) {
  proxy.Set(shape, 0);
  if (shape->GetType() == b2Shape::e_polygon) proxy.m_radius = 0;
}

// Exact overlap test through the gap between two shapes. Circles count with their radius: radii
// 0.5 and 0.5 with centres 1.2 apart leave 0.2, so no overlap; at 0.9 the distance is 0. Each
// fixture here is one circle or one convex polygon, so the single proxy covers the whole shape.
bool ShapesOverlap(const b2Shape* a, const b2Transform& xa, const b2Shape* b, const b2Transform& xb) {
  b2DistanceInput in;
  SetProxy(in.proxyA, a);
  SetProxy(in.proxyB, b);
  in.transformA = xa;
  in.transformB = xb;
  in.useRadii = true;
  b2SimplexCache cache;
  // A zero count tells b2Distance to start fresh instead of reading the cache, which is otherwise
  // uninitialised.
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  // Touching shapes can yield a tiny positive distance from rounding, so a small tolerance stands
  // in for zero.
  return out.distance < 10.0f * b2_epsilon;
}

// A pair of shapes in a fixed order: lower slot index first.
struct PairKey {
  ShapeId a, b;
  bool operator==(const PairKey&) const = default;
  // Slot indices are compared before generations, so the order of events follows the slots.
  // Generations still take part: when a slot is reused, the old pair and the new one are different
  // keys and do not merge.
  bool operator<(const PairKey& o) const {
    if (a.index != o.a.index) return a.index < o.a.index;
    if (b.index != o.b.index) return b.index < o.b.index;
    if (a.generation != o.a.generation) return a.generation < o.a.generation;
    return b.generation < o.b.generation;
  }
};

// The two ids are mixed differently, so the result depends on their order. MakeKey fixes that
// order, and the same two shapes hash alike whichever one Box2D names first.
struct PairKeyHash {
  size_t operator()(const PairKey& k) const noexcept {
    uint64_t h = k.a.Packed() * 0x9E3779B97F4A7C15ull;
    h ^= k.b.Packed() + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
    return size_t(h);
  }
};

// Sets flipped when the arguments were swapped, which tells the caller that a direction from x to
// y must be negated. Slots 7 and 3 give the key {3, 7} with flipped true.
PairKey MakeKey(ShapeId x, ShapeId y, bool* flipped = nullptr) {
  bool f = y.index < x.index;
  if (flipped) *flipped = f;
  return f ? PairKey{y, x} : PairKey{x, y};
}

struct BodySlot {
  b2Body* body = nullptr;
  // Starts at 1 because generation 0 is the null id.
  uint32_t generation = 1;
  bool alive = false;
  uint64_t userData = 0;
  // Slot indices of the shapes on this body in the order they were added, disabled ones included.
  std::vector<uint32_t> shapes;
};

struct ShapeSlot {
  uint32_t generation = 1;
  bool alive = false;
  // Slot index of the owner. It needs no generation, since DestroyBody releases the shapes
  // together with their body.
  uint32_t body = 0;
  ShapeDef def;  // kept to rebuild fixtures on enable, layer or geometry change
  // One per convex piece. Empty while the shape is disabled; the slot, its id and def stay.
  std::vector<b2Fixture*> fixtures;
};

struct JointSlot {
  b2DistanceJoint* joint = nullptr;
  uint32_t generation = 1;
  bool alive = false;
  // Kept so that SetDistance knows whether to move the lower limit along with the upper one.
  bool maxDistanceOnly = false;
};

struct TriggerPair {
  PairKey key;
  // Copied when the pair is found, so an Exit can still report it after a shape's slot was
  // released.
  uint64_t userA = 0, userB = 0;
};

struct ContactRecord {
  int count = 0;  // touching piece contacts between the two shapes
  bool touchingLastStep = false;
  bool enteredThisStep = false;
  Vec2 normal, point;  // normal from key.a to key.b
  uint64_t userA = 0, userB = 0;
};

// Takes the most recently freed slot or appends a new one. Appending may move the whole vector, so
// pointers and references to slots of that table must be fetched after this call.
template <typename Slot>
uint32_t Allocate(std::vector<Slot>& slots, std::vector<uint32_t>& freeList) {
  if (!freeList.empty()) {
    uint32_t i = freeList.back();
    freeList.pop_back();
    return i;
  }
  slots.emplace_back();
  return uint32_t(slots.size() - 1);
}

template <typename Slot>
void Release(std::vector<Slot>& slots, std::vector<uint32_t>& freeList, uint32_t i) {
  Slot& s = slots[i];
  uint32_t gen = s.generation + 1;
  s = Slot{};
  // The new generation outlives the reset and makes old ids stale: after slot 5 with generation 1
  // is released, {5, 1} no longer matches generation 2. A counter that wraps to 0 skips to 1,
  // because 0 would read as null.
  s.generation = gen == 0 ? 1 : gen;
  freeList.push_back(i);
}

// The offset of one is needed because a Box2D fixture's user data defaults to 0, which would
// otherwise look like slot 0.
constexpr uintptr_t kNoShape = 0;  // fixture user data holds slot index + 1

}  // namespace

// Registers its own address with the Box2D world, so it must stay where it was built. PhysicsWorld
// therefore keeps it on the heap and moves only the pointer.
struct PhysicsWorld::Impl : public b2ContactListener, public b2ContactFilter {
  b2World world;
  b2Body* ground = nullptr;  // anchor for joints fixed to the world
  std::vector<BodySlot> bodies;
  std::vector<ShapeSlot> shapes;
  std::vector<JointSlot> joints;
  std::vector<uint32_t> freeBodies, freeShapes, freeJoints;
  // Bit b of layerMask[a] says whether layers a and b collide. The table is symmetric, so one
  // lookup in either direction is enough.
  uint32_t layerMask[kPhysicsLayerCount];
  std::vector<TriggerPair> triggerPairs;  // sorted by key, as of the last step
  std::vector<TriggerPair> scratchPairs;
  // Outlives single steps: a record stays until FinishContacts sees that its last piece contact is
  // gone.
  std::unordered_map<PairKey, ContactRecord, PairKeyHash> contacts;
  std::vector<TriggerEvent> triggerEvents;
  std::vector<ContactEvent> contactEvents;
  std::string lastError;

  explicit Impl(Vec2 gravity) : world(ToB2(gravity)) {
    std::fill(std::begin(layerMask), std::end(layerMask), kAllLayers);
    world.SetContactListener(this);
    world.SetContactFilter(this);
  }
  // The world is the first member and so is destroyed last, after the tables that the callbacks
  // read. They are detached before that happens.
  ~Impl() override {
    world.SetContactListener(nullptr);
    world.SetContactFilter(nullptr);
  }

  // Returns null for a null, out-of-range, released or stale id. The pointer holds only until the
  // next Allocate on the same table, which applies to Shape and Joint as well.
  BodySlot* Body(BodyId id) {
    if (id.IsNull() || id.index >= bodies.size()) return nullptr;
    BodySlot& s = bodies[id.index];
    return s.alive && s.generation == id.generation ? &s : nullptr;
  }
  const BodySlot* Body(BodyId id) const { return const_cast<Impl*>(this)->Body(id); }
  ShapeSlot* Shape(ShapeId id) {
    if (id.IsNull() || id.index >= shapes.size()) return nullptr;
    ShapeSlot& s = shapes[id.index];
    return s.alive && s.generation == id.generation ? &s : nullptr;
  }
  const ShapeSlot* Shape(ShapeId id) const { return const_cast<Impl*>(this)->Shape(id); }
  JointSlot* Joint(JointId id) {
    if (id.IsNull() || id.index >= joints.size()) return nullptr;
    JointSlot& s = joints[id.index];
    return s.alive && s.generation == id.generation ? &s : nullptr;
  }
  const JointSlot* Joint(JointId id) const { return const_cast<Impl*>(this)->Joint(id); }

  ShapeId IdOfShape(uint32_t index) const { return {index, shapes[index].generation}; }

  // Box2D only offers the user data through a non-const accessor.
  static uintptr_t Tag(const b2Fixture* f) { return const_cast<b2Fixture*>(f)->GetUserData().pointer; }
  // Meaningful only when IsOurs is true; a tag of 0 would wrap round to the largest index.
  uint32_t ShapeIndexOf(const b2Fixture* f) const { return uint32_t(Tag(f) - 1); }
  bool IsOurs(const b2Fixture* f) const { return Tag(f) != kNoShape; }

  // Layers go beyond Box2D's 16 filter bits, so solid pairs are filtered here; triggers
  // never make Box2D contacts, our own pass handles them.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    if (a->IsSensor() || b->IsSensor() || !IsOurs(a) || !IsOurs(b)) return false;
    return LayersCollide(shapes[ShapeIndexOf(a)].def.layer, shapes[ShapeIndexOf(b)].def.layer);
  }

  // Must run while the shape slot is still alive: Box2D ends the contacts of each fixture from
  // inside DestroyFixture, and EndContact looks up the slot and its generation to find the record.
  void DestroyFixtures(ShapeSlot& s) {
    b2Body* body = bodies[s.body].body;
    for (b2Fixture* f : s.fixtures) body->DestroyFixture(f);
    s.fixtures.clear();
  }

  // Expects the shape to have no fixtures yet. All pieces share the same tag and surface values,
  // so callbacks trace any of them to one shape.
  bool MakeFixtures(uint32_t shapeIndex, const std::vector<physics_detail::ConvexPiece>& pieces) {
    ShapeSlot& s = shapes[shapeIndex];
    b2Body* body = bodies[s.body].body;
    for (const auto& piece : pieces) {
      b2CircleShape circle;
      b2PolygonShape poly;
      b2FixtureDef fd;
      if (piece.isCircle) {
        circle.m_p = ToB2(piece.center);
        circle.m_radius = piece.radius;
        fd.shape = &circle;
      } else {
        // The array is large enough because Pieces passes the same vertex limit when the geometry
        // is split.
        b2Vec2 pts[b2_maxPolygonVertices];
        for (size_t i = 0; i < piece.points.size(); ++i) pts[i] = ToB2(piece.points[i]);
        poly.Set(pts, int32(piece.points.size()));
        fd.shape = &poly;
      }
      fd.friction = s.def.friction;
      fd.restitution = s.def.restitution;
      fd.density = s.def.density;
      fd.isSensor = s.def.isTrigger;
      fd.userData.pointer = uintptr_t(shapeIndex) + 1;
      // Box2D clones the shape it is given, so the locals may go out of scope here.
      s.fixtures.push_back(body->CreateFixture(&fd));
    }
    return !s.fixtures.empty();
  }

  bool Pieces(const ShapeDef& def, std::vector<physics_detail::ConvexPiece>& pieces) {
    return physics_detail::BuildShapePieces(def, b2_maxPolygonVertices, b2_linearSlop, pieces, lastError);
  }

  void RebuildFixtures(uint32_t shapeIndex) {
    ShapeSlot& s = shapes[shapeIndex];
    DestroyFixtures(s);
    if (!s.def.enabled) return;
    std::vector<physics_detail::ConvexPiece> pieces;
    if (Pieces(s.def, pieces)) MakeFixtures(shapeIndex, pieces);
  }

  // Both layers must be within 0..31: one indexes the mask table and the other is a shift in a
  // 32-bit word. AddShape and the layer setters keep to that range.
  bool LayersCollide(int a, int b) const { return (layerMask[a] >> b) & 1u; }

  // True when the shape takes part in the world. The body check matters because a disabled body
  // keeps its fixtures while Box2D drops their broad-phase proxies, and GetAABB needs a proxy.
  bool Active(const ShapeSlot& s) const {
    return s.alive && !s.fixtures.empty() && bodies[s.body].body->IsEnabled();
  }

  // ---- contact listener: counts piece contacts per shape pair ----

  bool ShouldReport(b2Contact* c) const {
    return IsOurs(c->GetFixtureA()) && IsOurs(c->GetFixtureB()) && !c->GetFixtureA()->IsSensor() &&
           !c->GetFixtureB()->IsSensor();
  }

  // Averages the manifold points in world space; with none, the point is the origin. Box2D's
  // normal runs from fixture A to fixture B, so it is negated when the key has them the other way
  // round.
  void ReadManifold(b2Contact* c, bool flipped, Vec2& normal, Vec2& point) const {
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    int n = c->GetManifold()->pointCount;
    Vec2 p;
    for (int i = 0; i < n; ++i) p += FromB2(wm.points[i]);
    point = n > 0 ? p / float(n) : Vec2{};
    normal = FromB2(wm.normal) * (flipped ? -1.0f : 1.0f);
  }

  void BeginContact(b2Contact* c) override {
    if (!ShouldReport(c)) return;
    uint32_t ia = ShapeIndexOf(c->GetFixtureA()), ib = ShapeIndexOf(c->GetFixtureB());
    bool flipped = false;
    PairKey key = MakeKey(IdOfShape(ia), IdOfShape(ib), &flipped);
    ContactRecord& r = contacts[key];
    r.userA = shapes[key.a.index].def.userData;
    r.userB = shapes[key.b.index].def.userData;
    ReadManifold(c, flipped, r.normal, r.point);
    // Only the first touching piece reports Enter. If a shape of two triangles lands on a floor,
    // the count goes to 1 with an event and then to 2 without one. The flags also suppress an
    // Enter when the count drops to 0 and rises again within a step, as when sliding from one
    // triangle to the other.
    if (++r.count == 1 && !r.touchingLastStep && !r.enteredThisStep) {
      r.enteredThisStep = true;
      contactEvents.push_back({key.a, key.b, ContactPhase::Enter, r.normal, r.point, r.userA, r.userB});
    }
  }

  void EndContact(b2Contact* c) override {
    if (!ShouldReport(c)) return;
    PairKey key = MakeKey(IdOfShape(ShapeIndexOf(c->GetFixtureA())), IdOfShape(ShapeIndexOf(c->GetFixtureB())));
    auto it = contacts.find(key);
    // The record is kept at zero rather than erased, since another piece may begin touching before
    // the step is over. FinishContacts decides whether this was really an Exit, also for contacts
    // ended between steps by destroying or disabling something.
    if (it != contacts.end() && it->second.count > 0) --it->second.count;
  }

  // Runs once after the simulation. It refreshes normals and points from the contacts that still
  // touch, then gives each record its Stay or Exit and prepares its flags for the next step.
  void FinishContacts() {
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
      if (!c->IsTouching() || !ShouldReport(c)) continue;
      bool flipped = false;
      PairKey key = MakeKey(IdOfShape(ShapeIndexOf(c->GetFixtureA())), IdOfShape(ShapeIndexOf(c->GetFixtureB())),
                            &flipped);
      auto it = contacts.find(key);
      if (it != contacts.end()) ReadManifold(c, flipped, it->second.normal, it->second.point);
    }
    std::vector<std::pair<PairKey, ContactEvent>> late;
    for (auto it = contacts.begin(); it != contacts.end();) {
      ContactRecord& r = it->second;
      const PairKey& k = it->first;
      if (r.count <= 0) {
        // A pair that began and ended within one step gets both events. Its Enter was pushed
        // during the simulation and this Exit is appended later, so they come in that order.
        if (r.touchingLastStep || r.enteredThisStep)
          late.push_back({k, {k.a, k.b, ContactPhase::Exit, r.normal, r.point, r.userA, r.userB}});
        it = contacts.erase(it);
        continue;
      }
      // The step that reported Enter does not add a Stay; that starts with the following step.
      if (r.touchingLastStep && !r.enteredThisStep)
        late.push_back({k, {k.a, k.b, ContactPhase::Stay, r.normal, r.point, r.userA, r.userB}});
      r.touchingLastStep = true;
      r.enteredThisStep = false;
      ++it;
    }
    // Hash order is not stable across library versions; sort for repeatable runs.
    std::sort(late.begin(), late.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& e : late) contactEvents.push_back(e.second);
  }

  // ---- trigger pass ----

  struct TriggerQuery : b2QueryCallback {
    Impl* impl = nullptr;
    uint32_t self = 0;
    const b2Fixture* fixture = nullptr;
    b2AABB aabb;
    bool ReportFixture(b2Fixture* other) override {
      if (!impl->IsOurs(other)) return true;
      uint32_t oi = impl->ShapeIndexOf(other);
      if (oi == self) return true;
      const ShapeSlot& me = impl->shapes[self];
      const ShapeSlot& them = impl->shapes[oi];
      // Shapes of one body do not trigger each other.
      if (them.body == me.body) return true;
      if (them.def.isTrigger && oi < self) return true;  // that trigger's own query finds this pair
      if (!impl->LayersCollide(me.def.layer, them.def.layer)) return true;
      // The broad phase works with enlarged boxes, so this cheap test on the fixture's own box
      // drops many candidates before the costly distance test.
      if (!b2TestOverlap(aabb, other->GetAABB(0))) return true;
      if (!ShapesOverlap(fixture->GetShape(), fixture->GetBody()->GetTransform(), other->GetShape(),
                         other->GetBody()->GetTransform()))
        return true;
      PairKey key = MakeKey(impl->IdOfShape(self), impl->IdOfShape(oi));
      impl->scratchPairs.push_back({key, impl->shapes[key.a.index].def.userData, impl->shapes[key.b.index].def.userData});
      return true;
    }
  };

  // Finds all current trigger overlaps from scratch and compares them with those of the previous
  // pass. Box2D makes no contacts between two static bodies, but this pass asks the broad phase
  // directly, so triggers on static bodies work too.
  void FindTriggerPairs() {
    scratchPairs.clear();
    TriggerQuery q;
    q.impl = this;
    for (uint32_t i = 0; i < shapes.size(); ++i) {
      const ShapeSlot& s = shapes[i];
      if (!s.def.isTrigger || !Active(s)) continue;
      q.self = i;
      for (const b2Fixture* f : s.fixtures) {
        q.fixture = f;
        q.aabb = f->GetAABB(0);
        world.QueryAABB(&q, q.aabb);
      }
    }
    std::sort(scratchPairs.begin(), scratchPairs.end(),
              [](const TriggerPair& x, const TriggerPair& y) { return x.key < y.key; });
    // Shapes with several pieces can yield the same pair more than once. Sorting has put the
    // copies side by side, and the merge below relies on both lists being sorted and unique.
    scratchPairs.erase(std::unique(scratchPairs.begin(), scratchPairs.end(),
                                   [](const TriggerPair& x, const TriggerPair& y) { return x.key == y.key; }),
                       scratchPairs.end());

    // Merge the sorted old and new sets.
    size_t i = 0, j = 0;
    const auto& oldP = triggerPairs;
    const auto& newP = scratchPairs;
    while (i < oldP.size() || j < newP.size()) {
      // With old pairs {A, B} and new pairs {B, C}, A comes first and exists only in the old list,
      // so it gets Exit; B is in both and gets Stay; C is left over in the new list and gets
      // Enter.
      if (j == newP.size() || (i < oldP.size() && oldP[i].key < newP[j].key)) {
        const TriggerPair& p = oldP[i++];
        triggerEvents.push_back({p.key.a, p.key.b, ContactPhase::Exit, p.userA, p.userB});
      } else if (i == oldP.size() || newP[j].key < oldP[i].key) {
        const TriggerPair& p = newP[j++];
        triggerEvents.push_back({p.key.a, p.key.b, ContactPhase::Enter, p.userA, p.userB});
      } else {
        const TriggerPair& p = newP[j++];
        ++i;
        triggerEvents.push_back({p.key.a, p.key.b, ContactPhase::Stay, p.userA, p.userB});
      }
    }
    // The new set becomes the reference for the next pass, and the old buffer is reused as scratch
    // space.
    triggerPairs.swap(scratchPairs);
  }

  // ---- queries ----

  bool Passes(const ShapeSlot& s, uint32_t mask, bool includeTriggers) const {
    return ((mask >> s.def.layer) & 1u) && (includeTriggers || !s.def.isTrigger);
  }

  // Visits candidates only: the broad phase reports enlarged boxes, so fn must do the exact test
  // itself. It may see one shape several times, once per piece. Pass a temporary lambda; a named
  // one would make Fn a reference type, to which Cb cannot hold a pointer.
  template <typename Fn>
  void ForEachFixtureIn(const b2AABB& box, Fn&& fn) const {
    struct Cb : b2QueryCallback {
      Fn* fn;
      const Impl* impl;
      bool ReportFixture(b2Fixture* f) override {
        if (impl->IsOurs(f)) (*fn)(f);
        return true;
      }
    } cb;
    cb.fn = &fn;
    cb.impl = this;
    world.QueryAABB(&cb, box);
  }

  std::vector<uint32_t> ShapesAtPoint(Vec2 p, uint32_t mask, bool includeTriggers) const {
    std::vector<uint32_t> out;
    b2AABB box;
    box.lowerBound = ToB2(p) - b2Vec2(b2_epsilon, b2_epsilon);
    box.upperBound = ToB2(p) + b2Vec2(b2_epsilon, b2_epsilon);
    ForEachFixtureIn(box, [&](b2Fixture* f) {
      uint32_t si = ShapeIndexOf(f);
      if (Passes(shapes[si], mask, includeTriggers) && f->TestPoint(ToB2(p))) out.push_back(si);
    });
    // Removes repeats from shapes whose pieces share an edge through p, and gives callers a fixed
    // order by slot index.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  }
};

// ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Vec2 gravity) : impl_(std::make_unique<Impl>(gravity)) {}
// Defined here because destroying or replacing the Impl needs its complete type. A moved-from
// world has no Impl and may only be destroyed or assigned to.
PhysicsWorld::~PhysicsWorld() = default;
PhysicsWorld::PhysicsWorld(PhysicsWorld&&) noexcept = default;
PhysicsWorld& PhysicsWorld::operator=(PhysicsWorld&&) noexcept = default;

void PhysicsWorld::SetGravity(Vec2 g) { impl_->world.SetGravity(ToB2(g)); }
Vec2 PhysicsWorld::GetGravity() const { return FromB2(impl_->world.GetGravity()); }

void PhysicsWorld::Step(float dt, int velocityIterations, int positionIterations) {
  impl_->triggerEvents.clear();
  impl_->contactEvents.clear();
  // A zero, negative or non-finite dt skips the simulation, but both event passes still run.
  // Overlaps caused by SetTransform and Exits caused by destruction are therefore reported even
  // then.
  if (dt > 0 && std::isfinite(dt)) impl_->world.Step(dt, velocityIterations, positionIterations);
  impl_->FinishContacts();
  impl_->FindTriggerPairs();
}

// The vector is refilled by each Step, so entries and iterators taken from it do not outlast the
// next one.
const std::vector<TriggerEvent>& PhysicsWorld::triggerEvents() const { return impl_->triggerEvents; }
const std::vector<ContactEvent>& PhysicsWorld::contactEvents() const { return impl_->contactEvents; }
const std::string& PhysicsWorld::LastError() const { return impl_->lastError; }

// ---- bodies ----

BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
  if (!Finite(def.position) || !std::isfinite(def.angle) || !Finite(def.linearVelocity) ||
      !std::isfinite(def.angularVelocity) || !std::isfinite(def.gravityScale)) {
    impl_->lastError = "body definition has a non-finite value";
    return {};
  }
  b2BodyDef bd;
  bd.type = ToB2(def.type);
  bd.position = ToB2(def.position);
  bd.angle = def.angle;
  bd.linearVelocity = ToB2(def.linearVelocity);
  bd.angularVelocity = def.angularVelocity;
  bd.linearDamping = def.linearDamping;
  bd.angularDamping = def.angularDamping;
  bd.gravityScale = def.gravityScale;
  bd.fixedRotation = def.fixedRotation;
  bd.bullet = def.bullet;
  bd.enabled = def.enabled;
  uint32_t i = Allocate(impl_->bodies, impl_->freeBodies);
  BodySlot& s = impl_->bodies[i];
  s.body = impl_->world.CreateBody(&bd);
  s.alive = true;
  s.userData = def.userData;
  return {i, s.generation};
}

// Box2D destroys the attached joints and fixtures along with the body, so the slots that refer to
// them have to be released here too.
void PhysicsWorld::DestroyBody(BodyId id) {
  BodySlot* s = impl_->Body(id);
  if (!s) return;
  for (b2JointEdge* je = s->body->GetJointList(); je; je = je->next) {
    // Read before the body goes, since the joint list dies with it. Without this release, the
    // joint ids would stay valid and point to freed joints.
    uint32_t ji = uint32_t(je->joint->GetUserData().pointer);
    Release(impl_->joints, impl_->freeJoints, ji);
  }
  std::vector<uint32_t> owned = std::move(s->shapes);
  impl_->world.DestroyBody(s->body);  // ends its contacts while the shape slots still map
  for (uint32_t si : owned) Release(impl_->shapes, impl_->freeShapes, si);
  Release(impl_->bodies, impl_->freeBodies, id.index);
}

bool PhysicsWorld::IsValid(BodyId id) const { return impl_->Body(id) != nullptr; }

void PhysicsWorld::SetTransform(BodyId id, Vec2 position, float angle) {
  BodySlot* s = impl_->Body(id);
  if (!s || !Finite(position) || !std::isfinite(angle)) return;
  s->body->SetTransform(ToB2(position), angle);
  // SetTransform does not wake a body, and a sleeping one would otherwise hang at its new place.
  s->body->SetAwake(true);
}

Vec2 PhysicsWorld::GetPosition(BodyId id) const {
  const BodySlot* s = impl_->Body(id);
  return s ? FromB2(s->body->GetPosition()) : Vec2{};
}

float PhysicsWorld::GetAngle(BodyId id) const {
  const BodySlot* s = impl_->Body(id);
  return s ? s->body->GetAngle() : 0.0f;
}

void PhysicsWorld::SetLinearVelocity(BodyId id, Vec2 v) {
  if (BodySlot* s = impl_->Body(id); s && Finite(v)) s->body->SetLinearVelocity(ToB2(v));
}

Vec2 PhysicsWorld::GetLinearVelocity(BodyId id) const {
  const BodySlot* s = impl_->Body(id);
  return s ? FromB2(s->body->GetLinearVelocity()) : Vec2{};
}

void PhysicsWorld::SetAngularVelocity(BodyId id, float w) {
  // Box2D would still turn a fixed-rotation body that is given a spin.
  if (BodySlot* s = impl_->Body(id); s && std::isfinite(w) && !s->body->IsFixedRotation())
    s->body->SetAngularVelocity(w);
}

float PhysicsWorld::GetAngularVelocity(BodyId id) const {
  const BodySlot* s = impl_->Body(id);
  return s ? s->body->GetAngularVelocity() : 0.0f;
}

void PhysicsWorld::ApplyLinearImpulse(BodyId id, Vec2 impulse) {
  if (BodySlot* s = impl_->Body(id); s && Finite(impulse))
    s->body->ApplyLinearImpulseToCenter(ToB2(impulse), true);
}

void PhysicsWorld::SetGravityScale(BodyId id, float scale) {
  if (BodySlot* s = impl_->Body(id); s && std::isfinite(scale)) {
    s->body->SetGravityScale(scale);
    // Sleeping bodies are not integrated, so without this the new scale would have no effect until
    // something else woke the body.
    s->body->SetAwake(true);
  }
}

float PhysicsWorld::GetGravityScale(BodyId id) const {
  const BodySlot* s = impl_->Body(id);
  return s ? s->body->GetGravityScale() : 1.0f;
}

void PhysicsWorld::SetFixedRotation(BodyId id, bool fixed) {
  if (BodySlot* s = impl_->Body(id)) s->body->SetFixedRotation(fixed);
}

void PhysicsWorld::SetBodyType(BodyId id, BodyType type) {
  // Changing the type makes Box2D drop the body's contacts and find them again in the next
  // simulated step. The counts fall to zero and rise again, so a pair that still touches goes on
  // with Stay.
  if (BodySlot* s = impl_->Body(id)) s->body->SetType(ToB2(type));
}

BodyType PhysicsWorld::GetBodyType(BodyId id) const {
  const BodySlot* s = impl_->Body(id);
  return s ? FromB2(s->body->GetType()) : BodyType::Static;
}

void PhysicsWorld::SetEnabled(BodyId id, bool enabled) {
  // Disabling ends the body's contacts at once, but the Exit events appear in the next Step.
  if (BodySlot* s = impl_->Body(id)) s->body->SetEnabled(enabled);
}

bool PhysicsWorld::IsEnabled(BodyId id) const {
  const BodySlot* s = impl_->Body(id);
  return s && s->body->IsEnabled();
}

bool PhysicsWorld::IsAwake(BodyId id) const {
  const BodySlot* s = impl_->Body(id);
  return s && s->body->IsAwake();
}

uint64_t PhysicsWorld::GetBodyUserData(BodyId id) const {
  const BodySlot* s = impl_->Body(id);
  return s ? s->userData : 0;
}

void PhysicsWorld::SetBodyUserData(BodyId id, uint64_t data) {
  if (BodySlot* s = impl_->Body(id)) s->userData = data;
}

std::vector<ShapeId> PhysicsWorld::GetBodyShapes(BodyId id) const {
  std::vector<ShapeId> out;
  if (const BodySlot* s = impl_->Body(id))
    for (uint32_t si : s->shapes) out.push_back(impl_->IdOfShape(si));
  return out;
}

// ---- shapes ----

ShapeId PhysicsWorld::AddShape(BodyId bodyId, const ShapeDef& def) {
  BodySlot* b = impl_->Body(bodyId);
  if (!b) {
    impl_->lastError = "AddShape: invalid body";
    return {};
  }
  if (def.layer < 0 || def.layer >= kPhysicsLayerCount) {
    impl_->lastError = "AddShape: layer must be 0..31";
    return {};
  }
  std::vector<physics_detail::ConvexPiece> pieces;
  // The geometry is checked before a slot is taken, so a failure leaves nothing to undo. Disabled
  // shapes are checked as well, which means enabling one later starts from geometry that was
  // accepted here.
  if (!impl_->Pieces(def, pieces)) return {};
  uint32_t i = Allocate(impl_->shapes, impl_->freeShapes);
  ShapeSlot& s = impl_->shapes[i];
  s.alive = true;
  s.body = bodyId.index;
  s.def = def;
  impl_->bodies[bodyId.index].shapes.push_back(i);
  if (def.enabled) impl_->MakeFixtures(i, pieces);
  return {i, s.generation};
}

void PhysicsWorld::DestroyShape(ShapeId id) {
  ShapeSlot* s = impl_->Shape(id);
  if (!s) return;
  // The order matters: the fixtures need the live slot, the owner's list needs s->body, and
  // Release resets both.
  impl_->DestroyFixtures(*s);
  auto& owned = impl_->bodies[s->body].shapes;
  owned.erase(std::remove(owned.begin(), owned.end(), id.index), owned.end());
  Release(impl_->shapes, impl_->freeShapes, id.index);
}

bool PhysicsWorld::IsValid(ShapeId id) const { return impl_->Shape(id) != nullptr; }

bool PhysicsWorld::UpdateShapeGeometry(ShapeId id, const ShapeDef& def) {
  ShapeSlot* s = impl_->Shape(id);
  if (!s) {
    impl_->lastError = "UpdateShapeGeometry: invalid shape";
    return false;
  }
  // Works on a copy that takes over only the geometry. Layer, trigger flag, material, enabled
  // state and user data stay as they were, and if the new geometry is rejected, the old shape
  // remains untouched.
  ShapeDef next = s->def;
  next.type = def.type;
  next.size = def.size;
  next.radius = def.radius;
  next.offset = def.offset;
  next.angle = def.angle;
  next.capsuleDirection = def.capsuleDirection;
  next.points = def.points;
  std::vector<physics_detail::ConvexPiece> pieces;
  if (!impl_->Pieces(next, pieces)) return false;
  s->def = std::move(next);
  // Replacing fixtures ends their contacts, but the record survives until the next Step. If the
  // new outline touches the same shape in that simulation, the pair reports Stay rather than Exit
  // and Enter.
  impl_->DestroyFixtures(*s);
  if (s->def.enabled) impl_->MakeFixtures(id.index, pieces);
  return true;
}

void PhysicsWorld::SetShapeEnabled(ShapeId id, bool enabled) {
  ShapeSlot* s = impl_->Shape(id);
  // Leaving early when nothing changes avoids rebuilding fixtures and breaking their contacts for
  // no gain.
  if (!s || s->def.enabled == enabled) return;
  s->def.enabled = enabled;
  impl_->RebuildFixtures(id.index);
}

bool PhysicsWorld::IsShapeEnabled(ShapeId id) const {
  const ShapeSlot* s = impl_->Shape(id);
  return s && s->def.enabled;
}

void PhysicsWorld::SetShapeLayer(ShapeId id, int layer) {
  ShapeSlot* s = impl_->Shape(id);
  if (!s || layer < 0 || layer >= kPhysicsLayerCount || s->def.layer == layer) return;
  s->def.layer = layer;
  // Refilter only marks contacts and proxies; the filter runs in the next simulated step. Pairs
  // that may no longer collide end then, and newly allowed ones can begin. Trigger shapes simply
  // use the new layer in the next trigger pass.
  for (b2Fixture* f : s->fixtures) f->Refilter();
}

int PhysicsWorld::GetShapeLayer(ShapeId id) const {
  const ShapeSlot* s = impl_->Shape(id);
  return s ? s->def.layer : 0;
}

BodyId PhysicsWorld::GetShapeBody(ShapeId id) const {
  const ShapeSlot* s = impl_->Shape(id);
  return s ? BodyId{s->body, impl_->bodies[s->body].generation} : BodyId{};
}

uint32_t PhysicsWorld::GetShapeTag(ShapeId id) const {
  const ShapeSlot* s = impl_->Shape(id);
  return s ? s->def.tag : 0;
}

bool PhysicsWorld::IsShapeTrigger(ShapeId id) const {
  const ShapeSlot* s = impl_->Shape(id);
  return s && s->def.isTrigger;
}

uint64_t PhysicsWorld::GetShapeUserData(ShapeId id) const {
  const ShapeSlot* s = impl_->Shape(id);
  return s ? s->def.userData : 0;
}

void PhysicsWorld::SetShapeUserData(ShapeId id, uint64_t data) {
  if (ShapeSlot* s = impl_->Shape(id)) s->def.userData = data;
}

Rect PhysicsWorld::GetShapeAABB(ShapeId id) const {
  const ShapeSlot* s = impl_->Shape(id);
  if (!s || !impl_->Active(*s)) return {};
  // The fixtures' proxies are fattened and polygons carry a skin; bounds are the bare shape.
  auto bare = [](const b2Fixture* f) {
    b2AABB a;
    f->GetShape()->ComputeAABB(&a, f->GetBody()->GetTransform(), 0);
    if (f->GetShape()->GetType() == b2Shape::e_polygon) {
      // Box2D's polygon bounds include the skin on each side. With a skin of 0.01, a box 1 wide is
      // measured as 1.02 and comes back to 1 here.
      b2Vec2 r(f->GetShape()->m_radius, f->GetShape()->m_radius);
      a.lowerBound += r;
      a.upperBound -= r;
    }
    return a;
  };
  b2AABB box = bare(s->fixtures[0]);
  for (const b2Fixture* f : s->fixtures) box.Combine(bare(f));
  return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x,
          box.upperBound.y - box.lowerBound.y};
}

// ---- layers ----

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || b < 0 || a >= kPhysicsLayerCount || b >= kPhysicsLayerCount) return;
  if (impl_->LayersCollide(a, b) == collide) return;
  // Both directions are written to keep the table symmetric, because LayersCollide looks at only
  // one of them. For equal layers the second write repeats the first.
  auto set = [&](int x, int y) {
    if (collide)
      impl_->layerMask[x] |= 1u << y;
    else
      impl_->layerMask[x] &= ~(1u << y);
  };
  set(a, b);
  set(b, a);
  // Make Box2D run ShouldCollide again on existing contacts of those layers.
  for (auto& s : impl_->shapes)
    if (s.alive && (s.def.layer == a || s.def.layer == b))
      for (b2Fixture* f : s.fixtures) f->Refilter();
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
  if (a < 0 || b < 0 || a >= kPhysicsLayerCount || b >= kPhysicsLayerCount) return false;
  return impl_->LayersCollide(a, b);
}

// ---- queries ----

std::vector<RayHit> PhysicsWorld::RayCastAll(Vec2 origin, Vec2 dir, float distance, uint32_t layerMask,
                                             bool includeTriggers) const {
  std::vector<RayHit> hits;
  Vec2 d = dir.Normalized();
  // Written as a negation so that a NaN distance is rejected along with zero and negative ones.
  if (d.SqrLength() == 0 || !Finite(origin) || !(distance > 0)) return hits;
  if (!std::isfinite(distance)) distance = 1e5f;  // "no limit"; fractions are of this length
  std::unordered_map<uint32_t, size_t> byShape;
  auto add = [&](uint32_t si, Vec2 point, Vec2 normal, float fraction) {
    // Keeps the nearest hit per shape, since Box2D reports pieces in no particular order. Pieces
    // hit at 0.5 and then 0.3 leave one entry at 0.3. The map stores positions in hits, so that
    // list must not be sorted until the cast is finished.
    auto [it, fresh] = byShape.try_emplace(si, hits.size());
    if (!fresh) {
      if (hits[it->second].fraction <= fraction) return;
      hits[it->second] = {impl_->IdOfShape(si), point, normal, fraction * distance, fraction};
      return;
    }
    hits.push_back({impl_->IdOfShape(si), point, normal, fraction * distance, fraction});
  };

  // Box2D's ray cast misses shapes that contain the start.
  for (uint32_t si : impl_->ShapesAtPoint(origin, layerMask, includeTriggers)) add(si, origin, -d, 0.0f);

  struct Cb : b2RayCastCallback {
    const Impl* impl;
    uint32_t mask;
    bool triggers;
    decltype(add)* addFn;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
      // Returning -1 makes Box2D ignore this fixture and continue with the ray at full length.
      if (!impl->IsOurs(f)) return -1;
      uint32_t si = impl->ShapeIndexOf(f);
      if (!impl->Passes(impl->shapes[si], mask, triggers)) return -1;
      (*addFn)(si, FromB2(p), FromB2(n), fraction);
      return 1;  // keep going: we want every hit
    }
  } cb;
  cb.impl = impl_.get();
  cb.mask = layerMask;
  cb.triggers = includeTriggers;
  cb.addFn = &add;
  impl_->world.RayCast(&cb, ToB2(origin), ToB2(origin + d * distance));

  std::sort(hits.begin(), hits.end(), [](const RayHit& x, const RayHit& y) {
    return x.fraction != y.fraction ? x.fraction < y.fraction : x.shape.index < y.shape.index;
  });
  return hits;
}

ShapeId PhysicsWorld::OverlapPoint(Vec2 p, uint32_t layerMask, bool includeTriggers) const {
  auto found = impl_->ShapesAtPoint(p, layerMask, includeTriggers);
  // When several shapes contain the point, the one with the lowest slot index wins.
  return found.empty() ? ShapeId{} : impl_->IdOfShape(found.front());
}

std::vector<ShapeId> PhysicsWorld::OverlapPointAll(Vec2 p, uint32_t layerMask, bool includeTriggers) const {
  std::vector<ShapeId> out;
  for (uint32_t si : impl_->ShapesAtPoint(p, layerMask, includeTriggers)) out.push_back(impl_->IdOfShape(si));
  return out;
}

std::vector<ShapeId> PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angle, uint32_t layerMask,
                                              bool includeTriggers) const {
  std::vector<ShapeId> out;
  if (!Finite(center) || !Finite(size) || !std::isfinite(angle) || size.x <= 0 || size.y <= 0) return out;
  b2PolygonShape box;
  // The box is built directly in world coordinates, which is why it is paired with an identity
  // transform below.
  box.SetAsBox(size.x * 0.5f, size.y * 0.5f, ToB2(center), angle);
  b2Transform identity;
  identity.SetIdentity();
  b2AABB aabb;
  box.ComputeAABB(&aabb, identity, 0);
  std::vector<uint32_t> found;
  impl_->ForEachFixtureIn(aabb, [&](b2Fixture* f) {
    uint32_t si = impl_->ShapeIndexOf(f);
    if (!impl_->Passes(impl_->shapes[si], layerMask, includeTriggers)) return;
    if (ShapesOverlap(&box, identity, f->GetShape(), f->GetBody()->GetTransform())) found.push_back(si);
  });
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  for (uint32_t si : found) out.push_back(impl_->IdOfShape(si));
  return out;
}

// Returns p itself when it lies inside the shape, and also when the id is invalid, the shape is
// inactive or p is not finite. Otherwise it takes the nearest surface point over all pieces.
Vec2 PhysicsWorld::ClosestPoint(ShapeId id, Vec2 p) const {
  const ShapeSlot* s = impl_->Shape(id);
  if (!s || !impl_->Active(*s) || !Finite(p)) return p;
  b2Vec2 bp = ToB2(p);
  for (const b2Fixture* f : s->fixtures)
    if (f->TestPoint(bp)) return p;
  float best = std::numeric_limits<float>::max();
  Vec2 result = p;
  for (const b2Fixture* f : s->fixtures) {
    b2DistanceInput in;
    SetProxy(in.proxyA, f->GetShape());
    // The proxy keeps a pointer to bp instead of a copy, so bp must live until b2Distance returns.
    // It is already in world space, hence the identity transform.
    in.proxyB.Set(&bp, 1, 0.0f);
    in.transformA = f->GetBody()->GetTransform();
    in.transformB.SetIdentity();
    in.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    if (out.distance < best) {
      best = out.distance;
      // With radii in use, this point lies on the surface and not at a circle's centre: for radius
      // 1 at the origin and p at (3, 0), it is (1, 0) with distance 2.
      result = FromB2(out.pointA);
    }
  }
  return result;
}

PhysicsWorld::ShapeDistanceResult PhysicsWorld::ShapeDistance(ShapeId a, ShapeId b) const {
  ShapeDistanceResult r;
  const ShapeSlot* sa = impl_->Shape(a);
  const ShapeSlot* sb = impl_->Shape(b);
  if (!sa || !sb || !impl_->Active(*sa) || !impl_->Active(*sb)) return r;
  // Starts at the maximum so that the first pair of pieces replaces it. Both shapes are active and
  // have at least one fixture, so there is such a pair.
  r.distance = std::numeric_limits<float>::max();
  for (const b2Fixture* fa : sa->fixtures)
    for (const b2Fixture* fb : sb->fixtures) {
      b2DistanceInput in;
      SetProxy(in.proxyA, fa->GetShape());
      SetProxy(in.proxyB, fb->GetShape());
      in.transformA = fa->GetBody()->GetTransform();
      in.transformB = fb->GetBody()->GetTransform();
      in.useRadii = true;
      b2SimplexCache cache;
      cache.count = 0;
      b2DistanceOutput out;
      b2Distance(&out, &cache, &in);
      if (out.distance < r.distance) {
        r.distance = out.distance;
        r.pointA = FromB2(out.pointA);
        r.pointB = FromB2(out.pointB);
      }
    }
  r.isValid = true;
  r.isOverlapped = r.distance < 10.0f * b2_epsilon;
  // Overlapping shapes have no separating direction, so the normal keeps its default; otherwise it
  // points from a to b.
  if (r.isOverlapped) r.distance = 0;
  else r.normal = (r.pointB - r.pointA).Normalized();
  return r;
}

// ---- joints ----

JointId PhysicsWorld::CreateDistanceJoint(BodyId a, BodyId b, Vec2 anchorA, Vec2 anchorB, float distance,
                                          bool maxDistanceOnly) {
  BodySlot* sa = impl_->Body(a);
  BodySlot* sb = b.IsNull() ? nullptr : impl_->Body(b);
  // A null b means the world, but a stale b is an error and does not silently attach the joint to
  // the world instead. Box2D does not accept a joint from a body to itself.
  if (!sa || (!b.IsNull() && !sb) || sa == sb) {
    impl_->lastError = "CreateDistanceJoint: invalid bodies";
    return {};
  }
  if (!Finite(anchorA) || !Finite(anchorB) || std::isnan(distance)) {
    impl_->lastError = "CreateDistanceJoint: non-finite anchor or distance";
    return {};
  }
  if (!sb && !impl_->ground) {
    b2BodyDef gd;
    // Created on first use and shared by all later world joints. A default body is static at the
    // origin with no rotation, so anchorB is then a world position. It has no slot and hence no
    // BodyId.
    impl_->ground = impl_->world.CreateBody(&gd);
  }
  b2Body* bodyB = sb ? sb->body : impl_->ground;
  b2DistanceJointDef jd;
  jd.bodyA = sa->body;
  jd.bodyB = bodyB;
  jd.localAnchorA = ToB2(anchorA);
  jd.localAnchorB = ToB2(anchorB);
  // Box2D would by default stop the two bodies from colliding while they are joined.
  jd.collideConnected = true;
  float current = b2Distance(sa->body->GetWorldPoint(jd.localAnchorA), bodyB->GetWorldPoint(jd.localAnchorB));
  // A negative distance means "keep the present one". Anchors 3 apart with distance -1 give d = 3:
  // the joint then holds exactly 3, or allows 0 to 3 when only the maximum is limited.
  float d = distance < 0 ? current : distance;
  d = std::max(d, b2_linearSlop);
  jd.length = d;
  jd.maxLength = d;
  jd.minLength = maxDistanceOnly ? 0.0f : d;
  jd.stiffness = 0;  // rigid limits, no spring
  jd.damping = 0;
  uint32_t i = Allocate(impl_->joints, impl_->freeJoints);
  JointSlot& s = impl_->joints[i];
  // Needs no offset like the fixture tag has, because each joint in this world is made here and
  // has a slot.
  jd.userData.pointer = i;
  s.joint = static_cast<b2DistanceJoint*>(impl_->world.CreateJoint(&jd));
  s.alive = true;
  s.maxDistanceOnly = maxDistanceOnly;
  return {i, s.generation};
}

void PhysicsWorld::SetDistance(JointId id, float distance) {
  JointSlot* s = impl_->Joint(id);
  if (!s || !std::isfinite(distance)) return;
  // Here a negative value is raised to the minimum length; it does not mean the current distance
  // as it does on creation.
  float d = std::max(distance, b2_linearSlop);
  s->joint->SetMinLength(0);  // min and max clamp against each other: open the range first
  s->joint->SetMaxLength(d);
  // Going from 5 to 2 shows why the order counts: with the lower limit still at 5, the new maximum
  // of 2 would be pushed back up to 5.
  s->joint->SetMinLength(s->maxDistanceOnly ? 0.0f : d);
  s->joint->SetLength(d);
  // Changing limits does not wake the bodies, and a sleeping pair would stay at its old distance.
  s->joint->GetBodyA()->SetAwake(true);
  s->joint->GetBodyB()->SetAwake(true);
}

float PhysicsWorld::GetDistance(JointId id) const {
  const JointSlot* s = impl_->Joint(id);
  // The upper limit equals the set distance in both modes, while the lower one does so only for a
  // rigid joint.
  return s ? s->joint->GetMaxLength() : 0.0f;
}

void PhysicsWorld::DestroyJoint(JointId id) {
  JointSlot* s = impl_->Joint(id);
  if (!s) return;
  // Box2D frees the joint first; Release then clears the pointer and makes the id stale.
  impl_->world.DestroyJoint(s->joint);
  Release(impl_->joints, impl_->freeJoints, id.index);
}

bool PhysicsWorld::IsValid(JointId id) const { return impl_->Joint(id) != nullptr; }

}  // namespace eng
