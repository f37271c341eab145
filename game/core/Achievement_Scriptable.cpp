/*
 * Looks achievements up by id through an index from id to list position, built on the first
 * lookup.
 */
#include "game/core/Achievement_Scriptable.h"

#include "engine/object/ReflectImpl.h"

TAPES_DEFINE_DATA_ASSET(Achievement_Scriptable)

bool Achievement_Scriptable::Contains(const std::string& id) {
  if (!indexed_) {
    indexed_ = true;
    // emplace keeps an existing key, so among duplicate ids the first record wins.
    for (size_t i = 0; i < achievementDatas.size(); ++i)
      achievementData_Dictionary.emplace(achievementDatas[i].id, static_cast<int>(i));
  }
  return achievementData_Dictionary.count(id) != 0;
}

const AchievementData& Achievement_Scriptable::Item(const std::string& id) {
  // Static, so the reference returned for an unknown id stays valid.
  static const AchievementData kEmpty{};
  if (!Contains(id)) return kEmpty;
  return achievementDatas[static_cast<size_t>(achievementData_Dictionary[id])];
}
