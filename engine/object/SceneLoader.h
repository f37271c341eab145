#pragma once
// Scene and template files: JSON trees of objects with their components' authored fields.
// The format is documented in docs/content.md.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Engine;
class SceneObject;
class Template;

struct SceneDesc {
  std::string file;                 // for diagnostics
  std::shared_ptr<const void> doc;  // the parsed JSON (kept opaque so this header stays light)
};

// The file of a scene; empty when the name would reach outside the assets folder ("../x", "/etc/x", a
// link that leads out), with the reason in `why`.
std::filesystem::path SceneFile(const std::filesystem::path& assetsRoot, std::string_view sceneName,
                                std::string* why = nullptr);
// `label` names the file in diagnostics (relative to the assets folder); empty: the path itself.
std::shared_ptr<SceneDesc> ReadSceneFile(const std::filesystem::path& file, std::string* error,
                                         const std::string& label = {});
std::shared_ptr<SceneDesc> ParseSceneText(std::string_view text, std::string fileLabel, std::string* error);

// Builds the objects of a scene, not yet live (no hooks run). False with errors when the content is bad;
// then nothing is kept.
bool BuildSceneObjects(Engine& engine, const SceneDesc& desc, std::vector<std::unique_ptr<SceneObject>>& made,
                       std::vector<std::string>& errors, std::vector<std::string>& warnings);
bool BuildTemplate(Engine& engine, std::string_view text, Template& out, std::vector<std::string>& errors,
                   std::vector<std::string>& warnings);

// Deep copy of a tree, not yet live; references inside the tree are re-pointed to the copy.
SceneObject* CopyTree(Engine& engine, const SceneObject& original, std::vector<std::unique_ptr<SceneObject>>& made);

// A JSON dump of one object tree (name, active, transform, components with their fields).
std::string DumpObject(const SceneObject& o);

}  // namespace eng
