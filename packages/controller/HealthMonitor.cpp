/*
 * Mirrors one body's health and shield in the HUD. Attach subscribes to the body's events and
 * draws the current values once; after that each event redraws its own bar. Attach and OnDestroy
 * both go through Detach, which releases the subscriptions.
 */
#include "packages/controller/HealthMonitor.h"

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "packages/controller/Health.h"

namespace packages::controller {

void HealthMonitor::OnDestroy() { Detach(); }

void HealthMonitor::Detach() {
  EventHandler::UnregisterEvent(m_Tokens->health);
  EventHandler::UnregisterEvent(m_Tokens->shield);
  EventHandler::UnregisterEvent(m_Tokens->respawn);
  m_Tokens.value = {};
  m_Character = nullptr;
}

void HealthMonitor::Attach(engine::GameObject* c) {
  // The old subscriptions go first, even for a null body, or the previous body would keep writing
  // to these bars.
  Detach();
  m_Character = c;
  if (!c) return;
  m_Tokens->health = EventHandler::RegisterEvent<float>(c, "OnHealthAmountChange", [this](float v) { ShowHealth(v); });
  m_Tokens->shield =
      EventHandler::RegisterEvent<float>(c, "OnHealthShieldAmountChange", [this](float v) { ShowShield(v); });
  // If this runs before the body's own respawn handler, the change events that handler raises
  // still bring the bars up to date.
  m_Tokens->respawn = EventHandler::RegisterEvent(c, "OnRespawn", [this] { Refresh(); });
  Refresh();
}

Health* HealthMonitor::health() const {
  engine::GameObject* c = m_Character.get();
  return c ? c->GetComponent<Health>() : nullptr;
}

void HealthMonitor::Refresh() {
  if (Health* h = health()) {
    ShowHealth(h->currentHealth());
    ShowShield(h->currentShield());
  }
}

namespace {

void Show(engine::Slider* slider, engine::Image* image, float value, float max) {
  if (slider) {
    slider->SetMaxValue(max);
    slider->SetValueWithoutNotify(value);
  }
  // 75 of 100 fills 0.75; a maximum of 0, as on a body without a shield, gives an empty bar
  // instead of a division by zero.
  if (image) image->SetFillAmount(max > 0.0f ? value / max : 0.0f);
}

}  // namespace

void HealthMonitor::ShowHealth(float value) {
  Health* h = health();
  // Without a Health component the value serves as its own maximum, so any positive value shows as
  // full.
  Show(m_HealthSlider.get(), m_HealthImage.get(), value, h ? h->m_MaxHealth : value);
}

void HealthMonitor::ShowShield(float value) {
  Health* h = health();
  Show(m_ShieldSlider.get(), m_ShieldImage.get(), value, h ? h->m_MaxShield : value);
}

}  // namespace packages::controller
