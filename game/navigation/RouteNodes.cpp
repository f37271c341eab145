/*
 * Builds the room and door graph that route searches walk. Nodes take an id and join their room's
 * child list on waking; each entrance then flood-fills from its partner door to record the room
 * ids reachable beyond it. Locks and scope tags play no part in that fill, so changing them needs
 * no recompute, while rewiring doors does.
 */
#include "game/navigation/RouteNodes.h"

#include <algorithm>
#include <unordered_set>

#include "engine/data/Random.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/Transform.h"

TAPES_DEFINE_COMPONENT(RouteNode_Base)
TAPES_DEFINE_COMPONENT(RouteNode_Default_Ctrl)
TAPES_DEFINE_COMPONENT(RouteNode_Scene_Ctrl)
TAPES_DEFINE_COMPONENT(RouteNode_Entrance_Ctrl)
TAPES_DEFINE_COMPONENT(RoutePointScene_Ctrl)

int RouteNode_Base::globalIdCount = 0;

eng::Vec3 RouteNode_Base::position() const { return transform().position(); }

void RouteNode_Base::Awake() {
  id = globalIdCount++;
  auto* room = dynamic_cast<RouteNode_Scene_Ctrl*>(parentNode.get());
  if (!room) return;
  // The child list is also a reflected field and may already hold this node; a second entry would
  // offer the same door twice.
  for (const auto& c : room->childNodes)
    if (c.get() == this) return;
  room->childNodes.emplace_back(this);
}

namespace {
// One draw of the random source per call, as with the positions the points stand for.
eng::Transform* PickPoint(eng::Engine& engine, const std::vector<eng::Ref<eng::Transform>>& points,
                          eng::Transform& fallback) {
  // An empty list returns before the draw, so it leaves the random sequence untouched.
  if (points.empty()) return &fallback;
  eng::Transform* t = points[static_cast<size_t>(engine.random().Range(0, static_cast<int>(points.size())))].get();
  return t ? t : &fallback;
}
}  // namespace

eng::Vec3 RouteNode_Scene_Ctrl::GetRamdomPoint() { return GetRamdomPointTransform()->position(); }
eng::Transform* RouteNode_Scene_Ctrl::GetRamdomPointTransform() { return PickPoint(engine(), points, transform()); }

eng::Vec3 RoutePointScene_Ctrl::GetRamdomPoint() { return GetRamdomPointTransform()->position(); }
eng::Transform* RoutePointScene_Ctrl::GetRamdomPointTransform() { return PickPoint(engine(), points, transform()); }

// With scopeTags {a} and _isPassOrIgnore false, a walker tagged a is refused and one tagged b
// passes; true swaps both. An empty, non-null tag list shares nothing, so it passes only when the
// flag is false.
bool RouteNode_Entrance_Ctrl::IsPassScope(const std::vector<std::string>* tags) const {
  if (!tags) return true;
  bool shared = std::any_of(tags->begin(), tags->end(), [&](const std::string& t) {
    return std::find(scopeTags.begin(), scopeTags.end(), t) != scopeTags.end();
  });
  return shared ? _isPassOrIgnore : !_isPassOrIgnore;
}

// Sets only the partner's pointer back, so this door's own targetEntance must be set first.
void RouteNode_Entrance_Ctrl::Link() {
  if (targetEntance) targetEntance->targetEntance = this;
}

void RouteNode_Entrance_Ctrl::ComputePrepareSceneIds() {
  prepareSceneIds.clear();
  if (!targetEntance) return;
  // Starting with this door as visited stops the fill from coming straight back through it; its
  // own room is listed only if another way leads round.
  std::unordered_set<const RouteNode_Base*> visited{this};
  // Explicit stack in visiting order: a door chain can be long.
  std::vector<RouteNode_Base*> stack{targetEntance.get()};
  while (!stack.empty()) {
    RouteNode_Base* node = stack.back();
    stack.pop_back();
    if (!node || !visited.insert(node).second) continue;
    if (auto* room = dynamic_cast<RouteNode_Scene_Ctrl*>(node)) {
      prepareSceneIds.push_back(room->id);
      // Pushed in reverse so that the first child is popped first.
      for (auto it = room->childNodes.rbegin(); it != room->childNodes.rend(); ++it) stack.push_back(it->get());
    } else if (auto* door = dynamic_cast<RouteNode_Entrance_Ctrl*>(node)) {
      stack.push_back(door->targetEntance.get());
      stack.push_back(door->parentNode.get());
    }
  }
}

void RouteNode_Entrance_Ctrl::RefreshReachableRooms(RouteNode_Base& anyNode) {
  std::unordered_set<const RouteNode_Base*> seen;
  std::vector<RouteNode_Base*> stack{&anyNode};
  std::vector<RouteNode_Entrance_Ctrl*> doors;
  while (!stack.empty()) {
    RouteNode_Base* node = stack.back();
    stack.pop_back();
    if (!node || !seen.insert(node).second) continue;
    // Climbing to the parent lets the walk start from a door or default node as well as a room.
    stack.push_back(node->parentNode.get());
    if (auto* room = dynamic_cast<RouteNode_Scene_Ctrl*>(node)) {
      for (const auto& c : room->childNodes) stack.push_back(c.get());
    } else if (auto* door = dynamic_cast<RouteNode_Entrance_Ctrl*>(node)) {
      doors.push_back(door);
      stack.push_back(door->targetEntance.get());
    }
  }
  for (RouteNode_Entrance_Ctrl* door : doors) door->ComputePrepareSceneIds();
}

// The fill reads ids and child lists that Awake sets, so the nodes must have woken first.
void RouteNode_Entrance_Ctrl::Start() { ComputePrepareSceneIds(); }
