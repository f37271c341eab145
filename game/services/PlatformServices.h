#pragma once
// The outside services this build has, per engine. The app installs them at start (the desktop build the
// simulated ones, a phone build the vendors' adapters); a service that is not installed is absent, and
// its callers treat that as "not available" (no advert, no account).
#include <memory>

class RewardedAdNetwork;
class AccountService;
class AntiAddictionService;

enum class AdProvider { GoogleAdMob = 0, TapAd = 1 };

class PlatformServices {
 public:
  static RewardedAdNetwork* adNetwork(AdProvider provider);
  // The same, shared: an adapter keeps the network it was started with alive while it talks to it.
  static std::shared_ptr<RewardedAdNetwork> sharedAdNetwork(AdProvider provider);
  static AccountService* account();
  static AntiAddictionService* antiAddiction();

  static void InstallAdNetwork(AdProvider provider, std::shared_ptr<RewardedAdNetwork> network);
  static void InstallAccount(std::shared_ptr<AccountService> service);
  static void InstallAntiAddiction(std::shared_ptr<AntiAddictionService> service);
};
