#pragma once
// Engine services (physics, animation, visibility, audio, ...) hook into the
// frame through this interface.
namespace engine {

class GameObject;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Lower runs first within each hook.
  virtual int order() const { return 0; }
  // After the FixedUpdate calls of one fixed step.
  virtual void FixedStep(float dt) {}
  // After the fixed steps, before Update.
  virtual void PreUpdate() {}
  // After Update, routines and delayed calls, before LateUpdate.
  virtual void PreLateUpdate() {}
  // After LateUpdate.
  virtual void PostLateUpdate() {}
  // After destroys are carried out.
  virtual void EndOfFrame() {}
  // An object's activeInHierarchy changed (called per object in the subtree).
  virtual void OnActiveChanged(GameObject* go, bool active) {}
  // An object is about to be destroyed (its components are still there).
  virtual void OnDestroying(GameObject* go) {}
  // The engine is reset (tests); drop every reference into the scene.
  virtual void OnReset() {}
};

}  // namespace engine
