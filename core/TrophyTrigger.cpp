/*
 * Turns a collider entering the volume into a cleared trophy. OnTriggerEnter narrows the collider
 * down to a played body, and Enter then picks the rules by m_trophy and calls MissionClear only
 * when they hold. The body checks keep no state of their own, and OnFoot builds on Riding. A
 * trophy id without a case does nothing.
 */
#include "core/TrophyTrigger.h"

#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/physics/Collider.h"
#include "packages/controller/Fly.h"
#include "packages/controller/GenericAnimeAbility.h"
#include "packages/controller/Ride.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "vehicles/SegwayController.h"

namespace game {

namespace pc = packages::controller;
using engine::GameObject;

namespace {
// Seconds since midnight: 8 * 3600 + 30 * 60 = 30600. Enter refuses times below it, so 30600
// itself already passes.
constexpr float kMarathonFrom = 30600;  // 08:30
}

GameObject* TrophyTrigger::PlayerBodyOf(engine::Collider* other) {
  if (!other || other->isTrigger()) return nullptr;
  GameObject* go = other->gameObject();
  return go->tag() == "Player" ? go : nullptr;
}

bool TrophyTrigger::Riding(GameObject* body) {
  if (!body) return false;
  if (auto* cc = body->GetComponent<pc::RigidbodyCharacterController>())
    if (auto* ride = cc->GetAbility<pc::Ride>(); ride && ride->IsActive()) return true;
  // The segway holds its rider itself, so each one in the scene is asked instead of the body.
  for (SegwayController* seg : engine::FindObjectsOfType<SegwayController>())
    if (seg->RidingCharacter.get() == body) return true;
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  return sm && sm->DriveModeNow && sm->m_Character.get() == body;
}

bool TrophyTrigger::OnFoot(GameObject* body) {
  if (!body || Riding(body)) return false;
  auto* cc = body->GetComponent<pc::RigidbodyCharacterController>();
  auto* fly = cc ? cc->GetAbility<pc::Fly>() : nullptr;
  // A body with no controller or no fly ability cannot be flying, so it counts as on foot.
  return !fly || !fly->IsActive();
}

bool TrophyTrigger::Wears(const GameObject* body, std::initializer_list<const char*> words) {
  // One word found anywhere in the name is enough; the match is case-sensitive.
  for (const char* w : words)
    if (body->name.find(w) != std::string::npos) return true;
  return false;
}

void TrophyTrigger::OnTriggerEnter(engine::Collider* other) {
  if (GameObject* body = PlayerBodyOf(other)) Enter(body);
}

void TrophyTrigger::Enter(GameObject* body) {
  TrophyManager* trophies = engine::Required(TrophyManager::Instance, "TrophyManager");
  if (!trophies || !body) return;
  using ID = Trophy::ID;
  switch (static_cast<ID>(m_trophy)) {
    case ID::Jugyou_Taiiku_Marathon: {
      SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
      if (!sm || sm->GameTime < kMarathonFrom || !OnFoot(body) || !Wears(body, {"Jaji", "Gym"})) return;
      trophies->MissionClear(m_trophy);
      break;
    }
    case ID::Jugyou_Taiiku_Ballet: {
      // The swan turns even in flight; entering again while it turns stops it.
      if (Riding(body) || !Wears(body, {"Hakutyo"})) return;
      auto* cc = body->GetComponent<pc::RigidbodyCharacterController>();
      if (auto* anime = cc ? cc->GetAbility<pc::GenericAnimeAbility>() : nullptr; anime && anime->IsActive()) {
        // Returns before MissionClear, so the entry that stops the turn does not clear the trophy
        // again.
        cc->TryStopGenericAnime();
        return;
      }
      trophies->MissionClear(m_trophy);
      // Without a controller the trophy still clears; only the dance is left out.
      if (cc) cc->TryStartGenericAnime("DanceRotate", "DanceRotate", false, false, false);
      break;
    }
    default:
      break;
  }
}

}  // namespace game
