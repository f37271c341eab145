#pragma once
// Keyed groups: an ordered list of entries (what gets authored and saved) plus an index from key to
// position, built on first use and never stored.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// Marks the one-parameter forms: ObjectPack<V> is a (name, target) pair, ObjectPack<K, V> a (key, value) pair.
struct NamedForm {};

template <class A, class B = NamedForm>
struct ObjectPack {
  A key{};
  B value{};
  ObjectPack() = default;
  ObjectPack(A k, B v) : key(std::move(k)), value(std::move(v)) {}
  template <class R>
  static void Reflect(R& r) {
    r.Field("key", &ObjectPack::key);
    r.Field("value", &ObjectPack::value);
  }
};

template <class V>
struct ObjectPack<V, NamedForm> {
  std::string name;
  V target{};
  ObjectPack() = default;
  ObjectPack(std::string n, V t) : name(std::move(n)), target(std::move(t)) {}
  template <class R>
  static void Reflect(R& r) {
    r.Field("name", &ObjectPack::name);
    r.Field("target", &ObjectPack::target);
  }
};

namespace group_detail {
template <class K>
struct KeyHash {
  size_t operator()(const K& k) const {
    if constexpr (requires { k.id(); }) return std::hash<uint64_t>{}(k.id().packed());  // eng::Ref
    else return std::hash<K>{}(k);
  }
};
template <class K>
struct KeyEq {
  bool operator()(const K& a, const K& b) const {
    if constexpr (requires { a.id(); }) return a.id() == b.id();
    else return a == b;
  }
};
// The key -> position index of a group: built from the entry list on first use, never copied (a copy
// builds its own from its own list).
template <class K>
class LazyIndex {
 public:
  using Map = std::unordered_map<K, int, KeyHash<K>, KeyEq<K>>;
  LazyIndex() = default;
  LazyIndex(const LazyIndex&) {}
  LazyIndex& operator=(const LazyIndex&) {
    map_.clear();
    built_ = false;
    return *this;
  }
  // emplace keeps the first entry of a key
  template <class List, class KeyOf>
  Map& Get(const List& list, KeyOf keyOf) {
    if (!built_) {
      map_.clear();
      for (int i = 0; i < static_cast<int>(list.size()); ++i) map_.emplace(keyOf(list[static_cast<size_t>(i)]), i);
      built_ = true;
    }
    return map_;
  }
  bool built() const { return built_; }

 private:
  Map map_;
  bool built_ = false;
};
}  // namespace group_detail

// ObjectGroup<V>: read-only at run time, string names. ObjectGroup<K, V>: editable, any key.
template <class A, class B = NamedForm>
class ObjectGroup {
 public:
  using K = A;
  using V = B;
  using Pack = ObjectPack<K, V>;
  using Index = typename group_detail::LazyIndex<K>::Map;

  std::vector<Pack> objects;

  template <class R>
  static void Reflect(R& r) {
    r.Field("objects", &ObjectGroup::objects);
  }

  int Count() const { return static_cast<int>(objects.size()); }
  Pack* Get(const K& key) {
    auto& d = object_Dictionary();
    auto it = d.find(key);
    return it == d.end() ? nullptr : &objects[static_cast<size_t>(it->second)];
  }
  Pack& At(int index) { return objects[static_cast<size_t>(index)]; }
  bool Contains(const K& key) { return object_Dictionary().count(key) != 0; }

  void Add(Pack objectPack) {
    auto& d = object_Dictionary();
    if (d.count(objectPack.key)) return;
    objects.push_back(std::move(objectPack));
    d[objects.back().key] = Count() - 1;
  }
  void Add(const K& key, V value) { Add(Pack(key, std::move(value))); }
  void Upsert(const K& key, V value) {
    if (Contains(key)) Set(key, std::move(value));
    else Add(key, std::move(value));
  }
  void RemoveAt(int index) {
    auto& d = object_Dictionary();
    K key = objects[static_cast<size_t>(index)].key;
    objects.erase(objects.begin() + index);
    d.erase(key);
    // Shift the positions after the removed pair instead of rebuilding.
    for (auto& [k, pos] : d)
      if (pos >= index) --pos;
  }
  void Remove(const K& key) {
    auto& d = object_Dictionary();
    auto it = d.find(key);
    if (it != d.end()) RemoveAt(it->second);
  }

  Index& object_Dictionary() { return _object_Dictionary.Get(objects, [](const Pack& p) -> const K& { return p.key; }); }

 private:
  void Set(const K& key, V value) { objects[static_cast<size_t>(object_Dictionary().at(key))].value = std::move(value); }
  group_detail::LazyIndex<K> _object_Dictionary;
};

template <class V>
class ObjectGroup<V, NamedForm> {
 public:
  using Pack = ObjectPack<V>;
  std::vector<Pack> objects;

  template <class R>
  static void Reflect(R& r) {
    r.Field("objects", &ObjectGroup::objects);
  }

  int Count() const { return static_cast<int>(objects.size()); }
  // The target stored under `name`, or the empty value of V.
  V operator[](std::string_view name) {
    const V* v = Find(name);
    return v ? *v : V{};
  }
  V& operator[](int index) { return objects[static_cast<size_t>(index)].target; }
  const V* Find(std::string_view name) {
    auto& d = object_Dictionary();
    auto it = d.find(std::string(name));
    return it == d.end() ? nullptr : &objects[static_cast<size_t>(it->second)].target;
  }
  bool Contains(std::string_view name) { return object_Dictionary().count(std::string(name)) != 0; }
  bool indexBuilt() const { return object_Dictionary_.built(); }

  auto& object_Dictionary() {
    return object_Dictionary_.Get(objects, [](const Pack& p) -> const std::string& { return p.name; });
  }

 private:
  group_detail::LazyIndex<std::string> object_Dictionary_;
};

// Each key owns a list of values.
template <class K, class V>
using ObjectListGroup = ObjectGroup<K, std::vector<V>>;

// T: a sound pack with a `name` (AudioPack or a class derived from it).
template <class T>
class AudioGroup {
 public:
  std::vector<T> audioPacks;

  template <class R>
  static void Reflect(R& r) {
    r.Field("audioPacks", &AudioGroup::audioPacks);
  }

  int Count() const { return static_cast<int>(audioPacks.size()); }
  // An absent or empty name yields nothing.
  T* operator[](std::string_view name) {
    if (name.empty()) return nullptr;
    auto& d = audioIndex_Dictionary();
    auto it = d.find(std::string(name));
    return it == d.end() ? nullptr : &audioPacks[static_cast<size_t>(it->second)];
  }
  T& operator[](int index) { return audioPacks[static_cast<size_t>(index)]; }
  bool Contains(std::string_view name) { return audioIndex_Dictionary().count(std::string(name)) != 0; }

  auto& audioIndex_Dictionary() {
    return audioIndex_Dictionary_.Get(audioPacks, [](const T& p) -> const std::string& { return p.name; });
  }

 private:
  group_detail::LazyIndex<std::string> audioIndex_Dictionary_;
};
