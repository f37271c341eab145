#pragma once
// Project-wide named layers (0..31) and tags, read from assets/project.json at start-up.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

class Layers {
 public:
  static int NameToLayer(std::string_view name);  // -1 when unknown
  static std::string LayerToName(int layer);      // "" when unnamed
  static void Set(int layer, std::string name);
  static uint32_t Mask(std::initializer_list<std::string_view> names);
};

}  // namespace eng
