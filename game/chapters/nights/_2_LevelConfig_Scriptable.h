#pragma once
// The nights of chapter 2: per night its alternative creature groups; per
// creature and night (or scene level) its arrival, waiting and staying times
// and the weights of where it goes next.
#include <string>
#include <vector>

#include "engine/object/Assets.h"
#include "game/core/ObjectGroup.h"

struct EnemyGroupData {
  std::vector<std::string> enemyNames;
  template <class R>
  static void Reflect(R& r) {
    r.Field("enemyNames", &EnemyGroupData::enemyNames);
  }
};

struct LevelData {
  std::vector<EnemyGroupData> enemyGroupDatas;
  template <class R>
  static void Reflect(R& r) {
    r.Field("enemyGroupDatas", &LevelData::enemyGroupDatas);
  }
};

class _2_LevelConfig_Scriptable : public eng::DataAsset {
  TAPES_DATA_ASSET(_2_LevelConfig_Scriptable, eng::DataAsset)
 public:
  std::vector<LevelData> levelConfig_List;
  template <class R>
  static void Reflect(R& r) {
    r.Field("levelConfig_List", &_2_LevelConfig_Scriptable::levelConfig_List);
  }
};

using FloatRange = ObjectPack<float, float>;  // key: from, value: to

struct EnemyLevelData {
  FloatRange delayTimeRange;
  float progressRate = 1;
  FloatRange superNextRate, nextRate, stayRate, backRate;
  FloatRange waitTimeRange, stayTimeRange;
  template <class R>
  static void Reflect(R& r) {
    r.Field("delayTimeRange", &EnemyLevelData::delayTimeRange);
    r.Field("progressRate", &EnemyLevelData::progressRate);
    r.Field("superNextRate", &EnemyLevelData::superNextRate);
    r.Field("nextRate", &EnemyLevelData::nextRate);
    r.Field("stayRate", &EnemyLevelData::stayRate);
    r.Field("backRate", &EnemyLevelData::backRate);
    r.Field("waitTimeRange", &EnemyLevelData::waitTimeRange);
    r.Field("stayTimeRange", &EnemyLevelData::stayTimeRange);
  }
};

class _2_EnemyLevelConfig_Scriptable : public eng::DataAsset {
  TAPES_DATA_ASSET(_2_EnemyLevelConfig_Scriptable, eng::DataAsset)
 public:
  std::vector<EnemyLevelData> levelData;
  template <class R>
  static void Reflect(R& r) {
    r.Field("levelData", &_2_EnemyLevelConfig_Scriptable::levelData);
  }
  // The record at `index`, clamped into the list; null when the list is empty.
  const EnemyLevelData* At(int index) const;
};
