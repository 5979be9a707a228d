#include "interface/CanvasInfoManager.h"

#include "core/Localize.h"
#include "core/SystemManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

const char* const CanvasInfoManager::kLabelKeys[6] = {"敵の数", "倒した数", "人気", "友達の数", "恋人の数", "フレームレート"};

void CanvasInfoManager::Start() {
  // The frame-rate option starts off; the settings' toggle shows it (SystemManager::FPS_Visible).
  if (engine::GameObject* fps = FPS.get()) fps->SetActive(false);
  engine::Text* fpsText = FPS ? FPS->GetComponent<engine::Text>() : nullptr;
  engine::Text* counters[6] = {Text_Enemy.get(), Text_Dead.get(), Text_Pop.get(),
                               Text_Friend.get(), Text_Lover.get(), fpsText};
  labels_.clear();
  for (engine::Text* counter : counters) {
    if (!counter) {
      labels_.emplace_back();
      continue;
    }
    // Right-aligned just left of the number, in the number's size and colour.
    engine::GameObject* go = engine::GameObject::Create("Label");
    go->transform()->SetParent(counter->transform(), false);
    engine::RectTransform::Ensure(go)->SetLayout({0, 0.5f}, {0, 0.5f}, {1, 0.5f}, {150, 30}, {-8, 0, 0});
    auto* label = go->AddComponent<engine::Text>();
    label->fontSize = counter->fontSize;
    label->color = counter->color;
    label->alignment = engine::TextAnchor::UpperRight;
    label->raycastTarget = false;
    labels_.emplace_back(label);
  }
  RedrawLabels();
}

void CanvasInfoManager::Update() {
  const Localize* loc = engine::Required(Localize::Instance, "Localize");
  if (loc && loc->CurrentLanguage != language_) RedrawLabels();
}

void CanvasInfoManager::RedrawLabels() {
  const Localize* loc = engine::Required(Localize::Instance, "Localize");
  language_ = loc ? loc->CurrentLanguage : std::string();
  for (size_t i = 0; i < labels_.size(); ++i)
    if (engine::Text* label = labels_[i].get()) label->text = Tr(kLabelKeys[i]);
}

void CanvasInfoManager::MessageProcessingShow(bool bl) {
  // Only showing restarts the town manager's 3 s timer: the timer's own hide call
  // would otherwise set it going again every 3 s for good.
  if (bl && SystemManager::Instance) SystemManager::Instance->MessageProcessTimePlus();
  if (engine::GameObject* ind = MessageProcessing.get(); ind && ind->activeSelf() != bl) ind->SetActive(bl);
}

}  // namespace game
