// The hospital's reward adverts under a test's control. With `loads` off no advert ever loads (the
// load's callback is kept in `pending`) and every play fails, so the heaven elevator floor is an ordinary
// floor; with it on, an advert loads at once and plays to its reward.
#pragma once

#include <functional>
#include <utility>

#include "game/chapters/hospital/HospitalAds.h"

class FakeHospitalAds : public HospitalRewardAds {
 public:
  bool loads = false;
  std::function<void()> pending;

  void LoadRewardAd(std::function<void()> loaded) override {
    if (loads && loaded)
      loaded();
    else
      pending = std::move(loaded);
  }
  void PlayRewardAd(std::function<void()> success, std::function<void()> fail) override {
    if (loads) {
      if (success) success();
    } else if (fail) {
      fail();
    }
  }
};
