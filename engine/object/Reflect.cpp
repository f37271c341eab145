/*
 * Reads and writes the field kinds whose code does not sit in the header, and runs a type's field
 * table over whole objects. LoadFields, SaveFields and CopyFields hand each field to the functions
 * registered for it, and those come back here for rotations, curves and listener lists. Bad
 * content is reported through LoadContext::Warn, and the loaders then return or skip the entry.
 * Listener targets are read as paths and stay unset until the queued fix-ups run.
 */
#include <cmath>

#include "engine/data/ColorParse.h"
#include "engine/data/Log.h"
#include "engine/object/ReflectImpl.h"

namespace eng {

// With file a.json and node Door the line reads "a.json: Door: msg"; an empty node drops its part.
void LoadContext::Warn(const std::string& msg) const {
  std::string line = file + (node.empty() ? "" : ": " + node) + ": " + msg;
  if (warnings) warnings->push_back(std::move(line));
  else Log::Warn(line);
}

std::string DescribeJsonType(const json& j) { return j.type_name(); }

// Writes all n numbers or none: they gather in tmp first, so [1, 2, "x"] leaves out as it was. n
// can be at most 4, the size of tmp.
bool LoadFloats(const json& j, float* out, int n, LoadContext& ctx) {
  if (!j.is_array() || static_cast<int>(j.size()) != n) {
    ctx.Warn("expected a list of " + std::to_string(n) + " numbers");
    return false;
  }
  for (int i = 0; i < n; ++i) {
    if (!j[static_cast<size_t>(i)].is_number()) {
      ctx.Warn("expected numbers in the list");
      return false;
    }
  }
  float tmp[4];
  for (int i = 0; i < n; ++i)
    if (!JsonNumberTo(j[static_cast<size_t>(i)], tmp[i])) {
      ctx.Warn("number " + j[static_cast<size_t>(i)].dump() + " is out of range");
      return false;
    }
  for (int i = 0; i < n; ++i) out[i] = tmp[i];
  return true;
}

bool ParseColorText(std::string_view s, Color& out) {
  auto c = ParseHtmlColor(s);
  if (!c) return false;
  out = *c;
  return true;
}

// The shape picks the meaning: 90 alone turns about z, three numbers are Euler angles, four are a
// quaternion, the form Save writes. A refused value leaves v unchanged.
void FieldTraits<Quat>::Load(Quat& v, const json& j, LoadContext& ctx) {
  if (j.is_number()) {
    float z = 0;
    if (JsonNumberTo(j, z)) v = Quat::Euler(0, 0, z);
    else ctx.Warn("rotation " + j.dump() + " is out of range");
    return;
  }
  if (j.is_array() && j.size() == 4) {
    float q[4];
    if (LoadFloats(j, q, 4, ctx)) v = Quat{q[0], q[1], q[2], q[3]}.Normalized();
    return;
  }
  float e[3] = {0, 0, 0};
  if (LoadFloats(j, e, 3, ctx)) v = Quat::Euler(e[0], e[1], e[2]);
}

// Keys are gathered apart and v is replaced only at the end, so one bad key leaves the old curve
// whole.
void FieldTraits<Curve>::Load(Curve& v, const json& j, LoadContext& ctx) {
  if (!j.is_array()) {
    ctx.Warn("expected a curve: a list of [t, v] or [t, v, in, out] keys");
    return;
  }
  std::vector<CurveKey> keys;
  std::vector<bool> hasTangents;
  for (const auto& k : j) {
    if (!k.is_array() || (k.size() != 2 && k.size() != 4)) {
      ctx.Warn("a curve key is [t, v] or [t, v, in, out]");
      return;
    }
    float n[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < k.size(); ++i)
      if (!JsonNumberTo(k[i], n[i])) {
        ctx.Warn("curve keys hold finite numbers");
        return;
      }
    CurveKey c{n[0], n[1], n[2], n[3]};
    keys.push_back(c);
    hasTangents.push_back(k.size() == 4);
  }
  // Keys without tangents get straight lines to their neighbours.
  for (size_t i = 0; i < keys.size(); ++i) {
    // For [0, 0], [2, 4], [3, 4] the middle key gets inTangent 4 / 2 = 2 and outTangent 0 / 1 = 0.
    // Neighbours at the same time get 0 instead of a division by zero.
    if (hasTangents[i]) continue;
    if (i > 0) {
      float dt = keys[i].time - keys[i - 1].time;
      keys[i].inTangent = dt != 0 ? (keys[i].value - keys[i - 1].value) / dt : 0;
    }
    if (i + 1 < keys.size()) {
      float dt = keys[i + 1].time - keys[i].time;
      keys[i].outTangent = dt != 0 ? (keys[i + 1].value - keys[i].value) / dt : 0;
    }
    // An end key has one neighbour and uses that slope on both sides; a lone key keeps 0 for both.
    if (i == 0) keys[i].inTangent = keys[i].outTangent;
    if (i + 1 == keys.size() && i > 0) keys[i].outTangent = keys[i].inTangent;
  }
  v = Curve(std::move(keys));
}

// Tangents worked out on load are written too, so a reload takes them as given and does not derive
// them again.
void FieldTraits<Curve>::Save(const Curve& v, json& out, SaveContext&) {
  out = json::array();
  for (const auto& k : v.keys) out.push_back(json::array({k.time, k.value, k.inTangent, k.outTangent}));
}

// Walks up the parents, putting each name in front. For Player/Arm/Hand a root of Player gives
// "Arm/Hand", without the root's own name; a null root gives the full path.
std::string RefPathOf(const SceneObject* target, const SaveContext& ctx) {
  if (!target) return {};
  std::string p = target->name();
  for (const Transform* t = target->transform().parent(); t; t = t->parent()) {
    if (ctx.root && &t->gameObject() == ctx.root) break;
    p = t->gameObject().name() + "/" + p;
  }
  return p;
}

// "Root/Child:Mover" looks up "Root/Child" and sets typeName to "Mover". Without a colon typeName
// is left untouched.
SceneObject* ResolveObjectPath(const PathResolver& r, std::string_view path, std::string* typeName) {
  size_t colon = path.rfind(':');
  if (colon != std::string_view::npos) {
    if (typeName) *typeName = std::string(path.substr(colon + 1));
    path = path.substr(0, colon);
  }
  return r.FindObject(path);
}

void LoadListeners(std::vector<PersistentListener>& v, const json& j, LoadContext& ctx) {
  if (!j.is_array()) {
    ctx.Warn("a listener list is a list of {target, method, arg}");
    return;
  }
  ctx.Retire(v);
  // Sized once before the loop, because a target's fix-up keeps the address of v[i].target and
  // later growth would move it.
  v.resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    const json& e = j[i];
    if (!e.is_object()) {
      ctx.Warn("a listener is {target, method, arg}");
      continue;
    }
    FieldTraits<Ref<SceneObject>>::Load(v[i].target, e.value("target", json()), ctx);
    if (auto m = e.find("method"); m != e.end()) {
      if (m->is_string()) v[i].method = m->get<std::string>();
      else ctx.Warn("a listener's \"method\" is a name, got " + DescribeJsonType(*m));
    }
    if (auto a = e.find("arg"); a != e.end()) {
      int n = 0;
      float f = 0;
      // The JSON type decides the stored type: true is a bool, 2 an int, 2.0 a float. An integer
      // refused for int is tried as a float.
      if (a->is_boolean()) v[i].argument = a->get<bool>();
      else if (a->is_number_integer() && JsonNumberTo(*a, n)) v[i].argument = n;
      else if (a->is_number() && JsonNumberTo(*a, f)) v[i].argument = f;
      else if (a->is_string()) v[i].argument = a->get<std::string>();
      else ctx.Warn("a listener's \"arg\" " + a->dump() + " is not a bool, a number in range or a text");
    }
  }
}

void SaveListeners(const std::vector<PersistentListener>& v, json& out, SaveContext& ctx) {
  out = json::array();
  for (const auto& l : v) {
    json e = json::object();
    FieldTraits<Ref<SceneObject>>::Save(l.target, e["target"], ctx);
    e["method"] = l.method;
    std::visit(
        [&](const auto& a) {
          using A = std::decay_t<decltype(a)>;
          // A listener without a constant writes no "arg", and so loads back as one that passes on
          // the invoker's argument.
          if constexpr (!std::is_same_v<A, std::monostate>) e["arg"] = a;
        },
        l.argument);
    out.push_back(std::move(e));
  }
}

void CopyListeners(std::vector<PersistentListener>& d, const std::vector<PersistentListener>& s, CopyContext& ctx) {
  // No clear is needed first, as all three members of every entry are overwritten below.
  d.resize(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    FieldTraits<Ref<SceneObject>>::Copy(d[i].target, s[i].target, ctx);
    d[i].method = s[i].method;
    d[i].argument = s[i].argument;
  }
}

// Touches only the fields named in j, so {"speed": 3} patches one value and the others keep
// theirs. j has to be an object, since key() throws on list elements.
void LoadFields(const TypeInfo& info, void* obj, const json& j, LoadContext& ctx) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    const FieldInfo* f = info.FindField(it.key());
    if (!f) {
      ctx.Warn(info.name + " has no field \"" + it.key() + "\"");
      continue;
    }
    f->load(obj, it.value(), ctx);
  }
}

void SaveFields(const TypeInfo& info, const void* obj, json& out, SaveContext& ctx) {
  out = json::object();
  for (const auto& f : info.fields) f.save(obj, out[f.name], ctx);
}

void CopyFields(const TypeInfo& info, void* dst, const void* src, CopyContext& ctx) {
  for (const auto& f : info.fields) f.copy(dst, src, ctx);
}

bool ValueToArg(const Value& v, int& out) {
  if (auto* i = std::get_if<int>(&v)) return out = *i, true;
  if (auto* b = std::get_if<bool>(&v)) return out = *b ? 1 : 0, true;
  if (auto* f = std::get_if<float>(&v)) {
    // The negated comparison also refuses NaN. The bound lies below the int limit of 2147483647,
    // so the cast cannot overflow.
    if (!(std::fabs(*f) < 2.0e9f)) return false;
    return out = static_cast<int>(std::lround(*f)), true;
  }
  return false;
}
bool ValueToArg(const Value& v, float& out) {
  if (auto* f = std::get_if<float>(&v)) return out = *f, true;
  if (auto* i = std::get_if<int>(&v)) return out = static_cast<float>(*i), true;
  return false;
}
bool ValueToArg(const Value& v, bool& out) {
  if (auto* b = std::get_if<bool>(&v)) return out = *b, true;
  if (auto* i = std::get_if<int>(&v)) return out = *i != 0, true;
  return false;
}
bool ValueToArg(const Value& v, std::string& out) {
  if (auto* s = std::get_if<std::string>(&v)) return out = *s, true;
  return false;
}

}  // namespace eng
