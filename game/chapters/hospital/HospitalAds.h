#pragma once
// What the heaven elevator floor asks of the rewarded-advert service: load one (told when it is ready)
// and play it (told whether it was watched). The default answers "no advert": nothing ever loads and a
// play fails. Tests install a double.
#include <functional>

class HospitalRewardAds {
 public:
  virtual ~HospitalRewardAds() = default;
  virtual void LoadRewardAd(std::function<void()> loaded) = 0;
  virtual void PlayRewardAd(std::function<void()> success, std::function<void()> fail) = 0;
};

// The service in use; never null.
HospitalRewardAds& HospitalAds();
// Null puts the default back.
void SetHospitalAds(HospitalRewardAds* ads);
