// The town's hero show, wedding and UFO over game time, read back through the
// `events` line: each starts in its window and not before, ends at the
// window's end and leaves no body behind, gives its notice as often as it
// should, and clearing it pays its trophy once.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Runner.h"
#include "characters/Sit.h"
#include "characters/SitObject.h"
#include "content/Content.h"
#include "content/TownScene.h"
#include "core/SaveGameManager.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "packages/controller/Health.h"
#include "packages/controller/SimpleTurret.h"
#include "people/CharacterAI.h"
#include "places/ChapelEventManager.h"
#include "places/SentaiManager.h"
#include "places/UFOManager.h"
#include "tests/app/ScriptRun.h"

using game::SystemManager;
using nlohmann::json;

namespace {

const char* const kPark = "warp -20 1 -130\n";
const char* const kChapel = "warp 280 9 -195\n";
const char* const kAway = "warp 200 1 250\n";  // the school grounds, far from all three

bool Has(const json& list, const std::string& name) {
  return std::find(list.begin(), list.end(), json(name)) != list.end();
}
int CountOf(const json& list, const std::string& text) {
  return static_cast<int>(std::count(list.begin(), list.end(), json(text)));
}

void Kill(packages::controller::Health* h) {
  ASSERT_NE(h, nullptr);
  h->Damage(100000, h->transform()->position(), {0, 0, 0}, nullptr, nullptr);
  ASSERT_LE(h->currentHealth(), 0);
}

class EventsScriptTest : public testing_support::EngineTest {
 protected:
  app::Options opts;
  std::unique_ptr<app::Runner> runner;

  void SetUp() override {
    EngineTest::SetUp();
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
    opts.dt = 1.0f / 30;
    runner = std::make_unique<app::Runner>(opts);
    // The yakuza patrol steps out 2 s after the town starts: the body count is taken after.
    Run("scene quillworld\nframes 10\nwait 3\n");
    ASSERT_NE(SystemManager::Instance.get(), nullptr);
  }
  void TearDown() override {
    runner.reset();
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
  // The `events` lines the script printed.
  std::vector<json> Run(const std::string& script) {
    std::vector<json> out;
    for (json& j : testing_support::RunJsonLines(*runner, script))
      if (j.contains("active")) out.push_back(std::move(j));
    return out;
  }
};

// 31 frames hold one check of every event; 40 leave room for the show's first steps.
TEST_F(EventsScriptTest, EachEventRunsInsideItsWindowOnlyAndLeavesNoBodyBehind) {
  struct Case {
    const char* name;
    const char* where;  // where the player stands for the show
    const char* before, *start, *last, *end;
    const char* notice;
    int bodies;  // made for the show
  } cases[] = {
      {"SentaiManager", kPark, "16:59", "17:00", "20:59", "21:00", "Shocker villains in Nakayoshi Park!\n17:00-21:00", 5},
      {"ChapelEventManager", kChapel, "17:59", "18:00", "20:59", "21:00", "A wedding at the chapel!\n18:00-21:00", 20},
      {"UFOManager", kAway, "19:59", "20:00", "02:59", "03:00", "A mysterious flying object appears!\n20:00-3:00", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The hero show ends only while the player is in the park; the couple
    // stays while it is in sight.
    const std::string leave = std::string(c.name) == "ChapelEventManager" ? kAway : "";
    const auto lines = Run(std::string(c.where) + "time " + c.before + "\nframes 40\nevents\n" + "time " + c.start +
                           "\nframes 130\nevents\n" + "time " + c.last + "\nframes 40\nevents\n" + leave + "time " +
                           c.end + "\nframes 60\nevents\n");
    ASSERT_EQ(lines.size(), 4u);
    const int base = lines[0]["bodies"];
    EXPECT_FALSE(Has(lines[0]["active"], c.name)) << lines[0];
    EXPECT_TRUE(Has(lines[1]["active"], c.name)) << lines[1];
    EXPECT_EQ(lines[1]["spawned"], c.bodies);
    EXPECT_EQ(lines[1]["bodies"], base + c.bodies);
    EXPECT_GE(CountOf(lines[1]["notices"], c.notice), 1) << lines[1];
    EXPECT_TRUE(Has(lines[2]["active"], c.name)) << lines[2];
    EXPECT_FALSE(Has(lines[3]["active"], c.name)) << lines[3];
    EXPECT_EQ(lines[3]["spawned"], 0);
    EXPECT_EQ(lines[3]["bodies"], base);
  }
  const auto* ufo = game::UFOManager::Instance.get();
  ASSERT_NE(ufo, nullptr);
  EXPECT_FALSE(ufo->UFOObj->activeSelf());
}

TEST_F(EventsScriptTest, TheBodiesStandAtTheirMarkers) {
  Run(std::string(kPark) + "time 17:10\nframes 60\n" + kChapel + "time 18:10\nframes 130\n");
  auto* show = game::SentaiManager::Instance.get();
  auto* chapel = game::ChapelEventManager::Instance.get();
  ASSERT_TRUE(show && chapel);
  ASSERT_EQ(show->Enemy().size(), show->EnemyTrms.size());
  ASSERT_FALSE(show->EnemyTrms.empty());
  for (size_t i = 0; i < show->EnemyTrms.size(); ++i) {
    const engine::GameObject* villain = show->Enemy()[i].get();
    ASSERT_NE(villain, nullptr);
    EXPECT_LT((villain->transform()->position() - show->EnemyTrms[i]->position()).magnitude(), 0.5f) << i;
    EXPECT_EQ(villain->transform()->parent(), show->EnemyParent.get());
  }
  // The guests seated in the pews; the dresses go round the materials.
  ASSERT_EQ(chapel->Man.size(), chapel->PosMan.size());
  ASSERT_EQ(chapel->Woman.size(), chapel->PosWoman.size());
  auto seated = [](const engine::Handle<engine::GameObject>& guest) {
    const auto* sit = guest->GetComponent<game::Sit>();
    return sit && sit->IsActive();
  };
  for (size_t i = 0; i < chapel->Man.size(); ++i) EXPECT_TRUE(seated(chapel->Man[i])) << "man " << i;
  for (size_t j = 0; j < chapel->SitObjWoman.size(); ++j) EXPECT_TRUE(seated(chapel->Woman[j])) << "woman " << j;
  const size_t mates = chapel->SanretuWomanMate.size();
  ASSERT_GE(mates, 2u);
  for (size_t j = 0; j < chapel->Woman.size(); ++j) {
    engine::Transform* dress = chapel->Woman[j]->transform()->Find("Model/Mesh1");
    ASSERT_NE(dress, nullptr);
    EXPECT_EQ(dress->gameObject()->GetComponent<engine::Renderer>()->sharedMaterial(),
              chapel->SanretuWomanMate[j % mates])
        << j;
  }
  EXPECT_EQ(chapel->Hanayome->tag(), "Character 1");  // friendly fire is on by default
  EXPECT_EQ(chapel->Hanayome->layer(), 31);
}

TEST_F(EventsScriptTest, NoticesComeOncePerLoadOrEveryShowAndTheHeroShowOnce) {
  std::string evening;
  for (int day = 0; day < 2; ++day)
    evening += std::string(kPark) + "time 17:30\nframes 60\nevents\n" + kChapel + "time 18:30\nframes 130\n" + kAway +
               "time 21:00\nframes 40\n" + kPark + "time 21:30\nframes 40\ntime 03:00\nframes 40\n";
  const auto lines = Run(evening + "events\n");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["spawned"], 5);
  EXPECT_EQ(lines[1]["spawned"], 0) << "the second evening has no hero show";
  EXPECT_FALSE(Has(lines[1]["active"], "SentaiManager"));
  const json& notices = lines[2]["notices"];
  EXPECT_EQ(CountOf(notices, "Shocker villains in Nakayoshi Park!\n17:00-21:00"), 1);
  EXPECT_EQ(CountOf(notices, "A wedding at the chapel!\n18:00-21:00"), 1);
  EXPECT_EQ(CountOf(notices, "A mysterious flying object appears!\n20:00-3:00"), 2);

  // With the option off the events still run, with no notice.
  game::SaveGameManager::Instance->EventNotice = false;
  const auto off = Run("time 20:30\nframes 40\nevents\n");
  ASSERT_EQ(off.size(), 1u);
  EXPECT_TRUE(Has(off[0]["active"], "UFOManager"));
  EXPECT_EQ(off[0]["notices"].size(), notices.size());
}

TEST_F(EventsScriptTest, ClearingAnEventPaysItsTrophyOnce) {
  using ID = game::Trophy::ID;
  testing_support::LogCapture log;
  auto* trophies = game::TrophyManager::Instance.get();
  ASSERT_NE(trophies, nullptr);

  // The wedding: both of the couple dead, on two evenings.
  auto* chapel = game::ChapelEventManager::Instance.get();
  for (int evening = 0; evening < 2; ++evening) {
    Run(std::string(kChapel) + "time 18:30\nframes 130\n");
    ASSERT_TRUE(chapel->Hanayome && chapel->Hanamuko);
    Kill(chapel->Hanayome->GetComponent<packages::controller::Health>());
    const auto half = Run("frames 40\nevents\n");
    EXPECT_EQ(Has(half[0]["cleared"], "ChapelEventManager"), evening == 1) << "the groom still lives " << half[0];
    Kill(chapel->Hanamuko->GetComponent<packages::controller::Health>());
    const auto after = Run("frames 40\nevents\n" + std::string(kAway) + "time 21:00\nframes 40\n");
    EXPECT_TRUE(Has(after[0]["cleared"], "ChapelEventManager"));
  }
  EXPECT_TRUE(trophies->MissionCheck(static_cast<int>(ID::Event_Wedding1)));
  EXPECT_EQ(log.Count("Trophy cleared: Event_Wedding1"), 1);

  // The UFO: shot down, it falls and its turrets stop.
  auto* ufo = game::UFOManager::Instance.get();
  Run("time 20:30\nframes 40\n");
  ASSERT_TRUE(ufo->UFOObj->activeSelf());
  Kill(ufo->UFOObj->GetComponent<packages::controller::Health>());
  const auto shot = Run("frames 40\nevents\n");
  EXPECT_TRUE(Has(shot[0]["cleared"], "UFOManager"));
  EXPECT_EQ(log.Count("Trophy cleared: Event_UFO"), 1);
  auto* body = ufo->UFOObj->GetComponent<engine::Rigidbody>();
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(body->useGravity());
  EXPECT_FALSE(ufo->UFOObj->GetComponent<packages::controller::SimpleTurret>()->enabled());

  // The lost ranger reaching the park's exit, twice: the villains turn on the
  // player, the trophy is paid once.
  Run(std::string(kPark) + "time 17:30\nframes 60\n");
  auto* show = game::SentaiManager::Instance.get();
  engine::GameObject* exit = engine::GameObject::Find("SentaiMaigoExitTrigger");
  ASSERT_TRUE(show && exit);
  auto* trigger = exit->GetComponent<game::SentaiMaigoExitTrigger>();
  ASSERT_NE(trigger, nullptr);
  engine::GameObject* ranger = content::MakeCharacterBody("2_sentaiWhite (Mob)", {-5, 0, -160}, 0, 90, 0,
                                                          engine::Color::white(), "Character 1");
  auto* other = engine::GameObject::Create("Passer-by")->AddComponent<engine::CapsuleCollider>();
  trigger->OnTriggerEnter(other);
  EXPECT_FALSE(trophies->MissionCheck(static_cast<int>(ID::Event_LostPerson))) << "only the ranger";
  for (int i = 0; i < 2; ++i) trigger->OnTriggerEnter(ranger->GetComponent<engine::Collider>());
  EXPECT_EQ(log.Count("Trophy cleared: Event_LostPerson"), 1);
  for (const auto& v : show->Enemy()) {
    auto* ai = v->GetComponent<game::CharacterAI>();
    ASSERT_NE(ai, nullptr);
    EXPECT_TRUE(ai->isAttacker());
    EXPECT_EQ(ai->m_Attacker[0].get(), SystemManager::Instance->m_Character.get());
  }
}

}  // namespace
