#pragma once
// The dialogue box: speaker, typed text, portrait, pulsing continue mark and choice buttons. Locks the
// player while shown and, when the story allows it, freezes game time.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Assets.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/TalkData.h"
#include "game/ui/UI_Panel_Base.h"

class UI_Pane_Talk : public UI_Panel_Base<UI_Pane_Talk> {
  TAPES_COMPONENT(UI_Pane_Talk, UI_Panel_Base<>)
 public:
  using Action = std::function<void()>;
  using Sprite = eng::AssetRef<eng::Sprite>;
  static constexpr float kCharInterval = 0.1f;  // real seconds per typed character
  static constexpr float kAfterTyping = 0.32f;   // presses are discarded this long after a sentence completes

  // True from the start of a sequence until it ends, a signed choice is made or the box is hidden.
  static bool isTalking();

  // Dialogue files by language-free path ("Talk/<File>"); each is read from "Talk/<locale>/<File>" for the
  // current language, falling back to simplified Chinese.
  std::vector<std::string> textAssets;
  static constexpr const char* fallbackLocale = "zh-CN";
  // "Talk/<File>" -> "Talk/<locale>/<File>".
  static std::string LocalePath(const std::string& file, const std::string& locale);
  eng::Ref<eng::ui::Image> target_Image;
  eng::Ref<eng::ui::RectTransform> talk_Case;
  eng::Ref<eng::ui::Text> talkName_Text;
  eng::Ref<eng::ui::Text> talkContent_Text;
  eng::Ref<eng::ui::RectTransform> branch_Case;
  eng::Ref<eng::ui::Button> branch_Button_Prefab;
  std::vector<eng::Ref<eng::ui::Button>> branch_Buttons;
  int branchIndex = 0;
  eng::Color selectBranchColor{0.85f, 0.62f, 0.25f, 1};
  eng::Color unselectBranchColor{0.16f, 0.18f, 0.22f, 0.95f};
  eng::Ref<eng::ui::Image> finish_Image;
  float finish_Image_Alpha = 0;
  int charIndex = 0;
  bool isSkip = false;
  Action finishAction;
  std::map<std::string, Action> branchEvent_Dictionary;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("textAssets", &UI_Pane_Talk::textAssets);
    r.Field("target_Image", &UI_Pane_Talk::target_Image);
    r.Field("talk_Case", &UI_Pane_Talk::talk_Case);
    r.Field("talkName_Text", &UI_Pane_Talk::talkName_Text);
    r.Field("talkContent_Text", &UI_Pane_Talk::talkContent_Text);
    r.Field("branch_Case", &UI_Pane_Talk::branch_Case);
    r.Field("branch_Button_Prefab", &UI_Pane_Talk::branch_Button_Prefab);
    r.Field("selectBranchColor", &UI_Pane_Talk::selectBranchColor);
    r.Field("unselectBranchColor", &UI_Pane_Talk::unselectBranchColor);
    r.Field("finish_Image", &UI_Pane_Talk::finish_Image);
    r.Method("OnInteract", &UI_Pane_Talk::OnInteract);
    r.Method("OnContinue", &UI_Pane_Talk::OnContinue);
    r.Method("Skip", &UI_Pane_Talk::Skip);
    r.Method("SelectBranchAtCurrent", &UI_Pane_Talk::SelectBranchAtCurrent);
    r.Method("MoveBranchIndex", &UI_Pane_Talk::MoveBranchIndex);
  }

  bool isObstruct() const override { return true; }
  bool isDestory() const override { return false; }
  void Init() override {}
  bool ListensTo(eng::Action a) const override { return a == eng::Action::MenuUp || a == eng::Action::MenuDown; }

  // False (after logging and running finishAction) when no file holds the dialogue.
  bool Talk(const std::string& sentanceName, const std::string& haxadcimalColor = "#FFFFFF", Action finishAction = {},
            Sprite sprite = {}, bool canFreezeTime = true);
  bool Talk(const std::vector<eng::AssetRef<eng::TextAsset>>& files, const std::string& sentanceName,
            const std::string& haxadcimalColor = "#FFFFFF", Action finishAction = {}, Sprite sprite = {},
            bool canFreezeTime = true);
  // Needs no lookup, so it has no failure to report.
  void Talk(const TalkData& talkData, const std::string& haxadcimalColor = "#FFFFFF", Action finishAction = {},
            Sprite sprite = {}, bool canFreezeTime = true);

  void OnInteract();
  void OnContinue() { OnInteract(); }
  // Unlike OnInteract, this leaves a choice without pressing a button, and the next sentence
  // follows.
  void Skip() { isSkip = true; }
  void SelectBranch() { SelectBranch(branchIndex); }
  void SelectBranchAtCurrent() { SelectBranch(); }
  void SelectBranch(int index);
  void SetBranchIndex(int index);
  void MoveBranchIndex(int additive) { SetBranchIndex(branchIndex + additive); }
  void BreakTalk();
  // A second action under the same name replaces the first.
  void AddEvent(const std::string& neventNme, Action action) { branchEvent_Dictionary[neventNme] = std::move(action); }
  void DispatchEvent(const std::string& eventName);
  bool isFreezeTime() const;

  void Update() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::optional<TalkData> FindTalk(const std::string& name);
  bool TalkFound(const std::string& name, std::optional<TalkData> data, const std::string& haxadcimalColor,
                 Action finishAction, Sprite sprite, bool canFreezeTime);
  eng::Task SentenceSequence(TalkData data, bool canFreezeTime);
  void Refreeze(bool canFreezeTime);
  // The same dialogue in the language now chosen, when it changed since the last sentence and the
  // translation has as many sentences (the next line then continues in the new language).
  std::optional<TalkData> Relocalized(const TalkData& shown);
  void OnBranch(const std::string& sign, int index);
  std::string poolKey() const;
  void SetIndicatorAlpha(float a);
  eng::RoutineId talkingIE;
  std::string pendingName_;  // set by Talk(name) for the Talk(data) it calls
  std::string talkName_;     // the running dialogue's name when it came from textAssets, else empty
  std::string talkLocale_;   // the locale its sentences are in
};
