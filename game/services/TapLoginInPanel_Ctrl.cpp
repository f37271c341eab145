/*
 * Takes the player from a stored or fresh sign-in through the anti-addiction check to the hub.
 * Start reads the stored unionid and asks the account service for a token; if either is missing it
 * shows the login button, and Login then fetches and stores a new unionid. Both paths meet in
 * StartCheck, which hands the unionid to TapAntiAddiction_Manager. Answers return through
 * OnResult, which updates the panel while the login scene is active and otherwise works by loading
 * scenes. Init has to run before a check starts, because it registers the callback that hears the
 * answer.
 */
#include "game/services/TapLoginInPanel_Ctrl.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/data/Log.h"
#include "engine/data/Preferences.h"
#include "engine/object/ReflectImpl.h"
#include "game/core/DebugPanel_Ctrl.h"
#include "game/core/EngineBound.h"
#include "game/core/LoadScene_Manager.h"
#include "game/presentation/LocalizationManager.h"
#include "game/services/PlatformServices.h"
#include "game/services/TapTapAds_Ctrl.h"

TAPES_DEFINE_COMPONENT(TapLoginInPanel_Ctrl)
TAPES_DEFINE_COMPONENT(TapAntiAddiction_Manager)

namespace {
// Falls back to the built-in text when there is no localization manager, so the status line is not
// left blank.
std::string Text(const char* id, const char* initContent) {
  LocalizationManager* loc = LocalizationManager::instance();
  return loc ? loc->GetText(id, initContent) : initContent;
}
// The profile is kept outside the panel so that it survives the change to the hub, where the
// sign-out button reads it.
struct GateState {
  std::optional<AccountProfile> profile;
  eng::Ref<TapLoginInPanel_Ctrl> main;
};
GateState& Gate() {
  static EngineBound<GateState> s;
  return s.get();
}
void Load(const char* scene) {
  if (LoadScene_Manager* loader = LoadScene_Manager::instance()) loader->LoadScene(scene);
}
// Asked once when an answer arrives and again when its delay ends, since the scene can change in
// between.
bool OnGate() {
  eng::Engine* e = eng::Engine::Current();
  return e && e->activeSceneName() == TapLoginInPanel_Ctrl::sceneName;
}
}  // namespace

std::optional<AccountProfile>& TapLoginInPanel_Ctrl::profile() { return Gate().profile; }
TapLoginInPanel_Ctrl* TapLoginInPanel_Ctrl::main() { return Gate().main.get(); }

// Separates "nothing stored" from "stored but damaged". Empty text and an object without a unionid
// both give nothing with unreadable false; {"unionid": 5} or broken JSON gives nothing with
// unreadable true, which makes Start log a warning.
std::optional<AccountProfile> TapLoginInPanel_Ctrl::ParseStoredProfile(const std::string& text, bool* unreadable) {
  if (unreadable) *unreadable = false;
  if (text.empty()) return std::nullopt;
  // The false argument turns parse exceptions off; bad text comes back as a discarded value,
  // tested next.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  // The type of unionid is checked before j.value below, which would throw on a value that is not
  // a string.
  if (j.is_discarded() || !j.is_object() || (j.contains("unionid") && !j["unionid"].is_string())) {
    if (unreadable) *unreadable = true;
    return std::nullopt;
  }
  AccountProfile p;
  p.unionid = j.value("unionid", "");
  if (p.unionid.empty()) return std::nullopt;
  return p;
}

void TapLoginInPanel_Ctrl::Awake() { Gate().main = this; }

void TapLoginInPanel_Ctrl::OnDestroy() {
  // Clears the entry only if it still names this panel, so a newer panel that has already
  // registered is not lost.
  if (Gate().main.get() == this) Gate().main.reset();
}

void TapLoginInPanel_Ctrl::SetStatusShown(bool shown) {
  if (auto* t = content_Text.get()) t->gameObject().SetActive(shown);
  if (auto* i = loading_Image.get()) i->gameObject().SetActive(shown);
}

// Leaves the login button as it is; the paths that go on to a check hide it themselves.
void TapLoginInPanel_Ctrl::ShowStatus(const std::string& text) {
  SetStatusShown(true);
  if (auto* t = content_Text.get()) t->text = text;
}

// The common end of the failed paths. Clearing signingIn_ is what lets Login run again.
void TapLoginInPanel_Ctrl::ShowLoginButton() {
  signingIn_ = false;
  SetStatusShown(false);
  if (auto* b = login_Button.get()) b->gameObject().SetActive(true);
}

bool TapLoginInPanel_Ctrl::loginButtonShown() const {
  return login_Button && login_Button->gameObject().activeInHierarchy();
}
bool TapLoginInPanel_Ctrl::statusShown() const { return content_Text && content_Text->gameObject().activeInHierarchy(); }
const std::string& TapLoginInPanel_Ctrl::status() const {
  // The result is a reference, so the case without a text needs a string that outlives the call.
  static const std::string none;
  return content_Text ? content_Text->text : none;
}

void TapLoginInPanel_Ctrl::Update() {
  if (auto* i = loading_Image.get(); i && i->gameObject().activeInHierarchy()) {
    // Wrapping at 360 keeps the angle small however long the wait: 300 + 60 becomes 0.
    angle_ = std::fmod(angle_ + loadingRotateSpeed, 360.0f);
    i->transform().SetLocalEulerAngles({0, 0, -angle_});
  }
}

void TapLoginInPanel_Ctrl::Start() {
  // A profile from an earlier visit is dropped first; only the stored text decides whether this
  // visit can skip the button.
  profile().reset();
  eng::Ref<TapLoginInPanel_Ctrl> self(this);
  if (auto* b = login_Button.get()) {
    b->onClick.AddListener([self] {
      if (self) self->Login();
    });
    b->gameObject().SetActive(false);
  }
  SetStatusShown(true);

  // The result callback is registered before the token request below, whose answer may start a
  // check.
  if (TapAntiAddiction_Manager* check = TapAntiAddiction_Manager::instance()) check->Init(TapAppData::client_id);
  AccountService* account = PlatformServices::account();
  if (account) account->Init(TapAppData::client_id);

  bool unreadable = false;
  std::string stored = engine().prefs().GetString(profileKey);
  profile() = ParseStoredProfile(stored, &unreadable);
  if (unreadable) eng::Log::Warn("TapProfile is not readable; the player signs in again");
  if (!profile() || !account) {
    ShowLoginButton();
    return;
  }

  ShowStatus(Text("nowIsLogin", "正在尝试登录中"));
  // A valid token together with the stored unionid is enough to start the check without a sign-in
  // sheet. Any failure leads to the button.
  account->CurrentAccessToken(
      [self](const AccessToken&) {
        if (!self) return;
        DebugPanel_Ctrl::Log("已登录");
        if (auto* b = self->login_Button.get()) b->gameObject().SetActive(false);
        self->ShowStatus(Text("antiAddictionChecking", "认证防沉迷中"));
        self->StartCheck();
      },
      [self](int, const std::string&) {
        DebugPanel_Ctrl::Log("当前未登录");
        if (self) self->ShowLoginButton();
      });
  // Both answers are ignored here: the check needs only the unionid already read from storage.
  account->CurrentProfile([](const AccountProfile*) {});
  account->RefreshProfile([](const AccountProfile*) {});
}

void TapLoginInPanel_Ctrl::StartCheck() {
  if (!profile()) return;
  if (TapAntiAddiction_Manager* check = TapAntiAddiction_Manager::instance()) check->StartCheck(profile()->unionid);
}

void TapLoginInPanel_Ctrl::Login() {
  AccountService* account = PlatformServices::account();
  // signingIn_ stops a second click from opening another sign-in while one is under way. It stays
  // set after a success and is cleared only by ShowLoginButton.
  if (!account || signingIn_) return;
  signingIn_ = true;
  eng::Ref<TapLoginInPanel_Ctrl> self(this);
  account->Login(
      [self, account](const AccessToken&) {
        // Only that it worked: the token and the account's details stay out of every log.
        DebugPanel_Ctrl::Log("TapTap 登录成功");
        // The token does not supply the unionid here, so a second request for the profile follows
        // the sign-in.
        account->CurrentProfile([self](const AccountProfile* full) {
          if (!self) return;
          // Without a unionid there is nothing to check or store, so this counts as a failed
          // sign-in.
          if (!full || full->unionid.empty()) {
            self->ShowLoginButton();
            return;
          }
          // Only the unionid is copied, so the other account details reach neither the shared
          // profile nor the preferences. The JSON written below is the form ParseStoredProfile
          // reads at the next start.
          AccountProfile kept;
          kept.unionid = full->unionid;
          profile() = kept;
          self->engine().prefs().SetString(profileKey, nlohmann::json{{"unionid", kept.unionid}}.dump());
          if (auto* b = self->login_Button.get()) b->gameObject().SetActive(false);
          self->ShowStatus(Text("loginSuccess", "登录成功"));
          self->ShowStatus(Text("antiAddictionChecking", "认证防沉迷中"));
          self->StartCheck();
        });
      },
      [self](int code, const std::string& message) {
        DebugPanel_Ctrl::Log("encounter exception:" + std::to_string(code) + " message:" + message);
        // A cancel only adds a log line; the player returns to the button as after any other
        // failure.
        if (code == AccountResult::kCancelled) DebugPanel_Ctrl::Log("登录取消");
        if (self) self->ShowLoginButton();
      });
}

// ---- the anti-addiction answers

void TapAntiAddiction_Manager::Init(const std::string& gameId) {
  AntiAddictionService* service = PlatformServices::antiAddiction();
  if (!service) return;
  // The service keeps this callback, so it holds a checked reference and drops answers once the
  // manager is gone.
  eng::Ref<TapAntiAddiction_Manager> self(this);
  service->Init(gameId, false, true, [self](int code, const std::string& extra) {
    if (self) self->OnResult(code, extra);
  });
}

void TapAntiAddiction_Manager::StartCheck(const std::string& unionid) {
  if (AntiAddictionService* service = PlatformServices::antiAddiction()) service->Startup(unionid);
}

void TapAntiAddiction_Manager::OnResult(int code, const std::string& extra) {
  eng::Log::Info("code: " + std::to_string(code) + " error Message: " + extra);
  // A null gate means the answer came during play; the cases below use it to choose between
  // updating the panel and loading a scene.
  TapLoginInPanel_Ctrl* gate = OnGate() ? TapLoginInPanel_Ctrl::main() : nullptr;
  IEPool_Manager* pool = IEPool_Manager::instance();
  switch (code) {
    case AntiAddictionResult::kAdmitted:
      if (!gate) return;  // a check that completes during play does not reload the hub
      gate->ShowStatus(Text("antiAddictionSuccess", "认证成功"));
      // The second leaves the success text readable. The scene is checked again at the end, so a
      // player who has left the gate is not pulled to the hub.
      if (pool) pool->WaitTimeToDo(loginIE, 1, nullptr, [] {
          if (OnGate()) Load("Home");
        });
      return;
    case AntiAddictionResult::kNotNow:
      if (gate) gate->ShowStatus(Text("antiAddictionRefused", "当前用户无法进行游戏"));
      else Load(TapLoginInPanel_Ctrl::sceneName);  // refused during play: back to the gate
      return;
    case AntiAddictionResult::kAuthenticateAgain:
      if (gate) gate->ShowStatus(Text("antiAddictionRetry", "重新认证"));
      if (pool) {
        eng::Ref<TapAntiAddiction_Manager> self(this);
        // The profile is read when the delay ends, not when the answer came, so signing out within
        // that second cancels the repeat.
        pool->WaitTimeToDo(loginIE, 1, nullptr, [self] {
          auto& p = TapLoginInPanel_Ctrl::profile();
          if (self && p) self->StartCheck(p->unionid);
        });
      }
      return;
    default:
      if (gate) gate->ShowLoginButton();  // the player can try again instead of waiting for nothing
      else Load(TapLoginInPanel_Ctrl::sceneName);
  }
}
