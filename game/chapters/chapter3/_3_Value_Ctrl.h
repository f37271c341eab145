#pragma once
// The number a figure carries, shown on a label that floats above its head.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/render/TextMesh.h"
#include "game/creatures/FollowTarget_Ctrl.h"

class _3_Value_Ctrl : public eng::Component {
  TAPES_COMPONENT(_3_Value_Ctrl, eng::Component)
 public:
  static constexpr int kInfinity = 50000;  // from here on the label shows "∞"

  eng::Ref<eng::TextMesh> text;
  eng::Ref<FollowTarget_Ctrl> follow_Ctrl;
  int _value = 0;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("text", &_3_Value_Ctrl::text);
    r.Field("follow_Ctrl", &_3_Value_Ctrl::follow_Ctrl);
    r.Field("_value", &_3_Value_Ctrl::_value);
  }

  int value() const { return _value; }
  void SetValue(int v);

  // The pool that holds labels made from a template: the template's identity as a decimal string.
  static std::string PoolKey(const eng::SceneObject& labelTemplate);

  void Start() override;

 private:
  float fontUnit_ = 0;  // the label's authored size, the "1" of the two sizes
};
