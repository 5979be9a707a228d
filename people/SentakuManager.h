#pragma once
// The choice manager: enabled while a choice list it must resolve is open.
#include "engine/Engine.h"

namespace game {

class SentakuManager : public engine::Behaviour {
 public:
  enum class Sentaku : int {
    None = 0,
    CarPartTimeJob = 1,
    Talk1 = 2,
    SpeedUpDown = 3,
    NekogamiFukkatu = 4,
    VelourOstrinScrubCollect = 5,
  };

  static inline engine::Handle<SentakuManager> Instance;

  Sentaku sentaku = Sentaku::None;
  engine::Handle<engine::GameObject> EventChara;
  engine::Handle<engine::GameObject> EventObj;

  void Awake() override { Instance = this; }
};

}  // namespace game
