/*
 * Turns pointer callbacks into the button's own events and keeps the ids of pressed buttons in one
 * set shared through the engine state. A press adds the id and a release removes it, while sliding
 * in counts only when that set is not empty. A button that is enabled again can also press itself
 * by looking for a held pointer; Update then polls that pointer and releases the button when it
 * lifts.
 */
#include "game/ui/ImageHandle_Ctrl.h"

#include "engine/input/Input.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Engine.h"
#include "game/core/GeneralTool_Ctrl.h"

TAPES_DEFINE_COMPONENT(ImageHandle_Ctrl)

std::set<int>& ImageHandle_Ctrl::down_HashSet() {
  return eng::EngineState<std::set<int>, ImageHandle_Ctrl>();
}

std::vector<eng::Ref<ImageHandle_Ctrl>>& ImageHandle_Ctrl::imageHandle_Ctrls() {
  return eng::EngineState<std::vector<eng::Ref<ImageHandle_Ctrl>>>();
}

bool ImageHandle_Ctrl::isMouseButtonDown() {
  eng::Engine* e = eng::Engine::Current();
  const eng::Pointer* mouse = e ? e->input().GetPointer(eng::Input::kMouseId) : nullptr;
  return mouse && mouse->held;
}

namespace {
bool HandleServiceExists() { return MainHandle_Ctrl::state()._instance.get() != nullptr; }
}  // namespace

// The id goes in after the events, so a listener reacting to the first press still finds
// isDowned() false.
void ImageHandle_Ctrl::Press(const eng::ui::PointerEventData& e) {
  downEvent.Invoke(e);
  downOrEnterEvent.Invoke(e);
  down_HashSet().insert(gameObject().instanceId());
}

// Linked buttons are released before this one, whether or not they were pressed. With A and B
// linked to each other, releasing A fires B's events, then A's, and the second visit to A returns
// at once.
void ImageHandle_Ctrl::Release(std::set<const ImageHandle_Ctrl*>& visited) {
  if (!visited.insert(this).second) return;
  for (auto& link : linkUpHandle_Ctrls)
    if (ImageHandle_Ctrl* l = link.get()) l->Release(visited);
  upOrExitEvent.Invoke();
  upEvent.Invoke();
  down_HashSet().erase(gameObject().instanceId());
}

void ImageHandle_Ctrl::OnPointerDown(const eng::ui::PointerEventData& e) {
  if (isActiveAndEnabled()) Press(e);
}

void ImageHandle_Ctrl::OnPointerUp(const eng::ui::PointerEventData& e) {
  if (!isActiveAndEnabled()) return;
  // Forgetting the pointer here keeps Update from releasing the same press a second time.
  redetected_.erase(e.pointerId);
  std::set<const ImageHandle_Ctrl*> visited;
  Release(visited);
}

void ImageHandle_Ctrl::OnPointerClick(const eng::ui::PointerEventData& e) {
  if (isActiveAndEnabled()) clickEvent.Invoke(e);
}

void ImageHandle_Ctrl::OnDrag(const eng::ui::PointerEventData& e) {
  if (isActiveAndEnabled()) moveEvent.Invoke(e);
}

void ImageHandle_Ctrl::OnPointerEnter(const eng::ui::PointerEventData& e) {
  // Sliding in fires events but does not add this button to the pressed set.
  if (!isActiveAndEnabled() || !isDowned()) return;
  enterEvent.Invoke(e);
  downOrEnterEvent.Invoke(e);
}

void ImageHandle_Ctrl::OnPointerExit(const eng::ui::PointerEventData& e) {
  if (!isActiveAndEnabled()) return;
  upOrExitEvent.Invoke();
  exitEvent.Invoke();
}

void ImageHandle_Ctrl::HiddenEvents() {
  if (isOnExitTriggerUp) upEvent.Invoke();
  if (isOnExitTriggerExit) exitEvent.Invoke();
  if (isOnExitTriggerUpOrExit) upOrExitEvent.Invoke();
}

void ImageHandle_Ctrl::OnApplicationFocusLost() {
  HiddenEvents();
  // Empties the set for all buttons, not just this one.
  down_HashSet().clear();
}

void ImageHandle_Ctrl::Start() {
  if (HandleServiceExists()) imageHandle_Ctrls().push_back(this);
  graphicRaycaster = engine().module<eng::ui::UIEventSystem>();
}

void ImageHandle_Ctrl::OnEnable() {
  eng::Ref<ImageHandle_Ctrl> self(this);
  double until = engine().time().time + kRecheckDelay;
  // Enabled at 5.0 s, the check runs on the first step at or after 5.1 s; a destroyed button ends
  // the routine.
  recheckRoutine_ = StartRoutineStep([self, until] {
    if (!self) return false;
    if (self->engine().time().time < until) return true;
    self->Recheck();
    return false;
  });
}

void ImageHandle_Ctrl::OnDisable() {
  HiddenEvents();
  down_HashSet().erase(gameObject().instanceId());
  redetected_.clear();
  // The flag starts true, so the first enable skips the search; a disable opens it for later ones.
  isChecked = false;
}

void ImageHandle_Ctrl::Recheck() {
  if (!isOnEnableCheck || isChecked) return;
  eng::ui::UIEventSystem* rays = graphicRaycaster ? graphicRaycaster : engine().module<eng::ui::UIEventSystem>();
  if (!rays) return;
  auto onMe = [&](eng::Vec2 screen) {
    for (eng::Component* hit : rays->RaycastAll(screen))
      if (&hit->gameObject() == &gameObject()) return true;
    return false;
  };
  bool anyTouch = false;
  for (const eng::Pointer& p : engine().input().pointers()) {
    if (p.id < 0 || !p.held) continue;
    // Set before the hit test, so a finger held anywhere rules out the mouse check below.
    anyTouch = true;
    if (!onMe(p.position)) continue;
    eng::ui::PointerEventData e{p.id, rays->ScreenToReference(p.position), {}, rays->ScreenToReference(p.position)};
    Press(e);
    redetected_.insert(p.id);
  }
  if (anyTouch) return;
  const eng::Pointer* mouse = engine().input().GetPointer(eng::Input::kMouseId);
  if (HandleServiceExists() && isMouseButtonDown() && mouse && onMe(mouse->position)) {
    eng::Vec2 ref = rays->ScreenToReference(mouse->position);
    Press({eng::Input::kMouseId, ref, {}, ref});
    redetected_.insert(eng::Input::kMouseId);
  }
}

void ImageHandle_Ctrl::Update() {
  // Focus loss releases every pointer as cancelled.
  for (const eng::Pointer& p : engine().input().pointers())
    if (p.releasedThisFrame && p.cancelled) {
      OnApplicationFocusLost();
      break;
    }
  // A press made by a recheck is unknown to the event system, so its lift is caught here.
  for (auto it = redetected_.begin(); it != redetected_.end();) {
    const eng::Pointer* p = engine().input().GetPointer(*it);
    // A pointer that no longer exists counts as lifted.
    if (p && p->held && !p->releasedThisFrame) {
      ++it;
      continue;
    }
    it = redetected_.erase(it);
    // If focus loss or another finger's lift already removed the id, the entry is dropped without
    // firing the up events again.
    if (down_HashSet().count(gameObject().instanceId())) {
      std::set<const ImageHandle_Ctrl*> visited;
      Release(visited);
    }
  }
}
