#pragma once
// Assets addressed by path under the content folder: text files, data assets, templates, and whatever
// the other modules register loaders for (sprites, clips, animations).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/TypeInfo.h"

namespace eng {

class Engine;
class SceneObject;

struct TextAsset {
  std::string name;  // file name without extension
  std::string path;  // resource path
  std::string text;
  // A reader that found this text unusable has said so; it stays quiet on later look-ups.
  mutable bool problemReported = false;
};

// Base of authored data assets (item tables, lists). Same field declarations as components.
class DataAsset {
 public:
  virtual ~DataAsset() = default;
  virtual const struct DataAssetType& type() const = 0;
  template <class R>
  static void Reflect(R&) {}
  std::string name;
  std::string path;
};

struct DataAssetType {
  TypeInfo info;
  std::unique_ptr<DataAsset> (*create)() = nullptr;
  void* (*self)(DataAsset*) = nullptr;
  const void* (*selfConst)(const DataAsset*) = nullptr;
  const std::string& name() const { return info.name; }
};

// A tree of objects ready to be copied (a template file, built once and cached).
class Template {
 public:
  explicit Template(std::string path);
  ~Template();
  const std::string& path() const { return path_; }
  SceneObject* root() const { return root_; }
  int height() const { return height_; }  // levels of objects, 1 for a lone root

 private:
  friend class Resources;
  friend bool BuildTemplate(Engine&, std::string_view, Template&, std::vector<std::string>&, std::vector<std::string>&);
  std::string path_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  SceneObject* root_ = nullptr;
  int height_ = 1;
};

// A reference to an asset by path, loaded when the field is read from content.
template <class T>
struct AssetRef {
  std::string path;
  std::shared_ptr<T> asset;
  T* get() const { return asset.get(); }
  T* operator->() const { return asset.get(); }
  explicit operator bool() const { return asset != nullptr; }
};

class Resources {
 public:
  using RawLoader = std::function<std::shared_ptr<void>(const std::filesystem::path& file, const std::string& resPath,
                                                        std::string* error)>;
  Resources(Engine& engine, std::filesystem::path root);
  ~Resources();

  const std::filesystem::path& root() const { return root_; }
  // Registers how assets of type T load: the extensions tried in order after the resource path.
  template <class T>
  void RegisterLoader(std::vector<std::string> extensions,
                      std::function<std::shared_ptr<T>(const std::filesystem::path&, const std::string&, std::string*)> fn) {
    loaders_[std::type_index(typeid(T))] = {std::move(extensions),
                                            [fn](const std::filesystem::path& f, const std::string& p, std::string* e) {
                                              return std::static_pointer_cast<void>(fn(f, p, e));
                                            }};
  }
  // Missing path: nothing (and no diagnostic; absence is a normal answer). A file that fails to load
  // is reported once.
  template <class T>
  std::shared_ptr<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(LoadRaw(std::type_index(typeid(T)), path));
  }
  // Whether this engine can load assets of type T at all (sprites need the renderer's loader).
  template <class T>
  bool CanLoad() const {
    return loaders_.count(std::type_index(typeid(T))) != 0;
  }
  std::shared_ptr<TextAsset> LoadText(std::string_view path) { return Load<TextAsset>(path); }
  std::shared_ptr<Template> LoadTemplate(std::string_view path) { return Load<Template>(path); }
  std::shared_ptr<DataAsset> LoadDataAsset(std::string_view path) { return Load<DataAsset>(path); }
  bool Exists(std::type_index type, std::string_view path) const;
  std::filesystem::path FileFor(std::type_index type, std::string_view path) const;  // empty if none
  void Clear();
  // A data asset from its text ({"type": "ClassName", fields...}); null with `error` naming `label`.
  std::shared_ptr<DataAsset> ParseDataAsset(std::string_view text, const std::string& resPath, const std::string& name,
                                            const std::string& label, std::string* error);
  // A file under the content folder as the diagnostics show it: relative to the folder, so logs carry
  // no user's home path.
  std::string DisplayPath(const std::filesystem::path& file) const;
  // Put an asset in the cache by hand (tests, generated content).
  template <class T>
  void Put(std::string_view path, std::shared_ptr<T> asset) {
    cache_[Key(std::type_index(typeid(T)), path)] = asset;
  }

 private:
  struct Loader {
    std::vector<std::string> extensions;
    RawLoader load;
  };
  std::shared_ptr<void> LoadRaw(std::type_index type, std::string_view path);
  static std::string Key(std::type_index t, std::string_view path);

  Engine& engine_;
  std::filesystem::path root_;
  std::unordered_map<std::type_index, Loader> loaders_;
  std::unordered_map<std::string, std::shared_ptr<void>> cache_;
  std::unordered_map<std::string, bool> failed_;
  std::vector<std::string> loading_;  // keys being loaded now, outermost first: a file that includes itself
};

}  // namespace eng

#define TAPES_DATA_ASSET(Class, BaseClass)                                          \
 public:                                                                            \
  using Super = BaseClass;                                                          \
  static const ::eng::DataAssetType& StaticType();                                 \
  const ::eng::DataAssetType& type() const override { return StaticType(); }       \
                                                                                    \
 private:
