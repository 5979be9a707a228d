/*
 * Holds one table of hit effects for the whole program, filled by SetDefault and Set. Lookup
 * builds a fresh result by merging rows from the most specific to the default, so callers get a
 * copy.
 */
#include "packages/controller/SurfaceEffects.h"

#include <map>
#include <utility>

namespace packages::controller {
namespace {

struct Table {
  SurfaceEffect fallback;
  std::map<std::pair<std::string, const ItemType*>, SurfaceEffect> rows;
};

Table& Get() {
  static Table t;
  return t;
}

// Writes only fields that are still empty, so the order of calls sets the priority. If a row for
// one item has just a sound, its decal, dust and spark come from the later rows.
void Fill(SurfaceEffect& out, const SurfaceEffect& from) {
  if (!out.m_Decal.get()) out.m_Decal = from.m_Decal;
  if (!out.m_Dust.get()) out.m_Dust = from.m_Dust;
  if (!out.m_Spark.get()) out.m_Spark = from.m_Spark;
  if (out.m_Sound.empty()) out.m_Sound = from.m_Sound;
}

}  // namespace

void SurfaceEffects::SetDefault(const SurfaceEffect& effect) { Get().fallback = effect; }

void SurfaceEffects::Set(const std::string& surfaceTag, const ItemType* itemType, const SurfaceEffect& effect) {
  Get().rows[{surfaceTag, itemType}] = effect;
}

SurfaceEffect SurfaceEffects::Lookup(const std::string& surfaceTag, const ItemType* itemType) {
  auto& t = Get();
  SurfaceEffect out;
  // A null item type is itself the key of the any-item row, which the next search covers.
  if (itemType) {
    auto it = t.rows.find({surfaceTag, itemType});
    if (it != t.rows.end()) Fill(out, it->second);
  }
  auto any = t.rows.find({surfaceTag, nullptr});
  if (any != t.rows.end()) Fill(out, any->second);
  Fill(out, t.fallback);
  return out;
}

void SurfaceEffects::Clear() {
  Get().rows.clear();
  Get().fallback = {};
}

}  // namespace packages::controller
