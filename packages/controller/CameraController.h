#pragma once
// The follow camera. It keeps behind the followed character at the current view
// state's offset, looking at the followed point, and pulls in front of walls (a
// sphere is swept from the followed point out to the camera). While the
// character is dead it follows the death anchor and shows the "Death" state when
// there is one. Near the camera the character's renderers fade out (the fade
// transform is the point measured).
//
// Setting the character raises "OnCameraAttachCharacter" (GameObject* character)
// on the camera's object and as a global event.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "packages/controller/CameraState.h"
#include "packages/controller/EventHandler.h"

namespace engine {
class Material;
}

namespace packages::controller {

class CameraController : public engine::Behaviour {
 public:
  static constexpr int ExecutionOrder = 100;

  // With no character assigned at start, follow the body tagged "Player".
  bool m_InitCharacterOnStart = true;
  // Views by name; a "Default" one is made when missing.
  std::vector<CameraState> m_CameraStates;
  std::string m_DefaultState = "Default";
  std::string m_DeathState = "Death";
  std::string m_ZoomState = "Zoom";
  // What the camera keeps clear of.
  int m_CollisionLayers = engine::kDefaultRaycastLayers;
  // The character fades from fully seen at the start distance to gone at the end.
  float m_FadeStartDistance = 0.8f;
  float m_FadeEndDistance = 0.3f;
  // The followed character is dead: follow the death anchor.
  bool m_CharacterDied = false;

  ~CameraController() override;
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

  engine::GameObject* character() const { return m_Character.get(); }
  void SetCharacter(engine::GameObject* character) { InitializeCharacter(character); }
  // Follows the character: its transform as anchor, its head bone as death anchor
  // and its chest bone as fade transform (when it has a humanoid animator).
  void InitializeCharacter(engine::GameObject* character);

  engine::Transform* anchor() const { return m_Anchor.get(); }
  void SetAnchor(engine::Transform* t) { m_Anchor = t; }
  engine::Transform* deathAnchor() const { return m_DeathAnchor.get(); }
  void SetDeathAnchor(engine::Transform* t) { m_DeathAnchor = t; }
  engine::Transform* fadeTransform() const { return m_FadeTransform.get(); }
  void SetFadeTransform(engine::Transform* t);

  // Switches a named view on or off. The latest one switched on shows; switching
  // the default view on drops all others. False (logged) for an unknown name.
  bool ChangeState(const std::string& name, bool on);
  bool IsStateActive(const std::string& name) const;
  const CameraState& currentState() const;
  const CameraState* FindState(const std::string& name) const;

  // The zoomed view (the "Zoom" state), when the camera has one.
  void Zoom(bool on);
  bool isZoomed() const { return m_Zoom; }

  // Turns the view (degrees); the pitch stays within the state's limits.
  void Rotate(float yawDelta, float pitchDelta);
  float yaw() const { return m_Yaw; }
  float pitch() const { return m_Pitch; }
  // Where the view looks, without pitch: for the body's input.
  engine::Quaternion lookYaw() const;

  // Jumps behind the character at once, without smoothing.
  void ImmediatePosition();
  // Ends the fade and stops listening to the character's death and respawn.
  void Deactivate();
  // Every camera controller that has woken and is not destroyed, in waking order.
  static const std::vector<CameraController*>& Awoken() { return s_Awoken; }

 private:
  void RegisterCharacterEvents();
  void DropCharacterEvents();
  void OnCharacterDeath();
  void OnCharacterRespawn();
  engine::Transform* FollowedTransform() const;
  engine::Vector3 FollowedPoint() const;
  void Place(bool immediate);
  // How far from `from` along `dir` the camera can go, up to `distance`.
  float ClearDistance(const engine::Vector3& from, const engine::Vector3& dir, float distance, float radius) const;
  void UpdateFade();
  void SetFade(float alpha);
  void EndFade();

  static inline std::vector<CameraController*> s_Awoken;
  engine::Handle<engine::GameObject> m_Character;
  engine::Handle<engine::Transform> m_Anchor;
  engine::Handle<engine::Transform> m_DeathAnchor;
  engine::Handle<engine::Transform> m_FadeTransform;
  std::vector<std::string> m_ActiveStates;  // latest last
  bool m_Zoom = false;
  float m_Yaw = 0.0f;
  float m_Pitch = 10.0f;
  engine::Vector3 m_Pivot;
  bool m_PivotValid = false;

  struct FadedMaterial {
    std::weak_ptr<engine::Material> material;
    float alpha;
  };
  struct Runtime {
    EventHandler::Token deathToken = 0;
    EventHandler::Token respawnToken = 0;
    std::vector<FadedMaterial> faded;
    float fade = 1.0f;
  };
  engine::detail::Fresh<Runtime> m_Runtime;
};

}  // namespace packages::controller
