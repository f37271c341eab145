#pragma once
// The TapTap build's gate: signs the player in, remembers the account under "TapProfile" (only the
// unionid), runs the anti-addiction check and lets the player on to the hub when it admits them.
// The check's answers go to TapAntiAddiction_Manager, which outlives the login scene: an answer can
// come during play, and a component of this scene must not be the one to hear it.
#include <optional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/IEPool_Manager.h"
#include "game/core/Singleton_Base.h"
#include "game/services/AccountService.h"

class TapLoginInPanel_Ctrl : public eng::Component {
  TAPES_COMPONENT(TapLoginInPanel_Ctrl, eng::Component)
 public:
  static constexpr const char* profileKey = "TapProfile";
  static constexpr const char* sceneName = "TapLogin";

  eng::Ref<eng::ui::Button> login_Button;
  eng::Ref<eng::ui::Image> loading_Image;
  eng::Ref<eng::ui::Text> content_Text;
  float loadingRotateSpeed = 60;  // degrees per frame

  // The signed-in account as the game keeps it (its unionid only); shared with the hub.
  static std::optional<AccountProfile>& profile();
  static TapLoginInPanel_Ctrl* main();

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("login_Button", &TapLoginInPanel_Ctrl::login_Button);
    r.Field("loading_Image", &TapLoginInPanel_Ctrl::loading_Image);
    r.Field("content_Text", &TapLoginInPanel_Ctrl::content_Text);
    r.Field("loadingRotateSpeed", &TapLoginInPanel_Ctrl::loadingRotateSpeed);
    r.Method("ClickLogin", &TapLoginInPanel_Ctrl::ClickLogin);
  }

  void ClickLogin() { Login(); }
  void Login();

  // The status line with the spinner, or the login button alone.
  void ShowStatus(const std::string& text);
  void ShowLoginButton();
  bool loginButtonShown() const;
  bool statusShown() const;
  const std::string& status() const;

  // "TapProfile" as stored: {"unionid": ...}; the older whole-profile form reads the same. Nothing when
  // the text is empty, does not parse, or has no unionid.
  static std::optional<AccountProfile> ParseStoredProfile(const std::string& text, bool* unreadable = nullptr);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetStatusShown(bool shown);
  void StartCheck();
  bool signingIn_ = false;
  float angle_ = 0;
};

// Hears every anti-addiction answer of the session and acts on it: admits to the hub from the gate,
// repeats the check when asked to, sends the player back to the gate when the check refuses them
// during play.
class TapAntiAddiction_Manager : public Singleton_Base<TapAntiAddiction_Manager> {
  TAPES_COMPONENT(TapAntiAddiction_Manager, Singleton_Base<>)
 public:
  bool isDontDestroy() const override { return true; }

  // Starts the service for this game with the result callback, and (StartCheck) the check for an account.
  void Init(const std::string& gameId);
  void StartCheck(const std::string& unionid);
  void OnResult(int code, const std::string& extra);

  IEHandle loginIE;  // the pending one-second delay after an answer
};
