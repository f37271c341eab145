#pragma once
// The saved form of an editable group: {"objects":[{"key":"Door","value":1}]}, compact, in list order.
#include <string>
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
  for (const auto& e : arr) {
    if (!e.is_object() || !e.contains("key") || !e.contains("value")) return fail("an entry lacks \"key\" or \"value\"");
    try {
      g.objects.emplace_back(e["key"].template get<K>(), e["value"].template get<V>());
    } catch (const std::exception& ex) {
      return fail(std::string("an entry has the wrong type: ") + ex.what());
    }
  }
  out = g;
  return true;
}
