// The night school, the sewer skeletons and the store's moths on the real
// town, driven by the town clock and the player's position: each starts in its
// hours and place and not outside them, spawns at its markers, ends at its
// hours' end with every body it made gone, and clears its trophy once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "characters/CharacterStatus.h"
#include "content/Content.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "packages/controller/Health.h"
#include "people/ChatEvent.h"
#include "places/GaAI_Conveni.h"
#include "places/GaAI_GotoPoints.h"
#include "places/HoneoManager.h"
#include "places/SuiroGaikotuManager.h"
#include "places/EventNotice.h"
#include "places/TimedEventManager.h"
#include "tests/support/Support.h"
#include "visibility/IsRendered.h"

using game::SystemManager;
using game::TimedEventManager;

namespace {

constexpr float kFrame = 1.0f / 30;

const engine::Vector3 kInStore{-16, 0, -23}, kInSchool{30, 0, 95}, kInSewer{290, 0.5f, 50}, kAway{150, 0, 150};

class HauntsTownTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("quillworld");
    Step(1, kFrame);
    engine::NavMesh::WaitForPendingWork();
    Step(1, kFrame);
    sm = SystemManager::Instance.get();
    ASSERT_NE(sm, nullptr);
    moths = game::GaAI_GotoPoints::Instance.get();
    school = game::HoneoManager::Instance.get();
    sewer = game::SuiroGaikotuManager::Instance.get();
    ASSERT_TRUE(moths && school && sewer) << "the town places the three events";
    player = sm->m_Character.get();
    player->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    trophies = game::TrophyManager::Instance.get();
  }
  // The player stands at `at` at game time `t` for `seconds` (at least one
  // whole round of the event checks).
  void Be(const engine::Vector3& at, float t, float seconds = 1.5f) {
    player->transform()->SetPosition(at);
    sm->GameTime = t;
    RunFor(seconds, kFrame);
  }
  static void Kill(const engine::Handle<packages::controller::Health>& h) {
    if (auto* health = h.get()) health->SetCurrentHealth(0);
  }
  int Cleared(game::Trophy::ID id) const { return trophies->MissionCheck(static_cast<int>(id)) ? 1 : 0; }

  SystemManager* sm = nullptr;
  game::GaAI_GotoPoints* moths = nullptr;
  game::HoneoManager* school = nullptr;
  game::SuiroGaikotuManager* sewer = nullptr;
  game::TrophyManager* trophies = nullptr;
  engine::GameObject* player = nullptr;
};

TEST_F(HauntsTownTest, EachEventKeepsToItsHoursAndPlaceAndLeavesNoBodyBehind) {
  struct Step {
    const char* what;
    TimedEventManager* event;
    engine::Vector3 at;
    float t;
    bool shown;
    int bodies;  // bodies the event has made and not removed
  };
  // Shows run a while: the moths come one a second.
  const Step steps[] = {
      {"moths: in the store before 15:30", moths, kInStore, 55700, false, 0},
      {"moths: in the store at 15:35", moths, kInStore, 56100, true, 10},
      {"moths: away after 17:00, left as they are", moths, kAway, 61300, true, 10},
      {"moths: back in the store after 17:00", moths, kInStore, 61300, false, 0},
      {"moths: away at 15:35 the next day", moths, kAway, 56100, false, 0},
      {"school: inside before 19:00", school, kInSchool, 68300, false, 0},
      {"school: outside after 19:00", school, kAway, 68600, false, 0},
      {"school: inside after 19:00", school, kInSchool, 68600, true, 3},
      {"school: inside at 23:50", school, kInSchool, 85800, true, 3},
      {"school: after midnight", school, kAway, 200, false, 0},
      {"sewer: above the deck", sewer, {290, 3.5f, 50}, 40000, false, 0},
      {"sewer: down in it", sewer, kInSewer, 40000, true, 2},
  };
  // The town's other events come and go on the same clock: count these three.
  const auto ours = [&] { return moths->SpawnedCount() + school->SpawnedCount() + sewer->SpawnedCount(); };
  const int base = ours();
  for (const Step& s : steps) {
    Be(s.at, s.t, s.shown ? 12.0f : 1.5f);
    EXPECT_EQ(s.event->Showed, s.shown) << s.what;
    EXPECT_EQ(s.event->SpawnedCount(), s.bodies) << s.what;
    EXPECT_EQ(s.event->Active(), s.shown) << s.what;
  }
  // Only the sewer's skeletons, which nothing hides, are still out.
  EXPECT_EQ(ours(), base + 2);

  // Another evening of each reuses the bodies kept from the last: the scene does not grow.
  auto inScene = [] {
    return engine::FindObjectsOfType<game::GaAI_Conveni>(true).size() +
           engine::FindObjectsOfType<game::CharacterStatus>(true).size();
  };
  const size_t before = inScene();
  Be(kInStore, 56100, 12.0f);
  Be(kInStore, 61300);
  Be(kInSchool, 68600, 3.0f);
  Be(kAway, 200);
  EXPECT_LE(inScene(), before);
  EXPECT_EQ(ours(), base + 2);
}

TEST_F(HauntsTownTest, TheMothsGiveTheirNoticeEachShowTheSchoolOncePerLoadAndNoneAfterTheTrophy) {
  ASSERT_TRUE(sm->m_EventNoticeText && sm->m_CanvasEventNotice);
  // The notices the events gave since the last look (other texts share the banner's queue).
  size_t seen = 0;
  auto banner = [&] {
    std::string text;
    const auto& given = game::eventnotice::Given();
    for (; seen < given.size(); ++seen) text += given[seen] + "\n";
    return text;
  };
  struct Case {
    const char* what;
    engine::Vector3 at;
    float t;
    std::function<void()> before;
    const char* hours;  // the notice's hours, or "" for none
  } cases[] = {
      {"moths, first evening", kInStore, 56100, nullptr, "15:30-17:00"},
      {"moths leave", kInStore, 61300, nullptr, ""},
      {"school, first night", kInSchool, 68600, nullptr, "19:00-0:00"},
      {"midnight", kAway, 200, nullptr, ""},
      {"moths, second evening", kInStore, 56100, nullptr, "15:30-17:00"},
      {"moths leave again", kInStore, 61300, nullptr, ""},
      {"school, second night: once per load", kInSchool, 68600, nullptr, ""},
      {"midnight again", kAway, 200, nullptr, ""},
      {"moths after their trophy", kInStore, 56100,
       [this] { trophies->MissionClear(static_cast<int>(game::Trophy::ID::Event_Ga)); }, ""},
  };
  for (const Case& c : cases) {
    if (c.before) c.before();
    banner();
    Be(c.at, c.t, 3.0f);
    const std::string text = banner();
    // Other events' notices may share the banner: look for these two only.
    for (const char* hours : {"15:30-17:00", "19:00-0:00"})
      EXPECT_EQ(text.find(hours) != std::string::npos, std::string(c.hours) == hours) << c.what << ": " << text;
  }
  EXPECT_TRUE(moths->Showed) << "the swarm still comes after the trophy";
}

TEST_F(HauntsTownTest, TheHoursAreStrict) {
  struct Case {
    const char* what;
    TimedEventManager* event;
    engine::Vector3 at;
    float t;
    bool shown;
  } cases[] = {
      {"moths at 15:30 sharp", moths, kInStore, 55800, false},
      {"moths a moment later", moths, kInStore, 55801, true},
      {"school at 19:00 sharp", school, kInSchool, 68400, false},
      {"school a moment later", school, kInSchool, 68401, true},
  };
  for (const Case& c : cases) {
    player->transform()->SetPosition(c.at);
    Step(1, kFrame);  // the town takes the player's position and area
    sm->GameTime = c.t;
    c.event->CharacterBeginCheck();
    EXPECT_EQ(c.event->Showed, c.shown) << c.what;
  }
}

TEST_F(HauntsTownTest, WithHostileCharactersOffNothingStartsUntilTheyAreBack) {
  sm->CharacterEnemy->SetActive(false);
  Be(kInStore, 56100);
  Be(kInSchool, 68600);
  Be(kInSewer, 40000);
  for (TimedEventManager* e : std::vector<TimedEventManager*>{moths, school, sewer}) EXPECT_FALSE(e->Showed) << e->EventName();
  sm->CharacterEnemy->SetActive(true);
  Be(kInSewer, 40000);
  EXPECT_TRUE(sewer->Showed) << "the check retries";
}

TEST_F(HauntsTownTest, BodiesAppearAtTheirMarkers) {
  // The moths: the store's own and ten copies 0.3 m apart along z.
  const engine::Vector3 home = moths->GaObj->transform()->position();
  player->transform()->SetPosition(kInStore);
  sm->GameTime = 56100;
  std::vector<engine::Vector3> made;
  for (int f = 0; f < 30 * 12; ++f) {
    Step(1, kFrame);
    while (made.size() < moths->GaS.size()) made.push_back(moths->GaS[made.size()]->transform()->position());
  }
  ASSERT_EQ(made.size(), 10u);
  for (size_t i = 0; i < made.size(); ++i) {
    EXPECT_NEAR(made[i].x, home.x, 0.2f) << i;
    EXPECT_NEAR(made[i].z, home.z + 0.3f * static_cast<float>(i), 0.2f) << i;
  }
  EXPECT_EQ(moths->m_EnemyHealth.size(), 11u) << "the store's own moth counts too";

  // The school: one seated skeleton per seat.
  Be(kInSchool, 68600, 3.0f);
  ASSERT_EQ(school->HoneoS.size(), school->ObjPoint.size());
  for (size_t i = 0; i < school->HoneoS.size(); ++i) {
    const engine::Vector3 d = school->HoneoS[i]->transform()->position() - school->ObjPoint[i]->position();
    EXPECT_LT(engine::Vector3(d.x, 0, d.z).magnitude(), 1.0f) << i;
  }
  EXPECT_FALSE(school->DoorSyodouFuusa->activeSelf()) << "the barrier goes at night";
  EXPECT_TRUE(school->BronzeDoor->GetComponent<engine::BoxCollider>()->enabled()) << "the bronze door opens at night";

  // The sewer: the silver and the gold where their templates stand.
  Be(kInSewer, 40000);
  ASSERT_EQ(sewer->SpawnedBodies().size(), 2u);
  engine::GameObject* marker = engine::GameObject::Find("SuiroGaikotuSpawn");
  ASSERT_NE(marker, nullptr);
  const engine::Vector3 spot = marker->transform()->position();
  for (size_t i = 0; i < 2; ++i) {
    const engine::Vector3 at = sewer->SpawnedBodies()[i]->transform()->position();
    EXPECT_NEAR(at.x, spot.x, 0.5f) << i;
    EXPECT_NEAR(at.z, spot.z + 2.0f * static_cast<float>(i), 0.5f) << i;
  }
}

TEST_F(HauntsTownTest, KillingAnEventsBodiesClearsItsTrophyOnce) {
  using ID = game::Trophy::ID;
  testing_support::LogCapture log;
  // The moths clear only when the store's own dies too.
  Be(kInStore, 56100, 12.0f);
  auto* clerkChat = moths->Clerk ? moths->Clerk->GetComponent<game::ChatEvent>() : nullptr;
  for (size_t i = 1; i < moths->m_EnemyHealth.size(); ++i) Kill(moths->m_EnemyHealth[i]);
  Be(kInStore, 56200);
  EXPECT_EQ(Cleared(ID::Event_Ga), 0) << "the store's own moth still flies";
  Kill(moths->m_EnemyHealth[0]);
  Be(kInStore, 56300);
  EXPECT_EQ(Cleared(ID::Event_Ga), 1);
  if (clerkChat) {
    Be(kInStore, 56400, 4.0f);
    EXPECT_NE(clerkChat->str_Aisatu, "ガがいっぱいで大変！") << "the clerk's greeting comes back";
  }

  // The school: the skeletons and the statues clear apart.
  Be(kInSchool, 68600, 3.0f);
  for (auto& h : school->m_EnemyHealth) Kill(h);
  Be(kInSchool, 68700);
  EXPECT_EQ(Cleared(ID::Event_Gaikotu), 1);
  EXPECT_EQ(Cleared(ID::Event_Zou), 0);
  for (auto& h : school->m_ZouHealth) Kill(h);
  Be(kInSchool, 68800);
  EXPECT_EQ(Cleared(ID::Event_Zou), 1);

  // The sewer: both skeletons; then the unseen ones are taken away.
  Be(kInSewer, 40000);
  for (auto& h : sewer->m_EnemyHealth) Kill(h);
  for (auto& seen : sewer->m_EnemyRendered) seen->isRendered = false;
  Be(kInSewer, 40100);
  EXPECT_EQ(Cleared(ID::SuiroGaikotu), 1);
  EXPECT_EQ(sewer->SpawnedCount(), 0) << "unseen skeletons are removed";

  // More rounds of the checks pay nothing more.
  Be(kInSewer, 40200, 3.0f);
  for (const char* name : {"Event_Ga", "Event_Gaikotu", "Event_Zou", "SuiroGaikotu"}) {
    const std::string line = std::string("Trophy cleared: ") + name;
    int n = 0;
    for (const std::string& l : log.lines()) n += l.ends_with(line) ? 1 : 0;
    EXPECT_EQ(n, 1) << name;
  }
}

TEST_F(HauntsTownTest, ASeenSkeletonStaysUntilNoOneLooksAtIt) {
  Be(kInSewer, 40000);
  ASSERT_EQ(sewer->m_EnemyRendered.size(), 2u);
  for (auto& h : sewer->m_EnemyHealth) Kill(h);
  // The camera sees the silver one on every frame.
  game::IsRendered* silver = sewer->m_EnemyRendered[0].get();
  game::IsRendered* gold = sewer->m_EnemyRendered[1].get();
  gold->isRendered = false;
  for (int f = 0; f < 45; ++f) {
    silver->isRendered = true;
    Step(1, kFrame);
  }
  EXPECT_EQ(sewer->SpawnedCount(), 1) << "the unseen gold one goes, the seen silver one stays";
  EXPECT_TRUE(sewer->enabled()) << "still watching for it";
  silver->isRendered = false;
  RunFor(1.5f, kFrame);
  EXPECT_EQ(sewer->SpawnedCount(), 0);
  EXPECT_FALSE(sewer->enabled());
}

TEST_F(HauntsTownTest, OnlyThePlayerWakesADecoyAndMidnightPutsTheSchoolBack) {
  Be(kInSchool, 68600, 3.0f);
  engine::GameObject* decoy = school->HoneoFreezeObj.get();
  engine::GameObject* skeleton = school->HoneoObj.get();
  ASSERT_TRUE(decoy && skeleton);
  EXPECT_TRUE(decoy->activeSelf());
  EXPECT_FALSE(skeleton->activeSelf()) << "waiting under its decoy";
  const engine::Vector3 at = decoy->transform()->position();
  engine::GameObject* cart = engine::GameObject::Create("Cart");
  cart->transform()->SetPosition(at + engine::Vector3(0, 0.5f, 0));
  cart->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  cart->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
  RunFor(0.3f, kFrame);
  EXPECT_TRUE(decoy->activeSelf()) << "a body that is not the player leaves it be";
  engine::Destroy(cart);
  Be(at, 68700, 0.3f);
  EXPECT_FALSE(decoy->activeSelf());
  EXPECT_TRUE(skeleton->activeSelf()) << "the player's touch wakes it";

  Be(kAway, 100);
  EXPECT_FALSE(school->Showed);
  EXPECT_TRUE(decoy->activeSelf()) << "the decoy is back";
  EXPECT_FALSE(skeleton->activeSelf());
  EXPECT_TRUE(school->HoneoS.empty());
  EXPECT_TRUE(school->DoorSyodouFuusa->activeSelf()) << "the barrier is back";
  EXPECT_FALSE(school->BronzeDoor->GetComponent<engine::BoxCollider>()->enabled()) << "the door shut by day";
}

TEST_F(HauntsTownTest, TheBronzeStatueStaysOnItsPointByDay) {
  engine::GameObject* bronze = school->BronzeObj.get();
  ASSERT_TRUE(bronze && school->BronzePoint);
  const engine::Vector3 home = school->BronzePoint->position();
  auto near = [&](const char* when) {
    const engine::Vector3 at = bronze->transform()->position();
    EXPECT_NEAR(at.y, home.y, 0.5f) << when;
    EXPECT_LT(engine::Vector3(at.x - home.x, 0, at.z - home.z).magnitude(), 1.0f) << when;
  };
  // Posing with its capsule off from the load on, a whole minute long.
  Be(kAway, 36000, 60.0f);
  near("by day, from the load on");
  Be(kInSchool, 68600, 3.0f);
  ASSERT_TRUE(school->Showed);
  Be(kAway, 100, 30.0f);
  ASSERT_FALSE(school->Showed);
  near("after midnight");
}

}  // namespace
