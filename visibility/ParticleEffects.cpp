/*
 * Moves, times and cleans up effect objects. Some types destroy their object when a height, a
 * delay or the end of its particles is reached; the pooled kind is only detached and deactivated,
 * so it can be used again. Delayed steps go through Invoke by method name, so those names must
 * match the ones given in RegisterMethods.
 */
#include "visibility/ParticleEffects.h"

#include "core/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void EffectAnime::StartAnime(engine::Transform* trm) {
  transform()->SetParent(trm, false);
  transform()->SetLocalPosition({0, -1, 0});
  if (auto* soundManager = engine::Required(SoundManager::Instance, "SoundManager")) soundManager->PlaySe("Holy (2)");
}

void EffectAnime::FixedUpdate() {
  engine::Transform* t = transform();
  // With the defaults it climbs 2 units a second from -1, so it passes 10 and is destroyed after
  // about 5.5 seconds.
  t->SetLocalPosition(t->localPosition() + engine::Vector3{0, spd * engine::Time::fixedDeltaTime(), 0});
  if (t->localPosition().y > MaxY) {
    SetEnabled(false);
    engine::Destroy(gameObject());
  }
}

void ParticleRemoverOnActiveFalse::RegisterMethods(engine::MethodTable& m) {
  m.Add("HideInvoke", &ParticleRemoverOnActiveFalse::HideInvoke);
}

void ParticleRemoverOnActiveFalse::OnEnable() {
  CanHide = true;
  // A reused effect starts its 10 s afresh.
  CancelInvoke("HideInvoke");
  Invoke("HideInvoke", 10);
}

void ParticleRemoverOnActiveFalse::OnDisable() {
  CancelInvoke("HideInvoke");
  Invoke("HideInvoke", 0.1f);
}

void ParticleRemoverOnActiveFalse::OnDestroy() { CancelInvoke(); }

void ParticleRemoverOnActiveFalse::HideInvoke() {
  // A held effect returns with CanHide still true, so a call after the hold ends can still detach
  // it.
  if (!CanHide || Held) return;
  CanHide = false;
  if (transform()->parent()) {
    transform()->SetParent(nullptr, true);
    // Deactivating can run OnDisable, which queues this method again; OnEnable cancels that call
    // if the effect is reused first.
    gameObject()->SetActive(false);
  }
}

void ParticleKiller::Start() {
  // A system on this object replaces the assigned one; otherwise the assigned handle stays.
  if (auto* own = GetComponent<engine::ParticleSystem>()) ps = own;
}

void ParticleKiller::Update() {
  engine::ParticleSystem* p = ps.get();
  if (p && !p->IsAlive()) engine::Destroy(gameObject());
}

void ParticleParentSetStartTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!other || other->isTrigger() || !other->CompareTag("Player")) return;
  engine::GameObject* go = ParticleObj.get();
  if (!go) return;
  go->transform()->SetParent(transform(), false);
  go->transform()->SetLocalPosition({});
  go->transform()->SetLocalRotation(engine::Quaternion::identity());
  go->SetActive(true);
  if (auto* ps = go->GetComponent<engine::ParticleSystem>()) ps->Play();
}

void ParticleParentSetStartTrigger::OnTriggerExit(engine::Collider* other) {
  if (!other || other->isTrigger() || !other->CompareTag("Player")) return;
  // Only emission stops: live particles fade out by themselves, and the object stays active under
  // this volume.
  if (engine::GameObject* go = ParticleObj.get())
    if (auto* ps = go->GetComponent<engine::ParticleSystem>())
      ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
}

void DestroyTimer::RegisterMethods(engine::MethodTable& m) { m.Add("DestroyInvoke", &DestroyTimer::DestroyInvoke); }

void DestroyTimer::Start() { Invoke("DestroyInvoke", dtime); }

void DestroyTimer::DestroyInvoke() {
  // The timer fires once, so a component disabled at that moment leaves its object in place for
  // good.
  if (enabled()) engine::Destroy(gameObject());
}

}  // namespace game

#include "engine/render/Renderer.h"

namespace game {

void EffectSprite::LateUpdate() {
  auto* ps = GetComponent<engine::ParticleSystem>();
  const bool alive = !ps || ps->IsAlive();
  for (auto* r : GetComponentsInChildren<engine::Renderer>())
    if (r->enabled() != alive) r->SetEnabled(alive);
}

}  // namespace game
