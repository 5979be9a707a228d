/*
 * Adds to the package's gun a dust setting taken at startup, a reload just before firing and
 * effects at the point of impact. Each override except SparkAndSound also runs the package's own
 * version.
 */
#include "characters/ShootableWeapon.h"

#include <algorithm>

#include "characters/CharacterStatus.h"
#include "core/SettingManager.h"
#include "core/SoundManager.h"
#include "engine/audio/Audio.h"
#include "packages/controller/Inventory.h"
#include "packages/controller/PrimaryItemType.h"
#include "packages/controller/SurfaceEffects.h"

namespace game {

void ShootableWeapon::Awake() {
  packages::controller::ShootableWeapon::Awake();
  if (SettingManager* settings = engine::Required(SettingManager::Instance, "SettingManager"); settings && settings->MemorySave) DustON = false;
}

bool ShootableWeapon::TryUse() {
  auto* primary = dynamic_cast<const packages::controller::PrimaryItemType*>(m_ItemType);
  // The count asked with true is what the gun can fire now, with false what is in reserve: 0 and
  // 30 ask for a reload of 30. The package's TryUse still decides whether a shot happens.
  if (packages::controller::Inventory* inv = inventory(); inv && primary && primary->m_ConsumableItem)
    if (inv->GetItemCount(primary->m_ConsumableItem, true) <= 0.0f)
      inv->ReloadItem(primary->m_ConsumableItem, inv->GetItemCount(primary->m_ConsumableItem, false));
  return packages::controller::ShootableWeapon::TryUse();
}

// A mixer turned above 0 dB plays no louder than full.
float ShootableWeapon::ImpactVolume(float seVolumeDb) { return std::clamp((seVolumeDb + 80.0f) / 80.0f, 0.0f, 1.0f); }

void ShootableWeapon::SparkAndSound(engine::Transform* hitTransform, const engine::Vector3& hitPoint,
                                    const engine::Quaternion& rotation) {
  // Made before the surface lookup, so a surface without a sound still smokes.
  if (const auto& make = CharacterStatus::Links::MakeParticleAt) make(hitPoint, rotation, kSparkSmoke1);
  const packages::controller::SurfaceEffect e =
      packages::controller::SurfaceEffects::Lookup(hitTransform->gameObject()->tag(), m_ItemType);
  if (e.m_Sound.empty()) return;
  auto clip = engine::AudioClip::Find(e.m_Sound);
  if (!clip) return;
  // Stays 0, full volume, when there is no mixer to ask; a mixer at -20 gives 0.75.
  float db = 0.0f;
  if (SoundManager* sound = engine::Required(SoundManager::Instance, "SoundManager"); sound && sound->m_AudioMixer)
    sound->m_AudioMixer->GetFloat("SEVolume", db);
  engine::AudioSource::PlayClipAtPoint(clip, hitPoint, ImpactVolume(db));
}

}  // namespace game
