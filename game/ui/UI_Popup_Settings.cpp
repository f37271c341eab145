/*
 * Drives the settings pages by touch and by keys. RefreshRows reads the shown page into rows_, a
 * grid of its usable controls; row_ and column_ point into it, focused() looks the control up and
 * PlaceFocus moves the frame there. The On... handlers for single values write to GameSettings
 * first and then call ShowValues, which copies the stored values back to the widgets. Volume
 * changes also let the world be heard and play a short preview through sources created on first
 * use.
 */
#include "game/ui/UI_Popup_Settings.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Preferences.h"
#include "engine/input/Input.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/GameSettings.h"
#include "game/presentation/SoundMix.h"
#include "game/ui/UI_KeyRebind_Ctrl.h"

TAPES_DEFINE_COMPONENT(UI_Popup_Settings)

namespace {

std::string Percent(int v) { return std::to_string(v) + "%"; }

}  // namespace

bool UI_Popup_Settings::ListensTo(eng::Action a) const {
  using eng::Action;
  return a == Action::MenuUp || a == Action::MenuDown || a == Action::MenuLeft || a == Action::MenuRight ||
         a == Action::Confirm || a == Action::Cancel || a == Action::Options;
}

// Finds the page's first child named "Rows" and returns the transform that holds the rows: the
// scroll view's content if there is one, otherwise the child itself. The out parameter is cleared
// first, so a plain list or a missing page reports no scroll view.
eng::Transform* UI_Popup_Settings::RowsOf(eng::Transform* page, eng::ui::ScrollRect** scroll) const {
  if (scroll) *scroll = nullptr;
  if (!page) return nullptr;
  for (eng::Transform* c : page->children()) {
    if (c->gameObject().name() != "Rows") continue;
    if (auto* s = c->gameObject().GetComponent<eng::ui::ScrollRect>(); s && s->content) {
      if (scroll) *scroll = s;
      return &s->content->transform();
    }
    return c;
  }
  return nullptr;
}

eng::Transform* UI_Popup_Settings::controlsRows() const {
  return pages.size() < 2 ? nullptr : RowsOf(pages[1].get(), nullptr);
}

// Inactive rows are passed over, which keeps the model row out of the search; the first match wins
// and an unknown name gives null.
UI_KeyRebind_Ctrl* UI_Popup_Settings::keyRow(const std::string& actionName) const {
  if (eng::Transform* list = controlsRows())
    for (eng::Transform* c : list->children())
      if (auto* row = c->gameObject().GetComponent<UI_KeyRebind_Ctrl>(); row && c->gameObject().activeSelf() && row->actionName == actionName)
        return row;
  return nullptr;
}

void UI_Popup_Settings::BuildKeyRows() {
  eng::Transform* list = controlsRows();
  if (!list) return;
  eng::SceneObject* model = nullptr;
  for (eng::Transform* c : list->children())
    if (c->gameObject().name() == "Key" && !c->gameObject().activeSelf()) model = &c->gameObject();
  // This runs on each enable. A list with just the model has one child and gets its copies; after
  // that the count is above 1 and the rows, with their listeners, are kept.
  if (!model || list->children().size() > 1) return;  // built already, or nothing to copy
  for (int i = 0; i < eng::kActionCount; ++i) {
    const auto action = static_cast<eng::Action>(i);
    eng::SceneObject* o = engine().Instantiate(*model, list);
    o->SetName(eng::ActionName(action));
    eng::Ref<UI_KeyRebind_Ctrl> row(o->GetComponent<UI_KeyRebind_Ctrl>());
    if (!row) continue;
    row->actionName = eng::ActionName(action);
    if (auto* b = o->GetComponentInChildren<eng::ui::Button>(true)) {
      eng::Ref<UI_Popup_Settings> self(this);
      // One row waits at a time: a touch on another row takes the wait over.
      b->onClick.AddListener([self, row] {
        if (!self || !row) return;
        for (eng::Transform* c : self->controlsRows()->children())
          if (auto* other = c->gameObject().GetComponent<UI_KeyRebind_Ctrl>(); other && other != row.get() && other->waiting())
            other->Stop();
        row->Begin();
      });
    }
    // Switched on once the name, action and listener are set; RefreshRows skips rows that are not
    // active.
    o->SetActive(true);
  }
}

// Rebuilds the focus grid for the shown page, and must run again whenever rows or their controls
// are added, hidden or removed. A bad page index leaves the grid empty, so focused() gives null.
void UI_Popup_Settings::RefreshRows() {
  rows_.clear();
  scroll_ = nullptr;
  if (pageIndex < 0 || pageIndex >= static_cast<int>(pages.size()) || !pages[static_cast<size_t>(pageIndex)]) return;
  eng::Transform* page = pages[static_cast<size_t>(pageIndex)].get();
  // The page's rows, then its footer's (the buttons that leave it).
  std::vector<eng::Transform*> rowObjects;
  eng::ui::ScrollRect* scroll = nullptr;
  if (eng::Transform* rows = RowsOf(page, &scroll))
    for (eng::Transform* row : rows->children()) rowObjects.push_back(row);
  scroll_ = scroll;
  for (eng::Transform* c : page->children())
    if (c->gameObject().name() == "Footer")
      for (eng::Transform* row : c->children()) rowObjects.push_back(row);
  // activeSelf, not activeInHierarchy: the page reads its rows while it is
  // being shown.
  for (eng::Transform* row : rowObjects) {
    if (!row->gameObject().activeSelf()) continue;
    std::vector<eng::Ref<eng::ui::Selectable>> controls;
    // Walks depth first, an object's own controls before its children's, which gives the left to
    // right order. An inactive object hides its whole subtree, and disabled controls or other
    // kinds of Selectable are left out.
    std::function<void(eng::Transform*)> walk = [&](eng::Transform* t) {
      if (!t->gameObject().activeSelf()) return;
      for (const auto& c : t->gameObject().components())
        if (auto* s = dynamic_cast<eng::ui::Selectable*>(c.get()); s && s->enabled())
          if (dynamic_cast<eng::ui::Button*>(s) || dynamic_cast<eng::ui::Slider*>(s)) controls.emplace_back(s);
      for (eng::Transform* ch : t->children()) walk(ch);
    };
    walk(row);
    // Rows without a control, such as a heading, get no entry, so row_ is an index into rows_ and
    // not a child index. A heading, a slider and a pair of buttons give two entries.
    if (!controls.empty()) rows_.push_back(std::move(controls));
  }
  // The old focus is kept if it still fits: with three rows left, row 5 becomes 2. The inner max
  // keeps the upper bound at 0 for an empty grid, since std::clamp needs low not above high; a
  // stored row has at least one control, so the column needs no such guard.
  row_ = std::clamp(row_, 0, std::max(0, static_cast<int>(rows_.size()) - 1));
  column_ = rows_.empty() ? 0 : std::clamp(column_, 0, static_cast<int>(rows_[static_cast<size_t>(row_)].size()) - 1);
  PlaceFocus();
}

void UI_Popup_Settings::KeepFocusInView() {
  eng::ui::Selectable* f = focused();
  eng::ui::ScrollRect* scroll = scroll_.get();
  if (!f || !scroll || !scroll->content) return;
  // The row is the focused control's ancestor that sits in the scrolled list.
  eng::Transform* row = &f->transform();
  while (row && row->parent() != &scroll->content->transform()) row = row->parent();
  // A footer control has no ancestor in the scrolled list, so row ends as null and nothing
  // scrolls.
  auto* rowRect = row ? row->gameObject().GetComponent<eng::ui::RectTransform>() : nullptr;
  auto* viewRect = scroll->GetComponent<eng::ui::RectTransform>();
  if (!rowRect || !viewRect) return;
  const eng::Rect r = rowRect->canvasRect(), v = viewRect->canvasRect();
  // Scrolls by just the part that sticks out: a row at y 60 in a view starting at 100 moves by 40.
  // A row already inside the view moves nothing.
  if (r.y < v.y)
    scroll->ScrollBy({0, v.y - r.y});
  else if (r.yMax() > v.yMax())
    scroll->ScrollBy({0, v.yMax() - r.yMax()});
}

eng::ui::Selectable* UI_Popup_Settings::focused() const {
  if (row_ < 0 || row_ >= static_cast<int>(rows_.size())) return nullptr;
  const auto& r = rows_[static_cast<size_t>(row_)];
  if (column_ < 0 || column_ >= static_cast<int>(r.size())) return nullptr;
  return r[static_cast<size_t>(column_)].get();
}

void UI_Popup_Settings::PlaceFocus() {
  eng::ui::Selectable* f = focused();
  if (!select_Image) return;
  select_Image->gameObject().SetActive(f != nullptr);
  if (!f) return;
  // The frame sits behind the control, a little larger than it.
  select_Image->transform().SetParent(&f->transform(), false);
  // First among the siblings, so the control's other children, such as its caption, are drawn over
  // the frame.
  select_Image->transform().SetAsFirstSibling();
  if (auto* rt = select_Image->GetComponent<eng::ui::RectTransform>()) {
    // Stretched anchors make sizeDelta an addition to the control's own size: a 200 by 60 control
    // gets a 216 by 76 frame.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {16, 16};
  }
}

// Moves without wrapping: past the first or last row or column the focus stays where it is.
void UI_Popup_Settings::MoveFocus(int rows, int columns) {
  if (rows_.empty()) return;
  const int n = static_cast<int>(rows_.size());
  if (rows != 0) {
    // Keep the column as near as the new row allows, so moving down a grid
    // stays in its column.
    row_ = std::clamp(row_ + rows, 0, n - 1);
  }
  const int cols = static_cast<int>(rows_[static_cast<size_t>(row_)].size());
  // The narrowed column is stored: going from column 2 into a row with one control gives 0, and it
  // stays 0 in a wider row after that.
  column_ = std::clamp(column_ + columns, 0, cols - 1);
  PlaceFocus();
}

void UI_Popup_Settings::Sideways(int by) {
  // A focused slider takes left and right for itself, so the focus leaves it only by up and down.
  if (auto* s = dynamic_cast<eng::ui::Slider*>(focused())) {
    s->Step(by);
    return;
  }
  MoveFocus(0, by);
}

void UI_Popup_Settings::Confirm() {
  if (auto* b = dynamic_cast<eng::ui::Button*>(focused())) b->Press();
}

void UI_Popup_Settings::ShowPage(int index) {
  if (pages.empty()) return;
  // Out of range requests go to the nearest page: with two pages, index 5 shows page 1.
  pageIndex = std::clamp(index, 0, static_cast<int>(pages.size()) - 1);
  for (size_t i = 0; i < pages.size(); ++i)
    if (pages[i]) pages[i]->gameObject().SetActive(static_cast<int>(i) == pageIndex);
  // The frame may sit inside the page being hidden: park it on the popup first.
  if (select_Image) select_Image->transform().SetParent(&transform(), false);
  // Set before RefreshRows, which clamps the focus and places the frame on the new page's first
  // control.
  row_ = 0;
  column_ = 0;
  RefreshRows();
}

void UI_Popup_Settings::OnBack() {
  if (pageIndex > 0)
    ShowPage(0);
  else
    OnExit();
}

void UI_Popup_Settings::ShowValues() {
  const SettingsValues& v = GameSettings::Of(engine()).values();
  auto show = [](eng::ui::Slider* s, eng::ui::Text* t, int value) {
    // Set without notifying, because the sliders' change handlers call ShowValues themselves, and
    // merely opening the page would otherwise count as a change.
    if (s) s->SetValueWithoutNotify(static_cast<float>(value));
    if (t) t->text = Percent(value);
  };
  show(masterVolume_Slider.get(), masterVolume_Text.get(), v.masterVolume);
  show(musicVolume_Slider.get(), musicVolume_Text.get(), v.musicVolume);
  show(effectsVolume_Slider.get(), effectsVolume_Text.get(), v.effectsVolume);
  show(brightness_Slider.get(), brightness_Text.get(), v.brightness);
  const size_t lang = static_cast<size_t>(v.language);
  // A negative value would become a huge size_t, so the one comparison covers both ends.
  if (languageMark_Image && lang < language_Buttons.size() && language_Buttons[lang]) {
    // The mark is a bar under the chosen language's caption.
    languageMark_Image->transform().SetParent(&language_Buttons[lang]->transform(), false);
  }
  const bool canSwitch = GameSettings::Of(engine()).canFullscreen();
  // RefreshRows skips an inactive row, so this has to be settled before the page's rows are read.
  if (fullscreenRow && fullscreenRow->activeSelf() != canSwitch) fullscreenRow->SetActive(canSwitch);
  if (fullscreenOn) fullscreenOn->SetActive(v.fullscreen);
  if (fullscreenOff) fullscreenOff->SetActive(!v.fullscreen);
}

void UI_Popup_Settings::OnLanguage(int language) {
  // English is the upper bound here. A language added after it needs a new bound and a button at
  // the same index in language_Buttons.
  if (language < 0 || language > static_cast<int>(LanguageType::English)) return;
  GameSettings::Of(engine()).SetLanguage(static_cast<LanguageType>(language));
  ShowValues();
}

void UI_Popup_Settings::OnFullscreen() {
  GameSettings& s = GameSettings::Of(engine());
  s.SetFullscreen(!s.values().fullscreen);
  ShowValues();
}

void UI_Popup_Settings::OnReset() {
  GameSettings::Of(engine()).ResetToDefaults();
  ShowValues();
}

void UI_Popup_Settings::OnResetKeys() {
  eng::InputMap& map = engine().input().map();
  map.ResetAll();
  // Saved after the reset, so the default keys are what the preferences hold.
  map.Save(engine().prefs());
  if (eng::Transform* list = controlsRows())
    for (eng::Transform* c : list->children())
      if (auto* row = c->gameObject().GetComponent<UI_KeyRebind_Ctrl>()) row->Clear();
}

void UI_Popup_Settings::ListenToTheWorld() {
  // Over a pause the world stays silent until a volume moves: then it plays
  // again so the change is heard.
  if (listening_) return;
  // Asks once per opening, however often a slider moves; OnDisable clears the flag for the next
  // time.
  listening_ = true;
  ListenToWorldSound(engine(), "Settings", true);
}

// Creates the source on first use as a child of the popup and keeps it in the caller's Ref for
// later calls. If the clip does not load, the Ref stays empty and the next call tries again.
void UI_Popup_Settings::Preview(const char* clip, eng::Ref<eng::AudioSource>& source) {
  if (!engine().module<eng::AudioModule>()) return;
  if (!source) {
    auto c = engine().resources().Load<eng::AudioClip>(clip);
    if (!c) return;
    eng::SceneObject* o = engine().CreateObject("Preview", &transform());
    source = o->AddComponent<eng::AudioSource>();
    source->playOnAwake = false;
    source->SetClip(c);
  }
  source->Play();
}

bool UI_Popup_Settings::MusicPlaying() const {
  auto* audio = engine().module<eng::AudioModule>();
  if (!audio) return false;
  const int music = static_cast<int>(SoundKind::Music);
  for (eng::AudioSource* s : engine().FindObjectsOfType<eng::AudioSource>())
    if (s != musicPreview_.get() && s->isPlaying() && audio->mixer().GroupOfClip(s->clipName()) == music) return true;
  return false;
}

void UI_Popup_Settings::OnMasterVolume(float percent) {
  // Rounded to the nearest whole percent, so 49.6 is handed over as 50; ShowValues then sets the
  // slider to the stored value.
  GameSettings::Of(engine()).SetMasterVolume(static_cast<int>(std::lround(percent)));
  ShowValues();
  ListenToTheWorld();
  Preview(kTickPreview, tickPreview_);
}

void UI_Popup_Settings::OnMusicVolume(float percent) {
  GameSettings::Of(engine()).SetMusicVolume(static_cast<int>(std::lround(percent)));
  ShowValues();
  ListenToTheWorld();
  // Music that plays is heard changing at once; without any, a moment of it
  // from its start.
  if (MusicPlaying()) return;
  Preview(kMusicPreview, musicPreview_);
  // Each move pushes the end back: moves at 10.0 and 11.0 s let the preview run until 12.5.
  // Unscaled time keeps counting when the game's time scale is 0.
  musicPreviewEnds_ = engine().time().unscaledTime + kMusicPreviewSeconds;
}

void UI_Popup_Settings::OnEffectsVolume(float percent) {
  GameSettings::Of(engine()).SetEffectsVolume(static_cast<int>(std::lround(percent)));
  ShowValues();
  ListenToTheWorld();
  Preview(kEffectPreview, effectPreview_);
}

void UI_Popup_Settings::OnBrightness(float percent) {
  GameSettings::Of(engine()).SetBrightness(static_cast<int>(std::lround(percent)));
  ShowValues();
}

void UI_Popup_Settings::Update() {
  if (!isTop()) return;
  using eng::Action;
  if (TakeActionDown(this, Action::MenuUp)) MoveFocus(-1, 0);
  if (TakeActionDown(this, Action::MenuDown)) MoveFocus(1, 0);
  if (TakeActionDown(this, Action::MenuLeft)) Left();
  if (TakeActionDown(this, Action::MenuRight)) Right();
  if (TakeActionDown(this, Action::Confirm)) Confirm();
  // A button pressed just above may have closed the popup, so it must still be active before a
  // back key is taken. Options is asked for only if Cancel was not pressed.
  if (isActiveAndEnabled() && (TakeActionDown(this, Action::Cancel) || TakeActionDown(this, Action::Options))) OnBack();
  // Runs after the focus moves of this frame, so the list follows them at once.
  KeepFocusInView();
  if (musicPreview_ && musicPreview_->isPlaying() && engine().time().unscaledTime >= musicPreviewEnds_)
    musicPreview_->Stop();
}

void UI_Popup_Settings::OnEnable() {
  UI_Popup_Base<>::OnEnable();
  transform().SetAsLastSibling();
  BuildKeyRows();
  // Comes before ShowPage, as it decides whether the fullscreen row is active and thus part of the
  // focus grid.
  ShowValues();
  ShowPage(0);
}

void UI_Popup_Settings::OnDisable() {
  listening_ = false;
  // Withdraws the request made under the same "Settings" name in ListenToTheWorld; it is sent even
  // if no volume was moved.
  ListenToWorldSound(engine(), "Settings", false);
  if (musicPreview_) musicPreview_->Stop();
  UI_Popup_Base<>::OnDisable();
}
