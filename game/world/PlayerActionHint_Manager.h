#pragma once
// Two hint icons under the player's feet: one below what the player could interact with or pick up, one
// below the entrance the player could go into, pushed apart when they would overlap. While the touch
// buttons show, the into icon is an arrow like theirs instead of the W key cap. The service survives
// scene loads but its icons belong to the scene being played: the icons a scene places under its copy of
// the service, or else a copy of kIconsTemplate, and they go with that scene.
#include "engine/object/Assets.h"
#include "engine/object/Handle.h"
#include "engine/render/Sprite.h"
#include "game/core/Singleton_Base.h"

namespace eng {
class SpriteRenderer;
}

class PlayerActionHint_Manager : public Singleton_Base<PlayerActionHint_Manager> {
  TAPES_COMPONENT(PlayerActionHint_Manager, Singleton_Base<>)
 public:
  static constexpr float kBelow = 0.16f;   // icons sit this far below the landing height
  static constexpr float kMinGap = 0.08f;  // closer icons are pushed to this distance
  static constexpr const char* kIconsTemplate = "Templates/World/PlayerActionHints";
  static constexpr const char* kTouchIntoIcon = "sprites/ui_keys#Tap_Into";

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

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void BindTemplateIcons();
  void MatchIntoIconToInput(eng::SpriteRenderer& icon);
  bool noIconsTemplate_ = false;
  eng::Ref<eng::SpriteRenderer> matchedIcon_;  // the into icon whose key picture is kept below
  eng::AssetRef<eng::Sprite> keyIntoIcon_;
  bool touchIntoIcon_ = false;
};
