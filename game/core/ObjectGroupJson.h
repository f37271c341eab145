#pragma once
// The saved form of an editable group: {"objects":[{"key":"Door","value":1}]}, compact, in list order.
#include <stdexcept>
#include <string>
#include <type_traits>
#include <string_view>

#include "engine/data/JsonRecord.h"
#include "game/core/ObjectGroup.h"

template <class K, class V>
std::string ObjectGroupToJson(const ObjectGroup<K, V>& group) {
  eng::JsonRecord objects = eng::JsonRecord::array();
  for (const auto& p : group.objects) {
    eng::JsonRecord e = eng::JsonRecord::object();
    e["key"] = p.key;
    e["value"] = p.value;
    objects.push_back(std::move(e));
  }
  eng::JsonRecord root = eng::JsonRecord::object();
  root["objects"] = std::move(objects);
  return eng::DumpRecord(root);
}

// Bad text, a text without "objects" or entries of the wrong shape give an empty group, false and the
// reason in `error`.
template <class K, class V>
bool ObjectGroupFromJson(std::string_view text, ObjectGroup<K, V>& out, std::string* error = nullptr) {
  out = ObjectGroup<K, V>{};
  std::string why;
  auto j = eng::ParseJson(text, &why);
  auto fail = [&](std::string msg) {
    out = ObjectGroup<K, V>{};
    if (error) *error = std::move(msg);
    return false;
  };
  if (!j) return fail("not JSON: " + why);
  if (!j->is_object() || !j->contains("objects")) return fail("no \"objects\" in the text");
  const auto& arr = (*j)["objects"];
  if (!arr.is_array()) return fail("\"objects\" is not a list");
  ObjectGroup<K, V> g;
  // Numbers must fit: a stored 1e30 read as an int is undefined behaviour.
  auto read = [](const auto& j, auto& out) {
    using T = std::remove_cvref_t<decltype(out)>;
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
      if (!eng::JsonNumberTo(j, out)) throw std::out_of_range("number " + j.dump() + " does not fit");
    } else {
      out = j.template get<T>();
    }
  };
  for (size_t i = 0; i < arr.size(); ++i) {
    const auto& e = arr[i];
    if (!e.is_object() || !e.contains("key") || !e.contains("value"))
      return fail("entry " + std::to_string(i) + " lacks \"key\" or \"value\"");
    try {
      K key{};
      V value{};
      read(e["key"], key);
      read(e["value"], value);
      g.objects.emplace_back(std::move(key), std::move(value));
    } catch (const std::exception& ex) {
      return fail("entry " + std::to_string(i) + " has the wrong type: " + ex.what());
    }
  }
  out = g;
  return true;
}
