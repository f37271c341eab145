#pragma once
// Builds route graphs in code: rooms on floors, doors as paired entrance nodes. Shared by the tests and
// the path-finding benchmark.
#include <string>
#include <vector>

#include "engine/data/Random.h"
#include "engine/object/Engine.h"
#include "game/navigation/RouteNodes.h"

namespace routetest {

struct Door {
  RouteNode_Entrance_Ctrl* a = nullptr;  // in the first room
  RouteNode_Entrance_Ctrl* b = nullptr;  // in the second room
};

class RouteGraphBuilder {
 public:
  explicit RouteGraphBuilder(eng::Engine& engine) : engine_(engine) {}

  // Rooms are strips 10 units wide, one per floor, 2 units apart.
  RouteNode_Scene_Ctrl* Room(const std::string& name, int floor) {
    eng::SceneObject* o = Inactive(name, {5, floor * 2.0f, 0});
    auto* room = o->AddComponent<RouteNode_Scene_Ctrl>();
    rooms.push_back(room);
    return room;
  }

  Door Connect(RouteNode_Scene_Ctrl* ra, float xa, RouteNode_Scene_Ctrl* rb, float xb) {
    Door d;
    d.a = Entrance(ra, xa);
    d.b = Entrance(rb, xb);
    d.a->targetEntance = d.b;
    d.b->targetEntance = d.a;
    doors.push_back(d);
    return d;
  }

  // Wakes the nodes in creation order (ids, childNodes) and runs a frame for the reachable-room lists.
  void Finish() {
    for (eng::SceneObject* o : pending_) o->SetActive(true);
    pending_.clear();
    engine_.Frame(0.02f);
  }

  // A connected graph: a chain of rooms, then extra doors between random pairs (never a room to itself).
  // With wholeUnits the doors stand on whole units, so many routes tie.
  void Random(int roomCount, int doorCount, uint64_t seed, bool wholeUnits = false) {
    eng::Random rnd(seed);
    auto x = [&] { return wholeUnits ? static_cast<float>(rnd.Range(0, 11)) : rnd.Range(0.0f, 10.0f); };
    for (int i = 0; i < roomCount; ++i) Room("Room_" + std::to_string(i), i);
    for (int i = 0; i + 1 < roomCount && static_cast<int>(doors.size()) < doorCount; ++i) {
      float xa = x(), xb = x();
      Connect(rooms[i], xa, rooms[i + 1], xb);
    }
    while (static_cast<int>(doors.size()) < doorCount) {
      int a = rnd.Range(0, roomCount), b = rnd.Range(0, roomCount);
      if (a == b) continue;
      float xa = x(), xb = x();
      Connect(rooms[a], xa, rooms[b], xb);
    }
    Finish();
  }

  static eng::Vec3 PointIn(RouteNode_Scene_Ctrl* room, float x) { return {x, room->position().y, 0}; }

  std::vector<RouteNode_Scene_Ctrl*> rooms;
  std::vector<Door> doors;

 private:
  RouteNode_Entrance_Ctrl* Entrance(RouteNode_Scene_Ctrl* room, float x) {
    eng::SceneObject* o = Inactive(room->gameObject().name() + "_Door_" + std::to_string(doors.size()),
                                   {x, room->position().y, 0});
    auto* e = o->AddComponent<RouteNode_Entrance_Ctrl>();
    e->parentNode = room;
    return e;
  }

  eng::SceneObject* Inactive(const std::string& name, eng::Vec3 pos) {
    eng::SceneObject* o = engine_.CreateObject(name);
    o->SetActive(false);
    o->transform().SetPosition(pos);
    pending_.push_back(o);
    return o;
  }

  eng::Engine& engine_;
  std::vector<eng::SceneObject*> pending_;
};

}  // namespace routetest
