// Back to the title from the town's menu. Nothing is saved on the way.
#include "core/DestroyManager.h"
#include "core/SystemManager.h"
#include "core/UniFPSCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Time.h"
#include "interface/AdmobManager.h"
#include "packages/controller/ControllerHandler.h"
#include "packages/controller/PlayerInput.h"
#include "packages/fade/FadeLoader.h"

namespace game {

void SystemManager::Title() {
  if (auto* admobManager = engine::Required(AdmobManager::Instance, "AdmobManager")) admobManager->AdmobBannerHide();
  SetEnabled(false);
  if (auto* fps = GetComponent<UniFPSCounter>()) fps->SetEnabled(false);
  engine::Time::SetTimeScale(1);

  // The two switchable bodies: the boy and the girl.
  std::vector<engine::GameObject*> bodies;
  for (size_t i = 0; i < ChangeCharacter.size() && i < 2; ++i)
    if (engine::GameObject* body = ChangeCharacter[i].get()) bodies.push_back(body);
  for (engine::GameObject* body : bodies) {
    if (auto* input = body->GetComponent<packages::controller::PlayerInput>()) input->SetEnabled(false);
    for (auto* handler : body->GetComponents<packages::controller::ControllerHandler>()) engine::Destroy(handler);
  }
  // The bodies outlive the town scene; they and this manager go when the title opens.
  if (DestroyManager* dm = engine::Required(DestroyManager::Instance, "DestroyManager")) {
    for (engine::GameObject* body : bodies) dm->AddDestroyObj(body);
    dm->AddDestroyObj(gameObject());
  }
  packages::fade::FadeLoader::Load("Title", 1.0f);
}

}  // namespace game
