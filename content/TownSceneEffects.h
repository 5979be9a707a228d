#pragma once
// The effect templates ("Effects/Fun", "Effects/ZZZ" ...) drawn as small
// coloured sprites, and the town's effect manager holding them.
namespace content {

void RegisterEffectTemplates();
void BuildParticleManager();

}  // namespace content
