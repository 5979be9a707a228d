#pragma once
// The rewarded-video network: plays its video when one is prepared, and pauses
// and mutes the game while the video runs.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Methods.h"

namespace game {

class RewardedVideoUtil;

class AdsManager : public engine::Behaviour {
 public:
  enum Status : int { Ready = 1, Started = 2, Finished = 3, Failed = 4, Closed = 5 };
  // Unscaled seconds a started video may run without the network reporting
  // its end before the game is given back.
  static constexpr float EndWait = 120.0f;

  static inline engine::Handle<AdsManager> Instance;

  engine::Handle<RewardedVideoUtil> adutil;
  bool initialized = false;
  // The time scale to restore when the video ends; -1 leaves it alone.
  float tScale = -1.0f;
  // Between a start and its end: the sound is muted, and the clock stopped when
  // pausedTime is set.
  bool videoRunning = false;
  bool pausedTime = false;
  float videoStartedAt = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void PlayMovieReward(float Tscale);
  // The network's status message: code first, then two values the game ignores.
  void MovieRewardCallback(const std::vector<engine::MessageArg>& vars);
  void OrientationLandscapeInvoke();
  // Plays the video as soon as one is prepared (checked every 0.2 s); nothing starts it.
  void StartMovie();

  static void RegisterMethods(engine::MethodTable& m) {
    m.Add("OrientationLandscapeInvoke", &AdsManager::OrientationLandscapeInvoke);
    m.Add("StartMovieStep", &AdsManager::StartMovieStep);
  }

 private:
  void StartMovieStep();
  // Gives back the clock and the sound taken at the start, once.
  void EndVideo(const char* why);
};

}  // namespace game
