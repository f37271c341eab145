/*
 * Turns scene and template JSON into trees of SceneObjects that are not yet live. Text is parsed
 * into a SceneDesc, then a SceneBuilder walks the document, creating each object before its
 * components and children, and resolves references only once the whole tree exists. Ownership sits
 * in the flat `made` list, while the tree itself is raw pointers between transforms. Structural
 * mistakes add an error and stop the build; unknown field or layer names only add a warning.
 * Template instances are deep copies of an already built tree, changed by the keys, components and
 * patches of the instance.
 */
#include "engine/object/SceneLoader.h"

#include <fstream>
#include <sstream>

#include "engine/data/JsonRecord.h"
#include "engine/object/Assets.h"
#include "engine/object/Engine.h"
#include "engine/object/Layers.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/Registry.h"

namespace eng {

namespace {
// Objects nested deeper than this are refused: building, copying, dumping and the transform walks
// all recurse over the tree.
constexpr int kMaxObjectDepth = 96;

// Counts levels, not links: a lone object gives 1, and a root whose longest branch is child and
// grandchild gives 3.
int TreeHeight(const Transform& t) {
  int h = 0;
  for (const Transform* c : t.children()) h = std::max(h, TreeHeight(*c));
  return h + 1;
}
}  // namespace

// One instance serves one build, since roots_ and ctx_ accumulate across it. It is also the
// PathResolver handed to the fixups, so a reference by path is looked up among the roots of this
// build only.
class SceneBuilder : public PathResolver {
 public:
  SceneBuilder(Engine& e, std::string file, std::vector<std::unique_ptr<SceneObject>>& made,
               std::vector<std::string>& errors, std::vector<std::string>& warnings)
      : engine_(e), file_(std::move(file)), made_(made), errors_(errors), warnings_(warnings) {
    // Reads the member file_, because the constructor's parameter has already been moved from.
    // ctx_ keeps a pointer to the caller's warning list, which must outlive the builder.
    ctx_.resources = &e.resources();
    ctx_.file = file_;
    ctx_.warnings = &warnings_;
  }

  // No exception from the JSON library or a component's loader leaves the build: it becomes an error.
  bool BuildRoots(const json& doc) {
    try {
      return BuildRootsUnchecked(doc);
    } catch (const std::exception& e) {
      // ctx_.node is the last path recorded before the throw, so the message points at the object
      // or field being worked on.
      Error(ctx_.node, std::string("cannot load: ") + e.what());
      return false;
    }
  }

  bool BuildRootsUnchecked(const json& doc) {
    const json* list = nullptr;
    // "objects" wins when a document has both keys; "root" is the form with a single object.
    if (doc.is_object() && doc.contains("objects")) list = &doc["objects"];
    else if (doc.is_object() && doc.contains("root")) {
      if (!BuildNode(doc["root"], nullptr, "", 1)) return false;
      return Finish();
    }
    if (!list || !list->is_array()) {
      Error("", "expected an object with an \"objects\" list");
      return false;
    }
    for (const auto& n : *list)
      if (!BuildNode(n, nullptr, "", 1)) return false;
    // References wait until here because an object may name one that stands later in the list.
    return Finish();
  }

  // For "A/B/C" the head is "A" and "B/C" is searched below that root. Root names may repeat: when
  // the first "A" has no such child, the next "A" is tried. Null when none matches.
  SceneObject* FindObject(std::string_view path) const override {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (SceneObject* r : roots_) {
      if (r->name() != head) continue;
      if (slash == std::string_view::npos) return r;
      if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
  }

  // Works in two passes. CopyNode first makes every object and component and records
  // original-to-copy pairs in ctx; only then are fields copied, so a reference to a sibling or a
  // later child already finds its counterpart. The returned root has no parent: linking it is up
  // to the caller.
  static SceneObject* Copy(Engine& engine, const SceneObject& src, std::vector<std::unique_ptr<SceneObject>>& made) {
    CopyContext ctx;
    std::vector<std::pair<const Component*, Component*>> pairs;
    SceneObject* root = CopyNode(engine, src, nullptr, ctx, pairs, made);
    for (auto& [s, d] : pairs) {
      const ComponentType& t = s->type();
      // The field functions expect the most-derived object, which a Component pointer need not
      // equal, hence the conversion through self and selfConst.
      void* dst = t.self(d);
      const void* sp = t.selfConst(s);
      for (const auto& f : t.info.fields) f.copy(dst, sp, ctx);
    }
    return root;
  }

  // Recurses over the children. Rotation, scale, tag and layer are not written, "enabled" appears
  // only when false and "children" only when there are some.
  static void Dump(const SceneObject& o, json& out) {
    out = json::object();
    out["name"] = o.name();
    out["active"] = o.activeSelf();
    Vec3 p = o.transform().position();
    out["position"] = json::array({p.x, p.y, p.z});
    json comps = json::array();
    SaveContext sc;
    for (const auto& c : o.components()) {
      json cj = json::object();
      cj["type"] = c->typeName();
      if (!c->enabled()) cj["enabled"] = false;
      const ComponentType& t = c->type();
      // Indexing cj by name first inserts a null under that key, which save then fills in.
      for (const auto& f : t.info.fields) f.save(t.selfConst(c.get()), cj[f.name], sc);
      comps.push_back(std::move(cj));
    }
    out["components"] = std::move(comps);
    json ch = json::array();
    for (Transform* c : o.transform().children()) {
      json x;
      Dump(c->gameObject(), x);
      ch.push_back(std::move(x));
    }
    if (!ch.empty()) out["children"] = std::move(ch);
  }

 private:
  // First pass of Copy: makes the node, then its subtree, and leaves the reflected fields at their
  // defaults. Parents enter `made` before their children, and children keep their sibling order.
  static SceneObject* CopyNode(Engine& engine, const SceneObject& src, Transform* parent, CopyContext& ctx,
                               std::vector<std::pair<const Component*, Component*>>& pairs,
                               std::vector<std::unique_ptr<SceneObject>>& made) {
    auto o = std::make_unique<SceneObject>(engine, src.name());
    SceneObject* raw = o.get();
    raw->staged_ = true;
    raw->tag_ = src.tag_;
    raw->layer_ = src.layer_;
    raw->activeSelf_ = src.activeSelf_;
    Transform& t = raw->transform_;
    t.localPosition_ = src.transform_.localPosition_;
    t.localRotation_ = src.transform_.localRotation_;
    t.localScale_ = src.transform_.localScale_;
    if (parent) {
      t.parent_ = parent;
      parent->children_.push_back(&t);
    }
    made.push_back(std::move(o));
    ctx.objects[&src] = raw;
    for (const auto& c : src.components_) {
      // Components awaiting destruction or without a create function are not copied, so they get
      // no entry in ctx.components either.
      if (c->destroyPending_ || !c->type().create) continue;
      auto copy = c->type().create();
      copy->enabled_ = c->enabled_;
      Component* cr = copy.get();
      raw->Attach(std::move(copy));
      ctx.components[c.get()] = cr;
      pairs.emplace_back(c.get(), cr);
    }
    for (Transform* ch : src.transform_.children_)
      CopyNode(engine, ch->gameObject(), &t, ctx, pairs, made);
    return raw;
  }

  // Gives, for example, level: object "Root/Arm": message. With an empty node the object part is
  // left out.
  void Error(const std::string& node, const std::string& msg) {
    errors_.push_back(file_ + (node.empty() ? "" : ": object \"" + node + "\"") + ": " + msg);
  }

  // Runs the postponed reference lookups against the finished tree. The result looks at the
  // caller's whole error list, so an entry that was there before the build also makes it false.
  bool Finish() {
    for (auto& f : ctx_.fixups) f(*this);
    ctx_.fixups.clear();
    ctx_.retired.clear();
    return errors_.empty();
  }

  // Links a staged object under its parent, or into roots_ when there is none, and hands ownership
  // to made_. The returned pointer stays valid when made_ grows, as only the unique_ptr moves.
  SceneObject* NewObject(std::string name, Transform* parent) {
    auto o = std::make_unique<SceneObject>(engine_, std::move(name));
    SceneObject* raw = o.get();
    raw->staged_ = true;
    if (parent) {
      raw->transform_.parent_ = parent;
      parent->children_.push_back(&raw->transform_);
    } else {
      roots_.push_back(raw);
    }
    made_.push_back(std::move(o));
    return raw;
  }

  // Serves new objects, template instances and patch targets alike: a key that is absent leaves
  // the present value, so whatever the template set survives.
  void ApplyObjectKeys(SceneObject& o, const json& n, const std::string& path) {
    ctx_.node = path;
    if (auto it = n.find("active"); it != n.end()) FieldTraits<bool>::Load(o.activeSelf_, *it, ctx_);
    if (auto it = n.find("tag"); it != n.end()) FieldTraits<std::string>::Load(o.tag_, *it, ctx_);
    if (auto it = n.find("layer"); it != n.end()) {
      if (it->is_string()) {
        int l = Layers::NameToLayer(it->get<std::string>());
        // An unknown layer name keeps the layer the object already had.
        if (l < 0) ctx_.Warn("unknown layer \"" + it->get<std::string>() + "\"");
        else o.layer_ = l;
      } else {
        FieldTraits<int>::Load(o.layer_, *it, ctx_);
      }
    }
    Transform& t = o.transform_;
    if (auto it = n.find("position"); it != n.end()) FieldTraits<Vec3>::Load(t.localPosition_, *it, ctx_);
    if (auto it = n.find("rotation"); it != n.end()) FieldTraits<Quat>::Load(t.localRotation_, *it, ctx_);
    if (auto it = n.find("scale"); it != n.end()) {
      // A single number scales all axes, so 2 gives (2, 2, 2). Two numbers are a flat scale with z
      // forced to 1, so [2, 3] gives (2, 3, 1).
      if (it->is_number()) {
        float s = 1;
        if (JsonNumberTo(*it, s)) t.localScale_ = {s, s, s};
        else ctx_.Warn("scale " + it->dump() + " is out of range");
      } else if (it->is_array() && it->size() == 2) {
        FieldTraits<Vec3>::Load(t.localScale_, *it, ctx_);
        t.localScale_.z = 1;
      } else {
        FieldTraits<Vec3>::Load(t.localScale_, *it, ctx_);
      }
    }
    // The pose was written straight into the fields, so the cached world matrix has to be marked
    // stale by hand.
    t.dirty_ = true;
  }

  // Unknown keys are warned about and skipped, so the result is always true. Fields missing from
  // the JSON keep their value, which is what makes patching a template's component work.
  bool LoadComponentFields(Component& c, const json& cj, const std::string& path) {
    const ComponentType& t = c.type();
    void* self = t.self(&c);
    for (auto it = cj.begin(); it != cj.end(); ++it) {
      const std::string& key = it.key();
      if (key == "type") continue;
      if (key == "enabled") {
        FieldTraits<bool>::Load(c.enabled_, it.value(), ctx_);
        continue;
      }
      const FieldInfo* f = t.info.FindField(key);
      if (!f) {
        // The previous key may have left a field name in ctx_.node, so it is set back to the
        // object's path.
        ctx_.node = path;
        ctx_.Warn("component " + t.name() + " has no field \"" + key + "\"");
        continue;
      }
      ctx_.node = path + " / " + t.name() + "." + key;
      f->load(self, it.value(), ctx_);
    }
    return true;
  }

  // Without patchExisting each entry adds a component, so a type listed twice gives two. With it,
  // an entry changes the first component of exactly that type name and adds one only if there is
  // none; two entries of one type then both land on the same component.
  bool AddComponents(SceneObject& o, const json& list, const std::string& path, bool patchExisting) {
    if (!list.is_array()) {
      Error(path, "\"components\" must be a list");
      return false;
    }
    for (const auto& cj : list) {
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
        Error(path, "a component needs a \"type\" name");
        return false;
      }
      std::string type = cj["type"].get<std::string>();
      Component* target = nullptr;
      if (patchExisting)
        for (auto& c : o.components_)
          if (c->typeName() == type) {
            target = c.get();
            break;
          }
      if (!target) {
        const ComponentType* ct = TypeRegistry::FindComponent(type);
        if (!ct) {
          Error(path, "unknown component type \"" + type + "\"");
          return false;
        }
        if (!ct->create) {
          Error(path, "component type \"" + type + "\" is abstract");
          return false;
        }
        auto c = ct->create();
        // The raw pointer is taken before ownership moves into the object.
        target = c.get();
        o.Attach(std::move(c));
      }
      LoadComponentFields(*target, cj, path);
    }
    return true;
  }

  // Builds one entry and everything below it; roots have depth 1. False stops the whole build and
  // leaves the objects made so far in made_ for the caller to discard.
  bool BuildNode(const json& n, Transform* parent, const std::string& parentPath, int depth) {
    if (!n.is_object()) {
      Error(parentPath, "an object entry must be a JSON object");
      return false;
    }
    if (depth > kMaxObjectDepth) {
      Error(parentPath, "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
      return false;
    }
    std::string name;
    if (auto it = n.find("name"); it != n.end()) {
      if (!it->is_string()) {
        Error(parentPath, "an object's \"name\" must be a text, got " + DescribeJsonType(*it));
        return false;
      }
      name = it->get<std::string>();
    }
    // The name may still be empty here: an instance can take its name from the template, while a
    // plain object is refused further down.
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    SceneObject* o = nullptr;
    if (auto it = n.find("template"); it != n.end()) {
      if (!it->is_string()) {
        Error(path, "\"template\" must be a path");
        return false;
      }
      auto tpl = engine_.resources().LoadTemplate(it->get<std::string>());
      if (!tpl || !tpl->root()) {
        Error(path, "template \"" + it->get<std::string>() + "\" not found or failed to load");
        return false;
      }
      // Checked before copying, as Copy recurses over the template. The template's root sits at
      // this depth: height 3 at depth 94 reaches 93 + 3 = 96 and passes, at depth 95 it reaches 97
      // and is refused.
      if (depth - 1 + tpl->height() > kMaxObjectDepth) {
        Error(path, "template \"" + it->get<std::string>() + "\" nests objects deeper than " +
                        std::to_string(kMaxObjectDepth) + " levels here");
        return false;
      }
      o = Copy(engine_, *tpl->root(), made_);
      if (parent) {
        o->transform_.parent_ = parent;
        parent->children_.push_back(&o->transform_);
      } else {
        roots_.push_back(o);
      }
      if (!name.empty()) o->name_ = name;
      // Computed again because the name may have come from the template.
      path = parentPath.empty() ? o->name_ : parentPath + "/" + o->name_;
      ApplyObjectKeys(*o, n, path);
      if (auto c = n.find("components"); c != n.end() && !AddComponents(*o, *c, path, true)) return false;
      if (auto p = n.find("patch"); p != n.end()) {
        if (!p->is_object()) {
          Error(path, "\"patch\" must map child paths to changes");
          return false;
        }
        for (auto pi = p->begin(); pi != p->end(); ++pi) {
          if (!pi.value().is_object()) {
            Error(path, "patch of \"" + pi.key() + "\" must be an object");
            return false;
          }
          // Patch keys are paths relative to the instance's root. This runs before "children" is
          // read, so a patch can only reach objects that came from the template.
          Transform* t = o->transform_.Find(pi.key());
          if (!t) {
            Error(path, "patch target \"" + pi.key() + "\" not found in the template");
            return false;
          }
          std::string sub = path + "/" + pi.key();
          ApplyObjectKeys(t->gameObject(), pi.value(), sub);
          if (auto c = pi.value().find("components"); c != pi.value().end() &&
                                                      !AddComponents(t->gameObject(), *c, sub, true))
            return false;
        }
      }
    } else {
      if (name.empty()) {
        Error(path, "an object needs a \"name\"");
        return false;
      }
      o = NewObject(name, parent);
      ApplyObjectKeys(*o, n, path);
      if (auto c = n.find("components"); c != n.end() && !AddComponents(*o, *c, path, false)) return false;
    }
    // For an instance these are appended after the children copied from the template.
    if (auto ch = n.find("children"); ch != n.end()) {
      if (!ch->is_array()) {
        Error(path, "\"children\" must be a list");
        return false;
      }
      for (const auto& c : *ch)
        if (!BuildNode(c, &o->transform_, path, depth + 1)) return false;
    }
    return true;
  }

  Engine& engine_;
  std::string file_;
  // Owns every object of the build, at all levels, each parent ahead of its descendants.
  // BuildTemplate relies on that order to find the root.
  std::vector<std::unique_ptr<SceneObject>>& made_;
  std::vector<std::string>& errors_;
  std::vector<std::string>& warnings_;
  // Objects without a parent, in file order; not owned, used by FindObject.
  std::vector<SceneObject*> roots_;
  LoadContext ctx_;
};

// The name is checked as text before the disk is touched, and ".." is refused anywhere, even in
// "a..b". "town/inn" becomes scenes/town/inn.scene.json below the root. A missing file is no
// refusal: its path is returned and ReadSceneFile reports it.
std::filesystem::path SceneFile(const std::filesystem::path& root, std::string_view name, std::string* why) {
  auto refuse = [&](const char* reason) {
    if (why) *why = reason;
    return std::filesystem::path();
  };
  if (name.empty()) return refuse("empty scene name");
  if (name.find("..") != std::string_view::npos || name.front() == '/' || name.find('\\') != std::string_view::npos ||
      name.find(':') != std::string_view::npos || name.find('\0') != std::string_view::npos)
    return refuse("a scene name stays inside the assets folder");
  std::filesystem::path f = root / "scenes" / (std::string(name) + ".scene.json");
  std::error_code ec;
  if (std::filesystem::exists(f, ec)) {
    // A link inside the folder may still lead out of it.
    auto real = std::filesystem::weakly_canonical(f, ec);
    // Both sides are resolved, since the root may itself be relative or a link. A file outside it
    // yields a relative path starting with "..", or an empty one when none can be formed.
    auto base = std::filesystem::weakly_canonical(root, ec);
    auto rel = real.lexically_relative(base);
    if (ec || rel.empty() || *rel.begin() == "..") return refuse("the scene file leads outside the assets folder");
  }
  return f;
}

std::shared_ptr<SceneDesc> ParseSceneText(std::string_view text, std::string label, std::string* error) {
  std::string why;
  auto parsed = ParseUntrustedJson(text, &why);
  if (!parsed) {
    if (error) *error = label + ": malformed JSON: " + why;
    return nullptr;
  }
  auto d = std::make_shared<SceneDesc>();
  d->file = std::move(label);
  // Stored as const void; the builders cast it back to json, so doc must never hold another type.
  d->doc = std::make_shared<json>(std::move(*parsed));
  return d;
}

std::shared_ptr<SceneDesc> ReadSceneFile(const std::filesystem::path& file, std::string* error, const std::string& label) {
  const std::string name = label.empty() ? file.string() : label;
  std::error_code ec;
  if (file.empty() || !std::filesystem::is_regular_file(file, ec)) {
    if (error) *error = name + ": file not found";
    return nullptr;
  }
  // Binary mode keeps the bytes as they are, without newline translation.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = name + ": cannot read";
    return nullptr;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return ParseSceneText(ss.str(), name, error);
}

bool BuildSceneObjects(Engine& engine, const SceneDesc& desc, std::vector<std::unique_ptr<SceneObject>>& made,
                       std::vector<std::string>& errors, std::vector<std::string>& warnings) {
  SceneBuilder b(engine, desc.file, made, errors, warnings);
  const json& doc = *static_cast<const json*>(desc.doc.get());
  if (!b.BuildRoots(doc)) {
    // Empties the whole list, including anything the caller had put there before the call.
    made.clear();
    return false;
  }
  return true;
}

// Objects are built into a local list and handed to `out` only on success, so a failed build
// destroys them on return.
bool BuildTemplate(Engine& engine, std::string_view text, Template& out, std::vector<std::string>& errors,
                   std::vector<std::string>& warnings) {
  std::string err;
  auto desc = ParseSceneText(text, out.path(), &err);
  if (!desc) {
    errors.push_back(err);
    return false;
  }
  const json& doc = *static_cast<const json*>(desc->doc.get());
  std::vector<std::unique_ptr<SceneObject>> made;
  SceneBuilder b(engine, out.path(), made, errors, warnings);
  if (!b.BuildRoots(doc) || made.empty()) {
    // An empty "objects" list builds without error, so this case needs its own message.
    if (made.empty() && errors.empty()) errors.push_back(out.path() + ": template has no object");
    return false;
  }
  out.root_ = made.front().get();
  out.height_ = TreeHeight(out.root_->transform());
  // Nested objects and nested template instances have a parent by now, so another object without
  // one is a second root.
  for (auto& m : made)
    if (m.get() != out.root_ && !m->transform().parent()) {
      errors.push_back(out.path() + ": a template has one root object");
      return false;
    }
  // Moving the list leaves the objects where they are, so root_ still points at the right one.
  out.objects_ = std::move(made);
  return true;
}

SceneObject* CopyTree(Engine& engine, const SceneObject& original, std::vector<std::unique_ptr<SceneObject>>& made) {
  return SceneBuilder::Copy(engine, original, made);
}

std::string DumpObject(const SceneObject& o) {
  json j;
  SceneBuilder::Dump(o, j);
  return j.dump();
}

}  // namespace eng
