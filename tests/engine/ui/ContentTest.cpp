/*
 * Loads the Menu scene and checks that component settings, references and rects come out as
 * expected, then plays a tap to show that the button's listener is wired to the toggle.
 */
#include "UiTestKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace uitest {
namespace {

class ContentTest : public UiTest {};

TEST_F(ContentTest, SceneFileBuildsAWorkingMenu) {
  ASSERT_TRUE(engine.LoadSceneNow("Menu"));
  SceneObject* play = engine.Find("Canvas/Play");
  ASSERT_NE(play, nullptr);
  auto* img = play->GetComponent<Image>();
  EXPECT_EQ(img->imageType, ImageType::Filled);
  EXPECT_EQ(img->fillMethod, FillMethod::Radial360);
  EXPECT_EQ(engine.Find("Canvas/Play/Label")->GetComponent<eng::ui::Text>()->alignment, TextAnchor::MiddleCenter);
  EXPECT_EQ(play->GetComponent<Button>()->targetGraphic.get(), img);
  Rect r = play->GetComponent<RectTransform>()->canvasRect();
  EXPECT_EQ(r, (Rect{100, 100, 300, 120}));
  ASSERT_EQ(events->canvasesInDrawOrder().size(), 1u);

  // A tap on the label reaches the button, whose authored listener turns the toggle on.
  auto* check = engine.Find("Canvas/Check")->GetComponent<Toggle>();
  // Must be off beforehand, or the last check would pass without the tap.
  ASSERT_FALSE(check->isOn);
  // The button spans x 100..400 and y 100..220, so this point is inside it.
  Ptr(0, PointerPhase::Down, {150, 150});
  Step();
  Ptr(0, PointerPhase::Up, {150, 150});
  Step();
  EXPECT_TRUE(check->isOn);
}

}  // namespace
}  // namespace uitest
