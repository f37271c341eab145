#pragma once
// HTML-style colour strings as the content files write them.
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Math.h"

namespace eng {

// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex in any case) or a colour name such as "red",
// "lightblue", "grey" (names are lower case). Anything else gives nullopt.
std::optional<Color> ParseHtmlColor(std::string_view text);

// "#RRGGBB" or "#RRGGBBAA", upper-case hex, channels clamped to [0,1] and rounded to 8 bits.
std::string ToHtmlColor(Color c, bool withAlpha);

}  // namespace eng
