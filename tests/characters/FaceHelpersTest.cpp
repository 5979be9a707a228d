// The face that wakes its character when seen, the look-at part, and the
// weapon colours of the pink setting and its reset.
#include <gtest/gtest.h>

#include "characters/CharacterStatus.h"
#include "characters/FaceHelpers.h"
#include "characters/MaterialManager.h"
#include "characters/RagdollGenerater.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "packages/controller/ShootableWeapon.h"
#include "people/CharacterAI.h"
#include "tests/support/Support.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class FaceHelpersTest : public testing_support::EngineTest {};

// Each row gives the hip offset from the root, the ragdoll and hidden mesh flags, then the
// expected animator and root states. The offset is judged per axis, not as a distance: 0.6 on x
// wakes, while 0.5 on both x and z does not, although that is about 0.71 away. The sign does not
// matter and height is ignored, as 0.9 on y shows. A ragdoll is never woken, and a hidden mesh
// hides the root instead.
TEST_F(FaceHelpersTest, AFaceInViewWakesACharacterWhoseHipsLeftItsRoot) {
  struct Case {
    Vector3 hips;
    bool ragdoll, meshHidden;
    bool wakes, rootHidden;
  } cases[] = {{{0.6f, 0, 0}, false, false, true, false},  {{0, 0, -0.7f}, false, false, true, false},
               {{0.5f, 0, 0.5f}, false, false, false, false}, {{0.2f, 0.9f, 0}, false, false, false, false},
               {{0.9f, 0, 0}, true, false, false, false},  {{0.9f, 0, 0}, false, true, false, true}};
  for (const Case& c : cases) {
    // Every row builds its own body, since waking or hiding would otherwise carry over into the
    // next case.
    GameObject* body = GameObject::Create("Npc");
    auto* animator = body->AddComponent<engine::Animator>();
    body->AddComponent<game::RagdollGenerater>()->isRagDoll = c.ragdoll;
    auto* ai = body->AddComponent<game::CharacterAI>();
    GameObject* mesh = GameObject::Create("Mesh");
    mesh->transform()->SetParent(body->transform(), false);
    GameObject* root = GameObject::Create("root");
    root->transform()->SetParent(body->transform(), false);
    GameObject* hips = GameObject::Create("Hips");
    // The parents are set without keeping world positions, so the local position given next is
    // exactly the hips' offset from the root.
    hips->transform()->SetParent(root->transform(), false);
    hips->transform()->SetLocalPosition(c.hips);
    ai->Mesh_ = mesh;
    ai->Root = root;
    if (c.meshHidden) mesh->SetActive(false);
    GameObject* face = GameObject::Create("face");
    face->transform()->SetParent(hips->transform(), false);
    auto* hook = face->AddComponent<game::IsRenderedFace>();
    hook->GrooveTrm = hips->transform();
    animator->SetEnabled(false);  // frozen while unseen

    hook->OnBecameVisible();
    // The offset is printed on failure because the loop gives no other hint of which row broke.
    EXPECT_EQ(animator->enabled(), c.wakes) << c.hips.x << "," << c.hips.z;
    EXPECT_EQ(!root->activeSelf(), c.rootHidden) << c.hips.x << "," << c.hips.z;
    engine::Destroy(body);
    Step(1);
  }
}

TEST_F(FaceHelpersTest, ALookAtPartFacesItsTarget) {
  GameObject* eye = GameObject::Create("Eye");
  auto* look = eye->AddComponent<game::LookAtFace>();
  // Stepping without a target checks that a null Target is tolerated.
  Step(1);  // no target: nothing
  GameObject* partner = GameObject::Create("Partner");
  partner->transform()->SetPosition({3, 0, 3});
  look->Target = partner->transform();
  Step(1);
  // From the origin to (3, 0, 3) the direction is (1, 0, 1), so the forward axis must match it to
  // within a hundredth of a degree.
  EXPECT_LT(Vector3::Angle(eye->transform()->forward(), Vector3{1, 0, 1}), 0.01f);
}

// Weapons reach the colour change by three routes: the player's hand, the pickup list and the
// spawned list. One weapon or more stands for each.
TEST_F(FaceHelpersTest, PinkWeaponsAndTheirOwnColoursBack) {
  auto* sm = GameObject::Create("SystemManager")->AddComponent<game::SystemManager>();
  GameObject* player = GameObject::Create("Player");
  auto* status = player->AddComponent<game::CharacterStatus>();
  GameObject* hand = GameObject::Create("RightHand");
  hand->transform()->SetParent(player->transform(), false);
  // The hand is found through the status, and the status through the system manager, so both links
  // must be set before the weapons are collected.
  status->HandRtrm = hand->transform();
  sm->m_CharacterStatus = status;
  // A null parent leaves the weapon loose in the world. The renderer is needed because the colour
  // change is read back from its material.
  auto weapon = [](const std::string& name, GameObject* parent) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    go->AddComponent<engine::MeshRenderer>();
    return go;
  };
  GameObject* pistol = weapon("Pistol", hand);
  pistol->AddComponent<packages::controller::ShootableWeapon>();
  pistol->SetActive(false);  // held away, still counted
  GameObject* odd = weapon("Katana", hand);
  odd->AddComponent<packages::controller::ShootableWeapon>();
  // This name holds two of the words looked for, "Shot" and "Pistol", to fix which one decides the
  // colour.
  GameObject* both = weapon("ShotPistol", nullptr);
  GameObject* rocket = weapon("RocketPickup", nullptr);

  auto* mm = GameObject::Create("MaterialManager")->AddComponent<game::MaterialManager>();
  // Each material gets its own name, which is what the checks compare.
  auto make = [](const char* n) {
    auto m = std::make_shared<engine::Material>("Standard");
    m->name = n;
    return m;
  };
  mm->WeaponPink = make("Pink");
  mm->WeaponPistol = make("Pistol");
  mm->WeaponShotGun = make("Shot");
  mm->WeaponRocketLauncher = make("Rocket");
  mm->WeaponAssaultRifle = make("Assault");
  mm->WeaponSniperRifle = make("Sniper");
  mm->PickupWeapons = {rocket};
  mm->SpawnedWeapons = {both};

  // This fills Weapons with the two shootable ones under the hand. The loose pair is not counted
  // there and is reached through its own lists.
  EXPECT_TRUE(mm->GetPlayerWeapons());
  EXPECT_EQ(mm->Weapons.size(), 2u) << "inactive weapons in the hand count";
  auto matOf = [](GameObject* go) { return go->GetComponent<engine::MeshRenderer>()->sharedMaterial()->name; };
  mm->SetWeaponPink();
  for (GameObject* w : {pistol, odd, both, rocket}) EXPECT_EQ(matOf(w), "Pink") << w->name;
  // Own colours are chosen by words in the object's name, not by a remembered material:
  // "RocketPickup" gets Rocket because it contains that word, while "Katana" matches nothing and
  // is left as it was.
  mm->ResetWeaponColor();
  EXPECT_EQ(matOf(pistol), "Pistol");
  EXPECT_EQ(matOf(rocket), "Rocket");
  EXPECT_EQ(matOf(both), "Shot") << "the later word of the table wins";
  EXPECT_EQ(matOf(odd), "Pink") << "a name with none of the words stays pink";
}

}  // namespace
