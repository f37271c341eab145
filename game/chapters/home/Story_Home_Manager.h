#pragma once
// The hub: a cassette player with a row of tapes behind it. Sliding the row chooses a tape (a chapter),
// play inserts it and loads the chapter while the machine moves away; coming back ejects it again.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/math/Curve.h"
#include "engine/math/Math.h"
#include "engine/object/Assets.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/core/IEPool_Manager.h"
#include "game/core/ObjectGroup.h"
#include "game/ui/ImageHandle_Ctrl.h"

class Story_Home_Manager : public eng::Component {
  TAPES_COMPONENT(Story_Home_Manager, eng::Component)
 public:
  // True until the hub has been shown once in this run (one flag per engine).
  static bool& isFirstEnter();
  static Story_Home_Manager* instance();

  int state = 0;  // 0 choosing, 1 an insert or eject runs, 2 inserted and loading
  eng::Ref<eng::Transform> cassettePlayer;
  eng::Ref<eng::Transform> cassettePlayer_Cap;  // local height 0.168 open, 0.06 closed
  eng::Ref<eng::SceneObject> loginOut_Panel;
  eng::Ref<eng::SpriteRenderer> exitButton_Renderer;
  eng::AssetRef<eng::Sprite> exitButtonUp_Sprite, exitButtonDown_Sprite;
  eng::Ref<eng::SpriteRenderer> playButton_Renderer;
  eng::AssetRef<eng::Sprite> playButtonUp_Sprite, playButtonDown_Sprite;
  eng::Ref<eng::SpriteRenderer> powerLight_Renderer;
  eng::Color powerLight_Green{0.3f, 1, 0.45f, 1};
  eng::Color powerLight_Orange{1, 0.55f, 0.15f, 1};
  float powerLight_Value = 0;  // s, the lamp's blink clock
  eng::AssetRef<eng::AudioClip> pressDown_Audio, bounceUp_Audio;
  ObjectGroup<eng::AssetRef<eng::AudioClip>> audioGroup;  // "TapeEnterPlayer", "TapeExitPlayer"
  float tapeSpacing = 6.4f;
  eng::Ref<eng::Transform> tape_Case;
  eng::Ref<eng::ui::Text> tapeTitle_Text;
  std::vector<eng::Ref<eng::Transform>> tapes;
  std::vector<std::string> sceneNames;
  std::vector<std::string> titles;  // localisation ids; shown as is when the table lacks them
  int currentIndex = 0;
  eng::Curve tapeTitle_Curve;  // title scale over the tilt
  bool isCassetteState = false;
  bool isPlayingCassetteStatePerformance = false;
  eng::Curve swipeCurve;  // easing of slides and tilts on 0..1
  float swagValue = 0;    // s, the sway clock
  // On-screen left, right and play buttons.
  eng::Ref<ImageHandle_Ctrl> leftHandle, rightHandle, upHandle;
  IEHandle resetIE, swagIE, swipeIE, playIE;

  // Said instead of loading a chapter that is not in this build.
  eng::Ref<eng::ui::Text> notice_Text;
  eng::Ref<eng::SceneObject> notice_Panel;  // shown with the notice; the text's own object when unset
  std::string unavailableTextId = "chapterUnavailable";
  float noticeTime = 2;  // s
  IEHandle noticeIE;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("cassettePlayer", &Story_Home_Manager::cassettePlayer);
    r.Field("cassettePlayer_Cap", &Story_Home_Manager::cassettePlayer_Cap);
    r.Field("loginOut_Panel", &Story_Home_Manager::loginOut_Panel);
    r.Field("exitButton_Renderer", &Story_Home_Manager::exitButton_Renderer);
    r.Field("exitButtonUp_Sprite", &Story_Home_Manager::exitButtonUp_Sprite);
    r.Field("exitButtonDown_Sprite", &Story_Home_Manager::exitButtonDown_Sprite);
    r.Field("playButton_Renderer", &Story_Home_Manager::playButton_Renderer);
    r.Field("playButtonUp_Sprite", &Story_Home_Manager::playButtonUp_Sprite);
    r.Field("playButtonDown_Sprite", &Story_Home_Manager::playButtonDown_Sprite);
    r.Field("powerLight_Renderer", &Story_Home_Manager::powerLight_Renderer);
    r.Field("powerLight_Green", &Story_Home_Manager::powerLight_Green);
    r.Field("powerLight_Orange", &Story_Home_Manager::powerLight_Orange);
    r.Field("pressDown_Audio", &Story_Home_Manager::pressDown_Audio);
    r.Field("bounceUp_Audio", &Story_Home_Manager::bounceUp_Audio);
    r.Field("audioGroup", &Story_Home_Manager::audioGroup);
    r.Field("tapeSpacing", &Story_Home_Manager::tapeSpacing);
    r.Field("tape_Case", &Story_Home_Manager::tape_Case);
    r.Field("tapeTitle_Text", &Story_Home_Manager::tapeTitle_Text);
    r.Field("tapes", &Story_Home_Manager::tapes);
    r.Field("sceneNames", &Story_Home_Manager::sceneNames);
    r.Field("titles", &Story_Home_Manager::titles);
    r.Field("tapeTitle_Curve", &Story_Home_Manager::tapeTitle_Curve);
    r.Field("swipeCurve", &Story_Home_Manager::swipeCurve);
    r.Field("leftHandle", &Story_Home_Manager::leftHandle);
    r.Field("rightHandle", &Story_Home_Manager::rightHandle);
    r.Field("upHandle", &Story_Home_Manager::upHandle);
    r.Field("notice_Text", &Story_Home_Manager::notice_Text);
    r.Field("notice_Panel", &Story_Home_Manager::notice_Panel);
    r.Field("unavailableTextId", &Story_Home_Manager::unavailableTextId);
    r.Field("noticeTime", &Story_Home_Manager::noticeTime);
    r.Method("SetTape", &Story_Home_Manager::SetTape);
    r.Method("SetTapePerformance", &Story_Home_Manager::SetTapePerformance);
    r.Method("SwipeTapePerformance", &Story_Home_Manager::SwipeTapePerformance);
    r.Method("AddSwipeTapePerformance", &Story_Home_Manager::AddSwipeTapePerformance);
    r.Method("SubtractSwipeTapePerformance", &Story_Home_Manager::SubtractSwipeTapePerformance);
    r.Method("SwagTape", &Story_Home_Manager::SwagTape);
    r.Method("SetInitCassetteState", &Story_Home_Manager::SetInitCassetteState);
    r.Method("OnCassetteStatePerformance", &Story_Home_Manager::OnCassetteStatePerformance);
    r.Method("OffCassetteStatePerformance", &Story_Home_Manager::OffCassetteStatePerformance);
  }

  void SetTape(int index);
  void SetTapePerformance(int index);
  void SwipeTapePerformance(int addition);
  void AddSwipeTapePerformance() { SwipeTapePerformance(1); }
  void SubtractSwipeTapePerformance() { SwipeTapePerformance(-1); }
  void SwagTape(int index);
  void SetInitCassetteState(bool isSwitch);
  void OnCassetteStatePerformance();
  void OffCassetteStatePerformance();

  // Whether the chosen tape's chapter can be loaded in this build.
  bool IsChapterAvailable(int index) const;
  // Load and animation flags of the last play; the chapter appears once both are set.
  bool isSceneLoaded() const { return isSceneLoaded_; }
  bool isPlayAnimationDone() const { return isPlayAnimationDone_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The hub's pause is its settings page: opened by the options key or by the window losing focus,
  // time and the world's sound stand still while it shows, however it was opened.
  bool paused() const { return paused_; }

 private:
  void ReadPause();
  void SetPaused(bool on);
  void MatchHintToInput();
  bool paused_ = false;
  int hintTouch_ = -1;  // the hint line as last shown: 1 for touch, 0 for keys, -1 not yet
  bool InRow(int index) const { return index >= 0 && index < static_cast<int>(tapes.size()); }
  eng::Transform* Tape(int index) const { return InRow(index) ? tapes[static_cast<size_t>(index)].get() : nullptr; }
  std::string TitleOf(int index) const;
  void ShowTitle(int index);
  void SetTitleScale(float s);
  void SetLamp(bool green);
  void SetKey(eng::SpriteRenderer* key, const eng::AssetRef<eng::Sprite>& sprite);
  void ShowButtons(bool shown);
  void ShowLoginPanel(bool shown);
  void PlayClip(const eng::AssetRef<eng::AudioClip>& clip);
  void PlayGroupClip(const std::string& name);
  void ShowNotice(const std::string& text);
  eng::SceneObject* NoticeObject() const;
  void ReadKeys();
  void HookButtons();
  void UnhookButtons();
  void InsertChain(int index);
  void LidCloseChain(int index);
  void LoadChapter(int index);
  void MoveAwayChain();

  float titleFontSize_ = 0;  // the authored size; the title's scale is drawn through it
  bool isSceneLoaded_ = false;
  bool isPlayAnimationDone_ = false;
  struct Hook {
    int click = -1, down = -1, up = -1;
  };
  Hook hooks_[3];
};

void RegisterHomeTypes();
