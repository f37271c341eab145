// Path finding on random graphs of 2.5 doors per room (so with many cycles). The listing of every
// simple route is timed on small graphs; the search on 24, 48 and 96 rooms over ten seeds, each case
// timing the slowest of its queries (the two rooms farthest apart in doors, then random pairs).
#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>
#include <memory>
#include <vector>

#include "engine/data/Random.h"
#include "engine/object/Engine.h"
#include "game/navigation/RegisterNavigationTypes.h"
#include "game/navigation/RoutePathFindManager.h"
#include "tests/game/navigation/RouteGraphBuilder.h"

namespace {

struct Query {
  RouteNode_Scene_Ctrl* from = nullptr;
  RouteNode_Scene_Ctrl* to = nullptr;
  eng::Vec3 a, b;
};

struct Graph {
  eng::Engine engine{eng::EngineConfig{}};
  routetest::RouteGraphBuilder builder{engine};
  std::vector<Query> queries;

  Graph(int rooms, int doors, uint64_t seed, int randomQueries) {
    RegisterNavigationTypes();
    builder.Random(rooms, doors, seed);
    // Farthest pair by door count, breadth first from each room.
    int bestHops = -1;
    Query far;
    for (int s = 0; s < rooms; ++s) {
      std::vector<int> hops(static_cast<size_t>(rooms), -1);
      std::deque<int> queue{s};
      hops[static_cast<size_t>(s)] = 0;
      while (!queue.empty()) {
        int r = queue.front();
        queue.pop_front();
        for (const auto& d : builder.doors) {
          int a = Index(d.a), b = Index(d.b);
          int next = a == r ? b : (b == r ? a : -1);
          if (next >= 0 && hops[static_cast<size_t>(next)] < 0) {
            hops[static_cast<size_t>(next)] = hops[static_cast<size_t>(r)] + 1;
            queue.push_back(next);
          }
        }
      }
      for (int t = 0; t < rooms; ++t)
        if (hops[static_cast<size_t>(t)] > bestHops) {
          bestHops = hops[static_cast<size_t>(t)];
          far.from = builder.rooms[static_cast<size_t>(s)];
          far.to = builder.rooms[static_cast<size_t>(t)];
        }
    }
    far.a = routetest::RouteGraphBuilder::PointIn(far.from, 1);
    far.b = routetest::RouteGraphBuilder::PointIn(far.to, 9);
    queries.push_back(far);
    eng::Random rnd(seed * 31 + 7);
    for (int i = 0; i < randomQueries; ++i) {
      Query q;
      q.from = builder.rooms[static_cast<size_t>(rnd.Range(0, rooms))];
      q.to = builder.rooms[static_cast<size_t>(rnd.Range(0, rooms))];
      q.a = routetest::RouteGraphBuilder::PointIn(q.from, rnd.Range(0.0f, 10.0f));
      q.b = routetest::RouteGraphBuilder::PointIn(q.to, rnd.Range(0.0f, 10.0f));
      queries.push_back(q);
    }
  }

  int Index(RouteNode_Entrance_Ctrl* e) const {
    for (size_t i = 0; i < builder.rooms.size(); ++i)
      if (e->parentNode.get() == builder.rooms[i]) return static_cast<int>(i);
    return -1;
  }
};

void BM_RouteListing(benchmark::State& state) {
  int rooms = static_cast<int>(state.range(0));
  Graph g(rooms, rooms * 5 / 2, 12345, 0);
  const Query& q = g.queries.front();
  // Counting every route is itself the listing's cost.
  size_t routes = RoutePathFindManager::EnumerateRoutes(q.from, q.to, q.a, q.b, nullptr).size();
  for (auto _ : state) {
    auto p = RoutePathFindManager::FindBetweenByListing(q.from, q.to, q.a, q.b, nullptr);
    benchmark::DoNotOptimize(p);
  }
  state.counters["routes"] = static_cast<double>(routes);
}

// Args: rooms, seed. Times the slowest query of the graph found in one timed pass over all of them.
void BM_RouteSearchWorst(benchmark::State& state) {
  int rooms = static_cast<int>(state.range(0));
  Graph g(rooms, rooms * 5 / 2, static_cast<uint64_t>(state.range(1)), 40);
  const Query* worst = nullptr;
  double worstTime = -1;
  for (const Query& q : g.queries) {
    auto t0 = std::chrono::steady_clock::now();
    auto p = RoutePathFindManager::FindBetween(q.from, q.to, q.a, q.b, nullptr);
    benchmark::DoNotOptimize(p);
    double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (t > worstTime) {
      worstTime = t;
      worst = &q;
    }
  }
  for (auto _ : state) {
    auto p = RoutePathFindManager::FindBetween(worst->from, worst->to, worst->a, worst->b, nullptr);
    benchmark::DoNotOptimize(p);
  }
  state.counters["queries"] = static_cast<double>(g.queries.size());
}

void SearchArgs(benchmark::internal::Benchmark* b) {
  for (int rooms : {24, 48, 96})
    for (int seed = 1; seed <= 10; ++seed) b->Args({rooms, seed});
}

}  // namespace

BENCHMARK(BM_RouteListing)->Arg(6)->Arg(12)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RouteSearchWorst)->Apply(SearchArgs)->Unit(benchmark::kMicrosecond);
