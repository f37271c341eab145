#pragma once
// A rewarded-video ad network as the game needs it. Each vendor's client library sits behind one of
// these on a phone (docs/platform-services.md); the desktop build serves a simulated network drawn by
// the game itself. Every answer arrives later, on the main thread, never inside the call that asked.
#include <functional>
#include <string>
#include <vector>

// What the game tells a network when it starts it. TapAd reads the media fields, AdMob the test devices.
struct AdNetworkConfig {
  std::string mediaId, mediaName, mediaKey, mediaVersion, channel, clientId;
  bool debugLog = false;
  std::vector<std::string> testDevices;
  // The privacy controller: every device-data question is answered no.
  bool shareLocation = false, sharePhoneState = false, shareWifiState = false, shareExternalStorage = false,
       shareAndroidId = false, shareAppList = false;
};

// One loaded video, named by the network. id 0 is no video.
struct RewardedVideo {
  int id = 0;
  std::string description;
  explicit operator bool() const { return id != 0; }
};

// The notices of one showing, in the order they can arrive: shown, then (rewarded, completed) when the
// video runs out, or skipped when the player leaves early, or failed; closed always comes last.
struct RewardedVideoNotices {
  std::function<void()> shown;
  std::function<void(int amount, const std::string& name)> rewarded;
  std::function<void()> completed;
  std::function<void()> skipped;
  std::function<void(const std::string& error)> failed;  // could not open, or broke while playing
  std::function<void()> clicked;
  std::function<void()> closed;
};

class RewardedAdNetwork {
 public:
  virtual ~RewardedAdNetwork() = default;
  virtual void Initialize(const AdNetworkConfig& config, std::function<void()> done) = 0;
  virtual bool initialized() const = 0;
  // slotId: the ad slot or unit the network fills.
  virtual void Load(const std::string& slotId, std::function<void(const RewardedVideo&)> loaded,
                    std::function<void(int code, const std::string& message)> failed) = 0;
  virtual bool CanShow(const RewardedVideo& video) const = 0;
  virtual void Show(const RewardedVideo& video, RewardedVideoNotices notices) = 0;
  virtual void Dispose(const RewardedVideo& video) = 0;
};
