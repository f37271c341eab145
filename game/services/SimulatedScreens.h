#pragma once
// The screens the simulated services draw over the game: the rewarded video (a sponsor card with a
// countdown) and the account sign-in sheet. Each is a template under Templates/Services, shown over
// everything and surviving scene loads until it closes. They run on real time. On a phone the vendor's
// full-screen video pauses the whole game; the simulated one freezes the scene's scaled time instead.
#include <functional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/RewardedAdNetwork.h"

class GameManager;

class SimulatedAdVideo_Ctrl : public eng::Component {
  TAPES_COMPONENT(SimulatedAdVideo_Ctrl, eng::Component)
 public:
  static constexpr const char* templatePath = "Templates/Services/SimRewardedVideo";
  static constexpr const char* timeScaleName = "RewardedVideo";

  eng::Ref<eng::ui::Text> countdown_Text;
  eng::Ref<eng::ui::Text> status_Text;
  eng::Ref<eng::ui::Image> progress_Image;
  eng::Ref<eng::ui::Button> close_Button;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("countdown_Text", &SimulatedAdVideo_Ctrl::countdown_Text);
    r.Field("status_Text", &SimulatedAdVideo_Ctrl::status_Text);
    r.Field("progress_Image", &SimulatedAdVideo_Ctrl::progress_Image);
    r.Field("close_Button", &SimulatedAdVideo_Ctrl::close_Button);
  }

  void Begin(float seconds, RewardedVideoNotices notices);
  // The player leaves: before the end the video counts as skipped and earns nothing.
  void Close();
  float remaining() const { return remaining_; }
  bool finished() const { return finished_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Refresh();
  void OnDestroy() override;
  RewardedVideoNotices notices_;
  eng::Ref<GameManager> frozen_;
  float seconds_ = 5, remaining_ = 5;
  bool finished_ = false, closed_ = false;
};

class SimulatedSignIn_Ctrl : public eng::Component {
  TAPES_COMPONENT(SimulatedSignIn_Ctrl, eng::Component)
 public:
  static constexpr const char* templatePath = "Templates/Services/SimSignInSheet";
  static constexpr size_t kMaxNameLength = 16;

  eng::Ref<eng::ui::Text> name_Text;
  eng::Ref<eng::ui::Button> account0_Button;
  eng::Ref<eng::ui::Button> account1_Button;
  eng::Ref<eng::ui::Button> signIn_Button;
  eng::Ref<eng::ui::Button> cancel_Button;
  // The two ready accounts the sheet offers, with the ages the anti-addiction check sees.
  std::vector<std::string> accountNames;
  std::vector<int> accountAges;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("name_Text", &SimulatedSignIn_Ctrl::name_Text);
    r.Field("account0_Button", &SimulatedSignIn_Ctrl::account0_Button);
    r.Field("account1_Button", &SimulatedSignIn_Ctrl::account1_Button);
    r.Field("signIn_Button", &SimulatedSignIn_Ctrl::signIn_Button);
    r.Field("cancel_Button", &SimulatedSignIn_Ctrl::cancel_Button);
    r.Field("accountNames", &SimulatedSignIn_Ctrl::accountNames);
    r.Field("accountAges", &SimulatedSignIn_Ctrl::accountAges);
  }

  // chosen(name, age); cancelled() when the player backs out. Exactly one of them runs, once.
  void Begin(int typedAge, std::function<void(const std::string&, int)> chosen, std::function<void()> cancelled);
  void Choose(size_t account);
  void SignIn();  // with the typed name; nothing while it is empty
  void Cancel();
  const std::string& typedName() const { return typed_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Finish();
  void Refresh();
  std::function<void(const std::string&, int)> chosen_;
  std::function<void()> cancelled_;
  std::string typed_;
  int typedAge_ = 24;
  bool done_ = false;
  eng::Color typedColour_;
  bool colourKept_ = false;
};
