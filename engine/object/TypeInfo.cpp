/*
 * Looks up reflected fields and methods by exact name with a linear scan, returning null when none
 * matches.
 */
#include "engine/object/TypeInfo.h"

namespace eng {

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
  for (const auto& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

}  // namespace eng
