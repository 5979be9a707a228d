#pragma once
// Keeps the body's animator in step with the controller and its abilities: the
// movement inputs every frame, and the state of each layer picked from the
// active abilities (the first in list order that names one) or the default
// idle / movement states. It also turns animation events of the body's clips
// into events on the body's event bus.
#include <array>
#include <limits>
#include <string>
#include <unordered_set>

#include "engine/core/Fresh.h"
#include "engine/core/GameObject.h"

namespace engine {
class Animator;
}

namespace packages::controller {

class RigidbodyCharacterController;

class AnimatorMonitor : public engine::Behaviour {
 public:
  // After the controller's Update.
  static constexpr int ExecutionOrder = 10;

  static constexpr int BaseLayerIndex = 0;
  static constexpr int UpperLayerIndex = 1;
  static constexpr int AdditiveLayerIndex = 2;

  AnimatorMonitor() = default;

  // Default states and parameter names of the body's animator controller.
  std::string m_IdleState = "Idle";
  std::string m_MovementState = "Movement";
  std::string m_AdditiveDefaultState = "Empty";
  std::string m_HorizontalInputName = "HorizontalMovement";
  std::string m_ForwardInputName = "ForwardMovement";
  std::string m_YawName = "Yaw";
  std::string m_MovingName = "Moving";
  std::string m_IntDataName = "AbilityIndex";
  // Cross-fade into the default states.
  float m_DefaultTransitionDuration = 0.2f;
  // Smoothing of the movement inputs (seconds).
  float m_InputDampTime = 0.1f;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Picks and cross-fades the state of every layer. The base layer is replayed
  // even when it already plays the picked state when `forceBaseLayer` is set.
  void DetermineStates() { DetermineStates(false); }
  void DetermineStates(bool forceBaseLayer);
  // Jumps every layer to its default state.
  void PlayDefaultStates();

  void SetHorizontalInputValue(float value);
  void SetForwardInputValue(float value);
  void SetYawValue(float value);
  // The ability int parameter.
  void SetIntDataValue(int value);
  int GetIntDataValue() const;

  // The state last picked for a layer ("" before the first pick).
  std::string destinationState(int layer) const;

  // Animation events of the body's clips, raised on the body's event bus.
  void OnAnimatorStartFly();
  void OnAnimatorItemUnequipped();
  void OnAnimatorItemEquipped();
  void OnAnimatorDamageVisualizationComplete();
  // Any other event: the clip names the bus event as the argument.
  void ExecuteEvent(std::string eventName);

  static void RegisterMethods(engine::MethodTable& m);

  engine::Animator* animator() const;

 private:
  void CacheReferences();
  bool HasParameter(const std::string& name) const;
  void DetermineState(int layer, bool replay);
  std::string DefaultState(int layer) const;
  engine::GameObject* body() const;

  engine::detail::Fresh<engine::Handle<engine::Animator>> m_Animator;
  engine::detail::Fresh<engine::Handle<RigidbodyCharacterController>> m_Controller;
  engine::detail::Fresh<std::array<std::string, 3>> m_Picked;
  engine::detail::Fresh<std::array<bool, 3>> m_PickedByAbility;
  engine::detail::Fresh<bool> m_WasMoving = false;
  engine::detail::Fresh<float> m_LastYaw = 0.0f;
  // m_LastYaw is from before the animator was last off: no turn to read.
  engine::detail::Fresh<bool> m_LastYawStale = false;
  // The body's yaw of the last rotation it was worked out for.
  float YawOf(const engine::Quaternion& rotation);
  engine::detail::Fresh<engine::Quaternion> m_YawRotation =
      engine::Quaternion{std::numeric_limits<float>::quiet_NaN(), 0, 0, 0};
  engine::detail::Fresh<float> m_Yaw = 0.0f;
  engine::detail::Fresh<int> m_Determining = 0;
  engine::detail::Fresh<bool> m_DetermineAgain = false;
  engine::detail::Fresh<bool> m_ForceBaseAgain = false;
};

}  // namespace packages::controller
