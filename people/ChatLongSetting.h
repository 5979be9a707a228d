#pragma once
// The special character's own answer to the Talk press (its object name holds
// "Velour"): the long speech, the collection-quest offer or the reward.
#include <string>

#include "engine/Engine.h"

namespace game {

class ChatLongSetting : public engine::Behaviour {
 public:
  static constexpr int Reward = 10000;
  static constexpr const char* FoundName = "Velour Ostrin";
  static constexpr const char* FoundSpeech = "You found me!I'm Velour Ostrin.";

  // True when the press was handled here and the talk menu stays closed.
  bool Chat();
  static bool IsSpecialCharacter(const std::string& objectName) {
    return objectName.find("Velour") != std::string::npos;
  }
};

}  // namespace game
