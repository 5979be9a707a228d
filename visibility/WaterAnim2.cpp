#include "visibility/WaterAnim2.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace game {

void WaterAnim2::RegisterMethods(engine::MethodTable& m) { m.Add("Increment", &WaterAnim2::Increment); }

void WaterAnim2::Start() {
  tlength = static_cast<int>(Textures.empty() ? NormalTextures.size() : Textures.size());
  if (fps <= 0 || tlength == 0) {
    // Nothing to step through at that rate: the first texture stays.
    engine::Debug::LogWarning("WaterAnim2 on " + gameObject()->name + ": needs fps above 0 and textures");
    return;
  }
  InvokeRepeating("Increment", 0, 1.0f / static_cast<float>(fps));
}

void WaterAnim2::Increment() {
  if (tlength <= 0) return;
  if (++counter >= tlength) counter = 0;
}

void WaterAnim2::Update() {
  auto* r = GetComponent<engine::Renderer>();
  if (!r) return;
  const size_t i = static_cast<size_t>(counter);
  if (!Textures.empty() && i < Textures.size()) r->material()->SetTexture("_MainTex", Textures[i]);
  // A normal map sequence shorter than the textures keeps its last frame.
  if (NormalMapOn && !NormalTextures.empty())
    r->material()->SetTexture("_BumpMap", NormalTextures[std::min(i, NormalTextures.size() - 1)]);
}

}  // namespace game
