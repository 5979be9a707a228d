/*
 * Fills a scrolling page of trophy rows and drives a timed message banner. Opening the page
 * rewrites its rows from the trophy list before the panel becomes active. Rows and trophies are
 * matched purely by position, so both marker lists must stand in the order of the trophy list. The
 * banner keeps the handle of its pending hide, so a new message can replace the old timer.
 */
#include "core/CanvasTrophyManager.h"
#include "engine/core/Hook.h"
#include "engine/core/Instance.h"

#include "core/Localize.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"

namespace game {

void CanvasTrophyManager::Show() {
  // The page scrolls: buttons must not take a drag for a press.
  if (auto* systemManager = engine::Required(SystemManager::Instance, "SystemManager")) systemManager->SetDragThreshold_ScrollView();
  Refresh();
  if (engine::GameObject* panel = Panel.get()) panel->SetActive(true);
}

void CanvasTrophyManager::Refresh() {
  engine::GameObject* root = Panel ? Panel.get() : gameObject();
  // Searched only while the list is empty, so markers set beforehand are kept; `true` takes in
  // inactive children, as the panel may still be closed at this point.
  if (MissionNameGetScripts.empty())
    for (auto* m : root->GetComponentsInChildren<TrophyMissionNameGetScript>(true)) MissionNameGetScripts.emplace_back(m);
  if (MissionClearGetScripts.empty())
    for (auto* m : root->GetComponentsInChildren<TrophyMissionClearGetScript>(true))
      MissionClearGetScripts.emplace_back(m);

  const std::vector<Trophy>* list = TrophyManager::Instance ? &TrophyManager::Instance->trophys : nullptr;
  const size_t have = list ? list->size() : 0;
  for (size_t i = 0; i < MissionClearGetScripts.size(); ++i) {
    TrophyMissionClearGetScript* mark = MissionClearGetScripts[i].get();
    if (!mark) continue;
    // With 10 marks and 8 trophies, marks 8 and 9 get null here and their rows are hidden.
    const Trophy* t = i < have ? &(*list)[i] : nullptr;
    mark->gameObject()->SetActive(t && t->Clear);
    engine::Transform* parent = mark->transform()->parent();
    if (!t || t->Skip) {
      if (parent) parent->gameObject()->SetActive(false);
      continue;
    }
    if (parent) parent->gameObject()->SetActive(true);
    if (i >= MissionNameGetScripts.size()) continue;
    TrophyMissionNameGetScript* name = MissionNameGetScripts[i].get();
    engine::Text* text = name ? name->GetComponent<engine::Text>() : nullptr;
    if (!text) continue;
    // A secret trophy keeps its title masked until it is cleared.
    text->text = (t->Secret && !t->Clear) ? " ? ? ? " : Tr(std::string(Trophy::Name(t->tID)));
  }
}

void CanvasTrophyMessageManager::Awake() {
  engine::ClaimInstance(this, Instance);
  if (!textMes) textMes = GetComponentInChildren<engine::Text>(true);
}

void CanvasTrophyMessageManager::Show(const std::string& mes, float time) {
  if (engine::Text* t = textMes.get()) t->text = mes;
  if (engine::GameObject* p = Panel.get()) p->SetActive(true);
  // Without this stop, a 3 s banner followed 2 s later by another 3 s one would close after 3 s
  // instead of 5.
  if (hide_) StopCoroutine(hide_);
  hide_ = StartCoroutine(HideAfter(time));
}

engine::Routine CanvasTrophyMessageManager::HideAfter(float time) {
  co_await engine::WaitForSecondsRealtime{time};
  Hide();
}

void CanvasTrophyMessageManager::Hide() {
  if (engine::GameObject* p = Panel.get()) p->SetActive(false);
}

bool CanvasTrophyMessageManager::isShowing() const {
  const engine::GameObject* p = Panel.get();
  return p && p->activeSelf();
}

}  // namespace game
