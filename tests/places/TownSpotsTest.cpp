// Small places of the real town: the dance spot and its song, the riding club
// the townspeople look for horses at, the beach party that never clears, and
// the hit volume that throws people touched by a car.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/CharacterHealth.h"
#include "characters/GenericAnime.h"
#include "characters/RagdollGenerater.h"
#include "characters/RagdollManager.h"
#include "content/Content.h"
#include "content/TownScene.h"
#include "core/SoundManager.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "packages/controller/RideableObject.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/CharacterAI.h"
#include "places/BeachBBQManager.h"
#include "places/DanceTrigger.h"
#include "places/ImpulseTrigger.h"
#include "places/RidingClubManager.h"
#include "places/TimedEventManager.h"
#include "tests/support/Support.h"

using game::CharacterAI;
using game::DanceTrigger;
using game::SystemManager;

namespace {

constexpr float kFrame = 1.0f / 30;

// The tests share the loaded town, with the player put on the school ground so that the spots and
// townspeople they add there are simulated. Spots and people are made through the helpers below.
class TownSpotsTest : public testing_support::EngineTest {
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
    // The school ground, seen by the camera behind the player: bodies there stay awake.
    PutPlayer({100, 0.1f, 250});
    Step(5, kFrame);
  }
  void PutPlayer(const engine::Vector3& p) {
    auto* c = sm->m_Character->GetComponent<packages::controller::RigidbodyCharacterController>();
    c->StopMovement();
    c->SetPosition(p);
  }
  // The box reaches 2 units to each side and from the ground to 3 units up, so a spot at (112, 0,
  // 250) covers x 110 to 114 and z 248 to 252. The collider is set up before the DanceTrigger
  // joins it.
  DanceTrigger* Spot(const engine::Vector3& at) {
    auto* go = engine::GameObject::Create("DanceSpot");
    go->transform()->SetPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({4, 3, 4});
    box->SetCenter({0, 1.5f, 0});
    return go->AddComponent<DanceTrigger>();
  }
  CharacterAI* Npc(const std::string& name, const engine::Vector3& at, const char* tag = "Character 1") {
    return content::MakeCharacterBody(name, at, 0, 90, 1, engine::Color::gray(), tag)->GetComponent<CharacterAI>();
  }
  // Gives the name of the clip on the music source, or an empty string when the manager, the
  // source or the clip is absent, so a comparison fails plainly instead of crashing.
  std::string Music() const {
    const auto* sound = game::SoundManager::Instance.get();
    const engine::AudioSource* src = sound ? sound->bgmSource.get() : nullptr;
    return src && src->clip() ? src->clip()->name : "";
  }
  // The ability must be active and in the dance state. A body without a controller or without the
  // ability counts as not dancing.
  static bool Dancing(const CharacterAI* ai) {
    auto* cc = ai->GetComponent<packages::controller::RigidbodyCharacterController>();
    const auto* anime = cc ? cc->GetAbility<game::GenericAnime>() : nullptr;
    return anime && anime->IsActive() && anime->GetBaseState() == "003_NOT01_Final_Short";
  }
  SystemManager* sm = nullptr;
};

TEST_F(TownSpotsTest, TheDanceSpotSetsWalkersDancingToItsSongUntilTheDanceEnds) {
  DanceTrigger* spot = Spot({112, 0, 250});
  Step(2, kFrame);
  ASSERT_EQ(DanceTrigger::Instance.get(), spot);
  const std::string before = Music();

  // The player walks in: no dance, no song.
  PutPlayer({112, 0.1f, 250});
  Step(10, kFrame);
  EXPECT_FALSE(spot->Started);
  // The player leaves the box again before the first dancer comes, so the start that follows can
  // be put down to the dancer alone.
  PutPlayer({100, 0.1f, 250});
  Step(5, kFrame);

  // Emptied first, so the text found later must have been written when the dance began.
  sm->m_EventNoticeText->text = "";
  CharacterAI* first = Npc("DancerA", {112, 0.1f, 250});
  Step(5, kFrame);
  ASSERT_TRUE(spot->Started);
  EXPECT_FALSE(first->enabled()) << "the brain rests while the body dances";
  EXPECT_TRUE(Dancing(first));
  // The dancer keeps the spot's instance ID, which ties him to this spot and not just to any
  // dance.
  EXPECT_EQ(first->DanceTriggerID, spot->gameObject()->GetInstanceID());
  EXPECT_EQ(Music(), spot->BGMfilename);
  EXPECT_NE(sm->m_EventNoticeText->text.find("Quillmere Night Step"), std::string::npos) << "the song's notice";

  // A second dancer neither restarts the song nor repeats the notice.
  sm->m_EventNoticeText->text = "";
  // (111, 251) is inside the same box but off the first dancer's place, so the two bodies do not
  // start in each other.
  CharacterAI* second = Npc("DancerB", {111, 0.1f, 251});
  Step(5, kFrame);
  EXPECT_TRUE(Dancing(second));
  // Both the shown text and the waiting list are checked, since a repeated notice could still be
  // queued and not yet visible.
  EXPECT_EQ(sm->m_EventNoticeText->text, "");
  EXPECT_TRUE(sm->EventNoticeTxt.empty());

  // The first dancer's brain ends the dance: the spot goes and the town music comes back.
  first->DanceEnd_AIActive();
  EXPECT_TRUE(first->enabled());
  // Instance is empty as soon as the dance ends, while the object itself is looked for only after
  // two more steps.
  EXPECT_EQ(DanceTrigger::Instance.get(), nullptr);
  Step(2, kFrame);
  EXPECT_EQ(engine::FindObjectsOfType<DanceTrigger>(true).size(), 0u);
  EXPECT_FALSE(sm->BattleMode);
  EXPECT_NE(sm->Sound_BGM_MainID, SystemManager::BGM_MainID::None);
  EXPECT_TRUE(Dancing(second)) << "dancers go on until their own brain ends it";
  (void)before;
}

TEST_F(TownSpotsTest, AnIdleSpotStaysUntilANewOneTakesItsPlace) {
  DanceTrigger* idle = Spot({112, 0, 260});
  Step(2, kFrame);
  // Started is still false here, so DanceEnd has nothing to end and must leave the spot and
  // Instance as they are.
  idle->DanceEnd();  // nobody danced: nothing happens
  Step(2, kFrame);
  ASSERT_EQ(DanceTrigger::Instance.get(), idle);
  EXPECT_TRUE(idle->gameObject()->activeSelf());
  // Creating a second spot is what removes the idle one: Instance moves to the newcomer, and two
  // steps later a single spot is left.
  DanceTrigger* next = Spot({112, 0, 240});
  Step(2, kFrame);
  EXPECT_EQ(DanceTrigger::Instance.get(), next);
  EXPECT_EQ(engine::FindObjectsOfType<DanceTrigger>(true).size(), 1u) << "one spot at a time";
}

TEST_F(TownSpotsTest, EndingTheDanceInAFightBringsBackTheBattleMusic) {
  CharacterAI* foe = Npc("Foe", {130, 0.1f, 262}, "Enemy");
  Step(2, kFrame);
  // The fight is put together by hand: the foe gets the player as its target, goes into Attack
  // mode, and is then counted into the battle. BattleMode is asserted before the dance so that the
  // music checks rest on a real fight.
  foe->AttackerAdd(sm->m_Character.get());
  foe->ChangeMoveMode(CharacterAI::MoveMode::Attack);
  sm->BattleCntAdd(foe->gameObject(), true);
  ASSERT_TRUE(sm->BattleMode);
  DanceTrigger* spot = Spot({112, 0, 250});
  Npc("Dancer", {112, 0.1f, 250});
  Step(5, kFrame);
  ASSERT_TRUE(spot->Started);
  EXPECT_EQ(Music(), spot->BGMfilename) << "the song wins over the fight";
  // The spot is ended directly, without going through a dancer. The battle outlasts it, so the
  // music has to return to the battle track and not to the town's.
  spot->DanceEnd();
  EXPECT_TRUE(sm->BattleMode);
  EXPECT_EQ(sm->Sound_BGM_MainID, SystemManager::BGM_MainID::Battle1);
  EXPECT_NE(Music(), spot->BGMfilename);
}

TEST_F(TownSpotsTest, TheRidingClubHandsOutTheFirstFreeHorseAndClearsIdleOnes) {
  auto* club = game::RidingClubManager::Instance.get();
  ASSERT_NE(club, nullptr) << "the town builds the club";
  ASSERT_TRUE(CharacterAI::HorseSearch) << "the club answers the townspeople's horse search";
  EXPECT_EQ(CharacterAI::HorseSearch(), nullptr) << "no horses: none found";

  // Its hours show nothing: its show brings no horses.
  for (float t : {54000.0f, 54001.0f, 68399.0f, 68400.0f}) {
    sm->GameTime = t;
    club->CharacterBeginCheck();
    Step(1, kFrame);
    EXPECT_FALSE(club->Showed) << t;
  }

  std::vector<packages::controller::RideableObject*> horses;
  for (int i = 0; i < 3; ++i) {
    auto* go = engine::GameObject::Create("Horse" + std::to_string(i));
    horses.push_back(go->AddComponent<packages::controller::RideableObject>());
    club->HorseS.emplace_back(go);
  }
  // The first horse is taken, so the search has to pass over it and return the second, not the
  // third.
  horses[0]->isRiding = true;
  EXPECT_EQ(CharacterAI::HorseSearch(), horses[1]);

  // Out of hours the idle horses go; the ridden one stays until it is free.
  club->Showed = true;
  sm->GameTime = 70000;
  club->CharacterBeginCheck();
  Step(1, kFrame);
  ASSERT_EQ(club->HorseS.size(), 1u);
  EXPECT_EQ(club->HorseS[0].get(), horses[0]->gameObject());
  // One ridden horse keeps the event open. Showed drops only with the check that removes the last
  // horse, so clearing can take several checks.
  EXPECT_TRUE(club->Showed);
  EXPECT_EQ(CharacterAI::HorseSearch(), nullptr) << "all ridden";
  horses[0]->isRiding = false;
  club->CharacterBeginCheck();
  Step(1, kFrame);
  EXPECT_TRUE(club->HorseS.empty());
  EXPECT_FALSE(club->Showed);
}

TEST_F(TownSpotsTest, TheBeachPartyIsListedAndNeverClears) {
  auto* beach = game::BeachBBQManager::Instance.get();
  ASSERT_NE(beach, nullptr);
  bool listed = false;
  for (const game::TimedEventManager* m : game::TimedEventManager::All())
    listed = listed || std::string(m->EventName()) == "BeachBBQManager";
  EXPECT_TRUE(listed);
  // Forty steps are about 1.3 seconds of play.
  Step(40, kFrame);  // both of its counter values pass
  EXPECT_FALSE(beach->Clear);
  EXPECT_FALSE(game::TrophyManager::Instance->MissionCheck(static_cast<int>(game::Trophy::ID::Event_PartyPeople)));
}

TEST_F(TownSpotsTest, TheHitVolumeThrowsPeopleByTheirStateAndTheDriver) {
  auto* volumeGo = engine::GameObject::Create("CarImpulse");
  volumeGo->transform()->SetPosition({108, 1, 256});
  auto* volume = volumeGo->AddComponent<game::ImpulseTrigger>();
  auto* driver = engine::GameObject::Create("Driver");
  driver->transform()->SetPosition({110, 0, 260});
  // Driver, tag and state decide together. With a driver, a townsman or the player loses health;
  // without one, the enemy is thrown unhurt. A body already down is not hurt again, and an
  // untagged one is left alone.
  struct Case {
    const char* tag;
    bool driven;
    bool alreadyDown;
    bool hurt;
    bool thrown;
  } cases[] = {
      {"Character 1", true, false, true, false}, {"Player", true, false, true, false},
      {"Enemy", false, false, false, true},      {"Character 1", true, true, false, false},
      {"Untagged", true, false, false, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A townsman with a full rig, so he can fall as a ragdoll.
    engine::GameObject* body = engine::Instantiate(engine::Resources::Load("Character/MobTown_Man"));
    ASSERT_NE(body, nullptr);
    body->name = "Touched" + std::to_string(n++);
    body->transform()->SetPosition({106, 0.1f, 256});
    if (auto* rg = body->GetComponent<game::RagdollGenerater>())
      rg->RagdollCopy = game::RagdollManager::Instance->Template(0, true);
    body->SetActive(true);
    Step(2, kFrame);
    auto* health = body->GetComponent<game::CharacterHealth>();
    auto* ragdoll = body->GetComponentInChildren<game::RagdollGenerater>();
    ASSERT_TRUE(health && ragdoll);
    // The body is put down before the touch, so the case tests the volume's answer to someone
    // already lying there.
    if (c.alreadyDown) ragdoll->RagdollON(5);
    body->SetTag(c.tag);
    volume->Attacker = c.driven ? driver : nullptr;
    const float hp = health->currentHealth();
    // The handler is called directly, so the result does not depend on physics reporting an
    // overlap between the body and a volume that has no collider here.
    volume->OnTriggerEnter(body->GetComponent<engine::Collider>());
    EXPECT_EQ(health->currentHealth() < hp, c.hurt) << c.tag << " driven " << c.driven;
    if (c.hurt) {
      EXPECT_NEAR(hp - health->currentHealth(), volume->DamageAmount, 1e-4f);
      const engine::Vector3 at = body->transform()->position();
      // With a driver at x = 110, the hit position lies halfway between him and the body: for a
      // body at 106 that is 108. The height is not averaged but taken from the body.
      EXPECT_NEAR(volume->apos.x, (at.x + 110) / 2, 1e-3f);
      EXPECT_NEAR(volume->apos.y, at.y, 1e-3f) << "at the body's height";
    }
    // A hurt body may fall from the push itself; the others are down only when thrown.
    if (!c.hurt) EXPECT_EQ(ragdoll->isRagDoll, c.thrown || c.alreadyDown) << c.tag;
    // Without a driver there is no midpoint to take, so the volume's own position (108, 1, 256)
    // serves as the origin of the push.
    if (c.thrown) EXPECT_EQ(volume->apos, volumeGo->transform()->position()) << "pushed away from the volume";
    // Switched off so that this body is not in the way when the next one is set down at the same
    // spot.
    body->SetActive(false);
  }
}

}  // namespace
