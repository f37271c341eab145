// Whether localised labels fit their boxes, measured with the real font.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/presentation/LocalizationItem_Base.h"
#include "game/presentation/LocalizationManager.h"

// Each label among `items`, in the current language `lang`: a caption that needs more height than its box,
// or a line wider than a box with room for one line only, is cut off or runs over its neighbours on screen.
template <class Items>
void ExpectLabelsFit(const Items& items, const std::string& owner, LanguageType lang) {
  for (LocalizationTextItem_Ctrl* item : items) {
    auto* text = item->GetComponent<eng::ui::Text>();
    auto* rt = item->GetComponent<eng::ui::RectTransform>();
    if (!text || !rt) continue;
    item->Init();  // what a hidden widget does when it is shown
    if (text->text.empty()) continue;
    eng::Rect box = rt->rect();
    std::string where = owner + " " + item->gameObject().path() + " (" + LanguageTypeName(lang) + ") \"" + text->text + "\"";
    const float slack = 1;
    EXPECT_LE(text->preferredHeight(), box.height + slack) << where << " needs more height than " << box.height;
    if (!text->wrap || box.height < 2 * text->fontSize) {
      EXPECT_LE(text->preferredWidth(), box.width + slack) << where << " is wider than " << box.width;
    }
  }
}
