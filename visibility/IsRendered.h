#pragma once
// Per-object visibility state: whether a camera sees the object now. On a
// character's mesh it freezes the body while no camera sees it (when the body
// allows it) and wakes it again when it comes into view.
#include "engine/core/Component.h"

namespace game {

class CharacterAI;

class IsRendered : public engine::Behaviour {
 public:
  // Seen by a camera now.
  bool isRendered = false;
  // The body walks by navigation mesh.
  bool isNavMesh = false;
  // The body may be frozen while unseen (cleared on the player's body).
  bool AnimatorStop = false;
  // The agent speed kept while a hidden walker hurries along its path.
  float SpdBU = 0.0f;
  // Game run time of the last patrol realignment.
  float TrmHoseiTime = -1000.0f;
  // Freeze two seconds after creation when still unseen.
  bool StopAnimatorAfterStart = false;
  // The mesh belongs to a car: only the seen flag is kept.
  bool isCar = false;

  void Awake() override;
  void Start() override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;
  static void RegisterMethods(engine::MethodTable& m);

  // Wakes the body now and never freezes it again (it became the player).
  void StopBecame();
  // The body may be frozen again (it stopped being the player).
  void StartBecame() { AnimatorStop = true; }
  // The delayed freeze of a body still unseen two seconds after creation.
  void AnimatorStopAfterStart();

 private:
  engine::Handle<CharacterAI> m_CharacterAI;
};

}  // namespace game
