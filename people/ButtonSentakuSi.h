#pragma once
// An option button of a choice list or a command button of the talk menu.
#include "engine/core/GameObject.h"

namespace game {

class ButtonSentakuSi : public engine::Behaviour {
 public:
  // Stores the option's number (1 for the first) as the answer of the open list.
  void OnSentakuPress(int Sentaku);
};

}  // namespace game
