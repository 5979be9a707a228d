/*
 * Opens choice lists and carries out the chosen option. ShowSentaku stores the kind and the
 * character, has SystemManager show the list and enables this component. Update then polls
 * ChoiceSentakusi, passes an answer to Resolve and, once that reports the list finished, resets
 * the camera and controls and disables itself. Some outcomes run later through Invoke, under the
 * names bound in RegisterMethods.
 */
#include "people/SentakuManager.h"

#include "engine/core/Hook.h"

#include "characters/Carry.h"
#include "characters/CharacterStatus.h"
#include "core/Localize.h"
#include "core/SoundManager.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "packages/controller/Health.h"
#include "packages/controller/Respawner.h"
#include "people/ChatEvent.h"
#include "people/TalkManager.h"
#include "engine/core/Debug.h"
#include "places/YuenchiSwitchSpeedTrigger.h"
#include "places/ScrubManager.h"

namespace game {

namespace {

namespace pc = packages::controller;

constexpr float kAnswerDistance = 5;
constexpr int kRevivalPrice = 5000;
constexpr int kPartTimeJobPay = 1500;

// Without a Localize instance the key itself serves as the text.
std::string Chat(const std::string& key) { return Localize::Instance ? Localize::Instance->FindChat(key) : key; }

}  // namespace

void SentakuManager::RegisterMethods(engine::MethodTable& m) {
  m.Add("RespawnAllInvoke", &SentakuManager::RespawnAllInvoke);
  m.Add("EventNoticeVelourInvoke", &SentakuManager::EventNoticeVelourInvoke);
}

void SentakuManager::ShowSentaku(Sentaku sentakuType, const std::string& title,
                                 const std::vector<std::string>& sentakusi, engine::GameObject* gobj) {
  sentaku = sentakuType;
  // A null character leaves the one from the previous list in place. EventObj is not touched here,
  // so whoever opens a SpeedUpDown list has to set it.
  if (gobj) EventChara = gobj;
  if (auto* sm = engine::Required(SystemManager::Instance, "SystemManager"))
    sm->ShowSentakusi(title, sentakusi, nullptr, nullptr, static_cast<int>(sentakuType));
  SetEnabled(true);
}

void SentakuManager::SentakuClose() {
  engine::Debug::Log("SentakuClose() ");
  if (auto* sm = engine::Required(SystemManager::Instance, "SystemManager")) {
    sm->CameraReset();
    sm->SousaCanvasActive(true);
  }
}

// Speaks through the current character and keeps the localised text as TalkManager's last reply. A
// character without ChatEvent says nothing, and the last reply stays as it was.
void SentakuManager::Say(const std::string& key) {
  engine::GameObject* chara = EventChara.get();
  auto* chat = chara ? chara->GetComponent<ChatEvent>() : nullptr;
  if (!chat) return;
  const std::string text = Chat(key);
  chat->Chat(text, kAnswerDistance);
  if (TalkManager* talk = TalkManager::Instance.get()) talk->LastReply = text;
}

void SentakuManager::Update() {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm) return;
  const int c = sm->ChoiceSentakusi;
  // A negative value means no answer yet; 0 is an answer that closes the list without any effect.
  if (c < 0) return;
  if (!Resolve(c)) return;
  SentakuClose();
  SetEnabled(false);
}

// Returns whether the list is finished. A missing character or ride switch still finishes it; the
// one case that returns false is the revival the player cannot pay for.
bool SentakuManager::Resolve(int c) {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  const bool needsCharacter = sentaku == Sentaku::Talk1 || sentaku == Sentaku::NekogamiFukkatu ||
                              sentaku == Sentaku::CarPartTimeJob || sentaku == Sentaku::VelourOstrinScrubCollect;
  // The cases below use EventChara unchecked for a positive answer and rely on this test.
  if (needsCharacter && c > 0 && !EventChara) {
    engine::Debug::LogWarning("SentakuManager: the list of kind " + std::to_string(static_cast<int>(sentaku)) +
                              " has no character; the answer does nothing");
    return true;
  }
  switch (sentaku) {
    case Sentaku::VelourOstrinScrubCollect:
      if (c == 1) {
        const std::string line = "Talk to me when you got them all.";
        // The same line becomes the character's greeting, so later greetings repeat the request.
        if (auto* chat = EventChara->GetComponent<ChatEvent>()) chat->str_Aisatu = Chat(line);
        Say(line);
        if (auto* trophies = engine::Required(TrophyManager::Instance, "TrophyManager"))
          trophies->ScrubCollectRunning = true;
        if (auto* quest = engine::Required(ScrubManager::Instance, "ScrubManager")) quest->StartMakeScrub();
        // The delay lets Update close the list before the notice appears.
        Invoke("EventNoticeVelourInvoke", 0.05f);
      }
      break;
    case Sentaku::SpeedUpDown:
      if (c == 1 || c == 2) {
        engine::GameObject* obj = EventObj.get();
        auto* sw = obj ? obj->GetComponent<YuenchiSwitchSpeedTrigger>() : nullptr;
        if (!sw)
          engine::Debug::LogWarning("SentakuManager: a speed list without its ride switch; the answer does nothing");
        else if (c == 1)
          sw->SpeedUp();
        else
          sw->SpeedDown();
      }
      break;
    case Sentaku::NekogamiFukkatu:
      if (c == 1) {
        CharacterStatus* player = sm->m_CharacterStatus.get();
        // Exactly 5000 is enough, 4999 is refused; a missing player status is refused as well.
        if (!player || player->Money < kRevivalPrice) {
          sm->MessageAdd(Tr("You dont have enough money"));
          if (auto* sound = engine::Required(SoundManager::Instance, "SoundManager")) sound->PlaySe("buis");
          // Turns the answer into 0, which has no effect, so the next Update that still reads it
          // closes the list without charging.
          sm->ChoiceSentakusi = 0;
          return false;
        }
        Say("おう！");
        sm->HideSentakusi();
        sm->MoneyAddPay(-kRevivalPrice, true, sm->m_Character.get());
        // An active Carry is stopped half a second before RespawnAllInvoke moves the dead.
        if (engine::GameObject* body = sm->m_Character.get())
          if (auto* carry = body->GetComponent<Carry>(); carry && carry->IsActive()) carry->StopAbility(true);
        Invoke("RespawnAllInvoke", 0.5f);
      } else if (c == 2) {
        Say("そうか、残念。");
      }
      break;
    case Sentaku::Talk1:
      if (c > 0) {
        CharacterStatus* player = sm->m_CharacterStatus.get();
        auto* target = EventChara->GetComponent<CharacterStatus>();
        TalkManager* talk = engine::Required(TalkManager::Instance, "TalkManager");
        // Any positive option number is passed on unchanged; TalkManager decides what it means.
        if (player && target && talk) talk->TalkAnswer(*player, *target, c);
      }
      break;
    case Sentaku::CarPartTimeJob:
      if (c == 1) {
        Say("おう！");
        sm->HideSentakusi();
        // The job pays at once; the video is only asked for.
        PlayMovieReward(1);
        sm->MoneyAddPay(kPartTimeJobPay, true, sm->m_Character.get());
      } else if (c == 2) {
        Say("そうか、残念。");
      }
      break;
    case Sentaku::None:
      break;
  }
  return true;
}

void SentakuManager::RespawnAllInvoke() {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm) return;
  for (const auto& handle : sm->ChangeCharacter) {
    engine::GameObject* body = handle.get();
    if (!body) continue;
    auto* health = body->GetComponent<pc::Health>();
    // Characters with health left, or with no Health at all, stay where they are.
    if (!health || health->currentHealth() > 0) continue;
    if (auto* respawner = body->GetComponent<pc::Respawner>()) respawner->SpawnStartPosition();
  }
}

void SentakuManager::EventNoticeVelourInvoke() {
  if (auto* sm = engine::Required(SystemManager::Instance, "SystemManager")) sm->ShowEventNotice(Tr("ScrubCollect"));
}

}  // namespace game
