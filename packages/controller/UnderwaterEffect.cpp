/*
 * Each frame this checks whether the watched dive is active and the object it sits on is below the
 * stored surface height, and switches the global fog when the answer changes. The dive comes from
 * the camera attach event, or from the camera controller at wake-up. Water volumes reach the
 * effect through the static instance to set height and distance.
 */
#include "packages/controller/UnderwaterEffect.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSettings.h"
#include "packages/controller/CameraController.h"
#include "packages/controller/Dive.h"

namespace packages::controller {
void UnderwaterEffect::Awake() {
  // Has to be asked before the claim below, which hands the instance to this object and forgets
  // the former holder.
  if (Instance.get() && Instance.get() != this)
    engine::Debug::LogWarning("UnderwaterEffect: a second effect on '" + gameObject()->name + "' replaces the first");
  engine::ClaimInstance(this, Instance);
  m_DefaultColor = engine::RenderSettings::fogColor;
  // Starts switched off without touching the scene's fog.
  m_WaterEffectEnabled = false;
  auto follow = [this](engine::GameObject* c) { FollowCharacter(c); };
  m_Tokens->own = EventHandler::RegisterEvent<engine::GameObject*>(gameObject(), "OnCameraAttachCharacter", follow);
  m_Tokens->global = EventHandler::RegisterEvent<engine::GameObject*>(nullptr, "OnCameraAttachCharacter", follow);
  // Covers a character that was attached before the handlers above were registered, since its
  // event has already passed.
  if (auto* cam = GetComponent<CameraController>()) FollowCharacter(cam->character());
}

void UnderwaterEffect::OnDestroy() {
  EventHandler::UnregisterEvent(m_Tokens->own);
  EventHandler::UnregisterEvent(m_Tokens->global);
  engine::ReleaseInstance(this, Instance);
}

void UnderwaterEffect::FollowCharacter(engine::GameObject* character) {
  // A null character, or one without a dive, clears the handle, so the next Update finds nothing
  // to watch and turns a running effect off.
  m_CharacterDive = character ? character->GetComponent<Dive>() : nullptr;
}

Dive* UnderwaterEffect::characterDive() const { return m_CharacterDive.get(); }

void UnderwaterEffect::Update() {
  Dive* dive = m_CharacterDive.get();
  const bool under = dive && dive->IsActive() && transform()->position().y < m_WaterSurfaceHeight;
  // Only a change of state is passed on, so between switches the scene's fog settings are not
  // written and other code may set them.
  if (under != m_WaterEffectEnabled) EnableEffect(under);
}

void UnderwaterEffect::EnableEffect(bool enable) {
  m_WaterEffectEnabled = enable;
  if (enable) {
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogColor = m_WaterColor;
    engine::RenderSettings::fogMode = engine::FogMode::Linear;
    engine::RenderSettings::fogEndDistance = FogEndDistance;
  } else {
    engine::RenderSettings::fog = false;
    engine::RenderSettings::fogColor = m_DefaultColor;
  }
}

}  // namespace packages::controller
