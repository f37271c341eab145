/*
 * Moves a pupil towards whatever target() yields, keeps it inside the limiting collider, and fades
 * the whole figure in or out. LookRound picks the target by setting _target, which Update reads
 * through target() on each frame; SwitchView runs apart from that, as a timed action held by
 * viewIE. Pupil motion does not depend on isActive, which gates just the AI machine.
 */
#include "game/creatures/OldGod_2_Biology_Ctrl.h"

#include <cmath>

#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/navigation/Ai_Ctrl.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/Camera_Ctrl.h"
#include "game/world/Player_Ctrl.h"

TAPES_DEFINE_COMPONENT(OldGod_2_Biology_Ctrl)

eng::Transform* OldGod_2_Biology_Ctrl::target() const {
  if (_target) return _target.get();
  Player_Ctrl* player = Player_Ctrl::instance();
  BiologyUnit_Ctrl* actor = player ? player->targetBiology_Ctrl.get() : nullptr;
  return actor ? &actor->transform() : nullptr;
}

void OldGod_2_Biology_Ctrl::LookRound(bool isActive) {
  isLookRound = isActive;
  if (isActive) {
    _target = roundPoint;
  } else {
    Camera_Ctrl* cam = Camera_Ctrl::instance();
    // Without a camera _target is left empty, so target() falls back to the player's actor.
    _target = cam ? eng::Ref<eng::Transform>(&cam->transform()) : eng::Ref<eng::Transform>();
  }
}

void OldGod_2_Biology_Ctrl::SwitchView(bool isSwitch) {
  auto renderers = gameObject().GetComponentsInChildren<eng::SpriteRenderer>(true);
  if (renderers.empty()) return;
  // All renderers fade from the first one's colour, so differing tints become one as the fade
  // starts.
  eng::Color start = renderers.front()->color;
  eng::Color goal{1, 1, 1, isSwitch ? 1.0f : 0.0f};
  std::vector<eng::Ref<eng::SpriteRenderer>> all(renderers.begin(), renderers.end());
  auto paint = [all](eng::Color c) {
    for (const auto& r : all)
      if (r) r->color = c;
  };
  auto* pool = IEPool_Manager::instance();
  if (!pool) {
    paint(goal);
    return;
  }
  pool->KeepTimeToDo(
      *this, viewIE, kViewTime, nullptr,
      [paint, start, goal](float remaining) {
        // The 2 is 1 / kViewTime: with 0.5 s left p is 0, with 0.25 s left 0.5, at the end 1.
        // Change both together.
        float p = eng::Clamp(1 - 2 * remaining, 0.0f, 1.0f);
        paint({start.r + (goal.r - start.r) * p, start.g + (goal.g - start.g) * p, start.b + (goal.b - start.b) * p,
               start.a + (goal.a - start.a) * p});
        return true;
      },
      [paint, goal] { paint(goal); });
}

void OldGod_2_Biology_Ctrl::Update() {
  eng::Transform* t = target();
  if (eyePoint && t) {
    eng::Vec3 eye = transform().position();
    eng::Vec3 tp = t->position();
    eng::Vec3 d{tp.x - eye.x, tp.y - eye.y, 0};
    // Depth shrinks the pupil's travel: a target at z 50 with farMultiple 100 counts for half its
    // real offset.
    if (std::abs(t->localPosition().z) > 1) d = d * (tp.z / farMultiple);
    float dt = engine().time().deltaTime;
    eng::Vec3 goal{eye.x + d.x, eye.y + d.y, eye.z};
    // The frame time doubles as the smoothing time, so a frozen frame, with dt 0, keeps the
    // position instead.
    eng::Vec3 p =
        dt > 0 ? Camera_Ctrl::SmoothDamp(eyePoint->position(), goal, moveVelocity, dt, dt) : eyePoint->position();
    if (limitCollider && !limitCollider->OverlapPoint({p.x, p.y})) {
      eng::Vec2 c = limitCollider->ClosestPoint({p.x, p.y});
      p = {c.x, c.y, 0};
    }
    eyePoint->SetPosition(p);
  }
  if (isActive && ai_Ctrl) ai_Ctrl->Run();
}

void OldGod_2_Biology_Ctrl::OnDestroy() {
  if (auto* pool = IEPool_Manager::instance()) pool->StopIE(viewIE);
  Super::OnDestroy();
}
