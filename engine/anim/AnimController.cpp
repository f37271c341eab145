/*
 * Runs layered animation state machines and writes the blended result to a rig. The constructor
 * resolves the description's names into indices and gives each distinct (path, property) pair one
 * slot, shared by all clips and layers. Each Update takes every layer through transitions, time,
 * sampling and combining, then sends the final pose to the binder and lastly raises the collected
 * events. Parameters are shared by all layers and are read during Update, so a value set between
 * updates takes effect at the next one.
 */
#include "engine/anim/AnimController.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>

namespace eng {

namespace {

// One animated target. The kind comes from the first track that named it, and a binding of -1
// means that no output is written for it.
struct Slot {
  std::string path, property;
  AnimTrackKind kind = AnimTrackKind::Float;
  int binding = -1;
};

// A clip that was not found has length 0 and does not loop. Loops also demands a positive length,
// so code on the looping path can divide by it.
struct ClipRt {
  std::shared_ptr<const AnimClip> clip;  // null when the lookup failed
  std::vector<int> trackSlot;            // per track of clip
  float Length() const { return clip ? clip->length : 0.0f; }
  bool Loops() const { return clip && clip->loop && clip->length > 0; }
};

// For a blend, thresholds run parallel to clips. A blendParam of -1 leaves Pick at the first clip,
// and a speedParam of -1 leaves the speed unscaled.
struct StateRt {
  std::string name;
  std::vector<ClipRt> clips;  // one for a clip state, one per child for a blend
  std::vector<float> thresholds;
  int blendParam = -1;
  float speed = 1;
  int speedParam = -1;
};

struct CondRt {
  int param = -1;
  AnimConditionMode mode = AnimConditionMode::Trigger;
  float threshold = 0;
};

// States and parameters are indices here; the constructor leaves out a transition if one of them
// cannot be resolved.
struct TransitionRt {
  int from = -1;  // -1: from any state
  int to = 0;
  std::vector<CondRt> conds;
  bool hasExitTime = false;
  float exitTime = 1;
  float duration = 0;
};

// Time is counted in state lengths and is not wrapped: 2.25 means a quarter into the third pass.
// The previous value is kept so that events and exit times inside the last step can be found.
struct Playhead {
  int state = 0;
  double norm = 0, prevNorm = 0;
  bool fresh = true;  // the next advance also raises events sitting exactly at the start
};

// The fadeFrom playhead has meaning only while fading is true. The cur playhead is already the
// state being entered.
struct LayerRt {
  std::string name;
  float weight = 1;
  int defaultState = 0;
  std::vector<StateRt> states;
  std::vector<TransitionRt> transitions;
  Playhead cur, fadeFrom;
  bool fading = false;
  float fadeElapsed = 0, fadeDuration = 0;
};

// A trigger uses b as well, set by SetTrigger and cleared when a transition consumes it.
struct Param {
  AnimParamType type = AnimParamType::Float;
  float f = 0;
  int i = 0;
  bool b = false;
};

// Accumulated sample of one layer (or of all layers) for every slot.
struct Pose {
  // Floats gather as a weighted sum with its total weight. Discrete values keep only the heaviest
  // contribution seen so far, and sprites point into the clips instead of being copied.
  std::vector<float> sum, weight, discW, discValue;
  std::vector<const std::string*> sprite;
  void Reset(size_t n) {
    sum.assign(n, 0.0f);
    weight.assign(n, 0.0f);
    discW.assign(n, 0.0f);
    discValue.assign(n, 0.0f);
    sprite.assign(n, nullptr);
  }
};

// At an even split the first clip counts as the heavier one.
struct BlendPick {
  int a = 0, b = 0;
  float wb = 0;  // weight of b; a has 1 - wb
  int Heavier() const { return wb > 0.5f ? b : a; }
};

const char* TypeName(AnimParamType t) {
  switch (t) {
    case AnimParamType::Float: return "float";
    case AnimParamType::Int: return "int";
    case AnimParamType::Bool: return "bool";
    case AnimParamType::Trigger: return "trigger";
  }
  return "?";
}

double Frac(double x) { return x - std::floor(x); }

}  // namespace

struct AnimController::Impl {
  std::string name;
  std::vector<Param> params;
  std::unordered_map<std::string, int> paramIndex;
  std::vector<LayerRt> layers;
  std::vector<Slot> slots;
  AnimLogFn log;
  std::set<std::string> warned;
  Pose layerPose, finalPose;
  std::vector<const AnimEvent*> pending;

  // Logs once per key for the life of the controller, so a wrong name used every frame does not
  // flood the log.
  void Warn(const std::string& key, const std::string& msg) {
    if (!warned.insert(key).second) return;
    if (log) log("AnimController '" + name + "': " + msg);
  }

  // Returns the parameter index, or -1 after warning about a missing name or a wrong type.
  int Find(const std::string& pname, AnimParamType want, bool triggerOk = false) {
    auto it = paramIndex.find(pname);
    if (it == paramIndex.end()) {
      Warn("param:" + pname, "unknown parameter '" + pname + "'");
      return -1;
    }
    AnimParamType t = params[it->second].type;
    // Only GetBool passes triggerOk, so a trigger can be read as a bool but not written through
    // SetBool.
    if (t != want && !(triggerOk && t == AnimParamType::Trigger)) {
      Warn(std::string("type:") + TypeName(want) + ":" + pname,
           "parameter '" + pname + "' is a " + TypeName(t) + ", not a " + TypeName(want));
      return -1;
    }
    return it->second;
  }

  // Finds the two clips around the blend value. With thresholds 0, 1, 3 and a value of 1.5 it
  // gives clips 1 and 2 with wb = 0.25. Thresholds must be in ascending order for the search to
  // work.
  BlendPick Pick(const StateRt& s) const {
    BlendPick p;
    size_t n = s.clips.size();
    if (n <= 1 || s.blendParam < 0) return p;
    float v = params[s.blendParam].f;
    const auto& t = s.thresholds;
    // Values outside the range hold the end clip. These two checks also keep hi between 1 and n -
    // 1 and the divisor below above zero.
    if (v <= t.front()) return p;
    if (v >= t.back()) {
      p.a = p.b = static_cast<int>(n - 1);
      return p;
    }
    size_t hi = std::upper_bound(t.begin(), t.end(), v) - t.begin();  // t[hi-1] <= v < t[hi]
    p.a = static_cast<int>(hi - 1);
    p.b = static_cast<int>(hi);
    p.wb = (v - t[hi - 1]) / (t[hi] - t[hi - 1]);
    return p;
  }

  // Blended clips share one normalized time, so the state's length is their weighted mean: 1 s and
  // 2 s at wb = 0.25 last 1.25 s.
  float StateLength(const StateRt& s) const {
    if (s.clips.empty()) return 0.0f;
    BlendPick p = Pick(s);
    return s.clips[p.a].Length() * (1 - p.wb) + s.clips[p.b].Length() * p.wb;
  }

  bool StateLoops(const StateRt& s) const { return !s.clips.empty() && s.clips[Pick(s).Heavier()].Loops(); }

  bool ExitReached(const LayerRt& l, const Playhead& ph, float exitTime) const {
    if (ph.norm < exitTime) return false;
    // For a loop with exit time 0.75, a step from 0.7 to 1.1 ends at fraction 0.1, before the
    // point. It still counts, because floor(0.35) = 0 is above floor(-0.05) = -1.
    if (exitTime >= 1 || !StateLoops(l.states[ph.state])) return true;
    // A loop offers its exit from that point to the end of each loop, and also right after a
    // step that jumped over the point and wrapped.
    return Frac(ph.norm) >= exitTime || std::floor(ph.norm - exitTime) > std::floor(ph.prevNorm - exitTime);
  }

  // Indexes params without a check, which holds because the constructor drops transitions with an
  // unknown parameter. Thresholds are rounded for int comparisons, so 2.5 compares as 3.
  bool Holds(const CondRt& c) const {
    const Param& p = params[c.param];
    switch (c.mode) {
      case AnimConditionMode::Greater:
        return p.type == AnimParamType::Int ? p.i > static_cast<int>(std::lround(c.threshold)) : p.f > c.threshold;
      case AnimConditionMode::Less:
        return p.type == AnimParamType::Int ? p.i < static_cast<int>(std::lround(c.threshold)) : p.f < c.threshold;
      case AnimConditionMode::Equals: return p.i == static_cast<int>(std::lround(c.threshold));
      case AnimConditionMode::NotEqual: return p.i != static_cast<int>(std::lround(c.threshold));
      case AnimConditionMode::True:
      case AnimConditionMode::Trigger: return p.b;
      case AnimConditionMode::False: return !p.b;
    }
    return false;
  }

  // The first transition that passes wins, so order is priority: those from any state come first,
  // then the rest, each group in authored order. Without conditions, the exit time alone decides,
  // if there is one.
  void EvaluateTransitions(LayerRt& l) {
    for (const TransitionRt& t : l.transitions) {
      if (t.from >= 0 && t.from != l.cur.state) continue;
      if (t.from < 0 && t.to == l.cur.state) continue;  // "Any" does not restart the state it leads to
      if (t.hasExitTime && !ExitReached(l, l.cur, t.exitTime)) continue;
      if (!std::all_of(t.conds.begin(), t.conds.end(), [&](const CondRt& c) { return Holds(c); })) continue;
      // Triggers are cleared only when their transition is taken and otherwise stay set. Since
      // parameters are shared, a trigger consumed by one layer is already off for the layers after
      // it in the same update.
      for (const CondRt& c : t.conds)
        if (c.mode == AnimConditionMode::Trigger) params[c.param].b = false;
      if (t.duration > 0) {
        // If a fade is already running, its outgoing state is dropped and the new fade starts from
        // the state that was being entered.
        l.fadeFrom = l.cur;
        l.fading = true;
        l.fadeElapsed = 0;
        l.fadeDuration = t.duration;
      } else {
        l.fading = false;
      }
      l.cur = Playhead{t.to, 0, 0, true};
      return;  // one transition per layer per update
    }
  }

  // Moves a playhead by dt and queues the events it passed. A 2 s state at rate 1 with dt = 0.5
  // moves by 0.25. A negative speed parameter counts as 0.
  void Advance(const LayerRt& l, Playhead& ph, float dt, bool raiseEvents) {
    const StateRt& s = l.states[ph.state];
    float rate = s.speed * (s.speedParam >= 0 ? std::max(0.0f, params[s.speedParam].f) : 1.0f);
    float len = StateLength(s);
    ph.prevNorm = ph.norm;
    if (len > 0)
      ph.norm += static_cast<double>(dt) * rate / len;
    else
      ph.norm = std::max(ph.norm, 1.0);  // a pose with no length is done at once
    // The step covers times after lo up to and including hi, so an event on the border of two
    // steps fires once. A fresh playhead includes lo too; otherwise an event at time 0 would be
    // missed on entry.
    bool inclusive = ph.fresh;
    ph.fresh = false;
    if (!raiseEvents || s.clips.empty()) return;
    // In a blend only the heavier clip raises events, so matching events in both clips are not
    // raised twice.
    const ClipRt& c = s.clips[Pick(s).Heavier()];
    if (!c.clip) return;
    double lo = ph.prevNorm, hi = ph.norm;
    auto inRange = [&](double x) { return (x > lo || (inclusive && x == lo)) && x <= hi; };
    float L = c.Length();
    if (!c.Loops()) {
      for (const AnimEvent& e : c.clip->events)
        if (inRange(L > 0 ? e.time / L : 0.0)) pending.push_back(&e);
      return;
    }
    // Each loop k replays every event at e/L + k; walking k upward keeps them in time order.
    long first = std::max(0L, static_cast<long>(std::floor(lo)) - 1), last = static_cast<long>(std::floor(hi));
    // With length 1 and an event at 0.1, a step from 0.9 to 1.2 finds it at k = 1 as 1.1. Starting
    // one pass early covers an event at the very end of the clip, which falls on the start of the
    // next pass.
    for (long k = first; k <= last; ++k)
      for (const AnimEvent& e : c.clip->events)
        if (inRange(static_cast<double>(e.time) / L + static_cast<double>(k))) pending.push_back(&e);
  }

  void SampleClip(const ClipRt& c, double norm, float w, Pose& pose) const {
    if (!c.clip || w <= 0) return;
    float L = c.Length();
    // At norm 2.25 a looping 2 s clip is sampled at 0.5 s, while one that does not loop holds its
    // end at 2 s.
    float t = static_cast<float>((c.Loops() ? Frac(norm) : std::min(norm, 1.0)) * L);
    const auto& tracks = c.clip->tracks;
    for (size_t i = 0; i < tracks.size(); ++i) {
      const AnimTrack& tr = tracks[i];
      int s = c.trackSlot[i];
      if (tr.kind == AnimTrackKind::Float) {
        pose.sum[s] += tr.SampleFloat(t) * w;
        pose.weight[s] += w;
      } else if (w > pose.discW[s]) {  // discrete values come from the heavier contributor
        // The comparison is strict, so a tie keeps the value sampled first. Update samples the
        // outgoing state first, so between two single-clip states the old sprite stays until the
        // fade is past half.
        pose.discW[s] = w;
        if (tr.kind == AnimTrackKind::Active)
          pose.discValue[s] = tr.SampleActive(t) ? 1.0f : 0.0f;
        else
          pose.sprite[s] = &tr.SampleSprite(t);
      }
    }
  }

  void SampleState(const LayerRt& l, const Playhead& ph, float w, Pose& pose) const {
    const StateRt& s = l.states[ph.state];
    if (s.clips.empty()) return;
    BlendPick p = Pick(s);
    // Equal indices mean one clip takes the full weight; otherwise the two shares add up to w.
    if (p.a == p.b) {
      SampleClip(s.clips[p.a], ph.norm, w, pose);
    } else {
      SampleClip(s.clips[p.a], ph.norm, w * (1 - p.wb), pose);
      SampleClip(s.clips[p.b], ph.norm, w * p.wb, pose);
    }
  }

  // Layers above override what is below them by their weight; layer 0 always counts fully.
  void Combine(const Pose& lp, float lw, bool base) {
    for (size_t s = 0; s < slots.size(); ++s) {
      if (lp.weight[s] > 0) {
        // Dividing by the weight gathered restores full strength when only one side of a fade
        // animates the slot: a value of 10 sampled at weight 0.3 gives a sum of 3 and comes out as
        // 10 again.
        float v = lp.sum[s] / lp.weight[s];
        if (!base && finalPose.weight[s] > 0 && lw < 1)
          finalPose.sum[s] = finalPose.sum[s] + (v - finalPose.sum[s]) * lw;
        else if (base || lw > 0)
          finalPose.sum[s] = v;
        finalPose.weight[s] = 1;
      }
      // Discrete values cannot be mixed, so an upper layer with even a small positive weight
      // replaces what lies below.
      if (lp.discW[s] > 0 && (base || lw > 0)) {
        finalPose.discW[s] = 1;
        finalPose.discValue[s] = lp.discValue[s];
        finalPose.sprite[s] = lp.sprite[s];
      }
    }
  }
};

// Parameters are indexed first because states and transitions look them up by name. A null
// description is replaced by an empty one, which gives a controller without layers.
AnimController::AnimController(std::shared_ptr<const AnimControllerDesc> desc, const AnimClipLookup& clips,
                               AnimLogFn log)
    : impl_(std::make_unique<Impl>()), desc_(std::move(desc)) {
  Impl& m = *impl_;
  m.log = std::move(log);
  if (!desc_) desc_ = std::make_shared<AnimControllerDesc>();
  m.name = desc_->name;
  for (const AnimParamDesc& p : desc_->parameters) {
    m.paramIndex[p.name] = static_cast<int>(m.params.size());
    m.params.push_back({p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
  }
  std::map<std::pair<std::string, std::string>, int> slotIndex;
  auto makeClip = [&](const std::string& clipName, const std::string& stateName) {
    ClipRt c;
    if (clips) c.clip = clips(clipName);
    // The empty entry is still returned and stored, which keeps a blend's clips in step with its
    // thresholds.
    if (!c.clip) {
      m.Warn("clip:" + clipName, "state '" + stateName + "' uses clip '" + clipName + "', which was not found");
      return c;
    }
    for (const AnimTrack& t : c.clip->tracks) {
      // The current slot count is the index a new pair would get; a known pair keeps its old one.
      // Sharing the slot is what lets two clips mix on the same property.
      auto [it, added] = slotIndex.try_emplace({t.path, t.property}, static_cast<int>(m.slots.size()));
      if (added) m.slots.push_back({t.path, t.property, t.kind, -1});
      c.trackSlot.push_back(it->second);
    }
    return c;
  };
  auto paramOrMissing = [&](const std::string& n) {
    auto it = m.paramIndex.find(n);
    return it == m.paramIndex.end() ? -1 : it->second;
  };
  for (const AnimLayerDesc& ld : desc_->layers) {
    LayerRt l;
    l.name = ld.name;
    l.weight = ld.weight;
    std::unordered_map<std::string, int> stateIndex;
    for (const AnimStateDesc& sd : ld.states) {
      StateRt s;
      s.name = sd.name;
      s.speed = sd.speed;
      s.speedParam = sd.speedParameter.empty() ? -1 : paramOrMissing(sd.speedParameter);
      if (sd.IsBlend()) {
        s.blendParam = paramOrMissing(sd.blendParameter);
        for (const AnimBlendChild& c : sd.blend) {
          s.clips.push_back(makeClip(c.clip, sd.name));
          s.thresholds.push_back(c.threshold);
        }
      } else {
        s.clips.push_back(makeClip(sd.clip, sd.name));
      }
      stateIndex[sd.name] = static_cast<int>(l.states.size());
      l.states.push_back(std::move(s));
    }
    // The playhead must always index a real state, so a layer without states is left out, and
    // later layers take lower indices than in the description.
    if (l.states.empty()) continue;
    auto st = stateIndex.find(ld.defaultState);
    l.defaultState = st == stateIndex.end() ? 0 : st->second;
    for (const AnimTransitionDesc& td : ld.transitions) {
      TransitionRt t;
      auto to = stateIndex.find(td.to);
      auto from = stateIndex.find(td.from);
      if (to == stateIndex.end() || (!td.fromAny && from == stateIndex.end())) continue;  // loader rejects these
      t.to = to->second;
      t.from = td.fromAny ? -1 : from->second;
      t.hasExitTime = td.hasExitTime;
      t.exitTime = td.exitTime;
      t.duration = td.duration;
      // One unknown parameter drops the whole transition. Skipping just the condition would let it
      // fire too easily.
      bool ok = true;
      for (const AnimConditionDesc& cd : td.conditions) {
        int p = paramOrMissing(cd.parameter);
        ok = ok && p >= 0;
        t.conds.push_back({p, cd.mode, cd.threshold});
      }
      if (ok) l.transitions.push_back(std::move(t));
    }
    // Moves the transitions from any state to the front and keeps the authored order within both
    // groups.
    std::stable_partition(l.transitions.begin(), l.transitions.end(), [](const TransitionRt& t) { return t.from < 0; });
    l.cur = Playhead{l.defaultState, 0, 0, true};
    m.layers.push_back(std::move(l));
  }
}

// Defined here because the unique_ptr to Impl needs the complete type, which only this source file
// has. After a move the source holds no Impl, so it may only be destroyed or assigned to.
AnimController::~AnimController() = default;
AnimController::AnimController(AnimController&&) noexcept = default;
AnimController& AnimController::operator=(AnimController&&) noexcept = default;

// The binder is not owned, so it must outlive its use here or be replaced by null, which unbinds
// every slot.
void AnimController::SetBinder(IAnimBinder* binder) {
  binder_ = binder;
  Rebind();
}

// Handles are kept until the next call, so this must run again when objects on the rig are added,
// removed or replaced.
void AnimController::Rebind() {
  for (Slot& s : impl_->slots) {
    s.binding = binder_ ? binder_->Bind(s.path, s.property) : -1;
    if (binder_ && s.binding < 0)
      impl_->Warn("bind:" + s.path + ":" + s.property,
                  "nothing to animate at path '" + s.path + "' for property '" + s.property + "'");
  }
}

void AnimController::SetFloat(const std::string& name, float v) {
  if (int i = impl_->Find(name, AnimParamType::Float); i >= 0) impl_->params[i].f = v;
}
void AnimController::SetInt(const std::string& name, int v) {
  if (int i = impl_->Find(name, AnimParamType::Int); i >= 0) impl_->params[i].i = v;
}
void AnimController::SetBool(const std::string& name, bool v) {
  if (int i = impl_->Find(name, AnimParamType::Bool); i >= 0) impl_->params[i].b = v;
}
// The trigger stays set across updates until a transition consumes it or ResetTrigger clears it.
void AnimController::SetTrigger(const std::string& name) {
  if (int i = impl_->Find(name, AnimParamType::Trigger); i >= 0) impl_->params[i].b = true;
}
void AnimController::ResetTrigger(const std::string& name) {
  if (int i = impl_->Find(name, AnimParamType::Trigger); i >= 0) impl_->params[i].b = false;
}
float AnimController::GetFloat(const std::string& name) const {
  int i = impl_->Find(name, AnimParamType::Float);
  return i >= 0 ? impl_->params[i].f : 0.0f;
}
int AnimController::GetInt(const std::string& name) const {
  int i = impl_->Find(name, AnimParamType::Int);
  return i >= 0 ? impl_->params[i].i : 0;
}
bool AnimController::GetBool(const std::string& name) const {
  int i = impl_->Find(name, AnimParamType::Bool, true);
  return i >= 0 && impl_->params[i].b;
}

void AnimController::Play(const std::string& stateName, int layer, float normalizedTime) {
  Impl& m = *impl_;
  if (layer < 0 || layer >= static_cast<int>(m.layers.size())) {
    m.Warn("layer:" + std::to_string(layer), "no layer " + std::to_string(layer));
    return;
  }
  LayerRt& l = m.layers[layer];
  for (size_t i = 0; i < l.states.size(); ++i) {
    if (l.states[i].name != stateName) continue;
    double n = std::max(0.0f, normalizedTime);
    // Ends any fade and starts with both times equal, so events before the start point are skipped
    // while one exactly on it is raised. The pose is written by the next Update, not here.
    l.cur = Playhead{static_cast<int>(i), n, n, true};
    l.fading = false;
    return;
  }
  m.Warn("state:" + std::to_string(layer) + ":" + stateName,
         "no state '" + stateName + "' in layer " + std::to_string(layer));
}

// Transitions come before the time step, so a state entered in this update already moves by the
// full step. With dt = 0 transitions are still evaluated and the pose is still written.
void AnimController::Update(float dt) {
  if (!enabled) return;
  Impl& m = *impl_;
  float step = std::max(0.0f, dt) * std::max(0.0f, speed);
  m.finalPose.Reset(m.slots.size());
  for (size_t li = 0; li < m.layers.size(); ++li) {
    LayerRt& l = m.layers[li];
    m.EvaluateTransitions(l);
    m.Advance(l, l.cur, step, true);
    m.layerPose.Reset(m.slots.size());
    if (l.fading) {
      m.Advance(l, l.fadeFrom, step, false);  // the state being left raises no more events
      l.fadeElapsed += step;
      // The duration cannot be zero, since fading is set only for a positive one. At 0.05 s into a
      // 0.2 s fade, f is 0.25 and the old state still counts 0.75.
      float f = std::min(1.0f, l.fadeElapsed / l.fadeDuration);
      m.SampleState(l, l.fadeFrom, 1 - f, m.layerPose);
      m.SampleState(l, l.cur, f, m.layerPose);
      if (f >= 1) l.fading = false;
    } else {
      m.SampleState(l, l.cur, 1, m.layerPose);
    }
    m.Combine(m.layerPose, l.weight, li == 0);
  }
  if (binder_) {
    const Pose& p = m.finalPose;
    for (size_t s = 0; s < m.slots.size(); ++s) {
      const Slot& slot = m.slots[s];
      if (slot.binding < 0) continue;
      if (slot.kind == AnimTrackKind::Float) {
        // A slot that no current state animates is not written, so the object keeps its last
        // value.
        if (p.weight[s] > 0) binder_->SetFloat(slot.binding, p.sum[s]);
      } else if (p.discW[s] > 0) {
        if (slot.kind == AnimTrackKind::Active)
          binder_->SetActive(slot.binding, p.discValue[s] >= 0.5f);
        else if (p.sprite[s])
          binder_->SetSprite(slot.binding, *p.sprite[s]);
      }
    }
  }
  // Raised last, from a copy, so a handler may change parameters or call Play safely.
  std::vector<const AnimEvent*> events;
  // The swap empties the queue even without a sink, so old events are not delivered when one is
  // set later.
  events.swap(m.pending);
  if (sink_)
    for (const AnimEvent* e : events) sink_->OnAnimEvent(e->method, e->arg);
}

std::string AnimController::currentStateName(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  const LayerRt& l = impl_->layers[layer];
  return l.states[l.cur.state].name;
}

float AnimController::normalizedTime(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0.0f;
  // Not wrapped, so a looping state reads 2.25 after two and a quarter passes.
  return static_cast<float>(impl_->layers[layer].cur.norm);
}

bool AnimController::IsInState(const std::string& stateName, int layer) const {
  return layer >= 0 && layer < layerCount() && currentStateName(layer) == stateName;
}

bool AnimController::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && impl_->layers[layer].fading;
}

int AnimController::layerCount() const { return static_cast<int>(impl_->layers.size()); }

}  // namespace eng
