#pragma once
// The table of hit effects by surface tag and item type. A lookup takes each
// field from the first row that has it: (tag, item type), then (tag, any item),
// then the default row.
#include <string>

#include "packages/controller/ItemType.h"
#include "packages/controller/SurfaceEffect.h"

namespace packages::controller {

class SurfaceEffects {
 public:
  static void SetDefault(const SurfaceEffect& effect);
  // itemType null: for any item on that surface.
  static void Set(const std::string& surfaceTag, const ItemType* itemType, const SurfaceEffect& effect);
  static SurfaceEffect Lookup(const std::string& surfaceTag, const ItemType* itemType);

  static engine::GameObject* GetDecal(const std::string& surfaceTag, const ItemType* itemType) {
    return Lookup(surfaceTag, itemType).m_Decal.get();
  }
  static engine::GameObject* GetDust(const std::string& surfaceTag, const ItemType* itemType) {
    return Lookup(surfaceTag, itemType).m_Dust.get();
  }
  static engine::GameObject* GetSpark(const std::string& surfaceTag, const ItemType* itemType) {
    return Lookup(surfaceTag, itemType).m_Spark.get();
  }
  static std::string GetSound(const std::string& surfaceTag, const ItemType* itemType) {
    return Lookup(surfaceTag, itemType).m_Sound;
  }

  static void Clear();
};

}  // namespace packages::controller
