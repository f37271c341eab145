#pragma once
// The table of every item: names, pictures, whether it can be used and kept, and its explanation.
#include <map>
#include <string>
#include <vector>

#include "engine/object/Assets.h"
#include "engine/render/Sprite.h"

struct ItemDataPack {
  std::string name;  // title of the explanation when there is no explainId
  std::string id;    // the item's name everywhere else (unit names, bag entries, story flags)
  eng::AssetRef<eng::Sprite> sprite;
  bool canUse = false;
  bool canKeep = false;  // a pick-up puts it in an empty hand
  int value = -1;        // above 0: used up when used from the bag
  eng::AssetRef<eng::Sprite> tinySprite;
  std::string explainId;  // a dialogue of the "Item" text group
  std::vector<std::string> explicates;

  template <class R>
  static void Reflect(R& r) {
    r.Field("name", &ItemDataPack::name);
    r.Field("id", &ItemDataPack::id);
    r.Field("sprite", &ItemDataPack::sprite);
    r.Field("canUse", &ItemDataPack::canUse);
    r.Field("canKeep", &ItemDataPack::canKeep);
    r.Field("value", &ItemDataPack::value);
    r.Field("tinySprite", &ItemDataPack::tinySprite);
    r.Field("explainId", &ItemDataPack::explainId);
    r.Field("explicates", &ItemDataPack::explicates);
  }
};

class ItemData_Scriptable : public eng::DataAsset {
  TAPES_DATA_ASSET(ItemData_Scriptable, eng::DataAsset)
 public:
  std::vector<ItemDataPack> itemDataPacks;

  template <class R>
  static void Reflect(R& r) {
    r.Field("itemDataPacks", &ItemData_Scriptable::itemDataPacks);
  }

  // Null when no entry has that id. The index is built on the first look-up.
  const ItemDataPack* Item(const std::string& id);
  // The scene's table (GameManager's itemDatas), looked up by id; null without a table or entry.
  static const ItemDataPack* Lookup(const std::string& id);

 private:
  std::map<std::string, size_t> index_;
  bool indexed_ = false;
};
