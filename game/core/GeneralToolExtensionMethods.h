#pragma once
// Look-ups on the scene tree: named descendants (with "a/b" paths) and editor-style Euler angles.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"

namespace general_tool_detail {
// parent's subtree, parent first, a node before its children, inactive objects included
void Subtree(eng::Transform& parent, std::vector<eng::Transform*>& out);
bool PathMatches(const eng::Transform& candidate, const std::vector<std::string_view>& parts);
std::vector<std::string_view> SplitPath(std::string_view name);
}  // namespace general_tool_detail

// The first transform in parent's subtree (parent and inactive objects included) named `name`.
eng::Transform* GetChild(eng::Transform& parent, std::string_view name);

// name absent: the first T among active objects of the subtree. A plain name: the first T whose object
// has that name. "A/B": a T on an object named B whose ancestors are named A, going up.
template <class T>
T* GetChild(eng::Transform& parent, std::optional<std::string_view> name) {
  std::vector<eng::Transform*> nodes;
  general_tool_detail::Subtree(parent, nodes);
  if (!name) {
    for (eng::Transform* t : nodes)
      if (t->gameObject().activeInHierarchy())
        if (T* c = t->gameObject().template GetComponent<T>()) return c;
    return nullptr;
  }
  bool isPath = name->find('/') != std::string_view::npos;
  auto parts = general_tool_detail::SplitPath(*name);
  for (eng::Transform* t : nodes) {
    std::vector<T*> comps;
    t->gameObject().GetComponents(comps);
    if (comps.empty()) continue;
    if (!isPath) {
      if (t->gameObject().name() == *name) return comps.front();
      continue;
    }
    if (general_tool_detail::PathMatches(*t, parts)) return comps.front();
  }
  return nullptr;
}

// Euler angles as an editor shows them, in whole degrees.
eng::Vec3 InspectorEulers(const eng::Transform& target);
