// The effect manager's pools, placements and the effects' own components.
#include <gtest/gtest.h>

#include "characters/CharacterStatus.h"
#include "content/TownSceneEffects.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/Support.h"
#include "visibility/ParticleEffects.h"
#include "visibility/ParticleManager.h"

using engine::GameObject;
using engine::Vector3;
using game::CharacterStatus;
using game::ParticleManager;
using Ptype = game::ParticleManager::Ptype;

namespace {

// Checks the effect manager that hands out marks, steam, smoke and blushes, mostly from fixed-size
// pools. SetUp builds the manager and takes it from the static instance; the tests then ask for
// effects on characters or props and look at the pools, the effects' parents and their timing. A
// pool grows to its limit and then reuses entries in turn through a cursor, moving a mark even if
// it is still showing. Timed marks go back to the scene root, which leaves them free of their
// holder.
class ParticleManagerTest : public testing_support::EngineTest {
 protected:
  ParticleManager* pm = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    content::BuildParticleManager();
    pm = ParticleManager::Instance.get();
    ASSERT_NE(pm, nullptr);
  }
  // A character with a status record and a head (with a "face" child when asked).
  GameObject* Character(const std::string& name, bool face) {
    // The head is the character's first child and holds the optional face. Tests rely on this: a
    // bare character has a child count of 1, and an added effect becomes child 1.
    GameObject* go = GameObject::Create(name);
    auto* status = go->AddComponent<CharacterStatus>();
    GameObject* head = GameObject::Create("Head");
    head->transform()->SetParent(go->transform(), false);
    head->transform()->SetLocalPosition({0, 1.6f, 0});
    if (face) GameObject::Create("face")->transform()->SetParent(head->transform(), false);
    // Blushes are placed under this head or its face child.
    status->Headtrm = head->transform();
    return go;
  }
  // Has no status record or head, so it is handled as a thing and not as a character.
  GameObject* Prop(const std::string& name, Vector3 at = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    return go;
  }
};

}  // namespace

TEST_F(ParticleManagerTest, SleepMarksReuseTheirEntriesOldestFirstOverTheWholePool) {
  std::vector<GameObject*> dummies;
  for (int i = 0; i < 12; ++i) dummies.push_back(Prop("Dummy" + std::to_string(i)));
  for (int i = 0; i < 10; ++i) pm->MakeParticle(dummies[i], Ptype::ZZZ, true);
  ASSERT_EQ(pm->Pool_ZZZ.size(), 10u);
  // Kept as plain pointers so that later checks can prove the same objects were moved and not
  // replaced.
  GameObject* first = pm->Pool_ZZZ[0].get();
  GameObject* second = pm->Pool_ZZZ[1].get();
  pm->MakeParticle(dummies[10], Ptype::ZZZ, true);
  EXPECT_EQ(first->transform()->parent(), dummies[10]->transform());
  pm->MakeParticle(dummies[11], Ptype::ZZZ, true);
  EXPECT_EQ(second->transform()->parent(), dummies[11]->transform());
  EXPECT_EQ(pm->Pool_ZZZ.size(), 10u);
  // Two entries were already reused, so these eight take entries 2 to 9 and the cursor wraps from
  // 10 to 0. The first entry is not touched again and stays active on its holder.
  for (int i = 0; i < 8; ++i) pm->MakeParticle(dummies[0], Ptype::ZZZ, true);
  EXPECT_EQ(pm->cntZZZ, 0);  // ten reuses: back at the first
  EXPECT_TRUE(first->activeSelf());
}

TEST_F(ParticleManagerTest, BlushesSitOnTheFaceOrElseTheHeadAtTheNamesPlace) {
  GameObject* withFace = Character("MobGirl_03", true);
  GameObject* noFace = Character("TeddyBear", false);
  pm->MakeParticle(withFace, Ptype::Blush, true);
  pm->MakeParticle(noFace, Ptype::Blush, true);
  ASSERT_EQ(pm->Pool_Blush.size(), 2u);
  engine::Transform* a = pm->Pool_Blush[0]->transform();
  engine::Transform* b = pm->Pool_Blush[1]->transform();
  EXPECT_EQ(a->parent()->gameObject()->name, "face");
  EXPECT_EQ(b->parent()->gameObject()->name, "Head");
  EXPECT_NEAR(a->localPosition().y, 0.036f, 1e-6f);
  EXPECT_NEAR(a->localPosition().z, -0.0185f, 1e-6f);
  EXPECT_NEAR(a->localScale().x, 0.9f, 1e-6f);
  // The scale depends on the name as well: this one is widened unevenly, 3 by 2.
  EXPECT_NEAR(b->localScale().x, 3, 1e-6f);
  EXPECT_NEAR(b->localScale().y, 2, 1e-6f);

  struct Case {
    const char* name;
    float y, z;
  };
  // The last name is unlisted and shows the fallback place, 0.0073 and 0.0227. A letter put before
  // MobManIsya is enough to lose that name's own place and get the fallback.
  const Case cases[] = {
      {"OkuderaSayoko", 0.036f, -0.0131f}, {"cafe_tenin1", 0.0274f, -0.0133f}, {"SAYA", 0.059f, -0.005f},
      {"Player2_Girl", 0.0095f, 0},        {"MobManIsya", 0.012f, 0.0235f},    {"XMobManIsya", 0.0073f, 0.0227f},
      {"SuginoChild", -0.009f, -0.024f},   {"GirlChild", -0.0174f, -0.0325f},  {"nekoS", -0.0085f, 0.067f},
      {"KenshiTakabe", 0.0073f, 0.0227f},  {"taiiku_otoko", 0.0019f, 0.021f},  {"PlayerBoy", 0.0219f, -0.0005f},
      {"Man_01", 0.0019f, 0.0163f},        {"kuribara", 0.0561f, 0},           {"Stranger", 0.0073f, 0.0227f},
  };
  for (const Case& c : cases) {
    // Works from the name alone, so the table needs no characters.
    const Vector3 p = ParticleManager::GetBlushPos(c.name);
    EXPECT_EQ(p.x, 0) << c.name;
    EXPECT_NEAR(p.y, c.y, 1e-6f) << c.name;
    EXPECT_NEAR(p.z, c.z, 1e-6f) << c.name;
  }
}

TEST_F(ParticleManagerTest, KindsWithoutAnEffectMakeNothing) {
  GameObject* chara = Character("MobBoy", false);
  GameObject* prop = Prop("Cup");
  for (Ptype t : {Ptype::Heart, Ptype::Anger, Ptype::ArrowUp, Ptype::ArrowDown, Ptype::FaceSmile, Ptype::FaceAngry,
                  Ptype::Fire, Ptype::AttackSpark}) {
    pm->MakeParticle(chara, t, true);
    pm->MakeParticle(prop, t, true);
  }
  // A character gets no fun or steam; a prop gets no blush.
  pm->MakeParticle(chara, Ptype::Fun, true);
  pm->MakeParticle(chara, Ptype::Yuge, true);
  pm->MakeParticle(prop, Ptype::Blush, true);
  // Pools and child counts are both checked, so an effect made outside the pools would be noticed
  // too. The character's one child is its head.
  EXPECT_TRUE(pm->Pool_Fun.empty() && pm->Pool_Yuge.empty() && pm->Pool_Blush.empty() && pm->Pool_ZZZ.empty());
  EXPECT_EQ(chara->transform()->childCount(), 1);
  EXPECT_EQ(prop->transform()->childCount(), 0);
}

TEST_F(ParticleManagerTest, AMarkOnAHiddenHolderComesBackToTheRootAndIsReused) {
  GameObject* pot = Prop("Pot");
  pm->MakeParticle(pot, Ptype::Yuge, true);
  GameObject* steam = pm->Pool_Yuge[0].get();
  pot->SetActive(false);
  // Too short for the return: the mark is still on the hidden pot at 0.05 s and is back at the
  // root by 0.15 s.
  RunFor(0.05f);
  EXPECT_EQ(steam->transform()->parent(), pot->transform());
  RunFor(0.1f);
  EXPECT_EQ(steam->transform()->parent(), nullptr);
  EXPECT_FALSE(steam->activeSelf());
  // Shown marks go back after 10 s, also one moved to another holder meanwhile.
  GameObject* a = Prop("A");
  GameObject* b = Prop("B");
  pm->MakeParticle(a, Ptype::Fun, true);
  GameObject* fun = pm->Pool_Fun[0].get();
  RunFor(8);
  // With the first mark these nine fill the pool of ten, so the next request has to take entry 0
  // although it is showing on the other holder.
  for (int i = 0; i < 9; ++i) pm->MakeParticle(b, Ptype::Fun, true);
  pm->MakeParticle(b, Ptype::Fun, true);  // the eleventh: the first again, still showing
  EXPECT_EQ(fun->transform()->parent(), b->transform());
  // This is 10.5 s after the first showing but only 2.5 s after the move. The mark leaves its
  // second holder early because the first showing's 10 s still run.
  RunFor(2.5f);
  EXPECT_EQ(fun->transform()->parent(), nullptr);
}

TEST_F(ParticleManagerTest, AKeptSleepMarkStaysAndItsEntryLaterReturnsAsUsual) {
  GameObject* dummy = Prop("Dummy");
  // The false asks for a mark that stays, so 11 s later it has outlived the usual 10 s.
  pm->MakeParticle(dummy, Ptype::ZZZ, false);
  GameObject* mark = pm->Pool_ZZZ[0].get();
  RunFor(11);
  EXPECT_EQ(mark->transform()->parent(), dummy->transform());
  // Its holder goes with it: the pool forgets the entry.
  engine::DestroyImmediate(dummy);
  GameObject* other = Prop("Other");
  pm->MakeParticle(other, Ptype::ZZZ, true);
  // The entry destroyed with its holder was dropped before the new one was added; otherwise the
  // pool would hold two.
  ASSERT_EQ(pm->Pool_ZZZ.size(), 1u);
  RunFor(10.5f);
  EXPECT_EQ(pm->Pool_ZZZ[0]->transform()->parent(), nullptr);
}

TEST_F(ParticleManagerTest, HitSmokeIsPooledAtTheHitAndTheCharmHaloRisesAndGoes) {
  // Requests go through the character links and fill this manager's pool. The same kind makes
  // nothing through MakeParticle, but at a point it gives hit smoke. With 20 places, calls 21 to
  // 25 reuse entries 0 to 4, so the cursor stands at 5 and entry 4 holds the last position, x 24.
  for (int i = 0; i < 25; ++i)
    CharacterStatus::Links::MakeParticleAt({static_cast<float>(i), 0, 0}, engine::Quaternion::identity(),
                                           static_cast<int>(Ptype::Heart));
  EXPECT_EQ(pm->Pool_SparkSmoke1.size(), 20u);
  EXPECT_EQ(pm->cntSparkSmoke1, 5);
  EXPECT_EQ(pm->Pool_SparkSmoke1[4]->transform()->position().x, 24);

  GameObject* chara = Character("MobGirl", false);
  CharacterStatus::Links::MakeParticle(chara, CharacterStatus::kParticleCharm, true);
  ASSERT_EQ(chara->transform()->childCount(), 2);
  // Child 0 is the head, so the halo is child 1.
  engine::Transform* halo = chara->transform()->GetChild(1);
  EXPECT_NEAR(halo->localPosition().y, -1, 1e-4f);
  // A handle, because the halo destroys itself during the test and a plain pointer could not tell
  // that it is gone. After 5 s it is at height 9 and still there.
  engine::Handle<GameObject> h(halo->gameObject());
  RunFor(5.0f);
  EXPECT_TRUE(h.get());
  RunFor(1.0f);  // from -1 past 10 at 2 a second: 5.5 s
  EXPECT_FALSE(h.get());
}

TEST_F(ParticleManagerTest, TheSphereEffectIsOneObjectMovedToEachCaller) {
  GameObject* a = Prop("A", {1, 0, 2});
  GameObject* b = Prop("B", {5, 3, 5});
  pm->MakeParticle(a, Ptype::Sphere1, true);
  GameObject* sphere = pm->SphereEffectObj.get();
  ASSERT_TRUE(sphere);
  pm->MakeParticle(b, Ptype::Sphere1, true);
  EXPECT_EQ(pm->SphereEffectObj.get(), sphere);
  // The sphere sits a third of a unit above its caller, here at height 3.
  EXPECT_NEAR(sphere->transform()->position().y, 3 + 1.0f / 3, 1e-5f);
  EXPECT_TRUE(sphere->GetComponent<engine::ParticleSystem>()->isPlaying());
}
