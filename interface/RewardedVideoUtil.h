#pragma once
// The rewarded-video network's utility. The phone build's network lives behind
// it; here it is the stand-in with no video prepared, logging every call. Status
// messages go to the registered receiver's MovieRewardCallback.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Methods.h"

namespace game {

class RewardedVideoUtil : public engine::Behaviour {
 public:
  static constexpr const char* ObjectName = "RewardedVideoUtil";

  // A video is prepared (the stand-in never prepares one by itself).
  bool prepared = false;
  bool initialized = false;
  engine::Handle<engine::GameObject> receiver;

  void Initialize();
  bool IsPrepared();
  // Starts the prepared video: the network reports "started" (2).
  void Play();
  void SetReceiver(engine::GameObject* go);
  // A status message as the network sends it: code first, then two values.
  void SendStatus(const std::vector<engine::MessageArg>& vars);
};

}  // namespace game
