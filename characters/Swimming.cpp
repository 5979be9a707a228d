// The town's additions to swimming, diving, water volumes and the underwater fog.
#include "characters/DiveAbility.h"
#include "characters/SwimAbility.h"
#include "characters/TownUnderwaterEffect.h"
#include "characters/WaterVolume.h"
#include "core/SoundManager.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/physics/Collider.h"
#include "engine/render/Render.h"
#include "packages/controller/RigidbodyCharacterController.h"

namespace game {

namespace {

// Decides whether the HUD flags, fog and trophy concern this body. The character held by
// SystemManager settles it; the Player tag counts just when there is no manager or no character
// set, and a null body then gives false.
bool IsPlayersBody(engine::GameObject* body) {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (sm && sm->m_Character) return sm->m_Character.get() == body;
  return body && body->CompareTag("Player");
}

}  // namespace

void SwimAbility::OnSwimStart() {
  if (!IsPlayersBody(gameObject())) return;
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (sm) sm->CF2_ChangeButtonVisible_Swim();
  // Set even when the manager is missing, since the flag is static.
  SystemManager::SwimModeNow = true;
  // The search is case-sensitive, so both spellings are tried; the trophy also needs the manager
  // and the SchoolOut place.
  const std::string& name = gameObject()->name;
  if ((name.find("Swim") != std::string::npos || name.find("swim") != std::string::npos) && sm &&
      sm->m_CharaPlace == SystemManager::PlaceID::SchoolOut)
    if (TrophyManager* trophies = engine::Required(TrophyManager::Instance, "TrophyManager")) trophies->MissionClear(kTrophySwimLesson);
}

void SwimAbility::OnSwimStop() {
  // Only the player's own swim is the HUD's: an NPC leaving the water changes nothing.
  if (!IsPlayersBody(gameObject())) return;
  SystemManager::SwimModeNow = false;
  SystemManager::SwimModeCancel = true;
}

void DiveAbility::OnDiveStart() {
  if (!IsPlayersBody(gameObject())) return;
  SystemManager::DiveModeNow = true;
  if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager")) sm->CF2_ChangeButtonVisible_Dive();
}

void DiveAbility::OnDiveStop() {
  if (!IsPlayersBody(gameObject())) return;
  SystemManager::DiveModeNow = false;
  SystemManager::SwimModeCancel = true;
}

void WaterVolume::OnTriggerEnter(engine::Collider* other) {
  packages::controller::UnderwaterEffect* fog = packages::controller::UnderwaterEffect::Instance.get();
  // Read before the base call, which may overwrite both; the zeros for a missing fog are never
  // written back.
  const float height = fog ? fog->m_WaterSurfaceHeight : 0.0f, distance = fog ? fog->FogEndDistance : 0.0f;
  Water::OnTriggerEnter(other);
  // Another body's entry (an NPC in a distant river) leaves the player's fog as it was.
  auto* controller = FindController(other);
  if (fog && controller && !IsPlayersBody(controller->gameObject())) {
    fog->SetHeight(height);
    fog->SetFogEndDistance(distance);
  }
}

bool WaterVolume::ShouldSplash(engine::Collider* other) {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  // The distance is squared: a body 20 units away gives 400 and splashes, one 30 away gives 900
  // and does not. A missing manager or collider means no splash.
  return sm && other && sm->GetDistancePlayer(other->transform()->position()) < kSplashNear;
}

void WaterVolume::PlaySplashSound(engine::Collider*) {
  if (SoundManager* sound = engine::Required(SoundManager::Instance, "SoundManager")) sound->PlaySe("Splash");
}

void TownUnderwaterEffect::EnableEffect(bool enable) {
  // The base runs first because the midnight values below must replace what it sets when switching
  // off; enabling keeps the base's result as it is.
  UnderwaterEffect::EnableEffect(enable);
  if (enable) return;
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (sm && sm->isMidnightOn) {
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogEndDistance = kMidnightFogEnd;
  }
}

}  // namespace game
