#pragma once
// Run-time description of a reflected class: its authored fields and the methods callable by name.
// One declaration per class (a static `Reflect` template) serves loading, copying templates and dumps.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/object/Value.h"

namespace eng {

struct LoadContext;
struct SaveContext;
struct CopyContext;

struct FieldInfo {
  std::string name;
  std::type_index type = typeid(void);  // the member's C++ type
  // The member's address inside obj (most-derived pointer); lets animation write floats, colours, vectors.
  std::function<void*(void* obj)> address;
  // obj points at the most-derived object (see TypeInfo::self)
  std::function<void(void* obj, const nlohmann::json& j, LoadContext& ctx)> load;
  std::function<void(const void* obj, nlohmann::json& out, SaveContext& ctx)> save;
  std::function<void(void* dst, const void* src, CopyContext& ctx)> copy;
};

struct MethodInfo {
  std::string name;
  int arity = 0;
  // false when the argument cannot be converted to the method's parameter
  std::function<bool(void* obj, const Value& arg)> call;
};

template <class F>
F* FieldAddress(const FieldInfo& f, void* obj) {
  return f.type == std::type_index(typeid(F)) ? static_cast<F*>(f.address(obj)) : nullptr;
}

struct TypeInfo {
  std::string name;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  const FieldInfo* FindField(std::string_view n) const;
  const MethodInfo* FindMethod(std::string_view n) const;
};

// Enum names for content files: value i is names[i]. Declare next to the enum with TAPES_ENUM_NAMES.
template <class E>
struct EnumNames {
  static constexpr bool defined = false;
};

}  // namespace eng

#define TAPES_ENUM_NAMES(E, ...)                                       \
  template <>                                                          \
  struct eng::EnumNames<E> {                                           \
    static constexpr bool defined = true;                              \
    static const std::vector<std::string>& names() {                   \
      static const std::vector<std::string> n{__VA_ARGS__};            \
      return n;                                                        \
    }                                                                  \
  }
