#pragma once
// What a hit on one kind of surface leaves behind: a decal, dust, a spark and a
// sound. Empty fields fall back to the more general row.
#include <string>

#include "engine/core/GameObject.h"

namespace packages::controller {

struct SurfaceEffect {
  engine::Handle<engine::GameObject> m_Decal;
  engine::Handle<engine::GameObject> m_Dust;
  engine::Handle<engine::GameObject> m_Spark;
  std::string m_Sound;  // clip name
};

}  // namespace packages::controller
