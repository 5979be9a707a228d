// The player's weapons: the list's strict reader, and on the real town the
// fist in hand, the office's pickups handing out the katana and a loaded
// pistol that the HUD's Fire button uses, and a respawned pickup handing out
// again.
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "content/TownScene.h"
#include "content/TownWeapons.h"
#include "core/SaveGameManager.h"
#include "core/SystemManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Rigidbody.h"
#include "packages/controller/Health.h"
#include "packages/controller/Inventory.h"
#include "packages/controller/InventoryHandler.h"
#include "packages/controller/Respawner.h"
#include "packages/touch/TouchControls.h"
#include "places/YakuzaEventManager.h"
#include "tests/support/Support.h"

namespace {

// Thirty frames a second, so a RunFor of 0.6 s covers about 18 frames.
constexpr float kFrame = 1.0f / 30;

TEST(TownWeaponListTest, TheShippedListAndWhatTheReaderRefuses) {
  const auto& shipped = content::TownWeaponList::Shipped();
  ASSERT_EQ(shipped.weapons.size(), 6u);
  // The shipped list has to agree with the weapons the save records: a kind without a bullet name
  // must be melee, and one with a bullet name must fire that same bullet.
  for (const auto& kind : game::SaveGameManager::WeaponKinds()) {
    const content::TownWeapon* w = shipped.Find(kind.typeName);
    ASSERT_NE(w, nullptr) << kind.typeName;
    EXPECT_EQ(w->melee, kind.bulletName == nullptr) << kind.typeName;
    if (kind.bulletName) EXPECT_EQ(w->bullet, kind.bulletName);
  }
  // The entries are kept without their braces, so a case can add a field before closing one. The
  // unspoiled pair is parsed first, which shows that a later refusal comes from the change and not
  // from the base text.
  const std::string blade = R"("name": "Katana", "kind": "blade", "damage": 30, "force": 4, "rate": 1.5, "reach": 0.8, "size": [0.1, 0.1, 0.9], "color": [1, 2, 3])";
  const std::string gun = R"("name": "Pistol", "kind": "gun", "damage": 20, "force": 2, "rate": 3, "range": 60, "rounds": 24, "size": [0.1, 0.1, 0.2], "color": [1, 2, 3])";
  auto file = [](const std::string& entries) { return R"({"weapons": [)" + entries + "]}"; };
  EXPECT_EQ(content::TownWeaponList::Parse(file("{" + blade + "}, {" + gun + "}"), "w.json").weapons.size(), 2u);
  struct Case {
    std::string text;
    const char* says;
  };
  // Every case pairs a text with the part of the message it must bring. The missing "range" one
  // cuts the gun's text just before that field and adds the remaining fields again, so that range
  // is the single thing lacking.
  const Case cases[] = {
      {file("{" + blade + R"(, "edge": 1})"), "weapon \"Katana\": unknown field \"edge\""},
      {file(R"({"name": "Bazooka", "kind": "gun"})"), "weapon \"Bazooka\": no weapon the save records"},
      {file("{" + blade + "}, {" + blade + "}"), "weapon \"Katana\": listed twice"},
      {file(R"({"name": "Pistol", "kind": "blade"})"), "weapon \"Pistol\": a blade of a gun's name"},
      {file("{" + gun.substr(0, gun.find(", \"range\"")) + R"(, "rounds": 1, "size": [1, 1, 1], "color": [1, 1, 1]})"),
       "weapon \"Pistol\": missing \"range\""},
      {file(R"({"name": "Katana", "kind": "blade", "damage": -5, "force": 4, "rate": 1, "reach": 0.8, "size": [0.1, 0.1, 0.9], "color": [1, 2, 3]})"),
       "weapon \"Katana\" \"damage\": -5"},
      {file(R"({"name": "Katana", "kind": "blade", "damage": 5, "force": 4, "rate": 1, "reach": 0.8, "size": [0.1, 0.1], "color": [1, 2, 3]})"),
       "\"size\": not a list of three numbers"},
      {R"({"weapons": [], "spare": true})", "file: unknown field \"spare\""},
      {"{", "file: not JSON"},
  };
  // Parse has to throw TownWeaponError; reaching the line after it is recorded as a failure and
  // the loop goes on. The message must begin with the file name, which is what rfind with position
  // 0 tests, and hold the case's text anywhere after.
  for (const Case& c : cases) {
    try {
      content::TownWeaponList::Parse(c.text, "w.json");
      ADD_FAILURE() << "accepted: " << c.says;
    } catch (const content::TownWeaponError& e) {
      const std::string what = e.what();
      EXPECT_EQ(what.rfind("w.json: ", 0), 0u) << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
  }
}

class TownWeaponsTest : public testing_support::EngineTest {
 protected:
  // The navigation mesh is built here too, so its work is waited for before time runs on. The
  // played body is fetched after the 1.5 s because the swap replaces it, and a pointer taken
  // earlier would be to the old one. A failed assertion in SetUp keeps the test body from running.
  void SetUp() override {
    EngineTest::SetUp();
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("quillworld");
    Step(1, kFrame);
    engine::NavMesh::WaitForPendingWork();
    RunFor(1.5f, kFrame);  // the made bodies are swapped in and their weapons given back
    sm = game::SystemManager::Instance.get();
    ASSERT_NE(sm, nullptr);
    raid = game::YakuzaEventManager::Instance.get();
    ASSERT_NE(raid, nullptr);
    player = sm->m_Character.get();
    ASSERT_NE(player, nullptr);
    inv = player->GetComponent<packages::controller::Inventory>();
    ASSERT_NE(inv, nullptr);
    // Held facing +z where it stands.
    player->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    player->transform()->SetRotation(engine::Quaternion::identity());
    Step(1, kFrame);
  }
  // Matches part of the name and skips empty entries. The first hit is returned, or null, which
  // the callers assert against.
  engine::GameObject* Pickup(const char* word) {
    for (auto& w : raid->YakuzaWeapons)
      if (w && w->name.find(word) != std::string::npos) return w.get();
    return nullptr;
  }
  // The office's pickup brought to where the player stands.
  void TakeFromOffice(engine::GameObject* pickup) {
    // An inactive pickup cannot be touched, so it is switched on before it is moved onto the
    // player.
    pickup->SetActive(true);
    pickup->transform()->SetPosition(player->transform()->position() + engine::Vector3{0, 0.8f, 0});
    RunFor(0.6f, kFrame);  // taken, and out of its holster after the held one is put away
  }
  // A hostile body `ahead` metres in front of the player.
  packages::controller::Health* TargetAhead(float ahead) {
    // The player faces +z, so adding to z puts the target in the line of attack, turned 180
    // degrees to face the player. The counter gives every target its own name, and two frames let
    // its components start before its health is read.
    const engine::Vector3 at = player->transform()->position() + engine::Vector3{0, 0, ahead};
    engine::GameObject* target =
        content::MakeCharacterBody("WeaponTarget" + std::to_string(++targets), at, 180, -1, 0, {1, 0, 0, 1}, "Enemy");
    target->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    Step(2, kFrame);
    return target->GetComponent<packages::controller::Health>();
  }
  // The damage one press of the HUD's Fire button does to a fresh target.
  float Hit(float ahead) {
    // A fresh target for each press keeps earlier damage out of the result. Damage is the health
    // lost, so a miss gives 0, and the target is destroyed at once so that it cannot stand in the
    // way of the next attack.
    packages::controller::Health* h = TargetAhead(ahead);
    const float before = h->currentHealth();
    packages::touch::TouchControls::Tap("Fire");
    RunFor(0.6f, kFrame);
    const float done = before - h->currentHealth();
    engine::DestroyImmediate(h->gameObject());
    return done;
  }
  // An empty string stands for no item in hand, which differs from holding the "Fist".
  std::string Held() const { return inv->GetCurrentItemType() ? inv->GetCurrentItemType()->name : ""; }
  float Rounds(const char* bullet) const {
    auto* t = content::TownWeaponType(bullet);
    // The inventory keeps two counts for a bullet type. Their sum is unchanged when loading moves
    // rounds from one to the other, so a drop of 1 means one shot.
    return inv->GetItemCount(t, true) + inv->GetItemCount(t, false);
  }
  game::SystemManager* sm = nullptr;
  game::YakuzaEventManager* raid = nullptr;
  engine::GameObject* player = nullptr;
  packages::controller::Inventory* inv = nullptr;
  int targets = 0;
};

TEST_F(TownWeaponsTest, ThePlayedBodyPunchesAndTheOfficeKatanaCutsDeeper) {
  auto* buttons = player->GetComponent<packages::controller::InventoryHandler>();
  ASSERT_NE(buttons, nullptr);
  EXPECT_TRUE(buttons->enabled()) << "the played body's buttons are on";
  for (const auto& h : sm->ChangeCharacter)
    if (h && h.get() != player)
      if (auto* other = h->GetComponent<packages::controller::InventoryHandler>()) EXPECT_FALSE(other->enabled());
  EXPECT_EQ(Held(), "") << "empty hands at the start";
  // The punch is measured before the katana is taken and is the mark the blade must beat at the
  // same 0.9 m. Fire also brings out the fist, so the held item goes from none to "Fist".
  const float punch = Hit(0.9f);
  EXPECT_GT(punch, 0) << "Fire with empty hands punches";
  EXPECT_EQ(Held(), "Fist");

  engine::GameObject* katana = Pickup("Katana");
  ASSERT_NE(katana, nullptr);
  TakeFromOffice(katana);
  EXPECT_FALSE(katana->activeSelf()) << "the pickup is taken";
  EXPECT_EQ(Held(), "Katana");
  // The record is indexed by the played character's number, with 1 for owned.
  EXPECT_EQ(game::SaveGameManager::Instance->HasKatana[static_cast<size_t>(sm->m_CharaNum)], 1) << "recorded";
  EXPECT_GT(Hit(0.9f), punch) << "the blade cuts deeper than the fist";
}

TEST_F(TownWeaponsTest, ThePistolFiresItsRoundsAndARespawnedPickupHandsOutAgain) {
  // The same 8 m is used for the pistol below. Since the fist does nothing there, damage at that
  // distance has to come from the shot.
  EXPECT_EQ(Hit(8.0f), 0) << "a fist does not reach 8 m";
  engine::GameObject* pistol = Pickup("Pistol");
  ASSERT_NE(pistol, nullptr);
  TakeFromOffice(pistol);
  EXPECT_EQ(Held(), "Pistol");
  // Counted before firing, so the two later checks hold whatever number the pickup brings.
  const float rounds = Rounds("PistolBullet");
  EXPECT_GT(rounds, 0) << "the pickup brings rounds";
  EXPECT_GT(Hit(8.0f), 0) << "an empty gun loads its rounds and fires";
  EXPECT_EQ(Rounds("PistolBullet"), rounds - 1);

  // The office puts it out again (as its weapon pass does for a weapon not owned): it hands out again.
  ASSERT_FALSE(pistol->activeSelf());
  auto* respawner = pistol->GetComponent<packages::controller::Respawner>();
  ASSERT_NE(respawner, nullptr);
  // Spawning makes the taken pickup available again; the helper then carries it back to the
  // player.
  respawner->SpawnLocal(pistol->transform()->position(), engine::Quaternion::identity());
  TakeFromOffice(pistol);
  EXPECT_FALSE(pistol->activeSelf());
  // With 24 rounds to a pickup, the first gives 24, the shot leaves 23 and the second brings 47,
  // which is 2 * 24 - 1. Owning the pistol already does not stop the rounds from being added.
  EXPECT_EQ(Rounds("PistolBullet"), 2 * rounds - 1);
}

}  // namespace
