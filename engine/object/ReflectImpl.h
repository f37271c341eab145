/*
 * Turns a class's Reflect function into a table of type-erased functions that callers can run
 * without knowing the class. Reflector records the fields and methods; a field's entry forwards to
 * the FieldTraits specialisation chosen at compile time by its type, and containers and records
 * recurse into the traits of their parts. Loading has two phases: plain values are set at once,
 * while references queue fix-ups that must run once the objects exist and before the loaded fields
 * move or die. Copying relies on CopyContext maps filled beforehand, so that references within the
 * copied tree end up on the copies.
 */
#pragma once
// The machinery behind `Reflect`: how each field kind loads from JSON, saves, and copies. Include this
// only in the .cpp that defines a type (TAPES_DEFINE_COMPONENT / TAPES_DEFINE_DATA_ASSET / records).
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/data/JsonRecord.h"
#include "engine/math/Curve.h"
#include "engine/math/Math.h"
#include "engine/object/Assets.h"
#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/object/SceneObject.h"
#include "engine/object/TypeInfo.h"

namespace eng {

using json = nlohmann::json;

class PathResolver {
 public:
  virtual ~PathResolver() = default;
  virtual SceneObject* FindObject(std::string_view path) const = 0;
};

// Carried through all the Load calls of one load. file and node only label warnings. resources may
// be null, and asset fields then keep just their path; with warnings null, messages go to the log.
struct LoadContext {
  Resources* resources = nullptr;
  std::string file;
  std::string node;
  std::vector<std::string>* warnings = nullptr;
  // A queued entry holds the raw address of a Ref field, so loaded objects must stay where they
  // are until the fix-ups have run.
  std::vector<std::function<void(const PathResolver&)>> fixups;
  // Containers a reload replaced while fix-ups still point into them: kept until the fix-ups ran, so a
  // field loaded twice (a component patched twice) never has a fix-up write into freed memory.
  std::vector<std::shared_ptr<void>> retired;
  template <class C>
  void Retire(C& container) {
    // Moving a vector or map hands over its storage without relocating the elements, so addresses
    // held by queued fix-ups stay valid inside retired. With nothing queued, no fix-up can point
    // in and the old contents are simply dropped.
    if (!fixups.empty() && !container.empty()) retired.push_back(std::make_shared<C>(std::move(container)));
    container.clear();
  }
  void Warn(const std::string& msg) const;
};

struct SaveContext {
  const SceneObject* root = nullptr;  // paths of references are written from here; null: from the scene root
};

// Maps each original to its copy. Both maps have to be filled before fields are copied: a
// reference whose target is not found here keeps pointing at the original.
struct CopyContext {
  std::unordered_map<const SceneObject*, SceneObject*> objects;
  std::unordered_map<const Component*, Component*> components;
};

std::string RefPathOf(const SceneObject* target, const SaveContext& ctx);
std::string DescribeJsonType(const json& j);

// The second parameter lets enable_if select by category, such as all enums. Registering a field
// of a type that no specialisation matches fails to compile.
template <class T, class = void>
struct FieldTraits;  // specialised per field kind below

template <class T>
concept Reflectable = requires { &T::template Reflect<int>; };

// ---- scalars
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  // A refused value leaves v as it was; true loads as 1 and false as 0.
  static void Load(T& v, const json& j, LoadContext& ctx) {
    if (j.is_number()) {
      if (!JsonNumberTo(j, v)) ctx.Warn("number " + j.dump() + " is out of range for this field");
    } else if (j.is_boolean()) {
      v = static_cast<T>(j.get<bool>());
    } else {
      ctx.Warn("expected a number, got " + DescribeJsonType(j));
    }
  }
  static void Save(const T& v, json& out, SaveContext&) { out = v; }
  static void Copy(T& d, const T& s, CopyContext&) { d = s; }
};
template <>
struct FieldTraits<bool> {
  // Any number other than 0 counts as true.
  static void Load(bool& v, const json& j, LoadContext& ctx) {
    if (j.is_boolean()) v = j.get<bool>();
    else if (j.is_number()) v = j.get<double>() != 0;
    else ctx.Warn("expected a bool, got " + DescribeJsonType(j));
  }
  static void Save(const bool& v, json& out, SaveContext&) { out = v; }
  static void Copy(bool& d, const bool& s, CopyContext&) { d = s; }
};
template <>
struct FieldTraits<std::string> {
  // A number is taken as its JSON text, so 12 loads as "12".
  static void Load(std::string& v, const json& j, LoadContext& ctx) {
    if (j.is_string()) v = j.get<std::string>();
    else if (j.is_number()) v = j.dump();
    else ctx.Warn("expected a string, got " + DescribeJsonType(j));
  }
  static void Save(const std::string& v, json& out, SaveContext&) { out = v; }
  static void Copy(std::string& d, const std::string& s, CopyContext&) { d = s; }
};
// Names go by position: names()[i] stands for the value i. A named enum therefore has to count up
// from 0 without gaps, with its names in the same order.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Load(E& v, const json& j, LoadContext& ctx) {
    if (j.is_number()) {
      int i = 0;
      bool known = JsonNumberTo(j, i) && i >= 0;
      // With three names, 0 to 2 are accepted and 3 is refused. An enum without names takes any
      // non-negative int.
      if constexpr (EnumNames<E>::defined) known = known && static_cast<size_t>(i) < EnumNames<E>::names().size();
      if (known) v = static_cast<E>(i);
      else ctx.Warn("enum value " + j.dump() + " is out of range");
      return;
    }
    if constexpr (EnumNames<E>::defined) {
      if (j.is_string()) {
        const auto& names = EnumNames<E>::names();
        auto s = j.get<std::string>();
        for (size_t i = 0; i < names.size(); ++i)
          if (names[i] == s) {
            v = static_cast<E>(i);
            return;
          }
        ctx.Warn("unknown enum value \"" + s + "\"");
        return;
      }
    }
    ctx.Warn("expected an enum name or number, got " + DescribeJsonType(j));
  }
  static void Save(const E& v, json& out, SaveContext&) {
    if constexpr (EnumNames<E>::defined) {
      const auto& names = EnumNames<E>::names();
      // A negative value wraps to a huge size_t, fails the range test and is written as a number,
      // as is any value beyond the names.
      auto i = static_cast<size_t>(v);
      if (i < names.size()) {
        out = names[i];
        return;
      }
    }
    out = static_cast<int>(v);
  }
  static void Copy(E& d, const E& s, CopyContext&) { d = s; }
};

// ---- math types: arrays [x, y(, z)], colours also as "#RRGGBB(AA)"
bool LoadFloats(const json& j, float* out, int n, LoadContext& ctx);
bool ParseColorText(std::string_view s, Color& out);
template <>
struct FieldTraits<Vec2> {
  // Fills the members through the address of the first, which relies on x and y being floats side
  // by side in that order. Vec3, Rect and Color below depend on the same kind of layout.
  static void Load(Vec2& v, const json& j, LoadContext& ctx) { LoadFloats(j, &v.x, 2, ctx); }
  static void Save(const Vec2& v, json& out, SaveContext&) { out = json::array({v.x, v.y}); }
  static void Copy(Vec2& d, const Vec2& s, CopyContext&) { d = s; }
};
template <>
struct FieldTraits<Vec3> {
  static void Load(Vec3& v, const json& j, LoadContext& ctx) {
    // [3, 4] gives (3, 4, 0), so flat positions need no z.
    if (j.is_array() && j.size() == 2) {
      LoadFloats(j, &v.x, 2, ctx);
      v.z = 0;
    } else {
      LoadFloats(j, &v.x, 3, ctx);
    }
  }
  static void Save(const Vec3& v, json& out, SaveContext&) { out = json::array({v.x, v.y, v.z}); }
  static void Copy(Vec3& d, const Vec3& s, CopyContext&) { d = s; }
};
template <>
struct FieldTraits<Rect> {
  static void Load(Rect& v, const json& j, LoadContext& ctx) { LoadFloats(j, &v.x, 4, ctx); }
  static void Save(const Rect& v, json& out, SaveContext&) { out = json::array({v.x, v.y, v.width, v.height}); }
  static void Copy(Rect& d, const Rect& s, CopyContext&) { d = s; }
};
template <>
struct FieldTraits<Color> {
  static void Load(Color& v, const json& j, LoadContext& ctx) {
    if (j.is_string()) {
      if (!ParseColorText(j.get<std::string>(), v)) ctx.Warn("bad colour \"" + j.get<std::string>() + "\"");
      return;
    }
    // Three numbers mean an opaque colour: [1, 0.5, 0] gets an alpha of 1.
    if (j.is_array() && j.size() == 3) {
      LoadFloats(j, &v.r, 3, ctx);
      v.a = 1;
      return;
    }
    LoadFloats(j, &v.r, 4, ctx);
  }
  static void Save(const Color& v, json& out, SaveContext&) { out = json::array({v.r, v.g, v.b, v.a}); }
  static void Copy(Color& d, const Color& s, CopyContext&) { d = s; }
};
template <>
struct FieldTraits<Quat> {
  static void Load(Quat& v, const json& j, LoadContext& ctx);  // [x,y,z] Euler degrees or [x,y,z,w]
  static void Save(const Quat& v, json& out, SaveContext&) { out = json::array({v.x, v.y, v.z, v.w}); }
  static void Copy(Quat& d, const Quat& s, CopyContext&) { d = s; }
};
template <>
struct FieldTraits<Curve> {
  // [[t, v], [t, v, in, out], ...]; tangents missing: straight lines between keys
  static void Load(Curve& v, const json& j, LoadContext& ctx);
  static void Save(const Curve& v, json& out, SaveContext&);
  static void Copy(Curve& d, const Curve& s, CopyContext&) { d = s; }
};

// ---- containers
template <class T>
struct FieldTraits<std::vector<T>> {
  // The new list replaces the old one as a whole. A refused element stays default-constructed in
  // its place, so indices still match the content.
  static void Load(std::vector<T>& v, const json& j, LoadContext& ctx) {
    if (!j.is_array()) {
      ctx.Warn("expected a list, got " + DescribeJsonType(j));
      return;
    }
    ctx.Retire(v);
    v.resize(j.size());  // sized before loading: reference fix-ups keep element addresses
    for (size_t i = 0; i < j.size(); ++i) FieldTraits<T>::Load(v[i], j[i], ctx);
  }
  static void Save(const std::vector<T>& v, json& out, SaveContext& ctx) {
    out = json::array();
    for (const auto& e : v) {
      json x;
      FieldTraits<T>::Save(e, x, ctx);
      out.push_back(std::move(x));
    }
  }
  static void Copy(std::vector<T>& d, const std::vector<T>& s, CopyContext& ctx) {
    // Clearing first makes each element start fresh. A record copy sets only reflected fields, so
    // other state in an old element would otherwise live on.
    d.clear();
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldTraits<T>::Copy(d[i], s[i], ctx);
  }
};
// Keyed pairs: {"key": value, ...} in content.
template <class V>
struct FieldTraits<std::map<std::string, V>> {
  static void Load(std::map<std::string, V>& m, const json& j, LoadContext& ctx) {
    if (!j.is_object()) {
      ctx.Warn("expected an object of keyed values, got " + DescribeJsonType(j));
      return;
    }
    ctx.Retire(m);
    // m[key] creates the entry and loads into it. Map nodes do not move when more keys are added,
    // so fix-ups into earlier entries keep valid addresses.
    for (auto it = j.begin(); it != j.end(); ++it) FieldTraits<V>::Load(m[it.key()], it.value(), ctx);
  }
  static void Save(const std::map<std::string, V>& m, json& out, SaveContext& ctx) {
    out = json::object();
    for (const auto& [k, v] : m) FieldTraits<V>::Save(v, out[k], ctx);
  }
  static void Copy(std::map<std::string, V>& d, const std::map<std::string, V>& s, CopyContext& ctx) {
    d.clear();
    for (const auto& [k, v] : s) FieldTraits<V>::Copy(d[k], v, ctx);
  }
};

// ---- references to objects and components: "Root/Child" or "Root/Child:TypeName"
SceneObject* ResolveObjectPath(const PathResolver& r, std::string_view path, std::string* typeName);
template <class T>
struct FieldTraits<Ref<T>> {
  // Only the path is read here, as the target may not be built yet; the queued fix-up looks it up
  // and sets v.
  static void Load(Ref<T>& v, const json& j, LoadContext& ctx) {
    v.reset();
    if (j.is_null()) return;
    if (!j.is_string()) {
      ctx.Warn("expected a reference path, got " + DescribeJsonType(j));
      return;
    }
    std::string path = j.get<std::string>();
    // Copied because the fix-up runs later, when ctx may already name another node, and its
    // warning must name this one.
    std::string file = ctx.file, node = ctx.node;
    auto* warnings = ctx.warnings;
    // v is captured by address, so its owner must not move or die before the fix-up runs. The
    // warnings list has to live as long.
    ctx.fixups.push_back([&v, path, file, node, warnings](const PathResolver& r) {
      std::string typeName;
      SceneObject* o = ResolveObjectPath(r, path, &typeName);
      T* target = nullptr;
      if (o) {
        // Object and Transform references ignore the type name. For a component, "Door:Mover" asks
        // for that type by name, and the cast turns one that is not a T into null; plain "Door"
        // looks it up by T instead.
        if constexpr (std::is_same_v<T, SceneObject>) target = o;
        else if constexpr (std::is_same_v<T, Transform>) target = &o->transform();
        else if (!typeName.empty()) target = dynamic_cast<T*>(o->GetComponent(typeName));
        else target = o->template GetComponent<T>();
      }
      if (!target) {
        LoadContext tmp;
        tmp.file = file;
        tmp.node = node;
        tmp.warnings = warnings;
        tmp.Warn("reference \"" + path + "\" points nowhere");
      }
      v = Ref<T>(target);
    });
  }
  static void Save(const Ref<T>& v, json& out, SaveContext& ctx) {
    T* t = v.get();
    // get() gives null for a destroyed target, so such a reference is saved as null and its dead
    // object is never touched.
    if (!t) {
      out = nullptr;
      return;
    }
    if constexpr (std::is_same_v<T, SceneObject>) out = RefPathOf(t, ctx);
    else if constexpr (std::is_same_v<T, Transform>) out = RefPathOf(&t->gameObject(), ctx);
    else out = RefPathOf(&t->gameObject(), ctx) + ":" + t->typeName();
  }
  static void Copy(Ref<T>& d, const Ref<T>& s, CopyContext& ctx) {
    T* t = s.get();
    // Starts from the original target and redirects it only if that target was copied too. When
    // Door and its Handle are copied together, a reference to Handle moves to the new Handle,
    // while one to a Lamp outside still points at that Lamp.
    d = s;
    if (!t) return;
    if constexpr (std::is_same_v<T, SceneObject>) {
      auto it = ctx.objects.find(t);
      if (it != ctx.objects.end()) d = Ref<T>(it->second);
    } else if constexpr (std::is_same_v<T, Transform>) {
      auto it = ctx.objects.find(&t->gameObject());
      if (it != ctx.objects.end()) d = Ref<T>(&it->second->transform());
    } else {
      auto it = ctx.components.find(t);
      if (it != ctx.components.end()) d = Ref<T>(dynamic_cast<T*>(it->second));
    }
  }
};

// ---- assets by path
template <class T>
struct FieldTraits<AssetRef<T>> {
  static void Load(AssetRef<T>& v, const json& j, LoadContext& ctx) {
    v = {};
    if (j.is_null()) return;
    if (!j.is_string()) {
      ctx.Warn("expected an asset path, got " + DescribeJsonType(j));
      return;
    }
    // Stored before loading and kept if loading fails, so a later save still writes the path.
    v.path = j.get<std::string>();
    if (v.path.empty() || !ctx.resources) return;
    if constexpr (std::is_base_of_v<DataAsset, T> && !std::is_same_v<DataAsset, T>) {
      // Data assets share one loader; a field of a concrete asset class takes only that class.
      v.asset = std::dynamic_pointer_cast<T>(ctx.resources->LoadDataAsset(v.path));
      if (!v.asset) ctx.Warn("data asset \"" + v.path + "\" not found or of another type");
    } else {
      v.asset = ctx.resources->template Load<T>(v.path);
      // An engine that cannot load this kind at all (no renderer for sprites) keeps the path quietly.
      if (!v.asset && ctx.resources->template CanLoad<T>()) ctx.Warn("asset \"" + v.path + "\" not found");
    }
  }
  static void Save(const AssetRef<T>& v, json& out, SaveContext&) {
    if (v.path.empty()) out = nullptr;
    else out = v.path;
  }
  static void Copy(AssetRef<T>& d, const AssetRef<T>& s, CopyContext&) { d = s; }
};

// ---- listener lists: [{"target": "Path", "method": "Name", "arg": 1}]
void LoadListeners(std::vector<PersistentListener>& v, const json& j, LoadContext& ctx);
void SaveListeners(const std::vector<PersistentListener>& v, json& out, SaveContext& ctx);
void CopyListeners(std::vector<PersistentListener>& d, const std::vector<PersistentListener>& s, CopyContext& ctx);
template <class... A>
struct FieldTraits<BasicEvent<A...>> {
  // Only the authored list is loaded, saved and copied; listeners added in code stay with the
  // event they were added to.
  static void Load(BasicEvent<A...>& v, const json& j, LoadContext& ctx) { LoadListeners(v.persistent, j, ctx); }
  static void Save(const BasicEvent<A...>& v, json& out, SaveContext& ctx) { SaveListeners(v.persistent, out, ctx); }
  static void Copy(BasicEvent<A...>& d, const BasicEvent<A...>& s, CopyContext& ctx) {
    CopyListeners(d.persistent, s.persistent, ctx);
  }
};

// ---- plain records with their own Reflect
template <class T>
class Reflector;
template <class T>
const TypeInfo& RecordInfo();

void LoadFields(const TypeInfo& info, void* obj, const json& j, LoadContext& ctx);
void SaveFields(const TypeInfo& info, const void* obj, json& out, SaveContext& ctx);
void CopyFields(const TypeInfo& info, void* dst, const void* src, CopyContext& ctx);

// Components are kept out, so a field can refer to one through Ref but cannot hold one by value.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_class_v<T> && Reflectable<T> && !std::is_base_of_v<Component, T>>> {
  static void Load(T& v, const json& j, LoadContext& ctx) {
    if (!j.is_object()) {
      ctx.Warn("expected an object, got " + DescribeJsonType(j));
      return;
    }
    LoadFields(RecordInfo<T>(), &v, j, ctx);
  }
  static void Save(const T& v, json& out, SaveContext& ctx) { SaveFields(RecordInfo<T>(), &v, out, ctx); }
  static void Copy(T& d, const T& s, CopyContext& ctx) { CopyFields(RecordInfo<T>(), &d, &s, ctx); }
};

// ---- methods callable by name
bool ValueToArg(const Value& v, int& out);
bool ValueToArg(const Value& v, float& out);
bool ValueToArg(const Value& v, bool& out);
bool ValueToArg(const Value& v, std::string& out);

// Passed to T::Reflect, whose Field and Method calls append to the TypeInfo given here. Only a
// reference is held, so that TypeInfo has to outlive the Reflector.
template <class T>
class Reflector {
 public:
  explicit Reflector(TypeInfo& info) : info_(info) {}

  // C may be a base of T that declares the member. The stored functions cast their untyped pointer
  // straight to T, so callers have to pass the address of the T itself, as the self functions set
  // below return it.
  template <class C, class F>
  Reflector& Field(const char* name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    for (auto& f : info_.fields)
      if (f.name == name) return *this;  // a subclass re-declaring a base field keeps one entry
    FieldInfo fi;
    fi.name = name;
    // The void* from address may be cast back only to the type recorded here.
    fi.type = std::type_index(typeid(F));
    fi.address = [member](void* obj) -> void* { return &(static_cast<T*>(obj)->*member); };
    fi.load = [member](void* obj, const json& j, LoadContext& ctx) {
      FieldTraits<F>::Load(static_cast<T*>(obj)->*member, j, ctx);
    };
    fi.save = [member](const void* obj, json& out, SaveContext& ctx) {
      FieldTraits<F>::Save(static_cast<const T*>(obj)->*member, out, ctx);
    };
    fi.copy = [member](void* dst, const void* src, CopyContext& ctx) {
      FieldTraits<F>::Copy(static_cast<T*>(dst)->*member, static_cast<const T*>(src)->*member, ctx);
    };
    info_.fields.push_back(std::move(fi));
    return *this;
  }

  // A value passed in is ignored and the method's own result is dropped; true means that the call
  // was made.
  template <class C, class R>
  Reflector& Method(const char* name, R (C::*fn)()) {
    MethodInfo mi;
    mi.name = name;
    mi.arity = 0;
    mi.call = [fn](void* obj, const Value&) {
      (static_cast<T*>(obj)->*fn)();
      return true;
    };
    info_.methods.push_back(std::move(mi));
    return *this;
  }

  // Besides enums, the parameter can be an int, float, bool or string, the types ValueToArg has
  // overloads for; a double does not compile.
  template <class C, class R, class A>
  Reflector& Method(const char* name, R (C::*fn)(A)) {
    MethodInfo mi;
    mi.name = name;
    mi.arity = 1;
    {
      mi.call = [fn](void* obj, const Value& v) {
        using P = std::remove_cvref_t<A>;
        // P drops const and reference, so for a const std::string& parameter the text lives in p
        // during the call.
        P p{};
        if constexpr (std::is_enum_v<P>) {
          int i = 0;
          // Enums travel as int, which is also how BasicEvent::ToValue packs them.
          if (!ValueToArg(v, i)) return false;
          p = static_cast<P>(i);
        } else {
          // False tells the caller that the method was not run, for instance when a text arrives
          // for an int parameter.
          if (!ValueToArg(v, p)) return false;
        }
        (static_cast<T*>(obj)->*fn)(p);
        return true;
      };
    }
    info_.methods.push_back(std::move(mi));
    return *this;
  }

 private:
  TypeInfo& info_;
};

// Built on first use and then shared for the rest of the program. Registering a field only stores
// functions and does not ask for the tables of nested records, so a record holding a list of its
// own kind does not re-enter this initialisation.
template <class T>
const TypeInfo& RecordInfo() {
  static const TypeInfo info = [] {
    TypeInfo i;
    Reflector<T> r(i);
    T::Reflect(r);
    return i;
  }();
  return info;
}

template <class T>
ComponentType MakeComponentType(const char* name) {
  ComponentType t;
  t.info.name = name;
  Reflector<T> r(t.info);
  T::Reflect(r);
  // Component is the root and has no Super to follow. Any other class links to its parent's type,
  // and asking for it here builds the parent's table first if needed.
  if constexpr (!std::is_same_v<T, Component>) t.base = &T::Super::StaticType();
  // An abstract class gets no create function but can still serve as a base, so check create
  // before calling it.
  if constexpr (!std::is_abstract_v<T>) t.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
  // The cast to T comes before the type is erased: with several base classes a T and its Component
  // part can have different addresses, and the field functions need that of the T.
  t.self = [](Component* c) -> void* { return static_cast<T*>(c); };
  t.selfConst = [](const Component* c) -> const void* { return static_cast<const T*>(c); };
  return t;
}

// Unlike MakeComponentType this sets no base link, so inherited fields are present only if
// T::Reflect registers them as well.
template <class T>
DataAssetType MakeDataAssetType(const char* name) {
  DataAssetType t;
  t.info.name = name;
  Reflector<T> r(t.info);
  T::Reflect(r);
  if constexpr (!std::is_abstract_v<T>) t.create = []() -> std::unique_ptr<DataAsset> { return std::make_unique<T>(); };
  t.self = [](DataAsset* c) -> void* { return static_cast<T*>(c); };
  t.selfConst = [](const DataAsset* c) -> const void* { return static_cast<const T*>(c); };
  return t;
}

}  // namespace eng

// In the .cpp of a component class: TAPES_DEFINE_COMPONENT(MyClass)
#define TAPES_DEFINE_COMPONENT(Class)                                              \
  const ::eng::ComponentType& Class::StaticType() {                               \
    static const ::eng::ComponentType t = ::eng::MakeComponentType<Class>(#Class); \
    return t;                                                                      \
  }
// Goes in the .cpp of a data asset class. The type's name is the argument exactly as spelled, and
// the table is built on the first StaticType call.
#define TAPES_DEFINE_DATA_ASSET(Class)                                              \
  const ::eng::DataAssetType& Class::StaticType() {                                \
    static const ::eng::DataAssetType t = ::eng::MakeDataAssetType<Class>(#Class); \
    return t;                                                                       \
  }
