// The information panel of the real town: each counter says what it counts, in
// the current language, and the frame rate waits for its option.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "core/Localize.h"
#include "core/SystemManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/ui/UI.h"
#include "interface/CanvasInfoManager.h"
#include "tests/support/Support.h"

using game::CanvasInfoManager;
using game::SystemManager;

namespace {

// Loads the whole town scene instead of building the panel by hand, so the labels are checked as
// the scene really sets them up.
class InfoPanelTest : public testing_support::EngineTest {
 protected:
  // Building the navigation mesh is switched off before the load, since nothing here walks. The
  // switch is global, so TearDown turns it on again for the tests that follow.
  void SetUp() override {
    EngineTest::SetUp();
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("quillworld");
    Step(2, 1.0f / 30);
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
  static std::string LabelOf(const engine::GameObject* counter) {
    engine::Transform* t = counter ? counter->transform()->Find("Label") : nullptr;
    auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string("<none>");
  }
};

TEST_F(InfoPanelTest, EachCounterIsLabelledInTheCurrentLanguage) {
  CanvasInfoManager* info = CanvasInfoManager::Instance.get();
  ASSERT_NE(info, nullptr);
  ASSERT_NE(game::Localize::Instance.get(), nullptr);
  game::Localize::Instance->ChangeLanguage("English");
  Step(1, 1.0f / 30);
  // The three arrays are matched by index, so a counter and its two words must keep the same
  // place. The frame after each change of language lets the labels catch up before they are read.
  const engine::GameObject* counters[] = {info->Text_Enemy->gameObject(), info->Text_Dead->gameObject(),
                                          info->Text_Pop->gameObject(), info->Text_Friend->gameObject(),
                                          info->Text_Lover->gameObject(), info->FPS.get()};
  const char* english[] = {"Enemies", "Kills", "Popularity", "Friends", "Lovers", "FPS"};
  const char* japanese[] = {"敵", "撃破", "人気", "友達", "恋人", "FPS"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(LabelOf(counters[i]), english[i]) << i;
  game::Localize::Instance->ChangeLanguage("Japanese");
  Step(1, 1.0f / 30);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(LabelOf(counters[i]), japanese[i]) << i;
  game::Localize::Instance->ChangeLanguage("English");
}

TEST_F(InfoPanelTest, TheFrameRateShowsOnlyWhileItsOptionIsOn) {
  CanvasInfoManager* info = CanvasInfoManager::Instance.get();
  ASSERT_NE(info, nullptr);
  ASSERT_NE(info->FPS.get(), nullptr);
  EXPECT_FALSE(info->FPS->activeInHierarchy()) << "the option starts off";
  // The option is switched through the system manager and read on the panel, which tests the link
  // between them. activeInHierarchy also takes the parents into account, so the counter has to be
  // really visible.
  game::SystemManager::Instance->FPS_Visible(true);
  EXPECT_TRUE(info->FPS->activeInHierarchy());
  game::SystemManager::Instance->FPS_Visible(false);
  EXPECT_FALSE(info->FPS->activeInHierarchy());
}

}  // namespace
