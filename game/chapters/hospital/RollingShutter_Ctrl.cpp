#include "game/chapters/hospital/RollingShutter_Ctrl.h"

#include <algorithm>

#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

TAPES_DEFINE_COMPONENT(RollingShutter_Ctrl)

void RollingShutter_Ctrl::LateUpdate() {
  auto* renderer = gameObject().GetComponent<eng::SpriteRenderer>();
  if (!top || !renderer || !renderer->sprite) return;
  const eng::Sprite& s = *renderer->sprite.get();
  const float full = s.worldSize().y;
  if (full <= 0) return;
  eng::Transform& t = transform();
  const float bottom = t.position().y - s.pivot.y * full;
  // Squashed towards the bottom edge, which keeps following the lock; a sliver stays in sight at the top.
  const float visible = std::clamp(top->position().y - bottom, 0.05f * full, full);
  const eng::Vec3 scale = t.localScale();
  t.SetLocalScale({scale.x, visible / full, scale.z});
}
