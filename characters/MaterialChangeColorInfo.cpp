/*
 * Repaints a model's materials with their first colours, matched by index.
 */
#include "characters/MaterialChangeColorInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace game {

void MaterialChangeColorInfo::SetStartColor() {
  if (StartColor.empty()) return;
  for (size_t i = 0; i < m_mate.size(); ++i) {
    const std::shared_ptr<engine::Material>& m = m_mate[i];
    if (!m) continue;
    // A null material is skipped but keeps its index, so later colours stay aligned. With three
    // materials and two colours, the third keeps its present colour.
    if (i >= StartColor.size()) {
      engine::Debug::LogWarning("MaterialChangeColorInfo: " + gameObject()->name +
                                " has no first colour for material " + std::to_string(i));
      break;
    }
    m->SetColor(StartColor[i]);
  }
  if (!m_mate.empty() && m_mate[0] && m_mate[0]->name.find("Sentai") != std::string::npos)
    engine::Debug::Log(gameObject()->name + " MateName=" + m_mate[0]->name + "SetStartColor() Materilalに初期色を設定");
}

}  // namespace game
