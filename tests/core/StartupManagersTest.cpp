// The managers made before the first scene, their one-instance rules and the
// title's list of objects to destroy.
#include <gtest/gtest.h>

#include "characters/CharaMakeTPCManager.h"
#include "content/Templates.h"
#include "core/DestroyManager.h"
#include "core/DontDestroy.h"
#include "core/LoadGameManager.h"
#include "core/Localize.h"
#include "core/RuntimeInitializer.h"
#include "core/SettingManager.h"
#include "core/SoundManager.h"
#include "core/TitleManager.h"
#include "interface/AdmobManager.h"
#include "interface/AdsManager.h"
#include "interface/TavrinSdk.h"
#include "tests/support/Support.h"

using engine::GameObject;
using testing_support::EngineTest;
using testing_support::LogCapture;

namespace {

// The templates are registered again for each test, so a test may replace one, as the
// missing-template test does. The "Empty" scene creates nothing: whatever is there after loading
// it was kept from before.
class StartupManagersTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    content::RegisterManagerTemplates();
    engine::SceneManager::Register("Empty", [] {});
  }
  // Lists names in the order the engine holds its objects. The first test compares that order with
  // the order of creation.
  static std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (GameObject* go : engine::Engine::Get().Objects(true)) out.push_back(go->name);
    return out;
  }
};

TEST_F(StartupManagersTest, TheEightManagersAreMadeInOrderAndOutliveSceneLoads) {
  game::RuntimeInitializer::InitializeBeforeSceneLoad();
  // Each manager is a copy made from a template, which is where the "(Clone)" in the names comes
  // from.
  const std::vector<std::string> expected = {
      "RewardedVideoUtil(Clone)", "AdsManager(Clone)",          "AdmobManager(Clone)", "SoundManager(Clone)",
      "CharaMakeTPCManager(Clone)", "Localize(Clone)", "LoadGameManager(Clone)", "SettingManager(Clone)"};
  EXPECT_EQ(Names(), expected);

  // A scene load destroys ordinary objects, so the same list afterwards means that all eight
  // marked themselves to be kept and that none was made twice.
  engine::SceneManager::LoadSceneNow("Empty");
  Step(2);
  EXPECT_EQ(Names(), expected) << "every manager is kept across scene loads";
  for (GameObject* go : engine::Engine::Get().Objects(true)) EXPECT_TRUE(go->isPersistent()) << go->name;

  ASSERT_TRUE(game::AdsManager::Instance);
  ASSERT_TRUE(game::AdmobManager::Instance);
  ASSERT_TRUE(game::SoundManager::Instance);
  ASSERT_TRUE(game::CharaMakeTPCManager::Instance);
  EXPECT_EQ(game::CharaMakeTPCManager::Instance->Characters.size(), 10u);
  ASSERT_TRUE(game::Localize::Instance);
  EXPECT_FALSE(game::Localize::Instance->word.empty()) << "the template carries the loaded tables";
  ASSERT_NE(game::LoadGameManager::Instance.get(), nullptr);
  EXPECT_FALSE(game::LoadGameManager::Instance.get()->LoadFlag);
  EXPECT_EQ(game::LoadGameManager::Instance.get()->LoadSlot, -1);
  ASSERT_TRUE(game::SettingManager::Instance);
}

TEST_F(StartupManagersTest, AMissingTemplateIsNamedAndTheOthersAreStillMade) {
  // Puts a template that yields no object in place of the real one.
  engine::Resources::Register("Ads/AdmobManager", [] { return static_cast<GameObject*>(nullptr); });
  LogCapture log;
  game::RuntimeInitializer::InitializeBeforeSceneLoad();
  EXPECT_TRUE(log.Contains("RuntimeInitializer: no manager template at \"Ads/AdmobManager\""));
  EXPECT_EQ(Names().size(), 7u);
  // SettingManager is the last of the eight, so finding it shows that the run went on past the
  // gap.
  EXPECT_TRUE(game::SettingManager::Instance);
}

TEST_F(StartupManagersTest, ASecondCopyOfASingleInstanceManagerRemovesItsComponentOnly) {
  game::RuntimeInitializer::InitializeBeforeSceneLoad();
  game::LoadGameManager* firstLoad = game::LoadGameManager::Instance.get();
  game::SoundManager* firstSound = game::SoundManager::Instance.get();
  game::Localize* firstLocalize = game::Localize::Instance.get();
  game::SettingManager* firstSetting = game::SettingManager::Instance.get();
  // A mark on the first instance. If a copy took over or reset it, the flag would read false at
  // the end.
  firstLoad->LoadFlag = true;

  // A scene that brings its own copies.
  LogCapture log;
  GameObject* load = GameObject::Create("SceneLoadGameManager");
  load->AddComponent<game::LoadGameManager>();
  GameObject* sound = GameObject::Create("SceneSoundManager");
  sound->AddComponent<game::SoundManager>();
  GameObject* localize = GameObject::Create("SceneLocalize");
  localize->AddComponent<game::Localize>();
  GameObject* setting = GameObject::Create("SceneSettingManager");
  setting->AddComponent<game::SettingManager>();
  // The copies' components are looked up only after a frame has passed, which gives their removal
  // time to take effect.
  Step(1);

  for (const char* type : {"LoadGameManager", "SoundManager", "Localize", "SettingManager"})
    EXPECT_EQ(log.Count(std::string(type) + " is duplicated"), 1) << type;
  EXPECT_EQ(load->GetComponent<game::LoadGameManager>(), nullptr);
  EXPECT_EQ(sound->GetComponent<game::SoundManager>(), nullptr);
  EXPECT_EQ(localize->GetComponent<game::Localize>(), nullptr);
  EXPECT_EQ(setting->GetComponent<game::SettingManager>(), nullptr);
  // The objects stay; the first instances keep their state.
  EXPECT_NE(GameObject::Find("SceneLoadGameManager"), nullptr);
  EXPECT_EQ(game::LoadGameManager::Instance.get(), firstLoad);
  EXPECT_TRUE(game::LoadGameManager::Instance.get()->LoadFlag);
  EXPECT_EQ(game::SoundManager::Instance.get(), firstSound);
  EXPECT_EQ(game::Localize::Instance.get(), firstLocalize);
  EXPECT_EQ(game::SettingManager::Instance.get(), firstSetting);
  // The object SceneLoadGameManager is still there, but the only carrier component left is the
  // first one.
  EXPECT_EQ(engine::FindObjectsOfType<game::LoadGameManager>(true).size(), 1u);
}

TEST_F(StartupManagersTest, TheLoadCarrierClaimsItsSlotAndIsOptional) {
  EXPECT_EQ(game::LoadGameManager::Instance.get(), nullptr);
  GameObject* go = GameObject::Create("Carrier");
  auto* lgm = go->AddComponent<game::LoadGameManager>();
  // The slot is claimed during AddComponent; no frame has run yet.
  EXPECT_EQ(game::LoadGameManager::Instance.get(), lgm);
  EXPECT_TRUE(go->isPersistent()) << "the instance keeps its object";
  engine::DestroyImmediate(go);
  // Destroying the carrier empties the slot, so code that looks for one finds null, the same as
  // before any was made.
  EXPECT_EQ(game::LoadGameManager::Instance.get(), nullptr);
}

// Unlike the managers above, which remove just their component, these two destroy the object they
// sit on, with everything else on it.
TEST_F(StartupManagersTest, DuplicateDestroyManagerAndDontDestroyTakeTheirWholeObject) {
  GameObject* dm1 = GameObject::Create("DestroyManager");
  auto* first = dm1->AddComponent<game::DestroyManager>();
  GameObject* sdk1 = GameObject::Create("TavrinSdk");
  sdk1->AddComponent<game::DontDestroy>();
  auto* sdkFirst = sdk1->AddComponent<game::TavrinSdk>();
  Step(1);
  EXPECT_TRUE(dm1->isPersistent());
  EXPECT_TRUE(sdk1->isPersistent());

  LogCapture log;
  // The originals are persistent and survive this load, so the copies made next meet them.
  engine::SceneManager::LoadSceneNow("Empty");
  // The title comes back with its own copies.
  {
    // Holds back the wake-up calls until the block ends, so both components are on the object
    // before either wakes, as in a real scene load. Without it each component would wake inside
    // its own AddComponent.
    engine::DeferredAwakeScope scene;
    GameObject::Create("DestroyManager")->AddComponent<game::DestroyManager>();
    GameObject* sdk2 = GameObject::Create("TavrinSdk");
    // Added before TavrinSdk, so it is first to wake and can doom the object before the second
    // component claims the Instance slot.
    sdk2->AddComponent<game::DontDestroy>();
    sdk2->AddComponent<game::TavrinSdk>();
  }
  // Checked before the frame runs: the slot must not change hands even for the short time that the
  // copy still exists.
  EXPECT_EQ(game::TavrinSdk::Instance.get(), sdkFirst) << "the doomed copy's other components never wake";
  Step(1);
  EXPECT_EQ(log.Count("DestroyManager is duplicated"), 1);
  EXPECT_EQ(log.Count("DontDestroy is duplicated"), 1);
  EXPECT_EQ(engine::FindObjectsOfType<game::DestroyManager>(true).size(), 1u);
  // TavrinSdk has no part in the duplicate check, so a count of one shows that the whole object
  // went with DontDestroy.
  EXPECT_EQ(engine::FindObjectsOfType<game::TavrinSdk>(true).size(), 1u);
  EXPECT_EQ(game::DestroyManager::Instance.get(), first);
  EXPECT_EQ(game::TavrinSdk::Instance.get(), sdkFirst);
}

TEST_F(StartupManagersTest, DestroyManagerMissingIsLoggedOnceAndTheTitleStillOpens) {
  LogCapture log;
  EXPECT_EQ(game::DestroyManager::Instance.get(), nullptr);
  // The title's start sets the time scale back to 1. Starting from 0 makes that visible, and so
  // proves that the start did not stop at the missing manager.
  engine::Time::SetTimeScale(0);
  GameObject::Create("Title")->AddComponent<game::TitleManager>();
  // A second title meets the same missing manager and must not log it again.
  GameObject::Create("Title2")->AddComponent<game::TitleManager>();
  Step(1);
  EXPECT_EQ(log.Count("DestroyManager is nothing"), 1);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the start went on past the missing manager";
}

TEST_F(StartupManagersTest, DestoryAllSkipsWhatIsGoneAndEmptiesTheList) {
  auto* dm = GameObject::Create("DestroyManager")->AddComponent<game::DestroyManager>();
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  GameObject* keep = GameObject::Create("Keep");
  // A persistent object would outlive a scene load, so the list is what has to remove it.
  engine::DontDestroyOnLoad(a);
  dm->AddDestroyObj(a);
  dm->AddDestroyObj(b);
  dm->AddDestroyObj(nullptr);
  EXPECT_EQ(dm->DestroyObj.size(), 2u) << "nothing to queue is not queued";
  // Destroyed without telling the list, which now holds an entry for an object that is gone. The
  // call below must step over it.
  engine::DestroyImmediate(b);
  dm->DestoryAll();
  EXPECT_TRUE(dm->DestroyObj.empty());
  // Destruction takes effect as the frame passes, so A is looked up only after it.
  Step(1);
  EXPECT_EQ(GameObject::Find("A"), nullptr);
  EXPECT_EQ(GameObject::Find("Keep"), keep);
}

}  // namespace
