#pragma once
// Small components that react to their own mesh coming into or going out of
// view, or to their creation.
#include "engine/core/Component.h"

namespace game {

class AnimeRotate;

// Runs its spinner only while seen.
class IsRenderEnableON : public engine::Behaviour {
 public:
  engine::Handle<AnimeRotate> mAnimeRotate;

  void OnBecameVisible() override;
  void OnBecameInvisible() override;
};

// A rocket launcher prop: hidden when seen once the controlled body owns one.
class IsRenderedWeaponDelete : public engine::Behaviour {
 public:
  void OnBecameVisible() override;
};

// Deactivates its object at creation.
class OnAwakeUnVisible : public engine::Behaviour {
 public:
  void Awake() override;
};

// Deactivates its object on its first frame.
class OnUpdateUnVisible : public engine::Behaviour {
 public:
  void Update() override;
};

// Puts the kick-boxing dumbbell back in its place when seen.
class ObjWarpOnRender : public engine::Behaviour {
 public:
  void OnBecameVisible() override;
};

// Moves WarpObj here when this mesh goes out of view.
class WarpObjOnVisibleDummy : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> WarpObj;

  void OnBecameInvisible() override;
};

// Does nothing (kept so scenes that carry it load).
class WarpObjOnVisible : public engine::Behaviour {};

// A dancing teddy: dances while seen, unless it is running away; its animator
// stops while unseen.
class TestTeddyDanceGenericStart : public engine::Behaviour {
 public:
  void OnBecameVisible() override;
  void OnBecameInvisible() override;
};

}  // namespace game
