#pragma once
// The "use this" action at a spot: eat, drink, work at a PC, play the piano,
// lift a dumbbell, read, squat, lie in bed. A spot (a seat or bed with an
// action kind, or a food or action volume) sets the kind; the player starts it
// with Action, NPC code directly. Training kinds raise a stat and tire the body
// after repeated use within a day.
#include <string>

#include "packages/controller/Ability.h"

namespace engine {
class Text;
}

namespace game {

class CharacterStatus;
class GenericAnime;

class GenericAction : public packages::controller::Ability {
 public:
  enum class Type : int {
    None = 0, PC = 1, Eat = 2, Drink = 3, Write = 4, EatSushi = 5, Piano02 = 6, Sleep = 7, Danberu = 8,
    ReadBook = 9, EatHand = 10, EatKnifeFork = 11, EatFork = 12, EatSpoon = 13, EatHasi = 14, DrinkCup = 15,
    Squat = 16,
  };
  static constexpr int kTypeCount = 17;
  // Script and log name of a kind ("eat", "dumbbell" ...); "" for None.
  static std::string TypeName(Type t);
  // The hint key of a kind ("Action:Eat" ...); "" where the kind has none.
  static std::string HintKey(Type t);

  GenericAction();

  Type type = Type::None;
  bool StopOnSitEnd = false;
  std::string m_BaseStateName, m_UpperBodyStateName;
  bool m_CanHaveItemEquipped = true, m_CanInteractItem = true, m_UseLowerBodyIK = true, m_UseUpperBodyIK = true;
  float m_ColliderHeightAdjustment = 0.0f;
  engine::Handle<engine::Text> m_text;
  engine::Handle<GenericAnime> m_GenericAnime;
  engine::Handle<engine::GameObject> DisableObject;
  bool ObjectDeleteOnEnd = false;
  bool Sit = false;
  bool StopOnMove = false;
  int LifeArmCnt = 5, LifeLegCnt = 5, LifeInteliCnt = 5;
  engine::Handle<CharacterStatus> m_CharacterStatus;

  static constexpr const char* kPianoLoop = "Piano_NekoFunjatta";

  void Awake() override;
  bool IsConcurrentAbility() override { return true; }
  void ChangeIndicator(bool show) override;
  bool CanStartAbility() override;
  void AbilityStarted() override;
  std::string GetDestinationState(int layer) override;
  void AbilityStopped() override;
  bool Move() override;
  bool CanHaveItemEquipped() override { return false; }
  bool CanInteractItem() override { return m_CanInteractItem; }
  bool CanUseIK(int layer) override;
  float GetColliderHeightAdjustment() override { return m_ColliderHeightAdjustment; }

  void StopGenericAction() { StopAbility(); }
  void ResetTired() { LifeArmCnt = LifeLegCnt = LifeInteliCnt = 5; }
  void ChatTired();

  // One training use: count `c`, health h; returns the stat gain (0 or more)
  // and sets `newHealth` when the use costs health (else leaves it).
  static int TrainingStep(int& c, float h, float& newHealth, bool& tired);

 private:
  void CacheParts();
  void Train(int& count, void (CharacterStatus::*add)(float, bool));
  // Sets the state names of the kind; Write and EatHasi keep the old ones.
  void SetStates();
};

}  // namespace game
