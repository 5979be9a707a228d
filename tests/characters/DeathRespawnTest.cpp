// Death and what it means in the town: the liking lost toward the player, the
// kill counter with its panel and trophy, the gang trophies, the revive offer;
// and the respawner bringing a body back with full health.

#include "engine/ui/Text.h"
#include "interface/CanvasInfoManager.h"
#include "interface/CanvasPlayVideoAd.h"
#include "places/BuildingBreakManager.h"
#include "tests/characters/FightFixture.h"

namespace fight_test {
namespace {

// Victims die through the same damage call as any punch, so each test covers the whole chain from
// the hit to the death effects and not just a direct call to the death component.
class DeathTest : public FightTest {
 protected:
  // The attacker is handed on unchanged, because the liking, the counter and the trophies depend
  // on who struck. Passing nullptr gives a death with nobody to credit.
  static void Kill(Body& v, GameObject* attacker) { Punch(v, attacker, 1000); }
};

// Two townspeople die the same way, one by the player and one by another body, so the differences
// checked below can only come from the attacker.
TEST_F(DeathTest, ATownspersonKilledByThePlayerLosesLikingForTheControlledCharacter) {
  Body player = MakePlayer();
  Body other = MakeBody({.name = "Other", .id = 30, .feet = {8, 0, 0}});
  Body byPlayer = MakeBody({.name = "A", .id = 31, .feet = {2, 0, 0}, .brain = true});
  Body byOther = MakeBody({.name = "B", .id = 32, .feet = {4, 0, 0}, .brain = true});
  // The death component has to start before the first hit, since it listens for the death from
  // then on.
  Steps(2);
  Kill(byPlayer, player.go);
  Kill(byOther, other.go);
  // Likability is indexed by character id, and 8 is the id MakePlayer gives the controlled
  // character. The victim of the other body keeps 0 in the same slot.
  EXPECT_EQ(byPlayer.status->Likability[8], game::Die::kKillLike);
  EXPECT_EQ(byOther.status->Likability[8], 0);
  EXPECT_TRUE(byPlayer.ragdoll->isRagDoll);
  EXPECT_TRUE(byPlayer.die->IsActive());
  EXPECT_EQ(save->KillCnt, 1) << "only the player's kills count";
}

// Three kills cover the first count, the last value below the trophy and the value that earns it.
TEST_F(DeathTest, KillCounterShowsItsPanelFromTheFirstKillAndClearsTheTrophyAtAHundred) {
  Body player = MakePlayer();
  auto* info = GameObject::Create("CanvasInfo")->AddComponent<game::CanvasInfoManager>();
  GameObject* image = GameObject::Create("ImageDead");
  // The panel starts hidden, so finding it active later proves that the kill opened it.
  image->SetActive(false);
  info->ImageDead = image;
  info->Text_Dead = GameObject::Create("Text_Dead")->AddComponent<engine::Text>();
  std::vector<Body> victims;
  // The victims stand 3 apart, at x = 0, 3 and 6, which keeps the bodies from overlapping.
  for (int i = 0; i < 3; ++i)
    victims.push_back(MakeBody({.name = "V" + std::to_string(i), .id = 40 + i, .feet = {3.0f * i, 0, 4}}));
  Steps(1);  // death ability listens from its start
  Kill(victims[0], player.go);
  EXPECT_TRUE(image->activeSelf());
  EXPECT_EQ(info->Text_Dead->text, "1");
  EXPECT_FALSE(trophies->MissionCheck(game::Die::kTrophyKill100over));
  // Moving the saved count forward saves 97 kills. From 98 the second victim makes 99, with no
  // trophy yet, and the third makes 100, which already clears it, so the limit is inclusive.
  save->KillCnt = 98;
  Kill(victims[1], player.go);
  EXPECT_EQ(info->Text_Dead->text, "99");
  EXPECT_FALSE(trophies->MissionCheck(game::Die::kTrophyKill100over));
  Kill(victims[2], player.go);
  EXPECT_EQ(save->KillCnt, 100);
  EXPECT_TRUE(trophies->MissionCheck(game::Die::kTrophyKill100over));
}

// A gang trophy is earned either by the player's own kill or by anyone's kill of a body reported
// as visible. Each route is tried, along with the case where neither holds.
TEST_F(DeathTest, GangTrophiesNeedThePlayerOrAVisibleBody) {
  Body player = MakePlayer();
  Body other = MakeBody({.name = "Other", .id = 30, .feet = {8, 0, 0}});
  Body yakuza = MakeBody({.name = "Kumityo_01", .id = -1, .tag = "Enemy", .feet = {2, 0, 0}});
  Body momo = MakeBody({.name = "KumityoMomo3", .id = -1, .tag = "Enemy", .feet = {4, 0, 0}});
  Steps(1);
  Kill(yakuza, other.go);
  EXPECT_FALSE(trophies->MissionCheck(game::Die::kTrophyEventYakuza)) << "no visibility component, not the player";
  Kill(momo, player.go);
  EXPECT_TRUE(trophies->MissionCheck(game::Die::kTrophyEventMomogumi));
  // Both names begin with "Kumityo", so this makes sure the Momo kill does not also clear the
  // other gang's trophy.
  EXPECT_FALSE(trophies->MissionCheck(game::Die::kTrophyEventYakuza));
  // Seen by the player's camera: anyone's kill counts.
  game::Die::Links::HasVisibility = [](const CharacterStatus&) { return true; };
  // A fresh body is needed because the first one is already dead and would not die again. It has
  // to be stepped once before the hit, like the others.
  Body seen = MakeBody({.name = "Kumityo_02", .id = -1, .tag = "Enemy", .feet = {6, 0, 0}});
  Steps(1);
  Kill(seen, other.go);
  EXPECT_TRUE(trophies->MissionCheck(game::Die::kTrophyEventYakuza));
}

// The first death is revived in time and the second is left alone, so a single run shows both the
// cancelled and the completed wait.
TEST_F(DeathTest, TheReviveOfferOpensThreeSecondsAfterThePlayersDeathUnlessRevived) {
  GameObject* panelObj = GameObject::Create("CanvasPlayVideoAd");
  panelObj->AddComponent<game::CanvasPlayVideoAd>();
  panelObj->SetActive(false);
  // Instance is assigned by hand so that the panel can be reached through it while its object is
  // still inactive.
  game::CanvasPlayVideoAd::Instance = panelObj->GetComponent<game::CanvasPlayVideoAd>();
  GameObject* controls = GameObject::Create("CanvasUserController");
  sm->m_CanvasUserController = controls;
  Body player = MakePlayer();
  // With the respawner disabled the player cannot come back by itself during the wait. The only
  // revival is the direct SpawnStartPosition call below.
  player.respawner->SetEnabled(false);
  Steps(1);
  Kill(player, nullptr);
  RunFor(1, 0.05f);
  player.respawner->SpawnStartPosition();  // revived within the 3 s
  // By now 1 + 3 = 4 seconds have passed since the first death, so a wait that the revival had
  // failed to cancel would have opened the panel.
  RunFor(3, 0.05f);
  EXPECT_FALSE(panelObj->activeSelf());
  Kill(player, nullptr);
  // The second death starts a new wait: at 2.9 seconds the panel is still closed, and at 2.9 + 0.2
  // = 3.1 it is open.
  RunFor(2.9f, 0.05f);
  EXPECT_FALSE(panelObj->activeSelf());
  EXPECT_TRUE(controls->activeSelf());
  RunFor(0.2f, 0.05f);
  EXPECT_TRUE(panelObj->activeSelf());
  EXPECT_FALSE(controls->activeSelf()) << "no on-screen controls over the revive panel";
}

TEST_F(DeathTest, ADeadBodyRespawnsAtItsRespawnerAfterItsDelayWithFullHealth) {
  Body v = MakeBody({.feet = {3, 0, 3}});
  // Equal limits leave a delay of exactly 4 seconds, so the checks can sit close on both sides:
  // 3.8 still lying, 3.8 + 0.4 = 4.2 up again.
  v.respawner->m_MinRespawnTime = v.respawner->m_MaxRespawnTime = 4;
  Steps(5);
  const Vector3 start = v.respawner->startPosition();
  // The body dies almost 10 units from where it started. Ending within 0.3 of the start therefore
  // shows that it was brought back and did not just stand up where it fell.
  v.controller->SetPosition({10, 0, 10});
  Steps(2);
  // Both links write into one list, which checks that each runs exactly once and that carrying is
  // stopped before the seat is forgotten.
  std::vector<std::string> order;
  game::CharacterRespawner::Links::StopCarrying = [&](GameObject* b) { order.push_back("carry " + b->name); };
  game::CharacterRespawner::Links::ForgetSeat = [&](GameObject* b) { order.push_back("seat " + b->name); };
  Kill(v, nullptr);
  ASSERT_TRUE(v.ragdoll->isRagDoll);
  RunFor(3.8f, 0.02f);
  EXPECT_TRUE(v.ragdoll->isRagDoll) << "still lying before the delay";
  EXPECT_FLOAT_EQ(v.health->currentHealth(), 0);
  RunFor(0.4f, 0.02f);
  EXPECT_FALSE(v.ragdoll->isRagDoll);
  EXPECT_FALSE(v.die->IsActive());
  EXPECT_FLOAT_EQ(v.health->currentHealth(), v.health->m_MaxHealth);
  EXPECT_LT(Vector3::Distance(v.go->transform()->position(), start), 0.3f);
  EXPECT_TRUE(v.controller->enabled());
  EXPECT_TRUE(v.go->GetComponent<engine::Animator>()->enabled());
  EXPECT_EQ(order, (std::vector<std::string>{"carry Student", "seat Student"}));
  // Alive again: it can be hit and knocked down as before.
  Punch(v, nullptr, 10);
  EXPECT_FLOAT_EQ(v.health->currentHealth(), v.health->m_MaxHealth - 10);
}

// When RagdollObj is set, the character's object is switched off and the other object takes its
// place on the spot, so the body's own ragdoll is never started.
TEST_F(DeathTest, ABodyWithASeparateRagdollIsSwappedForItAtDeath) {
  Body v = MakeBody({.feet = {2, 0, 3}});
  GameObject* lying = GameObject::Create("LyingBody");
  lying->SetActive(false);
  v.die->RagdollObj = lying;
  Steps(1);
  Kill(v, nullptr);
  EXPECT_FALSE(v.go->activeSelf());
  EXPECT_TRUE(lying->activeSelf());
  EXPECT_LT(Vector3::Distance(lying->transform()->position(), {2, 0, 3}), 0.05f);
  EXPECT_FALSE(v.ragdoll->isRagDoll) << "no ragdoll of its own";
  EXPECT_EQ(v.die->GetDestinationState(0), "") << "no death animation";
}

// The two fighters differ in their CharaType while tag and id are the same, so the count can only
// depend on the type: 3 - 1 = 2 after both deaths.
TEST_F(DeathTest, AMomogumiFighterCountsDownItsGangOnceAndOthersDoNot) {
  auto* raid = GameObject::Create("BuildingBreakManager")->AddComponent<game::BuildingBreakManager>();
  raid->MomogumiCnt = 3;
  Body fighter = MakeBody({.name = "MomoSub", .id = -1, .tag = "Enemy", .feet = {2, 0, 0}});
  Body bystander = MakeBody({.name = "Hima", .id = -1, .tag = "Enemy", .feet = {4, 0, 0}});
  fighter.die->SetCharaType(game::Die::CharaType::YakuzaMomo);
  bystander.die->SetCharaType(game::Die::CharaType::YakuzaHima);
  Steps(1);
  Kill(fighter, nullptr);
  Kill(bystander, nullptr);
  EXPECT_EQ(raid->MomogumiCnt, 2);
  Kill(fighter, nullptr);  // already dead: no second death
  EXPECT_EQ(raid->MomogumiCnt, 2);
}

// Once a dead body has come to rest its physics parts are removed while it stays in its ragdoll
// state, and a respawn must still work from there.
TEST_F(DeathTest, ADeadRagdollAtRestIsFrozenInItsPoseAndStillGetsUpOnRespawn) {
  Body v = MakeBody({.feet = {3, 0, 3}});
  Steps(2);
  Kill(v, nullptr);
  ASSERT_TRUE(v.ragdoll->isRagDoll);
  ASSERT_FALSE(v.controller->enabled()) << "the stillness check runs without the controller";
  EXPECT_EQ(v.die->m_Transforms.size(), static_cast<size_t>(RagdollGenerater::kRagdollBones));
  // Twelve seconds are enough for the body to fall, settle and be frozen.
  RunFor(12, 0.02f);
  EXPECT_TRUE(v.ragdoll->isRagDollDestroy);
  EXPECT_TRUE(v.ragdoll->isRagDoll) << "it keeps lying";
  EXPECT_FALSE(v.die->IsActive());
  EXPECT_EQ(v.ragdoll->Hip_T->GetComponent<engine::Rigidbody>(), nullptr) << "no physics left";
  // The hip's place is kept and compared after 20 more steps, 0.4 seconds, in which a body still
  // under gravity or joint forces could drift by more than the tolerance.
  const Vector3 lying = v.ragdoll->Hip_T->position();
  Steps(20);
  EXPECT_LT(Vector3::Distance(v.ragdoll->Hip_T->position(), lying), 1e-4f);
  // The respawn is called directly, so the result does not depend on the respawner's delay.
  v.respawner->SpawnStartPosition();
  Steps(1);
  EXPECT_FALSE(v.ragdoll->isRagDoll);
  EXPECT_FLOAT_EQ(v.health->currentHealth(), v.health->m_MaxHealth);
  EXPECT_TRUE(v.controller->enabled());
}

}  // namespace
}  // namespace fight_test
