#pragma once
// The sushi chef's order: the player pays, the camera turns to the counter,
// the chef prepares and serves the course (or the prank dish) and the seat's
// eating action is armed with its kind.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace game {

class ChatEvent;
class CharacterStatus;
class SusiEatTrigger;

class EventSusiya : public engine::Behaviour {
 public:
  // Answers of the chef's order list.
  static constexpr int Tokujou = 1, Jou = 2, Nami = 3, Prank = 4;
  static constexpr int PrankPriceMin = 500, PrankPriceMax = 1500;
  // Price of an answer; the prank's is drawn.
  static int Price(int answer);

  engine::Handle<ChatEvent> m_ChatEvent;
  engine::Handle<CharacterStatus> m_CharacterStatus;
  // Entry 0 is the serving spot, which carries the seat's eating volume.
  std::vector<engine::Handle<engine::Transform>> SusiPosition;
  engine::Handle<engine::GameObject> SusiSetAll, SusiSet_Susigeta, SusiSet_Susi, SusiSet_TokuJou, SusiSet_Jou,
      SusiSet_Nami, SusiSet_SakanaHone, SusiSet_WasabiGunkan, SusiSet_WasabiYama;
  bool isEventSusiSet = false;
  int isEventSentaku = 0;
  float EventFrame = 0;
  int frame = 0;
  std::string str;
  int rnd = 0;
  engine::Handle<SusiEatTrigger> m_SusiEatTrigger;
  int value = 0;

  void Start() override;
  void Update() override;
  // The order list's answer.
  void EventSusiSet(int answer);
  void SentakuClose();
  // The player passed the entrance: the served sets are cleared away.
  void EventExitShop();

 private:
  void Pay();
  void Serve();
};

}  // namespace game
