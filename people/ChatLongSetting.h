#pragma once
// The special character's own answer to the Talk press (its object name holds
// "Velour"): the long speech, the collection-quest offer or the reward.
#include <string>

#include "engine/core/GameObject.h"

namespace game {

class SitObject;

class ChatLongSetting : public engine::Behaviour {
 public:
  static constexpr int Reward = 10000;
  static constexpr const char* FoundName = "Velour Ostrin";
  static constexpr const char* FoundSpeech = "You found me!I'm Velour Ostrin.";

  // True when the press was handled here and the talk menu stays closed.
  bool Chat();
  // Back to the computer after the reward: a sitting character stands up and,
  // 0.1 s later, sits down again working at it.
  void GenericAnimePCInvoke();
  void GenericAnimeSitInvoke();
  static void RegisterMethods(engine::MethodTable& m) {
    m.Add("GenericAnimePCInvoke", &ChatLongSetting::GenericAnimePCInvoke);
    m.Add("GenericAnimeSitInvoke", &ChatLongSetting::GenericAnimeSitInvoke);
  }

 private:
  engine::Handle<SitObject> seat_;  // the seat it stood up from, to sit on again
  static bool IsSpecialCharacter(const std::string& objectName) {
    return objectName.find("Velour") != std::string::npos;
  }
};

}  // namespace game
