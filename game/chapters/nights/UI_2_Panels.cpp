/*
 * Drives two panels: a night selector and a captioned band that fades in, holds and fades out. In
 * the selector, Show stores a callback and activates the panel, OnEnable rebuilds its state from
 * saved progress, and input or a button click goes through SelectDay. Select then fades to black,
 * deactivates the panel and hands the chosen level to the callback. Both panels animate through
 * IEPool_Manager with callbacks that receive the time remaining. In the selector, isSelecting
 * closes every way of choosing from the moment Select starts until the next OnEnable.
 */
#include "game/chapters/nights/UI_2_Panels.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/story/Story_Base.h"
#include "game/ui/PopupArgs.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/Player_Ctrl.h"

TAPES_DEFINE_COMPONENT(UI_2_DaySelect_Panel)
TAPES_DEFINE_COMPONENT(UI_2_Interlude_Popup)
TAPES_DEFINE_COMPONENT(UI_2_Map_Panel)

namespace {
// Kept as a float so that level / kNights is a fraction; integer division would give 0 for every
// level below the last night.
constexpr float kNights = UI_2_DaySelect_Panel::kLastNight;
}  // namespace

// ---- day selector ----

void UI_2_DaySelect_Panel::Start() {
  if (BiologyUnit_Ctrl* actor = PlayerActor()) actor->AddAcionLock("DaySelect", true, {});
  eng::Ref<UI_2_DaySelect_Panel> self(this);
  // PlaceMarker copies a button's x just once, so this second call a frame later picks up a
  // position that has changed since OnEnable.
  if (auto* pool = IEPool_Manager::instance())
    pool->WaitByFrame(*this, [self] {
      if (self) self->PlaceMarker();
    });
  for (size_t i = 0; i < button.size(); ++i)
    if (button[i]) {
      // Each listener captures its own copy of the index. They are added here and not in OnEnable,
      // which would add another set on each show; a doubled listener would move to a night on its
      // first call and pick it on the second.
      int level = static_cast<int>(i);
      button[i]->onClick.AddListener([self, level] {
        if (self) self->SelectDay(level);
      });
    }
}

void UI_2_DaySelect_Panel::Show(std::function<void(int)> action) {
  selectedAction = std::move(action);
  gameObject().SetActive(true);
}

void UI_2_DaySelect_Panel::OnEnable() {
  isSelecting = false;
  int finished = 0;
  if (Story_Base<>* story = Story_Base<>::instance()) finished = story->GetStoryStorage("finishLevel");
  // Levels count from 0, so count is one past the highest open level. A stored 0 still opens level
  // 0, while a stored 3 opens levels 0 to 2.
  count = finished == 0 ? 1 : finished;
  // currentLevel keeps its value between shows, so it is pulled back into the open range: with
  // count 3, a 5 becomes 2. The inner max keeps the upper bound from falling below the lower one,
  // which std::clamp does not allow.
  currentLevel = std::clamp(currentLevel, 0, std::max(count - 1, 0));
  if (mask_Image) {
    mask_Image->color = {0, 0, 0, 0};
    mask_Image->raycastTarget = false;
  }
  for (size_t i = 0; i < button.size(); ++i)
    if (button[i]) button[i]->interactable = static_cast<int>(i) < count;
  if (progress_Image) progress_Image->fillAmount = currentLevel / kNights;
  bandingEuler = kReelDegreesPerNight * currentLevel;
  SetReels(bandingEuler);
  PlaceMarker();
  if (BiologyUnit_Ctrl* actor = PlayerActor()) actor->AddAcionLock("DaySelect", true, {});
}

void UI_2_DaySelect_Panel::OnDisable() {
  // The key must match the one locked in Start and OnEnable, or the player's actor would stay
  // locked after the panel closes.
  if (Player_Ctrl::instance())
    if (BiologyUnit_Ctrl* actor = PlayerActor()) actor->RemoveActionLock("DaySelect", {});
}

void UI_2_DaySelect_Panel::OnDestroy() {
  if (auto* pool = IEPool_Manager::instance()) {
    pool->StopIE(actionIE);
    pool->StopIE(tapeRotateIE);
  }
}

void UI_2_DaySelect_Panel::Update() {
  if (isSelecting) return;
  const eng::Input& in = engine().input();
  if (in.GetActionDown(eng::Action::MenuLeft)) ChooseDay(-1);
  if (in.GetActionDown(eng::Action::MenuRight)) ChooseDay(+1);
  // Passing the current level takes SelectDay's equal branch, so this confirms the night. It comes
  // after the left and right checks, so a move in the same frame counts first.
  if (in.GetActionDown(eng::Action::Confirm)) SelectDay(currentLevel);
}

void UI_2_DaySelect_Panel::PlaceMarker() {
  if (!selected_Image || currentLevel < 0 || currentLevel >= static_cast<int>(button.size()) ||
      !button[static_cast<size_t>(currentLevel)])
    return;
  auto* marker = selected_Image->GetComponent<eng::ui::RectTransform>();
  auto* target = button[static_cast<size_t>(currentLevel)]->GetComponent<eng::ui::RectTransform>();
  if (marker && target) marker->anchoredPosition.x = target->anchoredPosition.x;
}

void UI_2_DaySelect_Panel::SetReels(float euler) {
  for (auto& reel : bandings) {
    if (!reel) continue;
    eng::Vec3 e = reel->localRotation().EulerAngles();
    reel->SetLocalRotation(eng::Quat::Euler(e.x, e.y, euler));
  }
}

void UI_2_DaySelect_Panel::ChooseDay(int addition) {
  if (isSelecting) return;
  int target = std::clamp(currentLevel + addition, 0, std::max(count - 1, 0));
  if (target != currentLevel) SelectDay(target);
}

// Works in two steps: a different level only moves the selection and rewinds the tape, and asking
// for the level already selected confirms it. A button therefore needs a second click, unless its
// night is already current.
void UI_2_DaySelect_Panel::SelectDay(int level) {
  if (isSelecting) return;
  if (level == currentLevel) {
    Select();
    return;
  }
  currentLevel = level;
  PlaceMarker();
  if (tapeRewind_AudioSource && !tapeRewind_AudioSource->isPlaying()) tapeRewind_AudioSource->Play();
  // The animation starts from the fill and angle now on show, so choosing again in mid-rewind
  // carries on from there without a jump.
  float fromFill = progress_Image ? progress_Image->fillAmount : 0;
  float toFill = level / kNights;
  float fromEuler = bandingEuler, toEuler = kReelDegreesPerNight * level;
  // The fill difference is a share of the whole bar, so kBarSecondsPerNight is the time for a full
  // bar and one night's step takes that value divided by kNights.
  float duration = std::abs(toFill - fromFill) * kBarSecondsPerNight;
  eng::Ref<UI_2_DaySelect_Panel> self(this);
  // Sets the exact end values, since the last animated step may fall short of them. It is also
  // called directly when there is no pool or no distance to cover.
  auto finish = [self, toFill, toEuler] {
    if (!self) return;
    if (self->tapeRewind_AudioSource) self->tapeRewind_AudioSource->Stop();
    if (self->progress_Image) self->progress_Image->fillAmount = toFill;
    self->bandingEuler = toEuler;
    self->SetReels(toEuler);
  };
  auto* pool = IEPool_Manager::instance();
  if (!pool || duration <= 0) {
    finish();
    return;
  }
  pool->KeepTimeToDo(
      *this, actionIE, duration, nullptr,
      [self, fromFill, toFill, fromEuler, toEuler, duration](float remaining) {
        if (!self) return false;
        float p = eng::Clamp01(1 - remaining / duration);
        if (self->progress_Image) self->progress_Image->fillAmount = fromFill + (toFill - fromFill) * p;
        self->bandingEuler = fromEuler + (toEuler - fromEuler) * p;
        self->SetReels(self->bandingEuler);
        return true;
      },
      finish);
}

void UI_2_DaySelect_Panel::Select() {
  if (isSelecting) return;
  isSelecting = true;
  if (mask_Image) mask_Image->raycastTarget = true;
  eng::Ref<UI_2_DaySelect_Panel> self(this);
  auto finish = [self] {
    if (!self) return;
    if (self->mask_Image) self->mask_Image->color = {0, 0, 0, 1};
    // Both values are copied before the panel is switched off. The callback may then call Show,
    // which overwrites selectedAction, without destroying the function that is running.
    auto action = self->selectedAction;
    int level = self->currentLevel;
    self->gameObject().SetActive(false);
    if (action) action(level);
  };
  auto* pool = IEPool_Manager::instance();
  if (!pool) {
    finish();
    return;
  }
  pool->KeepTimeToDo(
      *this, actionIE, kSelectFade, nullptr,
      [self](float remaining) {
        if (!self) return false;
        if (self->mask_Image) self->mask_Image->color = {0, 0, 0, eng::Clamp01(1 - remaining / kSelectFade)};
        return true;
      },
      finish);
}

void UI_2_DaySelect_Panel::OnDrag(const eng::ui::PointerEventData& e) {
  if (!tape) return;
  // A return still in progress would overwrite the dragged rotation with its own on its next step.
  if (auto* pool = IEPool_Manager::instance()) pool->StopIE(tapeRotateIE);
  eng::Quat turn = eng::Quat::AngleAxis(e.delta.x, {0, -1, 0}) * eng::Quat::AngleAxis(e.delta.y, {1, 0, 0});
  // Multiplying on the left turns the tape about its parent's axes, so a drag keeps the same
  // direction on screen however far the tape has already turned.
  tape->SetLocalRotation(turn * tape->localRotation());
}

void UI_2_DaySelect_Panel::OnPointerUp(const eng::ui::PointerEventData&) {
  if (!tape) return;
  eng::Quat from = tape->localRotation();
  eng::Ref<UI_2_DaySelect_Panel> self(this);
  auto* pool = IEPool_Manager::instance();
  if (!pool) {
    tape->SetLocalRotation(eng::Quat{});
    return;
  }
  pool->KeepTimeToDo(
      *this, tapeRotateIE, kTapeReturn, nullptr,
      [self, from](float remaining) {
        if (!self || !self->tape) return false;
        float p = eng::Clamp01(1 - remaining / kTapeReturn);
        // Without a curve the return is linear. The final callback sets the identity rotation
        // outright, because a curve need not end at exactly 1.
        float k = self->tapeRotateCurve.empty() ? p : self->tapeRotateCurve.Evaluate(p);
        self->tape->SetLocalRotation(eng::Quat::Slerp(from, eng::Quat{}, k));
        return true;
      },
      [self] {
        if (self && self->tape) self->tape->SetLocalRotation(eng::Quat{});
      });
}

// ---- interlude ----

void UI_2_Interlude_Popup::Paint(float overlay, float fill, float text) {
  if (blackMask_Image) blackMask_Image->color = {0, 0, 0, overlay};
  if (content_Image) content_Image->fillAmount = fill;
  if (content_Text) {
    eng::Color c = content_Text->color;
    content_Text->color = {1, 1, 1, text};
    (void)c;
  }
}

void UI_2_Interlude_Popup::Init(const Objects& o) {
  if (content_Text) content_Text->text = popup_args::String(o, 0);
  std::function<void()> action = popup_args::Action(o, 1);
  if (content_Image) {
    // The band grows from one edge here, and the origin is switched after the fade-in. Without
    // that switch it would shrink back the way it came.
    content_Image->fillMethod = eng::ui::FillMethod::Horizontal;
    content_Image->fillOrigin = 1;
  }
  Paint(0, 0, 0);
  auto* pool = IEPool_Manager::instance();
  if (!pool) return;
  eng::Ref<UI_2_Interlude_Popup> self(this);
  pool->KeepTimeToDo(
      *this, actionIE, kFadeTime, nullptr,
      [self](float remaining) {
        if (!self) return false;
        float p = eng::Clamp01(1 - remaining / kFadeTime);
        // The overlay peaks at 0.8, so the scene stays faintly visible behind the band. Halfway
        // through, p is 0.5, giving an overlay of 0.4 and a fill and text alpha of 0.5.
        self->Paint(0.8f * p, p, p);
        return true;
      },
      [self, action] {
        if (!self) return;
        self->Paint(0.8f, 1, 1);
        // From here the band empties towards the other edge.
        if (self->content_Image) self->content_Image->fillOrigin = 0;
        IEPool_Manager::instance()->WaitTimeToDo(*self, self->actionIE, kHoldTime, nullptr, [self, action] {
          if (!self) return;
          // Runs at the end of the hold, while the band is still fully shown and before it fades
          // out. The action may destroy this popup, hence the second check of self.
          if (action) action();
          if (!self) return;
          IEPool_Manager::instance()->KeepTimeToDo(
              *self, self->actionIE, kFadeTime, nullptr,
              [self](float remaining) {
                if (!self) return false;
                float p = eng::Clamp01(1 - remaining / kFadeTime);
                // Mirrors the fade-in: with a quarter of the time left, p is 0.75, the overlay 0.2
                // and the fill 0.25.
                self->Paint(0.8f * (1 - p), 1 - p, 1 - p);
                return true;
              },
              [self] {
                if (!self) return;
                self->Paint(0, 0, 0);
                self->OnExit();
              });
        });
      });
}
