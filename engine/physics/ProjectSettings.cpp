/*
 * Reads the project's layers, tags and non-colliding layer pairs from JSON text and hands them to
 * the engine. Loading passes the file's text through the parser, which builds a complete settings
 * value or stops at the first bad entry, and only a complete value is applied. A failed load
 * therefore leaves the layer names and the collision matrix as they were.
 */
#include "engine/physics/ProjectSettings.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/data/Log.h"
#include "engine/object/Engine.h"
#include "engine/object/Layers.h"
#include "engine/physics/PhysicsModule.h"

namespace eng {

bool ProjectSettings::HasTag(std::string_view tag) const {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// Each of the three keys is optional, and a missing one leaves its list empty. `error` is written
// only on failure, so success is told by the return value and not by the string.
std::optional<ProjectSettings> ParseProjectSettings(std::string_view jsonText, std::string& error) {
  // With exceptions turned off, malformed text comes back as a discarded value.
  auto j = nlohmann::json::parse(jsonText, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  ProjectSettings s;
  // Gives 0..31, or -1. An integer in range passes even if no layer uses it, but a name must match
  // a layer already parsed, so the layers have to be read before the pairs.
  auto layerIndex = [&](const nlohmann::json& name) -> int {
    if (name.is_number_integer()) {
      int i = name.get<int>();
      return i >= 0 && i < 32 ? i : -1;
    }
    if (!name.is_string()) return -1;
    for (auto& [i, n] : s.layers)
      if (n == name.get<std::string>()) return i;
    return -1;
  };
  if (auto it = j.find("layers"); it != j.end()) {
    if (!it->is_array()) {
      error = "\"layers\" must be a list";
      return std::nullopt;
    }
    for (const auto& l : *it) {
      if (!l.is_object() || !l.contains("index") || !l["index"].is_number_integer() || !l.contains("name") ||
          !l["name"].is_string()) {
        error = "a layer needs an integer \"index\" and a string \"name\"";
        return std::nullopt;
      }
      int index = l["index"].get<int>();
      std::string name = l["name"].get<std::string>();
      if (index < 0 || index >= 32) {
        error = "layer \"" + name + "\" has index " + std::to_string(index) + ", outside 0..31";
        return std::nullopt;
      }
      // Name and index must both be new: after "Player" at 8, a second "Player" at 9 fails, and so
      // does another name at 8.
      for (auto& [i, n] : s.layers)
        if (n == name || i == index) {
          error = "layer \"" + name + "\" or index " + std::to_string(index) + " given twice";
          return std::nullopt;
        }
      s.layers.emplace_back(index, std::move(name));
    }
  }
  if (auto it = j.find("tags"); it != j.end()) {
    if (!it->is_array()) {
      error = "\"tags\" must be a list";
      return std::nullopt;
    }
    for (const auto& t : *it) {
      if (!t.is_string()) {
        error = "a tag must be a string";
        return std::nullopt;
      }
      s.tags.push_back(t.get<std::string>());
    }
  }
  if (auto it = j.find("ignoreLayerCollisions"); it != j.end()) {
    if (!it->is_array()) {
      error = "\"ignoreLayerCollisions\" must be a list of layer pairs";
      return std::nullopt;
    }
    for (const auto& p : *it) {
      if (!p.is_array() || p.size() != 2) {
        error = "an ignored collision must be a pair of layers";
        return std::nullopt;
      }
      int a = layerIndex(p[0]), b = layerIndex(p[1]);
      if (a < 0 || b < 0) {
        error = "ignored collision " + p.dump() + " names an unknown layer";
        return std::nullopt;
      }
      // With "Player" at 8 and "Item" at 9, the pair ["Player", "Item"] is stored as (8, 9).
      s.ignoredCollisions.emplace_back(a, b);
    }
  }
  return s;
}

void ApplyProjectSettings(const ProjectSettings& settings, PhysicsModule* physics) {
  for (const auto& [i, name] : settings.layers) Layers::Set(i, name);
  if (!physics)
    if (Engine* e = Engine::Current()) physics = e->module<PhysicsModule>();
  if (!physics) return;
  // The reset drops pairs ignored by earlier settings. Only b >= a is visited, 528 pairs, which
  // relies on the matrix being symmetric.
  for (int a = 0; a < 32; ++a)
    for (int b = a; b < 32; ++b) physics->SetLayerCollision(a, b, true);
  for (auto [a, b] : settings.ignoredCollisions) physics->SetLayerCollision(a, b, false);
}

std::optional<ProjectSettings> LoadProjectSettings(const std::filesystem::path& path, PhysicsModule* physics) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("project settings: cannot open " + path.filename().string());
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string error;
  auto s = ParseProjectSettings(ss.str(), error);
  if (!s) {
    Log::Error("project settings " + path.filename().string() + ": " + error);
    return std::nullopt;
  }
  ApplyProjectSettings(*s, physics);
  return s;
}

}  // namespace eng
