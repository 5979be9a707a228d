#include "people/TalkManager.h"

#include "engine/ui/Text.h"

namespace game {

void TalkManager::Awake() { Instance = this; }

void TalkManager::SetOther(const std::string& str) {
  if (auto* t = OtherText.get()) t->text = str;
  if (auto* b = OtherButton.get()) b->SetActive(true);
}

void TalkManager::HideOther() {
  if (auto* t = OtherText.get()) t->text.clear();
  if (auto* b = OtherButton.get()) b->SetActive(false);
}

}  // namespace game
