// Likability, mood, hunger and stats, and the marks shown over the head.
#include <algorithm>
#include <cstdio>

#include "characters/CharacterStatus.h"
#include "core/Localize.h"
#include "core/SaveGameManager.h"
#include "core/SystemManager.h"
#include "engine/animation/Animator.h"
#include "packages/controller/Health.h"
#include "people/CharacterAI.h"
#include "engine/core/Hook.h"
#include "engine/core/Debug.h"

namespace game {

using engine::GameObject;
using engine::Transform;

namespace {
constexpr float kMarkTime = 2.0f;
// Longer than kMarkTime, so the arrow's two seconds are over before the mood check may bring up a
// mark of its own.
constexpr float kMoodCheckDelay = 4.0f;
constexpr int kRevengeLike = -11;  // at or below: a revengeful character attacks
}  // namespace

// The likability charm softens losses and strengthens gains: -7 becomes -3, and 20 becomes 40.
int CharacterStatus::CharmLike(int like) {
  // Division truncates toward zero: -3 becomes -1, -1 becomes 0.
  if (like < 0) return like / 2;
  // Doubled in a wider type, since a large int would overflow.
  const long long doubled = 2LL * like;
  return doubled > 128 ? 100 : static_cast<int>(doubled);
}

// The tests go from the highest bound down, so their order matters. Below zero, -10 still gets the
// first of the three hostile labels, -11 the second and -21 the last.
std::string CharacterStatus::LikeLabelKey(int like) {
  if (like >= SystemManager::LikeLover) return "恋人";
  if (like >= SystemManager::LikeCloseFriend) return "親友";
  if (like >= SystemManager::LikeFriend) return "友人";
  if (like >= SystemManager::LikeAcquaintance) return "知り合い";
  if (like >= 0) return "他人";
  if (like >= -10) return "ボコボコにしたい";
  if (like >= -20) return "殺したい";
  return "消したい";
}

void CharacterStatus::AddLike(int id, int like) {
  if (!gameObject()) return;
  if (!m_Health) m_Health = GetComponent<packages::controller::Health>();
  CharacterAI* ai = Brain();
  // An id of -1, an enemy or a character without a brain is passed over silently; only another id
  // outside the table is logged.
  if (id == -1 || CompareTag("Enemy") || !ai) return;
  if (id < 0 || id >= static_cast<int>(Likability.size())) {
    engine::Debug::LogWarning("AddLike: no character number " + std::to_string(id) + " on '" + gameObject()->name +
                              "'; ignored.");
    return;
  }
  const int old = Likability[id];
  // The changed value is used from here on. A loss of 1 becomes 0 under the charm, so it cannot
  // set off revenge, though the down arrow is still shown for 0.
  if (TimeCharmON && TimeCharmLikabilityUp >= 1) like = CharmLike(like);
  const int now = static_cast<int>(std::clamp<long long>(static_cast<long long>(old) + like, -kLikeMax, kLikeMax));
  Likability[id] = static_cast<int16_t>(now);
  const bool alive = IsAlive();

  // Revenge: a character who now hates `id` enough goes for them.
  SaveGameManager* save = engine::Required(SaveGameManager::Instance, "SaveGameManager");
  // Without a save manager, friendly fire counts as on.
  const bool friendlyFire = save ? save->FriendlyFire : true;
  // Only a loss can start the attack: -9 with -3 gives -12 and does, while -20 with +5 gives -15
  // and does not.
  if (now <= kRevengeLike && like < 0 && Revenge && alive && friendlyFire) {
    SystemManager* town = engine::Required(SystemManager::Instance, "SystemManager");
    if (GameObject* target = town ? town->GetCharacterObjFromID(id) : nullptr) {
      ai->Agent_Target = target->transform();
      ai->ChangeMoveMode(CharacterAI::MoveMode::Attack);
      engine::Debug::Log("AddLike Likability<-10 Attack " + target->name);
    }
  }

  QueueSave();

  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (sm && sm->m_CharacterStatus && id == sm->m_CharacterStatus->ID) {
    sm->PopCalcBegin();
    // Forgiveness: the player made up with the one they were fighting.
    const bool fighting =
        ai->isMoveMode == CharacterAI::MoveMode::Attack || ai->isMoveMode == CharacterAI::MoveMode::Chase;
    // The change must cross from below zero to zero or more: -2 with +5 ends the fight, -8 with +5
    // does not. The attacker is then compared with id, so a fight with someone else goes on.
    if (fighting && old < 0 && alive && now >= 0) {
      GameObject* attacker = ai->GetAttacker();
      auto* as = attacker ? attacker->GetComponent<CharacterStatus>() : nullptr;
      if (as && as->ID == id) {
        ai->ChangeMoveMode(CharacterAI::MoveMode::Idle);
        ai->AttackerReset();
      }
    }
  }

  if (IsSeen() && alive) {
    if (like <= 0)
      ShowMark(m_ParticleArrowDown, "ArrowDown");
    else
      ShowMark(m_ParticleArrowUp, "ArrowUp");
  }
  Invoke("CheckMoodParticleInvoke", kMoodCheckDelay);
}

// The mood changes for any living character, but the mark and the angry face appear only on one
// that is seen. A num of 0 counts as bad and shows the angry mark.
void CharacterStatus::AddMood(int num) {
  if (!gameObject() || !IsAlive()) return;
  isMood += num;
  QueueSave();
  if (!IsSeen()) return;
  if (num <= 0)
    ShowMark(m_ParticleMarkFaceAngry, "MarkFaceAngry");
  else
    ShowMark(m_ParticleMarkFaceSmile, "MarkFaceSmile");
  if (isMood < 0) SetShapeAnger(0);
}

void CharacterStatus::AddHungry(int num) {
  // Added in a wider type and then held between 0 and 100, so 95 with 10 more gives 100.
  Hungry = static_cast<int>(std::clamp<long long>(static_cast<long long>(Hungry) + num, 0, 100));
  QueueSave();
}

void CharacterStatus::AddIntelligence(float num, bool MessageON) {
  Intelligence += num;
  if (MessageON) AddStatusMessage("Intelligence", num);
  QueueSave();
}

void CharacterStatus::AddArmStrength(float num, bool MessageON) {
  ArmStrength += num;
  if (MessageON) AddStatusMessage("Arm strength", num);
  QueueSave();
}

void CharacterStatus::AddLegStrength(float num, bool MessageON) {
  LegStrength += num;
  if (MessageON) AddStatusMessage("Leg strength", num);
  QueueSave();
}

void CharacterStatus::AddStatusMessage(const std::string& keyst, float num) {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm) return;
  // The number right after the text, in the short float form ("0.1").
  char value[32];
  // Seven significant digits hide the float's rounding: 0.1f is about 0.1000000015 as a double,
  // yet prints as "0.1".
  std::snprintf(value, sizeof value, "%.7g", static_cast<double>(num));
  sm->MessageAdd(Tr(keyst) + value + (num < 0 ? " DOWN!!" : " UP!!"));
}

// Clears all the active marks, whichever one's timer called it. The slots are emptied so that
// ShowMark builds a new mark next time.
void CharacterStatus::HideParticle() {
  for (auto* slot : {&m_ParticleArrowUp, &m_ParticleArrowDown, &m_ParticleMarkFaceSmile, &m_ParticleMarkFaceAngry}) {
    GameObject* mark = slot->get();
    if (mark && mark->activeSelf()) {
      engine::Destroy(mark);
      slot->reset();
    }
  }
}

void CharacterStatus::CheckMoodParticleInvoke() {
  if (CharacterAI* ai = Brain()) ai->CheckMoodParticle();
}

// Tries the animator's head bone, then Headtrm, then the body itself, so a model without a head
// bone still has a place for its marks.
Transform* CharacterStatus::MarkParent() {
  if (!m_Animator) m_Animator = GetComponent<engine::Animator>();
  if (engine::Animator* anim = m_Animator.get())
    if (Transform* head = anim->GetBoneTransform(HeadBone)) return head;
  if (Headtrm) return Headtrm.get();
  return transform();
}

void CharacterStatus::ShowMark(engine::Handle<GameObject>& slot, const char* templateName) {
  // A mark still in its slot is used again instead of stacking a second one. Without a template an
  // empty object of that name takes its place.
  if (!slot) {
    GameObject* tmpl = Links::ParticleTemplate(templateName);
    slot = tmpl ? engine::Instantiate(tmpl) : GameObject::Create(templateName);
  }
  GameObject* mark = slot.get();
  if (!mark) return;
  mark->transform()->SetParent(MarkParent(), false);
  mark->transform()->SetLocalPosition(engine::Vector3::zero());
  mark->SetActive(true);
  Invoke("HideParticle", kMarkTime);
}

}  // namespace game
