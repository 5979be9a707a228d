#pragma once
// The park's hot-air balloon: bodies stepping into its basket ride along; once
// somebody is aboard it flies its route with the burner lit, then waits again.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Methods.h"

namespace game {

class YuenchiKikyuMove : public engine::Behaviour {
 public:
  static constexpr int SlotMax = 10;
  static constexpr float StartDelay = 1.5f;

  engine::Handle<engine::Transform> m_parent;
  std::vector<engine::Handle<engine::Transform>> MovePoints;
  std::array<int, SlotMax> Hits{};
  std::array<engine::Handle<engine::GameObject>, SlotMax> hitChara;
  int pnum = -1;
  float speed = 1;
  int skipf = 10;
  int scnt = 0;
  engine::Handle<engine::Transform> FireTrm;
  // The burner's flame copied under FireTrm for a flight.
  engine::Handle<engine::GameObject> Fire;
  engine::Handle<engine::GameObject> pobj;

  static void RegisterMethods(engine::MethodTable& m) {
    m.Add("MoveStartInvoke", &YuenchiKikyuMove::MoveStartInvoke);
    m.Add("MoveStart", &YuenchiKikyuMove::MoveStart);
  }

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  // The body's slot; with `bl` a body without one takes the first free slot.
  // -1 when it has none (all ten taken by others, or `bl` clear).
  int CheckChara(engine::Collider* col, bool bl);
  int CheckChara(engine::GameObject* body, bool bl);
  // A body taking (true) or leaving (false) one of the basket's seats counts as
  // being in the basket: a body out of sight has no collider for the volume to see.
  void SeatRider(engine::GameObject* body, bool seated);
  void MoveStartInvoke() { MoveStart(); }
  void MoveStart();
  bool Flying() const { return pnum >= 0 && enabled(); }

 private:
  static bool Rider(const engine::Collider* col);
  void Board(engine::GameObject* body, bool parent);
  void Leave(engine::GameObject* body);
};

}  // namespace game
