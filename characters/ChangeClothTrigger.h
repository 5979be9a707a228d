#pragma once
// A changing room: walking in swaps the played character's body for a costume
// body (or, on a restoring room, the body the maker built for it) through the
// one body swap of CharaMakeDummy, and re-links whoever was guarding or
// fighting the old body. Leaving hides the room and shows the next ones.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class ChangeClothTrigger : public engine::Behaviour {
 public:
  static constexpr std::array<const char*, 2> Folder = {"CharaPlayerBoy/", "CharaPlayerGirl/"};
  static constexpr const char* kEnterSe = "se_shield2";

  bool Restore = false;
  std::vector<std::string> ObjFileName;  // by character number
  std::array<bool, 9> Changed{};
  std::vector<std::string> ChangedName;
  std::array<engine::Handle<engine::GameObject>, 6> ClothObj;
  std::vector<engine::Handle<engine::GameObject>> NextTrigger, HideTrigger;

  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  // The part of a path after its first "/" (all of it without one).
  static std::string NameStem(const std::string& path);

  // The body `player` walks in / out (the collider's checks already passed).
  void Enter(engine::GameObject* player);
  void Leave();

 private:
  void Relink(engine::GameObject* p, const std::string& oldName,
              const std::vector<engine::Handle<engine::GameObject>>& fighters);
};

}  // namespace game
