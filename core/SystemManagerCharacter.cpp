// The player body's parts the town manager keeps.
#include "core/SystemManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace game {

// Gathers the body's skinned renderers into a list of handles, emptied first and filled from the
// front, then switches their off-screen updating together.
void SystemManager::GetSkinnedMeshRenderer() {
  for (auto& h : m_SkinnedMeshRenderers) h.reset();
  engine::GameObject* body = m_Character.get();
  if (!body) return;
  auto found = body->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true);
  for (size_t i = 0; i < found.size() && i < m_SkinnedMeshRenderers.size(); ++i) m_SkinnedMeshRenderers[i] = found[i];
}

void SystemManager::SkinnedMeshRendererVisible(bool visible) {
  for (auto& h : m_SkinnedMeshRenderers) {
    engine::SkinnedMeshRenderer* r = h.get();
    // Stops at the first empty handle, because the list is filled from the front.
    if (!r) break;
    r->updateWhenOffscreen = visible;
  }
}

}  // namespace game
