#pragma once
#include <optional>
#include <string_view>
#include "engine/math/Math.h"
namespace eng { inline std::optional<Color> ParseHtmlColor(std::string_view) { return std::nullopt; } }
