/*
 * Switches one widget between its English and Japanese look. Awake finds the component that uiType
 * calls for and applies the language; OnEnable applies it again, which picks up a change made
 * while the widget was disabled.
 */
#include "core/LocalizeUI.h"

#include "core/Localize.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void LocalizeUI::RegisterMethods(engine::MethodTable& m) { m.Add("ChangeImage", &LocalizeUI::ChangeImage); }

bool LocalizeUI::IsEnglish() {
  // The game's own setting wins over the device language; any language but Japanese counts as
  // English.
  if (const Localize* loc = Localize::Instance.get()) return loc->CurrentLanguage != "Japanese";
  return engine::Application::systemLanguage() != engine::SystemLanguage::Japanese;
}

void LocalizeUI::Awake() {
  switch (uiType) {
    case UiType::Button:
      // A handle assigned beforehand is kept; the own object is searched only when there is none.
      if (!mButton) mButton = GetComponent<engine::Button>();
      break;
    case UiType::Image:
      if (!mImage) mImage = GetComponent<engine::Image>();
      break;
    case UiType::Text:
      if (!mText) mText = GetComponent<engine::Text>();
      break;
    case UiType::Object:
      break;
  }
  ChangeImage();
}

void LocalizeUI::OnEnable() {
  // Without a Localize, the look chosen in Awake from the device language stays.
  if (Localize::Instance) ChangeImage();
}

void LocalizeUI::ChangeImage() {
  const bool english = IsEnglish();
  switch (uiType) {
    case UiType::Button:
      if (engine::Button* b = mButton.get()) {
        if (engine::Image* face = b->image()) face->sprite = english ? buttonOnEng : buttonOnJp;
        // The state sprites change together with the face, or a pressed button could show the
        // other language.
        b->spriteState = english ? mSpriteStateEng : mSpriteStateJp;
      }
      break;
    case UiType::Image:
      if (engine::Image* image = mImage.get()) image->sprite = english ? imageEng : imageJp;
      break;
    case UiType::Text:
      if (engine::Text* text = mText.get()) text->text = english ? strEng : strJp;
      break;
    case UiType::Object:
      if (engine::GameObject* g = objEng.get()) g->SetActive(english);
      if (engine::GameObject* g = objJp.get()) g->SetActive(!english);
      break;
  }
}

}  // namespace game
