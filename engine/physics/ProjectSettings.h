#pragma once
// assets/project.json: named layers, tags and the pairs of layers that do not collide.
//
// {"layers": [{"index": 8, "name": "Player"}, ...],
//  "tags": ["Untagged", "Player"],
//  "ignoreLayerCollisions": [["Player", "Item"]]}     // every other pair collides
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class PhysicsModule;

struct ProjectSettings {
  std::vector<std::pair<int, std::string>> layers;
  std::vector<std::string> tags;
  std::vector<std::pair<int, int>> ignoredCollisions;
  bool HasTag(std::string_view tag) const;
};

// Null and a reason on malformed JSON, a layer outside 0..31, a duplicate layer name, or a
// collision pair naming a layer the file does not define.
std::optional<ProjectSettings> ParseProjectSettings(std::string_view jsonText, std::string& error);

// Names the layers (Layers::Set) and sets the matrix of `physics`, or of the current engine's
// physics module when null. The matrix is reset to all-collide first.
void ApplyProjectSettings(const ProjectSettings& settings, PhysicsModule* physics = nullptr);

// Reads, parses and applies; null (and a logged error) when the file is missing or bad.
std::optional<ProjectSettings> LoadProjectSettings(const std::filesystem::path& path,
                                                   PhysicsModule* physics = nullptr);

}  // namespace eng
