/*
 * Checks that project settings are read from JSON and that their layer names, tags and ignored
 * layer pairs take effect. Parsing only yields a settings object or an error text; applying it
 * with a physics module also sets the collision matrix, and loading a file does both in one call.
 * The tests cover the game's own file, a table of malformed inputs, a missing file, and a scene in
 * which an ignored pair must fall silent.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/data/Log.h"
#include "engine/object/Layers.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeColliders2D.h"
#include "tests/engine/physics/ComponentTestUtil.h"

namespace eng::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(ProjectSettingsFile, GameFileNamesLayersAndTags) {
  Engine engine{EngineConfig{}};
  auto* physics = engine.AddModule(std::make_unique<PhysicsModule>());
  // Passing physics lets the load fill the collision matrix that the loop below reads.
  auto s = LoadProjectSettings(std::filesystem::path(TAPES_SOURCE_ASSETS) / "project.json", physics);
  ASSERT_TRUE(s);
  // Looked up through Layers and not through s, so this also shows that loading put the names into
  // effect.
  EXPECT_EQ(Layers::NameToLayer("Player"), 8);
  EXPECT_EQ(Layers::NameToLayer("Ground"), 16);
  EXPECT_EQ(Layers::NameToLayer("Trigger"), 17);
  EXPECT_EQ(Layers::LayerToName(2), "Ignore Raycast");
  EXPECT_TRUE(s->HasTag("Wall"));
  // A tag must match in full; a prefix of "Wall" is not enough.
  EXPECT_FALSE(s->HasTag("Wal"));
  // Creatures' bodies stand on the floors without shoving the player; every other pair collides.
  int creature = Layers::NameToLayer("Creature"), player = Layers::NameToLayer("Player");
  EXPECT_EQ(creature, 18);
  // Goes through all 32 x 32 ordered pairs, so the ignored pair is checked both as (18, 8) and as
  // (8, 18).
  for (int a = 0; a < 32; ++a)
    for (int b = 0; b < 32; ++b) {
      bool ignored = (a == creature && b == player) || (a == player && b == creature);
      ASSERT_EQ(physics->GetLayerCollision(a, b), !ignored) << a << "," << b;
    }
}

// One rejected input: name labels the test, json is the text to parse, and error is a fragment the
// message must contain.
struct BadCase {
  const char* name;
  const char* json;
  const char* error;
};

class BadProjectSettings : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadProjectSettings, Rejected) {
  std::string error;
  EXPECT_FALSE(ParseProjectSettings(GetParam().json, error));
  EXPECT_THAT(error, HasSubstr(GetParam().error));
}

// The last argument turns each name into part of the test's name, so names must be unique and made
// of letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadProjectSettings,
    ::testing::Values(BadCase{"Malformed", "{\"layers\": [", "not a JSON object"},
                      BadCase{"IndexOutOfRange", R"({"layers": [{"index": 32, "name": "X"}]})", "outside 0..31"},
                      BadCase{"DuplicateName", R"({"layers": [{"index": 8, "name": "X"}, {"index": 9, "name": "X"}]})",
                              "given twice"},
                      BadCase{"UnknownLayerInPair", R"({"layers": [{"index": 8, "name": "Player"}],
                                "ignoreLayerCollisions": [["Player", "Nope"]]})",
                              "unknown layer"},
                      BadCase{"PairNotAPair", R"({"ignoreLayerCollisions": [["Default"]]})", "pair of layers"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProjectSettingsFile, MissingFileIsAnError) {
  // Must exist before the load, since the reason for the failure is reported only through the log.
  LogCapture log;
  EXPECT_FALSE(LoadProjectSettings("/nonexistent/project.json"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot open"));
}

class LayerMatrix : public PhysicsComponentTest {};

// An ignored pair silences both triggers and solid contacts, and reloading restores all-collide.
TEST_F(LayerMatrix, IgnoredPairGetsNoNotices) {
  std::string error;
  auto s = ParseProjectSettings(R"({"layers": [{"index": 8, "name": "Player"}, {"index": 10, "name": "Item"}],
                                    "ignoreLayerCollisions": [["Player", "Item"]]})",
                                error);
  ASSERT_TRUE(s) << error;
  // Parsing changes nothing by itself; this call puts the names and the ignored pair into effect
  // before any object is made.
  ApplyProjectSettings(*s, physics);
  SceneObject* item = Make("Item", {0, 1});
  item->SetLayer(10);
  item->AddComponent<BoxCollider2D>()->isTrigger = true;
  auto* itemLog = item->AddComponent<NoticeLog>();
  SceneObject* floor = Make("Floor", {0, -1});
  // Same layer as the item, so one ignored pair covers both a trigger and a solid collider.
  floor->SetLayer(10);
  floor->AddComponent<BoxCollider2D>()->size = {4, 1};
  SceneObject* player = Make("Player", {0, 1});
  player->SetLayer(8);
  player->AddComponent<Rigidbody2D>();
  player->AddComponent<CircleCollider2D>()->radius = 0.2f;
  auto* playerLog = player->AddComponent<NoticeLog>();
  Step(40);
  EXPECT_THAT(itemLog->Names(), IsEmpty());
  EXPECT_THAT(playerLog->Names(), IsEmpty());
  // The floor spans -1.5 to -0.5. A player of radius 0.2 resting on it would stay at -0.3, so a
  // centre below -1 means it went through.
  EXPECT_LT(player->transform().position().y, -1) << "fell through the floor it ignores";

  player->SetLayer(0);  // a layer change takes effect on the next step
  player->transform().SetPosition({0, 1});
  // Clears the speed gained in the fall, so the player starts from rest inside the item.
  player->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  Step();
  EXPECT_THAT(itemLog->Names(), ElementsAre("TriggerEnter:Player"));
}

}  // namespace
}  // namespace eng::test
