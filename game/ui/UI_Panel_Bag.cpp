/*
 * Shows the player's items in a scrolling grid and opens a small menu on the chosen one. bagState
 * decides whether input moves through the grid or the menu: InteractItem switches to the menu, and
 * OnBack returns to the grid or, from there, closes the panel. The panel keeps only an index, and
 * selectedItem checks it against the current player's list as it stands. OnUse, OnHold and
 * OnExplain step back first and then act on the item. OnEnable and OnDisable take and release the
 * "BagOpen" action lock.
 */
#include "game/ui/UI_Panel_Bag.h"

#include <algorithm>

#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/core/GeneralToolExtensionMethods.h"
#include "game/story/Story_Base.h"
#include "game/ui/UI_Pane_Talk.h"
#include "game/ui/UI_PlayerLink.h"

TAPES_DEFINE_COMPONENT(UI_Panel_Bag)

using eng::ui::RectTransform;

namespace {

// The anchored position that puts `target`'s pivot at a canvas point (anchors at one point).
eng::Vec2 AnchoredFor(const RectTransform& target, eng::Vec2 canvasPoint) {
  eng::Transform* parent = target.gameObject().transform().parent();
  eng::Rect pl{0, 0, 1920, 1080};
  eng::ui::UiXform px;
  if (parent) RectTransform::Resolve(parent->gameObject(), pl, px);
  // Undoes the parent's offset and scale, giving 0 where the scale is 0. On one axis, point 300,
  // offset 100 and scale 2 give 100; with the anchor at 40 the result is 60.
  eng::Vec2 local{px.scale.x != 0 ? (canvasPoint.x - px.offset.x) / px.scale.x : 0,
                  px.scale.y != 0 ? (canvasPoint.y - px.offset.y) / px.scale.y : 0};
  eng::Vec2 anchor{pl.x + pl.width * target.anchorMin.x, pl.y + pl.height * target.anchorMin.y};
  return local - anchor;
}

}  // namespace

std::string UI_Panel_Bag::selectedItem() const {
  UI_PlayerLink* p = UI_PlayerLink::current();
  if (!p) return {};
  auto items = p->ownItems();
  return selectItemIndex >= 0 && selectItemIndex < static_cast<int>(items.size())
             ? items[static_cast<size_t>(selectItemIndex)]
             : std::string();
}

void UI_Panel_Bag::OnEnable() {
  UI_Panel_Base<>::OnEnable();
  bagState = BagState::SelectItem;
  if (menuBar_Case) menuBar_Case->gameObject().SetActive(false);
  selectItemIndex = 0;
  // Opens the bag by stretching its x scale along the curve; the end step sets the curve's value
  // at 1, whatever the last update reached.
  if (IEPool_Manager* pool = IEPool_Manager::instance())
    pool->KeepTimeToDo(
        *this, openIE, kOpenTime, nullptr,
        [this](float remaining) {
          if (!bag_Case) return false;
          float sx = showBagCase_Curve.Evaluate(1 - remaining / kOpenTime);
          bag_Case->transform().SetLocalScale({sx, 1, 1});
          return true;
        },
        [this] {
          if (bag_Case) bag_Case->transform().SetLocalScale({showBagCase_Curve.Evaluate(1), 1, 1});
        });
  eng::Ref<UI_Panel_Bag> self(this);
  UI_PlayerLink* player = UI_PlayerLink::current();
  if (!player) {
    gameObject().SetActive(false);
    return;
  }
  std::vector<std::string> items = player->ownItems();
  if (bag_ScrollCtrl) {
    // Fills the cell for item p from the list as it is at that moment; an index past its end
    // leaves the cell without a picture. Old click listeners are removed, or a refilled cell would
    // also answer for its earlier item.
    bag_ScrollCtrl->scrollEnterEvent = [self](int p, int, int, RectTransform* cell) {
      UI_PlayerLink* pl = UI_PlayerLink::current();
      if (!self || !pl || !cell) return;
      auto owned = pl->ownItems();
      std::optional<BagItemInfo> info =
          p < static_cast<int>(owned.size()) ? pl->ItemInfo(owned[static_cast<size_t>(p)]) : std::nullopt;
      if (auto* img = GetChild<eng::ui::Image>(cell->transform(), std::string_view("Item_Image"))) {
        img->sprite = info ? info->sprite : eng::AssetRef<eng::Sprite>{};
        img->SetEnabled(static_cast<bool>(img->sprite));  // no picture: an empty cell, not a white block
      }
      if (auto* b = cell->GetComponent<eng::ui::Button>()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self, p] {
          if (self) self->InteractItem(p);
        });
      }
    };
    bag_ScrollCtrl->Init(static_cast<int>(items.size()), 0);
  }
  SetSelectItem(0);
  player->AddActionLock("BagOpen");
}

void UI_Panel_Bag::OnDisable() {
  UI_Panel_Base<>::OnDisable();
  if (UI_PlayerLink* player = UI_PlayerLink::current()) player->RemoveActionLock("BagOpen");
}

void UI_Panel_Bag::SetSelectItem(int index) {
  int n = count();
  // The inner max keeps the upper bound at 0 for an empty bag, since std::clamp needs it to be no
  // less than the lower bound.
  selectItemIndex = std::clamp(index, 0, std::max(n - 1, 0));
  if (n == 0 || !bag_ScrollCtrl) {
    if (selectCase) selectCase->gameObject().SetActive(false);
    return;
  }
  if (selectCase) selectCase->gameObject().SetActive(true);
  GridLoopScroll_Ctrl& grid = *bag_ScrollCtrl;
  // Keep the choice in view, one row at a time (2 columns, 3 rows visible).
  int top = grid.currentRow * grid.column;
  // With row 2 uppermost, top is 4, and choosing item 3 scrolls to index 2. With top 0, items 0 to
  // 5 are in view, and item 6 scrolls to index 2. The first step may have scrolled, so top is
  // worked out again before the second.
  if (selectItemIndex < top) grid.SetPosByIndex(top - 2);
  top = grid.currentRow * grid.column;
  if (selectItemIndex >= top + 6) grid.SetPosByIndex(top + 2);
  RectTransform* cell = grid.GetItemByRealIndex(selectItemIndex);
  if (selectCase && cell) {
    selectCase->anchoredPosition = AnchoredFor(*selectCase, cell->localToCanvas().offset);
    selectCase->transform().SetAsLastSibling();
  }
}

void UI_Panel_Bag::MoveSelectItem(int addition) {
  // A step that leaves the list is dropped, not clamped: with 5 items, going down from item 3
  // would give 5, so the choice stays.
  int next = selectItemIndex + addition;
  if (next >= 0 && next < count()) SetSelectItem(next);
}

void UI_Panel_Bag::InteractItem(int index) {
  selectItemIndex = index;
  if (index < 0 || index >= count()) return;
  SetSelectItem(index);
  RectTransform* cell = bag_ScrollCtrl ? bag_ScrollCtrl->GetItemByRealIndex(index) : nullptr;
  if (menuBar_Case && cell) {
    eng::ui::UiXform x = cell->localToCanvas();
    eng::Rect r = cell->rect();
    // Half the scaled cell size from its offset: a 200 by 100 cell at scale 1 puts the menu 100
    // along x and -50 along y.
    eng::Vec2 at = x.offset + eng::Vec2{r.width * x.scale.x / 2, -r.height * x.scale.y / 2};
    menuBar_Case->anchoredPosition = AnchoredFor(*menuBar_Case, at);
    menuBar_Case->gameObject().SetActive(true);
    menuBar_Case->transform().SetAsLastSibling();
  }
  std::optional<BagItemInfo> info;
  if (UI_PlayerLink* p = UI_PlayerLink::current()) info = p->ItemInfo(selectedItem());
  if (use_Button) use_Button->gameObject().SetActive(info && info->canUse);
  if (hold_Button) hold_Button->gameObject().SetActive(info && info->canKeep);
  if (explain_Button) explain_Button->gameObject().SetActive(true);
  bagState = BagState::SelectMenuItem;
  // Comes after the buttons are switched on or off, because SelectMenuItem passes over inactive
  // ones.
  SelectMenuItem({1, 1});
}

void UI_Panel_Bag::SelectMenuItem(eng::Vec2 pos) {
  int best = -1;
  float bestDist = 0;
  for (size_t i = 0; i < menuItemPacks.size(); ++i) {
    eng::ui::Button* b = menuItemPacks[i].item.get();
    if (!b || !b->gameObject().activeSelf()) continue;
    float d = (menuItemPacks[i].pos - pos).Length();
    if (best < 0 || d < bestDist) {
      best = static_cast<int>(i);
      bestDist = d;
    }
  }
  if (best < 0) return;
  currentMenuItemPack = best;
  menuItemPos = menuItemPacks[static_cast<size_t>(best)].pos;
  for (size_t i = 0; i < menuItemPacks.size(); ++i)
    if (eng::ui::Button* b = menuItemPacks[i].item.get())
      if (auto* img = b->GetComponent<eng::ui::Image>())
        img->color = static_cast<int>(i) == best ? selectMenuItem_Color : unselectMenuItem_Color;
}

void UI_Panel_Bag::OnInteract() {
  if (bagState == BagState::SelectMenuItem) {
    if (currentMenuItemPack >= 0 && currentMenuItemPack < static_cast<int>(menuItemPacks.size()))
      if (auto* b = menuItemPacks[static_cast<size_t>(currentMenuItemPack)].item.get()) b->Press();
  } else {
    InteractItem(selectItemIndex);
  }
}

void UI_Panel_Bag::OnBack() {
  if (bagState == BagState::SelectMenuItem) {
    if (menuBar_Case) menuBar_Case->gameObject().SetActive(false);
    bagState = BagState::SelectItem;
  } else {
    Close();
  }
}

void UI_Panel_Bag::OnUse() {
  // Read before OnBack, which hides the menu, or closes the whole panel if no menu is open.
  std::string item = selectedItem();
  OnBack();
  if (UI_PlayerLink* p = UI_PlayerLink::current(); p && !item.empty()) p->UseItem(item);
}

void UI_Panel_Bag::OnHold() {
  std::string item = selectedItem();
  OnBack();
  if (UI_PlayerLink* p = UI_PlayerLink::current(); p && !item.empty()) p->HoldItem(item);
}

void UI_Panel_Bag::OnExplain() {
  std::string item = selectedItem();
  OnBack();
  UI_PlayerLink* p = UI_PlayerLink::current();
  std::optional<BagItemInfo> info = p ? p->ItemInfo(item) : std::nullopt;
  UI_Pane_Talk* talk = UI_Pane_Talk::main();
  if (!info || !talk) return;
  Story_Base<>* story = Story_Base<>::instance();
  bool freeze = story && story->canFreezeWhenTalk();
  if (!info->explainId.empty()) {
    // The "Item" group of GameManager comes first; the dialogue pane's own files serve when it is
    // absent or empty. Just that second case goes by name alone, so it can follow a language
    // change during the dialogue, while the others keep their text.
    std::vector<eng::AssetRef<eng::TextAsset>> files;
    if (GameManager* gm = GameManager::instance())
      if (auto* list = gm->textAssets_Group.Find("Item")) files = *list;
    if (files.empty()) talk->Talk(info->explainId, "#2AB8FF", {}, info->sprite, freeze);  // the panel's own, localised
    else talk->Talk(files, info->explainId, "#2AB8FF", {}, info->sprite, freeze);
  } else {
    talk->Talk(TalkData(info->name, info->explicates), "#2AB8FF", {}, info->sprite, freeze);
  }
}

void UI_Panel_Bag::Update() {
  if (!isTop()) return;
  using eng::Action;
  if (TakeActionDown(this, Action::Cancel)) {
    OnBack();
    return;
  }
  // U is both: one press, one answer.
  if (TakeActionDown(this, Action::Interact) || TakeActionDown(this, Action::Confirm)) {
    OnInteract();
    return;
  }
  bool item = bagState == BagState::SelectItem;
  auto menu = [&](eng::Vec2 dir) { SelectMenuItem(menuItemPos + dir * 1.5f); };
  // Up and down move by 2, one row of the two-column grid.
  if (TakeActionDown(this, Action::MenuUp)) item ? MoveSelectItem(-2) : menu({0, 1});
  if (TakeActionDown(this, Action::MenuDown)) item ? MoveSelectItem(2) : menu({0, -1});
  if (TakeActionDown(this, Action::MenuLeft)) item ? MoveSelectItem(-1) : menu({-1, 0});
  if (TakeActionDown(this, Action::MenuRight)) item ? MoveSelectItem(1) : menu({1, 0});
}
