/*
 * Fills the choice buttons and hides those without text. SetText comes before HideTitleCheck,
 * which goes by the title set there.
 */
#include "people/SentakusiCommandManager.h"

#include "engine/ui/Text.h"

namespace game {

void SentakusiCommandManager::Awake() { FindTexts(); }

void SentakusiCommandManager::FindTexts() {
  SentakuStr.clear();
  for (auto& button : Sentakusi) {
    engine::Text* text = button ? button->GetComponentInChildren<engine::Text>(true) : nullptr;
    // A button without a text widget still adds an empty entry, keeping both lists on the same
    // index.
    SentakuStr.emplace_back(text);
  }
}

void SentakusiCommandManager::SetText(const std::string& title, const std::vector<std::string>& strs) {
  if (auto* t = Title.get()) t->text = title;
  // Covers a call before Awake or a button list whose length has changed.
  if (SentakuStr.size() != Sentakusi.size()) FindTexts();
  for (size_t i = 0; i < Sentakusi.size(); ++i) {
    engine::GameObject* button = Sentakusi[i].get();
    engine::Text* text = SentakuStr[i].get();
    if (!button) continue;
    if (text) text->text.clear();
    // Two strings on four buttons show the first two and hide the rest; strings beyond the last
    // button are dropped.
    if (i < strs.size()) {
      if (text) text->text = strs[i];
      button->SetActive(true);
    }
    if (!text || text->text.empty()) button->SetActive(false);
  }
}

void SentakusiCommandManager::HideTitleCheck() {
  if (auto* obj = TitleObj.get()) obj->SetActive(Title && !Title->text.empty());
}

}  // namespace game
