#pragma once
// The teddy show of the amusement park: walking in darkens the park and plays the
// show's music; the show runs three beats under the spotlight, and beating every
// teddy clears its trophy.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/Instance.h"
#include "engine/core/Methods.h"
#include "packages/controller/EventHandler.h"

namespace packages::controller {
class Health;
}

namespace game {

class Event_TeddyShowBegin : public engine::Behaviour {
 public:
  static inline engine::Handle<Event_TeddyShowBegin> Instance;
  static constexpr float BeatSeconds = 1.5f;

  bool isShowBegin = false;
  int TeddySu = 3;
  bool TeddyBegin = false;
  // Shown since the town was loaded.
  bool TeddyShowed = false;
  int TeddySuCnt = 0;
  float TeddyVisibleFrame = 0;
  bool Clear = false;
  std::vector<engine::Handle<packages::controller::Health>> m_EnemyHealth;

  static void RegisterMethods(engine::MethodTable& m) {
    m.Add("ShowStart", &Event_TeddyShowBegin::ShowStart);
    m.Add("SpotLightVisible", &Event_TeddyShowBegin::SpotLightVisible);
    m.Add("SpotLightUnVisible", &Event_TeddyShowBegin::SpotLightUnVisible);
    m.Add("ClearTeddys", &Event_TeddyShowBegin::ClearTeddys);
    m.Add("TeddyBDuplicate", &Event_TeddyShowBegin::TeddyBDuplicate);
    m.Add("TeddyPDuplicate", &Event_TeddyShowBegin::TeddyPDuplicate);
  }

  void Awake() override { engine::ClaimInstance(this, Instance); }
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;

  void ShowStart();
  void SpotLightVisible();
  void SpotLightUnVisible();
  void CheckGameClear();
  void ClearTeddys() {}
  void TeddyBDuplicate() {}
  void TeddyPDuplicate() {}
};

// On each teddy: its death asks the show whether every teddy is down.
class Event_TeddyDieNotice : public engine::Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnDeath();

 private:
  engine::detail::Fresh<packages::controller::EventHandler::Token> token_;
};

}  // namespace game
