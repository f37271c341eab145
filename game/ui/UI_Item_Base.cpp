/*
 * Keeps the list of shown screens and decides who gets a key press. OnEnable appends a screen and
 * OnDisable removes it, both sending a "SwitchState" event; the last entry that reads keys is the
 * top one. TakeActionDown records each control it grants in per-engine state, so a second reader
 * asking in the same frame is refused.
 */
#include "game/ui/UI_Item_Base.h"

#include <algorithm>
#include <any>
#include <string>

#include "engine/input/Input.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "game/core/EventManager.h"

TAPES_DEFINE_COMPONENT(UI_Item_Base)

namespace {

struct ItemStatics {
  std::vector<eng::Ref<UI_Item_Base>> items;
  // The largest value stands for no frame yet, so the first press starts a fresh `taken` list.
  uint64_t takenFrame = UINT64_MAX;
  std::vector<eng::Control> taken;
};

ItemStatics& Statics() {
  return eng::EngineState<ItemStatics>();
}

std::vector<eng::Ref<UI_Item_Base>>& List() {
  auto& l = Statics().items;
  // Drops references whose screen is gone, so callers can dereference every entry they get.
  l.erase(std::remove_if(l.begin(), l.end(), [](const eng::Ref<UI_Item_Base>& r) { return !r; }), l.end());
  return l;
}

void DispatchSwitch(const std::string& typeName, bool shown) {
  EventManager::Instance().DispatchEvent("SwitchState", {std::any(typeName), std::any(shown)});
}

UI_Item_Base* Top() {
  auto& l = List();
  for (auto it = l.rbegin(); it != l.rend(); ++it)
    if ((*it)->readsKeys()) return it->get();
  return nullptr;
}

}  // namespace

std::vector<UI_Item_Base*> UI_Item_Base::items() {
  std::vector<UI_Item_Base*> out;
  for (auto& r : List()) out.push_back(r.get());
  return out;
}

bool UI_Item_Base::isTop() const { return Top() == this; }

bool UI_Item_Base::TakeActionDown(const UI_Item_Base* taker, eng::Action action) {
  eng::Engine* e = taker ? &taker->engine() : eng::Engine::Current();
  if (!e || !e->input().GetActionDown(action)) return false;
  const eng::Input& in = e->input();
  ItemStatics& s = Statics();
  // Cleared on the first press asked about in a new frame; no separate per-frame reset is needed.
  if (s.takenFrame != e->time().frameCount) {
    s.takenFrame = e->time().frameCount;
    s.taken.clear();
  }
  UI_Item_Base* top = Top();
  if (taker && top != taker) return false;
  auto topListens = [&](eng::Control c) {
    for (int a = 0; a < eng::kActionCount; ++a) {
      auto other = static_cast<eng::Action>(a);
      if (in.map().Binds(other, c) && top->ListensTo(other)) return true;
    }
    return false;
  };
  for (eng::Control c : in.map().Controls(action)) {
    // Controls are judged one by one: if one key of the action is already taken this frame,
    // another key of it going down can still be granted.
    if (!in.GetDown(c) || std::find(s.taken.begin(), s.taken.end(), c) != s.taken.end()) continue;
    if (!taker && top && topListens(c)) continue;
    s.taken.push_back(c);
    return true;
  }
  return false;
}

void UI_Item_Base::OnEnable() {
  // A screen shown again goes to the end, since OnDisable removed its earlier entry.
  List().push_back(this);
  DispatchSwitch(typeName(), true);
}

void UI_Item_Base::OnDisable() {
  auto& l = List();
  l.erase(std::remove_if(l.begin(), l.end(), [this](const eng::Ref<UI_Item_Base>& r) { return r.get() == this; }), l.end());
  DispatchSwitch(typeName(), false);
}
