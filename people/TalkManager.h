#pragma once
// The talk menu of one character: the nine commands the player can give the
// character in front of her, and the lines she can say to it.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {
class Text;
}

namespace game {

class CharacterStatus;

class TalkManager : public engine::Behaviour {
 public:
  // After the town manager, which closes an answered menu first: a command whose
  // answer stays positive then runs once per press.
  static constexpr int ExecutionOrder = 20;

  enum class Command : int {
    Hello = 1,
    Comeon = 2,
    Give = 3,
    Apologize = 4,
    Wait = 5,
    Talk = 6,
    Kiss = 7,
    Status = 8,
    Other = 9,
  };
  // The command's name (also its button's object name); "" outside 1..9.
  static const char* CommandName(int command);

  static inline engine::Handle<TalkManager> Instance;

  engine::Handle<CharacterStatus> m_CharacterStatus;
  engine::Handle<engine::GameObject> g_chara;
  engine::Handle<CharacterStatus> g_Status;
  engine::Handle<engine::GameObject> OtherButton;
  engine::Handle<engine::Text> OtherText;
  bool NextSentaku = false;
  // The offered lines as shown; option n is entry n - 1.
  std::vector<std::string> TalkList;
  std::vector<std::string> TalkCompliment;
  std::vector<std::string> TalkComplimentReply;
  std::vector<std::string> TalkBelittle;
  std::vector<std::string> TalkBelittleReply;
  std::vector<std::string> TalkGivemeMoney;
  std::vector<std::string> TalkGivemeMoneyReply;
  std::vector<std::string> TalkConfess;
  std::vector<std::string> TalkConfessReply;
  // The keys of TalkList, in the same order: a chosen line is known by its key,
  // so two keys that read the same once translated are never mistaken.
  std::vector<std::string> TalkListKeys;
  // What the talk partner last answered, as shown (for the runner's dump).
  std::string LastReply;

  TalkManager();

  void Awake() override;
  void Update() override;

  void SetOther(const std::string& str);
  void HideOther();
  void OnAllowGameplayInputTPC();
  void SentakuClose();
  std::string ChatRandomKidding();
  void GiveAnime(CharacterStatus* m_CharaStatus, CharacterStatus* g_CharaStatus);

  // Builds the five lines and opens them as a choice list about the partner.
  void Talk();
  // The partner's answer to option c of the lines (1 = the first line).
  void TalkAnswer(CharacterStatus& player, CharacterStatus& target, int c);

  // What a paying partner gives: its money (100 when it has none) split by
  // mood + liking, in 32-bit integer steps.
  static int GivemeMoneyAmount(int money, int mood, int like);
  // How far the kissed partner stands back from the player.
  static float KissDistance(int targetSex, int playerSex);

  static void RegisterMethods(engine::MethodTable& m);

 private:
  void RunCommand(int command);
  void Hello(int like);
  void Comeon(int like);
  void Apologize(int like);
  void Wait(int like);
  void Kiss(int like);
  void Other();
  void Greeting();
  void KissStart();
  void SuspendPlayerInput(float seconds);
  // The partner says the key (translated as a chat line) within `distance` metres.
  void Say(CharacterStatus* who, const std::string& key, float distance);
  void LookAtIKOn(CharacterStatus* who);
};

}  // namespace game
