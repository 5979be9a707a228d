#pragma once
// The tea cups' platforms, one component per level (the turning floor, the
// saucers, the cups): whoever touches a level rides with that level's parent,
// the highest level it touches winning. The body slots and their per-level
// counters are shared by every platform of the park; a reset surface (at the
// ride's exit) empties a body's slot and lets it go.
#include <array>
#include <functional>

#include "engine/core/Component.h"

namespace game {

class CupDodaiColls : public engine::Behaviour {
 public:
  static constexpr int SlotMax = 10;
  static constexpr int StageMax = 10;

  engine::Handle<engine::Transform> m_parent;
  int Stage = 0;  // 0..9
  // [body slot][level]: contacts of that body with platforms of that level.
  static std::array<std::array<int, StageMax>, SlotMax> Hits;
  static std::array<engine::Handle<engine::GameObject>, SlotMax> hitChara;
  // [body slot][level]: the parent of the platform of that level it touched last,
  // so a body stepping off a cup onto the floor goes on with the floor.
  static std::array<std::array<engine::Handle<engine::Transform>, StageMax>, SlotMax> s_LevelParent;
  // Told after this platform took a body on or let one go.
  std::function<void()> m_Changed;

  void Start() override;
  void OnCollisionEnter(const engine::Collision& col) override;
  void OnCollisionExit(const engine::Collision& col) override;

  // The body's slot; with `bl` a body without one takes the first free slot.
  // -1 when it has none (all ten held by others, or `bl` clear).
  static int CheckChara(const engine::Collision& col, bool bl);
  static int CheckChara(engine::GameObject* body, bool bl);
  // Empties the body's slot and lets it go, its rigid body dynamic again.
  static void Reset(const engine::Collision& col);
  static void Reset(engine::GameObject* body);

 private:
  static bool Rider(const engine::GameObject* body);
  // True when the slot touches a level above `stage`.
  static bool Higher(int slot, int stage);
  void Leave(engine::GameObject* body);
  int Level() const;
};

// A surface that releases the tea cups' riders who touch it.
class CupDodaiColReset : public engine::Behaviour {
 public:
  void OnCollisionEnter(const engine::Collision& col) override { CupDodaiColls::Reset(col); }
};

}  // namespace game
