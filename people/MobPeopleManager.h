#pragma once
// Moves the town's crowd to the district the player is in: each member has a
// template brain per district and is re-seated on it one member every 0.05 s.
#include <vector>

#include "engine/core/GameObject.h"

namespace game {

class CharacterAI;

class MobPeopleManager : public engine::Behaviour {
 public:
  static constexpr float CheckInterval = 0.05f;

  static inline engine::Handle<MobPeopleManager> Instance;

  std::vector<engine::Handle<engine::GameObject>> Mobs;
  std::vector<engine::Handle<CharacterAI>> AI_Yuhodo;
  std::vector<engine::Handle<CharacterAI>> AI_Jutaku;
  std::vector<engine::Handle<CharacterAI>> AI_Yuenchi;
  // Area (a SystemManager::PlaceID value) each member was last seated for.
  std::vector<int> mArea;
  int i = 0;
  int cmax = 0;

  void Awake() override;
  void Start() override;

  // Starts a pass: one member now, the next 0.05 s later and so on to the end
  // of the crowd. A call while a pass runs leaves it to run on alone.
  void Check();

  // The scheduled steps of a pass run under the name "Check".
  static void RegisterMethods(engine::MethodTable& m) { m.Add("Check", &MobPeopleManager::Step); }

 private:
  void Step();
};

}  // namespace game
