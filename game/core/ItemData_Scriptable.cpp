/*
 * Finds items by id through an index of list positions, built once, so the list must keep its
 * order and size after the first look-up.
 */
#include "game/core/ItemData_Scriptable.h"

#include "engine/object/ReflectImpl.h"
#include "game/core/GameManager.h"

TAPES_DEFINE_DATA_ASSET(ItemData_Scriptable)

const ItemDataPack* ItemData_Scriptable::Item(const std::string& id) {
  if (!indexed_) {
    // emplace keeps the first entry when two share an id.
    for (size_t i = 0; i < itemDataPacks.size(); ++i) index_.emplace(itemDataPacks[i].id, i);
    indexed_ = true;
  }
  auto it = index_.find(id);
  return it == index_.end() ? nullptr : &itemDataPacks[it->second];
}

const ItemDataPack* ItemData_Scriptable::Lookup(const std::string& id) {
  GameManager* gm = GameManager::instance();
  if (!gm) return nullptr;
  auto* table = dynamic_cast<ItemData_Scriptable*>(gm->itemDatas.get());
  return table ? table->Item(id) : nullptr;
}
