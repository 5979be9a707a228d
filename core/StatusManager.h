#pragma once
// The status panel: one character's record with its relationship to the
// player, the character it likes and hates most and its running charms. The
// town waits on it as on a choice list until its close button answers.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class CharacterStatus;

class StatusManager : public engine::Behaviour {
 public:
  static inline engine::Handle<StatusManager> Instance;

  // The panel holding the texts; hidden at creation.
  engine::Handle<engine::GameObject> StatusPanel;
  engine::Handle<engine::Text> textName, textClassroom, textLife, textMood, textMoney, textCondition, textHungry,
      textIntelligence, textWantEat, textArmStrength, textLegStrength, textLike, textHate, textRelationship,
      textCharm;
  engine::Handle<engine::GameObject> textRelationshipTitle, textClasRoomTitle, textCharmTitle;

  void Awake() override;
  void Update() override;
  void ShowStatus(engine::GameObject* body);
  // The close button: answers the town's wait.
  void Close();
  bool isShown() const { return shown_; }

  // The relationship key of a likability toward the player.
  static std::string RelationshipKey(int like);
  // The name shown for character number n in the liked and hated lines.
  static std::string NumberName(int n);

  static void RegisterMethods(engine::MethodTable& m);

 private:
  bool shown_ = false;
};

}  // namespace game
