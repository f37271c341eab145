/*
 * Finds, loads and caches assets by type and resource path. A load goes through LoadRaw, which
 * checks the cache and the remembered failures, asks FileFor for a file and runs the loader
 * registered for the type. Loaders may come back into LoadRaw for assets they include, and the
 * loading_ stack keeps that nesting finite. Loaders report failure through a null result and an
 * error text, which LoadRaw logs.
 */
#include "engine/object/Assets.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/data/JsonRecord.h"
#include "engine/data/Log.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/Registry.h"
#include "engine/object/SceneLoader.h"

namespace eng {

Template::Template(std::string path) : path_(std::move(path)) {}
// The child links of all objects are dropped in a pass of their own, while every object is still
// alive, so none is freed while another's list points to it.
Template::~Template() {
  // Children first is not needed: the objects are staged and never joined an engine.
  for (auto& o : objects_) o->transform().children_.clear();
  objects_.clear();
}

// Binary mode keeps line endings as they are in the file. An empty file counts as read and gives
// an empty string; one that cannot be opened leaves out unchanged.
static bool ReadFile(const std::filesystem::path& f, std::string& out) {
  std::ifstream in(f, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// The loaders capture this, so they are valid only as long as this object stays where it is.
// Extension order decides between files that share a path: for text, "a.txt" wins over "a.json".
Resources::Resources(Engine& engine, std::filesystem::path root) : engine_(engine), root_(std::move(root)) {
  RegisterLoader<TextAsset>({".txt", ".json", ".csv", ".md"},
                            [this](const std::filesystem::path& f, const std::string& p, std::string* err) {
                              auto t = std::make_shared<TextAsset>();
                              if (!ReadFile(f, t->text)) {
                                if (err) *err = "cannot read " + DisplayPath(f);
                                return std::shared_ptr<TextAsset>();
                              }
                              t->path = p;
                              t->name = f.filename().string();
                              // Cuts at the first dot, not the last, so "notes.en.txt" is named
                              // "notes".
                              if (auto dot = t->name.find('.'); dot != std::string::npos) t->name.resize(dot);
                              return t;
                            });
  RegisterLoader<Template>({".template.json"}, [this](const std::filesystem::path& f, const std::string& p, std::string* err) {
    std::string text;
    if (!ReadFile(f, text)) {
      if (err) *err = "cannot read " + DisplayPath(f);
      return std::shared_ptr<Template>();
    }
    auto t = std::make_shared<Template>(p);
    std::vector<std::string> errors, warnings;
    if (!BuildTemplate(engine_, text, *t, errors, warnings)) {
      if (err) {
        // Joins the build errors with single spaces into one message, since LoadRaw logs one line
        // per failed asset.
        for (auto& e : errors) *err += (err->empty() ? "" : " ") + e;
      }
      return std::shared_ptr<Template>();
    }
    for (auto& w : warnings) Log::Warn(w);
    return t;
  });
  RegisterLoader<DataAsset>({".asset.json"}, [this](const std::filesystem::path& f, const std::string& p, std::string* err) {
    std::string text;
    if (!ReadFile(f, text)) {
      if (err) *err = "cannot read " + DisplayPath(f);
      return std::shared_ptr<DataAsset>();
    }
    std::string name = f.filename().string();
    if (auto dot = name.find('.'); dot != std::string::npos) name.resize(dot);
    return ParseDataAsset(text, p, name, DisplayPath(f), err);
  });
}

// Builds the asset from text alone and does not cache it; LoadRaw does that for files. Bad JSON, a
// bad type or an exception from a field gives null, while an unknown field only adds a warning and
// the rest still loads.
std::shared_ptr<DataAsset> Resources::ParseDataAsset(std::string_view text, const std::string& resPath,
                                                     const std::string& name, const std::string& label,
                                                     std::string* err) {
  std::string why;
  auto parsed = ParseUntrustedJson(text, &why);
  if (!parsed || !parsed->is_object()) {
    // An empty reason means the text parsed but was not an object, as with "[1]", so the message
    // supplies its own.
    if (err) *err = label + ": malformed JSON" + (why.empty() ? ": expected an object" : ": " + why);
    return nullptr;
  }
  const json& j = *parsed;
  auto typeIt = j.find("type");
  if (typeIt == j.end() || !typeIt->is_string()) {
    if (err) *err = label + ": \"type\" must name a data asset type";
    return nullptr;
  }
  std::string type = typeIt->get<std::string>();
  const DataAssetType* t = TypeRegistry::FindDataAsset(type);
  if (!t || !t->create) {
    if (err) *err = label + ": unknown data asset type \"" + type + "\"";
    return nullptr;
  }
  std::shared_ptr<DataAsset> a = t->create();
  a->path = resPath;
  a->name = name;
  std::vector<std::string> warnings;
  LoadContext ctx;
  ctx.file = label;
  ctx.warnings = &warnings;
  ctx.resources = this;
  try {
    for (auto it = j.begin(); it != j.end(); ++it) {
      // The type was already used to choose the class and is not a field, so without this skip it
      // would draw an unknown-field warning.
      if (it.key() == "type") continue;
      const FieldInfo* f = t->info.FindField(it.key());
      if (!f) {
        ctx.Warn(t->info.name + " has no field \"" + it.key() + "\"");
        continue;
      }
      f->load(t->self(a.get()), it.value(), ctx);
    }
  } catch (const std::exception& e) {
    if (err) *err = label + ": cannot load: " + e.what();
    return nullptr;
  }
  // A data asset holds no object references; fix-ups would have nothing to resolve against.
  ctx.fixups.clear();
  ctx.retired.clear();
  for (auto& w : warnings) Log::Warn(w);
  return a;
}

Resources::~Resources() = default;

// Compares the paths as text, without touching the disk. With root "content",
// "content/items/list.asset.json" shows as "items/list.asset.json", and a file outside the root
// shows only its file name.
std::string Resources::DisplayPath(const std::filesystem::path& file) const {
  std::error_code ec;
  std::filesystem::path rel = file.lexically_relative(root_);
  if (rel.empty() || *rel.begin() == "..") return file.filename().string();
  return rel.generic_string();
}

// The type is part of the key so that a text asset and a template with the same path get separate
// entries. A "#part" suffix stays in too, so each part is cached by itself.
std::string Resources::Key(std::type_index t, std::string_view path) {
  return std::string(t.name()) + "|" + std::string(path);
}

// Gives an empty path when the type has no loader, the path is refused or no file matches. The
// emptiness test must come before front(), which needs at least one character. Any ".." is
// refused, even inside a name such as "a..b".
std::filesystem::path Resources::FileFor(std::type_index type, std::string_view path) const {
  auto it = loaders_.find(type);
  if (it == loaders_.end() || path.empty()) return {};
  // Paths stay inside the content folder.
  if (path.find("..") != std::string_view::npos || path.front() == '/') return {};
  // "file#part" names a part inside a file (a frame of a sprite sheet); the loader gets the whole path.
  path = path.substr(0, path.find('#'));
  // A path such as "#part" has nothing left once the suffix is cut.
  if (path.empty()) return {};
  for (const auto& ext : it->second.extensions) {
    std::filesystem::path f = root_ / (std::string(path) + ext);
    std::error_code ec;
    // The error_code overload makes a file that cannot be examined count as absent instead of
    // throwing.
    if (std::filesystem::is_regular_file(f, ec)) return f;
  }
  return {};
}

bool Resources::Exists(std::type_index type, std::string_view path) const { return !FileFor(type, path).empty(); }

std::shared_ptr<void> Resources::LoadRaw(std::type_index type, std::string_view path) {
  std::string key = Key(type, path);
  if (auto c = cache_.find(key); c != cache_.end()) return c->second;
  if (failed_.count(key)) return nullptr;
  std::filesystem::path f = FileFor(type, path);
  // Absence is not stored in failed_, so a file added later is found by the next call.
  if (f.empty()) return nullptr;
  // A template that includes itself (directly or through others) would recurse until the stack runs out.
  constexpr size_t kMaxNestedLoads = 32;
  if (std::find(loading_.begin(), loading_.end(), key) != loading_.end()) {
    Log::Error("asset \"" + std::string(path) + "\" failed to load: it includes itself");
    return nullptr;
  }
  // Up to 32 loads may be in progress at once, and the next one is refused. Neither this refusal
  // nor the one above marks the key as failed, since the same asset may load from a shallower
  // start.
  if (loading_.size() >= kMaxNestedLoads) {
    Log::Error("asset \"" + std::string(path) + "\" failed to load: included more than " +
               std::to_string(kMaxNestedLoads) + " levels deep");
    return nullptr;
  }
  std::string err;
  loading_.push_back(key);
  std::shared_ptr<void> a;
  try {
    a = loaders_.at(type).load(f, std::string(path), &err);
  } catch (const std::exception& e) {
    err = e.what();
    a = nullptr;
  }
  loading_.pop_back();
  if (!a) {
    Log::Error("asset \"" + std::string(path) + "\" failed to load: " + err);
    // Remembered so that later requests return null without reading the file or logging again,
    // until Clear.
    failed_[key] = true;
    return nullptr;
  }
  cache_[key] = a;
  return a;
}

// Assets still held elsewhere stay alive, but the next load reads the file anew and earlier
// failures get another try. loading_ is left alone because it belongs to calls that have yet to
// return.
void Resources::Clear() {
  cache_.clear();
  failed_.clear();
}

}  // namespace eng
