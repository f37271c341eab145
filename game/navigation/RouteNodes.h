#pragma once
// The route graph: one scene node per room, entrance nodes inside rooms paired across doors.
#include <set>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace eng {
class Transform;
}

class RouteNode_Base : public eng::Component {
  TAPES_COMPONENT(RouteNode_Base, eng::Component)
 public:
  static int globalIdCount;  // next id to give out; never reset, ids grow across scene loads

  int id = -1;
  eng::Ref<RouteNode_Base> parentNode;  // the room's scene node, for entrance and default nodes

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("parentNode", &RouteNode_Base::parentNode);
  }

  eng::Vec3 position() const;
  virtual std::string nodeType() const = 0;

  void Awake() override;
};

class RouteNode_Default_Ctrl : public RouteNode_Base {
  TAPES_COMPONENT(RouteNode_Default_Ctrl, RouteNode_Base)
 public:
  std::string nodeType() const override { return "Default"; }
};

class RouteNode_Scene_Ctrl : public RouteNode_Base {
  TAPES_COMPONENT(RouteNode_Scene_Ctrl, RouteNode_Base)
 public:
  std::vector<eng::Ref<RouteNode_Base>> childNodes;
  int level = 0;
  std::vector<eng::Ref<eng::Transform>> points;  // where a walker may stop; chapters also want the transform

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("childNodes", &RouteNode_Scene_Ctrl::childNodes);
    r.Field("level", &RouteNode_Scene_Ctrl::level);
    r.Field("points", &RouteNode_Scene_Ctrl::points);
  }

  std::string nodeType() const override { return "Scene"; }
  // A point's position; the room's own when it has no points (or the drawn one is gone).
  eng::Vec3 GetRamdomPoint();
  // A point itself; the room's own transform when it has none.
  eng::Transform* GetRamdomPointTransform();
};

class RouteNode_Entrance_Ctrl : public RouteNode_Base {
  TAPES_COMPONENT(RouteNode_Entrance_Ctrl, RouteNode_Base)
 public:
  bool _isPassOrIgnore = false;  // true: scopeTags is a white list
  std::vector<std::string> scopeTags;
  std::set<std::string> locks;
  bool _isLock = false;
  eng::Ref<RouteNode_Entrance_Ctrl> targetEntance;
  std::vector<int> prepareSceneIds;  // rooms reachable through this door, fixed on the first frame

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("_isPassOrIgnore", &RouteNode_Entrance_Ctrl::_isPassOrIgnore);
    r.Field("scopeTags", &RouteNode_Entrance_Ctrl::scopeTags);
    r.Field("_isLock", &RouteNode_Entrance_Ctrl::_isLock);
    r.Field("targetEntance", &RouteNode_Entrance_Ctrl::targetEntance);
    r.Method("Link", &RouteNode_Entrance_Ctrl::Link);
    r.Method("AddLock", &RouteNode_Entrance_Ctrl::AddLock);
    r.Method("RemoveLock", &RouteNode_Entrance_Ctrl::RemoveLock);
  }

  std::string nodeType() const override { return "Entrance"; }
  bool isLock() const { return _isLock || !locks.empty(); }
  void AddLock(std::string key) { locks.insert(std::move(key)); }
  void RemoveLock(std::string key) { locks.erase(key); }
  // Null tags: the walker ignores door scopes.
  bool IsPassScope(const std::vector<std::string>* tags) const;
  void Link();
  // The flood fill behind prepareSceneIds; public so tools and tests can refresh it after rewiring.
  void ComputePrepareSceneIds();
  // Recomputes prepareSceneIds of every entrance of the graph that holds `anyNode`, for graphs wired
  // while playing (a floor built and linked after the doors' first frame).
  static void RefreshReachableRooms(RouteNode_Base& anyNode);

  void Start() override;
};

class RoutePointScene_Ctrl : public eng::Component {
  TAPES_COMPONENT(RoutePointScene_Ctrl, eng::Component)
 public:
  std::vector<eng::Ref<eng::Transform>> points;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("points", &RoutePointScene_Ctrl::points);
  }

  eng::Vec3 GetRamdomPoint();
  eng::Transform* GetRamdomPointTransform();
};
