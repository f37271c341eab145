/*
 * Plays the login gate from the first start to the hub and back, against simulated account and
 * play-time check services. Most tests open the real gate scene, sign in through the simulated
 * sheet and then advance time, because sign-in, check and scene change answer over later frames.
 * The services' counters show what was asked for, the captured log what was said, and the
 * "TapProfile" preference what was kept. The waits are chosen around those delays, so changing a
 * delay in the game can move a check to the wrong side of it.
 */
#include <nlohmann/json.hpp>

#include "ServicesTestBase.h"
#include "engine/data/Preferences.h"
#include "game/core/DebugPanel_Ctrl.h"
#include "game/core/LoadScene_Manager.h"
#include "game/presentation/LocalizationManager.h"
#include "game/services/SimulatedScreens.h"
#include "game/services/TapLoginInPanel_Ctrl.h"
#include "game/services/TapLoginOut.h"
#include "game/services/TapTapAds_Ctrl.h"
#include "game/ui/UI_Popup_ConfirmCase.h"

class LoginGateTest : public ServicesTestBase {
 protected:
  // The real gate scene with the simulated services set by `flag`; `stored` goes under "TapProfile".
  void OpenGate(const std::string& flag = "", const std::string& stored = "") {
    // Services and stored profile must be in place before the scene loads, because the gate
    // chooses between the button and the automatic login within its first frame. The key is
    // deleted first so that a test that opens the gate in a loop does not inherit the last
    // sign-in.
    Install(flag);
    engine.prefs().DeleteKey("TapProfile");
    if (!stored.empty()) engine.prefs().SetString("TapProfile", stored);
    ASSERT_TRUE(engine.LoadSceneNow("TapLogin"));
    Frames(1);
    gate = TapLoginInPanel_Ctrl::main();
    ASSERT_NE(gate, nullptr);
  }
  // Signs "Wren" in through the sheet and comes back to the gate, as a stored session for the next test step.
  void SignInThroughTheSheet(size_t account = 0) {
    gate->login_Button->Press();
    Frames(1);
    SimulatedSignIn_Ctrl* sheet = engine.FindObjectOfType<SimulatedSignIn_Ctrl>();
    ASSERT_NE(sheet, nullptr);
    // Only starts the sign-in; the answers arrive over the next frames, so callers have to let
    // time pass before they look.
    sheet->Choose(account);
  }
  bool LogMentions(const std::string& s) const {
    for (const auto& l : log.lines())
      if (l.text.find(s) != std::string::npos) return true;
    return false;
  }
  std::string scene() const { return engine.activeSceneName(); }
  // Belongs to the gate scene that was loaded last. A test that loads the scene itself must fetch
  // it again, as the old object goes with its scene.
  TapLoginInPanel_Ctrl* gate = nullptr;
};

TEST_F(LoginGateTest, FirstStartAsksNothingUntilTheButtonThenSignsInChecksAndLoadsTheHub) {
  OpenGate();
  // Two idle seconds would be enough for an automatic login to show up in the counters below.
  Seconds(2);
  EXPECT_TRUE(gate->loginButtonShown());
  EXPECT_FALSE(gate->statusShown());
  EXPECT_EQ(account()->requests, 0);
  EXPECT_EQ(check()->startups, 0);
  EXPECT_EQ(check()->gameId, TapAppData::client_id);
  EXPECT_FALSE(check()->showSwitchAccount);
  EXPECT_TRUE(check()->useAgeRange);

  SignInThroughTheSheet();
  Seconds(1.5f);  // the sign-in, the profile and the check answer
  EXPECT_EQ(check()->startups, 1);
  EXPECT_EQ(gate->status(), "认证成功");
  EXPECT_FALSE(gate->loginButtonShown());
  EXPECT_EQ(scene(), "TapLogin");
  // The success text stays up for about a second before the hub loads: still the gate at 1.5
  // seconds, the hub at 2.6.
  Seconds(1.1f);
  EXPECT_EQ(scene(), "Home");

  // Only the unionid is kept; nothing of the account reaches a log.
  nlohmann::json stored = nlohmann::json::parse(engine.prefs().GetString("TapProfile"));
  ASSERT_NE(account()->session(), nullptr);
  // The whole object is compared, so any further field that gets stored makes this fail.
  EXPECT_EQ(stored, (nlohmann::json{{"unionid", account()->session()->unionid}}));
  EXPECT_TRUE(LogMentions("TapTap 登录成功"));
  EXPECT_FALSE(LogMentions("Wren"));
  EXPECT_FALSE(LogMentions("@players.invalid"));
  EXPECT_FALSE(LogMentions(account()->session()->unionid));
  EXPECT_TRUE(LogMentions("code: 500 error Message: "));
}

TEST_F(LoginGateTest, ARememberedAccountGoesStraightToTheCheck) {
  OpenGate();
  SignInThroughTheSheet();
  Seconds(3);
  ASSERT_EQ(scene(), "Home");
  int logins = account()->logins;
  // The gate is loaded directly, not through OpenGate, which would delete the profile this test
  // depends on.
  ASSERT_TRUE(engine.LoadSceneNow("TapLogin"));
  Frames(1);
  gate = TapLoginInPanel_Ctrl::main();
  EXPECT_FALSE(gate->loginButtonShown());
  // One frame after loading, the gate is still trying the stored account; half a second later it
  // has moved on to the check.
  EXPECT_EQ(gate->status(), "正在尝试登录中");
  Seconds(0.5f);
  EXPECT_EQ(gate->status(), "认证防沉迷中");
  EXPECT_TRUE(LogMentions("已登录"));
  Seconds(2);
  EXPECT_EQ(scene(), "Home");
  EXPECT_EQ(account()->logins, logins);  // no second sign-in
  EXPECT_EQ(check()->startups, 2);
}

TEST_F(LoginGateTest, StoredProfilesThatCannotBeUsedShowTheButton) {
  struct Case {
    const char* what;
    const char* flag;
    const char* stored;
    bool warned;
  };
  // A profile without a unionid counts as no account and passes without a warning. Broken JSON and
  // a unionid of the wrong type are reported. The word "secret" sits inside the broken text to
  // show that the warning does not quote what was stored.
  for (const Case& c :
       {Case{"expired token", "account.tokenValid=false", R"({"unionid": "u1"})", false},
        Case{"no unionid", "", R"({"name": "x"})", false}, Case{"not JSON", "", "{\"unionid\": \"u1\", secret", true},
        Case{"unionid not a text", "", R"({"unionid": 12})", true}}) {
    SCOPED_TRACE(c.what);
    // Without this the warning of the "not JSON" case would still be in the log and would satisfy
    // the next case.
    log.Clear();
    OpenGate(c.flag, c.stored);
    Seconds(1);
    EXPECT_TRUE(gate->loginButtonShown());
    EXPECT_FALSE(gate->statusShown());
    EXPECT_EQ(check()->startups, 0);
    EXPECT_EQ(LogMentions("TapProfile is not readable"), c.warned);
    EXPECT_FALSE(LogMentions("secret"));
  }
}

TEST_F(LoginGateTest, TheOldWholeProfileFormStillReads) {
  // The stored text has a name and an email, yet the parsed profile carries neither. An empty
  // preference gives no profile at all.
  auto p = TapLoginInPanel_Ctrl::ParseStoredProfile(
      R"({"name": "Ada", "gender": "", "avatar": "", "openid": "o9", "unionid": "u9", "email": "a@b.c", "emailVerified": true})");
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->unionid, "u9");
  EXPECT_TRUE(p->name.empty());  // kept in memory: the unionid only
  EXPECT_TRUE(p->email.empty());
  EXPECT_FALSE(TapLoginInPanel_Ctrl::ParseStoredProfile("").has_value());
}

TEST_F(LoginGateTest, ACancelledSignInIsLoggedAndTheButtonStays) {
  OpenGate();
  gate->login_Button->Press();
  Frames(1);
  SimulatedSignIn_Ctrl* sheet = engine.FindObjectOfType<SimulatedSignIn_Ctrl>();
  ASSERT_NE(sheet, nullptr);
  sheet->cancel_Button->Press();
  Seconds(0.5f);
  EXPECT_TRUE(LogMentions("encounter exception:80002"));
  EXPECT_TRUE(LogMentions("登录取消"));
  EXPECT_TRUE(gate->loginButtonShown());
  EXPECT_EQ(engine.FindObjectOfType<SimulatedSignIn_Ctrl>(), nullptr);
  // A cancelled sign-in must leave nothing stored, or the next start would try to log in with it.
  EXPECT_EQ(engine.prefs().GetString("TapProfile"), "");
  SignInThroughTheSheet();  // and the button works again
  Seconds(3);
  EXPECT_EQ(scene(), "Home");
}

TEST_F(LoginGateTest, TypingANameSignsInWithIt) {
  OpenGate();
  gate->login_Button->Press();
  Frames(1);
  auto* sheet = engine.FindObjectOfType<SimulatedSignIn_Ctrl>();
  ASSERT_NE(sheet, nullptr);
  // The sheet makes the first letter a capital and the rest small, so M, O, 7 reads "Mo7".
  // Backspace then takes the 7 away, and Enter signs in as "Mo".
  for (eng::Key k : {eng::Key::M, eng::Key::O, eng::Key::Num7}) Press(k);
  EXPECT_EQ(sheet->typedName(), "Mo7");
  Press(eng::Key::Backspace);
  Press(eng::Key::Enter);
  Seconds(1);
  ASSERT_NE(account()->session(), nullptr);
  EXPECT_EQ(account()->session()->name, "Mo");
  EXPECT_EQ(account()->session()->age, 24);
}

TEST_F(LoginGateTest, CheckAnswersOnTheGate) {
  struct Case {
    const char* codes;
    int startups;        // checks asked for, in all
    // nullptr leaves the text unchecked, for the case that ends with the login button back.
    const char* status;  // what the gate says at the end
    bool button;         // the login button is back
    const char* scene;
  };
  // The codes are answered one per check, in order. "9002/9002/500" therefore takes three checks:
  // two that ask for a repeat and one that passes.
  for (const Case& c :
       {Case{"1030", 1, "当前用户无法进行游戏", false, "TapLogin"}, Case{"9002/9002/500", 3, "认证成功", false, "Home"},
        Case{"4711", 1, nullptr, true, "TapLogin"}}) {
    SCOPED_TRACE(c.codes);
    OpenGate(std::string("antiAddiction.codes=") + c.codes + ",antiAddiction.seconds=0.2");
    SignInThroughTheSheet();
    // With answers after 0.2 seconds and a one-second wait, checks start 1.2 seconds apart,
    // counted from the end of the sign-in. The looks at 1.2, 2.1 and 3.6 seconds find one, two and
    // three of them.
    Seconds(1.2f);
    if (c.startups > 1) {
      EXPECT_EQ(gate->status(), "重新认证");
      EXPECT_EQ(check()->startups, 1);
      Seconds(0.9f);
      EXPECT_EQ(check()->startups, 2) << "the check repeats after a second";
      Seconds(1.5f);
    }
    EXPECT_EQ(check()->startups, c.startups);
    if (c.status) {
      EXPECT_EQ(gate->status(), c.status);
    }
    EXPECT_EQ(gate->loginButtonShown(), c.button);
    // Gives a passed check the second it needs to load the hub, and shows that the other cases
    // stay at the gate.
    Seconds(1.1f);
    EXPECT_EQ(scene(), c.scene);
  }
}

// The check's service outlives the gate: answers that come while a chapter is played never load the hub;
// a refusal (or an answer the game does not know) sends the player back to the gate.
TEST_F(LoginGateTest, AnswersDuringPlayNeverLoadTheHubButARefusalReturnsToTheGate) {
  OpenGate();
  SignInThroughTheSheet();
  Seconds(3);
  ASSERT_EQ(scene(), "Home");
  // The manager has come along from the gate scene into the hub, and there must be just one, or
  // each answer would be handled twice.
  EXPECT_EQ(engine.FindObjectsOfType<TapAntiAddiction_Manager>().size(), 1u);
  struct Case {
    int code;
    bool toGate;
    int checks;  // checks asked for afterwards
  };
  for (const Case& c : {Case{500, false, 0}, Case{9002, false, 1}, Case{1030, true, 0}, Case{4711, true, 0}}) {
    SCOPED_TRACE(c.code);
    // A fresh empty scene for each case, since the refusals leave the game at the gate.
    ASSERT_TRUE(engine.LoadSceneFromText("Chapter", R"({"objects": []})", "a chapter"));
    Frames(1);
    TapAntiAddiction_Manager* m = TapAntiAddiction_Manager::instance();
    ASSERT_NE(m, nullptr);
    // The counter runs on through all the cases, so only the difference belongs to this one.
    int before = check()->startups;
    m->OnResult(c.code, "during play");
    if (c.toGate) {
      // Waits up to 50 frames for the scene change and stops as soon as the gate is there, so the
      // count below is taken before the gate can go further.
      for (int i = 0; i < 50 && scene() != "TapLogin"; ++i) Frames(1);
      EXPECT_EQ(scene(), "TapLogin");
    } else {
      Seconds(2.5f);  // past the one-second wait and the repeated check's own answer
      EXPECT_EQ(scene(), "Chapter");
      EXPECT_EQ(engine.FindObjectOfType<TapLoginInPanel_Ctrl>(), nullptr);
    }
    EXPECT_EQ(check()->startups - before, c.checks);
  }
}

TEST_F(LoginGateTest, StatusTextsFollowTheLanguage) {
  struct Case {
    LanguageType language;
    const char* refused;
  };
  for (const Case& c :
       {Case{LanguageType::简中, "当前用户无法进行游戏"}, Case{LanguageType::繁中, "目前的使用者無法進行遊戲"},
        Case{LanguageType::English, "This account can't play right now"}}) {
    OpenGate("antiAddiction.codes=1030");
    // The language changes after the gate has opened and before the status is set, so the refusal
    // has to use the language current at that moment.
    LocalizationManager::instance()->SetLanguage(c.language);
    SignInThroughTheSheet();
    Seconds(1.5f);
    EXPECT_EQ(gate->status(), c.refused);
  }
}

TEST_F(LoginGateTest, HubPanelForgetsTheAccountButThePopupAlsoSignsOut) {
  OpenGate();
  SignInThroughTheSheet();
  Seconds(3);
  ASSERT_EQ(scene(), "Home");
  // Gives the hub's panel a frame to start before its button is examined.
  Frames(1);
  auto* panel = engine.FindObjectOfType<TapLoginOutPanel_Ctrl>();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->loginOut_Button->gameObject().activeInHierarchy());
  panel->loginOut_Button->Press();
  Frames(1);
  auto* confirm = engine.FindObjectOfType<UI_Popup_ConfirmCase>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->title_Text->text, "退出登录");
  EXPECT_EQ(confirm->content_Text->text, "是否退出 TapTap 账号？");
  EXPECT_EQ(confirm->confirm_Button->gameObject().GetComponentInChildren<eng::ui::Text>()->text, "确认");
  EXPECT_EQ(confirm->cancle_Button->gameObject().GetComponentInChildren<eng::ui::Text>()->text, "取消");
  // Declining must leave both the scene and the stored profile as they were.
  confirm->cancle_Button->Press();
  Frames(2);
  EXPECT_EQ(scene(), "Home");
  EXPECT_NE(engine.prefs().GetString("TapProfile"), "");
  panel->loginOut_Button->Press();
  Frames(1);
  // The popup is looked up again because the first one was closed by the cancel button.
  engine.FindObjectOfType<UI_Popup_ConfirmCase>()->confirm_Button->Press();
  Frames(2);
  EXPECT_EQ(scene(), "TapLogin");
  EXPECT_EQ(engine.prefs().GetString("TapProfile"), "");
  // Leaving through the hub only forgets the profile on this side. Neither service is told, which
  // is the difference from the popup tested below.
  EXPECT_EQ(account()->logouts, 0);
  EXPECT_EQ(check()->exits, 0);
  Seconds(0.5f);
  EXPECT_TRUE(TapLoginInPanel_Ctrl::main()->loginButtonShown());

  // The popup: "no" only closes it, "yes" signs out everywhere.
  engine.prefs().SetString("TapProfile", R"({"unionid": "u1"})");
  auto* popup = engine.InstantiateTemplate(TapLoginOutPopup_Ctrl::templatePath)->GetComponent<TapLoginOutPopup_Ctrl>();
  Frames(1);
  popup->no_Button->Press();
  Frames(1);
  EXPECT_EQ(engine.FindObjectOfType<TapLoginOutPopup_Ctrl>(), nullptr);
  // The "no" answer destroyed the first popup, so its pointer is replaced by a new instance before
  // "yes" is pressed.
  popup = engine.InstantiateTemplate(TapLoginOutPopup_Ctrl::templatePath)->GetComponent<TapLoginOutPopup_Ctrl>();
  Frames(1);
  popup->yes_Button->Press();
  Frames(2);
  EXPECT_EQ(account()->logouts, 1);
  EXPECT_EQ(check()->exits, 1);
  EXPECT_EQ(engine.prefs().GetString("TapProfile"), "");
  EXPECT_EQ(account()->session(), nullptr);
}

TEST_F(LoginGateTest, TheHubHidesSignOutWithoutAnAccount) {
  Install();
  ASSERT_TRUE(engine.LoadSceneNow("Home"));
  Frames(2);
  auto* panel = engine.FindObjectOfType<TapLoginOutPanel_Ctrl>();
  ASSERT_NE(panel, nullptr);
  // Asks for the state in the hierarchy, so the button also counts as hidden when one of its
  // parents is switched off.
  EXPECT_FALSE(panel->loginOut_Button->gameObject().activeInHierarchy());
}

// The gate and the sign-in sheet in each language, for a look at the layout with the longest texts.
TEST_F(LoginGateTest, TheGateAndTheSignInSheetInEachLanguage) {
  struct Case {
    LanguageType language;
    const char* suffix;
    const char* typeHint;
    const char* checking;
  };
  for (const Case& c : {Case{LanguageType::简中, "zh_cn", "输入玩家名", "认证防沉迷中"},
                        Case{LanguageType::繁中, "zh_hk", "輸入玩家名稱", "防沉迷驗證中"},
                        Case{LanguageType::English, "en", "Type a player name", "Checking play-time limits..."}}) {
    SCOPED_TRACE(c.suffix);
    // A five-second check is still unanswered when the last picture is taken, so that picture
    // shows the checking text and not its result.
    OpenGate("antiAddiction.seconds=5");
    LocalizationManager::instance()->SetLanguage(c.language);
    Seconds(0.5f);
    EXPECT_FALSE(Screenshot(std::string("services_gate_button_") + c.suffix).empty());
    gate->login_Button->Press();
    Frames(1);
    auto* sheet = engine.FindObjectOfType<SimulatedSignIn_Ctrl>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->name_Text->text, c.typeHint);
    // Read before typing, because the hint and the typed name share one text object and the first
    // key changes its colour.
    const float hintAlpha = sheet->name_Text->color.a;
    Press(eng::Key::A);
    Press(eng::Key::S);
    // The underscore is a cursor that belongs to the display only; typedName() gives the name
    // without it.
    EXPECT_EQ(sheet->name_Text->text, "As_");
    EXPECT_LT(hintAlpha, sheet->name_Text->color.a * 0.6f) << "the hint is dimmer than a typed name";
    EXPECT_FALSE(Screenshot(std::string("services_sign_in_sheet_") + c.suffix).empty());
    // Picks a listed account, so the half-typed name is not used.
    sheet->Choose(0);
    Seconds(0.9f);
    EXPECT_EQ(gate->status(), c.checking);
    EXPECT_FALSE(Screenshot(std::string("services_gate_checking_") + c.suffix).empty());
  }
}

TEST_F(LoginGateTest, TheHubWithItsSignOutButton) {
  Install();
  // Puts a profile in memory before the hub loads, so its sign-out button appears without a trip
  // through the gate.
  TapLoginInPanel_Ctrl::profile() = AccountProfile{};
  ASSERT_TRUE(engine.LoadSceneNow("Home"));
  Seconds(0.5f);
  EXPECT_FALSE(Screenshot("services_hub_sign_out").empty());
  // Calls the button's handler directly to bring up the confirmation for the second picture.
  engine.FindObjectOfType<TapLoginOutPanel_Ctrl>()->LoginOutOnClick();
  Seconds(0.5f);
  EXPECT_FALSE(Screenshot("services_hub_sign_out_confirm").empty());
}
