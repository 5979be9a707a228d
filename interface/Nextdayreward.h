#pragma once
// The gift panel's claim button: from the day after the first launch the gift
// is granted to the character maker, and the gift button goes.
#include "engine/core/Component.h"

namespace game {

class Nextdayreward : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> giftBtn;

  // True when the gift was claimed now.
  bool GetRewardBtn();

  static void RegisterMethods(engine::MethodTable& m) {
    m.AddFn("GetRewardBtn", [](engine::Component* c, const engine::MessageArg&) { static_cast<Nextdayreward*>(c)->GetRewardBtn(); });
  }
};

}  // namespace game
