// Path finding between the two rooms farthest apart (in doors) of random graphs of 2.5 doors per room:
// the full listing of every simple route against the bounded search that returns the same route.
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>

#include "engine/object/Engine.h"
#include "game/navigation/RegisterNavigationTypes.h"
#include "game/navigation/RoutePathFindManager.h"
#include "tests/game/navigation/RouteGraphBuilder.h"

namespace {

struct Graph {
  eng::Engine engine{eng::EngineConfig{}};
  routetest::RouteGraphBuilder builder{engine};
  RouteNode_Scene_Ctrl* from = nullptr;
  RouteNode_Scene_Ctrl* to = nullptr;

  Graph(int rooms, int doors) {
    RegisterNavigationTypes();
    builder.Random(rooms, doors, 12345);
    // Farthest pair by door count, breadth first from each room.
    int bestHops = -1;
    for (int s = 0; s < rooms; ++s) {
      std::vector<int> hops(rooms, -1);
      std::deque<int> queue{s};
      hops[s] = 0;
      while (!queue.empty()) {
        int r = queue.front();
        queue.pop_front();
        for (const auto& d : builder.doors) {
          int a = Index(d.a), b = Index(d.b);
          int next = a == r ? b : (b == r ? a : -1);
          if (next >= 0 && hops[next] < 0) {
            hops[next] = hops[r] + 1;
            queue.push_back(next);
          }
        }
      }
      for (int t = 0; t < rooms; ++t)
        if (hops[t] > bestHops) {
          bestHops = hops[t];
          from = builder.rooms[s];
          to = builder.rooms[t];
        }
    }
  }

  int Index(RouteNode_Entrance_Ctrl* e) const {
    for (size_t i = 0; i < builder.rooms.size(); ++i)
      if (e->parentNode.get() == builder.rooms[i]) return static_cast<int>(i);
    return -1;
  }
};

void Run(benchmark::State& state, bool listing) {
  int rooms = static_cast<int>(state.range(0));
  Graph g(rooms, rooms * 5 / 2);
  eng::Vec3 a = routetest::RouteGraphBuilder::PointIn(g.from, 1);
  eng::Vec3 b = routetest::RouteGraphBuilder::PointIn(g.to, 9);
  // Counting every route is itself the listing's cost; skipped where the listing is not run.
  size_t routes = listing ? RoutePathFindManager::EnumerateRoutes(g.from, g.to, a, b, nullptr).size() : 0;
  for (auto _ : state) {
    auto p = listing ? RoutePathFindManager::FindBetweenByListing(g.from, g.to, a, b, nullptr)
                     : RoutePathFindManager::FindBetween(g.from, g.to, a, b, nullptr);
    benchmark::DoNotOptimize(p);
  }
  if (listing) state.counters["routes"] = static_cast<double>(routes);
}

void BM_RouteListing(benchmark::State& state) { Run(state, true); }
void BM_RouteBounded(benchmark::State& state) { Run(state, false); }

}  // namespace

BENCHMARK(BM_RouteListing)->Arg(6)->Arg(12)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RouteBounded)->Arg(6)->Arg(12)->Arg(24)->Unit(benchmark::kMicrosecond);
