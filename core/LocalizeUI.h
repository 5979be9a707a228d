#pragma once
// One widget with an English and a Japanese look: a button's sprites, an
// image's sprite, a text, or a pair of objects. It applies the current
// language whenever it becomes enabled.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class LocalizeUI : public engine::Behaviour {
 public:
  enum class UiType { Button = 0, Image = 1, Text = 2, Object = 3 };

  UiType uiType = UiType::Text;
  std::string buttonOnJp, buttonOnEng;
  engine::SpriteState mSpriteStateJp, mSpriteStateEng;
  engine::Handle<engine::Button> mButton;
  std::string imageJp, imageEng;
  engine::Handle<engine::Image> mImage;
  std::string strJp, strEng;
  engine::Handle<engine::Text> mText;
  engine::Handle<engine::GameObject> objJp, objEng;

  void Awake() override;
  void OnEnable() override;

  void ChangeImage();
  static bool IsEnglish();

  static void RegisterMethods(engine::MethodTable& m);
};

}  // namespace game
