#pragma once
// The choice list canvas: a title strip and the option buttons.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {
class Text;
}

namespace game {

class SentakusiCommandManager : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> TitleObj;
  engine::Handle<engine::Text> Title;
  // Option buttons in display order (scene data).
  std::vector<engine::Handle<engine::GameObject>> Sentakusi;
  // Entry i: the text widget among the children of button i.
  std::vector<engine::Handle<engine::Text>> SentakuStr;

  void Awake() override;

  void SetText(const std::string& title, const std::vector<std::string>& strs);
  void HideTitleCheck();

 private:
  void FindTexts();
};

}  // namespace game
