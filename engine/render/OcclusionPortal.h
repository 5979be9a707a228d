#pragma once
// A doorway the renderer may see through only while open. Headless there is
// no occlusion culling; the flag is kept for the front end.
#include "engine/core/Component.h"

namespace engine {

class OcclusionPortal : public Component {
 public:
  bool open = true;
};

}  // namespace engine
