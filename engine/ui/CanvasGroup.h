#pragma once
// Fades and gates a whole UI subtree at once.
#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Behaviour {
 public:
  // Kept as set (a fade may write more than 1); drawing clamps it to 0..1.
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Walk the enabled groups from the object up to the first that ignores its parents.
  static float EffectiveAlpha(const GameObject* go);
  static bool AllowsInteraction(const GameObject* go);
  static bool AllowsRaycasts(const GameObject* go);
};

}  // namespace engine
