/*
 * Runs a dialogue as a coroutine that types sentences or offers choices and ends with a finish
 * action. The Talk overloads meet in the one taking TalkData, which resets the pane, activates it
 * and starts SentenceSequence. That sequence waits on isSkip, which the input handlers and choices
 * without a sign set. OnEnable takes the player's action lock; OnDisable releases it and the time
 * freeze. A shared talking flag tells OnDisable whether the finish action is still owed, so code
 * that settles the action itself must clear the flag before hiding the pane.
 */
#include "game/ui/UI_Pane_Talk.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/data/ColorParse.h"
#include "engine/data/Log.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "game/core/DebugPanel_Ctrl.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/GeneralToolExtensionMethods.h"
#include "game/core/ObjectPool_Manager.h"
#include "game/presentation/LocalizationManager.h"
#include "game/story/Story_Base.h"
#include "game/ui/UI_PlayerLink.h"

TAPES_DEFINE_COMPONENT(UI_Pane_Talk)

namespace {
const std::string kIndent = "\u00A0\u00A0\u00A0\u00A0\u00A0\u00A0";  // six no-break spaces before the text

// Shared by the class, not kept per pane.
bool& Talking() {
  return eng::EngineState<bool, UI_Pane_Talk>();
}

void SetText(eng::Ref<eng::ui::Text>& t, const std::string& s) {
  if (t) t->text = s;
}
void Show(eng::Component* c, bool on) {
  if (c) c->gameObject().SetActive(on);
}
}  // namespace

bool UI_Pane_Talk::isTalking() { return Talking(); }

bool UI_Pane_Talk::isFreezeTime() const {
  Story_Base<>* story = Story_Base<>::instance();
  return story && story->canFreezeWhenTalk();
}

// Called again for each sentence and typed character, so a freeze lifted meanwhile is put back.
// OnDisable removes the "Talk" entry.
void UI_Pane_Talk::Refreeze(bool canFreezeTime) {
  if (!canFreezeTime || !isFreezeTime() || engine().time().timeScale == 0) return;
  if (GameManager* gm = GameManager::instance()) gm->AddTimeScale("Talk", 0);
}

// "Talk/Item" is cut at index 4 and the second piece keeps its slash, so "en" gives
// "Talk/en/Item". Without a slash, "Item" becomes "en/Item".
std::string UI_Pane_Talk::LocalePath(const std::string& file, const std::string& locale) {
  size_t slash = file.rfind('/');
  if (slash == std::string::npos) return locale + "/" + file;
  return file.substr(0, slash + 1) + locale + file.substr(slash);
}

std::optional<TalkData> UI_Pane_Talk::FindTalk(const std::string& name) {
  LocalizationManager* loc = LocalizationManager::instance();
  std::string current = loc ? loc->GetLanguageHeader() : std::string(fallbackLocale);
  std::vector<std::string> locales{current};
  // All files are searched in the current language before the fallback is tried.
  if (current != fallbackLocale) locales.emplace_back(fallbackLocale);
  for (const std::string& locale : locales) {
    std::vector<eng::AssetRef<eng::TextAsset>> files;
    for (const std::string& f : textAssets) {
      std::string path = LocalePath(f, locale);
      files.push_back({path, engine().resources().LoadText(path)});
    }
    if (std::optional<TalkData> data = TalkData::Find(files, name)) return data;
  }
  return std::nullopt;
}

bool UI_Pane_Talk::Talk(const std::string& name, const std::string& color, Action finish, Sprite sprite, bool freeze) {
  std::optional<TalkData> data = FindTalk(name);
  // TalkFound may return without reaching the Talk overload that consumes this name, as with an
  // unknown dialogue. It is cleared afterwards, or a later dialogue would inherit it.
  pendingName_ = name;
  bool found = TalkFound(name, std::move(data), color, std::move(finish), std::move(sprite), freeze);
  pendingName_.clear();
  return found;
}

std::optional<TalkData> UI_Pane_Talk::Relocalized(const TalkData& shown) {
  if (talkName_.empty()) return std::nullopt;
  LocalizationManager* loc = LocalizationManager::instance();
  std::string locale = loc ? loc->GetLanguageHeader() : std::string(fallbackLocale);
  if (locale == talkLocale_) return std::nullopt;
  // Stored before the lookup, so a language without a usable translation is tried once per change,
  // not at every sentence.
  talkLocale_ = locale;
  std::optional<TalkData> fresh = FindTalk(talkName_);
  // The sequence keeps its index across the swap, so a shorter translation could leave that index
  // past the end.
  if (!fresh || fresh->Count() != shown.Count()) return std::nullopt;
  return fresh;
}

bool UI_Pane_Talk::Talk(const std::vector<eng::AssetRef<eng::TextAsset>>& files, const std::string& name,
                        const std::string& color, Action finish, Sprite sprite, bool freeze) {
  return TalkFound(name, TalkData::Find(files, name), color, std::move(finish), std::move(sprite), freeze);
}

bool UI_Pane_Talk::TalkFound(const std::string& name, std::optional<TalkData> data, const std::string& color,
                             Action finish, Sprite sprite, bool freeze) {
  if (!data) {
    DebugPanel_Ctrl::Log("找不到对话：" + name);
    if (finish) finish();
    return false;
  }
  if (data->Count() == 0) {
    // Nothing to show: the story goes on as if the dialogue had been read.
    eng::Log::Warn("dialogue \"" + name + "\" has no sentences; its finish action runs at once");
    if (finish) finish();
    return true;
  }
  Talk(*data, color, std::move(finish), std::move(sprite), freeze);
  return true;
}

void UI_Pane_Talk::Talk(const TalkData& data, const std::string& color, Action finish, Sprite sprite, bool freeze) {
  // SentenceSequence reads sentence 0 before it compares the index with the count, so empty data
  // must be turned away here.
  if (data.Count() == 0) {
    eng::Log::Warn("a dialogue with no sentences; its finish action runs at once");
    if (finish) finish();
    return;
  }
  if (freeze && isFreezeTime())
    if (GameManager* gm = GameManager::instance()) gm->AddTimeScale("Talk", 0);
  StopRoutine(talkingIE);
  talkingIE = {};
  // A dialogue replaced while running still gets its finish action, once its routine has stopped.
  // The action is moved out first, so if it opens another dialogue it is not run a second time.
  if (Talking() && finishAction) {
    Action old = std::move(finishAction);
    finishAction = {};
    old();
  }
  finishAction = std::move(finish);
  talkName_ = std::exchange(pendingName_, {});
  if (LocalizationManager* loc = LocalizationManager::instance())
    talkLocale_ = loc->GetLanguageHeader();
  else
    talkLocale_ = fallbackLocale;
  charIndex = 0;
  SetText(talkContent_Text, "");
  SetText(talkName_Text, "");
  if (talkName_Text) talkName_Text->color = eng::ParseHtmlColor(color).value_or(eng::Color::White());
  if (target_Image) {
    Show(target_Image.get(), static_cast<bool>(sprite));
    target_Image->sprite = sprite;
  }
  Show(finish_Image.get(), false);
  gameObject().SetActive(true);
  if (!isActiveAndEnabled()) return;  // no player: the panel closed itself again
  talkingIE = StartRoutine(SentenceSequence(data, freeze));
}

// Create in the sequence and HideGroup in OnEnable must use the same key to reach the same
// buttons.
std::string UI_Pane_Talk::poolKey() const {
  return branch_Button_Prefab ? std::to_string(branch_Button_Prefab->gameObject().instanceId()) : std::string();
}

void UI_Pane_Talk::SetIndicatorAlpha(float a) {
  if (finish_Image) finish_Image->color = {1, 1, 1, a};
}

// Takes data by value because the coroutine outlives the call that started it. The reference s
// points into that copy, which is replaced only at the top of the loop, before s is bound.
eng::Task UI_Pane_Talk::SentenceSequence(TalkData data, bool freeze) {
  Talking() = true;
  for (int index = 0;;) {
    if (std::optional<TalkData> fresh = Relocalized(data)) data = std::move(*fresh);
    const SentenceData& s = data[index];
    Refreeze(freeze);
    Show(finish_Image.get(), false);
    SetText(talkName_Text, s.name);
    bool choice = s.isBranch();
    Show(talkContent_Text.get(), !choice);
    Show(branch_Case.get(), choice);
    if (!choice) {
      if (talk_Case) talk_Case->SetSizeWithCurrentAnchors(1, 320);
      const std::string content = s.content.value_or("");
      // Typing: one character per interval of real time; a continue press completes the sentence.
      charIndex = 0;
      SetText(talkContent_Text, "");
      std::string shown = kIndent;
      // charIndex counts UTF-16 units: a character outside the basic plane advances it by 2. Ten
      // one-unit characters take about a second at the 0.1 s interval.
      int length = talk_text::Utf16Length(content);
      while (charIndex < length) {
        Refreeze(freeze);
        if (isSkip) {
          isSkip = false;
          break;
        }
        auto [ch, units] = talk_text::CharAtUnit(content, charIndex);
        shown += ch;
        SetText(talkContent_Text, shown);
        charIndex += units;
        co_await eng::WaitRealSeconds(kCharInterval);
      }
      Refreeze(freeze);
      SetText(talkContent_Text, kIndent + content);
      co_await eng::WaitRealSeconds(kAfterTyping);
      isSkip = false;
      finish_Image_Alpha = 0;
      SetIndicatorAlpha(0);
      Show(finish_Image.get(), true);
      while (!isSkip) co_await eng::NextFrame();
    } else {
      int n = static_cast<int>(s.branchs->size());
      // Two choices need 92 * 2 + 124 = 308, so the 320 minimum applies; three need 400 and the
      // box grows.
      if (talk_Case) talk_Case->SetSizeWithCurrentAnchors(1, std::max(92.0f * static_cast<float>(n) + 124, 320.0f));
      Show(branch_Button_Prefab.get(), false);
      branch_Buttons.clear();
      ObjectPool_Manager* pool = ObjectPool_Manager::instance();
      eng::Transform* parent = branch_Button_Prefab ? branch_Button_Prefab->transform().parent() : nullptr;
      for (int i = 0; i < n && pool && branch_Button_Prefab; ++i) {
        const auto& [label, sign] = (*s.branchs)[static_cast<size_t>(i)];
        eng::ui::Button* b = pool->Create<eng::ui::Button>(poolKey(), branch_Button_Prefab.get(), parent);
        if (!b) continue;
        branch_Buttons.push_back(b);
        b->transform().SetAsLastSibling();
        if (auto* t = GetChild<eng::ui::Text>(b->transform(), std::string_view("Text"))) t->text = " • " + label;
        // A reused button may still carry the listener of an earlier choice. The new one holds its
        // own copy of the sign, because OnBranch stops the routine that owns the sentence data
        // before it looks the sign up.
        b->onClick.RemoveAllListeners();
        eng::Ref<UI_Pane_Talk> self(this);
        std::string sg = sign;
        b->onClick.AddListener([self, sg, i] {
          if (self) self->OnBranch(sg, i);
        });
      }
      SetBranchIndex(0);
      while (!isSkip) co_await eng::NextFrame();
    }
    isSkip = false;
    ++index;
    if (index >= data.Count()) {
      // Cleared before the pane is hidden, so OnDisable does not take the dialogue for an
      // interrupted one. The finish action runs last, after the pane has been hidden.
      Talking() = false;
      SetText(talkContent_Text, "");
      SetText(talkName_Text, "");
      Action finish = std::move(finishAction);
      finishAction = {};
      gameObject().SetActive(false);
      if (finish) finish();
      co_return;
    }
    co_await eng::NextFrame();
  }
}

void UI_Pane_Talk::OnBranch(const std::string& sign, int index) {
  // A choice without a sign just moves on to the next sentence.
  if (sign.empty()) {
    isSkip = true;
    return;
  }
  // With the flag cleared, the OnDisable triggered by BreakTalk leaves the finish action alone,
  // and it can be handed on to the dialogue named by the sign.
  Talking() = false;
  BreakTalk();
  SetBranchIndex(index);
  Action finish = finishAction;
  if (Talk(sign, std::string(), finish, {}, false)) return;
  EventManager::Instance().DispatchEvent(sign, {});
  DispatchEvent(sign);
}

void UI_Pane_Talk::OnInteract() {
  if (branch_Case && branch_Case->gameObject().activeSelf()) SelectBranch();
  else isSkip = true;
}

void UI_Pane_Talk::SelectBranch(int index) {
  SetBranchIndex(index);
  if (!branch_Buttons.empty())
    if (auto* b = branch_Buttons[static_cast<size_t>(branchIndex)].get()) b->Press();
}

void UI_Pane_Talk::SetBranchIndex(int index) {
  if (branch_Buttons.empty()) return;
  // Clamps without wrapping: with three buttons, -1 gives 0 and 5 gives 2. SelectBranch relies on
  // this to index the list.
  branchIndex = std::clamp(index, 0, static_cast<int>(branch_Buttons.size()) - 1);
  for (size_t i = 0; i < branch_Buttons.size(); ++i) {
    auto* b = branch_Buttons[i].get();
    if (!b) continue;
    eng::Color c = static_cast<int>(i) == branchIndex ? selectBranchColor : unselectBranchColor;
    if (auto* g = b->GetComponent<eng::ui::Image>()) g->color = c;
  }
}

// Leaves the talking flag as it is, so breaking a running dialogue makes OnDisable run its finish
// action.
void UI_Pane_Talk::BreakTalk() {
  StopRoutine(talkingIE);
  talkingIE = {};
  gameObject().SetActive(false);
}

void UI_Pane_Talk::DispatchEvent(const std::string& eventName) {
  auto it = branchEvent_Dictionary.find(eventName);
  if (it != branchEvent_Dictionary.end() && it->second) it->second();
}

void UI_Pane_Talk::Update() {
  if (!isTop()) return;
  // finish_Image_Alpha is the phase, not the alpha. It grows by 2 per unscaled second, so a pulse
  // lasts about 3.14 s even while game time is frozen; phase 0 gives an alpha of about 0.15.
  SetIndicatorAlpha(0.5f + 0.5f * std::sin(finish_Image_Alpha - 3.14159265f / 4));
  finish_Image_Alpha += 2 * engine().time().unscaledDeltaTime;
  if (branch_Case && branch_Case->gameObject().activeSelf()) {
    if (TakeActionDown(this, eng::Action::MenuUp)) SetBranchIndex(branchIndex - 1);
    if (TakeActionDown(this, eng::Action::MenuDown)) SetBranchIndex(branchIndex + 1);
  }
}

void UI_Pane_Talk::OnEnable() {
  if (ObjectPool_Manager* pool = ObjectPool_Manager::instance())
    if (branch_Button_Prefab) pool->HideGroup(poolKey());
  transform().SetAsLastSibling();
  UI_Panel_Base<>::OnEnable();
  if (UI_PlayerLink* player = UI_PlayerLink::current()) player->AddActionLock("Talk");
  else gameObject().SetActive(false);
}

void UI_Pane_Talk::OnDisable() {
  UI_Panel_Base<>::OnDisable();
  branchEvent_Dictionary.clear();
  if (GameManager* gm = GameManager::instance()) gm->RemoveTimeScale("Talk");
  if (UI_PlayerLink* player = UI_PlayerLink::current()) player->RemoveActionLock("Talk");
  // The flag is still set when the pane is hidden in mid-dialogue; the finish action then runs
  // here, so a story waiting for it can go on.
  if (Talking()) {
    Action finish = std::move(finishAction);
    finishAction = {};
    if (finish) finish();
  }
  Talking() = false;
}
