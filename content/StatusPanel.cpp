/*
 * Builds the status panel as a column of title and value labels and hands the value labels to a
 * StatusManager on a separate object. That object stays inactive while the handles are filled and
 * is switched on at the end.
 */
#include "content/StatusPanel.h"

#include "content/Widgets.h"
#include "core/Localize.h"
#include "core/StatusManager.h"
#include "engine/Engine.h"
#include "engine/ui/UI.h"

namespace content {

namespace w = widgets;
using engine::Color;
using engine::GameObject;

void BuildStatusPanel() {
  GameObject* canvas = w::Canvas("CanvasStatus", 28);
  GameObject* holder = GameObject::Create("StatusManager");
  // Keeps the manager from becoming active while its text handles are still empty; the last line
  // of the function switches it on.
  holder->SetActive(false);
  auto* status = holder->AddComponent<game::StatusManager>();
  GameObject* panel =
      w::Panel(canvas, "StatusPanel", {0.5f, 0.5f}, {760, 640}, {0, 0}, Color{0.08f, 0.08f, 0.12f, 0.92f});
  status->StatusPanel = panel;

  // Rows of title and value, top to bottom.
  int row = 0;
  // Adds one row and moves the counter on, so the order of the calls is the order on screen: row 0
  // lies at 270 and row 14, the charm, at 270 - 532 = -262. The value label goes into `slot`; the
  // title's object is returned for the three rows whose title the manager also keeps.
  auto line = [&](const char* name, const char* key, engine::Handle<engine::Text>& slot) -> GameObject* {
    const float y = 270.0f - 38.0f * static_cast<float>(row++);
    engine::Text* title = w::Label(panel, std::string(name) + "Title", {0.5f, 0.5f}, {240, 34}, {-230, y},
                                   game::Tr(key), 20);
    slot = w::Label(panel, name, {0.5f, 0.5f}, {440, 34}, {120, y}, "", 20);
    return title->gameObject();
  };
  line("textName", "名前", status->textName);
  status->textClasRoomTitle = line("textClassroom", "クラス", status->textClassroom);
  line("textLife", "体力", status->textLife);
  line("textMood", "機嫌", status->textMood);
  line("textMoney", "所持金", status->textMoney);
  line("textCondition", "体調", status->textCondition);
  line("textHungry", "空腹", status->textHungry);
  line("textIntelligence", "Intelligence", status->textIntelligence);
  line("textWantEat", "食べたい物", status->textWantEat);
  line("textArmStrength", "Arm strength", status->textArmStrength);
  line("textLegStrength", "Leg strength", status->textLegStrength);
  status->textRelationshipTitle = line("textRelationship", "関係", status->textRelationship);
  line("textLike", "好きな人", status->textLike);
  line("textHate", "嫌いな人", status->textHate);
  status->textCharmTitle = line("textCharm", "お守り", status->textCharm);

  engine::Button* close = w::Button(panel, "StatusCloseButton", {0.5f, 0.5f}, {220, 52}, {0, -290}, game::Tr("閉じる"));
  close->onClick.AddCall(status, "Close");
  holder->SetActive(true);
}

}  // namespace content
