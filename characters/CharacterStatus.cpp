// The status record: creation, start, the per-frame charm check, the copy onto
// another body and the small services.
#include "characters/CharacterStatus.h"

#include <algorithm>

#include "core/SoundManager.h"
#include "core/SystemManager.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "packages/controller/EventHandler.h"
#include "packages/controller/Health.h"
#include "packages/controller/MeleeWeapon.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "packages/ik/LookAtIK.h"
#include "people/CharacterAI.h"
#include "people/ChatEvent.h"
#include "places/ItemSub.h"
#include "visibility/IsRendered.h"
#include "engine/core/Hook.h"
#include "engine/core/Debug.h"

namespace game {

using engine::GameObject;
using engine::Handle;
using engine::Transform;
using packages::controller::EventHandler;
using packages::controller::Health;

namespace {

// A body's head: its record's head bone, else its humanoid head.
Transform* HeadOf(GameObject* body) {
  // Null when there is no body, or neither a recorded head nor an animator, so callers test the
  // result before using it.
  if (!body) return nullptr;
  if (auto* st = body->GetComponent<CharacterStatus>(); st && st->Headtrm) return st->Headtrm.get();
  if (auto* anim = body->GetComponent<engine::Animator>()) return anim->GetBoneTransform(engine::HumanBodyBones::Head);
  return nullptr;
}

}  // namespace

// The strings are the names by which delayed calls and animation events reach the methods.
// SetPosH, for one, asks for "PosHosei" by text, so renaming an entry without its callers breaks
// the call with no compile error.
void CharacterStatus::RegisterMethods(engine::MethodTable& m) {
  // Delayed calls.
  m.Add("PosHosei", &CharacterStatus::PosHosei);
  m.Add("HideParticle", &CharacterStatus::HideParticle);
  m.Add("CheckMoodParticleInvoke", &CharacterStatus::CheckMoodParticleInvoke);
  m.Add("SetShapeReset", &CharacterStatus::SetShapeReset);
  // Animation events.
  m.Add("OnKickAttackStart", &CharacterStatus::OnKickAttackStart);
  m.Add("OnKickAttackEnd", &CharacterStatus::OnKickAttackEnd);
  m.Add("OnEatChat", &CharacterStatus::OnEatChat);
  m.Add("OnDrinkChat", &CharacterStatus::OnDrinkChat);
  m.Add("EatDrinkChatFlagReset", &CharacterStatus::EatDrinkChatFlagReset);
  m.Add("EatEnd", &CharacterStatus::EatEnd);
  m.Add("DrinkEnd", &CharacterStatus::DrinkEnd);
  m.Add("GiveEnd", &CharacterStatus::GiveEnd);
  m.Add("KissEnd", &CharacterStatus::KissEnd);
  m.Add("OnAnimeEat", &CharacterStatus::OnAnimeEat);
  m.Add("OnAnimeAttackEffect_HeadButt", &CharacterStatus::OnAnimeAttackEffect_HeadButt);
  m.Add("OnAnimeAttackEffect_TukueBanban", &CharacterStatus::OnAnimeAttackEffect_TukueBanban);
  m.Add("OnAnimeAgonyEnd", &CharacterStatus::OnAnimeAgonyEnd);
  m.Add("OnGenericAnimeEnd", &CharacterStatus::OnGenericAnimeEnd);
  m.Add("OnGenericActionEnd", &CharacterStatus::OnGenericActionEnd);
  // The shrine prayer's event grants the day's barrier.
  m.Add("TimeBarrierStart", &CharacterStatus::TimeBarrierStart);
  m.Add("DeleteEquipItem", &CharacterStatus::DeleteEquipItem);
  m.Add("SoundPlaySE", &CharacterStatus::SoundPlaySE);
  m.Add("DebugLog", &CharacterStatus::DebugLog);
  m.Add("DebugLogError", &CharacterStatus::DebugLogError);
  // Expressions the animations may also set.
  m.Add("SetShapeSmile", &CharacterStatus::SetShapeSmile);
  m.Add("SetShapeMouthSmile", &CharacterStatus::SetShapeMouthSmile);
  m.Add("SetShapeAnger", &CharacterStatus::SetShapeAnger);
  m.Add("SetShapeEyeSmall", &CharacterStatus::SetShapeEyeSmall);
  m.Add("SetShapeMouthOpen", &CharacterStatus::SetShapeMouthOpen);
  m.Add("SetShapeEyeClose", &CharacterStatus::SetShapeEyeClose);
  m.Add("SetShapeEyeWhite", &CharacterStatus::SetShapeEyeWhite);
  m.Add("SetShapeSkirtReset", &CharacterStatus::SetShapeSkirtReset);
}

void CharacterStatus::Awake() {
  // A short array (an older save) keeps its entries and grows to one per character.
  if (Likability.size() < static_cast<size_t>(kCharacterCount)) Likability.resize(kCharacterCount, 0);
  if (!m_Rigidbody) m_Rigidbody = GetComponent<engine::Rigidbody>();
  // The liking list is already padded at this point, so a record without a rigidbody still has one
  // entry per character; it just gets no parts, hands or shapes.
  if (!m_Rigidbody) return;  // not a character body
  if (!m_Health) m_Health = GetComponent<Health>();
  if (!m_Animator) m_Animator = GetComponent<engine::Animator>();
  if (!m_ChatEvent) m_ChatEvent = GetComponent<ChatEvent>();
  // Hand bones come from the animator, so it has to be found first. Hands that are already set are
  // kept.
  if (engine::Animator* anim = m_Animator.get()) {
    if (!HandRtrm) HandRtrm = anim->GetBoneTransform(RightHandBone);
    if (!HandLtrm) HandLtrm = anim->GetBoneTransform(LeftHandBone);
  }
  if (!m_NavMeshAgent) m_NavMeshAgent = GetComponent<engine::NavMeshAgent>();
  if (!m_CharacterAI) m_CharacterAI = GetComponent<CharacterAI>();
  if (!m_RigidbodyCC) m_RigidbodyCC = GetComponent<packages::controller::RigidbodyCharacterController>();
  GetShape();
}

void CharacterStatus::Start() {
  GameObject* body = gameObject();
  // Either the word "Child" in the body's name or the record's own flag makes the body
  // invulnerable. This only ever switches it on.
  if (body->name.find("Child") != std::string::npos || Muteki) SetMuteki(true);
  if (packages::ik::LookAtIK* ik = lookatIK.get()) {
    // Bodies also stand in the maker and on the title, which have no town manager.
    SystemManager* sm = SystemManager::Instance.get();
    // Other characters look at the head of the town's current character, the player at the one
    // being defended. If no head is found, the solver keeps the target it had.
    if (!CompareTag("Player")) {
      if (Transform* head = HeadOf(sm ? sm->m_Character.get() : nullptr)) ik->solver.target = head;
    } else if (CharacterAI* ai = Brain(); ai && ai->DefendCharacter) {
      if (Transform* head = HeadOf(ai->DefendCharacter.get())) ik->solver.target = head;
    }
  }
  // The search includes inactive children, so a part that is hidden at the start is found too.
  if (!m_IsRendered) m_IsRendered = GetComponentInChildren<IsRendered>(true);
  if (!m_MeleeWeapon) m_MeleeWeapon = GetComponentInChildren<packages::controller::MeleeWeapon>(true);
  ShapeBackup();
  EquipSubItemShoulderL = EquipSubItemShoulderR = EquipSubItemHead = EquipSubItemFace = EquipSubItemBack =
      DeskObjManager::Type::None;
  // Remembers the parent the body has at its start, before later code may attach it elsewhere.
  DefaultParent = transform()->parent();
}

void CharacterStatus::Update() {
  // Only a running charm needs the frame; starting one switches it on again.
  if (!TimeCharmON) {
    // Switching itself off spares the frame call for characters without a charm. DeepCopy switches
    // the record on again when it takes over a running one.
    SetEnabled(false);
    return;
  }
  CheckTimeCharm(SystemManager::FrameCnt);
}

void CharacterStatus::OnDestroy() {
  // Zero stands for no registration. The handler must be removed here, or the event could call
  // into a destroyed record.
  if (deathToken_.value) EventHandler::UnregisterEvent(deathToken_.value);
  deathToken_.value = 0;
  // The carried copies belong to the record; those outside the body go with it.
  for (auto& h : items) {
    ItemSub* it = h.get();
    if (!it || !it->gameObject()) continue;
    // Items below the body are destroyed along with it by the hierarchy, so only the others need
    // an explicit call.
    if (!it->transform()->IsChildOf(transform())) engine::Destroy(it->gameObject());
  }
}

// Takes over another record's state. FaceCopyON also moves the face renderers with their shape
// data; LoadON marks a copy from a stored record, which must carry the same ID and leaves seat and
// defenders alone. The town bodies built from the maker pass false for both, since they keep their
// own meshes but take seat and defenders.
void CharacterStatus::DeepCopy(const CharacterStatus* cst, bool FaceCopyON, bool LoadON) {
  // Copying onto itself would destroy the bag before reading it, so it is refused.
  if (!cst || cst == this) return;
  // Tests this record's own value, not the source's: outside 0 to 100 nothing at all is copied.
  if (Sex < 0 || Sex > 100) return;
  if (LoadON && ID != cst->ID) return;
  // A source without a number does not erase this one: a record with ID 3 stays 3 when the source
  // has -1.
  if (cst->ID != -1) ID = cst->ID;

  m_CameraMode = cst->m_CameraMode;
  ActiveOnVisible = cst->ActiveOnVisible;
  Sex = cst->Sex;
  Age = cst->Age;
  Stature = cst->Stature;
  Name = cst->Name;
  NameChange = cst->NameChange;
  HPMax = cst->HPMax;
  // This is the number in the record. The Health component on the body is not written here, and
  // IsAlive asks that component first.
  HP = cst->HP;
  Sield = cst->Sield;
  SieldMax = cst->SieldMax;
  MP = cst->MP;
  MPMax = cst->MPMax;
  ArmStrength = cst->ArmStrength;
  LegStrength = cst->LegStrength;
  Intelligence = cst->Intelligence;
  // Stored values only: the body's transform is not moved by the copy.
  Position = cst->Position;
  Rotation = cst->Rotation;
  State = cst->State;
  AnimeState = cst->AnimeState;
  Goto = cst->Goto;
  Hungry = cst->Hungry;
  Condition = cst->Condition;
  Money = cst->Money;
  WantEat = cst->WantEat;
  WantGo = cst->WantGo;
  // Only the flag travels. Start hands it to the Health component, so a copy made before Start
  // takes effect there.
  Muteki = cst->Muteki;
  isMood = cst->isMood;
  isPersonality = cst->isPersonality;
  ClassRoom = cst->ClassRoom;
  // A stored record holds no scene objects: loading keeps the seat it has.
  if (!LoadON) MySeat = cst->MySeat;
  LookAt = cst->LookAt;
  LookAt_HeadRotate = cst->LookAt_HeadRotate;
  LookAt_EyeRotate = cst->LookAt_EyeRotate;

  // Shape indices only mean something on the mesh they were found on, so they
  // move with the face renderers or not at all.
  if (FaceCopyON) {
    FaceShape = cst->FaceShape;
    m_SkinnedMeshRendererFace = cst->m_SkinnedMeshRendererFace;
    m_MeshFace = cst->m_MeshFace;
    m_SkinnedMeshRendererEyeBrow = cst->m_SkinnedMeshRendererEyeBrow;
    m_MeshEyeBrow = cst->m_MeshEyeBrow;
    m_SkinnedMeshRendererEyes = cst->m_SkinnedMeshRendererEyes;
    m_SkinnedMeshBody = cst->m_SkinnedMeshBody;
    m_SkinnedMeshSkirt = cst->m_SkinnedMeshSkirt;
    m_MeshEyes = cst->m_MeshEyes;
    ShapeKey_EyeSmile = cst->ShapeKey_EyeSmile;
    ShapeKey_EyeClose = cst->ShapeKey_EyeClose;
    ShapeKey_EyeBigOpen = cst->ShapeKey_EyeBigOpen;
    ShapeKey_Eyeanger = cst->ShapeKey_Eyeanger;
    ShapeKey_MouthSmile = cst->ShapeKey_MouthSmile;
    ShapeKey_MouthOpen = cst->ShapeKey_MouthOpen;
    ShapeKey_MouthClose = cst->ShapeKey_MouthClose;
    ShapeKey_MouthAfraid = cst->ShapeKey_MouthAfraid;
    ShapeKey_MouthGrin = cst->ShapeKey_MouthGrin;
    ShapeKey_EyeBrowAnger = cst->ShapeKey_EyeBrowAnger;
    ShapeKey_EyeBrowDown = cst->ShapeKey_EyeBrowDown;
    ShapeKey_EyeBrowAfraid = cst->ShapeKey_EyeBrowAfraid;
    ShapeKey_EyeBrowAnger2 = cst->ShapeKey_EyeBrowAnger2;
    ShapeKey_EyeBrowFat = cst->ShapeKey_EyeBrowFat;
    ShapeKey_EyeSmall = cst->ShapeKey_EyeSmall;
    ShapeKey_EyeBig = cst->ShapeKey_EyeBig;
    ShapeKey_EyeSlim = cst->ShapeKey_EyeSlim;
    ShapeKey_EyeFat = cst->ShapeKey_EyeFat;
    // The weights belong to the shape indices copied above and have to travel in the same block.
    ShapeWeight_EyeSmileBU = cst->ShapeWeight_EyeSmileBU;
    ShapeWeight_EyeCloseBU = cst->ShapeWeight_EyeCloseBU;
    ShapeWeight_EyeBigOpenBU = cst->ShapeWeight_EyeBigOpenBU;
    ShapeWeight_EyeangerBU = cst->ShapeWeight_EyeangerBU;
    ShapeWeight_MouthSmileBU = cst->ShapeWeight_MouthSmileBU;
    ShapeWeight_MouthOpenBU = cst->ShapeWeight_MouthOpenBU;
    ShapeWeight_MouthCloseBU = cst->ShapeWeight_MouthCloseBU;
    ShapeWeight_MouthAfraidBU = cst->ShapeWeight_MouthAfraidBU;
    ShapeWeight_MouthGrinBU = cst->ShapeWeight_MouthGrinBU;
    ShapeWeight_EyeBrowAngerBU = cst->ShapeWeight_EyeBrowAngerBU;
    ShapeWeight_EyeBrowDownBU = cst->ShapeWeight_EyeBrowDownBU;
    ShapeWeight_EyeBrowAfraidBU = cst->ShapeWeight_EyeBrowAfraidBU;
    ShapeWeight_EyeBrowAnger2BU = cst->ShapeWeight_EyeBrowAnger2BU;
    ShapeWeight_EyeBrowFatBU = cst->ShapeWeight_EyeBrowFatBU;
    ShapeWeight_EyeSmallBU = cst->ShapeWeight_EyeSmallBU;
    ShapeWeight_EyeBigBU = cst->ShapeWeight_EyeBigBU;
    ShapeWeight_EyeSlimBU = cst->ShapeWeight_EyeSlimBU;
    ShapeWeight_EyeFatBU = cst->ShapeWeight_EyeFatBU;
  }

  // The record's health is its own body's; another body's only stands in for
  // a record that is not on a body.
  Health* own = gameObject() ? GetComponent<Health>() : nullptr;
  if (own)
    m_Health = own;
  else if (cst->m_Health)
    m_Health = cst->m_Health;
  RagdollResetTime = cst->RagdollResetTime;
  isDown = cst->isDown;
  isSwim = cst->isSwim;
  // A source without a home point leaves the present one in place.
  if (cst->HomePoint) HomePoint = cst->HomePoint;
  Revenge = cst->Revenge;

  // Each record keeps its own liking, padded to one entry per character.
  Likability.assign(kCharacterCount, 0);
  // The list is sized and zeroed first because copy_n needs existing entries to write into. A
  // source with 5 entries fills the first 5 and the rest stay 0; a longer one is cut at the
  // character count.
  std::copy_n(cst->Likability.begin(), std::min(cst->Likability.size(), Likability.size()), Likability.begin());

  JoinedClub = cst->JoinedClub;
  // A list of its own (same defenders); loading keeps the defenders it has.
  if (!LoadON) DefenderChara = cst->DefenderChara;

  // The bag: this record's own copies of the source's items.
  for (auto& h : items)
    if (ItemSub* it = h.get(); it && it->gameObject()) engine::Destroy(it->gameObject());
  // The old copies were destroyed just above, so their handles go, and the last-added one with
  // them.
  items.clear();
  lastAddedItem_.reset();
  for (const auto& h : cst->items) {
    // The limit counts copies that were really made: an item for which CarriedCopy returns null
    // takes no place.
    if (items.size() >= static_cast<size_t>(kItemMax)) break;
    // A record that is not on a body has no transform to offer, so its copies are made without a
    // parent.
    if (ItemSub* copy = CarriedCopy(h.get(), gameObject() ? transform() : nullptr)) items.emplace_back(copy);
  }

  TimeCharmON = cst->TimeCharmON;
  TimeCharmRecoverUp = cst->TimeCharmRecoverUp;
  TimeCharmDamageDown = cst->TimeCharmDamageDown;
  TimeCharmLikabilityUp = cst->TimeCharmLikabilityUp;
  TimeCharmBarrier = cst->TimeCharmBarrier;
  // A record that had switched its frame off must check the charms it took over.
  if (TimeCharmON) SetEnabled(true);
  Event_SusiyaZutuki = cst->Event_SusiyaZutuki;
}

// The move happens 0.02 seconds later and reads PosH at that moment. If a second call comes within
// that time, both pending moves use the newer position.
void CharacterStatus::SetPosH(float x, float y, float z) {
  PosH = {x, y, z};
  Invoke("PosHosei", 0.02f);
}

void CharacterStatus::PosHosei() { transform()->SetPosition(PosH); }

// Passes the state to the Health component, which is looked up now if it was not found earlier.
// Without one nothing happens, and the record's own Muteki flag is not changed.
void CharacterStatus::SetMuteki(bool bl) {
  if (!m_Health && gameObject()) m_Health = GetComponent<Health>();
  Health* h = m_Health.get();
  if (h) h->Muteki(bl);
}

// Null and repeated entries are ignored, so a defender counts once however often it is added.
void CharacterStatus::AddDefenderChara(GameObject* gobj) {
  if (!gobj) return;
  for (auto& d : DefenderChara)
    if (d.get() == gobj) return;
  DefenderChara.emplace_back(gobj);
}

void CharacterStatus::RemoveDefenderChara(GameObject* gobj) {
  // Destroyed defenders are swept out in the same pass, so even a null argument tidies the list.
  std::erase_if(DefenderChara, [gobj](const Handle<GameObject>& d) { return !d || d.get() == gobj; });
}

int CharacterStatus::GetDefenderCharaNum() {
  // Defenders that were destroyed no longer count.
  std::erase_if(DefenderChara, [](const Handle<GameObject>& d) { return !d; });
  // Of three defenders with one destroyed, this returns 2, and the list itself has shrunk to two.
  return static_cast<int>(DefenderChara.size());
}

void CharacterStatus::SoundPlaySE(const std::string& name) {
  if (SoundManager* snd = engine::Required(SoundManager::Instance, "SoundManager")) snd->PlaySe(name);
}

void CharacterStatus::DebugLog(const std::string& message) { engine::Debug::Log(message); }

void CharacterStatus::DebugLogError(const std::string& message) { engine::Debug::LogError(message); }

// Hands the record itself to the save queue through the link. CharacterHealth calls this after a
// maximum has changed.
void CharacterStatus::QueueSave() {
  // An unnumbered character has no place in the save.
  if (ID == -1) return;
  Links::AddWaitSaveStatus(this);
}

// The Health component decides when there is one: at 0 the character is dead even if the record
// still says HP 50. The recorded HP only counts for a record without that component.
bool CharacterStatus::IsAlive() {
  if (!m_Health && gameObject()) m_Health = GetComponent<Health>();
  if (Health* h = m_Health.get()) return h->currentHealth() > 0;
  return HP > 0;
}

bool CharacterStatus::IsSeen() const { return Links::IsBodyRendered(*this); }

// Looks again while no brain is known, so one added after Awake is still found. The result can be
// null, and callers such as Start check for it.
CharacterAI* CharacterStatus::Brain() {
  if (!m_CharacterAI && gameObject()) m_CharacterAI = GetComponent<CharacterAI>();
  return m_CharacterAI.get();
}

}  // namespace game
