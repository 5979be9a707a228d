#pragma once
// The choice manager: enabled while a choice list it must resolve is open; it
// carries out what the chosen option means for the list's kind, once.
#include <string>
#include <vector>

#include "engine/core/Instance.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"

namespace game {

class SentakuManager : public engine::Behaviour {
 public:
  // After the town manager, which closes an answered list first.
  static constexpr int ExecutionOrder = 20;

  enum class Sentaku : int {
    None = 0,
    CarPartTimeJob = 1,
    Talk1 = 2,
    SpeedUpDown = 3,
    NekogamiFukkatu = 4,
    VelourOstrinScrubCollect = 5,
  };

  static inline engine::Handle<SentakuManager> Instance;
  // Asks the video network for a rewarded video (the advertising manager).
  static inline engine::Hook<void(float)> PlayMovieReward{"SentakuManager.PlayMovieReward"};

  Sentaku sentaku = Sentaku::None;
  engine::Handle<engine::GameObject> EventChara;
  engine::Handle<engine::GameObject> EventObj;

  void Awake() override { engine::ClaimInstance(this, Instance); }
  void Update() override;

  void ShowSentaku(Sentaku sentakuType, const std::string& title, const std::vector<std::string>& sentakusi,
                   engine::GameObject* gobj);
  void SentakuClose();
  void RespawnAllInvoke();
  void EventNoticeVelourInvoke();

  static void RegisterMethods(engine::MethodTable& m);

 private:
  // False (with a log line) when the list's kind needs a character and has none.
  bool Resolve(int c);
  void Say(const std::string& key);
};

}  // namespace game
