#pragma once
// A quick-time event: type the shown key sequence before the time runs out. Blocks world input and
// is destroyed when it ends, so every event gets a fresh panel.
#include <functional>
#include <string>
#include <vector>

#include "engine/object/Assets.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/core/IEPool_Manager.h"
#include "game/ui/UI_Panel_Base.h"

struct CharactorPack {
  std::string charactor;  // one character: "w", "a", "d"
  eng::AssetRef<eng::Sprite> sprite;
  template <class R>
  static void Reflect(R& r) {
    r.Field("charactor", &CharactorPack::charactor);
    r.Field("sprite", &CharactorPack::sprite);
  }
};

class UI_Panel_QTE : public UI_Panel_Base<UI_Panel_QTE> {
  TAPES_COMPONENT(UI_Panel_QTE, UI_Panel_Base<>)
 public:
  using Action = std::function<void()>;
  static constexpr float kHintPitch = 112;    // reference px between hints
  static constexpr float kFailLinger = 0.5f;  // s the red hint stays before the panel goes

  bool isActive = false;
  std::vector<CharactorPack> charactorPacks;
  std::string target;
  std::string current;
  std::vector<eng::Ref<eng::ui::Image>> images;
  eng::Ref<eng::ui::Image> hint_Prefab;
  Action successAction, failAction, stepAction;
  IEHandle qteIE;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("charactorPacks", &UI_Panel_QTE::charactorPacks);
    r.Field("hint_Prefab", &UI_Panel_QTE::hint_Prefab);
    r.Method("Write", &UI_Panel_QTE::Write);
  }

  bool isObstruct() const override { return true; }
  bool isDestory() const override { return true; }
  void Init() override {}
  bool ListensTo(eng::Action a) const override {
    return a == eng::Action::MenuUp || a == eng::Action::MenuLeft || a == eng::Action::MenuRight;
  }

  void Init(float time, int count, Action successAction, Action failAction = {}, Action stepAction = {});
  void Write(std::string charactor);

  void Update() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
