/*
 * Moves a small body by forces, turning and vertical scaling while the player is near. Update
 * refreshes loopON at two values of the shared frame counter, and both Update and FixedUpdate do
 * nothing else while it is false. A hard enough hit sets JellyAnimeON, which Update then plays out
 * one step per call.
 */
#include "people/CharaMove.h"

#include <array>

#include "characters/CharacterStatus.h"
#include "core/SystemManager.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Time.h"

namespace game {

namespace {
// ParticleManager.Ptype values.
constexpr int kParticleFun = 2;
constexpr int kParticleZZZ = 7;
// Vertical scale of each wobble step.
constexpr std::array<float, 6> kJelly = {0.9f, 0.7f, 0.67f, 0.66f, 0.8f, 1.0f};
}  // namespace

void CharaMove::Awake() { rb = GetComponent<engine::Rigidbody>(); }

void CharaMove::Start() {
  OriginalH = transform()->localScale().y;
  // The effect manager connects this hook when it exists; until then no marks.
  const auto& make = CharacterStatus::Links::MakeParticle;
  if (!make) return;
  if (ParticleZZZ) make(gameObject(), kParticleZZZ, false);
  if (ParticleFun) make(gameObject(), kParticleFun, true);
}

void CharaMove::Update() {
  const int cnt = SystemManager::FrameCnt;
  if (cnt == 5 || cnt == 15) {
    if (SystemManager* sm = SystemManager::Instance.get()) {
      const float d = sm->GetDistancePlayer(transform()->position());
      // Both sides are squared distances, so 300 means about 17.3 from the player.
      loopON = d <= NearDistance;
      if (DistantDestroy && d > NearDistance) engine::Destroy(gameObject());
    }
    // The two checking frames do no movement, whatever the result.
    return;
  }
  if (!loopON) return;
  if (AutoJump) {
    JumpTiming += engine::Time::deltaTime();
    if (JumpTiming >= JumpInterval) {
      if (engine::Rigidbody* body = rb.get()) body->AddForce(transform()->up() * JumpForce);
      JumpTiming = 0;
    }
  }
  if (Rotate != 0) {
    engine::Vector3 e = transform()->localEulerAngles();
    e.y += Rotate;
    transform()->SetLocalEulerAngles(e);
  }
  if (JellyAnime && JellyAnimeON) {
    engine::Vector3 s = transform()->localScale();
    s.y = kJelly[static_cast<size_t>(Jellyframe)];
    transform()->SetLocalScale(s);
    // Jellyframe must go back to 0 here, as it indexes kJelly directly. One wobble takes six
    // calls, and a hit during it does not restart it.
    if (++Jellyframe >= static_cast<int>(kJelly.size())) {
      Jellyframe = 0;
      JellyAnimeON = false;
    }
  }
}

// The walking push goes once per physics step, so a faster frame rate does
// not push harder.
void CharaMove::FixedUpdate() {
  if (!loopON || !WalkForward) return;
  if (engine::Rigidbody* body = rb.get()) body->AddForce(transform()->forward() * WalkSpeed);
}

void CharaMove::OnCollisionEnter(const engine::Collision& collision) {
  // StartVelocity is compared with a squared speed, so the default 3 is reached at about 1.73.
  if (JellyAnime && collision.relativeVelocity.sqrMagnitude() >= StartVelocity) JellyAnimeON = true;
}

}  // namespace game
