/*
 * Holds two lookup tables, one for component types and one for data-asset types, keyed by name.
 * They store addresses, so a registered type object must outlive its use here.
 */
#include "engine/object/Registry.h"

#include <map>
#include <string>

#include "engine/object/Assets.h"
#include "engine/object/Component.h"

namespace eng {
namespace {
// The table is created on first call, so types can be added even during static initialisation.
// std::less<> allows lookup by string_view without building a string.
std::map<std::string, const ComponentType*, std::less<>>& componentTable() {
  static std::map<std::string, const ComponentType*, std::less<>> m;
  return m;
}
std::map<std::string, const DataAssetType*, std::less<>>& assets() {
  static std::map<std::string, const DataAssetType*, std::less<>> m;
  return m;
}
}  // namespace

// Adding a second type under the same name replaces the first.
void TypeRegistry::Add(const ComponentType& t) { componentTable()[t.name()] = &t; }
void TypeRegistry::Add(const DataAssetType& t) { assets()[t.name()] = &t; }

const ComponentType* TypeRegistry::FindComponent(std::string_view name) {
  auto& m = componentTable();
  auto it = m.find(name);
  return it == m.end() ? nullptr : it->second;
}

const DataAssetType* TypeRegistry::FindDataAsset(std::string_view name) {
  auto& m = assets();
  auto it = m.find(name);
  return it == m.end() ? nullptr : it->second;
}

// The result is in name order, because the map is sorted.
std::vector<const ComponentType*> TypeRegistry::components() {
  std::vector<const ComponentType*> out;
  for (auto& [k, v] : componentTable()) out.push_back(v);
  return out;
}

void RegisterObjectTypes() {}

}  // namespace eng
