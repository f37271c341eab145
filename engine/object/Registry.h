#pragma once
// Component and data-asset types by name, for content files. The app (and each test) registers the
// types it uses once at start-up; the table is read-only afterwards.
#include <string_view>
#include <vector>

namespace eng {

struct ComponentType;
struct DataAssetType;

class TypeRegistry {
 public:
  static void Add(const ComponentType& t);
  static void Add(const DataAssetType& t);
  static const ComponentType* FindComponent(std::string_view name);
  static const DataAssetType* FindDataAsset(std::string_view name);
  static std::vector<const ComponentType*> components();
};

// Registers T::StaticType() (a component or a data asset).
template <class T>
void RegisterType() {
  TypeRegistry::Add(T::StaticType());
}

void RegisterObjectTypes();  // the engine's own component types

}  // namespace eng
