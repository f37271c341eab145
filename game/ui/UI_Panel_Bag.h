/*
 * Declares a panel that tracks a selected item index, a current menu entry and a state that tells
 * the two stages apart. The references, curve, menu entries and colours are reflected, while the
 * selection itself is plain runtime state. Button handlers are registered by name, and ListensTo()
 * names the actions the panel answers to.
 */
#pragma once
// The bag: the carried items in a scrolling grid; choosing one opens a menu to use it, take it in hand
// or read about it. Locks the player's actor while open.
#include <vector>

#include "engine/math/Curve.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/IEPool_Manager.h"
#include "game/ui/GridLoopScroll_Ctrl.h"
#include "game/ui/UI_Panel_Base.h"

// One menu entry: a button and the position that goes with it. Both are reflected, so the list can
// be filled from data.
struct MenuItemPack {
  eng::Vec2 pos;
  eng::Ref<eng::ui::Button> item;
  template <class R>
  static void Reflect(R& r) {
    r.Field("pos", &MenuItemPack::pos);
    r.Field("item", &MenuItemPack::item);
  }
};

class UI_Panel_Bag : public UI_Panel_Base<UI_Panel_Bag> {
  TAPES_COMPONENT(UI_Panel_Bag, UI_Panel_Base<>)
 public:
  enum class BagState { SelectItem = 0, SelectMenuItem = 1 };
  static constexpr float kOpenTime = 0.32f;

  // Not reflected, like selectItemIndex and currentMenuItemPack, so a new panel starts at item 0
  // in the SelectItem state.
  BagState bagState = BagState::SelectItem;
  eng::Ref<eng::ui::RectTransform> bag_Case;
  eng::Curve showBagCase_Curve;
  eng::Ref<GridLoopScroll_Ctrl> bag_ScrollCtrl;
  int selectItemIndex = 0;
  eng::Ref<eng::ui::RectTransform> selectCase;
  eng::Ref<eng::ui::RectTransform> menuBar_Case;
  eng::Ref<eng::ui::Button> use_Button, hold_Button, explain_Button;
  eng::Vec2 menuItemPos;
  std::vector<MenuItemPack> menuItemPacks;
  // -1 is no valid index into menuItemPacks, so check it before indexing.
  int currentMenuItemPack = -1;
  eng::Color selectMenuItem_Color{0.75f, 0.52f, 0.22f, 1};
  eng::Color unselectMenuItem_Color{0.14f, 0.16f, 0.21f, 1};

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("bag_Case", &UI_Panel_Bag::bag_Case);
    r.Field("showBagCase_Curve", &UI_Panel_Bag::showBagCase_Curve);
    r.Field("bag_ScrollCtrl", &UI_Panel_Bag::bag_ScrollCtrl);
    r.Field("selectCase", &UI_Panel_Bag::selectCase);
    r.Field("menuBar_Case", &UI_Panel_Bag::menuBar_Case);
    r.Field("use_Button", &UI_Panel_Bag::use_Button);
    r.Field("hold_Button", &UI_Panel_Bag::hold_Button);
    r.Field("explain_Button", &UI_Panel_Bag::explain_Button);
    r.Field("menuItemPacks", &UI_Panel_Bag::menuItemPacks);
    r.Field("selectMenuItem_Color", &UI_Panel_Bag::selectMenuItem_Color);
    r.Field("unselectMenuItem_Color", &UI_Panel_Bag::unselectMenuItem_Color);
    // Handlers are registered under strings. Changing a string breaks whatever refers to the
    // handler by name, though the code still compiles.
    r.Method("OnUse", &UI_Panel_Bag::OnUse);
    r.Method("OnHold", &UI_Panel_Bag::OnHold);
    r.Method("OnExplain", &UI_Panel_Bag::OnExplain);
    r.Method("OnBack", &UI_Panel_Bag::OnBack);
    r.Method("OnInteract", &UI_Panel_Bag::OnInteract);
  }

  // The base OnEnable lists just the panels that return true here, so an open bag does not make
  // haveObstruct() true.
  bool isObstruct() const override { return false; }
  bool isDestory() const override { return false; }
  void Init() override {}
  bool ListensTo(eng::Action a) const override {
    using eng::Action;
    return a == Action::MenuUp || a == Action::MenuDown || a == Action::MenuLeft || a == Action::MenuRight ||
           a == Action::Cancel || a == Action::Confirm || a == Action::Interact;
  }

  void SetSelectItem(int index);
  void MoveSelectItem(int addition);
  void InteractItem(int index);
  void SelectMenuItem(eng::Vec2 pos);
  void OnInteract();
  void OnBack();
  void OnUse();
  void OnHold();
  void OnExplain();

  void Update() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // An unset scroll control counts as an empty bag, which spares callers a null check.
  int count() const { return bag_ScrollCtrl ? bag_ScrollCtrl->count : 0; }
  std::string selectedItem() const;
  IEHandle openIE;
};

// The strings follow the enumerator values, 0 then 1.
TAPES_ENUM_NAMES(UI_Panel_Bag::BagState, "SelectItem", "SelectMenuItem");
