/*
 * Builds a race in one pass: the starter finds its path, spawns and registers the cars, then runs
 * a countdown coroutine that tells the path to go. Settings come from the fixed values in Start or
 * from the initiater, which survives the scene load, polls until a starter exists, hands over and
 * destroys itself. currentPath links the steps: spawning fills it and the countdown starts it, so
 * it has to be looked up before either. The follow camera only depends on the target that spawning
 * assigns.
 */
#include "vehicles/AgentRaceStarter.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/ui/Graphic.h"
#include "vehicles/AICarDriver.h"
#include "vehicles/AgentController.h"
#include "vehicles/AgentPathCreator.h"
#include "vehicles/RaceSteering.h"

namespace game {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

void AgentRaceStarter::Start() {
  // Opponent type 3, up to six opponents, player type 4, two laps, police shown, not mobile. With
  // four or fewer car types, index 4 is out of range and the player's type is drawn at random.
  if (initiateAtStart) InitiateTheRaceStarter(3, 6, 4, 2, true, false);
}

void AgentRaceStarter::InitiateTheRaceStarter(int reqAIType, int noOfAIs, int reqPlayerType, int noOfLaps,
                                              bool hasPolice, bool isMobile) {
  // One race per starter: a second set-up would spawn a second field of cars.
  if (m_Initiated) {
    engine::Debug::LogWarning("AgentRaceStarter: the race has already been set up");
    return;
  }
  m_Initiated = true;
  // Must come before SpawnCars. Without a path component the cars still spawn, but none is
  // registered and the countdown starts no race.
  currentPath = GetComponent<AgentPathCreator>();
  if (policeHolder.get()) policeHolder->SetActive(hasPolice);
  for (auto& image : startCountElements)
    if (engine::Graphic* g = image.get()) g->SetEnabled(false);
  SpawnCars(reqAIType, noOfAIs, reqPlayerType, isMobile);
  StartCoroutine(StartCountdown(noOfLaps));
}

void AgentRaceStarter::SpawnCars(int AICarType, int MaxAI, int playerCarType, bool isMobile) {
  const int types = static_cast<int>(carTypes.size());
  const auto validType = [&](int t) { return t >= 0 && t < types; };
  // One car per spawn point at most: six requested with four points gives four.
  MaxAI = std::min(MaxAI, static_cast<int>(spawnPoints.size()));
  engine::GameObject* holder = engine::GameObject::Create("Agents_Racing");
  engine::Debug::Log("Spawning");
  if (types == 0) engine::Debug::LogWarning("AgentRaceStarter: no car types, no cars");
  AgentPathCreator* path = currentPath.get();
  int added = 0;
  for (int i = 0; i < MaxAI && types > 0; ++i) {
    const int r = engine::Random::Range(0, types);
    engine::GameObject* point = spawnPoints[static_cast<size_t>(i)].get();
    if (!point) continue;
    // An index outside carTypes, such as -1, means a random type, drawn afresh for each opponent.
    engine::GameObject* templ = carTypes[static_cast<size_t>(validType(AICarType) ? AICarType : r)].get();
    if (!templ) continue;
    const engine::Transform* at = point->transform();
    engine::GameObject* car = engine::Instantiate(templ, at->position() + Vector3::up() * spawnAbove, at->rotation(),
                                                  holder->transform());
    car->SetActive(true);
    m_Spawned.emplace_back(car);
    if (auto* agent = car->GetComponent<AgentController>(); agent && path) {
      path->AddNewAgent(agent);
      ++added;
    }
  }
  engine::GameObject* followed = nullptr;
  // -1 marks that there is no type to choose from, which leaves templ null and skips the player's
  // car.
  const int playerType = validType(playerCarType) ? playerCarType : (types > 0 ? engine::Random::Range(0, types) : -1);
  engine::GameObject* templ = playerType >= 0 ? carTypes[static_cast<size_t>(playerType)].get() : nullptr;
  if (playerSpawnPoint.get() && templ) {
    const engine::Transform* at = playerSpawnPoint->transform();
    // Facing the way the start place faces, like the opponents.
    engine::GameObject* car = engine::Instantiate(templ, at->position() + Vector3::up() * spawnAbove, at->rotation(),
                                                  holder->transform());
    car->SetActive(true);
    car->name = "PlayerCar";
    m_Spawned.emplace_back(car);
    m_PlayerCar = car;
    if (auto* driver = car->GetComponent<AICarDriver>()) {
      if (SendUIInput* input = uIInput.get()) input->GiveDriver(driver);
      driver->controlledByPlayer = true;
      if (isMobile) driver->SetNewControls();
    }
    if (auto* agent = car->GetComponent<AgentController>(); agent && path) {
      path->AddNewAgent(agent);
      path->humanIsRacing = true;
      // Opponents are registered first, so their count is the player's place in the order: four
      // registered opponents give 4. Cars without an AgentController are not counted.
      path->humanRacingAt = added;
    }
    followed = car;
  } else if (!m_Spawned.empty()) {
    // With no player's car, the camera follows a random opponent, or this object when nothing
    // spawned.
    followed = m_Spawned[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(m_Spawned.size())))].get();
  } else {
    followed = gameObject();
  }
  if (CameraScript* cam = cameraToBeAssigned.get(); cam && followed) cam->target = followed->transform();
}

engine::Routine AgentRaceStarter::StartCountdown(int lapCount) {
  engine::Graphic* shown = nullptr;
  const size_t n = startCountElements.size();
  // With three images and a delay of 1, they show at 1, 2 and 3 seconds, the race starts at 3 and
  // the last image goes at 4. An empty image slot still takes its turn and its beep.
  for (size_t i = 0; i < n; ++i) {
    co_await engine::WaitForSeconds{delay};
    if (shown) shown->SetEnabled(false);
    shown = startCountElements[i].get();
    if (shown) shown->SetEnabled(true);
    if (engine::AudioSource* audio = audioPlayer.get(); audio && countSound) {
      if (i + 1 == n) audio->pitch = 2;
      audio->PlayOneShot(countSound);
    }
  }
  if (AgentPathCreator* path = currentPath.get()) path->StartTheRace(lapCount);
  co_await engine::WaitForSeconds{delay};
  if (shown) shown->SetEnabled(false);
}

// The order differs from InitiateTheRaceStarter, which takes the count second. All four are ints,
// so the compiler won't catch a swap.
void AgentRaceStarterInitiater::AssignVars(int AIType, int PlayerType, int Lap, int AICount, bool includePolice,
                                           bool areWeOnAMobile) {
  engine::DontDestroyOnLoad(gameObject());
  aiType = AIType;
  playerType = PlayerType;
  lap = Lap;
  aiCount = AICount;
  includedPolice = includePolice;
  isMobile = areWeOnAMobile;
}

void AgentRaceStarterInitiater::OnEnable() {
  // The listener holds a handle, not this, so a call after the object is gone does nothing.
  engine::Handle<AgentRaceStarterInitiater> self(this);
  m_Listener = engine::SceneManager::AddSceneLoadedListener([self](const std::string&) {
    if (AgentRaceStarterInitiater* me = self.get()) me->StartCoroutine(me->FindAndStart());
  });
}

void AgentRaceStarterInitiater::OnDisable() {
  if (m_Listener >= 0) engine::SceneManager::RemoveSceneLoadedListener(m_Listener);
  m_Listener = -1;
}

engine::Routine AgentRaceStarterInitiater::FindAndStart() {
  for (;;) {
    AgentRaceStarter* starter = engine::FindObjectOfType<AgentRaceStarter>();
    if (starter) {
      // The starter may be destroyed during the frame's wait, so it is read again through a
      // handle.
      engine::Handle<AgentRaceStarter> found(starter);
      co_await engine::NextFrame{};
      // If the starter has already set itself up, this call only logs its warning.
      if (AgentRaceStarter* s = found.get())
        s->InitiateTheRaceStarter(aiType, aiCount, playerType, lap, includedPolice, isMobile);
      engine::Destroy(gameObject());
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

void CameraScript::LateUpdate() {
  engine::Transform* t = target.get();
  if (!t) return;
  engine::Transform* me = transform();
  const float wantedYaw = t->eulerAngles().y;
  const float wantedHeight = t->position().y + height;
  const float dt = engine::Time::deltaTime();
  // Closes a share of the gap per frame: damping 3 at 0.02 s turns 6% of the way. LerpAngle takes
  // the short way round past 360 degrees.
  const float yaw = Mathf::LerpAngle(me->eulerAngles().y, wantedYaw, rotationDamping * dt);
  const float h = Mathf::Lerp(me->position().y, wantedHeight, heightDamping * dt);
  Vector3 pos = t->position() - Quaternion::Euler(0, yaw, 0) * Vector3::forward() * distance;
  pos.y = h;
  me->SetPosition(pos);
  me->LookAt(t);
}

}  // namespace game
