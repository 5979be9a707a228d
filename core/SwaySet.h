#pragma once
// What the hair-physics option asks of a body's own sway manager.
namespace game {

class SwaySet {
 public:
  virtual ~SwaySet() = default;
  // True while every bone of the set still exists.
  virtual bool CheckDisable() const = 0;
  // Every bone back to its rest rotation, then the set stops.
  virtual void StopYure() = 0;
};

}  // namespace game
