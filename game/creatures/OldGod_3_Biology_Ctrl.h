#pragma once
// The tentacle: it shows up above a position, lets its tip fall, swings it or
// sweeps it once, and pulls it up again. Attack areas on it catch a player who
// is not hiding. A unit of kind Biology that runs an AI machine the chapter
// fills.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Handle.h"
#include "game/core/IEPool_Manager.h"
#include "game/world/Unit_Base.h"

namespace eng {
class Collider2D;
class SpriteRenderer;
class Transform;
}  // namespace eng
class Ai_Ctrl;
class Collider2DEvent_Ctrl;

// One joint of the tentacle as first laid out: its distances from the first and
// the previous joint.
struct TentacleNode {
  eng::Ref<eng::Transform> node;
  float rootDistance = 0, lastDistance = 0;
  eng::Vec3 position{}, velocity{}, bendVelocity{};
};

class OldGod_3_Biology_Ctrl : public Unit_Base {
  TAPES_COMPONENT(OldGod_3_Biology_Ctrl, Unit_Base)
 public:
  static constexpr float kGoDelay = 0.3f;       // s hidden before the fall
  static constexpr float kUpHeight = 1.5f;      // the tip stops this far above the body
  static constexpr float kSwingReach = 0.5f;    // a sweep turns this far beyond the body
  static constexpr float kJointSmooth = 0.08f;  // s of the joints' smoothing

  bool isAction = false;
  eng::Ref<eng::SpriteRenderer> body_Renderer, eyes_Renderer;
  eng::Ref<eng::Transform> body;
  eng::Ref<eng::Transform> targetPoint;
  std::vector<eng::Ref<eng::Transform>> nodes;
  std::vector<eng::Ref<Collider2DEvent_Ctrl>> attackColliderEvents;
  float length = 1.2f;
  float speed = 1;
  IEHandle actionIE;
  std::shared_ptr<Ai_Ctrl> ai_Ctrl;
  std::vector<TentacleNode> tentacleNodes;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("body_Renderer", &OldGod_3_Biology_Ctrl::body_Renderer);
    r.Field("eyes_Renderer", &OldGod_3_Biology_Ctrl::eyes_Renderer);
    r.Field("body", &OldGod_3_Biology_Ctrl::body);
    r.Field("targetPoint", &OldGod_3_Biology_Ctrl::targetPoint);
    r.Field("nodes", &OldGod_3_Biology_Ctrl::nodes);
    r.Field("attackColliderEvents", &OldGod_3_Biology_Ctrl::attackColliderEvents);
    r.Field("length", &OldGod_3_Biology_Ctrl::length);
    r.Field("speed", &OldGod_3_Biology_Ctrl::speed);
  }

  UnitType unitType() const override { return UnitType::Biology; }

  void Go(eng::Vec3 targetPos, const std::string& state);
  void Fall(const std::string& state);
  void Up(std::function<void()> finishAction);
  void Swing();
  void Attack(std::function<void()> finishAction);
  // A collider entered an attack area.
  void OnAttackEnter(eng::Collider2D* collider);

  void OnStart() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // One step of the first sweep; true when the tip has passed kSwingReach
  // beyond the body.
  bool SweepStep(float dt, int direction, float startHeight);
  void LayJoints(float dt);
  static constexpr float kForever = 1e9f;  // s: a motion's time limit that never comes
  void Motion(IEPool_Manager& pool, std::function<bool()> step);
  void ShowBody(bool on);
};
