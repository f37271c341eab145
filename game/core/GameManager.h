#pragma once
// The per-scene settings object: shared data assets, the last story scene and the named time-scale stack.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Assets.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/TypeInfo.h"
#include "game/core/ObjectGroup.h"

// Lists of the panel and popup templates; their look-ups belong to the interface manager.
class PanelList_Scriptable : public eng::DataAsset {
  TAPES_DATA_ASSET(PanelList_Scriptable, eng::DataAsset)
};
class PopupList_Scriptable : public eng::DataAsset {
  TAPES_DATA_ASSET(PopupList_Scriptable, eng::DataAsset)
};
class TileSprite_Scriptable : public eng::Component {
  TAPES_COMPONENT(TileSprite_Scriptable, eng::Component)
};
class ChatSprite__Scriptable : public eng::Component {
  TAPES_COMPONENT(ChatSprite__Scriptable, eng::Component)
};

// A plain record of text resources; nothing reads it.
struct TextAssetDataPack {
  std::string type;
  std::vector<eng::AssetRef<eng::TextAsset>> textAssets;
  template <class R>
  static void Reflect(R& r) {
    r.Field("type", &TextAssetDataPack::type);
    r.Field("textAssets", &TextAssetDataPack::textAssets);
  }
};

class GameManager : public eng::Component {
  TAPES_COMPONENT(GameManager, eng::Component)
 public:
  enum class GameEventType { BiologyFreshState = 0, PlayerChange = 1 };

  static GameManager* instance();
  static std::string& lastSceneName();

  // The tables below are typed by the Parts that define them; until then any data asset.
  eng::AssetRef<eng::DataAsset> itemDatas;
  eng::AssetRef<PanelList_Scriptable> panelConfig;
  eng::AssetRef<PopupList_Scriptable> popupConfig;
  eng::AssetRef<eng::DataAsset> achievementConfig;
  std::map<std::string, float> timeScale_Dictionary;
  std::vector<std::string> timeScaleName_List;
  ObjectGroup<std::vector<eng::AssetRef<eng::TextAsset>>> textAssets_Group;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("itemDatas", &GameManager::itemDatas);
    r.Field("panelConfig", &GameManager::panelConfig);
    r.Field("popupConfig", &GameManager::popupConfig);
    r.Field("achievementConfig", &GameManager::achievementConfig);
    r.Field("textAssets_Group", &GameManager::textAssets_Group);
  }

  void Awake() override;
  void OnDestroy() override;
  void AddTimeScale(std::string_view name, float timeScale);
  void RemoveTimeScale(std::string_view name);

 private:
  void Recompute();
};

TAPES_ENUM_NAMES(GameManager::GameEventType, "BiologyFreshState", "PlayerChange");
