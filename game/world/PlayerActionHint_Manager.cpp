/*
 * Update follows the player's actor each frame: it finds the targets, places the icons under them,
 * then settles any overlap once both positions are known. The height comes from y, which the
 * OnGround handler sets when that actor lands. Awake hands a scene's icons to the surviving
 * service, and BindTemplateIcons steps in when Update finds neither icon. Either icon may be
 * missing at any time, so each is tested before use.
 */
#include "game/world/PlayerActionHint_Manager.h"

#include <any>

#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/EventManager.h"
#include "game/ui/UI_Panel_Handles.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/EntranceUnit_Ctrl.h"
#include "game/world/InteractorUnit_Ctrl.h"
#include "game/world/ItemUnit_Ctrl.h"
#include "game/world/Player_Ctrl.h"

TAPES_DEFINE_COMPONENT(PlayerActionHint_Manager)

namespace {
// Update uses the zero vector to mean that no target has been found yet.
bool IsZero(eng::Vec3 v) { return v.x == 0 && v.y == 0 && v.z == 0; }

void Show(eng::SpriteRenderer* r, bool on) {
  if (r) r->SetEnabled(on);
}
}  // namespace

void PlayerActionHint_Manager::Awake() {
  // Whether this copy survives or is a scene's duplicate on its way out, its icons stay in the scene
  // (a root object is unloaded with the scene) and are what the surviving service shows there.
  eng::Ref<eng::SpriteRenderer> interact = interact_Renderer, into = into_Renderer;
  for (eng::SpriteRenderer* icon : {interact.get(), into.get()})
    if (icon && icon->transform().IsChildOf(&transform())) icon->transform().SetParent(nullptr, true);
  Singleton_Base<PlayerActionHint_Manager>::Awake();
  PlayerActionHint_Manager* live = state()._instance.get();
  // A copy without icons leaves the live service's references alone. If it brings just one, both
  // are still replaced, so no icon of an earlier scene stays paired with a new one.
  if (live && live != this && (interact || into)) {
    live->interact_Renderer = interact;
    live->into_Renderer = into;
  }
}

void PlayerActionHint_Manager::BindTemplateIcons() {
  // Update asks again every frame while both icons are missing. The flag limits a missing template
  // to one attempt and one warning.
  if (noIconsTemplate_) return;
  eng::SceneObject* icons = engine().InstantiateTemplate(kIconsTemplate);
  if (!icons) {
    noIconsTemplate_ = true;
    eng::Log::Warn(std::string("no action hint icons: ") + kIconsTemplate + " is missing");
    return;
  }
  auto find = [icons](const char* name) -> eng::SpriteRenderer* {
    eng::Transform* t = icons->transform().Find(name);
    return t ? t->gameObject().GetComponent<eng::SpriteRenderer>() : nullptr;
  };
  interact_Renderer = find("Interact");
  into_Renderer = find("Into");
}

// Remembers the icon's own picture when it first sees the icon, then changes the sprite only when
// touch goes on or off. A new icon starts as a key icon, so with touch already shown it gets the
// tap picture in the same call.
void PlayerActionHint_Manager::MatchIntoIconToInput(eng::SpriteRenderer& icon) {
  if (matchedIcon_.get() != &icon) {  // a new scene's icon: its own picture is the key's
    matchedIcon_ = &icon;
    keyIntoIcon_ = icon.sprite;
    touchIntoIcon_ = false;
  }
  const UI_Panel_Handles* handles = UI_Panel_Handles::main();
  const bool touch = handles && handles->touchShown();
  if (touch == touchIntoIcon_) return;
  // Noted before the load, so a picture that fails to load is not requested again every frame.
  touchIntoIcon_ = touch;
  if (!touch) {
    icon.sprite = keyIntoIcon_;
    return;
  }
  // Without a renderer there are no pictures to load: the key's stays.
  if (std::shared_ptr<eng::Sprite> tap = engine().resources().Load<eng::Sprite>(kTouchIntoIcon))
    icon.SetSprite(tap, kTouchIntoIcon);
}

void PlayerActionHint_Manager::Start() {
  Singleton_Base<PlayerActionHint_Manager>::Start();
  // Only landings of the controlled actor count. Between landings y stays put, so the icons do not
  // rise with a jump.
  EventManager::Instance().Regist("OnGround", *this, [this](const EventArgs& args) {
    if (args.empty()) return;
    Unit_Base* const* who = std::any_cast<Unit_Base*>(&args[0]);
    Player_Ctrl* player = Player_Ctrl::instance();
    if (who && *who && player && *who == player->targetBiology_Ctrl.get()) y = (*who)->transform().position().y;
  });
}

void PlayerActionHint_Manager::Update() {
  Player_Ctrl* player = Player_Ctrl::instance();
  BiologyUnit_Ctrl* actor = player ? player->targetBiology_Ctrl.get() : nullptr;
  if (!actor) {
    Show(interact_Renderer.get(), false);
    Show(into_Renderer.get(), false);
    return;
  }
  if (!interact_Renderer && !into_Renderer) BindTemplateIcons();  // the scene brought none
  eng::SpriteRenderer* interactIcon = interact_Renderer.get();
  eng::SpriteRenderer* intoIcon = into_Renderer.get();

  bool interactShown = false;
  if (actor->canInteract()) {
    eng::Vec3 pos;
    // An item comes before an interactor: the interactor is looked up only if no item gave a
    // position.
    if (ItemUnit_Ctrl* item = actor->closestItem_Ctrl()) pos = item->transform().position();
    if (IsZero(pos))
      if (InteractorUnit_Ctrl* interactor = actor->closestInteractor_Ctrl()) pos = interactor->transform().position();
    if (!IsZero(pos) && interactIcon) {
      interactIcon->transform().SetPosition({pos.x, y - kBelow, pos.z});
      interactShown = true;
    }
  }
  Show(interactIcon, interactShown);

  bool intoShown = false;
  // An actor already occupying an entrance gets no into icon.
  if (actor->canInto() && !actor->occupyEntrance_Ctrl)
    if (EntranceUnit_Ctrl* entrance = actor->closestEntrance_Ctrl(); entrance && intoIcon) {
      eng::Vec3 pos = entrance->transform().position();
      intoIcon->transform().SetPosition({pos.x, y - kBelow, pos.z});
      intoShown = true;
    }
  if (intoIcon) MatchIntoIconToInput(*intoIcon);
  Show(intoIcon, intoShown);

  if (interactShown && intoShown) {
    eng::Vec3 a = interactIcon->transform().position(), b = intoIcon->transform().position();
    // Both icons move to half the gap either side of their midpoint and keep their left and right
    // order. With interact at x 1.00 and into at 1.04 the middle is 1.02, so they go to 0.98 and
    // 1.06. At equal x, interact goes left.
    if (eng::Vec3::Distance(a, b) < kMinGap) {
      float mid = (a.x + b.x) / 2;
      bool interactRight = a.x > b.x;
      float half = kMinGap / 2;
      interactIcon->transform().SetPosition({mid + (interactRight ? half : -half), a.y, a.z});
      intoIcon->transform().SetPosition({mid + (interactRight ? -half : half), b.y, b.z});
    }
  }
}
