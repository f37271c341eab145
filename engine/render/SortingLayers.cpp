/*
 * Keeps layer names in one back-to-front vector, so a layer's index is simply its position and can
 * change when another layer is inserted behind it.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace eng {

SortingLayers::SortingLayers() : names_{"DecorateBack", "Default", "Top"} {}

SortingLayers::SortingLayers(std::vector<std::string> backToFront) : names_(std::move(backToFront)) {
  // Goes in at the back, as index 0. IndexOrDefault dereferences this lookup unchecked, so the
  // name must exist.
  if (!IndexOf("Default")) names_.insert(names_.begin(), "Default");
}

int SortingLayers::Add(const std::string& name) {
  if (auto i = IndexOf(name)) return *i;
  names_.push_back(name);
  return count() - 1;
}

bool SortingLayers::AddBehind(const std::string& name, const std::string& before) {
  auto b = IndexOf(before);
  if (!b || IndexOf(name)) return false;
  // Shifts `before` and everything ahead of it: in the default order, inserting behind "Top" takes
  // 2 and "Top" becomes 3.
  names_.insert(names_.begin() + *b, name);
  return true;
}

std::optional<int> SortingLayers::IndexOf(std::string_view name) const {
  auto it = std::find(names_.begin(), names_.end(), name);
  if (it == names_.end()) return std::nullopt;
  return static_cast<int>(it - names_.begin());
}

int SortingLayers::IndexOrDefault(std::string_view name) const {
  if (auto i = IndexOf(name)) return *i;
  return *IndexOf("Default");
}

const std::string& SortingLayers::Name(int index) const {
  static const std::string empty;
  return index >= 0 && index < count() ? names_[index] : empty;
}

}  // namespace eng
