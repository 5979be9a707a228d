/*
 * Fills a given panel with the trophy rows, and builds the banner on a canvas of its own. Rows
 * start with an empty name and a hidden mark, each with a script attached to it. The close button
 * hides the page first and then gives play back through SystemManager.
 */
#include "content/TrophyScreens.h"

#include <string>

#include "content/Widgets.h"
#include "core/CanvasTrophyManager.h"
#include "core/Localize.h"
#include "core/SystemManager.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

void BuildTrophyPage(GameObject* canvas, GameObject* panel, int rows) {
  (void)canvas;
  const Vector2 top{0.5f, 1.0f};
  widgets::Label(panel, "TrophyTitle", top, {600, 40}, {0, -28}, game::Tr("Trophy"), 26)->alignment =
      engine::TextAnchor::MiddleCenter;
  // Rounds up, so the left column takes the odd row: 7 rows split into 4 and 3. With 0 rows the
  // loop below does not run, and nothing is divided by zero.
  const int perColumn = (rows + 1) / 2;
  const float rowHeight = 22.0f;
  for (int i = 0; i < rows; ++i) {
    const int column = i / perColumn, line = i % perColumn;
    GameObject* row = widgets::Panel(panel, "TrophyRow" + std::to_string(i + 1), top, {430, rowHeight - 2},
                                     {column == 0 ? -220.0f : 220.0f, -62.0f - rowHeight * static_cast<float>(line)},
                                     Color{1, 1, 1, 0.08f});
    engine::Text* name = widgets::Label(row, "MissionName", {0.0f, 0.5f}, {350, rowHeight}, {180, 0}, "", 16);
    name->alignment = engine::TextAnchor::MiddleLeft;
    name->gameObject()->AddComponent<game::TrophyMissionNameGetScript>();
    engine::Text* mark = widgets::Label(row, "MissionClear", {1.0f, 0.5f}, {70, rowHeight}, {-38, 0}, "CLEAR", 14);
    mark->alignment = engine::TextAnchor::MiddleCenter;
    mark->color = Color{1.0f, 0.85f, 0.2f, 1.0f};
    mark->gameObject()->AddComponent<game::TrophyMissionClearGetScript>();
    mark->gameObject()->SetActive(false);
  }
  engine::Button* close = widgets::Button(panel, "CloseButton", {1.0f, 1.0f}, {110, 40}, {-64, -28}, game::Tr("Close"));
  // The click comes long after this returns, so the listener keeps a handle that gives null once
  // the panel is gone, not a raw pointer.
  engine::Handle<GameObject> page(panel);
  close->onClick.AddListener([page] {
    if (GameObject* p = page.get()) p->SetActive(false);
    // Back to play: the controls and the clock.
    if (game::SystemManager* sm = engine::Required(game::SystemManager::Instance, "SystemManager")) sm->SousaCanvasActive(true);
  });
}

void BuildTrophyBanner() {
  GameObject* canvas = widgets::Canvas("CanvasTrophyMessage", 40);
  GameObject* banner = widgets::Panel(canvas, "TrophyBanner", {0.5f, 1.0f}, {760, 56}, {0, -60}, Color{0, 0, 0, 0.75f});
  engine::Text* text = widgets::Label(banner, "TrophyMessage", {0.5f, 0.5f}, {740, 52}, {0, 0}, "", 22);
  text->alignment = engine::TextAnchor::MiddleCenter;
  // A long message shrinks from size 22 down to 12 to fit the banner.
  text->resizeTextForBestFit = true;
  text->resizeTextMinSize = 12;
  text->resizeTextMaxSize = 22;
  auto* manager = canvas->AddComponent<game::CanvasTrophyMessageManager>();
  manager->Panel = banner;
  manager->textMes = text;
  // The manager sits on the canvas, which stays active, so it can still run while the banner is
  // hidden.
  banner->SetActive(false);
}

}  // namespace content
