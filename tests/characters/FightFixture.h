/*
 * Builds a small world for each test and hands out complete character bodies to hit, kill and
 * revive in it. SetUp lays the ground, creates the managers and the ragdoll templates, and only
 * then can MakeBody bind a new rig to a template. MakePlayer adds the step that makes a body the
 * controlled character. Tests then strike with Punch and advance time with Steps. The static Links
 * hooks are shared by all tests in the process, so TearDown empties the ones used here before the
 * engine is taken down.
 */
#pragma once
// Town character bodies for the fighting tests: the body parts of the town
// (controller, health, status, ragdoll builder, hit reaction, death,
// respawner) on a rig bound to the town's ragdoll templates, standing on flat
// ground, with a bare town manager, save manager and trophy list.
#include <gtest/gtest.h>

#include "characters/CharacterHealth.h"
#include "characters/CharacterRespawner.h"
#include "characters/CharacterStatus.h"
#include "characters/ChatHP_UI.h"
#include "characters/DamageVisualization.h"
#include "characters/Die.h"
#include "characters/RagdollGenerater.h"
#include "characters/RagdollManager.h"
#include "content/CharacterRig.h"
#include "content/FightingParts.h"
#include "content/RagdollTemplates.h"
#include "content/TownScene.h"
#include "core/SaveGameManager.h"
#include "core/SoundManager.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "engine/ui/Text.h"
#include "people/CharacterAI.h"
#include "people/ChatEvent.h"
#include "tests/support/Support.h"

namespace fight_test {

using engine::GameObject;
using engine::Vector3;
using game::CharacterHealth;
using game::CharacterStatus;
using game::RagdollGenerater;

// A plain bundle of pointers into the scene. It owns nothing, so copying it is cheap and the
// copies refer to the same character, but it is of no use once the GameObject is destroyed.
struct Body {
  GameObject* go = nullptr;
  CharacterHealth* health = nullptr;
  CharacterStatus* status = nullptr;
  RagdollGenerater* ragdoll = nullptr;
  game::Die* die = nullptr;
  game::CharacterRespawner* respawner = nullptr;
  packages::controller::RigidbodyCharacterController* controller = nullptr;
};

// Tests fill this with designated initialisers, which must follow the declaration order, so
// reordering the fields breaks their calls. Fields left out keep the defaults of an ordinary
// townsperson.
struct BodyPlan {
  std::string name = "Student";
  int id = 5;
  std::string tag = "Character 1";
  int sex = 0;
  Vector3 feet{0, 0, 0};
  // The AI and the chat component are added on request only, which keeps bodies without them from
  // acting on their own during a test.
  bool brain = false;
  bool chat = false;
};

class FightTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Physics::SetGravity({0, -9.81f, 0});
    content::TownLayers::Name();
    GameObject* ground = GameObject::Create("Ground");
    // The box is 1 high and centred at -0.5, so its top lies at y = 0 and feet placed at height 0
    // stand on it.
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({200, 1, 200});
    sm = GameObject::Create("SystemManager")->AddComponent<game::SystemManager>();
    save = GameObject::Create("SaveGameManager")->AddComponent<game::SaveGameManager>();
    trophies = GameObject::Create("TrophyManager")->AddComponent<game::TrophyManager>();
    // The list holds just the trophies the death tests ask about, all uncleared at the start.
    for (int id : {game::Die::kTrophyEventYakuza, game::Die::kTrophyEventMomogumi, game::Die::kTrophyKill100over})
      trophies->trophys.push_back({id, false, false, false});
    // This has to come before any MakeBody call, which reads its template from
    // RagdollManager::Instance.
    content::BuildRagdollTemplates(sm);
    GameObject* b = GameObject::Create("Bubble");
    bubble = b->AddComponent<game::ChatHP_UI>();
    bubble->NameText = GameObject::Create("Name")->AddComponent<engine::Text>();
    bubble->ChatText = GameObject::Create("ChatText")->AddComponent<engine::Text>();
    b->SetActive(false);
    sm->chatUI = {b};
    // Characters waiting to be saved are collected in queued for tests to inspect. The lambda
    // holds this fixture's address, so it must not outlive the test, and TearDown removes it.
    CharacterStatus::Links::AddWaitSaveStatus = [this](CharacterStatus* s) { queued.push_back(s); };
  }
  // Hooks set by a test may capture its local variables. They are emptied here so that no later
  // test can call into them.
  void TearDown() override {
    CharacterStatus::Links::AddWaitSaveStatus = {};
    CharacterHealth::Links::StandUp = {};
    CharacterHealth::Links::DamageBgmID = {};
    game::Die::Links::HasVisibility = {};
    game::CharacterRespawner::Links::StopCarrying = {};
    game::CharacterRespawner::Links::ForgetSeat = {};
    EngineTest::TearDown();
  }

  Body MakeBody(const BodyPlan& plan) {
    GameObject* go = content::MakeCharacterBody(plan.name, plan.feet, 0, plan.id, plan.sex,
                                                engine::Color::FromRGB255(200, 200, 200), plan.tag);
    content::BuildRig(go, content::RigKind::Plain, 1.0f);
    // The rig's bones were added after the animator was made, so it has to bind again to find
    // them.
    if (auto* anim = go->GetComponent<engine::Animator>()) anim->Rebind();
    if (plan.chat) go->AddComponent<game::ChatEvent>();
    if (plan.brain) go->AddComponent<game::CharacterAI>();
    Body b;
    b.go = go;
    b.health = go->GetComponent<CharacterHealth>();
    b.status = go->GetComponent<CharacterStatus>();
    b.status->Name = plan.name;
    b.ragdoll = go->GetComponent<RagdollGenerater>();
    // The template is picked by sex and applied once the rig exists, because the ragdoll needs the
    // bones to attach to.
    b.ragdoll->RagdollSet(game::RagdollManager::Instance->Template(plan.sex, false));
    b.die = go->GetComponent<game::Die>();
    b.respawner = go->GetComponent<game::CharacterRespawner>();
    b.controller = go->GetComponent<packages::controller::RigidbodyCharacterController>();
    return b;
  }
  // Id 8 is the index under which other characters keep their liking for the player, so tests that
  // read Likability[8] depend on it.
  Body MakePlayer(const Vector3& feet = {0, 0, -2}) {
    BodyPlan p;
    p.name = "Player";
    p.id = 8;
    p.tag = "Player";
    p.sex = 1;
    p.feet = feet;
    Body b = MakeBody(p);
    // Both references are set together, since code may look up the controlled character by its
    // object or by its status.
    sm->m_Character = b.go;
    sm->m_CharacterStatus = b.status;
    return b;
  }

  // A punch from `attacker` at the victim's chest with the given push.
  static void Punch(Body& victim, GameObject* attacker, float amount, const Vector3& force = {}) {
    // The hit lands 1 above the body's position, and the default force is zero, so a plain punch
    // takes health without pushing.
    victim.health->Damage(amount, victim.go->transform()->position() + Vector3{0, 1, 0}, force, 0.0f, attacker,
                          victim.go);
  }

  // A step is 0.02 seconds, so 50 of them make one second.
  void Steps(int n) { Step(n, 0.02f); }

  game::SystemManager* sm = nullptr;
  game::SaveGameManager* save = nullptr;
  game::TrophyManager* trophies = nullptr;
  game::ChatHP_UI* bubble = nullptr;
  std::vector<CharacterStatus*> queued;
};

}  // namespace fight_test
