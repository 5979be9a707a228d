#pragma once
// The help panel, one page at a time; it keeps its page between openings.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace engine {
class Text;
}

namespace game {

class CanvasHelpManager : public engine::Behaviour {
 public:
  static inline engine::Handle<CanvasHelpManager> Instance;

  // The object shown and hidden; the manager's own when unset.
  engine::Handle<engine::GameObject> Panel;
  std::vector<engine::Handle<engine::GameObject>> Pages;
  engine::Handle<engine::Text> PageText;  // the current page, from 1
  engine::Handle<engine::Text> PageMax;   // "/ " and the page count
  int NowPage = 0;
  int MaxPage = 0;  // index of the last page

  void Awake() override;
  void Show();
  void NextPage();
  void PrevPage();

 private:
  engine::GameObject* panel() { return Panel ? Panel.get() : gameObject(); }
  void ShowPage(bool shown);
};

}  // namespace game
