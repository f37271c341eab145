#pragma once
// Two hint icons under the player's feet: one below what the player could interact with or pick up, one
// below the entrance the player could go into, pushed apart when they would overlap.
#include "engine/object/Handle.h"
#include "game/core/Singleton_Base.h"

namespace eng {
class SpriteRenderer;
}

class PlayerActionHint_Manager : public Singleton_Base<PlayerActionHint_Manager> {
  TAPES_COMPONENT(PlayerActionHint_Manager, Singleton_Base<>)
 public:
  static constexpr float kBelow = 0.16f;   // icons sit this far below the landing height
  static constexpr float kMinGap = 0.08f;  // closer icons are pushed to this distance

  bool isDontDestroy() const override { return true; }

  eng::Ref<eng::SpriteRenderer> interact_Renderer;
  eng::Ref<eng::SpriteRenderer> into_Renderer;
  float y = 0;  // height of the player's last landing

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("interact_Renderer", &PlayerActionHint_Manager::interact_Renderer);
    r.Field("into_Renderer", &PlayerActionHint_Manager::into_Renderer);
  }

  void Start() override;
  void Update() override;
};
