/*
 * On its first update, readies the looks held by the character maker, if there is one, then fades
 * to the next scene and turns itself off.
 */
#include "core/LoadGameLaunch.h"

#include "characters/CharaMakeManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "packages/fade/FadeLoader.h"

namespace game {

void LoadGameLaunch::Update() {
  // Keeps the scene load from being requested twice, even if the component is enabled again.
  if (Initialize) return;
  Initialize = true;
  if (CharaMakeManager* maker = engine::Required(CharaMakeManager::Instance, "CharaMakeManager")) {
    maker->ChangeGender();
    maker->MakeTPC_Ready();
  } else {
    engine::Debug::LogWarning("LoadGameLaunch: no CharaMakeManager; the town starts with the default looks");
  }
  packages::fade::FadeLoader::Load(NextScene, FadeSeconds);
  SetEnabled(false);
}

}  // namespace game
