#pragma once
// The talk menu of one character; here the ninth ("other") command button.
#include <string>

#include "engine/Engine.h"

namespace engine {
class Text;
}

namespace game {

class CharacterStatus;

class TalkManager : public engine::Behaviour {
 public:
  static inline engine::Handle<TalkManager> Instance;

  engine::Handle<CharacterStatus> m_CharacterStatus;
  engine::Handle<engine::GameObject> g_chara;
  engine::Handle<CharacterStatus> g_Status;
  engine::Handle<engine::GameObject> OtherButton;
  engine::Handle<engine::Text> OtherText;
  bool NextSentaku = false;

  void Awake() override;

  void SetOther(const std::string& str);
  void HideOther();
};

}  // namespace game
