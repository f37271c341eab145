/*
 * Plays an animation controller on a scene object: track paths and properties are resolved to
 * transforms and component fields, sampled values are written there, and clip events go out as
 * messages. Build creates the runtime from the controller asset and hooks it to the Rig, which
 * acts as both its binder and its event sink. Each Update advances the runtime, which writes
 * through the Rig's integer handles and queues events there; the queue is delivered once the
 * runtime has finished. The parameter and state calls forward to the runtime, and without one they
 * do nothing or return zero, false or an empty string.
 */
#include "engine/anim/Animator.h"

#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/anim/AnimAssets.h"
#include "engine/data/Log.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/Registry.h"
#include "engine/render/Sprite.h"

namespace eng {

TAPES_DEFINE_COMPONENT(Animator)

namespace {

// Returns a reference so the caller can compare and overwrite one axis in place; an index other
// than 0 or 1 means z.
float& Axis(Vec3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
float& Channel(Color& c, int i) { return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a; }

// The first component on o with a field of this name and type.
template <class F>
Component* FindFieldOwner(const SceneObject& o, std::string_view name, const FieldInfo*& field) {
  for (const auto& c : o.components()) {
    if (c->isDestroyed()) continue;
    const FieldInfo* f = c->type().info.FindField(name);
    // A field with the right name but another type is passed over, and the search goes on to the
    // next component.
    if (f && f->type == std::type_index(typeid(F))) {
      field = f;
      return c.get();
    }
  }
  return nullptr;
}

// Gives null when the component is gone or no field was bound, so the setters need just one check
// before writing.
template <class F>
F* FieldOf(Component* c, const FieldInfo* f) {
  return c && f ? FieldAddress<F>(*f, c->type().self(c)) : nullptr;
}

Value ToValue(const AnimEventArg& a) {
  return std::visit(
      [](const auto& v) -> Value {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) return Value{};
        else return Value{v};
      },
      a);
}

}  // namespace

// Owned by the Animator it refers to. The runtime holds raw pointers to it, so it must outlive
// ctrl's use of them.
struct Animator::Rig : IAnimBinder, IAnimEventSink {
  // The target of one handle. component and field are set only for colour, sprite and
  // component-field channels; the others work on the object alone.
  struct Binding {
    Ref<SceneObject> object;
    AnimProperty prop;
    Ref<Component> component;
    const FieldInfo* field = nullptr;
    std::unordered_map<std::string, std::pair<std::string, std::shared_ptr<Sprite>>> sprites;  // key → resolved path, sprite (null when missing)
  };
  // written is the rotation as it stood after our last write; if the transform now differs,
  // something else turned the object and degrees is stale.
  struct Euler {
    Vec3 degrees;
    Quat written;
  };

  explicit Rig(Animator& a) : owner(a) {}

  Animator& owner;
  std::unique_ptr<AnimController> ctrl;
  std::vector<Binding> bindings;
  // Euler angles last written per object, so keying one axis does not re-derive the others from the quaternion.
  std::unordered_map<uint64_t, Euler> eulers;
  std::set<std::string> warned;
  std::vector<std::pair<std::string, AnimEventArg>> pending;

  // Reports each key once. Build and Rebind leave the set alone, so swapping controllers does not
  // repeat old warnings.
  void Warn(const std::string& key, const std::string& msg) {
    if (!warned.insert(key).second) return;
    Log::Warn("Animator on \"" + owner.gameObject().path() + "\": " + msg);
  }

  // A target that does not resolve returns -1; the controller warns about it once.
  int Bind(const std::string& path, const std::string& property) override {
    auto prop = ParseAnimProperty(property);
    Transform* t = prop ? owner.transform().Find(path) : nullptr;
    if (!t) return -1;
    Binding b;
    b.object = &t->gameObject();
    b.prop = *prop;
    const SceneObject& o = t->gameObject();
    switch (prop->channel) {
      case AnimChannel::Color:
        b.component = FindFieldOwner<Color>(o, "color", b.field);
        break;
      case AnimChannel::Sprite:
        b.component = FindFieldOwner<AssetRef<Sprite>>(o, "sprite", b.field);
        break;
      case AnimChannel::ComponentField: {
        Component* c = o.GetComponent(prop->componentType);
        const FieldInfo* f = c ? c->type().info.FindField(prop->field) : nullptr;
        // Only float fields can be keyed this way; an int or bool field fails to bind.
        if (f && f->type == std::type_index(typeid(float))) {
          b.component = c;
          b.field = f;
        }
        break;
      }
      default:
        break;
    }
    bool needsField = prop->channel == AnimChannel::Color || prop->channel == AnimChannel::Sprite ||
                      prop->channel == AnimChannel::ComponentField;
    if (needsField && !b.component) return -1;
    // The index is the handle, so entries may be appended but not removed singly or reordered
    // while the runtime holds handles.
    bindings.push_back(std::move(b));
    return static_cast<int>(bindings.size()) - 1;
  }

  // Turns a failed bind's -1 into null, which makes writes through it do nothing. The pointer is
  // good only until bindings next changes.
  Binding* Get(int binding) {
    if (binding < 0 || binding >= static_cast<int>(bindings.size())) return nullptr;
    return &bindings[static_cast<size_t>(binding)];
  }

  void SetFloat(int binding, float value) override {
    Binding* b = Get(binding);
    SceneObject* o = b ? b->object.get() : nullptr;
    if (!o) return;
    Transform& t = o->transform();
    switch (b->prop.channel) {
      case AnimChannel::Position: {
        Vec3 p = t.localPosition();
        // An unchanged value skips the transform write.
        if (Axis(p, b->prop.axis) == value) return;
        Axis(p, b->prop.axis) = value;
        t.SetLocalPosition(p);
        return;
      }
      case AnimChannel::LocalScale: {
        Vec3 s = t.localScale();
        if (Axis(s, b->prop.axis) == value) return;
        Axis(s, b->prop.axis) = value;
        t.SetLocalScale(s);
        return;
      }
      case AnimChannel::Rotation: {
        Quat q = t.localRotation();
        auto [it, fresh] = eulers.try_emplace(o->handle().packed());
        Euler& e = it->second;
        // Suppose a clip keys only z. The first write reads all three angles and sets z to 90; at
        // 100 next frame the rotation still equals written, so x and y come from the stored
        // degrees. If a script has turned the object in between, the angles are read afresh.
        // Bindings for x, y and z on one object share this entry.
        if (fresh || !(q == e.written)) e.degrees = t.localEulerAngles();
        else if (Axis(e.degrees, b->prop.axis) == value) return;
        Axis(e.degrees, b->prop.axis) = value;
        t.SetLocalEulerAngles(e.degrees);
        // Read back from the transform, so the next exact comparison is with what it really holds.
        e.written = t.localRotation();
        return;
      }
      case AnimChannel::Color:
        if (Color* c = FieldOf<Color>(b->component.get(), b->field)) Channel(*c, b->prop.axis) = value;
        return;
      case AnimChannel::ComponentField:
        if (float* f = FieldOf<float>(b->component.get(), b->field)) *f = value;
        return;
      default:
        return;
    }
  }

  void SetActive(int binding, bool active) override {
    Binding* b = Get(binding);
    SceneObject* o = b ? b->object.get() : nullptr;
    if (o && o->activeSelf() != active) o->SetActive(active);
  }

  void SetSprite(int binding, const std::string& name) override {
    Binding* b = Get(binding);
    // An empty name comes from a track without keys and leaves the current sprite in place.
    if (!b || name.empty()) return;
    auto* ref = FieldOf<AssetRef<Sprite>>(b->component.get(), b->field);
    if (!ref) return;
    auto it = b->sprites.find(name);
    // Failed loads are cached as null too, so a missing sprite is not searched for every frame.
    // The result is kept per binding until the bindings are cleared, even if the field later moves
    // to another sheet.
    if (it == b->sprites.end()) it = b->sprites.emplace(name, LoadSprite(name, ref->path)).first;
    const auto& [path, sprite] = it->second;
    if (!sprite || ref->asset == sprite) return;
    ref->asset = sprite;
    // Kept in step with the asset, because LoadSprite takes the sheet for a bare frame name from
    // this path.
    ref->path = path;
  }

  // A key names a sprite by resource path; a bare frame name is also tried in the sheet of the sprite
  // the field holds now ("sprites/door#closed" → "sprites/door#ajar").
  std::pair<std::string, std::shared_ptr<Sprite>> LoadSprite(const std::string& key, const std::string& currentPath) {
    Resources& res = owner.engine().resources();
    if (auto s = res.Load<Sprite>(key)) return {key, s};
    // A key that already has a '#' is a full path and gets no second try.
    if (auto hash = currentPath.find('#'); hash != std::string::npos && key.find('#') == std::string::npos) {
      std::string inSheet = currentPath.substr(0, hash + 1) + key;
      if (auto s = res.Load<Sprite>(inSheet)) return {inSheet, s};
    }
    if (res.CanLoad<Sprite>()) Warn("sprite:" + key, "sprite \"" + key + "\" not found");  // none load without a renderer
    return {};
  }

  // Called from inside the runtime's Update, so it only queues; Animator::Update sends.
  void OnAnimEvent(const std::string& method, const AnimEventArg& arg) override { pending.emplace_back(method, arg); }

  void Rebind() {
    // Must come before the runtime's Rebind, which calls Bind and refills the list; clearing
    // afterwards would leave its handles pointing at nothing.
    bindings.clear();
    eulers.clear();
    if (ctrl) ctrl->Rebind();
  }
};

// The Rig exists from construction on, so the other methods test only ctrl, not rig_.
Animator::Animator() : rig_(std::make_unique<Rig>(*this)) {}
// Defined here because destroying the unique_ptr needs the complete Rig type.
Animator::~Animator() = default;

// Starts over with a new runtime, so states and parameters return to their defaults. Without a
// controller asset the Animator is left with no runtime.
void Animator::Build() {
  rig_->ctrl.reset();
  rig_->bindings.clear();
  rig_->eulers.clear();
  if (!controller.asset) return;
  Resources& res = engine().resources();
  std::string path = controller.path;
  auto lookup = [&res, path](const std::string& clip) { return FindControllerClip(res, path, clip); };
  // The message doubles as its own key, so identical texts are logged once.
  auto log = [this](const std::string& m) { rig_->Warn(m, m); };
  rig_->ctrl = std::make_unique<AnimController>(controller.asset, lookup, log);
  rig_->ctrl->speed = speed;
  rig_->ctrl->SetEventSink(rig_.get());
  // Resolves all bindings at once through Rig::Bind, so the old ones must be cleared by now.
  rig_->ctrl->SetBinder(rig_.get());
}

void Animator::Awake() { Build(); }

void Animator::OnEnable() {
  // Covers a controller asset that was assigned after Awake; an existing runtime is kept with its
  // state.
  if (!rig_->ctrl) Build();
}

void Animator::Update() {
  AnimController* c = rig_->ctrl.get();
  if (!c) return;
  const Time& time = engine().time();
  // Unscaled time lets an animation continue while scaled time stands still.
  float dt = updateMode == AnimatorUpdateMode::UnscaledTime ? time.unscaledDeltaTime : time.deltaTime;
  if (dt <= 0) return;  // frozen: no transitions, no events
  // Copied each frame, so a change to the Animator's speed field takes effect at the next update.
  c->speed = speed;
  c->Update(dt);
  // Delivered after the update so a handler may safely call Play or SetTrigger on this animator.
  std::vector<std::pair<std::string, AnimEventArg>> events;
  // Taking the whole queue leaves pending empty, so events raised by a handler wait for the next
  // Update and cannot disturb this loop.
  events.swap(rig_->pending);
  Ref<SceneObject> self = &gameObject();
  for (const auto& [method, arg] : events) {
    SceneObject* o = self.get();
    // A handler may destroy this object, so it is checked before each event and the rest are
    // dropped.
    if (!o || o->isDestroyed()) break;
    if (!o->SendMessage(method, ToValue(arg)))
      rig_->Warn("event:" + method, "no component takes event \"" + method + "\"");
  }
}

void Animator::OnDestroy() {
  // From here on runtime() is null and the forwarding calls have no effect.
  rig_->ctrl.reset();
  rig_->bindings.clear();
}

void Animator::SetController(std::shared_ptr<AnimControllerDesc> desc, std::string resourcePath) {
  controller.asset = std::move(desc);
  // The path matters beyond naming: clips are looked up relative to the controller's folder.
  controller.path = std::move(resourcePath);
  Build();
}

bool Animator::hasController() const { return rig_->ctrl != nullptr; }
// The pointer dies with the next Build or OnDestroy, so callers should fetch it anew.
AnimController* Animator::runtime() const { return rig_->ctrl.get(); }

void Animator::SetFloat(const std::string& name, float v) {
  if (auto* c = runtime()) c->SetFloat(name, v);
}
void Animator::SetInt(const std::string& name, int v) {
  if (auto* c = runtime()) c->SetInt(name, v);
}
void Animator::SetBool(const std::string& name, bool v) {
  if (auto* c = runtime()) c->SetBool(name, v);
}
void Animator::SetTrigger(const std::string& name) {
  if (auto* c = runtime()) c->SetTrigger(name);
}
void Animator::ResetTrigger(const std::string& name) {
  if (auto* c = runtime()) c->ResetTrigger(name);
}
float Animator::GetFloat(const std::string& name) const {
  auto* c = runtime();
  // Zero can mean either a real value or no controller; hasController tells them apart.
  return c ? c->GetFloat(name) : 0.0f;
}
int Animator::GetInt(const std::string& name) const {
  auto* c = runtime();
  return c ? c->GetInt(name) : 0;
}
bool Animator::GetBool(const std::string& name) const {
  auto* c = runtime();
  return c && c->GetBool(name);
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  if (auto* c = runtime()) c->Play(stateName, layer, normalizedTime);
}
bool Animator::IsInState(const std::string& stateName, int layer) const {
  auto* c = runtime();
  return c && c->IsInState(stateName, layer);
}
bool Animator::IsInTransition(int layer) const {
  auto* c = runtime();
  return c && c->IsInTransition(layer);
}
std::string Animator::currentStateName(int layer) const {
  auto* c = runtime();
  return c ? c->currentStateName(layer) : std::string();
}
float Animator::normalizedTime(int layer) const {
  auto* c = runtime();
  return c ? c->normalizedTime(layer) : 0.0f;
}

// Needed after objects under the animated root are added, renamed or moved, since paths are
// resolved only at binding time. The playing state and parameters are kept.
void Animator::Rebind() { rig_->Rebind(); }

void RegisterAnimTypes() { RegisterType<Animator>(); }

}  // namespace eng
