#pragma once
// A car's tyre effects with its lamps and siren: the brake and tail lamps
// follow the brake, the siren lights one lamp at a time, and the car's body
// type. Unseen cars skip all of it and keep their lamps as they were.
#include <vector>

#include "engine/core/GameObject.h"
#include "packages/vehicle/VehicleTireEffects.h"

namespace engine {
class AudioSource;
class MeshRenderer;
}  // namespace engine

namespace game {

class IsRendered;

class VehicleTireEffects : public packages::vehicle::VehicleTireEffects {
 public:
  enum class SeatType : int { Compact = 0, Sports = 1, Keitora = 2, Miniban = 3, Sedan = 4 };
  // Sky stages above this are night (19:00 to 04:00): the head lamp stays on.
  static constexpr int kNightSkyStage = 4;

  engine::Handle<engine::GameObject> BrakeLamp;
  engine::Handle<engine::GameObject> TailLamp;
  bool m_prevBrakes = false;
  engine::Handle<engine::GameObject> HeadLamp;
  // The siren's lamps in cycling order and their renderers.
  std::vector<engine::Handle<engine::GameObject>> SirenLamp;
  std::vector<engine::Handle<engine::MeshRenderer>> sirenMeshRender;
  int SirenLength = 0;
  bool Siren = false;
  float SirenWait = 0.2f;
  float SirenCnt = 0.0f;
  int SirenAnime = 0;
  // Cars without a siren sound have a horn.
  engine::Handle<engine::AudioSource> SirenSound;
  engine::Handle<IsRendered> m_IsRender;
  SeatType seatType = SeatType::Compact;

  void Start() override;
  void Update() override;

  // The siren button.
  void SireONOFF();
  void SirenOFF();
  bool OnScreen() const;
};

}  // namespace game
