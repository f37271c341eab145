#include "app/GameSetup.h"

#include <SDL.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/sandbox/SandboxComponents.h"
#include "app/sandbox/StoryProbe.h"
#include "app/sandbox/TriggerLogger.h"
#include "app/testrooms/Story_TestRooms_Manager.h"
#include "app/WindowIcon.h"
#include "engine/anim/AnimAssets.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioModule.h"
#include "engine/data/Log.h"
#include "engine/data/Preferences.h"
#include "engine/object/Engine.h"
#include "engine/object/Registry.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/platform/App.h"
#include "engine/render/FrameTimeOverlay.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UiTypes.h"
#include "game/chapters/chapter3/Story_3_Manager.h"
#include "game/chapters/house/Story_0_Manager.h"
#include "game/chapters/hospital/Story_1_Manager.h"
#include "game/chapters/home/Story_Home_Manager.h"
#include "game/chapters/nights/Story_2_Manager.h"
#include "game/core/CoreTypes.h"
#include "game/presentation/GameSettings.h"
#include "game/presentation/PresentationTypes.h"
#include "game/services/ServicesTypes.h"
#include "game/services/SimulatedServices.h"
#include "game/story/StoryRegistration.h"
#include "game/ui/UI_Item_Base.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/Player_Ctrl.h"
#include "game/creatures/CreatureTypes.h"
#include "game/ui/GameUiTypes.h"
#include "game/ui/UI_Panel_Handles.h"
#include "game/world/Player_Ctrl.h"
#include "game/world/WorldTypes.h"

namespace game {

void RegisterAllTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  eng::RegisterObjectTypes();
  eng::RegisterPhysicsTypes();
  eng::RegisterAnimTypes();
  eng::RegisterAudioTypes();
  eng::RegisterRenderTypes();
  eng::RegisterUiTypes();
  sandbox::RegisterSandboxTypes();
  sandbox::RegisterSandboxPhysicsTypes();
  RegisterCoreTypes();
  RegisterPresentationTypes();
  RegisterStoryTypes();
  RegisterStoryProbeTypes();
  RegisterGameUiTypes();
  RegisterWorldTypes();
  RegisterCreatureTypes();
  RegisterServicesTypes();
  RegisterTestRoomsTypes();
  RegisterHomeTypes();
  RegisterChapter3Types();
  RegisterHouseTypes();
  RegisterHospitalTypes();
  RegisterNightsTypes();
}

void AttachModules(eng::Engine& e, SDL_Window* window) {
  // The renderer first: sprite and font loaders must exist before any scene loads.
  std::unique_ptr<eng::RenderModule> render;
  std::string error;
  if (window) render = eng::RenderModule::CreateForWindow(window, &error);
  if (!render) render = eng::RenderModule::CreateHeadless(1280, 720, &error);
  // Headless, draw only the frames that are saved as screenshots.
  if (render && !window) render->SetDrawEveryFrame(false);
  if (render)
    e.AddModule(std::move(render));
  else
    eng::Log::Error("no renderer: " + error);
  AttachModulesWithoutRenderer(e, window != nullptr);
  // Pointers arrive in window pixels; headless, the window is the default 1280x720 one, so a recording made
  // in that window replays the same without one.
  auto* ui = e.module<eng::ui::UIEventSystem>();
  int w = 1280, h = 720;
  if (window) SDL_GetWindowSize(window, &w, &h);
  ui->SetScreenSize(w, h);
  GameSettings::Of(e).Load(e);
}

void AttachModulesWithoutRenderer(eng::Engine& e, bool soundDevice) {
  auto* physics = e.AddModule(std::make_unique<eng::PhysicsModule>());
  eng::LoadProjectSettings(e.config().assetsRoot / "project.json", physics);
  eng::RegisterAnimAssetLoaders(e.resources());
  e.AddModule(std::make_unique<eng::AudioModule>())->Open(soundDevice);
  e.AddModule(std::make_unique<eng::ui::UIEventSystem>());
}

void SetUpApp(eng::App& app) {
  RegisterAllTypes();
  app.bootScene = "Boot";
  app.onEngineCreated = [](eng::App& a, eng::Engine& e) {
    // Every engine the app makes (and a restart makes a new one) gets a registry of its own, so no
    // service state outlives the engine it was made for.
    e.InstallServices(std::make_unique<eng::Services>());
    Player_Ctrl::developerKeys = a.options().dev;
    UI_Panel_Handles::phoneByDefault() = a.options().phone;
    Story_TestRooms_Manager::logTriggers = a.options().dev;
    // The first language holds wherever the run starts: --scene skips the boot scene that hears it.
    const std::string& language = a.options().language;
    if (!language.empty() && !ParseLanguageType(language))
      eng::Log::Warn("--language " + language + ": not a language of the game (简中/zh-CN, 繁中/zh-HK, English/en); ignored");
    else if (!language.empty() && e.prefs().GetString("Language").empty())
      e.prefs().SetString("Language", LanguageTypeName(*ParseLanguageType(language)));
    if (a.window()) {
      GameSettings::Of(e).applyFullscreen = [&a](bool on) { a.SetFullscreen(on); };
      a.onFullscreenToggled = [&e](bool on) { GameSettings::Of(e).NoteFullscreen(on); };
    }
    AttachModules(e, a.window());
    if (a.options().dev) e.AddModule(std::make_unique<eng::FrameTimeOverlay>());
    SetWindowIconFromSprite(a.window(), e.config().assetsRoot / "sprites" / "icon.sprite");
    // The desktop build has no store: the simulated services stand in for the vendors' clients.
    InstallSimulatedServices(e.config().prefsFile.parent_path(), a.options().services);
  };
  // For bots (the soak run): what holds the player, and which screens are open.
  app.automationQueries["player"] = [] {
    nlohmann::json j = nlohmann::json::object();
    Player_Ctrl* pc = Player_Ctrl::instance();
    BiologyUnit_Ctrl* b = pc ? pc->targetBiology_Ctrl.get() : nullptr;
    j["present"] = b != nullptr;
    if (b) {
      auto list = [](const std::set<std::string>& s) { return nlohmann::json(std::vector<std::string>(s.begin(), s.end())); };
      j["locks"] = {{"move", list(b->moveLocks)},       {"interact", list(b->interactLocks)},
                    {"pickUp", list(b->pickUpLocks)},   {"use", list(b->useLocks)},
                    {"into", list(b->intoLocks)},       {"openBag", list(b->openBagLocks)}};
      auto p = b->transform().position();
      j["position"] = {p.x, p.y};
    }
    nlohmann::json screens = nlohmann::json::array();
    for (UI_Item_Base* s : UI_Item_Base::items()) screens.push_back(s->typeName());
    j["screens"] = std::move(screens);
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  };
  app.saveScreenshot = [&app](const std::string& file) {
    auto* r = app.engine() ? app.engine()->module<eng::RenderModule>() : nullptr;
    return r && r->SaveScreenshot(file);
  };
}

}  // namespace game
