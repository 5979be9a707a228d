/*
 * Records the calls to the video network and passes its status messages straight to the AdsManager
 * on the receiver object. A receiver has to be set before Play, or the status is dropped with a
 * warning.
 */
#include "interface/RewardedVideoUtil.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "interface/AdStandIn.h"
#include "interface/AdsManager.h"

namespace game {

void RewardedVideoUtil::Initialize() {
  initialized = true;
  AdStandIn::Record("video.init()");
}

bool RewardedVideoUtil::IsPrepared() {
  AdStandIn::Record("video.isPrepared()");
  return prepared;
}

void RewardedVideoUtil::Play() {
  AdStandIn::Record("video.play()");
  if (!prepared) {
    engine::Debug::Log("RewardedVideoUtil: no video prepared");
    return;
  }
  // Cleared before the status goes out, so the callback already finds no video prepared, and one
  // preparation gives one play.
  prepared = false;
  SendStatus({2, 0, 0});
}

void RewardedVideoUtil::SetReceiver(engine::GameObject* go) {
  receiver = go;
  AdStandIn::Record("video.setReceiver(" + (go ? go->name : std::string("none")) + ")");
}

void RewardedVideoUtil::SendStatus(const std::vector<engine::MessageArg>& vars) {
  engine::GameObject* to = receiver.get();
  AdsManager* ads = to ? to->GetComponent<AdsManager>() : nullptr;
  if (!ads) {
    engine::Debug::LogWarning("RewardedVideoUtil: no receiver for the status message");
    return;
  }
  ads->MovieRewardCallback(vars);
}

}  // namespace game
