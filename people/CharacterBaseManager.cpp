/*
 * Moves a character from one body object to another. ChangeCloth picks the target body, copies
 * status, brain, timetable and chat state onto it, hands the face over, then hides the old body
 * and shows the new one. ChooseBody finds an outfit body either in the per-outfit arrays or in the
 * template cache, both filled on first use. The checks that can refuse a change come before the
 * first copy, so a refusal leaves the character in its old body; by then that body may have been
 * woken and another wearer sent to change back.
 */
#include "people/CharacterBaseManager.h"

#include "characters/CharacterStatus.h"
#include "engine/animation/Animator.h"
#include "people/ChairManager.h"
#include "people/CharacterAI.h"
#include "people/CharacterAI_Time.h"
#include "people/ChatEvent.h"
#include "people/StudentManager.h"
#include "engine/core/Instance.h"
#include "engine/core/Hook.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

void CharacterBaseManager::Awake() { engine::ClaimInstance(this, Instance); }

const char* CharacterBaseManager::ClothName(Cloth cloth) {
  static const char* const kNames[] = {"SeihukuA", "SeihukuB", "Swim",   "Dougi",  "Pajama", "Baske",
                                       "BaseBall", "Ballet",   "Soccer", "Tennis", "Gym",    "Rikujo"};
  // The value indexes the table directly, so the names must stay in enum order: Gym is 10 and
  // reads kNames[10]. A value outside the table gives "None" instead of a read past its end.
  const int i = static_cast<int>(cloth);
  return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : "None";
}

// Writes out only when it returns true, so a caller must not use it otherwise. A sex other than 1
// takes the boy's values.
bool CharacterBaseManager::FaceOffset(Cloth cloth, int sex, Vector3& out) {
  const bool girl = sex == 1;
  switch (cloth) {
    case Cloth::BaseBall:
      out = girl ? Vector3{0, -0.0062f, 0.0155f} : Vector3{0, -0.05f, 0};
      return true;
    case Cloth::Ballet:
      out = girl ? Vector3{0, 0.01f, 0.0155f} : Vector3{0, -0.03f, 0};
      return true;
    case Cloth::Gym:
      out = girl ? Vector3{-0.002f, 0.0333f, 0.026f} : Vector3{0, -0.03f, 0};
      return true;
    case Cloth::Rikujo:
      out = girl ? Vector3{0, -0.0192f, 0.0155f} : Vector3{0, -0.016f, 0};
      return true;
    default:
      return false;
  }
}

// Hands back the member array itself, not a copy, so that ChooseBody can grow it and store a new
// body in it.
CharacterBaseManager::Bodies* CharacterBaseManager::OutfitArray(Cloth cloth, int sex) {
  const bool girl = sex == 1;
  switch (cloth) {
    case Cloth::SeihukuA:
      return girl ? &MobBody_GirlA : &MobBody_BoyA;
    case Cloth::SeihukuB:
      return girl ? &MobBody_GirlB : &MobBody_BoyB;
    case Cloth::Swim:
      return girl ? &MobBody_GirlSwim : &MobBody_BoySwim;
    case Cloth::Baske:
      return girl ? &MobBody_GirlBaske : &MobBody_BoyBaske;
    // Boys get null here because ChooseBody has already served them from the template.
    case Cloth::BaseBall:
      return girl ? &MobBody_GirlBaseBall : nullptr;
    case Cloth::Ballet:
      return girl ? &MobBody_GirlBallet : &MobBody_BoyBallet;
    case Cloth::Gym:
      return girl ? &MobBody_GirlGym : &MobBody_BoyGym;
    default:
      return nullptr;
  }
}

GameObject* CharacterBaseManager::TemplateBody(const char* path, engine::Handle<GameObject>& tmpl, int sex,
                                               int index) {
  if (!tmpl) tmpl = engine::Resources::Load(path);
  // A failed load leaves before a cache entry is made, and since tmpl stays empty the next call
  // tries the load again.
  if (!tmpl) return nullptr;
  // One body per template and index, made on first use and worn again later.
  auto& made = m_TemplateBodies[{path, index}];
  if (!made) {
    GameObject* body = engine::Instantiate(tmpl.get());
    // Kept hidden until worn: ChangeCloth takes an active outfit body to be in use by someone.
    body->SetActive(false);
    made = body;
  }
  (void)sex;
  return made.get();
}

GameObject* CharacterBaseManager::ChooseBody(Cloth cloth, int sex, int index) {
  const bool girl = sex == 1;
  // Girls are in-class indices 0..7, boys 8..15.
  const int slot = girl ? index : index - 8;
  // Boy index 9 becomes slot 1. A boy with index 3 (slot -5) or a girl with index 9 is refused, so
  // an unexpected index cannot reach the arrays.
  if (slot < 0 || slot >= 8) return nullptr;
  if (cloth == Cloth::Rikujo)
    return girl ? TemplateBody(MobBody_GirlRikujoFilePath, MobBody_GirlRikujoObj, sex, index)
                : TemplateBody(MobBody_BoyRikujoFilePath, MobBody_BoyRikujoObj, sex, index);
  if (cloth == Cloth::BaseBall && !girl)
    return TemplateBody(MobBody_BoyBaseBallFilePath, MobBody_BoyBaseBallObj, sex, index);
  Bodies* bodies = OutfitArray(cloth, sex);
  if (!bodies) return nullptr;
  // The arrays may start short or empty; growing to slot + 1 adds empty handles up to the wanted
  // one.
  if (static_cast<int>(bodies->size()) <= slot) bodies->resize(static_cast<size_t>(slot) + 1);
  auto& body = (*bodies)[static_cast<size_t>(slot)];
  // The hook is asked only for an empty slot and its body is stored, so later changes reuse it. If
  // it returns null, the next change asks again.
  if (!body && MakeOutfitBody) {
    if (GameObject* made = MakeOutfitBody(cloth, sex, index)) {
      made->SetActive(false);
      body = made;
    }
  }
  return body.get();
}

namespace {

Transform* HeadOf(GameObject* body, engine::HumanBodyBones bone) {
  auto* anim = body->GetComponent<engine::Animator>();
  return anim ? anim->GetBoneTransform(bone) : nullptr;
}

}  // namespace

// With RestoreObj given, cloth no longer chooses anything and only appears in log messages. The
// numbered steps depend on their order: choose, free the body, copy, move the face, then show.
bool CharacterBaseManager::ChangeCloth(GameObject* gobj, Cloth cloth, GameObject* RestoreObj) {
  if (!gobj) return false;
  // 1. The body and its brain's root must be awake for the hand-over.
  auto* c_Status = gobj->GetComponent<CharacterStatus>();
  auto* c_AI = gobj->GetComponent<CharacterAI>();
  auto* c_Chat = gobj->GetComponent<ChatEvent>();
  if (!gobj->activeSelf()) gobj->SetActive(true);
  if (c_AI)
    if (GameObject* root = c_AI->Root.get(); root && !root->activeSelf()) root->SetActive(true);
  if (auto* anim = gobj->GetComponent<engine::Animator>()) anim->SetEnabled(true);

  // 2. The face travels with the character.
  Transform* head = HeadOf(gobj, HeadBone);
  if (!head) {
    engine::Debug::LogError("Headtrm==null gobj.name=" + gobj->name);
    return false;
  }
  Transform* face = head->Find("face");
  if (!face) {
    // Hiding the body here would lose the character for the rest of the day:
    // it stays as it is, in its own clothes.
    engine::Debug::LogError("no face under the head of " + gobj->name + ": the clothes stay as they are");
    return false;
  }

  // 3.-4. The body to change into.
  const int sex = c_Status ? c_Status->Sex : 0;
  const int id = c_Status ? c_Status->ID : -1;
  GameObject* m_Body = RestoreObj ? RestoreObj : ChooseBody(cloth, sex, ChairManager::GetID(id));
  // Source and target must be two objects, since the steps below read and hide the one while they
  // write and show the other.
  if (!m_Body || m_Body == gobj) {
    engine::Debug::LogError(gobj->name + " RestoreObj=" + (RestoreObj ? RestoreObj->name : std::string("null")) +
                            " cloth=" + ClothName(cloth));
    return false;
  }

  // 5. Someone else wears the shared body: that character changes back first.
  if (m_Body->activeSelf() && !RestoreObj) {
    // This has to happen before step 7, which overwrites the wearer's record on the shared body. A
    // body being restored is the character's own, so the question does not arise there.
    auto* wearer = m_Body->GetComponent<CharacterAI>();
    if (wearer && wearer->RestoreCloth && wearer->RestoreCloth.get() != m_Body) wearer->ResetCloth();
  }

  // 6. Both bodies need a status record.
  auto* m_Status = m_Body->GetComponent<CharacterStatus>();
  if (!c_Status || !m_Status) {
    engine::Debug::Log(gobj->name + " cloth=" + ClothName(cloth) +
                       (!c_Status ? " c_CharacterStatus=null" : " m_CharacterStatus=null"));
    return false;
  }

  // 7. The character moves into the new body.
  m_Status->DeepCopy(c_Status, true, false);
  auto* m_AI = m_Body->GetComponent<CharacterAI>();
  if (m_AI && c_AI) m_AI->DeepCopy(c_AI);
  m_Body->SetActive(true);
  // A missing head bone is logged but does not stop the change; the face then hangs from the
  // body's root.
  Transform* m_Head = HeadOf(m_Body, HeadBone);
  if (!m_Head) engine::Debug::LogError("m_HeadBone == null");

  // 8. Timetable and lines.
  auto* c_Time = gobj->GetComponent<CharacterAI_Time>();
  auto* m_Time = m_Body->GetComponent<CharacterAI_Time>();
  if (c_Time) {
    // The timetable needs a component to live in, so a body without one gets it now.
    if (!m_Time) m_Time = m_Body->AddComponent<CharacterAI_Time>();
    // An outfit body runs the same list; the own body keeps its list and takes
    // back what was done meanwhile.
    if (!RestoreObj)
      m_Time->SetNextMove(c_Time->GetNextMove());
    else
      m_Time->CopyCompleted(c_Time->GetNextMove());
    m_Time->NowState = c_Time->NowState;
  }
  // The greeting flags and clock come along, so a student who has just greeted the player does not
  // start over in new clothes.
  if (auto* m_Chat = m_Body->GetComponent<ChatEvent>(); m_Chat && c_Chat) m_Chat->DeepCopy(c_Chat);

  // 9. Same place, and the face on the new head.
  m_Body->transform()->SetPositionAndRotation(gobj->transform()->position(), gobj->transform()->rotation());
  face->SetParent(m_Head ? m_Head : m_Body->transform(), false);
  Vector3 local;
  // RestoreObj is tested first and FaceOffset second, so local is read only after it was filled. A
  // boy changing into Gym gets (0, -0.03, 0); a restored body or a Swim body uses HeadPos.
  face->SetLocalPosition(RestoreObj || !FaceOffset(cloth, sex, local) ? m_Status->HeadPos : local);
  face->SetLocalRotation(engine::Quaternion::identity());

  // 10. Only the new body is shown.
  gobj->SetActive(false);
  m_Body->SetActive(true);
  const Vector3 p = m_Body->transform()->position();
  m_Status->SetPosH(p.x, p.y, p.z);
  // Set after the brain was copied, so the copy cannot overwrite it.
  if (!RestoreObj && m_AI) m_AI->isClothChanged = true;

  // 11. The class list now holds the body the student wears.
  if (StudentManager* sm = engine::Required(StudentManager::Instance, "StudentManager"); sm && id >= 1 && id <= 96) {
    if (StudentManager::Bodies* bodies = sm->GetClassBodies(StudentManager::GetClassroomFromID(id))) {
      // The slot is the in-class index, the same one that chose the outfit body. An id outside 1
      // to 96 skips only this list update; the change itself stands.
      const auto slot = static_cast<size_t>(ChairManager::GetID(id));
      if (bodies->size() <= slot) bodies->resize(slot + 1);
      (*bodies)[slot] = m_Body;
    }
  }
  return true;
}

}  // namespace game
