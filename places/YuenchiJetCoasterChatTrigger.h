#pragma once
// A point along a park ride where its riders cheer.
#include <string>

#include "engine/core/Component.h"

namespace game {

class CharacterStatus;

class YuenchiJetCoasterChatTrigger : public engine::Behaviour {
 public:
  enum class Type : int { JetCoaster = 0, CoffeeCup = 1, Balloon = 2, FreeFall = 3, SwanBoat = 4 };
  static constexpr float ChatDistance = 5.0f;
  static constexpr const char* ScreamVoice = "hito_ge_himei01_Short_m";

  int Snum = 0;
  Type mType = Type::JetCoaster;

  // What a rider of `sex` (0 boy, 1 girl, other neither) does at a point.
  struct Cheer {
    std::string line;  // key of the chat, empty for none
    bool voice = false;
    bool smile = false;
    bool mouthOpen = false;
    bool faceNeutral = false;
    bool lookAtOff = false;
    int mood = 0;
  };
  static Cheer CheerFor(Type type, int snum, int sex);

  void OnTriggerEnter(engine::Collider* other) override;

 private:
  void Speak(engine::GameObject* speaker) const;
};

}  // namespace game
