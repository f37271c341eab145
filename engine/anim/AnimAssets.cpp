/*
 * Turns clip and controller files into shared resources and finds the clip that a controller
 * refers to by name. Both loaders work alike: the whole file is read as text, parsed, and moved
 * into a shared pointer, or null is returned with a message. The clip search loads its candidates
 * through the same Resources object, so it depends on the loaders having been registered there
 * first.
 */
#include "engine/anim/AnimAssets.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/object/Assets.h"

namespace eng {

namespace {

// Leaves the output untouched when the file cannot be opened. The error pointer may be null.
bool ReadText(const std::filesystem::path& file, std::string& out, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + file.string();
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

constexpr std::string_view kClipExt = ".anim.json";

}  // namespace

void RegisterAnimAssetLoaders(Resources& resources) {
  resources.RegisterLoader<AnimClip>(
      {std::string(kClipExt)},
      [](const std::filesystem::path& file, const std::string&, std::string* error) -> std::shared_ptr<AnimClip> {
        // The parser needs a string to write to while the caller's error pointer may be null, so
        // its message lands in a local first.
        std::string text, err;
        if (!ReadText(file, text, error)) return nullptr;
        auto clip = LoadAnimClip(text, err);
        if (!clip) {
          if (error) *error = err;
          return nullptr;
        }
        return std::make_shared<AnimClip>(std::move(*clip));
      });
  resources.RegisterLoader<AnimControllerDesc>(
      {".controller.json"},
      [](const std::filesystem::path& file, const std::string&,
         std::string* error) -> std::shared_ptr<AnimControllerDesc> {
        std::string text, err;
        if (!ReadText(file, text, error)) return nullptr;
        auto desc = LoadAnimController(text, err);
        if (!desc) {
          if (error) *error = err;
          return nullptr;
        }
        return std::make_shared<AnimControllerDesc>(std::move(*desc));
      });
}

std::shared_ptr<const AnimClip> FindControllerClip(Resources& resources, std::string_view controllerPath,
                                                   const std::string& clip) {
  if (clip.empty()) return nullptr;
  std::string folder;
  if (auto slash = controllerPath.rfind('/'); slash != std::string_view::npos)
    folder = std::string(controllerPath.substr(0, slash));
  std::string relative = folder.empty() ? clip : folder + "/" + clip;
  if (auto c = resources.Load<AnimClip>(relative)) return c;
  // Without a folder the relative path was the bare clip name, so a second try would repeat the
  // first.
  if (!folder.empty())
    if (auto c = resources.Load<AnimClip>(clip)) return c;
  // Only a missing controller path stops here. A path without a slash goes on and searches the
  // resource root.
  if (controllerPath.empty()) return nullptr;

  std::error_code ec;
  std::filesystem::directory_iterator it(resources.root() / folder, ec), end;
  // The error_code forms keep a missing or unreadable folder from throwing; the loop just ends and
  // the result is null.
  for (; !ec && it != end; it.increment(ec)) {
    std::string file = it->path().filename().string();
    if (!file.ends_with(kClipExt)) continue;
    // Removes the whole double extension: "door_open.anim.json" loses 10 characters and becomes
    // "door_open".
    std::string stem = file.substr(0, file.size() - kClipExt.size());
    auto c = resources.Load<AnimClip>(folder.empty() ? stem : folder + "/" + stem);
    if (c && c->name == clip) {
      resources.Put<AnimClip>(relative, c);
      return c;
    }
  }
  return nullptr;
}

}  // namespace eng
