// The device settings: what the first frame decides from the phone's memory,
// its native screen and the stored choices.
#include <gtest/gtest.h>

#include "core/ResolutionManager.h"
#include "core/SettingManager.h"
#include "core/SystemSettingManager.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "tests/support/Support.h"

using engine::GameObject;
using game::ResolutionManager;
using game::SettingManager;
using Quality = game::SettingManager::ResolutionQualityType;

namespace {

// Each test sets up a phone, a SettingManager and a resolution row, then runs frames with Step and
// reads the results from the engine's statics, the save store and the buttons.
class SettingManagerTest : public testing_support::EngineTest {
 protected:
  // Memory size, screen and texture limit are statics that outlive a test, so they are put back
  // here. Without this a later test would start on the phone of the one before.
  void TearDown() override {
    EngineTest::TearDown();
    engine::SystemInfo::SetSystemMemorySize(-1);  // read from the machine again
    engine::Screen::SetResolution(1280, 720, false);
    engine::QualitySettings::globalTextureMipmapLimit = 0;
  }
  // A phone: memory in MB and its native screen.
  void Device(int mb, int w, int h) {
    // Call this before MakeSettings: the quality is already chosen when AddComponent returns, as
    // the first test checks before it runs a frame.
    engine::SystemInfo::SetSystemMemorySize(mb);
    engine::Screen::SetResolution(w, h, false);
  }
  SettingManager* MakeSettings() {
    GameObject* go = GameObject::Create("SettingManager");
    return go->AddComponent<SettingManager>();
  }
  // A settings screen with its resolution row and memory-save toggle.
  ResolutionManager* MakeRow() {
    GameObject* go = GameObject::Create("Resolution");
    auto* rm = go->AddComponent<ResolutionManager>();
    // Pointers to the row's own handles, from lowest to highest quality, so the loop below can
    // fill the four fields in place.
    engine::Handle<engine::Button>* slots[4] = {&rm->bLow, &rm->bMiddle, &rm->bHigh, &rm->bVhigh};
    for (int i = 0; i < 4; ++i) {
      GameObject* b = GameObject::Create("B" + std::to_string(i));
      // ColorOf reads a button's colour through its image, so each button object needs an Image
      // too.
      b->AddComponent<engine::Image>();
      *slots[i] = b->AddComponent<engine::Button>();
    }
    auto* ssm = go->AddComponent<game::SystemSettingManager>();
    auto* t = GameObject::Create("MemorySaveToggle")->AddComponent<engine::Toggle>();
    // Sets the starting state without calling the toggle's listeners, so a toggle found on later
    // was switched on by the settings step.
    t->SetIsOnWithoutNotify(false);
    ssm->MemorySave = t;
    return rm;
  }
  static engine::Color ColorOf(const engine::Handle<engine::Button>& b) { return b->image()->color; }
};

TEST_F(SettingManagerTest, FirstRunOnA4GBPhoneKeepsHighAndFullTextures) {
  Device(4096, 2400, 1080);
  SettingManager* sm = MakeSettings();
  EXPECT_EQ(sm->mResolutionQuality, Quality::High);
  // Three frames pass with no row in the scene and the step must not count as done. It runs in the
  // first frame after the row appears.
  Step(3);
  EXPECT_FALSE(sm->Initialize) << "waits for a resolution row";
  ResolutionManager* rm = MakeRow();
  Step(1);
  EXPECT_TRUE(sm->Initialize);
  EXPECT_FALSE(sm->enabled()) << "the step runs once";
  EXPECT_EQ(engine::Screen::width(), 1280);
  // The native shape is kept: 1280 / 2400 * 1080 = 576.
  EXPECT_EQ(engine::Screen::height(), 576);
  EXPECT_TRUE(engine::Screen::fullScreen());
  EXPECT_EQ(engine::QualitySettings::globalTextureMipmapLimit, 0);
  EXPECT_FALSE(sm->MemorySave);
  // A first run also stores what it chose. The number is the quality's index, 2 for High, and the
  // -1 default would show that nothing was saved.
  EXPECT_EQ(engine::SaveStore::Default().Load<int>("mResolutionQuality", -1), 2);
  EXPECT_TRUE(rm->bVhigh->gameObject()->activeSelf());
  EXPECT_EQ(ColorOf(rm->bHigh), ResolutionManager::Highlight);
  EXPECT_EQ(ColorOf(rm->bLow), engine::Color::white());
}

TEST_F(SettingManagerTest, FirstRunOnA2GBPhoneStoresMiddleAndSavesMemory) {
  Device(2048, 2400, 1080);
  SettingManager* sm = MakeSettings();
  ResolutionManager* rm = MakeRow();
  Step(1);
  EXPECT_EQ(sm->mResolutionQuality, Quality::Middle);
  EXPECT_EQ(engine::SaveStore::Default().Load<int>("mResolutionQuality", -1), 1);
  EXPECT_TRUE(sm->MemorySave);
  EXPECT_TRUE(game::SystemSettingManager::Instance->MemorySave->isOn()) << "the toggle shows it";
  // The screen is 2400 wide, enough for Vhigh on the 4096 MB phone above, so here it is the small
  // memory that hides the button.
  EXPECT_FALSE(rm->bVhigh->gameObject()->activeSelf());
  EXPECT_EQ(engine::QualitySettings::globalTextureMipmapLimit, 1);
  EXPECT_EQ(engine::Screen::width(), 1024);
  EXPECT_EQ(engine::Screen::height(), 460) << "1024 / 2400 * 1080, truncated";
  EXPECT_EQ(ColorOf(rm->bMiddle), ResolutionManager::Highlight);
}

TEST_F(SettingManagerTest, StoredChoicesAndOddValues) {
  // The texture limit is 1 when memory saving is on or the quality is Low, and 0 otherwise. Middle
  // with saving switched off therefore gives 0, while Middle with saving on gave 1 in the test
  // before.
  struct Case {
    const char* name;
    int mb;
    std::function<void(engine::SaveStore&)> store;
    Quality quality;
    int width;
    bool memorySave;
    int textureLimit;
  } cases[] = {
      {"stored Vhigh", 4096, [](engine::SaveStore& s) { s.Save("mResolutionQuality", 3); }, Quality::Vhigh, 1920,
       false, 0},
      {"stored memory save", 4096, [](engine::SaveStore& s) { s.Save("MemorySave", true); }, Quality::High, 1280, true,
       1},
      {"memory save switched off on a small phone", 2048,
       [](engine::SaveStore& s) { s.Save("MemorySave", false); }, Quality::Middle, 1024, false, 0},
      {"a quality that is not a number", 4096, [](engine::SaveStore& s) { s.Save("mResolutionQuality", "High"); },
       Quality::Low, 800, false, 1},
      {"a quality out of range", 4096, [](engine::SaveStore& s) { s.Save("mResolutionQuality", 9); }, Quality::Low,
       800, false, 1},
      {"unknown memory", 0, [](engine::SaveStore&) {}, Quality::High, 1280, false, 0},
  };
  // A stored quality that can't be used falls to Low, 800 wide, whereas a missing one takes the
  // default for the phone's memory. A memory size of 0 gets High, not the small phone's Middle.
  for (const Case& c : cases) {
    engine::Engine::Get().Reset();
    // The settings step saves its choice, so each case needs a store of its own. Otherwise the
    // Vhigh of the first case would be read by the second, which expects the default.
    engine::SaveStore::UseMemoryDefault();
    Device(c.mb, 2400, 1080);
    // The stored values must be in place before the manager is made, because it reads them as it
    // is created.
    c.store(engine::SaveStore::Default());
    SettingManager* sm = MakeSettings();
    MakeRow();
    Step(1);
    EXPECT_EQ(sm->mResolutionQuality, c.quality) << c.name;
    EXPECT_EQ(engine::Screen::width(), c.width) << c.name;
    EXPECT_EQ(sm->MemorySave, c.memorySave) << c.name;
    EXPECT_EQ(engine::QualitySettings::globalTextureMipmapLimit, c.textureLimit) << c.name;
  }
}

TEST_F(SettingManagerTest, ANativeScreenBelow1920BothWaysHidesVhigh) {
  // One side reaching 1920 is enough: 1080 x 2400, held upright, shows the button, while 1919 x
  // 1080 is one pixel short and hides it.
  struct Case {
    int w, h;
    bool shown;
  } cases[] = {{1280, 720, false}, {1919, 1080, false}, {1920, 1080, true}, {1080, 2400, true}};
  for (const Case& c : cases) {
    engine::Engine::Get().Reset();
    Device(4096, c.w, c.h);
    MakeSettings();
    ResolutionManager* rm = MakeRow();
    Step(1);
    EXPECT_EQ(rm->bVhigh->gameObject()->activeSelf(), c.shown) << c.w << "x" << c.h;
  }
}

TEST_F(SettingManagerTest, ReadsTheTitleFlagsAtCreation) {
  // The flags are stored first and no frame is run, so the values seen below can only have been
  // read during AddComponent.
  auto& s = engine::SaveStore::Default();
  s.Save("Saved", std::vector<bool>{false, true});
  s.Save("Started", true);
  SettingManager* sm = MakeSettings();
  EXPECT_EQ(sm->Saved, (std::vector<bool>{false, true}));
  EXPECT_TRUE(sm->Started);
  EXPECT_TRUE(sm->gameObject()->isPersistent());
}

TEST_F(SettingManagerTest, AWidthThatIsNoQualityChangesNeitherQualityNorHighlight) {
  Device(4096, 2000, 1000);
  SettingManager* sm = MakeSettings();
  ResolutionManager* rm = MakeRow();
  Step(1);
  // The frame before has marked High, so a white bHigh afterwards shows that the call clears the
  // old mark even when it finds no new one. The size is still applied, with the height from the
  // native shape: 1000 / 2000 * 1000 = 500.
  rm->SetResolution(1000);
  EXPECT_EQ(sm->mResolutionQuality, Quality::High);
  EXPECT_EQ(ColorOf(rm->bHigh), engine::Color::white()) << "all buttons white, none marked";
  EXPECT_EQ(engine::Screen::width(), 1000);
  EXPECT_EQ(engine::Screen::height(), 500);
}

}  // namespace
