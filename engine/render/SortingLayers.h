#pragma once
// The project-wide order of named sorting layers. Draw calls carry the index; lower draws first.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SortingLayers {
 public:
  // Back to front: "DecorateBack", "Default", "Top".
  SortingLayers();
  explicit SortingLayers(std::vector<std::string> backToFront);

  // Appends in front of every existing layer; returns the existing index if already registered.
  int Add(const std::string& name);
  // Inserts just behind `before`; false when `before` is unknown or `name` already exists.
  bool AddBehind(const std::string& name, const std::string& before);
  std::optional<int> IndexOf(std::string_view name) const;
  // The index of "Default" when the name is unknown, the usual fallback for authored content.
  int IndexOrDefault(std::string_view name) const;
  const std::string& Name(int index) const;
  int count() const { return static_cast<int>(names_.size()); }

 private:
  std::vector<std::string> names_;
};

}  // namespace eng
