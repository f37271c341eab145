/*
 * Searches a transform's subtree by name or slash path and turns rotations into signed
 * whole-degree angles. Searches flatten the tree with Subtree first, so its visiting order decides
 * which of several matches is returned.
 */
#include "game/core/GeneralToolExtensionMethods.h"

#include <cmath>

namespace general_tool_detail {

void Subtree(eng::Transform& parent, std::vector<eng::Transform*>& out) {
  std::vector<eng::Transform*> stack{&parent};
  while (!stack.empty()) {
    eng::Transform* t = stack.back();
    stack.pop_back();
    out.push_back(t);
    const auto& ch = t->children();
    // Children go on in reverse so that the first is popped first: P with children A and B, A
    // having A1, yields P, A, A1, B.
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
  }
}

// The parts are views into name, so its text must outlive them.
std::vector<std::string_view> SplitPath(std::string_view name) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    size_t slash = name.find('/', start);
    parts.push_back(name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return parts;
}

bool PathMatches(const eng::Transform& candidate, const std::vector<std::string_view>& parts) {
  if (parts.empty() || candidate.gameObject().name() != parts.back()) return false;
  const eng::Transform* t = &candidate;
  for (size_t i = parts.size() - 1; i-- > 0;) {
    // The climb is not limited to the searched subtree, so ancestors above its root can match too.
    t = t->parent();
    // each named ancestor must itself sit below something
    if (!t || !t->parent() || t->gameObject().name() != parts[i]) return false;
  }
  return true;
}

}  // namespace general_tool_detail

eng::Transform* GetChild(eng::Transform& parent, std::string_view name) {
  std::vector<eng::Transform*> nodes;
  general_tool_detail::Subtree(parent, nodes);
  for (eng::Transform* t : nodes)
    if (t->gameObject().name() == name) return t;
  return nullptr;
}

eng::Vec3 InspectorEulers(const eng::Transform& target) {
  eng::Vec3 e = target.eulerAngles();
  float a = e.x;
  float x = a;
  bool upward = eng::Vec3::Dot(target.up(), eng::Vec3{0, 1, 0}) >= 0;
  // Facing up, 350 becomes -10; upside down, 30 becomes 150 and 350 becomes -170.
  if (upward && a >= 270 && a <= 360) x = a - 360;
  else if (!upward && ((a >= 0 && a <= 90) || (a >= 270 && a <= 360))) x = 180 - a;
  float y = e.y > 180 ? e.y - 360 : e.y;
  float z = e.z > 180 ? e.z - 360 : e.z;
  // halves go to the even neighbour (the default rounding mode)
  return {std::nearbyint(x), std::nearbyint(y), std::nearbyint(z)};
}
