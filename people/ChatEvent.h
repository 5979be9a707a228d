#pragma once
// The speech component of every speaking character: its lines are localisation
// keys shown in the town manager's shared speech bubbles.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "packages/controller/DamageVisualization.h"

namespace packages::ik {
class LookAtIK;
}

namespace game {

class CharacterStatus;
class CharacterAI;
class ChatChange;
class ShopEnterTrigger;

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
  engine::Handle<ChatChange> m_ChatChange;
  // The order list's answer (the sushi shop's handlers), and what runs when the
  // player leaves the shop; scene-bound, empty when the scene binds none.
  std::function<void(int)> m_EventSentaku;
  std::function<void()> m_EventExitShop;
  // The shop's entrance zones; a clerk with an inner one notices the player leaving or entering.
  engine::Handle<ShopEnterTrigger> ShopEnterINPoint, ShopEnterOUTPoint;

  // Radius of the greeting area around a body that greets passers-by.
  static constexpr float AisatuRadius = 2.5f;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Shows `str` over this body for 15 s, visible within `distance` metres; the
  // text is shown as given (callers translate it). Empty text shows nothing.
  void Chat(const std::string& str, float distance);
  // The same for `time` seconds, at the anchor ChatTrm when it is set.
  void Chat(const std::string& str, float distance, float time);
  // The same, `yadd` metres above the usual bubble height.
  void Chat(const std::string& str, float distance, float time, float yadd);
  // Turns the head toward the controlled character's head, or lets it go.
  void LookAtPlayer(bool bl);
  // A body entered or left the greeting area.
  void AisatuEnter(engine::Collider* col);
  void AisatuExit(engine::Collider* col);
  // The line when the player sits down nearby (a clerk's; the sushi order list).
  void OnSitNear();
  // Opens this character's own list (title str_SentakuTitie, options
  // str_Sentaku); the answer goes to m_EventSentaku. False without options.
  bool ShowOwnSentaku();
  // Back to the scene-set greeting with every visit flag cleared (a fainted or
  // fled character returning).
  void Reset();
  void DeepCopy(const ChatEvent* ce);
  void OnDamage(engine::GameObject* attacker, float amount, packages::controller::DamageVisualization::DamageType type);
  void OnDie(engine::GameObject* attacker);
  // The character's greeting keys from the town's speech table (by number).
  void ApplySpeech();

  // Small talk: topic `syurui`'s opener (num 0) or reply (num 1), translated.
  static std::string GetChatZatudan(int syurui, int num);
  static int GetChatZatudanMax();
  // Monologue `syurui`, translated.
  static std::string GetChatHitorigoto(int syurui);
  static int GetChatHitorigotoMax();

  // The pain cry index drawn for `count` entries: the last entry is kept out
  // of the draw when there are several.
  static int DamageCryIndex(int count);

 private:
  // Enters and exits of the controlled body, once per frame.
  void AisatuAreaStep();
  engine::Handle<engine::GameObject> aisatuBody_;
  bool aisatuInside_ = false;
};

}  // namespace game
