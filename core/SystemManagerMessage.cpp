// The message box (the four newest lines, up for a few seconds), the queued
// event banners and the shared speech bubbles.
#include <set>

#include "characters/CharacterStatus.h"
#include "characters/ChatHP_UI.h"
#include "core/Localize.h"
#include "core/SaveGameManager.h"
#include "core/SystemManager.h"
#include "core/TSVReader.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "interface/CanvasInfoManager.h"

namespace game {

namespace {

// Length in UTF-16 units, as the banner's time counts it: one per Japanese
// character, two for a character beyond the basic plane.
int Utf16Length(const std::string& s) {
  int n = 0;
  for (unsigned char c : s) {
    if (c < 0x80 || (c >= 0xC0 && c < 0xF0))
      n += 1;
    else if (c >= 0xF0)
      n += 2;
  }
  return n;
}

}  // namespace

void SystemManager::MessageAdd(const std::string& str) {
  // While a settings screen is up the message waits for it to close; only the last one is kept.
  if ((m_CanvasGameSetting && m_CanvasGameSetting->activeSelf()) ||
      (m_CanvasSystemSetting && m_CanvasSystemSetting->activeSelf())) {
    messtrAfter = str;
    return;
  }
  messtr.push_back(str);
  while (messtr.size() > 4) messtr.erase(messtr.begin());
  std::string text;
  for (const std::string& line : messtr) text += line + "\n";
  if (auto* t = m_MessageText.get()) t->text = text;
  // A burst of messages keeps the box up for about 12 s at most.
  if (mesTime < 10) mesTime += 3;
}

void SystemManager::MessageTimePlus(float now, float mtime) {
  if (now > mesTime) mesTime += mtime;
}

void SystemManager::MessageTimerStep(float deltaTime) {
  if (mesTime > 0) {
    if (engine::GameObject* box = m_Message.get(); box && !box->activeSelf()) box->SetActive(true);
    mesTime -= deltaTime;
    if (mesTime <= 0)
      if (engine::GameObject* box = m_Message.get()) box->SetActive(false);
  }
  if (mesProcessTime > 0) {
    mesProcessTime -= deltaTime;
    if (mesProcessTime <= 0)
      if (auto* info = engine::Required(CanvasInfoManager::Instance, "CanvasInfoManager"))
        info->MessageProcessingShow(false);
  }
  // A banner queued while the game was paused shows once it runs again, rather
  // than waiting for some later notice.
  if (!EventNoticeTxt.empty() && engine::Time::timeScale() >= 1 && !IsInvoking("HideEventNoticeInvoke") &&
      !(m_CanvasEventNotice && m_CanvasEventNotice->activeSelf()))
    ShowEventNoticeInvoke();
}

void SystemManager::ShowEventNotice(const std::string& str) {
  if (SaveGameManager* save = engine::Required(SaveGameManager::Instance, "SaveGameManager");
      save && !save->EventNotice)
    return;
  EventNoticeTxt.push_back(str);
  const bool bannerUp = m_CanvasEventNotice && m_CanvasEventNotice->activeSelf();
  if (!bannerUp && engine::Time::timeScale() >= 1) ShowEventNoticeInvoke();
}

void SystemManager::ShowEventNoticeInvoke() {
  if (EventNoticeTxt.empty()) return;
  const std::string text = EventNoticeTxt.front();
  EventNoticeTxt.erase(EventNoticeTxt.begin());
  if (auto* t = m_EventNoticeText.get()) t->text = text;
  if (engine::GameObject* banner = m_CanvasEventNotice.get()) banner->SetActive(true);
  Invoke("HideEventNoticeInvoke", static_cast<float>(Utf16Length(text) / 5 + 2));
}

void SystemManager::HideEventNoticeInvoke() {
  // The next banner takes over without the banner blinking off.
  if (!EventNoticeTxt.empty()) {
    ShowEventNoticeInvoke();
    return;
  }
  if (engine::GameObject* banner = m_CanvasEventNotice.get()) banner->SetActive(false);
}

void SystemManager::ChatNewText(engine::GameObject* chara, const std::string& mes, float offsetY, float distance,
                                float ChatVisibleTime, engine::Transform* Ctrm) {
  if (!chara) return;
  auto* status = chara->GetComponent<CharacterStatus>();
  if (status && !status->FukidashiON) return;
  const bool japanese = Localize::Instance && Localize::Instance->IsJapanese();
  std::string name;
  if (status) {
    if (status->ID == -1)
      name = Localize::Instance ? Localize::Instance->FindName(status->Name) : status->Name;
    else if (status->NameChange)
      name = status->Name;
    else
      name = TSVReader::CharacterName(status->ID, japanese);  // empty for a number without a row
  }
  // A nameless bubble counts as free and is never moved or timed: give it the
  // record's name, else the body's.
  if (name.empty()) {
    name = status && !status->Name.empty() ? status->Name : chara->name;
    static std::set<int> warned;
    if (status && status->ID >= 0 && warned.insert(status->ID).second)
      engine::Debug::LogWarning("ChatNewText: no name for character " + std::to_string(status->ID) + ", showing '" +
                                name + "'");
  }
  // The speaker's own bubble, else the last free one, else bubble 0. A bubble
  // is the speaker's own only while it still follows that speaker: two
  // characters of the same name keep a bubble each.
  int pick = -1;
  for (int i = 0; i < static_cast<int>(chatUI.size()); ++i) {
    auto* ui = chatUI[i] ? chatUI[i]->GetComponent<ChatHP_UI>() : nullptr;
    if (!ui) continue;
    const engine::Text* nameText = ui->NameText.get();
    if (!nameText || nameText->text.empty()) {
      pick = i;
      continue;
    }
    if (nameText->text == name && ui->m_Character.get() == chara) {
      pick = i;
      break;
    }
  }
  if (pick < 0) pick = 0;
  if (pick >= static_cast<int>(chatUI.size()) || !chatUI[pick]) return;
  engine::GameObject* bubble = chatUI[pick].get();
  auto* ui = bubble->GetComponent<ChatHP_UI>();
  if (!ui) return;
  ui->m_Character = chara;
  if (!ui->NameText)
    if (auto* t = bubble->transform()->Find("Name")) ui->NameText = t->gameObject()->GetComponent<engine::Text>();
  if (auto* t = ui->NameText.get()) t->text = name;
  if (auto* t = ui->ChatText.get()) t->text = mes;
  ui->ChatVisibleTime = ChatVisibleTime;
  bubble->transform()->SetLocalScale({1, 1, 1});
  ui->ShowUI(true, offsetY, distance, Ctrm);
}

}  // namespace game
