#pragma once
// Water by a sequence of textures (and normal maps), `fps` frames a second,
// changed only while the water is seen.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class WaterAnim2 : public engine::Behaviour {
 public:
  std::vector<std::string> Textures, NormalTextures;
  bool NormalMapOn = false;
  int fps = 10;
  int counter = 0;
  int tlength = 0;

  void Start() override;
  void Update() override;
  void Increment();
  void OnBecameVisible() override { SetEnabled(true); }
  void OnBecameInvisible() override { SetEnabled(false); }
  static void RegisterMethods(engine::MethodTable& m);
};

}  // namespace game
