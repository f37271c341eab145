#include "game/navigation/RoutePathFindManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <queue>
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

// A best-first search over partial routes that returns exactly the listing's first shortest route.
//
// A partial route is the listing's search step: the room walked in, the waypoints so far, the nodes
// visited. A room's moves are its eligible doors in childNodes order, each followed across to the next
// room. Routes come out of the listing in the lexicographic order of their door choices, with arriving
// at the target ordered after every way on from there. So the search pops partial routes by (least
// possible length, choice sequence): the first complete route popped is the shortest, and of equal ones
// the one listed first. The least possible length comes from a Dijkstra over the graph backwards from
// the target that ignores the no-repeat rule, so it never overestimates.
class BestFirst {
 public:
  BestFirst(RouteNode_Scene_Ctrl* start, RouteNode_Scene_Ctrl* target, eng::Vec3 initPos, eng::Vec3 targetPos,
            const Tags* tags)
      : target_(target), targetPos_(targetPos), tags_(tags) {
    CollectRooms(start);
    BuildRemaining();
    startRoom_ = RoomIndex(start);
    initPos_ = initPos;
  }

  std::optional<std::vector<Waypoint>> Run();
  size_t expanded = 0;

 private:
  // One door choice of a room: the waypoints it appends and the room it arrives in.
  struct Move {
    int choice = 0;  // index in the room's childNodes
    std::vector<RouteNode_Entrance_Ctrl*> steps;
    int toRoom = -1;
  };
  struct Room {
    RouteNode_Scene_Ctrl* node = nullptr;
    std::vector<Move> moves;
  };
  struct Partial {
    int room;
    int parent;  // index in partials_, -1 for the start
    int move;    // index in the parent room's moves; -1 for the start and for complete routes
    const RouteNode_Base* last;
    eng::Vec3 lastPos;
    float length;  // counted length so far, summed in waypoint order as RouteNodePath::length does
    std::vector<int> choices;
    std::vector<uint64_t> visited;
    bool complete;
  };

  static bool Counted(const RouteNode_Base* a, const RouteNode_Base* b) {
    return !a || !b || a->parentNode.get() == b->parentNode.get();
  }
  static float Leg(const RouteNode_Base* a, eng::Vec3 pa, const RouteNode_Base* b, eng::Vec3 pb) {
    return Counted(a, b) ? std::fabs(pa.x - pb.x) : 0.0f;
  }

  int RoomIndex(const RouteNode_Base* n) const {
    auto it = roomIndex_.find(n);
    return it == roomIndex_.end() ? -1 : it->second;
  }
  int NodeBit(const RouteNode_Base* n) {
    auto [it, added] = nodeBit_.emplace(n, static_cast<int>(nodeBit_.size()));
    return it->second;
  }

  void CollectRooms(RouteNode_Scene_Ctrl* start);
  std::optional<Move> Follow(RouteNode_Scene_Ctrl* room, int choice, RouteNode_Entrance_Ctrl* door);
  void BuildRemaining();
  double Remaining(int room, const RouteNode_Base* last, eng::Vec3 lastPos) const;
  bool Before(int a, int b) const;

  RouteNode_Scene_Ctrl* target_;
  eng::Vec3 targetPos_;
  const Tags* tags_;
  eng::Vec3 initPos_;
  int startRoom_ = -1;
  std::vector<Room> rooms_;
  std::unordered_map<const RouteNode_Base*, int> roomIndex_;
  std::unordered_map<const RouteNode_Base*, int> nodeBit_;
  // Least remaining length from each arrival (room, last entrance) and for the start.
  std::unordered_map<const RouteNode_Base*, double> remainingFrom_;
  std::vector<Partial> partials_;
  std::vector<double> keys_;
};

// Walks a door choice as the listing's entrance steps do: append the entrance, go on to its room unless
// that is the room walked in, else across. A lock, a closed scope or a repeated entrance ends it, and so
// does a chain that ends anywhere but in a room (always the last entrance's own room).
std::optional<BestFirst::Move> BestFirst::Follow(RouteNode_Scene_Ctrl* room, int choice,
                                                 RouteNode_Entrance_Ctrl* door) {
  Move m;
  m.choice = choice;
  RouteNode_Base* node = door;
  while (auto* e = dynamic_cast<RouteNode_Entrance_Ctrl*>(node)) {
    if (!DoorOpen(*e, tags_) || std::find(m.steps.begin(), m.steps.end(), e) != m.steps.end()) return std::nullopt;
    m.steps.push_back(e);
    node = NextAfter(*e, room->id);
  }
  auto* next = dynamic_cast<RouteNode_Scene_Ctrl*>(node);
  if (!next) return std::nullopt;
  auto [it, added] = roomIndex_.emplace(next, static_cast<int>(rooms_.size()));
  if (added) rooms_.push_back({next, {}});
  m.toRoom = it->second;
  return m;
}

// Every room the start's door chains reach, each with its eligible moves in listing order.
void BestFirst::CollectRooms(RouteNode_Scene_Ctrl* start) {
  roomIndex_[start] = 0;
  rooms_.push_back({start, {}});
  for (size_t r = 0; r < rooms_.size(); ++r) {
    RouteNode_Scene_Ctrl* room = rooms_[r].node;
    NodeBit(room);
    for (size_t c = 0; c < room->childNodes.size(); ++c) {
      auto* door = dynamic_cast<RouteNode_Entrance_Ctrl*>(room->childNodes[c].get());
      if (!door || !DoorOpen(*door, tags_) || !Contains(door->prepareSceneIds, target_->id)) continue;
      if (auto m = Follow(room, static_cast<int>(c), door)) {
        for (auto* e : m->steps) NodeBit(e);
        rooms_[r].moves.push_back(std::move(*m));
      }
    }
  }
}

// Dijkstra backwards over arrivals: an arrival's least remaining length is the leg to the target when it
// is in the target room, or the best of its room's moves plus the least from where the move arrives.
void BestFirst::BuildRemaining() {
  struct Arrival {
    int room;
    const RouteNode_Base* last;
    eng::Vec3 pos;
  };
  std::vector<Arrival> arrivals;
  std::unordered_map<const RouteNode_Base*, int> arrivalOf;  // keyed by the last entrance of the move
  std::vector<std::vector<int>> arrivalsIn(rooms_.size());
  // Predecessors of an arrival: (room, move) pairs that end in it.
  std::vector<std::vector<std::pair<int, int>>> into;
  for (size_t r = 0; r < rooms_.size(); ++r)
    for (size_t m = 0; m < rooms_[r].moves.size(); ++m) {
      const Move& mv = rooms_[r].moves[m];
      if (mv.toRoom < 0) continue;
      const RouteNode_Entrance_Ctrl* last = mv.steps.back();
      auto [it, added] = arrivalOf.emplace(last, static_cast<int>(arrivals.size()));
      if (added) {
        arrivals.push_back({mv.toRoom, last, last->position()});
        arrivalsIn[static_cast<size_t>(mv.toRoom)].push_back(it->second);
        into.emplace_back();
      }
      into[static_cast<size_t>(it->second)].emplace_back(static_cast<int>(r), static_cast<int>(m));
    }
  constexpr double kInf = std::numeric_limits<double>::infinity();
  std::vector<double> dist(arrivals.size(), kInf);
  using Item = std::pair<double, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  int targetRoom = RoomIndex(target_);
  for (size_t a = 0; a < arrivals.size(); ++a)
    if (arrivals[a].room == targetRoom) {
      dist[a] = std::fabs(arrivals[a].pos.x - targetPos_.x);
      open.push({dist[a], static_cast<int>(a)});
    }
  // The least length of a move's own legs after its first one (the first depends on where it starts).
  auto tail = [](const Move& mv) {
    double sum = 0;
    for (size_t i = 0; i + 1 < mv.steps.size(); ++i)
      sum += Leg(mv.steps[i], mv.steps[i]->position(), mv.steps[i + 1], mv.steps[i + 1]->position());
    return sum;
  };
  while (!open.empty()) {
    auto [d, a] = open.top();
    open.pop();
    if (d > dist[static_cast<size_t>(a)]) continue;
    for (auto [r, m] : into[static_cast<size_t>(a)]) {
      const Move& mv = rooms_[static_cast<size_t>(r)].moves[static_cast<size_t>(m)];
      double viaMove = tail(mv) + d;
      for (int b : arrivalsIn[static_cast<size_t>(r)]) {
        double nd = Leg(arrivals[static_cast<size_t>(b)].last, arrivals[static_cast<size_t>(b)].pos, mv.steps.front(),
                        mv.steps.front()->position()) +
                    viaMove;
        if (nd < dist[static_cast<size_t>(b)]) {
          dist[static_cast<size_t>(b)] = nd;
          open.push({nd, b});
        }
      }
    }
  }
  for (size_t a = 0; a < arrivals.size(); ++a) remainingFrom_[arrivals[a].last] = dist[a];
}

double BestFirst::Remaining(int room, const RouteNode_Base* last, eng::Vec3 lastPos) const {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  if (last) {
    auto it = remainingFrom_.find(last);
    return it == remainingFrom_.end() ? kInf : it->second;
  }
  // The start is no arrival of the table: one step by hand.
  const Room& r = rooms_[static_cast<size_t>(room)];
  double best = r.node == target_ ? std::fabs(lastPos.x - targetPos_.x) : kInf;
  for (const Move& mv : r.moves) {
    auto it = remainingFrom_.find(mv.steps.back());
    if (it == remainingFrom_.end() || it->second == kInf) continue;
    double sum = Leg(nullptr, lastPos, mv.steps.front(), mv.steps.front()->position());
    for (size_t i = 0; i + 1 < mv.steps.size(); ++i)
      sum += Leg(mv.steps[i], mv.steps[i]->position(), mv.steps[i + 1], mv.steps[i + 1]->position());
    best = std::min(best, sum + it->second);
  }
  return best;
}

// Pop order: least key first; equal keys in listing order, where arriving (a complete route) comes after
// every way on from the same choices.
bool BestFirst::Before(int a, int b) const {
  double ka = keys_[static_cast<size_t>(a)], kb = keys_[static_cast<size_t>(b)];
  if (ka != kb) return ka < kb;
  const Partial& pa = partials_[static_cast<size_t>(a)];
  const Partial& pb = partials_[static_cast<size_t>(b)];
  return pa.choices < pb.choices;
}

std::optional<std::vector<Waypoint>> BestFirst::Run() {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr int kArrive = std::numeric_limits<int>::max();
  const size_t words = (nodeBit_.size() + 63) / 64;
  auto cmp = [this](int a, int b) { return Before(b, a); };
  std::priority_queue<int, std::vector<int>, decltype(cmp)> open(cmp);
  const int targetRoom = RoomIndex(target_);

  auto store = [&](Partial p) {
    partials_.push_back(std::move(p));
    keys_.push_back(0);
    return static_cast<int>(partials_.size() - 1);
  };
  auto push = [&](Partial p, double key) {
    int i = store(std::move(p));
    keys_[static_cast<size_t>(i)] = key;
    open.push(i);
  };
  // A partial's key: its length plus the least remaining, shaded down a little so float rounding in the
  // bound never puts it after a complete route of the same length.
  auto partialKey = [&](const Partial& p) {
    double rest = Remaining(p.room, p.last, p.lastPos);
    if (rest == kInf) return kInf;
    double key = static_cast<double>(p.length) + rest;
    return key - 1e-4 * (1.0 + key);
  };
  auto arrive = [&](int self) {
    const Partial& p = partials_[static_cast<size_t>(self)];
    Partial done{p.room, self, -1, nullptr, targetPos_, p.length + std::fabs(p.lastPos.x - targetPos_.x),
                 p.choices, {}, true};
    done.choices.push_back(kArrive);
    double key = done.length;
    push(std::move(done), key);
  };

  Partial first{startRoom_, -1, -1, nullptr, initPos_, 0.0f, {}, std::vector<uint64_t>(words, 0), false};
  int startBit = nodeBit_.at(rooms_[static_cast<size_t>(startRoom_)].node);
  first.visited[static_cast<size_t>(startBit / 64)] |= uint64_t{1} << (startBit % 64);
  double k0 = partialKey(first);
  if (k0 == kInf) return std::nullopt;
  push(std::move(first), k0);

  while (!open.empty()) {
    int self = open.top();
    open.pop();
    if (partials_[static_cast<size_t>(self)].complete) {
      std::vector<std::pair<int, int>> chain;  // (room, move) from the end back
      for (int i = partials_[static_cast<size_t>(self)].parent; i >= 0 && partials_[static_cast<size_t>(i)].parent >= 0;
           i = partials_[static_cast<size_t>(i)].parent)
        chain.emplace_back(partials_[static_cast<size_t>(partials_[static_cast<size_t>(i)].parent)].room,
                           partials_[static_cast<size_t>(i)].move);
      std::vector<Waypoint> path{{initPos_, nullptr}};
      for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (RouteNode_Entrance_Ctrl* e :
             rooms_[static_cast<size_t>(it->first)].moves[static_cast<size_t>(it->second)].steps)
          path.emplace_back(e->position(), eng::Ref<RouteNode_Base>(e));
      return path;
    }
    ++expanded;
    const Partial p = partials_[static_cast<size_t>(self)];
    // The current room was entered unvisited (only such partials are kept), so the way on comes first:
    // its moves, then arriving if this is the target.
    const Room& room = rooms_[static_cast<size_t>(p.room)];
    for (size_t m = 0; m < room.moves.size(); ++m) {
      const Move& mv = room.moves[m];
      std::vector<uint64_t> visited = p.visited;
      auto mark = [&](const RouteNode_Base* n) {
        int bit = nodeBit_.at(n);
        uint64_t& w = visited[static_cast<size_t>(bit / 64)];
        uint64_t mask = uint64_t{1} << (bit % 64);
        if (w & mask) return false;
        w |= mask;
        return true;
      };
      bool open_ = true;
      float len = p.length;
      const RouteNode_Base* last = p.last;
      eng::Vec3 lastPos = p.lastPos;
      for (RouteNode_Entrance_Ctrl* e : mv.steps) {
        if (!mark(e)) {
          open_ = false;
          break;
        }
        eng::Vec3 pos = e->position();
        len += Leg(last, lastPos, e, pos);
        last = e;
        lastPos = pos;
      }
      if (!open_ || mv.toRoom < 0) continue;
      std::vector<int> choices = p.choices;
      choices.push_back(mv.choice);
      RouteNode_Scene_Ctrl* next = rooms_[static_cast<size_t>(mv.toRoom)].node;
      bool fresh = mark(next);
      Partial q{mv.toRoom, self, static_cast<int>(m), last, lastPos, len, std::move(choices), std::move(visited), false};
      if (fresh) {
        double key = partialKey(q);
        if (key != kInf) push(std::move(q), key);
      } else if (mv.toRoom == targetRoom) {
        // Back in the target room: the listing records the route but walks no further.
        arrive(store(std::move(q)));
      }
    }
    if (p.room == targetRoom) arrive(self);
  }
  return std::nullopt;
}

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
  auto best = BestFirst(startRoom, targetRoom, initPos, targetPos, tags).Run();
  if (!best) return nullptr;
  auto path = std::make_shared<RouteNodePath>();
  path->node_Bases = std::move(*best);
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
