/*
 * NoticeLog turns physics callbacks into plain entries that tests read after stepping, and the
 * fixture supplies an engine with physics attached. SetUp must run before objects are made, so a
 * fixture that overrides it calls this one first.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/ComponentTestUtil.h"

#include "engine/object/ReflectImpl.h"
#include "engine/physics/Collider2D.h"

namespace eng::test {

TAPES_DEFINE_COMPONENT(NoticeLog)

std::vector<std::string> NoticeLog::Names() const {
  std::vector<std::string> out;
  for (const auto& e : entries) out.push_back(e.what + ":" + e.other);
  return out;
}

// Names are stored as strings, so an entry stays readable after the other object is gone; tag and
// normal stay empty for triggers.
void NoticeLog::OnTriggerEnter2D(Collider2D& o) { entries.push_back({"TriggerEnter", o.gameObject().name(), {}, {}}); }
void NoticeLog::OnTriggerStay2D(Collider2D& o) { entries.push_back({"TriggerStay", o.gameObject().name(), {}, {}}); }
void NoticeLog::OnTriggerExit2D(Collider2D& o) { entries.push_back({"TriggerExit", o.gameObject().name(), {}, {}}); }
void NoticeLog::OnCollisionEnter2D(const Collision2D& c) {
  entries.push_back({"CollisionEnter", c.gameObject->name(), c.tag, c.normal});
}
void NoticeLog::OnCollisionStay2D(const Collision2D& c) {
  entries.push_back({"CollisionStay", c.gameObject->name(), c.tag, c.normal});
}
void NoticeLog::OnCollisionExit2D(const Collision2D& c) {
  entries.push_back({"CollisionExit", c.gameObject->name(), c.tag, c.normal});
}

void PhysicsComponentTest::SetUp() {
  RegisterPhysicsTypes();
  // The engine takes ownership, and physics is a borrowed pointer.
  physics = engine.AddModule(std::make_unique<PhysicsModule>());
}

SceneObject* PhysicsComponentTest::Make(const std::string& name, Vec2 pos, Transform* parent) {
  SceneObject* o = engine.CreateObject(name, parent);
  // Set after parenting, so pos is a world position even for a child.
  o->transform().SetPosition(pos);
  return o;
}

}  // namespace eng::test
