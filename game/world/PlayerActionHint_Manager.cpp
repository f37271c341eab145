#include "game/world/PlayerActionHint_Manager.h"

#include <any>

#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/EventManager.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/EntranceUnit_Ctrl.h"
#include "game/world/InteractorUnit_Ctrl.h"
#include "game/world/ItemUnit_Ctrl.h"
#include "game/world/Player_Ctrl.h"

TAPES_DEFINE_COMPONENT(PlayerActionHint_Manager)

namespace {
bool IsZero(eng::Vec3 v) { return v.x == 0 && v.y == 0 && v.z == 0; }

void Show(eng::SpriteRenderer* r, bool on) {
  if (r) r->SetEnabled(on);
}
}  // namespace

void PlayerActionHint_Manager::Start() {
  Singleton_Base<PlayerActionHint_Manager>::Start();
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
  if (!actor) return;
  eng::SpriteRenderer* interactIcon = interact_Renderer.get();
  eng::SpriteRenderer* intoIcon = into_Renderer.get();

  bool interactShown = false;
  if (actor->canInteract()) {
    eng::Vec3 pos;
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
  if (actor->canInto() && !actor->occupyEntrance_Ctrl)
    if (EntranceUnit_Ctrl* entrance = actor->closestEntrance_Ctrl(); entrance && intoIcon) {
      eng::Vec3 pos = entrance->transform().position();
      intoIcon->transform().SetPosition({pos.x, y - kBelow, pos.z});
      intoShown = true;
    }
  Show(intoIcon, intoShown);

  if (interactShown && intoShown) {
    eng::Vec3 a = interactIcon->transform().position(), b = intoIcon->transform().position();
    if (eng::Vec3::Distance(a, b) < kMinGap) {
      float mid = (a.x + b.x) / 2;
      bool interactRight = a.x > b.x;
      float half = kMinGap / 2;
      interactIcon->transform().SetPosition({mid + (interactRight ? half : -half), a.y, a.z});
      intoIcon->transform().SetPosition({mid + (interactRight ? -half : half), b.y, b.z});
    }
  }
}
