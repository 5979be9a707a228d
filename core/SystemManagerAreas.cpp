// Interior groups switched by the area triggers' flags, only on the frame a flag
// differs from the state last applied. The convenience store's clerk and moth
// group and the sushi shop's chef follow their own rules and come with them.
#include "core/SystemManager.h"

namespace game {

namespace {

void Apply(bool flag, bool& applied, const engine::Handle<engine::GameObject>& group) {
  if (flag == applied) return;
  if (engine::GameObject* go = group.get()) go->SetActive(flag);
  applied = flag;
}

}  // namespace

void SystemManager::AreaSwitchStep() {
  Apply(Visible_SchlTukueIsuSet3_2, Mesh_SchlTukueIsuSet3_2_isActive, Mesh_SchlTukueIsuSet3_2);
  Apply(Visible_SchlTukueIsuSet3_1, Mesh_SchlTukueIsuSet3_1_isActive, Mesh_SchlTukueIsuSet3_1);
  Apply(Visible_SchlTukueIsuSet2_2, Mesh_SchlTukueIsuSet2_2_isActive, Mesh_SchlTukueIsuSet2_2);
  Apply(Visible_SchlTukueIsuSet2_1, Mesh_SchlTukueIsuSet2_1_isActive, Mesh_SchlTukueIsuSet2_1);
  Apply(Visible_SchlTukueIsuSet1_2, Mesh_SchlTukueIsuSet1_2_isActive, Mesh_SchlTukueIsuSet1_2);
  Apply(Visible_SchlTukueIsuSet1_1, Mesh_SchlTukueIsuSet1_1_isActive, Mesh_SchlTukueIsuSet1_1);
  Apply(Visible_SchlTukueIsuSetLOD1, Mesh_SchlTukueIsuSetLOD1_isActive, Mesh_SchlTukueIsuSetLOD1);
  if (Visible_GymDoor != Mesh_GymDoor_isActive) {
    Apply(Visible_GymDoor, Mesh_GymDoor_isActive, Mesh_GymDoor);
    if (engine::GameObject* hall = Mesh_GymNaka1FKaguSyomei.get()) hall->SetActive(Visible_GymDoor);
  }
  Apply(Visible_SchlPoolCaustic, SchlPoolCaustic_isActive, SchlPoolCaustic);
  Apply(Visible_HomeAoiKagu, Mesh_HomeAoiKagu_isActive, Mesh_HomeAoiKagu);
  Apply(Visible_HomeBokuKagu, Mesh_HomeBokuKagu_isActive, Mesh_HomeBokuKagu);
  Apply(Visible_HomeChildrenKagu, Mesh_HomeChildrenKagu_isActive, Mesh_HomeChildrenKagu);
}

}  // namespace game
