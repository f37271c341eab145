#pragma once
// The achievement table: badge, text and frame colour per achievement id.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Assets.h"
#include "engine/render/Sprite.h"

struct AchievementData {
  std::string id;
  eng::AssetRef<eng::Sprite> sprite;
  std::string content;
  eng::Color color = eng::Color::White();

  template <class R>
  static void Reflect(R& r) {
    r.Field("id", &AchievementData::id);
    r.Field("sprite", &AchievementData::sprite);
    r.Field("content", &AchievementData::content);
    r.Field("color", &AchievementData::color);
  }
};

class Achievement_Scriptable : public eng::DataAsset {
  TAPES_DATA_ASSET(Achievement_Scriptable, eng::DataAsset)
 public:
  std::vector<AchievementData> achievementDatas;

  template <class R>
  static void Reflect(R& r) {
    r.Field("achievementDatas", &Achievement_Scriptable::achievementDatas);
  }

  int Count() const { return static_cast<int>(achievementDatas.size()); }
  // The record of a listed id; an empty record (empty id) otherwise.
  const AchievementData& Item(const std::string& id);

 private:
  bool Contains(const std::string& id);
  std::unordered_map<std::string, int> achievementData_Dictionary;
  bool indexed_ = false;
};
