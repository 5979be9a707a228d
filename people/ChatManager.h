#pragma once
// The greetings school characters give a cat or a child player body.
#include <array>
#include <string>

#include "characters/CharacterStatus.h"
#include "engine/core/GameObject.h"

namespace game {

class ChatManager : public engine::Behaviour {
 public:
  enum class Target { None, Boy, Girl, Child, Cat, Teacher, Enemy, Monster };
  using Grid = std::array<std::array<std::string, 5>, 7>;

  static engine::Handle<ChatManager> Instance;

  Grid str_Aisatu;
  Grid str_CatSee;
  Grid str_ChildSee;

  ChatManager();
  void Awake() override;
  void OnDestroy() override;

  // Greeting keys for a cat or a child body; only `Sex` (of the greeting
  // character) chooses the line.
  std::string GetAisatuCat(int Sex, CharacterStatus::Personality personality, int Mood, int Like) const;
  std::string GetAisatuChild(int Sex, CharacterStatus::Personality personality, int Mood, int Like) const;
};

}  // namespace game
