#include "people/ChatEvent.h"

#include "characters/CharacterStatus.h"
#include "core/Localize.h"
#include "core/SystemManager.h"
#include "packages/ik/LookAtIK.h"
#include "people/CharacterAI.h"
#include "people/StudentManager.h"

namespace game {

namespace {
constexpr float kCryDistance = 4.0f;
}

void ChatEvent::Awake() {
  m_CharacterStatus = GetComponent<CharacterStatus>();
  m_LookAtIK = GetComponent<packages::ik::LookAtIK>();
  m_CharacterAI = GetComponent<CharacterAI>();
  str_AisatuBU = str_Aisatu;
}

void ChatEvent::Chat(const std::string& str, float dist) { Chat(str, dist, ChatShowTime); }

void ChatEvent::Chat(const std::string& str, float dist, float time) {
  if (str.empty()) return;
  SystemManager* sm = SystemManager::Instance.get();
  if (!sm) return;
  sm->ChatNewText(gameObject(), str, ChatOffsetY, dist, time, ChatTrm.get());
}

void ChatEvent::DeepCopy(const ChatEvent* ce) {
  if (!ce) return;
  Like1OverAisatu = ce->Like1OverAisatu;
  ForCatAtSchool = ce->ForCatAtSchool;
  ForChildAtSchool = ce->ForChildAtSchool;
  ForCat = ce->ForCat;
  ForChild = ce->ForChild;
  ForTime = ce->ForTime;
  str_Aisatu = ce->str_Aisatu;
  str_Thankyou = ce->str_Thankyou;
  str_SitNearTalk = ce->str_SitNearTalk;
  str_NGPlaceNear = ce->str_NGPlaceNear;
  str_HatePlayer = ce->str_HatePlayer;
  str_Damage = ce->str_Damage;
  str_DamageHot = ce->str_DamageHot;
  str_Attack = ce->str_Attack;
  str_Die = ce->str_Die;
  ShopMember = ce->ShopMember;
  ComeNearTalk = ce->ComeNearTalk;
  SitNearTalk = ce->SitNearTalk;
  SitNearOrder = ce->SitNearOrder;
  isCharacterSitSaw = ce->isCharacterSitSaw;
  isWaitSentaku = ce->isWaitSentaku;
  isDamaged = ce->isDamaged;
  isDied = ce->isDied;
  isSaw = ce->isSaw;
  isOrdered = ce->isOrdered;
  AllowAddOrder = ce->AllowAddOrder;
  ChatOffsetY = ce->ChatOffsetY;
  distance = ce->distance;
  AisatuWait = ce->AisatuWait;
}

void ChatEvent::OnDamage(engine::GameObject* attacker, float amount,
                         packages::controller::DamageVisualization::DamageType type) {
  if (CompareTag("Car")) return;
  CharacterStatus* mine = m_CharacterStatus.get();
  if (attacker && mine) {
    // A hit by the player counts against the character the player controls.
    const CharacterStatus* theirs = attacker->GetComponent<CharacterStatus>();
    if (attacker->CompareTag("Player") && SystemManager::Instance && SystemManager::Instance->m_CharacterStatus)
      theirs = SystemManager::Instance->m_CharacterStatus.get();
    if (theirs && theirs->ID >= 0) mine->AddLike(theirs->ID, -static_cast<int>(amount));
    mine->AddMood(-10);
  }
  const std::vector<std::string>& lines =
      type == packages::controller::DamageVisualization::DamageType::Fire ? str_DamageHot : str_Damage;
  if (lines.empty()) return;
  const std::string& key = type == packages::controller::DamageVisualization::DamageType::Fire
                               ? lines.back()
                               : lines[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(lines.size())))];
  const std::string line = Localize::Instance ? Localize::Instance->FindDamage(key) : key;
  Chat(line, kCryDistance);
  str_Aisatu = line;
  if (mine) mine->SetShapeEyeSmall(30);
}

void ChatEvent::OnDie(engine::GameObject* attacker) {
  isDied = true;
  if (!str_Die.empty()) {
    const std::string& key = str_Die[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(str_Die.size())))];
    Chat(Localize::Instance ? Localize::Instance->FindDie(key) : key, kCryDistance);
  }
  if (CharacterStatus* mine = m_CharacterStatus.get()) {
    if (engine::Random::Range(0, 2) == 0)
      mine->SetShapeEyeClose();
    else
      mine->SetShapeEyeWhite(true);
  }
  // The police report of a dead officer (PoliceManager.PoliceDie) comes with the police dispatch.
  // A fallen townsperson comes back at its wake-up time.
  const SystemManager* sm = SystemManager::Instance.get();
  if (CharacterAI* ai = m_CharacterAI.get(); ai && ai->WakeupON && !ai->isPlayerChara &&
                                             !(sm && sm->m_Character.get() == gameObject()))
    if (StudentManager* roster = StudentManager::Instance.get()) roster->AddWakeUpObj(ai);
  if (attacker && m_CharacterAI) m_CharacterAI->AttackerAdd(attacker);
  // The people around hear the death.
  if (CharacterAI* ai = m_CharacterAI.get()) ai->AlertCol(15.0f, "Player");
}

}  // namespace game
