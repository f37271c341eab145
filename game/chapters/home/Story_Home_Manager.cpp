/*
 * Runs the hub, where a row of tapes stands for the chapters: the player slides along the row and
 * the chosen tape goes into a cassette player while its scene loads. Start puts the row at the
 * chapter last played and, except on the first entry, plays the ejection. `state` gates the input:
 * 0 is idle, 1 a running insertion or ejection, 2 the departure. Insertion and ejection are chains
 * of timed steps on playIE, where the end of one step starts the next. The load is given a
 * condition that holds once both the load and the departure animation have reported.
 */
#include "game/chapters/home/Story_Home_Manager.h"

#include "game/ui/UI_Item_Base.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/input/Input.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/Registry.h"
#include "engine/object/SceneLoader.h"
#include "engine/object/SceneObject.h"
#include "game/core/GameManager.h"
#include "game/core/LoadScene_Manager.h"
#include "game/presentation/Audio_Manager.h"
#include "game/presentation/LocalizationItem_Base.h"
#include "game/presentation/LocalizationManager.h"
#include "game/presentation/SoundMix.h"
#include "game/ui/UI_Item_Base.h"
#include "game/ui/UI_Popup_Settings.h"
#include "game/ui/UI_Manager.h"
#include "game/ui/UI_Panel_Handles.h"

TAPES_DEFINE_COMPONENT(Story_Home_Manager)

void RegisterHomeTypes() { eng::RegisterType<Story_Home_Manager>(); }

namespace {

// Local y of the player's lid.
constexpr float kLidOpen = 0.168f;
constexpr float kLidClosed = 0.06f;
// Local z of a tape inside the player and out in the row. The chains work out their durations from
// these distances, so a change here changes the timing too.
constexpr float kTapeIn = 0.1f;
constexpr float kTapeOut = -4;
constexpr float kPi = 3.14159265358979f;
const eng::Vec3 kForward{0, 0, 1};
const eng::Vec3 kUp{0, 1, 0};

// Held outside the component, so a hub created later in the same run still finds isFirstEnter
// cleared by the one before it.
struct HomeStatics {
  bool isFirstEnter = true;
  eng::Ref<Story_Home_Manager> instance;
};
HomeStatics& Statics() {
  return eng::EngineState<HomeStatics>();
}

// Rotation taking unit vector a onto unit vector b by the shortest arc.
eng::Quat FromTo(eng::Vec3 a, eng::Vec3 b) {
  a = a.Normalized();
  b = b.Normalized();
  float d = eng::Vec3::Dot(a, b);
  // Nearly parallel vectors have a cross product close to zero, which gives no usable axis.
  if (d > 0.99999f) return eng::Quat::Identity();
  // For opposite vectors any perpendicular axis gives the half turn. X is tried first, then Y when
  // a itself lies along X.
  if (d < -0.99999f) {
    eng::Vec3 axis = eng::Vec3::Cross({1, 0, 0}, a);
    if (axis.Length() < 1e-4f) axis = eng::Vec3::Cross({0, 1, 0}, a);
    return eng::Quat::AngleAxis(180, axis.Normalized());
  }
  // From (0,0,1) to (0,1,0) the dot product is 0, so this turns 90 degrees about (-1,0,0).
  eng::Vec3 axis = eng::Vec3::Cross(a, b).Normalized();
  return eng::Quat::AngleAxis(std::acos(eng::Clamp(d, -1, 1)) * 180 / kPi, axis);
}

// Facing `forward` with the world's up kept as far as it goes.
eng::Quat LookRotation(eng::Vec3 forward) {
  eng::Vec3 f = forward.Normalized();
  if (f.Length() < 1e-6f) return eng::Quat::Identity();
  eng::Quat q = FromTo(kForward, f);
  // Roll back so the tape's up stays in the vertical plane through its facing.
  eng::Vec3 up = q * kUp;
  // World up with its part along f taken out: the up direction closest to vertical that this
  // facing allows.
  eng::Vec3 wantUp = (kUp - f * eng::Vec3::Dot(kUp, f)).Normalized();
  // Facing straight up or down leaves nothing of world up, so there is no preferred roll and q
  // stays as it is.
  if (wantUp.Length() < 1e-6f) return q;
  float c = eng::Clamp(eng::Vec3::Dot(up, wantUp), -1, 1);
  // Both up vectors are perpendicular to f, so this is the signed sine of the angle between them;
  // with the cosine, atan2 gets the direction of the roll as well as its size.
  float s = eng::Vec3::Dot(eng::Vec3::Cross(up, wantUp), f);
  float roll = std::atan2(s, c) * 180 / kPi;
  return eng::Quat::AngleAxis(roll, f) * q;
}

// These helpers work on the local rotation, so directions are relative to the tape's parent.
eng::Vec3 Forward(const eng::Transform& t) { return t.localRotation() * kForward; }
eng::Vec3 Up(const eng::Transform& t) { return t.localRotation() * kUp; }
void SetForward(eng::Transform& t, eng::Vec3 f) { t.SetLocalRotation(LookRotation(f)); }
// Builds the rotation from the up vector alone; a turn about the upright axis is not carried over.
void SetUp(eng::Transform& t, eng::Vec3 u) { t.SetLocalRotation(FromTo(kUp, u)); }

// The timers pass the time remaining, which this turns into progress from 0 to 1: 0.24 s left of
// 0.32 s gives 0.25. A zero duration counts as finished and avoids the division.
float Progress(float remaining, float duration) { return duration > 0 ? eng::Clamp01(1 - remaining / duration) : 1; }

}  // namespace

bool& Story_Home_Manager::isFirstEnter() { return Statics().isFirstEnter; }
Story_Home_Manager* Story_Home_Manager::instance() { return Statics().instance.get(); }

void Story_Home_Manager::Awake() {
  Statics().instance = this;
  // Read here because Start may call SetTitleScale(0), which overwrites fontSize; later scales are
  // worked out from this authored size.
  if (tapeTitle_Text) titleFontSize_ = tapeTitle_Text->fontSize;
}

void Story_Home_Manager::OnDestroy() {
  UnhookButtons();
  // The time scale and the sound hold are set outside this component, so a hub destroyed while
  // paused has to lift them itself.
  SetPaused(false);
}

void Story_Home_Manager::Start() {
  if (tape_Case) {
    eng::Vec3 p = tape_Case->localPosition();
    tape_Case->SetLocalPosition({0, p.y, 0});
  }
  for (int i = 0; i < static_cast<int>(tapes.size()); ++i) {
    if (eng::Transform* t = Tape(i)) {
      t->SetLocalPosition({tapeSpacing * static_cast<float>(i), 0, kTapeOut});
      t->SetLocalRotation(eng::Quat::Identity());
    }
  }
  // The row opens at the chapter just left; an empty or unlisted name keeps the index the
  // component already has.
  const std::string& last = GameManager::lastSceneName();
  auto it = std::find(sceneNames.begin(), sceneNames.end(), last);
  if (!last.empty() && it != sceneNames.end())
    SetTape(static_cast<int>(it - sceneNames.begin()));
  else
    SetTape(currentIndex);
  // On a return visit the tape starts inside the closed player so that the ejection below can
  // bring it out. The flag must be read before it is cleared.
  SetInitCassetteState(!isFirstEnter());
  if (isCassetteState) OffCassetteStatePerformance();
  isFirstEnter() = false;
  if (eng::SceneObject* o = NoticeObject()) o->SetActive(false);
  HookButtons();
}

void Story_Home_Manager::Update() {
  float dt = engine().time().deltaTime;
  powerLight_Value += dt;
  // The alpha swings between -0.68 and 1.32 about every 1.26 s. Setting powerLight_Value to 0
  // restarts the pulse at 0.32.
  if (powerLight_Renderer) powerLight_Renderer->color.a = std::sin(5 * powerLight_Value) + 0.32f;
  ReadPause();
  ReadKeys();
  MatchHintToInput();
}

// With the touch buttons showing, the hint line names the buttons on screen, not the keys.
void Story_Home_Manager::MatchHintToInput() {
  // As the handles panel decides, without asking for it (the hub has none; asking would build one).
#ifdef __ANDROID__
  const bool phone = true;
#else
  const bool phone = UI_Panel_Handles::phoneByDefault();
#endif
  const int touch = UI_Panel_Handles::TouchShownAfter(hintTouch_ == 1, engine().input().lastDevice(), phone) ? 1 : 0;
  // The search through the scene's text items runs only when the answer changes, not on each
  // frame.
  if (touch == hintTouch_) return;
  hintTouch_ = touch;
  for (LocalizationTextItem_Ctrl* item : engine().FindObjectsOfType<LocalizationTextItem_Ctrl>(true)) {
    if (item->id != "hubHint" && item->id != "hubHintTouch") continue;
    item->id = touch ? "hubHintTouch" : "hubHint";
    item->Init();
  }
}

void Story_Home_Manager::ReadPause() {
  auto shown = [] {
    UI_Popup_Settings* page = UI_Popup_Settings::main();
    return page && page->gameObject().activeInHierarchy();
  };
  // Escape reaches the hub only when no screen over it listens to it (the page itself closes on it).
  const bool options = UI_Item_Base::TakeActionDown(nullptr, eng::Action::Options);
  if ((options || engine().input().focusLost()) && !shown())
    if (UI_Manager* ui = UI_Manager::instance()) ui->OpenPopup("Settings");
  // The pause follows whether the page is visible, not the key press, so closing the page in any
  // way lifts it at the next update.
  SetPaused(shown());
}

void Story_Home_Manager::SetPaused(bool on) {
  // Acts on changes only, though Update calls it on each frame, so one added time scale is matched
  // by one removal.
  if (on == paused_) return;
  paused_ = on;
  if (GameManager* gm = GameManager::instance()) {
    if (on)
      gm->AddTimeScale("HubPause", 0);
    else
      gm->RemoveTimeScale("HubPause");
  }
  HoldWorldSound(engine(), "HubPause", on);
}

void Story_Home_Manager::ReadKeys() {
  // The cassette player is the hub's menu; a screen shown over it keeps its own keys.
  using eng::Action;
  auto take = [](Action a) { return UI_Item_Base::TakeActionDown(nullptr, a); };
  if (take(Action::MenuLeft)) SwipeTapePerformance(-1);
  if (take(Action::MenuRight)) SwipeTapePerformance(1);
  bool play = take(Action::MenuUp);
  // The call stands to the left of ||, so Confirm is read even when MenuUp was pressed in the same
  // frame.
  play = take(Action::Confirm) || play;
  if (play) OnCassetteStatePerformance();
  if (take(Action::MenuDown)) OffCassetteStatePerformance();
}

void Story_Home_Manager::HookButtons() {
  // The position in this array picks both the action below and the slot in hooks_; UnhookButtons
  // must list the buttons in the same order.
  ImageHandle_Ctrl* buttons[3] = {leftHandle.get(), rightHandle.get(), upHandle.get()};
  for (int i = 0; i < 3; ++i) {
    ImageHandle_Ctrl* b = buttons[i];
    if (!b) continue;
    // Removed again in OnDestroy, so the hub is always there when a click arrives.
    hooks_[i].click = b->clickEvent.AddListener([this, i](const eng::ui::PointerEventData&) {
      if (i == 0) SwipeTapePerformance(-1);
      if (i == 1) SwipeTapePerformance(1);
      if (i == 2) OnCassetteStatePerformance();
    });
    // A held button sinks a little so a finger feels it took.
    eng::Ref<eng::Transform> t(&b->transform());
    hooks_[i].down = b->downEvent.AddListener([t](const eng::ui::PointerEventData&) {
      if (t) t->SetLocalScale({0.9f, 0.9f, 1});
    });
    hooks_[i].up = b->upOrExitEvent.AddListener([t] {
      if (t) t->SetLocalScale({1, 1, 1});
    });
  }
}

void Story_Home_Manager::UnhookButtons() {
  ImageHandle_Ctrl* buttons[3] = {leftHandle.get(), rightHandle.get(), upHandle.get()};
  for (int i = 0; i < 3; ++i) {
    if (ImageHandle_Ctrl* b = buttons[i]) {
      b->clickEvent.RemoveListener(hooks_[i].click);
      b->downEvent.RemoveListener(hooks_[i].down);
      b->upOrExitEvent.RemoveListener(hooks_[i].up);
    }
    // Cleared even when the button has gone, so no stale listener handle is kept.
    hooks_[i] = Hook{};
  }
}

// An index outside titles gives an empty string, so ShowTitle blanks the label instead of leaving
// another tape's name on it. Without a LocalizationManager the id itself is shown.
std::string Story_Home_Manager::TitleOf(int index) const {
  if (index < 0 || index >= static_cast<int>(titles.size())) return {};
  const std::string& id = titles[static_cast<size_t>(index)];
  if (auto* loc = LocalizationManager::instance()) return loc->GetText(id, id);
  return id;
}

void Story_Home_Manager::ShowTitle(int index) {
  if (tapeTitle_Text) tapeTitle_Text->text = TitleOf(index);
}

void Story_Home_Manager::SetTitleScale(float s) {
  if (!tapeTitle_Text) return;
  tapeTitle_Text->transform().SetLocalScale({s, s, 1});
  // Labels draw their glyphs at the font size whatever the node's scale, so the size carries it.
  if (titleFontSize_ > 0) tapeTitle_Text->fontSize = std::max(1.0f, titleFontSize_ * s);
  tapeTitle_Text->SetEnabled(s > 0.01f);
}

void Story_Home_Manager::SetLamp(bool green) {
  if (!powerLight_Renderer) return;
  // The alpha belongs to the pulse in Update; keeping it lets the colour change without a jump in
  // brightness.
  float a = powerLight_Renderer->color.a;
  powerLight_Renderer->color = green ? powerLight_Green : powerLight_Orange;
  powerLight_Renderer->color.a = a;
}

void Story_Home_Manager::SetKey(eng::SpriteRenderer* key, const eng::AssetRef<eng::Sprite>& sprite) {
  // A key or sprite that is not set leaves the picture as it is.
  if (key && sprite) key->SetSprite(sprite.asset, sprite.path);
}

void Story_Home_Manager::ShowButtons(bool shown) {
  // The hub's controls are the move and enter buttons; nothing else of the handles panel applies here.
  // Only a panel the scene has; asking for the main one would make the interface build it.
  for (UI_Panel_Handles* handles : engine().FindObjectsOfType<UI_Panel_Handles>())
    handles->SetState(shown, shown, false, false, false, false);
  for (auto* b : {leftHandle.get(), rightHandle.get(), upHandle.get()})
    if (b) b->gameObject().SetActive(shown);
}

void Story_Home_Manager::ShowLoginPanel(bool shown) {
  if (loginOut_Panel) loginOut_Panel->SetActive(shown);
}

void Story_Home_Manager::PlayClip(const eng::AssetRef<eng::AudioClip>& clip) {
  if (!clip) return;
  if (auto* audio = Audio_Manager::instance()) audio->Play(clip.asset, 1, 1, transform().position(), nullptr, 0.1f);
}

void Story_Home_Manager::PlayGroupClip(const std::string& name) {
  if (const auto* clip = audioGroup.Find(name)) PlayClip(*clip);
}

bool Story_Home_Manager::IsChapterAvailable(int index) const {
  if (index < 0 || index >= static_cast<int>(sceneNames.size())) return false;
  const std::string& name = sceneNames[static_cast<size_t>(index)];
  if (name.empty()) return false;
  std::error_code ec;
  // With an error_code the check returns false on a file system error instead of throwing, so such
  // a chapter counts as unavailable.
  return std::filesystem::exists(eng::SceneFile(engine().config().assetsRoot, name), ec);
}

// The panel is preferred so that the text is shown and hidden together with what surrounds it.
// Null when neither is set, which callers check.
eng::SceneObject* Story_Home_Manager::NoticeObject() const {
  if (notice_Panel) return notice_Panel.get();
  return notice_Text ? &notice_Text->gameObject() : nullptr;
}

void Story_Home_Manager::ShowNotice(const std::string& text) {
  if (!notice_Text) return;
  notice_Text->text = text;
  if (eng::SceneObject* o = NoticeObject()) o->SetActive(true);
  auto* pool = IEPool_Manager::instance();
  if (!pool) return;
  // A second notice starts again on noticeIE, so the wait of the first cannot hide it early.
  pool->WaitTimeToDo(*this, noticeIE, noticeTime, nullptr, [this] {
    if (eng::SceneObject* o = NoticeObject()) o->SetActive(false);
  });
}

void Story_Home_Manager::SetTape(int index) {
  currentIndex = index;
  if (InRow(index) && tape_Case) {
    eng::Vec3 p = tape_Case->localPosition();
    // The row moves, not the tape: tape 3 stands at 3 * tapeSpacing, so moving the case to -3 *
    // tapeSpacing brings that tape to x 0.
    tape_Case->SetLocalPosition({-tapeSpacing * static_cast<float>(index), p.y, p.z});
  }
  ShowTitle(index);
}

// Sets the pose at either end of the insertion without animating: true is tape in, lid shut and
// controls hidden; false is tape out, lid open and controls shown.
void Story_Home_Manager::SetInitCassetteState(bool isSwitch) {
  isCassetteState = isSwitch;
  if (eng::Transform* t = Tape(currentIndex)) {
    eng::Vec3 p = t->localPosition();
    t->SetLocalPosition({p.x, p.y, isSwitch ? kTapeIn : kTapeOut});
    // A quarter turn about X points the tape's up along kForward, the pose the insertion reaches
    // through SetUp, so the ejection can start from either.
    t->SetLocalRotation(isSwitch ? eng::Quat::Euler(90, 0, 0) : eng::Quat::Identity());
  }
  if (cassettePlayer_Cap) {
    eng::Vec3 p = cassettePlayer_Cap->localPosition();
    cassettePlayer_Cap->SetLocalPosition({0, isSwitch ? kLidClosed : kLidOpen, p.z});
  }
  if (!isSwitch) SwagTape(currentIndex);
  ShowButtons(!isSwitch);
  ShowLoginPanel(!isSwitch);
  SetLamp(isSwitch);
  SetKey(exitButton_Renderer.get(), exitButtonUp_Sprite);
  SetKey(playButton_Renderer.get(), isSwitch ? playButtonDown_Sprite : playButtonUp_Sprite);
  SetTitleScale(isSwitch ? 0 : 1);
}

void Story_Home_Manager::SwipeTapePerformance(int addition) {
  // Kept at 0 or more because std::clamp needs its lower bound not to exceed the upper one, even
  // with no tapes. The row does not wrap: with five tapes, a step right from index 4 stays at 4.
  int last = std::max(0, static_cast<int>(tapes.size()) - 1);
  SetTapePerformance(std::clamp(currentIndex + addition, 0, last));
}

void Story_Home_Manager::SetTapePerformance(int index) {
  if (state != 0) return;
  auto* pool = IEPool_Manager::instance();
  if (!pool) return;
  if (index != currentIndex) {
    // The sway and the reset below both write the tape's facing; left running, the sway would pull
    // against the turn back to the front.
    pool->StopIE(swagIE);
    if (eng::Transform* prev = Tape(currentIndex)) {
      eng::Ref<eng::Transform> tape(prev);
      eng::Vec3 from = Forward(*prev);
      pool->KeepTimeToDo(
          *this, resetIE, 0.32f, nullptr,
          [tape, from](float remaining) {
            if (!tape) return false;
            // The blended vector may be shorter than a unit vector; LookRotation normalizes it.
            SetForward(*tape, eng::Vec3::Lerp(from, kForward, Progress(remaining, 0.32f)));
            return true;
          },
          [tape] {
            if (tape) SetForward(*tape, kForward);
          });
    }
  }
  currentIndex = index;
  if (!InRow(index)) return;
  ShowTitle(index);
  if (!tape_Case) return;
  // Starts from where the row is now, so a swipe made during a slide carries on from there without
  // a jump.
  float start = tape_Case->localPosition().x;
  float target = -tapeSpacing * static_cast<float>(index);
  // 0.16 s per unit of travel: 5 units take 0.8 s.
  float duration = std::abs(target - start) * 0.16f;
  pool->KeepTimeToDo(
      *this, swipeIE, duration, nullptr,
      [this, start, target, duration](float remaining) {
        if (!tape_Case) return false;
        // The clamp keeps a curve that overshoots from carrying the row past its target.
        float k = eng::Clamp01(swipeCurve.Evaluate(Progress(remaining, duration)));
        eng::Vec3 p = tape_Case->localPosition();
        tape_Case->SetLocalPosition({start + (target - start) * k, p.y, p.z});
        return true;
      },
      [this, target, index] {
        if (!tape_Case) return;
        eng::Vec3 p = tape_Case->localPosition();
        tape_Case->SetLocalPosition({target, p.y, p.z});
        // The sway waits until the tape has arrived; a new swipe takes over swipeIE, so tapes
        // merely passed on the way do not start swaying.
        SwagTape(index);
      });
}

void Story_Home_Manager::SwagTape(int index) {
  // Insertion and ejection turn the tape themselves, so no sway may start while one of them plays.
  if (!InRow(index) || isPlayingCassetteStatePerformance) return;
  auto* pool = IEPool_Manager::instance();
  if (!pool) return;
  eng::Ref<eng::Transform> tape(Tape(index));
  pool->KeepTrueToDo(*this, swagIE, [this, tape] {
    if (!tape) return false;
    float dt = engine().time().deltaTime;
    swagValue += dt;
    // The wanted facing swings 45 degrees to either side, one full swing in about 6.3 s. swagValue
    // is not reset between tapes, so the next one joins the swing where it stands.
    eng::Vec3 want = eng::Quat::AngleAxis(std::sin(swagValue) * 45, kUp) * kForward;
    // Moves only a part of the way on each frame, 0.032 of it at 16 ms, so a tape eases into the
    // swing from any facing. The clamp stops a frame longer than half a second from overshooting.
    SetForward(*tape, eng::Vec3::Lerp(Forward(*tape), want, eng::Clamp01(2 * dt)));
    return true;
  });
}

void Story_Home_Manager::OnCassetteStatePerformance() {
  if (state != 0) return;
  // Checked before anything changes: a chapter without a scene file shows the notice and leaves
  // state at 0, so the hub goes on taking input.
  if (!IsChapterAvailable(currentIndex)) {
    std::string text = unavailableTextId;
    if (auto* loc = LocalizationManager::instance()) text = loc->GetText(unavailableTextId, unavailableTextId);
    ShowNotice(text);
    PlayClip(bounceUp_Audio);
    return;
  }
  auto* pool = IEPool_Manager::instance();
  eng::Transform* tape = Tape(currentIndex);
  if (!pool || !tape) return;
  state = 1;
  ShowButtons(false);
  ShowLoginPanel(false);
  isCassetteState = true;
  // A row slide may still be running and ends by calling SwagTape, which this flag turns away
  // while the tape goes in.
  isPlayingCassetteStatePerformance = true;
  // Both must be false before the load starts, or its condition could hold too early.
  isSceneLoaded_ = isPlayAnimationDone_ = false;
  // The reset and the sway write the same rotation as the tilt below.
  pool->StopIE(resetIE);
  pool->StopIE(swagIE);

  eng::Ref<eng::Transform> t(tape);
  int index = currentIndex;
  eng::Vec3 from = Up(*tape);
  // The time follows the straight distance between the two directions: for an upright tape that is
  // about 1.414, so the tilt takes about 0.23 s.
  float duration = (kForward - from).Length() * 0.16f;
  pool->KeepTimeToDo(
      *this, playIE, duration, nullptr,
      [this, t, from, duration](float remaining) {
        if (!t) return false;
        float p = Progress(remaining, duration);
        SetUp(*t, eng::Vec3::Lerp(from, kForward, eng::Clamp01(swipeCurve.Evaluate(p))));
        SetTitleScale(tapeTitle_Curve.Evaluate(p));
        return true;
      },
      [this, t, index] {
        // If the tape has gone, the chain ends here and nothing is loaded.
        if (!t) return;
        SetUp(*t, kForward);
        SetTitleScale(0);
        InsertChain(index);
      });
}

void Story_Home_Manager::InsertChain(int index) {
  auto* pool = IEPool_Manager::instance();
  eng::Transform* tape = Tape(index);
  if (!pool || !tape) return;
  eng::Ref<eng::Transform> t(tape);
  float start = tape->localPosition().z;
  // From -4 to 0.1 is 4.1 units, which takes about 1.97 s.
  float duration = std::abs(kTapeIn - start) * 0.48f;
  // Shared, so the mark survives from one step to the next and in copies of the callback; the clip
  // plays once, after a fifth of the way, about 0.39 s in.
  auto played = std::make_shared<bool>(false);
  pool->KeepTimeToDo(
      *this, playIE, duration, nullptr,
      [this, t, start, duration, played](float remaining) {
        if (!t) return false;
        float p = Progress(remaining, duration);
        eng::Vec3 pos = t->localPosition();
        t->SetLocalPosition({pos.x, pos.y, start + (kTapeIn - start) * p});
        if (p > 0.2f && !*played) {
          *played = true;
          PlayGroupClip("TapeEnterPlayer");
        }
        return true;
      },
      [this, t, index] {
        if (!t) return;
        eng::Vec3 pos = t->localPosition();
        t->SetLocalPosition({pos.x, pos.y, kTapeIn});
        LidCloseChain(index);
      });
}

void Story_Home_Manager::LidCloseChain(int index) {
  auto* pool = IEPool_Manager::instance();
  if (!pool) return;
  // Without a lid the distance is 0, so the step takes no time and the chain still goes on to the
  // load.
  float start = cassettePlayer_Cap ? cassettePlayer_Cap->localPosition().y : kLidClosed;
  // A fully open lid has 0.108 to fall, which takes about 0.43 s.
  float duration = std::abs(kLidClosed - start) * 4;
  pool->KeepTimeToDo(
      *this, playIE, duration, nullptr,
      [this, start, duration](float remaining) {
        if (auto& cap = cassettePlayer_Cap) {
          eng::Vec3 p = cap->localPosition();
          cap->SetLocalPosition({p.x, start + (kLidClosed - start) * Progress(remaining, duration), p.z});
        }
        return true;
      },
      [this, index] {
        if (auto& cap = cassettePlayer_Cap) {
          eng::Vec3 p = cap->localPosition();
          cap->SetLocalPosition({p.x, kLidClosed, p.z});
        }
        // Hidden once the lid is shut; the ejection turns it on again before opening the lid.
        if (eng::Transform* tape = Tape(index)) tape->gameObject().SetActive(false);
        isPlayingCassetteStatePerformance = false;
        // The load starts before the departure plays, so the two overlap and the longer one sets
        // the wait.
        LoadChapter(index);
        if (auto* pool = IEPool_Manager::instance())
          pool->WaitTimeToDo(*this, playIE, 0.16f, nullptr, [this] {
            MoveAwayChain();
          });
      });
}

void Story_Home_Manager::LoadChapter(int index) {
  if (index < 0 || index >= static_cast<int>(sceneNames.size())) return;
  const std::string& name = sceneNames[static_cast<size_t>(index)];
  auto* loader = LoadScene_Manager::instance();
  if (name.empty() || !loader) return;
  // The loader's callbacks may run after the hub has been destroyed, so they hold a Ref and test
  // it instead of using `this`.
  eng::Ref<Story_Home_Manager> self(this);
  loader->LoadSceneSync(
      name, {},
      [self] {
        if (self) self->isSceneLoaded_ = true;
      },
      [self] { return self && self->isSceneLoaded_ && self->isPlayAnimationDone_; });
}

void Story_Home_Manager::MoveAwayChain() {
  auto* pool = IEPool_Manager::instance();
  if (!pool) return;
  // Neither the swipe, the insertion nor the ejection accepts state 2, so from here on the player
  // cannot call the departure back.
  state = 2;
  PlayClip(pressDown_Audio);
  SetKey(playButton_Renderer.get(), playButtonDown_Sprite);
  powerLight_Value = 0;
  SetLamp(true);
  pool->WaitTimeToDo(*this, playIE, 0.32f, nullptr, [this] {
    auto* pool = IEPool_Manager::instance();
    if (!pool) return;
    pool->KeepTimeToDo(
        *this, playIE, 0.64f, nullptr,
        [this](float remaining) {
          if (auto& m = cassettePlayer) {
            eng::Vec3 p = m->localPosition();
            // Speed times frame time, about 15 units over the 0.64 s. There is no final position
            // to set, since the black mask is full by the end.
            m->SetLocalPosition({p.x, p.y, p.z + 24 * engine().time().deltaTime});
          }
          if (auto* ui = UI_Manager::instance()) ui->BlackMaskPerformance(Progress(remaining, 0.64f));
          return true;
        },
        [this] {
          // The last step may fall short of full progress, so the mask is set to full black here.
          if (auto* ui = UI_Manager::instance()) ui->BlackMaskPerformance(1.0f);
          if (auto* pool = IEPool_Manager::instance())
            pool->WaitTimeToDo(*this, playIE, 0.24f, nullptr, [this] {
              // Set after a further 0.24 s of black, about 1.2 s after MoveAwayChain began; only
              // then can the load's condition hold.
              isPlayAnimationDone_ = true;
            });
        });
  });
}

void Story_Home_Manager::OffCassetteStatePerformance() {
  // State 1 is accepted so that an insertion can be reversed midway: the first wait on playIE cuts
  // its chain, and the steps below start from wherever the lid and tape have got to.
  if (state != 0 && state != 1) return;
  auto* pool = IEPool_Manager::instance();
  if (!pool) return;
  // Holds off swipes and play until tiltBack sets it to 0 again.
  state = 1;
  ShowButtons(false);
  isCassetteState = false;
  isPlayingCassetteStatePerformance = true;
  SetKey(exitButton_Renderer.get(), exitButtonUp_Sprite);
  float lidStart = cassettePlayer_Cap ? cassettePlayer_Cap->localPosition().y : kLidOpen;
  // Rising from fully closed takes about 0.32 s; a lid already open takes none.
  float lidTime = std::abs(kLidOpen - lidStart) * 3;
  int index = currentIndex;

  // Each stage starts the next on playIE, so a later start on it cuts the chain.
  auto tiltBack = [this, index] {
    auto* pool = IEPool_Manager::instance();
    eng::Transform* tape = Tape(index);
    if (!pool || !tape) return;
    eng::Ref<eng::Transform> t(tape);
    eng::Vec3 from = Up(*tape);
    float duration = (kUp - from).Length() * 0.16f;
    pool->KeepTimeToDo(
        *this, playIE, duration, nullptr,
        [this, t, from, duration](float remaining) {
          if (!t) return false;
          float p = Progress(remaining, duration);
          SetUp(*t, eng::Vec3::Lerp(from, kUp, eng::Clamp01(swipeCurve.Evaluate(p))));
          // The title curve is read backwards, so the title returns the way it went during the
          // insertion.
          SetTitleScale(tapeTitle_Curve.Evaluate(1 - p));
          return true;
        },
        [this, t, index] {
          SetTitleScale(1);
          state = 0;
          ShowButtons(true);
          ShowLoginPanel(true);
          // Must be lowered before the SwagTape call below, which does nothing while it is set.
          isPlayingCassetteStatePerformance = false;
          if (t) SetUp(*t, kUp);
          SwagTape(index);
        });
  };
  auto slideOut = [this, index, tiltBack] {
    auto* pool = IEPool_Manager::instance();
    eng::Transform* tape = Tape(index);
    if (!pool || !tape) return;
    eng::Ref<eng::Transform> t(tape);
    float start = tape->localPosition().z;
    // The full way out, 4.1 units, takes about 1.3 s, quicker than the way in.
    float duration = std::abs(kTapeOut - start) * 0.32f;
    pool->KeepTimeToDo(
        *this, playIE, duration, nullptr,
        [t, start, duration](float remaining) {
          if (!t) return false;
          eng::Vec3 p = t->localPosition();
          t->SetLocalPosition({p.x, p.y, start + (kTapeOut - start) * Progress(remaining, duration)});
          return true;
        },
        [t, tiltBack] {
          if (!t) return;
          eng::Vec3 p = t->localPosition();
          t->SetLocalPosition({p.x, p.y, kTapeOut});
          tiltBack();
        });
  };
  auto openLid = [this, lidTime, slideOut] {
    auto* pool = IEPool_Manager::instance();
    if (!pool) return;
    // Still the height lidTime was worked out from: the wait that starts the ejection has already
    // cut any closing step.
    float start = cassettePlayer_Cap ? cassettePlayer_Cap->localPosition().y : kLidOpen;
    pool->KeepTimeToDo(
        *this, playIE, lidTime, nullptr,
        [this, start, lidTime](float remaining) {
          if (auto& cap = cassettePlayer_Cap) {
            eng::Vec3 p = cap->localPosition();
            cap->SetLocalPosition({p.x, start + (kLidOpen - start) * Progress(remaining, lidTime), p.z});
          }
          return true;
        },
        [this, slideOut] {
          if (auto& cap = cassettePlayer_Cap) {
            eng::Vec3 p = cap->localPosition();
            cap->SetLocalPosition({p.x, kLidOpen, p.z});
          }
          slideOut();
        });
  };
  // Starting this wait is what stops an insertion, at once; the keys and the lamp change only
  // after the half second.
  pool->WaitTimeToDo(*this, playIE, 0.5f, nullptr, [this, index, openLid] {
    auto* pool = IEPool_Manager::instance();
    if (!pool) return;
    PlayClip(pressDown_Audio);
    SetKey(exitButton_Renderer.get(), exitButtonDown_Sprite);
    PlayClip(bounceUp_Audio);
    SetKey(playButton_Renderer.get(), playButtonUp_Sprite);
    powerLight_Value = 0;
    SetLamp(false);
    pool->WaitTimeToDo(*this, playIE, 0.24f, nullptr, [this, index, openLid] {
      // LidCloseChain may have hidden the tape, so it has to be back before the lid opens and
      // shows it.
      if (eng::Transform* tape = Tape(index)) tape->gameObject().SetActive(true);
      PlayClip(bounceUp_Audio);
      SetKey(exitButton_Renderer.get(), exitButtonUp_Sprite);
      PlayGroupClip("TapeExitPlayer");
      openLid();
    });
  });
}
