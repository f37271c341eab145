#pragma once
// Draws a sprite with its object's full transform (a turn about x foreshortens it).
#include "engine/object/Assets.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/Sprite.h"

namespace eng {

class SpriteRenderer : public RenderComponent {
  TAPES_COMPONENT(SpriteRenderer, RenderComponent)
 public:
  AssetRef<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false, flipY = false;
  bool lit = true;
  MaterialType material = MaterialType::Default;
  float blend = 0;  // the material's "_Blend": Dissolve 0 whole, 1 gone
  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("sprite", &SpriteRenderer::sprite);
    r.Field("color", &SpriteRenderer::color);
    r.Field("flipX", &SpriteRenderer::flipX);
    r.Field("flipY", &SpriteRenderer::flipY);
    r.Field("lit", &SpriteRenderer::lit);
    r.Field("material", &SpriteRenderer::material);
    r.Field("blend", &SpriteRenderer::blend);
  }
  // Sets the sprite from code (animation, game logic); the path is informational.
  void SetSprite(std::shared_ptr<Sprite> s, std::string path = {});
  // World-space bounds of the drawn quad (x, y bottom-left); zero size without a sprite.
  Rect bounds() const;
  void Submit(RenderModule& module, Renderer& renderer) override;
};

}  // namespace eng
