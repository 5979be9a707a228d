#pragma once
// Character bodies with a status record for the status tests: a rigid body,
// health, a humanoid rig (hips, head, right hand), optionally a brain and a
// face whose mesh has the named blend shapes, and a bare town manager for the
// clock, the counter and the message box.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/CharacterStatus.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "packages/controller/Health.h"
#include "people/CharacterAI.h"
#include "places/ItemSub.h"
#include "tests/support/Support.h"

namespace status_test {

using engine::GameObject;
using engine::Transform;
using game::CharacterStatus;
using Links = game::CharacterStatus::Links;

// A one-vertex mesh with the named blend shapes, in this order.
inline std::shared_ptr<engine::Mesh> ShapeMesh(const std::vector<std::string>& shapes) {
  auto m = std::make_shared<engine::Mesh>("shapes");
  m->SetVertices({engine::Vector3::zero()});
  for (const std::string& s : shapes) m->AddBlendShapeFrame(s, 100, {engine::Vector3::up()});
  return m;
}

// Creates the chain of children "a/b/c" under root (reusing existing ones); returns the last.
inline Transform* ChildPath(Transform* root, const std::string& path) {
  Transform* at = root;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    Transform* next = at->Find(name);
    if (!next) {
      next = GameObject::Create(name)->transform();
      next->SetParent(at, false);
    }
    at = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return at;
}

struct BodyPlan {
  std::string name = "Student";
  int id = 5;
  std::string tag = "Character 1";
  int sex = 0;
  bool brain = true;
  // Face shapes; empty = no face renderer.
  std::vector<std::string> faceShapes = {};
  // Where the face sits: under the body ("Mesh/face") or, starting with "@", under the head bone.
  std::string facePath = "Mesh/face";
  std::vector<std::string> pupilShapes = {};  // the pupils at "Mesh/pupil" when not empty
};

class StatusTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetLinks();
    sm = GameObject::Create("SystemManager")->AddComponent<game::SystemManager>();
    Links::AddWaitSaveStatus = [this](CharacterStatus* s) { saved.push_back(s); };
  }
  void TearDown() override {
    ResetLinks();
    EngineTest::TearDown();
  }
  static void ResetLinks() {
    Links::AddWaitSaveStatus = {};
    Links::ShowEventNotice = {};
    Links::IsBodyRendered = {};
    Links::ParticleTemplate = {};
    Links::MakeParticle = {};
    Links::MakeParticleAt = {};
    Links::IsSitting = {};
    Links::FreezingSeatKinematic = {};
    Links::StopGenericAction = {};
  }

  CharacterStatus* MakeBody(const BodyPlan& plan) {
    GameObject* go = GameObject::Create(plan.name);
    go->SetTag(plan.tag);
    Transform* head = ChildPath(go->transform(), "Hips/Spine/Head");
    ChildPath(go->transform(), "Hips/Spine/RightHand");
    if (!plan.faceShapes.empty()) {
      Transform* face = plan.facePath[0] == '@' ? ChildPath(head, plan.facePath.substr(1))
                                                : ChildPath(go->transform(), plan.facePath);
      face->gameObject()->AddComponent<engine::SkinnedMeshRenderer>()->SetSharedMesh(ShapeMesh(plan.faceShapes));
    }
    if (!plan.pupilShapes.empty())
      ChildPath(go->transform(), "Mesh/pupil")
          ->gameObject()
          ->AddComponent<engine::SkinnedMeshRenderer>()
          ->SetSharedMesh(ShapeMesh(plan.pupilShapes));
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetIsKinematic(true);
    go->AddComponent<packages::controller::Health>();
    go->AddComponent<engine::Animator>();
    if (plan.brain) go->AddComponent<game::CharacterAI>();
    auto* st = go->AddComponent<CharacterStatus>();
    st->ID = plan.id;
    st->Sex = plan.sex;
    return st;
  }
  CharacterStatus* MakeBody() { return MakeBody(BodyPlan{}); }

  // A catalogue item (active, as in a shop shelf).
  game::ItemSub* MakeItem(const std::string& name, game::ItemSub::Type type = game::ItemSub::Type::Eat) {
    auto* it = GameObject::Create(name)->AddComponent<game::ItemSub>();
    it->Name = name;
    it->type = type;
    return it;
  }

  game::SystemManager* sm = nullptr;
  std::vector<CharacterStatus*> saved;
};

}  // namespace status_test
