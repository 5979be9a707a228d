/*
 * Wraps the game around a rewarded video: a play request goes to the RewardedVideoUtil, its status
 * messages come back through MovieRewardCallback, and the clock and sound are taken at the start
 * and given back by EndVideo. videoRunning marks the time between the two. A failure, a close, a
 * timeout in Update and the destruction of this object all lead to EndVideo, which acts once per
 * start.
 */
#include "interface/AdsManager.h"

#include <string>
#include <variant>

#include "core/SoundManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Instance.h"
#include "engine/core/Time.h"
#include "interface/AdStandIn.h"
#include "interface/RewardedVideoUtil.h"

namespace game {

namespace {
void SetMute(bool on) {
  if (SoundManager* sound = engine::Required(SoundManager::Instance, "SoundManager")) sound->volume.mute = on;
}
}  // namespace

void AdsManager::Awake() {
  engine::ClaimInstance(this, Instance);
  // A helper that is already set is kept; the search by name is the fallback.
  if (adutil) return;
  engine::GameObject* util = engine::GameObject::Find(RewardedVideoUtil::ObjectName);
  if (!util) util = engine::GameObject::Find(std::string(RewardedVideoUtil::ObjectName) + "(Clone)");
  if (util) adutil = util->GetComponent<RewardedVideoUtil>();
}

void AdsManager::Start() {
  if (RewardedVideoUtil* util = adutil.get()) util->Initialize();
}

void AdsManager::Update() {
  if (!initialized) {
    initialized = true;
    if (RewardedVideoUtil* util = adutil.get()) util->SetReceiver(gameObject());
  }
  // A network that never reports the end must not leave the game stopped.
  if (videoRunning && engine::Time::unscaledTime() - videoStartedAt > EndWait) EndVideo("no end reported");
}

void AdsManager::OnDestroy() {
  // Without this, destroying the manager during a video would leave the sound muted and the clock
  // stopped.
  if (videoRunning) EndVideo("the ads manager goes");
}

void AdsManager::PlayMovieReward(float Tscale) {
  // Stored even when no video is ready; the Started message reads it later.
  tScale = Tscale;
  RewardedVideoUtil* util = adutil.get();
  if (util && util->IsPrepared()) util->Play();
}

void AdsManager::MovieRewardCallback(const std::vector<engine::MessageArg>& vars) {
  // The network's message may be shorter than it should be, or carry no code.
  const int* code = vars.empty() ? nullptr : std::get_if<int>(&vars[0]);
  // Null for an empty list and also when the first value is not an int.
  if (!code) {
    engine::Debug::LogWarning("AdsManager: status message without a code (" + std::to_string(vars.size()) +
                              " values); ignored");
    return;
  }
  engine::Debug::Log("AdsManager: video status " + std::to_string(*code));
  switch (*code) {
    case Started:
      // A repeated Started must not restart the timeout.
      if (videoRunning) break;
      videoRunning = true;
      videoStartedAt = engine::Time::unscaledTime();
      // With tScale 1 the clock goes to 0 and later back to 1; with -1 it keeps running.
      pausedTime = tScale != -1.0f;
      if (pausedTime) engine::Time::SetTimeScale(0);
      SetMute(true);
      break;
    case Failed:
      EndVideo("failed");
      break;
    case Closed:
      EndVideo("closed");
      // Delayed calls follow the game clock: this runs once the game goes on.
      Invoke("OrientationLandscapeInvoke", 1.0f);
      break;
    default:
      break;
  }
}

void AdsManager::EndVideo(const char* why) {
  if (!videoRunning) return;
  videoRunning = false;
  // Tests pausedTime, not tScale, so a clock that this video did not stop is left alone.
  if (pausedTime) engine::Time::SetTimeScale(tScale);
  pausedTime = false;
  SetMute(false);
  engine::Debug::Log(std::string("AdsManager: video over (") + why + "), the game goes on");
}

void AdsManager::OrientationLandscapeInvoke() {
  AdStandIn::Record("screen.orientation(LandscapeLeft)");
  engine::Debug::Log("AdsManager: screen orientation landscape-left");
}

// Leaves tScale untouched: with its initial -1, a video started this way does not stop the clock.
void AdsManager::StartMovie() { InvokeRepeating("StartMovieStep", 0.2f, 0.2f); }

void AdsManager::StartMovieStep() {
  RewardedVideoUtil* util = adutil.get();
  if (!util || !util->IsPrepared()) return;
  // Ends the polling before playing, so one StartMovie leads to one Play.
  CancelInvoke("StartMovieStep");
  util->Play();
}

}  // namespace game
