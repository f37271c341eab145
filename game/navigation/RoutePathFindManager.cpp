#include "game/navigation/RoutePathFindManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "engine/object/Layers.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/navigation/RouteNodes.h"

TAPES_DEFINE_COMPONENT(RoutePathFindManager)

eng::Ref<RoutePathFindManager> RoutePathFindManager::Instance;

void RoutePathFindManager::Awake() { Instance = this; }

namespace {

using Tags = RoutePathFindManager::Tags;
using Waypoint = RouteNodePath::Waypoint;

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

bool DoorOpen(const RouteNode_Entrance_Ctrl& door, const Tags* tags) { return door.IsPassScope(tags) && !door.isLock(); }

// The node an entrance step goes on to: its room, or across the door when its room is the one walked in.
RouteNode_Base* NextAfter(const RouteNode_Entrance_Ctrl& door, int roomId) {
  RouteNode_Base* parent = door.parentNode.get();
  if (parent && parent->id == roomId) return door.targetEntance.get();
  return parent;
}

// The literal listing: each branch of a room works on its own copies of the path and the visited set.
struct Lister {
  RouteNode_Scene_Ctrl* target;
  eng::Vec3 targetPos;
  const Tags* tags;
  std::vector<std::shared_ptr<RouteNodePath>> found;

  void Step(RouteNode_Base* node, std::vector<Waypoint>& path, std::unordered_set<const RouteNode_Base*>& visited,
            int roomId) {
    if (node && visited.insert(node).second) {
      if (auto* room = dynamic_cast<RouteNode_Scene_Ctrl*>(node)) {
        for (const auto& child : room->childNodes) {
          auto* door = dynamic_cast<RouteNode_Entrance_Ctrl*>(child.get());
          if (!door || !DoorOpen(*door, tags) || !Contains(door->prepareSceneIds, target->id)) continue;
          std::vector<Waypoint> pathCopy = path;
          std::unordered_set<const RouteNode_Base*> visitedCopy = visited;
          Step(door, pathCopy, visitedCopy, room->id);
        }
      } else if (auto* door = dynamic_cast<RouteNode_Entrance_Ctrl*>(node)) {
        if (DoorOpen(*door, tags)) {
          path.emplace_back(door->position(), eng::Ref<RouteNode_Base>(door));
          Step(NextAfter(*door, roomId), path, visited, roomId);
        }
      }
    }
    if (node == target) {
      auto candidate = std::make_shared<RouteNodePath>();
      candidate->node_Bases = path;
      candidate->Add({targetPos, nullptr});
      found.push_back(std::move(candidate));
    }
  }
};

// For the far side of each door: the least walking left to reach the target from there, over walks that
// may repeat nodes. Every route the depth-first walk can still find costs at least this, so it bounds
// branches without changing which route is found.
struct RemainingBound {
  std::unordered_map<const RouteNode_Entrance_Ctrl*, float> h;
  static constexpr float kNone = std::numeric_limits<float>::infinity();

  RemainingBound(RouteNode_Scene_Ctrl* start, RouteNode_Scene_Ctrl* target, eng::Vec3 targetPos, const Tags* tags) {
    std::vector<RouteNode_Entrance_Ctrl*> doors;
    std::unordered_set<const RouteNode_Base*> seen{start};
    std::vector<RouteNode_Scene_Ctrl*> rooms{start};
    while (!rooms.empty()) {
      RouteNode_Scene_Ctrl* room = rooms.back();
      rooms.pop_back();
      for (const auto& child : room->childNodes) {
        auto* door = dynamic_cast<RouteNode_Entrance_Ctrl*>(child.get());
        if (!door || !door->targetEntance) continue;
        for (RouteNode_Entrance_Ctrl* e : {door, door->targetEntance.get()}) {
          if (!seen.insert(e).second) continue;
          doors.push_back(e);
          h[e] = kNone;
          auto* r = dynamic_cast<RouteNode_Scene_Ctrl*>(e->parentNode.get());
          if (r && seen.insert(r).second) rooms.push_back(r);
        }
      }
    }
    for (RouteNode_Entrance_Ctrl* f : doors)
      if (f->parentNode.get() == target) h[f] = std::fabs(f->position().x - targetPos.x);
    // Relax until nothing improves; the graphs are a few dozen doors.
    for (bool changed = true; changed;) {
      changed = false;
      for (RouteNode_Entrance_Ctrl* f : doors) {
        auto* room = dynamic_cast<RouteNode_Scene_Ctrl*>(f->parentNode.get());
        if (!room) continue;
        float best = h[f];
        for (const auto& child : room->childNodes) {
          auto* d = dynamic_cast<RouteNode_Entrance_Ctrl*>(child.get());
          float via = d ? Via(*d, f->position().x, target, tags) : kNone;
          if (via < best) best = via;
        }
        if (best < h[f]) {
          h[f] = best;
          changed = true;
        }
      }
    }
  }

  // From x in the door's room: to the door, across it, and on from its far side.
  float Via(const RouteNode_Entrance_Ctrl& d, float x, RouteNode_Scene_Ctrl* target, const Tags* tags) const {
    const RouteNode_Entrance_Ctrl* far = d.targetEntance.get();
    if (!far || !DoorOpen(d, tags) || !DoorOpen(*far, tags) || !Contains(d.prepareSceneIds, target->id)) return kNone;
    auto it = h.find(far);
    if (it == h.end() || it->second == kNone) return kNone;
    float cross = d.parentNode.get() == far->parentNode.get() ? std::fabs(d.position().x - far->position().x) : 0.0f;
    return std::fabs(x - d.position().x) + cross + it->second;
  }
};

// The same walk with one path and one visited set undone on the way back, and bounds: lengths only
// grow along a branch, and a later route of equal length loses, so a branch at or above the best stops;
// a door whose least possible total is already above the best is not tried.
struct Searcher {
  RouteNode_Scene_Ctrl* target;
  eng::Vec3 targetPos;
  const Tags* tags;
  const RemainingBound* bound;
  std::vector<Waypoint> path;
  std::vector<float> lengthAt;  // counted length up to each waypoint, summed in path order
  std::unordered_set<const RouteNode_Base*> visited;
  std::vector<Waypoint> best;
  float bestLength = 0;
  bool haveBest = false;

  bool Beaten(float len) const { return haveBest && len >= bestLength; }

  bool Hopeless(const RouteNode_Entrance_Ctrl& door) const {
    // The leg to the near side always counts: the last waypoint is in this room.
    float least = bound->Via(door, path.back().first.x, target, tags);
    if (least == RemainingBound::kNone) return true;  // no walk at all reaches the target through it
    // The bound sums in another order than the path does; a small slack keeps float noise from cutting
    // a route of equal length.
    return haveBest && lengthAt.back() + least > bestLength + 1e-4f * (1.0f + bestLength);
  }

  void Step(RouteNode_Base* node, int roomId) {
    if (node && !Beaten(lengthAt.back()) && visited.insert(node).second) {
      if (auto* room = dynamic_cast<RouteNode_Scene_Ctrl*>(node)) {
        for (const auto& child : room->childNodes) {
          if (Beaten(lengthAt.back())) break;
          auto* door = dynamic_cast<RouteNode_Entrance_Ctrl*>(child.get());
          if (!door || !DoorOpen(*door, tags) || !Contains(door->prepareSceneIds, target->id)) continue;
          if (Hopeless(*door)) continue;
          Step(door, room->id);
        }
      } else if (auto* door = dynamic_cast<RouteNode_Entrance_Ctrl*>(node)) {
        if (DoorOpen(*door, tags)) {
          Waypoint w{door->position(), eng::Ref<RouteNode_Base>(door)};
          float len = lengthAt.back();
          if (RouteNodePath::IsCountedLeg(path.back(), w)) len += std::fabs(path.back().first.x - w.first.x);
          path.push_back(std::move(w));
          lengthAt.push_back(len);
          Step(NextAfter(*door, roomId), roomId);
          path.pop_back();
          lengthAt.pop_back();
        }
      }
      visited.erase(node);
    }
    if (node == target) {
      float len = lengthAt.back() + std::fabs(path.back().first.x - targetPos.x);
      if (!haveBest || len < bestLength) {
        best = path;
        bestLength = len;
        haveBest = true;
      }
    }
  }
};

std::shared_ptr<RouteNodePath> Finish(std::shared_ptr<RouteNodePath> path, eng::Vec3 targetPos) {
  if (!path) return path;
  path->targetPos = targetPos;
  path->length();
  return path;
}

}  // namespace

std::vector<std::shared_ptr<RouteNodePath>> RoutePathFindManager::EnumerateRoutes(RouteNode_Scene_Ctrl* startRoom,
                                                                                  RouteNode_Scene_Ctrl* targetRoom,
                                                                                  eng::Vec3 initPos, eng::Vec3 targetPos,
                                                                                  const Tags* tags) {
  if (!startRoom || !targetRoom) return {};
  Lister lister{targetRoom, targetPos, tags, {}};
  std::vector<Waypoint> path{{initPos, nullptr}};
  std::unordered_set<const RouteNode_Base*> visited;
  lister.Step(startRoom, path, visited, startRoom->id);
  return std::move(lister.found);
}

std::shared_ptr<RouteNodePath> RoutePathFindManager::FindBetweenByListing(RouteNode_Scene_Ctrl* startRoom,
                                                                          RouteNode_Scene_Ctrl* targetRoom,
                                                                          eng::Vec3 initPos, eng::Vec3 targetPos,
                                                                          const Tags* tags) {
  std::shared_ptr<RouteNodePath> best;
  float bestLength = 0;
  for (auto& candidate : EnumerateRoutes(startRoom, targetRoom, initPos, targetPos, tags)) {
    float len = candidate->length();
    if (!best || len < bestLength) {
      best = candidate;
      bestLength = len;
    }
  }
  return Finish(best, targetPos);
}

std::shared_ptr<RouteNodePath> RoutePathFindManager::FindBetween(RouteNode_Scene_Ctrl* startRoom,
                                                                 RouteNode_Scene_Ctrl* targetRoom, eng::Vec3 initPos,
                                                                 eng::Vec3 targetPos, const Tags* tags) {
  if (!startRoom || !targetRoom) return nullptr;
  RemainingBound bound(startRoom, targetRoom, targetPos, tags);
  Searcher s{targetRoom, targetPos, tags, &bound, {{initPos, nullptr}}, {0.0f}, {}, {}, 0, false};
  s.Step(startRoom, startRoom->id);
  if (!s.haveBest) return nullptr;
  auto path = std::make_shared<RouteNodePath>();
  path->node_Bases = std::move(s.best);
  path->Add({targetPos, nullptr});
  return Finish(path, targetPos);
}

RouteNode_Scene_Ctrl* RoutePathFindManager::RoomAt(eng::Vec3 pos) {
  int layer = eng::Layers::NameToLayer("PathFind");
  if (layer < 0) return nullptr;
  eng::Collider2D* hit = eng::Physics2D::OverlapPoint({pos.x, pos.y}, 1u << layer);
  return hit ? hit->gameObject().GetComponent<RouteNode_Scene_Ctrl>() : nullptr;
}

std::shared_ptr<RouteNodePath> RoutePathFindManager::FindRoutePath(eng::Vec3 initPos, eng::Vec3 targetPos,
                                                                   const Tags* tags) const {
  RouteNode_Scene_Ctrl* start = RoomAt(initPos);
  RouteNode_Scene_Ctrl* target = RoomAt(targetPos);
  if (!start || !target) return nullptr;
  return FindBetween(start, target, initPos, targetPos, tags);
}
