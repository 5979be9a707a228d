#pragma once
// Setting a race up: the opponents' cars and the player's car spawned at their
// start places and handed to the race path, the player's car connected to the
// touch input and the follow camera, the race's police shown or hidden, and a
// countdown of images with a beep each; the race starts as the last one shows.
// The initiater carries settings chosen before a scene load into the race
// scene; the follow camera trails the player's car.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
class Graphic;
}  // namespace engine

namespace game {

class AgentPathCreator;
class CameraScript;
class SendUIInput;

class AgentRaceStarter : public engine::Behaviour {
 public:
  bool initiateAtStart = false;
  std::vector<engine::Handle<engine::Graphic>> startCountElements;  // the countdown, in order
  engine::Handle<engine::AudioSource> audioPlayer;
  std::shared_ptr<engine::AudioClip> countSound;
  float delay = 1;
  engine::Handle<AgentPathCreator> currentPath;
  std::vector<engine::Handle<engine::GameObject>> carTypes;
  std::vector<engine::Handle<engine::GameObject>> spawnPoints;
  engine::Handle<engine::GameObject> playerSpawnPoint;
  engine::Handle<CameraScript> cameraToBeAssigned;
  float spawnAbove = 5;
  engine::Handle<engine::GameObject> policeHolder;
  engine::Handle<SendUIInput> uIInput;

  void Start() override;
  void InitiateTheRaceStarter(int reqAIType, int noOfAIs, int reqPlayerType, int noOfLaps, bool hasPolice,
                              bool isMobile);
  void SpawnCars(int AICarType, int MaxAI, int playerCarType, bool isMobile);
  engine::Routine StartCountdown(int lapCount);

  // The cars spawned, opponents first; the player's car last when there is one.
  const std::vector<engine::Handle<engine::GameObject>>& spawned() const { return m_Spawned; }
  engine::GameObject* playerCar() const { return m_PlayerCar.get(); }
  bool initiated() const { return m_Initiated; }

 private:
  std::vector<engine::Handle<engine::GameObject>> m_Spawned;
  engine::Handle<engine::GameObject> m_PlayerCar;
  bool m_Initiated = false;
};

class AgentRaceStarterInitiater : public engine::Behaviour {
 public:
  int aiType = 0;
  int playerType = 0;
  int lap = 1;
  int aiCount = 1;
  bool includedPolice = false;
  bool isMobile = false;

  void AssignVars(int AIType, int PlayerType, int Lap, int AICount, bool includePolice, bool areWeOnAMobile);
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine FindAndStart();
  int m_Listener = -1;
};

class CameraScript : public engine::Behaviour {
 public:
  engine::Handle<engine::Transform> target;
  float distance = 10;
  float height = 3;
  float heightDamping = 2;
  float rotationDamping = 3;

  void LateUpdate() override;
};

}  // namespace game
