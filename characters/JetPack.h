#pragma once
// The jet pack on a player body's back: a case that unfolds by its first blend
// shape (JetPackOpenClose), a flame that burns weakly while hovering and
// strongly while moving (JetPackFire), and JetPackFlight, which follows the
// body's flight and drives both.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "packages/tween/Sequence.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace game {

class JetPackFire;

class JetPackOpenClose : public engine::Behaviour {
 public:
  engine::Handle<JetPackFire> m_JetPackFire;  // lit once fully open
  engine::Handle<engine::SkinnedMeshRenderer> m_skin;
  bool Open = false, Close = false;
  float value = 0;  // blend-shape weight, 0..100

  void Start() override;
  void FixedUpdate() override;
  void OpenStart();
  void CloseStart();
  void Reset();
};

class JetPackFire : public engine::Behaviour {
 public:
  enum class JetType { Jet1 = 0, Foot = 1 };
  static constexpr int state_OFF = 0, state_ON = 1, state_Weak = 2, state_Strong = 3;

  engine::Handle<JetPackOpenClose> m_JetPack;
  JetType jetType = JetType::Jet1;
  engine::Handle<engine::GameObject> jetL, jetR;
  bool BothJetAnime = false;
  engine::Vector3 m_JetFirePosition, jetLpos, jetRpos;
  int state = state_OFF;
  packages::tween::Sequence seq;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void AnimeStart();
  void AnimeWeekLoop();
  void AnimeStrongLoop();
  void AnimeStop();
  void JetFireDissapear();

 private:
  // The flames animated: both side flames, or the effect itself.
  bool Sides() const { return BothJetAnime || jetType != JetType::Jet1; }
  void NewSequence();
};

// On the pack or its body. Follows the body's flight ability: lights the pack when flight starts, picks
// the weak or strong flame from each physics step's movement, puts it out when
// flight stops, and reopens a case that folded away mid-flight.
class JetPackFlight : public engine::Behaviour {
 public:
  engine::Handle<JetPackFire> m_JetPackFire;
  engine::Handle<JetPackOpenClose> m_JetPack;

  void SetJetPack(JetPackFire* fire, JetPackOpenClose* pack);
  void FixedUpdate() override;
  static void RegisterMethods(engine::MethodTable& m);

  // The zoom button leaves toggle mode as flight starts and returns to it shortly after.
  static constexpr float kZoomToggleDelay = 0.1f;
  static constexpr const char* kHintKey = "JUMPボタン長押し：上昇する";

  // One physics step of flight state and displacement.
  void Observe(bool flying, const engine::Vector3& moved);

 private:
  // The HUD and the brain as flight starts or stops.
  void FlightStarted(engine::GameObject* body);
  void FlightStopped(engine::GameObject* body);
  void ToggleAutoOFfInvoke();

  // The body the hint was shown for: each body built anew shows it once.
  engine::Handle<engine::GameObject> m_FliedBody;
  engine::Handle<engine::GameObject> m_Body;
  bool m_WasFlying = false;
  engine::Vector3 m_LastPosition;
};

}  // namespace game
