/*
 * Declares the toast panel, whose public Show calls start a chain of private Slide steps and a
 * wait that share one handle.
 */
#pragma once
// The achievement toast: slides in from the left edge, waits, slides out again.
#include <string>

#include "engine/math/Curve.h"
#include "engine/object/Assets.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "game/core/IEPool_Manager.h"
#include "game/story/Achievement_Scriptable.h"
#include "game/ui/UI_Panel_Base.h"

class UI_Panel_Achievement : public UI_Panel_Base<UI_Panel_Achievement> {
  TAPES_COMPONENT(UI_Panel_Achievement, UI_Panel_Base<>)
 public:
  static constexpr float kSlideTime = 0.64f;  // s
  static constexpr float kStayTime = 3.2f;    // s

  eng::Ref<eng::ui::RectTransform> achievement_Case;
  // Takes the elapsed share of a slide, 0 to 1, and gives the share of the way covered, which
  // Slide clamps to 0..1.
  eng::Curve moveCurve;
  IEHandle actionIE;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("achievement_Case", &UI_Panel_Achievement::achievement_Case);
    r.Field("moveCurve", &UI_Panel_Achievement::moveCurve);
    // Show is overloaded, so its bare address would be ambiguous; ShowById gives the reflected
    // name a single target.
    r.Method("Show", &UI_Panel_Achievement::ShowById);
  }

  bool isObstruct() const override { return false; }
  bool readsKeys() const override { return false; }
  bool isDestory() const override { return false; }
  void Init() override;

  Achievement_Scriptable* achievementConfig();
  void Show(const std::string& id);
  void Show(const eng::AssetRef<eng::Sprite>& sprite, const std::string& content, eng::Color color);
  void ShowById(std::string id) { Show(id); }

 private:
  // The callback runs once the box has arrived, and may be empty.
  void Slide(float to, std::function<void()> then);
  float width() const;
};
