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
}  // namespace group_detail

// ObjectGroup<V>: read-only at run time, string names. ObjectGroup<K, V>: editable, any key.
template <class A, class B = NamedForm>
class ObjectGroup {
 public:
  using K = A;
  using V = B;
  using Pack = ObjectPack<K, V>;
  using Index = std::unordered_map<K, int, group_detail::KeyHash<K>, group_detail::KeyEq<K>>;

  std::vector<Pack> objects;

  template <class R>
  static void Reflect(R& r) {
    r.Field("objects", &ObjectGroup::objects);
  }

  ObjectGroup() = default;
  // Copies and loads come back with their lists only; the index is rebuilt on first use.
  ObjectGroup(const ObjectGroup& o) : objects(o.objects) {}
  ObjectGroup& operator=(const ObjectGroup& o) {
    objects = o.objects;
    _object_Dictionary.clear();
    built_ = false;
    return *this;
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

  Index& object_Dictionary() {
    if (!built_) {
      _object_Dictionary.clear();
      for (int i = 0; i < Count(); ++i) _object_Dictionary.emplace(objects[static_cast<size_t>(i)].key, i);
      built_ = true;
    }
    return _object_Dictionary;
  }

 private:
  void Set(const K& key, V value) { objects[static_cast<size_t>(object_Dictionary().at(key))].value = std::move(value); }
  Index _object_Dictionary;
  bool built_ = false;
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

  ObjectGroup() = default;
  ObjectGroup(const ObjectGroup& o) : objects(o.objects) {}
  ObjectGroup& operator=(const ObjectGroup& o) {
    objects = o.objects;
    object_Dictionary_.clear();
    built_ = false;
    return *this;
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
  bool indexBuilt() const { return built_; }

  std::unordered_map<std::string, int>& object_Dictionary() {
    if (!built_) {
      object_Dictionary_.clear();
      for (int i = 0; i < Count(); ++i) object_Dictionary_.emplace(objects[static_cast<size_t>(i)].name, i);
      built_ = true;
    }
    return object_Dictionary_;
  }

 private:
  std::unordered_map<std::string, int> object_Dictionary_;
  bool built_ = false;
};

// Each key owns a list of values.
template <class K, class V>
class ObjectListGroup {
 public:
  using Pack = ObjectPack<K, std::vector<V>>;
  std::vector<Pack> objects;

  template <class R>
  static void Reflect(R& r) {
    r.Field("objects", &ObjectListGroup::objects);
  }

  ObjectListGroup() = default;
  ObjectListGroup(const ObjectListGroup& o) : objects(o.objects) {}
  ObjectListGroup& operator=(const ObjectListGroup& o) {
    objects = o.objects;
    object_Dictionary_.clear();
    built_ = false;
    return *this;
  }

  int Count() const { return static_cast<int>(objects.size()); }
  Pack* Get(const K& key) {
    auto& d = object_Dictionary();
    auto it = d.find(key);
    return it == d.end() ? nullptr : &objects[static_cast<size_t>(it->second)];
  }
  Pack& At(int index) { return objects[static_cast<size_t>(index)]; }
  bool Contains(const K& key) { return object_Dictionary().count(key) != 0; }

  auto& object_Dictionary() {
    if (!built_) {
      object_Dictionary_.clear();
      for (int i = 0; i < Count(); ++i) object_Dictionary_.emplace(objects[static_cast<size_t>(i)].key, i);
      built_ = true;
    }
    return object_Dictionary_;
  }

 private:
  std::unordered_map<K, int, group_detail::KeyHash<K>, group_detail::KeyEq<K>> object_Dictionary_;
  bool built_ = false;
};

// T: a sound pack with a `name` (AudioPack or a class derived from it).
template <class T>
class AudioGroup {
 public:
  std::vector<T> audioPacks;

  template <class R>
  static void Reflect(R& r) {
    r.Field("audioPacks", &AudioGroup::audioPacks);
  }

  AudioGroup() = default;
  AudioGroup(const AudioGroup& o) : audioPacks(o.audioPacks) {}
  AudioGroup& operator=(const AudioGroup& o) {
    audioPacks = o.audioPacks;
    audioIndex_Dictionary_.clear();
    built_ = false;
    return *this;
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

  std::unordered_map<std::string, int>& audioIndex_Dictionary() {
    if (!built_) {
      audioIndex_Dictionary_.clear();
      // emplace keeps the first pack of a name
      for (int i = 0; i < Count(); ++i) audioIndex_Dictionary_.emplace(audioPacks[static_cast<size_t>(i)].name, i);
      built_ = true;
    }
    return audioIndex_Dictionary_;
  }

 private:
  std::unordered_map<std::string, int> audioIndex_Dictionary_;
  bool built_ = false;
};
