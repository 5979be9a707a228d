/*
 * Builds a dark, see-through panel with a slider on the given canvas and wires both into a
 * UIController on the same panel.
 */
#include "content/PlayerHealthBar.h"

#include "content/Widgets.h"
#include "engine/ui/CanvasGroup.h"
#include "interface/UIController.h"

namespace content {

void AddPlayerHealthBar(engine::GameObject* canvas) {
  if (!canvas) return;
  engine::GameObject* bar = widgets::Panel(canvas, kPlayerHealthBar, {0.5f, 0.5f}, {124, 14}, {0, 0},
                                           engine::Color{0, 0, 0, 0.55f});
  bar->GetComponent<engine::Image>()->raycastTarget = false;
  // Together with the image's raycastTarget being off, this lets clicks and touches pass through
  // the bar to whatever lies behind it.
  bar->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
  engine::Slider* hp = widgets::Slider(bar, "HPSlider", {0.5f, 0.5f}, {116, 8}, {0, 0});
  hp->SetInteractable(false);
  auto* ui = bar->AddComponent<game::UIController>();
  ui->m_Slider = hp;
  ui->UIRenderer = bar->GetComponent<engine::Image>();
  // Over the head of a grown body.
  ui->offset = {0, 2, 0};
}

}  // namespace content
