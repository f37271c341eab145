#pragma once
// An engine with the physics module attached, and a component that writes down every notice.
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Engine.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsModule.h"

namespace eng::test {

class NoticeLog : public Component {
  TAPES_COMPONENT(NoticeLog, Component)
 public:
  struct Entry {
    std::string what;   // "TriggerEnter", "CollisionExit", ...
    std::string other;  // the other object's name
    std::string tag;    // collisions only
    Vec2 normal;
  };
  std::vector<Entry> entries;
  std::vector<std::string> Names() const;  // "TriggerEnter:Actor"
  void Clear() { entries.clear(); }

  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerStay2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
  void OnCollisionEnter2D(const Collision2D& c) override;
  void OnCollisionStay2D(const Collision2D& c) override;
  void OnCollisionExit2D(const Collision2D& c) override;
};

class PhysicsComponentTest : public ::testing::Test {
 protected:
  void SetUp() override;
  SceneObject* Make(const std::string& name, Vec2 pos, Transform* parent = nullptr);
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Frame(0.02f);
  }
  Engine engine{EngineConfig{TAPES_TEST_DIR, {}, 1}};
  PhysicsModule* physics = nullptr;
};

}  // namespace eng::test
