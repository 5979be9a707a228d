// Saving in the town as the game builds it: every key whose owner the town
// has is written, and the save notices and the weapon-shop hint reach the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "characters/CharaMakeDummy.h"
#include "characters/CharacterStatus.h"
#include "content/Content.h"
#include "core/Localize.h"
#include "core/SaveGameManager.h"
#include "core/SystemManager.h"
#include "core/RuntimeInitializer.h"
#include "core/TrophyManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "interface/CanvasSystemMassageManager.h"
#include "packages/controller/ItemPickup.h"
#include "people/StudentManager.h"
#include "places/MoneyActiveManager.h"
#include "places/PickupItemActiveManager.h"
#include "tests/support/Support.h"

using game::CanvasSystemMassageManager;
using game::SaveGameManager;
using game::SystemManager;

namespace {

// The navigation-mesh switch is static, so it outlives the fixture. TearDown turns it back on
// after the base teardown, or later tests in the same run would load scenes without a mesh.
class TownSaveTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
};

// The stand-in bodies give way to the made ones in the town's first frame;
// the played one must still be able to pick things up.
engine::GameObject* Button(const std::string& name) {
  // Both the name and a Button component must match, so a namesake without a button is passed
  // over. The first match wins and null means none was found.
  for (engine::GameObject* go : engine::Engine::Get().Objects(true))
    if (go->name == name && go->GetComponent<engine::Button>()) return go;
  return nullptr;
}

TEST_F(TownSaveTest, ASaveInTheRealTownWritesEveryKeyWhoseOwnerIsBuilt) {
  engine::NavMesh::SetBuildOnSceneLoad(false);
  content::RegisterAll();
  // From the title through a new game, as a player starts.
  game::RuntimeInitializer::InitializeBeforeSceneLoad();
  engine::SceneManager::LoadSceneNow("Title");
  Step(1, 0.05f);
  engine::GameObject* newGame = Button("NewGameButton");
  ASSERT_NE(newGame, nullptr);
  ASSERT_TRUE(newGame->GetComponent<engine::Button>()->Click());
  // At most 200 frames of 0.05 s, ten simulated seconds, are given to the scene change. The loop
  // leaves early on arrival, and the assertion after it tells arrival from running out of frames.
  for (int i = 0; i < 200 && engine::SceneManager::GetActiveScene().name != "quillworld"; ++i) Step(1, 0.05f);
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "quillworld");
  Step(40, 0.05f);  // past the weapon-shop hint's second

  SystemManager* sm = SystemManager::Instance.get();
  SaveGameManager* save = SaveGameManager::Instance.get();
  CanvasSystemMassageManager* notice = CanvasSystemMassageManager::Instance.get();
  ASSERT_NE(sm, nullptr);
  ASSERT_NE(save, nullptr);
  ASSERT_NE(notice, nullptr) << "the save notices have a panel";
  ASSERT_TRUE(game::StudentManager::Instance);
  ASSERT_TRUE(game::MoneyActiveManager::Instance);
  ASSERT_TRUE(game::PickupItemActiveManager::Instance);
  ASSERT_TRUE(game::TrophyManager::Instance);
  // The panel must be hidden here, otherwise its showing after Save would prove nothing.
  EXPECT_FALSE(notice->isShowing());
  ASSERT_TRUE(sm->m_Character);
  EXPECT_FALSE(sm->m_Character->GetComponent<game::CharaMakeDummy>()) << "the made body is played";
  EXPECT_TRUE(sm->m_Character->GetComponent<packages::controller::ItemPickup>());
  const std::string hint = game::Tr("武器が必要なら【ひまわり組】に行こう！  [MENU]→[場所移動]");
  EXPECT_NE(std::find(sm->messtr.begin(), sm->messtr.end(), hint), sm->messtr.end())
      << "nobody owns a firearm and the played body can pick things up";

  // Save only starts the work: isSaving is still true when it returns, and the "saving" notice is
  // already up before another frame runs.
  save->Save(false);
  ASSERT_TRUE(save->isSaving);
  EXPECT_TRUE(notice->isShowing());
  EXPECT_EQ(notice->MessageText->text, game::Tr("セーブ中"));
  // The save finishes over later frames. The limit of ten turns a save that hangs into a failed
  // assertion instead of an endless loop, and since isSaving also has to drop when nothing was
  // stored, the commit is asserted separately.
  for (int i = 0; i < 10 && save->isSaving; ++i) Step(1);
  ASSERT_FALSE(save->isSaving);
  ASSERT_TRUE(save->lastSaveCommitted());
  EXPECT_TRUE(notice->isShowing());
  EXPECT_EQ(notice->MessageText->text, game::Tr("セーブ完了"));

  // "Saved" is the one key here without the slot's suffix. With a suffix such as _Slot0, "day"
  // becomes "day_Slot0".
  const std::string slot = save->SlotStr();
  std::vector<std::string> keys = {"Saved", "SavedStatus" + slot, "day" + slot, "trophys" + slot,
                                   "Unlock_Chara" + slot, "IGetFlag" + slot, "MoneyFlag" + slot,
                                   "DisplayDistance" + slot, "NumberOfStudents" + slot,
                                   "CF2_LookJoyStickON" + slot, "CameraSpeedX" + slot, "CameraSpeedY" + slot,
                                   "FriendlyFire" + slot, "EventNotice" + slot, "WeaponColorChange" + slot,
                                   "CarInsult" + slot};
  // Two bodies with two keys apiece add 4 to the 16 keys above, and the six weapons bring the list
  // to 26.
  ASSERT_EQ(sm->ChangeCharacter.size(), 2u);
  for (const auto& body : sm->ChangeCharacter) {
    auto* st = body ? body->GetComponent<game::CharacterStatus>() : nullptr;
    ASSERT_NE(st, nullptr);
    keys.push_back("CharacterStatus" + std::to_string(st->ID) + slot);
    keys.push_back("CharacterStatus_items" + std::to_string(st->ID) + slot);
  }
  // Weapons are recorded per character, so the played number goes into the key, as in
  // HasPistol_Chara1_Slot0. A negative number would name no character, hence the assertion first.
  const int played = SaveGameManager::GetPlayerNum();
  ASSERT_GE(played, 0);
  for (const char* weapon :
       {"HasAssaultRifle", "HasPistol", "HasKatana", "HasShotGun", "HasSniperRifle", "HasRocketLauncher"})
    keys.push_back(weapon + save->GetKeyOption(played));

  engine::SaveStore& store = engine::SaveStore::Default();
  // Presence alone is checked, not the stored values. EXPECT lets the loop go on, so one run names
  // every key that is absent.
  for (const std::string& key : keys) EXPECT_TRUE(store.KeyExists(key)) << key;
}

}  // namespace
