/*
 * Holds a figure's number and draws it on a label. Start uses the label wired in the scene or
 * takes one from the pool, hangs a pooled one on the figure's head, and then calls SetValue to
 * draw the stored number.
 */
#include "game/chapters/chapter3/_3_Value_Ctrl.h"

#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "game/chapters/chapter3/Story_3_Manager.h"
#include "game/core/ObjectPool_Manager.h"
#include "game/world/BiologyUnit_Ctrl.h"

TAPES_DEFINE_COMPONENT(_3_Value_Ctrl)

std::string _3_Value_Ctrl::PoolKey(const eng::SceneObject& labelTemplate) {
  return std::to_string(labelTemplate.handle().packed());
}

void _3_Value_Ctrl::Start() {
  if (!text) {
    Story_3_Manager* story = Story_3_Manager::main();
    eng::TextMesh* tpl = story ? story->valueText_Template.get() : nullptr;
    auto* pool = ObjectPool_Manager::instance();
    if (tpl && pool) {
      text = pool->Create<eng::TextMesh>(PoolKey(tpl->gameObject()), tpl, tpl->transform().parent());
      if (text) {
        // The size comes from the template, because a reused label may still have the doubled size
        // of "∞".
        fontUnit_ = tpl->fontSize;
        text->gameObject().SetActive(true);
        follow_Ctrl = text->GetComponent<FollowTarget_Ctrl>();
      }
    }
    if (follow_Ctrl) {
      eng::Transform* head = transform().Find("Head");
      follow_Ctrl->target = head ? head : &transform();
      // The offset grows with the body, so a unit of size 2 gets its label twice as far off.
      if (auto* actor = GetComponent<BiologyUnit_Ctrl>()) follow_Ctrl->offset = follow_Ctrl->offset * actor->bodySize;
    }
  }
  if (text && fontUnit_ <= 0) fontUnit_ = text->fontSize;
  SetValue(_value);
}

void _3_Value_Ctrl::SetValue(int v) {
  _value = v;
  // The number is kept even without a label; Start draws it once there is one.
  if (!text) return;
  if (fontUnit_ <= 0) fontUnit_ = text->fontSize;
  // 49999 is written in digits; 50000 becomes the sign at double size.
  if (v < kInfinity) {
    text->text = std::to_string(v);
    text->fontSize = fontUnit_;
  } else {
    text->text = "∞";
    text->fontSize = fontUnit_ * 2;
  }
}
