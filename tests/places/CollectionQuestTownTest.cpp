// The collection quest on the real town: the special character's offer, the
// ten figures with their own ways of moving, collecting them, the reward paid
// once, and the celebration figures that cannot be collected.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "characters/CharacterStatus.h"
#include "content/Content.h"
#include "core/Localize.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "people/CharaMove.h"
#include "people/ChatLongSetting.h"
#include "people/SentakuManager.h"
#include "places/CollectionManager.h"
#include "places/GetTriggerCollection.h"
#include "places/ScrubManager.h"
#include "tests/support/Support.h"

namespace {

using engine::GameObject;
using game::ScrubManager;
using game::SystemManager;

constexpr float kFrame = 1.0f / 30;
// Mission numbers: the first must be cleared before the offer is made, and the second becomes
// cleared when the reward is paid.
constexpr int kFound = 44, kCollected = 45;

// Loads the town and gathers the quest, its panel, the trophies, the special character and the
// player's collider. The tests either talk through Talk or call the quest directly, and touch
// figures by handing a collider to their trigger method.
class CollectionQuestTownTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Static, so it is set before the load and put back in TearDown.
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("quillworld");
    Step(2, kFrame);
    sm = SystemManager::Instance.get();
    ASSERT_NE(sm, nullptr);
    game::Localize::Instance->ChangeLanguage("English");
    trophies = game::TrophyManager::Instance.get();
    quest = ScrubManager::Instance.get();
    panel = game::CollectionManager::Instance.get();
    ASSERT_TRUE(trophies && quest && panel);
    // Both the name and the component must match, since other objects could satisfy one of the
    // two.
    for (GameObject* go : engine::Engine::Get().Objects(true))
      if (go->name.find("Velour") != std::string::npos)
        if (auto* l = go->GetComponent<game::ChatLongSetting>()) velour = l;
    ASSERT_NE(velour, nullptr) << "the special character stands in the town";
    player = sm->m_Character->GetComponent<engine::Collider>();
    ASSERT_NE(player, nullptr);
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
  // Talk pressed for the special character: true when it answered itself.
  bool Talk() {
    // Time is stopped before the talk begins. When Chat returns false the ordinary menu would
    // follow; the test does not open it and calls SousaCanvasActive itself instead.
    engine::Time::SetTimeScale(0);
    const bool handled = velour->Chat();
    if (!handled) sm->SousaCanvasActive(true);
    Step(1, kFrame);
    return handled;
  }
  // The figures out in the town, and those of them that can be collected.
  std::vector<GameObject*> Figures(bool collectable) {
    // The trigger component is what makes a figure collectable, so asking with false returns
    // exactly those figures that lack it.
    std::vector<GameObject*> out;
    for (GameObject* go : engine::Engine::Get().Objects(false))
      if (go->GetComponent<game::CharaMove>() && go->name.find("ScrubChan") != std::string::npos &&
          (go->GetComponent<game::GetTriggerCollection>() != nullptr) == collectable)
        out.push_back(go);
    return out;
  }
  // Only the space after the title is added here; the slash in "0/10" has to come from the panel's
  // own texts.
  std::string Shown() {
    return panel->titletxt->text + " " + panel->Numtxt->text + panel->Maxtxt->text;
  }
  SystemManager* sm = nullptr;
  game::TrophyManager* trophies = nullptr;
  ScrubManager* quest = nullptr;
  game::CollectionManager* panel = nullptr;
  game::ChatLongSetting* velour = nullptr;
  engine::Collider* player = nullptr;
};

TEST_F(CollectionQuestTownTest, FromTheOfferToTheRewardPaidOnce) {
  trophies->MissionClear(kFound);
  ASSERT_TRUE(Talk()) << "found: the offer";
  ASSERT_TRUE(sm->isWaitingSentaku);
  sm->ChoiceSentakusi = 1;  // "OK"
  // Ten figures at that spacing need about half a second, and thirty frames give a full one.
  Step(30, kFrame);         // ten figures, 0.05 s apart
  EXPECT_TRUE(trophies->ScrubCollectRunning);
  // An assert, because the lines below index figures 0 to 9 directly.
  ASSERT_EQ(quest->Sobjs.size(), 10u);
  EXPECT_TRUE(panel->CollectionObj->activeSelf());
  EXPECT_EQ(Shown(), "SCRUB-CHAN 0/10");
  for (size_t i = 0; i < 10; ++i) {
    // Height is left out of the comparison because hopping figures may be in the air.
    const engine::Vector3 at = quest->SpawnPoints[i]->position(), got = quest->Sobjs[i]->transform()->position();
    EXPECT_NEAR(got.x, at.x, 0.5f) << "figure " << i << " at its spot";
    EXPECT_NEAR(got.z, at.z, 0.5f) << "figure " << i << " at its spot";
  }

  // Walking into the sleeping figure (it never hops) collects it.
  engine::Handle<GameObject> sleeper = quest->Sobjs[4];
  sm->m_Character->transform()->SetPosition(sleeper->transform()->position() + engine::Vector3{0, 0.05f, 0});
  // Here the contact comes from the running physics, unlike the later touches, which call the
  // trigger method by hand.
  Step(10, kFrame);
  EXPECT_EQ(quest->CollectedScrub, 1) << "the player's body touched it";
  EXPECT_FALSE(sleeper.get()) << "and it is gone";

  // A townsperson's touch counts nothing; the player's counts each figure once.
  auto* first = quest->Sobjs[0]->GetComponent<game::GetTriggerCollection>();
  // The special character's collider stands in for any body other than the player's.
  first->OnTriggerEnter(velour->GetComponent<engine::Collider>());
  EXPECT_EQ(quest->CollectedScrub, 1);
  // Leaves out 4, already collected, and 9, kept for last. Each is touched twice before a frame
  // can remove it: eight new figures and the sleeper make 9, while counting every touch would give
  // 17.
  for (size_t i : {0, 1, 2, 3, 5, 6, 7, 8}) {
    auto* figure = quest->Sobjs[i]->GetComponent<game::GetTriggerCollection>();
    figure->OnTriggerEnter(player);
    figure->OnTriggerEnter(player);
  }
  // Lets the collected figures really disappear before the remaining ones are counted.
  Step(1, kFrame);
  EXPECT_EQ(quest->CollectedScrub, 9);
  EXPECT_EQ(Shown(), "SCRUB-CHAN 9/10");
  EXPECT_EQ(Figures(true).size(), 1u) << "collected figures are gone";

  // Remembered before the early talk, so the same figure proves that nothing is paid at nine and
  // that the reward is paid once at ten.
  const int money = sm->m_CharacterStatus->Money;
  EXPECT_FALSE(Talk()) << "one missing: the ordinary talk menu";
  EXPECT_EQ(sm->m_CharacterStatus->Money, money);
  EXPECT_FALSE(quest->ClearCheck()) << "nine of ten clear nothing";
  EXPECT_FALSE(trophies->MissionCheck(kCollected));

  // The tenth touch completes the set, but the mission is cleared and the money paid only in the
  // talk that follows.
  quest->Sobjs[9]->GetComponent<game::GetTriggerCollection>()->OnTriggerEnter(player);
  // Back to the special character.
  sm->m_Character->transform()->SetPosition(velour->transform()->position() + engine::Vector3{1.5f, 0.1f, 0});
  Step(1, kFrame);
  ASSERT_TRUE(Talk()) << "all ten: the reward";
  EXPECT_EQ(sm->m_CharacterStatus->Money, money + game::ChatLongSetting::Reward);
  EXPECT_TRUE(trophies->MissionCheck(kCollected));
  EXPECT_FALSE(trophies->ScrubCollectRunning);
  // A second and a half, enough for the panel's delay of one second to run out.
  Step(45, kFrame);
  EXPECT_FALSE(panel->CollectionObj->activeSelf()) << "the panel goes a second later";
  EXPECT_EQ(Figures(false).size(), 10u) << "ten celebration figures";
  EXPECT_TRUE(Figures(true).empty()) << "none of them can be collected";

  // With the collected mission cleared, another talk must neither make the offer again nor add to
  // the money.
  EXPECT_FALSE(Talk()) << "rewarded: the ordinary talk menu";
  EXPECT_EQ(sm->m_CharacterStatus->Money, money + game::ChatLongSetting::Reward) << "paid once";
}

TEST_F(CollectionQuestTownTest, EachFigureMovesInItsOwnWay) {
  // Starts the figures directly, without the talk or the mission that leads to it.
  quest->StartMakeScrub();
  Step(30, kFrame);
  ASSERT_EQ(quest->Sobjs.size(), 10u);
  struct Row {
    size_t i;
    bool autoJump;
    float interval, force, rotate;
    bool fun, zzz;
  };
  // Index 4 is the sleeper, the only row without automatic jumps and with the ZZZ particles. Index
  // 5 jumps twice as often as the others and turns fastest.
  for (const Row& r : std::vector<Row>{{0, true, 1, 100, 0, true, false},
                                       {3, true, 1, 50, 0, false, false},
                                       {4, false, 1, 100, 0, false, true},
                                       {5, true, 0.5f, 50, 50, false, false},
                                       {7, true, 1, 25, 0, false, false},
                                       {8, true, 1, 100, 5, false, false}}) {
    const auto* m = quest->Sobjs[r.i]->GetComponent<game::CharaMove>();
    EXPECT_EQ(m->AutoJump, r.autoJump) << r.i;
    EXPECT_FLOAT_EQ(m->JumpInterval, r.interval) << r.i;
    EXPECT_FLOAT_EQ(m->JumpForce, r.force) << r.i;
    EXPECT_FLOAT_EQ(m->Rotate, r.rotate) << r.i;
    EXPECT_EQ(m->ParticleFun, r.fun) << r.i;
    EXPECT_EQ(m->ParticleZZZ, r.zzz) << r.i;
  }
  EXPECT_EQ(quest->Sobjs[9]->GetComponent<game::CharaMove>()->WalkPoints.size(), 4u);
  // The fourth figure walks off when the player comes by its volume.
  EXPECT_FALSE(quest->Sobjs[3]->GetComponent<game::CharaMove>()->WalkForward);
  GameObject* walk = GameObject::Find("ScrubWalkON");
  ASSERT_NE(walk, nullptr);
  // The volume's trigger is called by hand with the player's collider, so the test need not walk
  // the body there.
  walk->GetComponent<game::ScrubWalkON>()->OnTriggerEnter(player);
  EXPECT_TRUE(quest->Sobjs[3]->GetComponent<game::CharaMove>()->WalkForward);
}

TEST_F(CollectionQuestTownTest, AFigureWobblesOnceWhenHitAndStandsStillFarFromThePlayer) {
  // Three units away gives a squared distance of 9, well inside the limit of 300 used at the end
  // of the test.
  const engine::Vector3 near = sm->m_Character->transform()->position() + engine::Vector3{3, 0, 0};
  GameObject* go = GameObject::Create("Mover");
  go->transform()->SetPosition(near);
  // Kinematic, so gravity and contacts do not move the figure while its scale is read.
  go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  auto* m = go->AddComponent<game::CharaMove>();
  m->JellyAnime = true;
  Step(1, kFrame);
  // Takes the squared speed, because the limit lies on that scale: 2.9 starts nothing, while 3.0,
  // a speed of about 1.73, starts the wobble.
  auto hit = [&](float squaredSpeed) {
    engine::Collision c;
    c.relativeVelocity = {std::sqrt(squaredSpeed), 0, 0};
    m->OnCollisionEnter(c);
  };
  // Runs one Update with the shared frame counter set back to 0, so each call sees the same count,
  // and returns the height scale that results.
  auto frame = [&] {
    SystemManager::FrameCnt = 0;
    m->Update();
    return go->transform()->localScale().y;
  };
  hit(2.9f);
  EXPECT_FLOAT_EQ(frame(), 1.0f) << "too soft a hit";
  hit(3.0f);
  std::vector<float> seen;
  for (int i = 0; i < 3; ++i) seen.push_back(frame());
  hit(5.0f);  // during the wobble: it goes on, not over again
  for (int i = 0; i < 5; ++i) seen.push_back(frame());
  // The wobble is five steps and then rest at 1. The second hit comes after 0.67; had it started
  // the wobble over, the fourth value would be 0.9 and not 0.66.
  EXPECT_EQ(seen, (std::vector<float>{0.9f, 0.7f, 0.67f, 0.66f, 0.8f, 1.0f, 1.0f, 1.0f}));
  EXPECT_FALSE(m->JellyAnimeON);

  // Beyond the squared distance 300 it stops spinning; a celebration figure goes.
  m->Rotate = 10;
  // 18 units away is 324 when squared, just past the limit.
  go->transform()->SetPosition(sm->m_Character->transform()->position() + engine::Vector3{18, 0, 0});
  SystemManager::FrameCnt = 5;
  m->Update();
  EXPECT_FALSE(m->loopON);
  // Read once the loop is off; with Rotate at 10, a figure still spinning would show another angle
  // after the next frame.
  const float yaw = go->transform()->localEulerAngles().y;
  frame();
  EXPECT_FLOAT_EQ(go->transform()->localEulerAngles().y, yaw);
  m->DistantDestroy = true;
  SystemManager::FrameCnt = 15;
  m->Update();
  // The handle is taken while the object still exists and reads as null once it is destroyed,
  // which the plain pointer could not show.
  engine::Handle<GameObject> gone(go);
  Step(1, kFrame);
  EXPECT_FALSE(gone.get());
}

}  // namespace
