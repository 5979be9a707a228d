// The one choice list, the talk canvas and money.
#include "characters/CharacterStatus.h"
#include "core/Localize.h"
#include "core/SoundManager.h"
#include "core/SystemManager.h"
#include "people/ChatEvent.h"
#include "people/ChatLongSetting.h"
#include "people/SentakuManager.h"
#include "people/SentakusiCommandManager.h"
#include "people/TalkManager.h"
#include "engine/core/Hook.h"
#include "engine/core/Time.h"
#include "engine/core/Debug.h"

namespace game {

void SystemManager::ShowSentakusi(const std::string& title, const std::vector<std::string>& str,
                                  engine::GameObject* EventChara, engine::GameObject* EventObj, int sentakutype) {
  SetDragThreshold(25);
  ChoiceSentakusi = -1;
  isWaitingSentaku = true;
  SousaCanvasActive(false);
  SentakusiCommandManager* list = m_CanvasCommand ? m_CanvasCommand->GetComponent<SentakusiCommandManager>() : nullptr;
  if (auto* sentakuManager = engine::Required(SentakuManager::Instance, "SentakuManager"))
    sentakuManager->SetEnabled(true);
  if (list) list->SetText(title, str);
  if (m_CanvasCommand) m_CanvasCommand->SetActive(true);
  engine::Time::SetTimeScale(0);
  if (list) list->HideTitleCheck();
  // The kind is always taken, None too: answering a plain list never repeats
  // what an earlier list of another kind did.
  if (SentakuManager* m = engine::Required(SentakuManager::Instance, "SentakuManager")) {
    if (EventChara) m->EventChara = EventChara;
    if (EventObj) m->EventObj = EventObj;
    m->sentaku = static_cast<SentakuManager::Sentaku>(sentakutype);
  }
}

void SystemManager::HideSentakusi() {
  // The controls and the drag threshold are the opener's to restore.
  if (m_CanvasCommand) m_CanvasCommand->SetActive(false);
  isWaitingSentaku = false;
  engine::Time::SetTimeScale(1);
}

void SystemManager::ShowTalk() {
  engine::GameObject* target = m_CharacterStatus ? m_CharacterStatus->GiveChara.get() : nullptr;
  if (!target) {
    engine::Time::SetTimeScale(1);
    return;
  }
  SetDragThreshold(25);
  SousaCanvasActive(false);
  if (auto* longTalk = target->GetComponent<ChatLongSetting>(); longTalk && longTalk->Chat()) return;
  // Without the talk menu's commands the canvas would open empty, with nothing to close it.
  if (!TalkManager::Instance) {
    engine::Debug::LogWarning("SystemManager: no talk menu in this scene; the talk does not open");
    SousaCanvasActive(true);
    return;
  }
  ChoiceSentakusi = -1;
  isWaitingSentaku = true;
  if (TalkManager* talk = engine::Required(TalkManager::Instance, "TalkManager")) {
    auto* chat = target->GetComponent<ChatEvent>();
    if (chat && !chat->TalkOther.empty())
      talk->SetOther(Tr(chat->TalkOther));
    else
      talk->HideOther();
  }
  if (auto* sentakuManager = engine::Required(SentakuManager::Instance, "SentakuManager"))
    sentakuManager->SetEnabled(false);
  if (m_CanvasTalk) m_CanvasTalk->SetActive(true);
  engine::Time::SetTimeScale(0);
}

void SystemManager::HideTalk() {
  if (m_CanvasTalk) m_CanvasTalk->SetActive(false);
  SousaCanvasActive(true);
  engine::Time::SetTimeScale(1);
}

void SystemManager::MoneyAddPay(int amount, bool se, engine::GameObject* chara) {
  FrameCnt = 0;  // the money line is redrawn on the next frame
  CharacterStatus* status = chara ? chara->GetComponent<CharacterStatus>() : m_CharacterStatus.get();
  if (status) {
    // In 64 bits, so a large gain cannot wrap before the cap; no lower bound.
    long long sum = static_cast<long long>(status->Money) + amount;
    if (sum >= 1000000000LL) sum = 999999999LL;
    if (sum < INT32_MIN) sum = INT32_MIN;
    status->Money = static_cast<int>(sum);
  }
  if (!se) return;
  if (auto* soundManager = engine::Required(SoundManager::Instance, "SoundManager")) soundManager->PlaySe("rejiopnm");
  if (!chara || !m_Character || chara->name != m_Character->name) return;
  if (amount >= 1)
    MessageAdd(Tr("Got Yen1") + std::to_string(amount) + Tr("Got Yen2"));
  else
    MessageAdd(" - ￥" + std::to_string(-static_cast<long long>(amount)));
}

}  // namespace game
