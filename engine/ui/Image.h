#pragma once
// A sprite or a plain colour filling its rect. Filled images show only part of the rect, cropping the
// sprite rather than squashing it (progress bars, radial timers).
#include <vector>

#include "engine/object/Assets.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace eng::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom,
// 1 right, 2 top, 3 left.

}  // namespace eng::ui

TAPES_ENUM_NAMES(eng::ui::ImageType, "Simple", "Sliced", "Filled");
TAPES_ENUM_NAMES(eng::ui::FillMethod, "Horizontal", "Vertical", "Radial360");

namespace eng::ui {

class Image : public Graphic {
  TAPES_COMPONENT(Image, Graphic)
 public:
  AssetRef<Sprite> sprite;
  ImageType imageType = ImageType::Simple;  // Sliced draws as Simple: sprites carry no border yet
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1;  // 0..1
  bool fillClockwise = true;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("sprite", &Image::sprite);
    r.Field("imageType", &Image::imageType);  // "type" names the component in content
    r.Field("fillMethod", &Image::fillMethod);
    r.Field("fillOrigin", &Image::fillOrigin);
    r.Field("fillAmount", &Image::fillAmount);
    r.Field("fillClockwise", &Image::fillClockwise);
  }

  void Draw(const UiDrawContext& ctx) override;

  // The filled part of `rect` (y up) as axis-aligned pieces; radial fills are cut into columns
  // `step` wide, exact at each column's centre line.
  static std::vector<Rect> FilledRegions(const Rect& rect, FillMethod method, int origin, float amount, bool clockwise,
                                         float step);
};

}  // namespace eng::ui
