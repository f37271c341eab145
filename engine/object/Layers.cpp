/*
 * Keeps one process-wide table of 32 layer names and turns names into indices or bit masks and
 * back. The table is a function-local static, filled with five default names on first use.
 */
#include "engine/object/Layers.h"

#include <array>
#include <initializer_list>

namespace eng {
namespace {
std::array<std::string, 32>& names() {
  static std::array<std::string, 32> n = [] {
    std::array<std::string, 32> a;
    a[0] = "Default";
    a[1] = "TransparentFX";
    a[2] = "Ignore Raycast";
    a[4] = "Water";
    a[5] = "UI";
    return a;
  }();
  return n;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  auto& n = names();
  // Empty slots are skipped, so an empty name gives -1 instead of the first unnamed index.
  for (int i = 0; i < 32; ++i)
    if (!n[static_cast<size_t>(i)].empty() && n[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= 32) return {};
  return names()[static_cast<size_t>(layer)];
}

void Layers::Set(int layer, std::string name) {
  if (layer < 0 || layer >= 32) return;
  names()[static_cast<size_t>(layer)] = std::move(name);
}

// Unknown names add no bit. With the default table, {"Default", "UI"} gives 1 | 32 = 33.
uint32_t Layers::Mask(std::initializer_list<std::string_view> list) {
  uint32_t m = 0;
  for (auto n : list) {
    int l = NameToLayer(n);
    if (l >= 0) m |= 1u << l;
  }
  return m;
}

}  // namespace eng
