#include "people/CharaMove.h"

#include "characters/CharacterStatus.h"

namespace game {

namespace {
// ParticleManager.Ptype values.
constexpr int kParticleFun = 2;
constexpr int kParticleZZZ = 7;
}  // namespace

void CharaMove::Start() {
  // The effect manager connects this hook when it exists; until then no marks.
  const auto& make = CharacterStatus::Links::MakeParticle;
  if (!make) return;
  if (ParticleZZZ) make(gameObject(), kParticleZZZ, false);
  if (ParticleFun) make(gameObject(), kParticleFun, true);
}

}  // namespace game
