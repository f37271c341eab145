#pragma once
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace eng::test {

constexpr float kDt = 0.02f;
using P = ContactPhase;
using Phases = std::vector<ContactPhase>;

// Phases reported this step for the unordered pair {x, y}.
template <typename Event>
std::vector<ContactPhase> PhasesFor(const std::vector<Event>& events, ShapeId x, ShapeId y) {
  std::vector<ContactPhase> out;
  for (const Event& e : events)
    if ((e.a == x && e.b == y) || (e.a == y && e.b == x)) out.push_back(e.phase);
  return out;
}

// A step's phases added to `seen`, a repeat of the last collapsed: many steps read as their changes.
inline void AddChanges(Phases& seen, const Phases& step) {
  for (ContactPhase p : step)
    if (seen.empty() || seen.back() != p) seen.push_back(p);
}

inline BodyId MakeBody(PhysicsWorld& w, BodyType type, Vec2 pos) {
  BodyDef d;
  d.type = type;
  d.position = pos;
  return w.CreateBody(d);
}

}  // namespace eng::test
