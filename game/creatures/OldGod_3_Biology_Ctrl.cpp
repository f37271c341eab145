/*
 * Drives a tentacled creature by moving one point, the tip, and laying the joints between body and
 * tip on each frame. Go places the creature, waits, then lets Fall lower the tip and hand over to
 * Swing, or to Attack and then Up. These stages share the handle actionIE, so one runs at a time.
 * Apart from them, the attack areas report touches to OnAttackEnter, which ends the night for a
 * caught player.
 */
#include "game/creatures/OldGod_3_Biology_Ctrl.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Random.h"
#include "engine/input/Input.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/creatures/NightCatch.h"
#include "game/navigation/Ai_Ctrl.h"
#include "game/story/Story_Base.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/Camera_Ctrl.h"
#include "game/world/Collider2DEvent_Ctrl.h"
#include "game/world/Player_Ctrl.h"

TAPES_DEFINE_COMPONENT(OldGod_3_Biology_Ctrl)

namespace {
}  // namespace

void OldGod_3_Biology_Ctrl::Motion(IEPool_Manager& pool, std::function<bool()> step) {
  // A motion runs until it answers false or the next motion replaces it.
  pool.KeepTimeToDo(*this, actionIE, kForever, nullptr, [step = std::move(step)](float) { return step(); });
}

void OldGod_3_Biology_Ctrl::OnStart() {
  Unit_Base::OnStart();
  eng::Ref<OldGod_3_Biology_Ctrl> self(this);
  for (auto& area : attackColliderEvents)
    if (area)
      area->triggerEnterEvent.AddListener([self](eng::Collider2D* c) {
        if (self) self->OnAttackEnter(c);
      });
  tentacleNodes.clear();
  eng::Vec3 first = nodes.empty() || !nodes.front() ? eng::Vec3{} : nodes.front()->position();
  eng::Vec3 last = first;
  for (auto& n : nodes) {
    if (!n) continue;
    TentacleNode t;
    t.node = n;
    t.position = n->position();
    // Straight distance from the first node, not the length along the chain. LayJoints divides it
    // by the last node's value, so nodes must run from root to tip: distances 0, 1 and 4 give
    // fractions 0, 0.25 and 1.
    t.rootDistance = eng::Vec3::Distance(t.position, first);
    t.lastDistance = eng::Vec3::Distance(t.position, last);
    last = t.position;
    tentacleNodes.push_back(t);
  }
}

void OldGod_3_Biology_Ctrl::ShowBody(bool on) {
  if (body_Renderer) body_Renderer->SetEnabled(on);
  if (eyes_Renderer) eyes_Renderer->SetEnabled(on);
  // The attack areas go off with the sprites, so a creature waiting unseen catches nobody.
  for (auto& area : attackColliderEvents)
    if (area) area->gameObject().SetActive(on);
}

void OldGod_3_Biology_Ctrl::Go(eng::Vec3 targetPos, const std::string& state) {
  isAction = true;
  ShowBody(false);
  float side = engine().random().Range(-1.0f, 1.0f) < 0 ? -0.5f : 0.5f;
  // For a target at (3, 0) the creature lands at x 2.5 or 3.5 and y 2.5, with the tip at (3, 4).
  transform().SetPosition({targetPos.x + side, targetPos.y + 2.5f, targetPos.z});
  if (targetPoint) targetPoint->SetPosition({targetPos.x, targetPos.y + 4, targetPos.z});
  auto* pool = IEPool_Manager::instance();
  if (!pool) return;
  pool->WaitTimeToDo(*this, actionIE, kGoDelay, nullptr, [this, state] {
    ShowBody(true);
    Fall(state);
  });
}

void OldGod_3_Biology_Ctrl::Fall(const std::string& state) {
  auto* pool = IEPool_Manager::instance();
  if (!pool || !targetPoint || !body) return;
  Motion(*pool, [this, state] {
    if (!targetPoint || !body) return false;
    eng::Vec3 tip = targetPoint->position();
    // The fall ends when the tip is length away from the body; a tip that starts above it first
    // comes nearer, then drops past. A state other than "Attack" leads to Swing.
    if (eng::Vec3::Distance(tip, body->position()) < length) {
      float dt = engine().time().deltaTime;
      targetPoint->SetPosition({tip.x, tip.y - speed * dt, tip.z});
      return true;
    }
    // The next motion takes the handle over; this one ends with the step.
    if (state == "Attack")
      Attack({});
    else
      Swing();
    return false;
  });
}

bool OldGod_3_Biology_Ctrl::SweepStep(float dt, int direction, float startHeight) {
  eng::Vec3 tip = targetPoint->position();
  float bx = body->position().x;
  // Sideways closeness to the body: 1 in line with it, 0 from one unit away. Speed rises with it
  // from half to one and a half times, so at 0.5 units off it is exactly speed. The height dips
  // alike, by 0.25 there and 0.5 in the middle.
  float under = eng::Clamp01(1 - std::min(std::abs(tip.x - bx), 1.0f));
  float v = speed * 0.5f + (speed * 1.5f - speed * 0.5f) * under;
  tip.x += dt * direction * v;
  tip.y = startHeight - 0.5f * (1 - std::min(std::abs(tip.x - bx), 1.0f));
  tip.z = 0;
  targetPoint->SetPosition(tip);
  return direction > 0 ? tip.x - bx > kSwingReach : bx - tip.x > kSwingReach;
}

void OldGod_3_Biology_Ctrl::Swing() {
  auto* pool = IEPool_Manager::instance();
  if (!pool || !targetPoint || !body) return;
  int direction = targetPoint->position().x < body->position().x ? 1 : -1;
  float startHeight = targetPoint->position().y;
  // Held through shared pointers because the step is called anew each frame and must remember its
  // phase and velocity.
  auto state = std::make_shared<std::pair<int, float>>(direction, 0.0f);  // travel, pendulum velocity
  auto pendulum = std::make_shared<bool>(false);
  Motion(*pool, [this, state, pendulum, startHeight] {
    if (!targetPoint || !body) return false;
    float dt = engine().time().deltaTime;
    float bx = body->position().x;
    if (!*pendulum) {
      if (SweepStep(dt, state->first, startHeight)) {
        state->first = -state->first;
        *pendulum = true;
      }
      return true;
    }
    eng::Vec3 tip = targetPoint->position();
    // The pull points back to the body and grows with the offset: a tip 2 units to the right adds
    // -2. The velocity built up carries the tip past the middle, so the swing goes on until
    // another action takes the handle.
    state->second += bx - tip.x;
    tip.x += state->second * dt * speed * 0.16f;
    tip.y = startHeight - 0.5f * (1 - std::min(std::abs(tip.x - bx), 1.0f));
    tip.z = 0;
    targetPoint->SetPosition(tip);
    return true;
  });
}

void OldGod_3_Biology_Ctrl::Attack(std::function<void()> finishAction) {
  auto* pool = IEPool_Manager::instance();
  if (!pool || !targetPoint || !body) return;
  int direction = targetPoint->position().x < body->position().x ? 1 : -1;
  float startHeight = targetPoint->position().y;
  Motion(*pool, [this, direction, startHeight, finishAction] {
    if (!targetPoint || !body) return false;
    if (!SweepStep(engine().time().deltaTime, direction, startHeight)) return true;
    Up(finishAction);
    return false;
  });
}

void OldGod_3_Biology_Ctrl::Up(std::function<void()> finishAction) {
  auto* pool = IEPool_Manager::instance();
  if (!pool || !targetPoint || !body) {
    isAction = false;
    if (finishAction) finishAction();
    return;
  }
  eng::Vec3 tip = targetPoint->position(), b = body->position();
  // Upward always, even when the tip already hangs above the body: away from it
  // sideways, up in height.
  eng::Vec3 dir{-(b.x - tip.x), std::abs(b.y - tip.y) + 1e-3f, 0};
  // The 1e-3 in dir keeps this length above zero when tip and body coincide. A tip 3 right of the
  // body and 4 below it leaves along about (0.6, 0.8).
  float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
  dir = dir * (1 / len);
  Motion(*pool, [this, dir, finishAction] {
    if (!targetPoint || !body) return false;
    eng::Vec3 tip = targetPoint->position();
    if (tip.y - body->position().y < kUpHeight) {
      targetPoint->SetPosition(tip + dir * (speed * engine().time().deltaTime));
      return true;
    }
    // Cleared before the callback, which may start a new Go; clearing it afterwards would wipe the
    // isAction that Go sets.
    isAction = false;
    if (finishAction) finishAction();
    return false;
  });
}

void OldGod_3_Biology_Ctrl::OnAttackEnter(eng::Collider2D* collider) {
  NightCatch_Base* story = NightCatch_Base::current();
  if (!collider || !story || story->isLevelFinished()) return;
  BiologyUnit_Ctrl* actor = PlayerActor();
  if (!actor) return;
  eng::Transform* t = &collider->transform();
  bool isPlayer = false;
  // The collider may sit on a child of the actor, so the parent chain is searched.
  for (; t; t = t->parent())
    if (t == &actor->transform()) isPlayer = true;
  if (!isPlayer) return;
  // While the story's event list holds "PlayerHide", a touch does nothing.
  if (auto* base = Story_Base<>::instance(); base && base->storyEventList.count("PlayerHide")) return;
  CatchPlayer("OldGod_0_Execute");
}

void OldGod_3_Biology_Ctrl::LayJoints(float dt) {
  if (tentacleNodes.empty() || !body || !targetPoint) return;
  // Frozen time has no frame time to smooth by: the joints hold still where
  // they are drawn (they move with the creature if it is placed meanwhile), so
  // the smoothing picks up from there when time runs again.
  if (dt <= 0) {
    for (auto& n : tentacleNodes)
      if (n.node) {
        n.position = n.node->position();
        n.velocity = {};
      }
    return;
  }
  eng::Vec3 root = body->position(), tip = targetPoint->position();
  float total = tentacleNodes.back().rootDistance;
  for (auto& n : tentacleNodes) {
    if (!n.node) continue;
    float f = total > 0 ? n.rootDistance / total : 0;
    // A sagging line from the body to the tip: the middle hangs lower than a
    // straight line.
    eng::Vec3 goal = root + (tip - root) * f;
    // The sag is 0 at both ends and 0.25 halfway: with body (0, 0), tip (4, -2) and f 0.5 the goal
    // is (2, -1.25).
    goal.y -= 0.25f * std::sin(f * 3.14159265f);
    n.position = Camera_Ctrl::SmoothDamp(n.position, goal, n.velocity, kJointSmooth, dt);
    n.node->SetPosition(n.position);
  }
}

void OldGod_3_Biology_Ctrl::Update() {
  if (Player_Ctrl::developerKeys) {
    const eng::Input& in = engine().input();
    if (in.GetKeyDown(eng::Key::R))
      if (BiologyUnit_Ctrl* actor = PlayerActor()) Go(actor->transform().position(), "Swing");
    if (in.GetKeyDown(eng::Key::T)) Up({});
  }
  LayJoints(engine().time().deltaTime);
  if (isActive && ai_Ctrl) ai_Ctrl->Run();
}

void OldGod_3_Biology_Ctrl::OnDestroy() {
  // The motion steps hold a bare this, so none may stay running under actionIE once the component
  // is gone.
  if (auto* pool = IEPool_Manager::instance()) pool->StopIE(actionIE);
  Super::OnDestroy();
}
