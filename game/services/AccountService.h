#pragma once
// The store's account service and its anti-addiction check, as the login gate needs them. A phone build
// puts the vendor's client behind these (docs/platform-services.md); the desktop build simulates both.
// Answers arrive later, on the main thread.
#include <functional>
#include <string>

// The account as the service hands it out. Only `unionid` is ever stored by the game.
struct AccountProfile {
  std::string name, gender, avatar, openid, unionid, email;
  bool emailVerified = false;
};

struct AccessToken {
  std::string kid;  // the token's id; the secret half never leaves the service
};

namespace AccountResult {
constexpr int kCancelled = 80002;  // the player closed the sign-in
}

class AccountService {
 public:
  using Failed = std::function<void(int code, const std::string& message)>;
  virtual ~AccountService() = default;
  virtual void Init(const std::string& clientId) = 0;
  virtual void Login(std::function<void(const AccessToken&)> success, Failed failed) = 0;
  // The stored session's token; `failed` when there is none or it has expired.
  virtual void CurrentAccessToken(std::function<void(const AccessToken&)> success, Failed failed) = 0;
  // The signed-in account, or null when there is none.
  virtual void CurrentProfile(std::function<void(const AccountProfile*)> answer) = 0;
  virtual void RefreshProfile(std::function<void(const AccountProfile*)> answer) = 0;
  virtual void Logout() = 0;
};

namespace AntiAddictionResult {
constexpr int kAdmitted = 500;
constexpr int kNotNow = 1030;            // may not play at this time (or has played enough today)
constexpr int kAuthenticateAgain = 9002;
}  // namespace AntiAddictionResult

class AntiAddictionService {
 public:
  using Result = std::function<void(int code, const std::string& extra)>;
  virtual ~AntiAddictionService() = default;
  // gameId: the client id. The result callback answers every check, now and later in the session.
  virtual void Init(const std::string& gameId, bool showSwitchAccount, bool useAgeRange, Result onResult) = 0;
  virtual void Startup(const std::string& userId) = 0;
  virtual void Exit() = 0;
};
