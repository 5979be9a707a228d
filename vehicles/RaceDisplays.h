#pragma once
// What the player sees of a race: the head-up display (lap, place and a
// speedometer with needle and digits), one row of the standings board, and
// the name-and-place label over each opponent's car, which faces the camera
// and fades with distance.
#include <string>

#include "engine/core/GameObject.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace game {

class AgentRaceManager;
class AICarDriver;

// Whole numbers without a point, others with up to seven significant digits.
std::string RaceNumberText(float v);

class AgentHUDInfo : public engine::Behaviour {
 public:
  struct speedDisplay {
    engine::Handle<engine::Image> needle;
    engine::Handle<engine::Text> digitalDisplay;
    float minAngle = 0;
    float maxAngle = 0;
    engine::Handle<AICarDriver> myDriver;
  };

  int agentID = 0;
  engine::Handle<AgentRaceManager> myRaceManager;
  engine::Handle<engine::Text> lapDisplay;
  engine::Handle<engine::Text> positionDisplay;
  speedDisplay speedOMeter;

  void Start() override;
  void Update() override;
  void EnableHUD();
  void DisableHUD();
  void GetDriver();
  bool running() const { return m_Running; }

 private:
  void HudStep();
  bool m_Running = false;
  bool m_First = true;
  float m_LastTime = 0, m_StepTime = 0;
};

class AgentProgressTab : public engine::Behaviour {
 public:
  engine::Handle<engine::Text> myPos;
  engine::Handle<engine::Text> myName;
  bool hasFinished = false;

  void GiveName(const std::string& newName);
  void UpdateProgress(int posInHierarchy, bool isFinished);
};

class BillboardController : public engine::Behaviour {
 public:
  engine::Handle<engine::Transform> cam;
  float minFadeDist = 5;
  float maxfadeDist = 10;
  engine::Handle<engine::CanvasGroup> myGroup;

  void GiveCam(engine::Transform* suppCam);
  void LateUpdate() override;
  // 0 beyond maxfadeDist, else minFadeDist / d (above 1 shows opaque).
  float AlphaAt(float d) const;

 private:
  bool m_Running = false;
};

}  // namespace game
