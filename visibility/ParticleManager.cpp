/*
 * Creates and places the town's effects on request. Other code reaches it through the
 * CharacterStatus::Links hooks, installed in Awake and cleared in OnDestroy. A request picks a
 * pool by effect type, Take supplies a new or reused entry, and the caller then places it and
 * activates it last. The charm halo and the sphere bypass the pools: a halo is made per request,
 * while one sphere is shared by all.
 */
#include "visibility/ParticleManager.h"

#include "characters/CharacterStatus.h"
#include "core/SettingManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Instance.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/ParticleSystem.h"
#include "visibility/ParticleEffects.h"

namespace game {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
// Starting rfind at position 0 allows a match only there, which makes this a prefix test.
bool Starts(const std::string& s, const char* part) { return s.rfind(part, 0) == 0; }

void Place(GameObject* go, const Vector3& local, const Quaternion& rotation) {
  go->transform()->SetLocalPosition(local);
  go->transform()->SetLocalRotation(rotation);
}

}  // namespace

void ParticleManager::Awake() {
  engine::ClaimInstance(this, Instance);
  if (SettingManager* settings = engine::Required(SettingManager::Instance, "SettingManager");
      settings && settings->MemorySave)
    MaxSparkSmoke1 = 10;
  // The status records ask for their charm halo and hit smoke here.
  CharacterStatus::Links::MakeParticle = [](GameObject* chara, int type, bool remover) {
    // Instance is looked up on each call instead of capturing this, so a call made after the
    // manager has gone does nothing.
    if (ParticleManager* pm = Instance.get()) pm->MakeParticle(chara, static_cast<Ptype>(type), remover);
  };
  CharacterStatus::Links::MakeParticleAt = [](const Vector3& p, const Quaternion& r, int type) {
    if (ParticleManager* pm = Instance.get()) pm->MakeParticle(p, r, static_cast<Ptype>(type));
  };
  CharacterStatus::Links::ParticleTemplate = [](const std::string& name) -> GameObject* {
    ParticleManager* pm = Instance.get();
    return pm ? pm->MarkTemplate(name) : nullptr;
  };
}

GameObject* ParticleManager::MarkTemplate(const std::string& name) const {
  if (name == "ArrowUp") return ArrowUp.get();
  if (name == "ArrowDown") return ArrowDown.get();
  if (name == "MarkFaceSmile") return MarkFaceSmile.get();
  if (name == "MarkFaceAngry") return MarkFaceAngry.get();
  return nullptr;
}

void ParticleManager::OnDestroy() {
  // When ReleaseInstance returns false the hooks stay as they are, since they may be serving
  // another manager.
  if (!engine::ReleaseInstance(this, Instance)) return;
  CharacterStatus::Links::MakeParticle = nullptr;
  CharacterStatus::Links::MakeParticleAt = nullptr;
  CharacterStatus::Links::ParticleTemplate = nullptr;
}

GameObject* ParticleManager::Take(std::vector<engine::Handle<GameObject>>& pool, int cap, int& counter,
                                  const engine::Handle<GameObject>& tmpl, Transform* parent, bool& reused) {
  // An entry destroyed with its holder is gone from the pool.
  const size_t before = pool.size();
  // Entries are often parented to characters and die with them, so dead handles must go before the
  // size is compared with the cap.
  std::erase_if(pool, [](const engine::Handle<GameObject>& h) { return !h.get(); });
  // Removal can leave the counter past the end. With 10 entries and counter 8, losing three leaves
  // 7, and as 8 >= 7 the counter returns to 0.
  if (pool.size() != before && counter >= static_cast<int>(pool.size())) counter = 0;
  reused = false;
  if (static_cast<int>(pool.size()) < cap) {
    const GameObject* t = tmpl.get();
    if (!t) return nullptr;
    GameObject* go = engine::Instantiate(t, parent, false);
    pool.emplace_back(go);
    return go;
  }
  // Reached with an empty pool only when the cap is zero or less.
  if (pool.empty()) return nullptr;
  // The counter stays below the cap and the pool holds at least that many entries here, so the
  // index is in range.
  GameObject* go = pool[static_cast<size_t>(counter)].get();
  go->transform()->SetParent(parent, false);
  reused = true;
  // With a cap of 10, reuse runs through entries 0 to 9; after entry 9 the counter becomes 10 and
  // wraps to 0.
  if (++counter >= cap) counter = 0;
  return go;
}

// The set of effects depends on the target. An object with a CharacterStatus gets only Charm,
// Blush and ZZZ; another object gets only Fun, ZZZ, Yuge and Sphere1. Any other pairing is
// silently ignored.
void ParticleManager::MakeParticle(GameObject* chara, Ptype type, bool RemoverFlag) {
  if (!chara) return;
  bool reused = false;
  if (CharacterStatus* status = chara->GetComponent<CharacterStatus>()) {
    Transform* head = status->Headtrm.get();
    if (!head) head = chara->transform();
    switch (type) {
      case Ptype::Charm: {
        const GameObject* t = EffectCharm.get();
        if (!t) return;
        // Not pooled, because EffectAnime destroys its own object at the top of the climb.
        GameObject* halo = engine::Instantiate(t);
        halo->SetActive(true);
        if (auto* anime = halo->GetComponent<EffectAnime>()) anime->StartAnime(chara->transform());
        return;
      }
      case Ptype::Blush: {
        Transform* face = head->Find("face");
        // The offsets from GetBlushPos are local to this transform, so they depend on which of the
        // two was found.
        Transform* at = face ? face : head;
        GameObject* go = Take(Pool_Blush, MaxBlush, cntBlush, Blush, at, reused);
        if (!go) return;
        Place(go, GetBlushPos(chara->name), Quaternion::identity());
        go->transform()->SetLocalScale(GetBlushScale(chara->name));
        go->SetActive(true);
        return;
      }
      case Ptype::ZZZ: {
        GameObject* go = Take(Pool_ZZZ, Max, cntZZZ, ZZZ, head, reused);
        if (!go) return;
        Place(go, {}, Quaternion::identity());
        // Written on every request because a reused entry still carries the last caller's choice.
        // A true RemoverFlag lets the mark time out; false keeps it on its holder.
        if (auto* remover = go->GetComponent<ParticleRemoverOnActiveFalse>()) remover->Held = !RemoverFlag;
        go->SetActive(true);
        return;
      }
      default:
        return;
    }
  }
  Transform* at = chara->transform();
  GameObject* go = nullptr;
  switch (type) {
    case Ptype::Fun:
      go = Take(Pool_Fun, Max, cntFun, Fun, at, reused);
      break;
    case Ptype::ZZZ:
      go = Take(Pool_ZZZ, Max, cntZZZ, ZZZ, at, reused);
      if (go)
        if (auto* remover = go->GetComponent<ParticleRemoverOnActiveFalse>()) remover->Held = !RemoverFlag;
      break;
    case Ptype::Yuge:
      go = Take(Pool_Yuge, Max, cntYuge, Yuge, at, reused);
      break;
    case Ptype::Sphere1: {
      // Made on first use and again if the instance was destroyed; a later request moves the same
      // sphere, even if it is still playing for another object.
      if (!SphereEffectObj.get()) {
        const GameObject* t = SphereEffect.get();
        if (!t) return;
        SphereEffectObj = engine::Instantiate(t);
      }
      GameObject* sphere = SphereEffectObj.get();
      sphere->transform()->SetPosition(chara->transform()->position() + Vector3{0, 1.0f / 3.0f, 0});
      sphere->SetActive(true);
      if (auto* ps = sphere->GetComponent<engine::ParticleSystem>()) {
        // The system may still be running from the previous request, so it is stopped before being
        // played again.
        ps->Stop();
        ps->Play();
      }
      return;
    }
    default:
      return;
  }
  if (!go) return;
  Place(go, {}, Quaternion::identity());
  go->SetActive(true);
}

// The type argument is unused: each call gives spark smoke, at the scene root because the pose is
// in world space.
void ParticleManager::MakeParticle(const Vector3& position, const Quaternion& rotation, Ptype) {
  bool reused = false;
  GameObject* go = Take(Pool_SparkSmoke1, MaxSparkSmoke1, cntSparkSmoke1, SparkSmoke1, nullptr, reused);
  if (!go) return;
  // Take has already advanced the counter, so reusing entry 0 logs 1, and reusing the last entry
  // logs 0.
  if (reused) engine::Debug::Log("cntSparkSmoke1 " + std::to_string(cntSparkSmoke1));
  go->transform()->SetPositionAndRotation(position, rotation);
  go->SetActive(true);
  if (auto* ps = go->GetComponent<engine::ParticleSystem>()) ps->Play();
}

// The first match wins, so the order of the tests matters. "Player_Girl" stops at the combined
// Player test and gets y 0.0095, while plain "Player" falls through to the later one and gets
// 0.0219. Likewise a name containing "MobGirlChild" matches "MobGirl" before "GirlChild" is tried.
// Put a narrower name ahead of any broader one it contains.
Vector3 ParticleManager::GetBlushPos(const std::string& n) {
  auto at = [](float y, float z) { return Vector3{0, y, z}; };
  if (Has(n, "OkuderaSayoko")) return at(0.036f, -0.0131f);
  if (Has(n, "MobGirl")) return at(0.036f, -0.0185f);
  if (Has(n, "cafe_tenin")) return at(0.0274f, -0.0133f);
  if (Has(n, "HIYO") || Has(n, "SAYA") || Has(n, "KOYO") || Has(n, "SUZU")) return at(0.059f, -0.005f);
  if (Has(n, "Player") && (Has(n, "2_") || Has(n, "Girl") || Has(n, "kuribara"))) return at(0.0095f, 0);
  if (Starts(n, "MobManIsya")) return at(0.012f, 0.0235f);
  if (Has(n, "SuginoChild")) return at(-0.009f, -0.024f);
  if (Has(n, "GirlChild")) return at(-0.0174f, -0.0325f);
  if (Has(n, "nekoS")) return at(-0.0085f, 0.067f);
  if (Has(n, "KeikanMan") || Has(n, "KenshiTakabe")) return at(0.0073f, 0.0227f);
  if (Has(n, "Teddy")) return at(0.052f, -0.011f);
  if (Has(n, "taiiku_otoko")) return at(0.0019f, 0.021f);
  if (Has(n, "Ikemen") || Has(n, "Player")) return at(0.0219f, -0.0005f);
  if (Starts(n, "Man_") || Starts(n, "MobBoy")) return at(0.0019f, 0.0163f);
  if (Has(n, "kuribara")) return at(0.0561f, 0);
  return at(0.0073f, 0.0227f);
}

Vector3 ParticleManager::GetBlushScale(const std::string& n) {
  return Has(n, "Teddy") ? Vector3{3, 2, 2} : Vector3{0.9f, 0.9f, 0.9f};
}

}  // namespace game
