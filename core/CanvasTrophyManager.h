#pragma once
// The trophy page of the menu and the banner shown when a trophy is cleared.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "engine/ui/UI.h"

namespace game {

// Row markers of the trophy page: the row's title text and its clear mark.
class TrophyMissionNameGetScript : public engine::Behaviour {};
class TrophyMissionClearGetScript : public engine::Behaviour {};

class CanvasTrophyManager : public engine::Behaviour {
 public:
  static inline engine::Handle<CanvasTrophyManager> Instance;

  engine::Handle<engine::GameObject> Panel;
  std::vector<engine::Handle<TrophyMissionNameGetScript>> MissionNameGetScripts;
  std::vector<engine::Handle<TrophyMissionClearGetScript>> MissionClearGetScripts;

  void Awake() override { engine::ClaimInstance(this, Instance); }
  void Show();
  // Fills the rows from the trophy list: marks, hidden rows, titles.
  void Refresh();
};

class CanvasTrophyMessageManager : public engine::Behaviour {
 public:
  static inline engine::Handle<CanvasTrophyMessageManager> Instance;

  engine::Handle<engine::GameObject> Panel;  // the banner shown and hidden
  engine::Handle<engine::Text> textMes;

  void Awake() override;
  // Shows `mes` for `time` seconds of real time (a pause does not keep it up).
  void Show(const std::string& mes, float time);
  void Hide();
  bool isShowing() const;

 private:
  engine::RoutineHandle hide_;
  engine::Routine HideAfter(float time);
};

}  // namespace game
