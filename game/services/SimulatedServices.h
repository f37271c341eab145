#pragma once
// The outside services as the desktop build simulates them, drawn by the game itself: an ad network that
// shows a sponsor card with a countdown, an account service with its own sign-in sheet, and an
// anti-addiction check that answers from the account's age and the time of day.
//
// Behaviour for tests and for trying the failure paths comes from "services.json" in the data folder
// and from the --services flag ("key=value,key=value"), which wins over the file. Keys (README):
//   ads.fill, ads.failOpen, ads.loadSeconds, ads.videoSeconds, ads.loadErrorCode,
//   account.loginSeconds, account.tokenValid, account.failCode, account.age,
//   antiAddiction.seconds, antiAddiction.hour, antiAddiction.codes (a list, answered first, in order)
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/Singleton_Base.h"

struct SimulatedServiceSettings {
  bool adFill = true;          // false: every load fails with adLoadErrorCode
  bool adFailOpen = false;     // a loaded video fails as it opens
  float adLoadSeconds = 0.5f;  // how long a load takes to answer
  float adVideoSeconds = 5;    // the countdown; the reward comes when it runs out
  int adLoadErrorCode = 20001;
  float loginSeconds = 0.4f;   // every account answer
  bool tokenValid = true;      // false: a stored session has expired
  int loginFailCode = 0;       // non-zero: every sign-in fails with it (80002 is a cancel)
  int accountAge = 24;         // the age of a typed-in account
  float checkSeconds = 0.5f;   // every anti-addiction answer
  int hour = -1;               // the time of day the check sees; -1: the clock's
  std::vector<int> checkCodes; // answered first, in order, before the computed ones
  std::filesystem::path sessionFile;  // where the account service keeps its session; empty: memory

  // Overrides from JSON text; false with a message when it does not parse (the values stay as they were).
  bool ApplyJson(const std::string& text, std::string& error);
  // Overrides from "key=value,key=value"; false with a message naming the bad item.
  bool ApplyFlag(const std::string& text, std::string& error);
};

// Reads <dataDir>/services.json (when present) and then the flag, reporting problems to the log; a bad
// file or flag leaves the defaults. Installs the simulated services for both ad providers and the account.
void InstallSimulatedServices(const std::filesystem::path& dataDir, const std::string& flag);
void InstallSimulatedServices(const SimulatedServiceSettings& settings);

// Runs the simulated answers in real time; survives scene loads so an answer is never lost on the way.
class SimulatedPlatform_Ctrl : public Singleton_Base<SimulatedPlatform_Ctrl> {
  TAPES_COMPONENT(SimulatedPlatform_Ctrl, Singleton_Base<>)
 public:
  bool isDontDestroy() const override { return true; }
  static void Post(float seconds, std::function<void()> answer);
  size_t pending() const { return queue_.size(); }

 protected:
  void Update() override;

 private:
  struct Item {
    double due;
    std::function<void()> fn;
  };
  std::vector<Item> queue_;
};

#include "game/services/AccountService.h"
#include "game/services/RewardedAdNetwork.h"

// The simulated services themselves, public so tests can look at what was asked of them.
class SimulatedAdNetwork : public RewardedAdNetwork {
 public:
  SimulatedAdNetwork(std::string name, std::shared_ptr<SimulatedServiceSettings> settings);
  void Initialize(const AdNetworkConfig& config, std::function<void()> done) override;
  bool initialized() const override { return initialized_; }
  void Load(const std::string& slotId, std::function<void(const RewardedVideo&)> loaded,
            std::function<void(int, const std::string&)> failed) override;
  bool CanShow(const RewardedVideo& video) const override;
  void Show(const RewardedVideo& video, RewardedVideoNotices notices) override;
  void Dispose(const RewardedVideo& video) override;

  SimulatedServiceSettings& settings() { return *settings_; }
  AdNetworkConfig config;  // as the adapter gave it
  int loads = 0, shows = 0;
  std::vector<double> loadTimes;  // real seconds of each load request
  std::string lastSlot;

 private:
  std::string name_;
  std::shared_ptr<SimulatedServiceSettings> settings_;
  bool initialized_ = false, initializing_ = false;
  std::vector<std::function<void()>> initWaiters_;
  std::vector<int> videos_;
  int nextId_ = 0;
};

class SimulatedAccountService : public AccountService {
 public:
  struct Session {
    std::string name, unionid, openid;
    int age = -1;
  };
  explicit SimulatedAccountService(std::shared_ptr<SimulatedServiceSettings> settings);
  void Init(const std::string& clientId) override;
  void Login(std::function<void(const AccessToken&)> success, Failed failed) override;
  void CurrentAccessToken(std::function<void(const AccessToken&)> success, Failed failed) override;
  void CurrentProfile(std::function<void(const AccountProfile*)> answer) override;
  void RefreshProfile(std::function<void(const AccountProfile*)> answer) override;
  void Logout() override;

  // The age the check sees for an account, -1 when the service does not know it.
  int AgeOf(const std::string& unionid) const;
  const Session* session() const { return session_.name.empty() ? nullptr : &session_; }
  SimulatedServiceSettings& settings() { return *settings_; }
  std::string clientId;
  int requests = 0, logins = 0, logouts = 0;

 private:
  void SignedIn(const std::string& name, int age);
  AccountProfile Profile() const;
  void Save() const;
  std::shared_ptr<SimulatedServiceSettings> settings_;
  Session session_;
};

class SimulatedAntiAddictionService : public AntiAddictionService {
 public:
  SimulatedAntiAddictionService(std::shared_ptr<SimulatedServiceSettings> settings,
                                std::shared_ptr<SimulatedAccountService> account);
  void Init(const std::string& gameId, bool showSwitchAccount, bool useAgeRange, Result onResult) override;
  void Startup(const std::string& userId) override;
  void Exit() override;
  // What the check answers for this age at this hour of the day.
  static int Decide(int age, int hour);

  SimulatedServiceSettings& settings() { return *settings_; }
  std::string gameId;
  bool showSwitchAccount = true, useAgeRange = false;
  int startups = 0, exits = 0;

 private:
  std::shared_ptr<SimulatedServiceSettings> settings_;
  std::shared_ptr<SimulatedAccountService> account_;
  Result onResult_;
};
