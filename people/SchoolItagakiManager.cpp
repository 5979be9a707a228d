/*
 * Clears the blackboards by deactivating the writing objects under each board's group.
 */
#include "people/SchoolItagakiManager.h"

#include "engine/render/MeshRenderer.h"

namespace game {

void SchoolItagakiManager::HideWriting(engine::GameObject* group) {
  if (!group) return;
  // Passing false leaves out inactive children. The group itself is spared even if it has a
  // renderer, since hiding it would hide later writing too.
  for (engine::MeshRenderer* r : group->GetComponentsInChildren<engine::MeshRenderer>(false)) {
    engine::GameObject* g = r->gameObject();
    if (g != group && g->activeSelf()) g->SetActive(false);
  }
}

void SchoolItagakiManager::ResetKokugo() { HideWriting(Itagaki_Kokugo.get()); }
void SchoolItagakiManager::ResetEigo() { HideWriting(Itagaki_Eigo.get()); }
void SchoolItagakiManager::ResetSugaku() { HideWriting(Itagaki_Sugaku.get()); }

void SchoolItagakiManager::ResetAll() {
  ResetEigo();
  ResetSugaku();
  ResetKokugo();
}

}  // namespace game
