#pragma once
// The three classroom blackboards: their writing groups, and the six anchors a
// teacher's writing is put at while it walks along a board.
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"

namespace game {

class SchoolItagakiManager : public engine::Behaviour {
 public:
  static constexpr int kAnchors = 6;
  static inline engine::Handle<SchoolItagakiManager> Instance;

  engine::Handle<engine::GameObject> Itagaki_Sugaku, Itagaki_Eigo, Itagaki_Kokugo;
  std::array<engine::Handle<engine::Transform>, kAnchors> ItagakiPos;

  void Awake() override { engine::ClaimInstance(this, Instance); }
  void OnDestroy() override {
    if (Instance.get() == this) Instance.reset();
  }

  // Hide every shown writing (objects with a mesh renderer) of one board.
  void ResetKokugo();
  void ResetEigo();
  void ResetSugaku();
  // English, then math, then Japanese.
  void ResetAll();

 private:
  static void HideWriting(engine::GameObject* group);
};

}  // namespace game
