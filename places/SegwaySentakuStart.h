#pragma once
// On the classmate who offers the segway obstacle course: the answer of her
// offer list (her speech component's choice event) starts the course or closes
// the offer.
#include "engine/core/Component.h"

namespace game {

class SegwaySentakuStart : public engine::Behaviour {
 public:
  // The offer list's answers.
  static constexpr int kClose = 0;
  static constexpr int kStart = 1;

  int isEventSentaku = 0;  // the last answer
  int frame = 0;
  float EventFrame = 0;

  void EventSentakuSet(int Sentaku);
};

}  // namespace game
