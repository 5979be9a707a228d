#pragma once
// Tyre marks, smoke and squeal where the wheels slide.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace packages::vehicle {

class VehicleController;

class VehicleTireEffects : public engine::Behaviour {
 public:
  struct Mark {
    engine::Vector3 point;
    int wheel = 0;
  };

  float slipThreshold = 3;    // m/s of sliding at a tyre that marks and smokes
  int maxMarks = 256;          // oldest marks go first
  engine::Handle<engine::ParticleSystem> tireSmoke;  // may be empty
  engine::Handle<engine::AudioSource> skidSound;     // may be empty

  // Per frame while the controller is enabled and not paused.
  void Update() override;
  void OnDisable() override;
  // Marks, smoke and squeal for this frame.
  virtual void UpdateTireMarksAndSmoke();

  // The wheels (controller order) sliding past the threshold in the last update.
  const std::vector<bool>& skidding() const { return skidding_.value; }
  bool anySkidding() const;
  const std::vector<Mark>& marks() const { return marks_.value; }
  void ClearMarks() { marks_.value.clear(); }

 protected:
  VehicleController* controller() const;

 private:
  void StopEffects();
  engine::detail::Fresh<std::vector<bool>> skidding_;
  engine::detail::Fresh<std::vector<Mark>> marks_;
};

}  // namespace packages::vehicle
