#pragma once
// Replaces a character's greeting by the time of day, or for a child or cat
// player body.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace game {

class ChatEvent;

class ChatChange : public engine::Behaviour {
 public:
  bool ForCatAtSchool = false;
  bool ForChildAtSchool = false;
  bool ForCat = false;
  bool ForChild = false;
  bool ForTime = false;
  // Game-clock seconds, ascending, each with its greeting key.
  std::vector<float> ChangeTime;
  std::vector<std::string> strChangeTimeAisatu;
  std::string strAisatuForCat;
  std::string strAisatuForChild;
  engine::Handle<ChatEvent> m_ChatEvent;

  void Awake() override;
  // The replacement greeting key for the body of `col`, or nothing.
  std::optional<std::string> CheckChange(engine::Collider* col) const;
  // The same for a body named `bodyName` at game time `gameTime`.
  std::optional<std::string> CheckChange(const std::string& bodyName, float gameTime) const;
};

}  // namespace game
