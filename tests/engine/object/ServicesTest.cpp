/*
 * Checks the registry that keeps one lazily made entry per type, or per type and key, and how
 * engines use it. EngineState<T>() reaches the entry in the current engine's registry, so making,
 * destroying or switching engines changes what it returns. Destructors and the OnDestroy hook
 * write to one shared list, which shows that entries go in reverse order of creation and only
 * after the engine's objects.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Engine.h"
#include "engine/object/Services.h"

using ::testing::ElementsAre;

namespace {

// Shared by the tests and by the destructors they trigger, so a test that checks the order clears
// it first.
std::vector<std::string>& Order() {
  static std::vector<std::string> o;
  return o;
}

struct Bus {
  std::vector<std::string> heard;
};
struct Table {
  int rows = 0;
};
// Each N is a type of its own and so gets its own entry.
template <int N>
struct Tracked {
  ~Tracked() { Order().push_back("state " + std::to_string(N)); }
};
struct KeyA {};
struct KeyB {};

// Writes to its service on the way out, as a registrant unregistering from a bus does.
class Leaver : public eng::Component {
 public:
  void OnDestroy() override {
    eng::EngineState<Bus>().heard.push_back("bye");
    Order().push_back("OnDestroy");
  }
};

TEST(ServiceRegistryTest, EntriesAreMadeOnceAndKeyedByTypeOrKey) {
  eng::Services s;
  EXPECT_EQ(s.Find<Table>(), nullptr);  // finding makes nothing
  s.Get<Table>().rows = 3;
  EXPECT_EQ(s.Get<Table>().rows, 3);
  EXPECT_EQ(s.Find<Table>(), &s.Get<Table>());
  // One type under two keys: two entries (two services that both keep an int, say).
  s.Get<int, KeyA>() = 1;
  s.Get<int, KeyB>() = 2;
  EXPECT_EQ((s.Get<int, KeyA>()), 1);
  EXPECT_EQ((s.Get<int, KeyB>()), 2);
  // Table, int under KeyA and int under KeyB make three; the failed Find added none.
  EXPECT_EQ(s.count(), 3u);
}

TEST(ServiceRegistryTest, EntriesGoNewestFirst) {
  Order().clear();
  {
    eng::Services s;
    s.Get<Tracked<1>>();
    s.Get<Tracked<2>>();
    s.Get<Tracked<3>>();
  }
  EXPECT_THAT(Order(), ElementsAre("state 3", "state 2", "state 1"));
}

TEST(ServiceRegistryTest, EachEngineHasItsOwnAndItOutlivesTheEnginesObjects) {
  Order().clear();
  auto first = std::make_unique<eng::Engine>(eng::EngineConfig{});
  eng::EngineState<Bus>().heard.push_back("first");
  first->services().Get<Tracked<1>>();
  first->CreateObject("Leaver")->AddComponent<Leaver>();
  {
    eng::Engine second{eng::EngineConfig{}};  // becomes current
    EXPECT_TRUE(eng::EngineState<Bus>().heard.empty());
    eng::EngineState<Bus>().heard.push_back("second");
  }
  // EngineState follows the current engine, so first must be current again before its bus is read.
  first->MakeCurrent();
  EXPECT_THAT(eng::EngineState<Bus>().heard, ElementsAre("first"));
  first.reset();
  EXPECT_THAT(Order(), ElementsAre("OnDestroy", "state 1"));  // the hook still reached its bus
  // No engine: nothing is kept.
  eng::EngineState<Bus>().heard.push_back("lost");
  EXPECT_TRUE(eng::EngineState<Bus>().heard.empty());
}

TEST(ServiceRegistryTest, AnInstalledRegistryIsTheOneTheEngineUses) {
  eng::Engine e{eng::EngineConfig{}};
  auto registry = std::make_unique<eng::Services>();
  // Taken before the move, which leaves the unique_ptr empty.
  eng::Services* raw = registry.get();
  e.InstallServices(std::move(registry));
  EXPECT_EQ(&e.services(), raw);
  Table* made = &eng::EngineState<Table>();
  EXPECT_EQ(made, raw->Find<Table>());
}

}  // namespace
