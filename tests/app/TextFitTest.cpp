// Labels fit their rectangles: a word is never split across lines; best fit
// shrinks it, and without best fit a line too wide ends in dots.
#include <gtest/gtest.h>

#include "app/window/FontAtlas.h"
#include "app/window/TextPainter.h"
#include "content/Content.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "engine/ui/UI.h"
#include "imgui.h"
#include "tests/support/Support.h"

namespace {

class TextFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ImGui::CreateContext();
    fonts.Build(QM_TEST_DATA_DIR);
  }
  void TearDown() override { ImGui::DestroyContext(); }
  app::FontAtlas fonts;
};

}  // namespace

TEST_F(TextFitTest, CaptionsFitTheirButtonsAtBothWindowSizes) {
  app::TextPainter painter(fonts);
  // The HUD's buttons: 58 x 52 along the top, 82 x 56 for the actions, in canvas
  // units of 1280 x 720; at 1920 x 1080 every unit is 1.5 pixels.
  struct Case {
    const char* text;
    float w, h;
  } cases[] = {{"TimePlus", 58, 52}, {"WeaponR", 82, 56}, {"CarCameraChange", 82, 56}, {"BrakePedal", 82, 56},
               {"Setting", 58, 52},  {"Trophy", 58, 52},  {"JetPack", 82, 56}};
  for (float unit : {1.0f, 1.5f}) {
    for (const Case& c : cases) {
      app::TextStyle s;
      s.unitScale = unit;
      s.em = 16 * unit;
      s.bestFit = true;
      s.minEm = 9 * unit;
      s.maxEm = 16 * unit;
      s.alignment = 4;
      const auto fit = painter.FitInto(c.text, c.w * unit, c.h * unit, s);
      EXPECT_EQ(fit.lines, 1) << c.text << " at " << unit;
      ASSERT_EQ(fit.text.size(), 1u);
      EXPECT_EQ(fit.text[0], c.text) << "whole, not split or cut";
      EXPECT_LE(fit.width, c.w * unit + 0.5f) << c.text << " at " << unit;
      EXPECT_FALSE(fit.shortened) << c.text;
    }
  }
}

TEST_F(TextFitTest, WordsWrapWholeAndWhatCannotFitEndsInDots) {
  app::TextPainter painter(fonts);
  app::TextStyle s;
  s.em = 16;
  // Two words on two lines, each whole.
  auto two = painter.FitInto("Time Plus", 50, 60, s);
  EXPECT_EQ(two.text, (std::vector<std::string>{"Time", "Plus"}));
  EXPECT_FALSE(two.shortened);
  // One long word in a narrow box without best fit: shortened with dots inside the box.
  auto one = painter.FitInto("TimePlusTimePlus", 60, 60, s);
  ASSERT_EQ(one.lines, 1);
  EXPECT_TRUE(one.shortened);
  EXPECT_LE(one.width, 60.5f);
  ASSERT_GE(one.text[0].size(), 4u);
  EXPECT_EQ(one.text[0].substr(one.text[0].size() - 3), "...");
  EXPECT_EQ(one.text[0].rfind("Time", 0), 0u);
  // Lines dropped below the box: the last one kept ends in dots.
  auto cut = painter.FitInto("one two three four five six", 80, 20, s);
  ASSERT_EQ(cut.lines, 1);
  EXPECT_TRUE(cut.shortened);
  EXPECT_EQ(cut.text[0].substr(cut.text[0].size() - 3), "...");
  // A text that fits is left alone; overflow mode is not shortened.
  EXPECT_FALSE(painter.FitInto("Save", 200, 40, s).shortened);
  s.wrap = false;
  auto over = painter.FitInto("TimePlusTimePlus", 60, 60, s);
  EXPECT_FALSE(over.shortened);
  EXPECT_GT(over.width, 60.0f);
  // Japanese still breaks between characters.
  s.wrap = true;
  auto ja = painter.FitInto("トロフィーを達成しました", 60, 200, s);
  EXPECT_GT(ja.lines, 1);
  EXPECT_FALSE(ja.shortened);
}

namespace {

class TownLabelFitTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ImGui::CreateContext();
    fonts.Build(QM_TEST_DATA_DIR);
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("quillworld");
    Step(3, 1.0f / 30);
  }
  void TearDown() override {
    EngineTest::TearDown();
    ImGui::DestroyContext();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
  app::FontAtlas fonts;
};

}  // namespace

TEST_F(TownLabelFitTest, EveryOnScreenControlsCaptionFitsItsButtonAt720And1080) {
  app::TextPainter painter(fonts);
  game::SystemManager* sm = game::SystemManager::Instance.get();
  ASSERT_NE(sm, nullptr);
  int checked = 0;
  // The canvas scales with the window height: 1 and 1.5 window pixels per unit.
  for (float unit : {1.0f, 1.5f}) {
    for (engine::Text* t : sm->m_CanvasUserController->GetComponentsInChildren<engine::Text>(true)) {
      if (t->text.empty()) continue;
      auto* rt = t->GetComponent<engine::RectTransform>();
      ASSERT_NE(rt, nullptr);
      const engine::Vector2 size = rt->sizeDelta();
      app::TextStyle s;
      s.unitScale = unit;
      s.em = static_cast<float>(t->fontSize) * unit;
      s.wrap = t->horizontalOverflow == engine::HorizontalWrapMode::Wrap;
      s.bestFit = t->resizeTextForBestFit;
      s.minEm = static_cast<float>(t->resizeTextMinSize) * unit;
      s.maxEm = static_cast<float>(t->resizeTextMaxSize) * unit;
      const auto fit = painter.FitInto(t->text, size.x * unit, size.y * unit, s);
      EXPECT_FALSE(fit.shortened) << t->gameObject()->transform()->parent()->gameObject()->name << " at " << unit;
      EXPECT_LE(fit.width, size.x * unit + 0.5f) << t->text << " at " << unit;
      EXPECT_LE(fit.height, size.y * unit + 0.5f) << t->text << " at " << unit;
      ASSERT_FALSE(fit.text.empty());
      // Each word whole on its line.
      std::string joined;
      for (const std::string& l : fit.text) joined += (joined.empty() ? "" : " ") + l;
      EXPECT_EQ(joined, t->text) << "a word was split";
      ++checked;
    }
  }
  EXPECT_GT(checked, 40);
}
