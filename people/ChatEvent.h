#pragma once
// The speech component of every speaking character: its lines are localisation
// keys shown in the town manager's shared speech bubbles.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "packages/controller/DamageVisualization.h"

namespace packages::ik {
class LookAtIK;
}

namespace game {

class CharacterStatus;
class CharacterAI;

class ChatEvent : public engine::Behaviour {
 public:
  // A line stays this long in its bubble.
  static constexpr float ChatShowTime = 15.0f;

  std::string str_Aisatu;
  std::string str_AisatuBU;
  std::string str_Thankyou;
  std::string str_SitNearTalk;
  std::string str_NGPlaceNear;
  std::string str_HatePlayer = "Get away!";
  std::vector<std::string> str_Damage{"AUGH!", "Ouch!!", "Gak!!", "Stop it!", "What the hell!?"};
  std::vector<std::string> str_DamageHot{"ほあちゃっ！", "あちゃっあちゃっ！！", "ふひっ、燃えてるぅ！"};
  std::vector<std::string> str_Attack;
  std::vector<std::string> str_Die{"Ahhhhhhhh!"};
  std::vector<std::string> str_Info{""};
  std::string str_SentakuTitie;
  std::vector<std::string> str_Sentaku;
  bool Like1OverAisatu = false;
  bool ForCatAtSchool = false;
  bool ForChildAtSchool = false;
  bool ForCat = false;
  bool ForChild = false;
  bool ForTime = false;
  bool ShopMember = false;
  bool ComeNearTalk = false;
  bool SitNearTalk = false;
  bool SitNearOrder = false;
  bool isCharacterSitSaw = false;
  bool isWaitSentaku = false;
  bool isDamaged = false;
  bool isDied = false;
  bool isSaw = false;
  bool isOrdered = false;
  bool AllowAddOrder = false;
  float ChatOffsetY = 0.22f;
  float distance = 4.0f;
  float AisatuWait = 0.0f;
  // Label key of the talk menu's extra command; empty hides it.
  std::string TalkOther;
  // Optional bubble anchor.
  engine::Handle<engine::Transform> ChatTrm;

  engine::Handle<CharacterStatus> m_CharacterStatus;
  engine::Handle<packages::ik::LookAtIK> m_LookAtIK;
  engine::Handle<CharacterAI> m_CharacterAI;

  void Awake() override;

  // Shows `str` over this body for 15 s, visible within `distance` metres.
  void Chat(const std::string& str, float distance);
  // The same for `time` seconds.
  void Chat(const std::string& str, float distance, float time);
  void DeepCopy(const ChatEvent* ce);
  void OnDamage(engine::GameObject* attacker, float amount, packages::controller::DamageVisualization::DamageType type);
  void OnDie(engine::GameObject* attacker);
};

}  // namespace game
