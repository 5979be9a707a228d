/*
 * Replaces one character body with another in the town. Update runs once, has the maker build the
 * new body and hands it to ChangeStart, which carries over jet pack, abilities, health, name and
 * ragdoll. The old body's tag then picks the road: a player goes through ChangeChara, which binds
 * town manager and camera to the new body, and another character is placed where the old one
 * stood. With a maker present the old object lives on for the delayed weapon call; without one the
 * face is moved across and the object is destroyed at once.
 */
#include "characters/CharaMakeDummy.h"

#include <initializer_list>

#include "characters/CharaMakeManager.h"
#include "characters/CharaMakeTPCManager.h"
#include "characters/CharacterStatus.h"
#include "characters/RagdollGenerater.h"
#include "core/SaveGameManager.h"
#include "core/SystemManager.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Projector.h"
#include "packages/controller/AIAgent.h"
#include "packages/controller/AnimatorMonitor.h"
#include "packages/controller/CameraController.h"
#include "packages/controller/ControllerHandler.h"
#include "packages/controller/Dive.h"
#include "packages/controller/EventHandler.h"
#include "packages/controller/Fly.h"
#include "packages/controller/Health.h"
#include "packages/controller/HealthMonitor.h"
#include "packages/controller/Inventory.h"
#include "packages/controller/InventoryHandler.h"
#include "packages/controller/ItemPickup.h"
#include "packages/controller/NavMeshAgentBridge.h"
#include "packages/controller/PlayerInput.h"
#include "packages/controller/Respawner.h"
#include "packages/controller/RideableObject.h"
#include "packages/controller/Ride.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "packages/controller/Scheduler.h"
#include "packages/controller/Swim.h"
#include "packages/ik/LookAtIK.h"
#include "people/CharacterAI.h"
#include "people/ChatEvent.h"
#include "people/StudentManager.h"
#include "engine/core/Debug.h"

namespace game {

namespace pc = packages::controller;
using engine::GameObject;
using engine::HumanBodyBones;
using engine::Transform;
using engine::Vector3;

namespace {

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// A missing object or component is simply passed over, so callers can switch parts that only some
// bodies carry.
template <class T>
void SetEnabledIf(GameObject* go, bool on) {
  if (T* c = go ? go->GetComponent<T>() : nullptr) c->SetEnabled(on);
}

// The search starts again after each erase, so repeated suffixes go too: "Boku(Clone)(Clone)"
// becomes "Boku".
std::string StripClone(std::string name) {
  const std::string clone = "(Clone)";
  for (size_t at = name.find(clone); at != std::string::npos; at = name.find(clone)) name.erase(at, clone.size());
  return name;
}

std::string Vec(const Vector3& v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// Null for a body without an Animator; the body itself must not be null. Callers test the result,
// since a rig may lack a bone such as the upper chest.
Transform* Bone(GameObject* body, HumanBodyBones bone) {
  auto* anim = body->GetComponent<engine::Animator>();
  return anim ? anim->GetBoneTransform(bone) : nullptr;
}

// The ability's hint, icon and button, as the placeholder had them.
void CopyIndicator(const pc::Ability* from, pc::Ability* to) {
  if (!from || !to) return;
  to->m_TextIndicator = from->m_TextIndicator;
  to->m_Indicator = from->m_Indicator;
}

}  // namespace

// Invoke finds the delayed call by this string, so it must match the one ChangeStart passes.
void CharaMakeDummy::RegisterMethods(engine::MethodTable& m) {
  m.Add("WeaponLoadAndDestroyInvoke", &CharaMakeDummy::WeaponLoadAndDestroyInvoke);
}

void CharaMakeDummy::Update() {
  if (Initialize) return;
  // Set before the build is tried, so a missing maker or body is not tried again in the next
  // frame.
  Initialize = true;
  engine::Debug::Log("CharaMake ChangeChara() 1 " + gameObject()->name);
  CharaMakeManager* maker = CharaMakeManager::Instance.get();
  // Without a maker (a town entered without looks) the placeholder plays on.
  if (!maker) return;
  // MakeTPC has to run first: the body is then looked up in the body manager's list under the same
  // number.
  maker->MakeTPC(CharaNum);
  CharaMakeTPCManager* bodies = CharaMakeTPCManager::Instance.get();
  GameObject* made = nullptr;
  if (bodies && CharaNum >= 0 && CharaNum < static_cast<int>(bodies->Characters.size()))
    made = bodies->Characters[static_cast<size_t>(CharaNum)].get();
  if (!made) {
    engine::Debug::LogWarning("CharaMakeDummy: no made body for character " + std::to_string(CharaNum) + "; " +
                              gameObject()->name + " stays in play");
    return;
  }
  ChangeStart(made);

  // ChangeStart has stored the new body in ChangeCharacter, so it is read back from there to
  // record its name, without the clone suffix, and the local position of its face.
  SystemManager* sm = SystemManager::Instance.get();
  if (sm && CharaNum >= 0 && CharaNum < static_cast<int>(sm->ChangeCharacter.size())) {
    GameObject* body = sm->ChangeCharacter[static_cast<size_t>(CharaNum)].get();
    const size_t c = static_cast<size_t>(CharaNum);
    if (body && c < sm->m_CharacterFileName.size()) sm->m_CharacterFileName[c] = StripClone(body->name);
    auto* status = body ? body->GetComponent<CharacterStatus>() : nullptr;
    Transform* head = status ? status->Headtrm.get() : nullptr;
    Transform* face = head ? head->Find("face") : nullptr;
    if (face && c < sm->m_CharacterFacePos.size())
      sm->m_CharacterFacePos[c] = face->localPosition();
    else if (body)
      engine::Debug::LogWarning("CharaMakeDummy: " + body->name + " has no face under its head bone");
  }
  // Hidden but present: the delayed weapon call still runs on it.
  gameObject()->SetActive(false);
}

// Name rules win over the spine rule: p is returned only when no key matches. With onSpine and an
// old position of (0, -1.3, 0), p is (0, -1.2, -0.02), but a name holding "2_" still gives (0,
// -1.12, 0.1), even if it also holds a key of the list below.
Vector3 CharaMakeDummy::JetPackLocalPosition(const std::string& name, bool onSpine, const Vector3& oldPosition) {
  Vector3 p{0, -1.24f, -0.04f};
  if (onSpine) p = {oldPosition.x, oldPosition.y + 0.1f, -0.02f};
  if (Contains(name, "2_")) return {0, -1.12f, 0.1f};
  for (const char* key : {"enji_otoko", "kickbox (", "kyudo_otoko", "ninja_otoko", "sentai_otoko", "swim_otoko",
                          "taxid", "yoroi", "otoko_shifuku__jaket", "otoko_shifuku__tanpan",
                          "otoko_shifuku__tshirts"})
    if (Contains(name, key)) return {0, -1.14f, 0};
  return p;
}

// The first matching name part picks the row, so the order of the tests counts, and the sex picks
// the side. "GymSwim" with sex 0 stops at the "Gym" row and gives (0, -0.018, -0.0206). A name
// without a match yields headPos and still returns true; out stays untouched only for a sex other
// than 0 or 1.
bool CharaMakeDummy::FaceLocalPosition(const std::string& name, int sex, const Vector3& headPos, Vector3& out) {
  if (sex != 0 && sex != 1) return false;
  const bool boy = sex == 0;
  if (Contains(name, "Boku") || Contains(name, "kuribaraItokoBody"))
    out = boy ? Vector3{0, -0.022f, -0.016f} : Vector3{0, 0.0333f, 0.026f};
  else if (Contains(name, "Jaji") || Contains(name, "Gym"))
    out = boy ? Vector3{0, -0.018f, -0.0206f} : Vector3{0, 0.045f, -0.0062f};
  else if (Contains(name, "Rikujo"))
    out = boy ? Vector3{0, -0.016f, 0} : Vector3{0, -0.0192f, 0.0155f};
  else if (Contains(name, "Hakutyo"))
    out = boy ? Vector3{0, -0.016f, 0} : Vector3{0, 0.0336f, -0.0062f};
  else if (Contains(name, "Swim") || Contains(name, "swim"))
    out = boy ? Vector3{0, -0.003f, 0} : Vector3{0, 0.0336f, -0.0062f};
  else
    out = headPos;
  return true;
}

void CharaMakeDummy::MoveJetPack(GameObject* oldBody, GameObject* newBody) {
  Transform* pack = nullptr;
  // The pack may hang on one of three torso bones; the search goes from the lowest up, skips bones
  // the rig lacks and stops at the first that carries it.
  for (HumanBodyBones b : {HumanBodyBones::Spine, HumanBodyBones::Chest, HumanBodyBones::UpperChest})
    if (Transform* bone = Bone(oldBody, b))
      if ((pack = bone->Find("JetPack"))) break;
  if (!pack) engine::Debug::LogError("JetPackが見つからない！");
  Transform* parent = nullptr;
  bool onSpine = false;
  // The chest is preferred, then the upper chest. The spine is the last resort and sets onSpine,
  // which makes JetPackLocalPosition start from the old position instead of the fixed one.
  if (!(parent = Bone(newBody, HumanBodyBones::Chest)) && !(parent = Bone(newBody, HumanBodyBones::UpperChest)))
    onSpine = (parent = Bone(newBody, HumanBodyBones::Spine)) != nullptr;
  if (!parent) engine::Debug::LogError("JetPackのSetParent先Trmが見つからない！");
  // Without the pack or a bone to hang it on the body simply flies without one.
  if (!pack || !parent) return;
  // Both are read before the pack gets its new parent: the position feeds the calculation below
  // and the scale is written back unchanged.
  const Vector3 oldPosition = pack->localPosition();
  const Vector3 oldScale = pack->localScale();
  pack->SetParent(parent, false);
  pack->SetLocalScale(oldScale);
  pack->SetLocalPosition(JetPackLocalPosition(newBody->name, onSpine, oldPosition));
  pack->SetLocalRotation(engine::Quaternion::identity());
}

// Ride is added when the new body has none, whereas pickup, fly, dive and swim settings are copied
// only if both bodies have the ability.
void CharaMakeDummy::CopyAbilities(GameObject* oldBody, GameObject* newBody) {
  auto* ride = newBody->GetComponent<pc::Ride>();
  if (!ride) ride = newBody->AddComponent<pc::Ride>();
  ride->m_InputName = "Action";
  CopyIndicator(oldBody->GetComponent<pc::Ride>(), ride);

  CopyIndicator(oldBody->GetComponent<pc::ItemPickup>(), newBody->GetComponent<pc::ItemPickup>());

  auto* oldFly = oldBody->GetComponent<pc::Fly>();
  auto* newFly = newBody->GetComponent<pc::Fly>();
  if (oldFly && newFly) newFly->m_FlySpeed = oldFly->m_FlySpeed;
  auto* oldDive = oldBody->GetComponent<pc::Dive>();
  auto* newDive = newBody->GetComponent<pc::Dive>();
  if (oldDive && newDive) {
    newDive->m_MinDiveDepth = oldDive->m_MinDiveDepth;
    newDive->m_ColliderHeight = oldDive->m_ColliderHeight;
  }
  auto* oldSwim = oldBody->GetComponent<pc::Swim>();
  auto* newSwim = newBody->GetComponent<pc::Swim>();
  if (oldSwim && newSwim) newSwim->m_SwimDepth = oldSwim->m_SwimDepth;
}

// The new body starts with full health and shield instead of the old current values: an old body
// at 40 of 100 gives 100 of 100. Each maximum is copied before the current value is set from it.
void CharaMakeDummy::CopyHealth(GameObject* oldBody, GameObject* newBody) {
  auto* from = oldBody->GetComponent<pc::Health>();
  auto* to = newBody->GetComponent<pc::Health>();
  if (!from || !to) return;
  to->m_MaxHealth = from->m_MaxHealth;
  to->SetCurrentHealth(to->m_MaxHealth);
  to->m_MaxShield = from->m_MaxShield;
  to->SetCurrentShield(to->m_MaxShield);
}

// Needs a body and a town manager; the log names the one that is missing, or the body if both are.
// Whether a maker exists decides where the name comes from, whether the face is moved and when the
// old object is destroyed.
void CharaMakeDummy::ChangeStart(GameObject* newChara) {
  SystemManager* sm = SystemManager::Instance.get();
  if (!newChara || !sm) {
    engine::Debug::LogError("CharaMakeDummy.ChangeStart: " + std::string(newChara ? "no town manager" : "no body"));
    return;
  }
  CharaMakeManager* maker = CharaMakeManager::Instance.get();
  // Without a maker the object's own number is not used; the town manager's current character
  // number replaces it for the rest of the swap.
  if (!maker) CharaNum = sm->m_CharaNum;
  GameObject* old = gameObject();
  // The replaced body's own record, taken now: the binding below points the
  // town manager at the new body's.
  const CharacterStatus* oldStatus = old->GetComponent<CharacterStatus>();
  const bool mixamo = SystemManager::isMixamoModel(newChara);

  MoveJetPack(old, newChara);
  CopyAbilities(old, newChara);
  if (auto* chat = newChara->GetComponent<ChatEvent>()) chat->DeepCopy(old->GetComponent<ChatEvent>());

  SetEnabledIf<pc::Respawner>(old, false);
  SetEnabledIf<pc::Respawner>(newChara, false);
  CopyHealth(old, newChara);

  auto* status = newChara->GetComponent<CharacterStatus>();
  if (status) {
    if (maker) {
      // A negative CharaNum turns into a huge size_t and fails the bound check, so no name is read
      // out of range.
      const size_t c = static_cast<size_t>(CharaNum);
      if (c < maker->Cname.size()) {
        status->Name = maker->Cname[c];
        status->NameChange = maker->CnameChange[c];
      }
    } else {
      // Has to run before ChangeChara, which points m_CharacterStatus at the new body's own
      // record; after that the record would be copied onto itself.
      status->DeepCopy(sm->m_CharacterStatus.get(), true, false);
    }
    engine::Debug::Log("CharaName=" + status->Name);
  }

  if (auto* ragdoll = newChara->GetComponent<RagdollGenerater>()) {
    // Mixamo models take a ready ragdoll by character number, 0 the boy's and any other the
    // girl's. The rest reuse the one kept on the old body, or null when it has no generator.
    if (mixamo) {
      ragdoll->RagdollSet(CharaNum == 0 ? sm->MixamoRagdollBoy.get() : sm->MixamoRagdollGirl.get());
    } else {
      auto* oldRagdoll = old->GetComponent<RagdollGenerater>();
      ragdoll->RagdollSet(oldRagdoll ? oldRagdoll->RagdollCopy.get() : nullptr);
    }
  }

  if (CharaNum >= 0) {
    // The list only grows, so the other characters' entries stay: number 1 in a list of one entry
    // makes it two long.
    if (sm->ChangeCharacter.size() <= static_cast<size_t>(CharaNum))
      sm->ChangeCharacter.resize(static_cast<size_t>(CharaNum) + 1);
    sm->ChangeCharacter[static_cast<size_t>(CharaNum)] = newChara;
  }

  // ChangeChara retags the old body, so its tag has to be tested before that call.
  if (old->tag() == "Player") {
    engine::Debug::Log("CharaMake ChangeChara() 2 " + old->name);
    ChangeChara(newChara, CharaNum);
    newChara->SetTag("Player");
    sm->ChangeSelectCharacter(CharaNum);
    SetEnabledIf<CharacterAI>(newChara, false);
    SetEnabledIf<engine::NavMeshAgent>(old, false);
    SetEnabledIf<pc::NavMeshAgentBridge>(old, false);
  } else {
    // An NPC left standing where the placeholder stood.
    if (auto* rb = old->GetComponent<engine::Rigidbody>()) rb->SetIsKinematic(true);
    newChara->SetTag("Character 1");
    SetEnabledIf<CharacterAI>(newChara, true);
    SetEnabledIf<pc::PlayerInput>(newChara, false);
    SetEnabledIf<pc::ControllerHandler>(newChara, false);
    SetEnabledIf<pc::InventoryHandler>(newChara, false);
    pc::EventHandler::ExecuteEvent<bool>(old, "OnAllowGameplayInput", false);
    if (auto* agent = newChara->GetComponent<engine::NavMeshAgent>()) {
      // The agent stops writing to the transform before the body is placed, so that the position
      // set below holds.
      agent->updatePosition = false;
      agent->SetEnabled(false);
    }
    newChara->transform()->SetPositionAndRotation(old->transform()->position(), old->transform()->rotation());
    engine::Debug::Log("CharaMake ChangeChara() 2_2 " + Vec(old->transform()->position()) + " " +
                       Vec(newChara->transform()->position()));
  }
  engine::Debug::Log("CharaMake ChangeChara() 3 " + old->name);

  if (!maker) {
    // The face is still a child of the old body, which WeaponLoadAndDestroy destroys below, so it
    // has to be moved across first. If that fails, the method ends here and the old body is not
    // destroyed.
    if (!MoveFace(old, newChara, oldStatus)) return;
    if (auto* ai = newChara->GetComponent<CharacterAI>()) ai->DeepCopy(old->GetComponent<CharacterAI>());
  }

  // Either way the new body ends up with an AIAgent that is switched off.
  if (auto* agent = newChara->GetComponent<pc::AIAgent>())
    agent->SetEnabled(false);
  else
    newChara->AddComponent<pc::AIAgent>()->SetEnabled(false);
  if (status) status->GetShape();
  // The delayed method runs on this object, so with a maker it has to outlive this call; without
  // one it can go at once.
  if (maker)
    Invoke("WeaponLoadAndDestroyInvoke", 1.0f);
  else
    WeaponLoadAndDestroy();
  if (auto* controller = newChara->GetComponent<pc::RigidbodyCharacterController>()) controller->RotationSpeed = 15;
}

bool CharaMakeDummy::MoveFace(GameObject* oldBody, GameObject* newBody, const CharacterStatus* oldStatus) {
  auto* anim = oldBody->GetComponent<engine::Animator>();
  if (anim) anim->SetEnabled(true);
  Transform* head = anim ? anim->GetBoneTransform(HeadBone) : nullptr;
  if (!head) {
    engine::Debug::LogError("Headtrm==null gobj.name=" + oldBody->name);
    return false;
  }
  Transform* face = head->Find("face");
  if (!face) {
    engine::Debug::LogError("HeadObj==null  NotFound \"face\" Headボーンにfaceオブジェクトがない1");
    return false;
  }
  // Both heads and the face are looked up before anything is moved, so a false result leaves the
  // face on the old body.
  Transform* newHead = Bone(newBody, HeadBone);
  if (!newHead) {
    engine::Debug::LogError("Headtrm==null gobj.name=" + newBody->name);
    return false;
  }
  face->SetParent(newHead, false);
  // SetParent with false keeps the local values, so the 0.5 scale of an old sentai body would come
  // along and is set back to 1 first. A new sentai body then gets 0.5 and keeps the carried local
  // position; other bodies take theirs from the new body's name and the old record's sex.
  if (Contains(oldBody->name, "sentai")) face->SetLocalScale({1, 1, 1});
  if (Contains(newBody->name, "sentai")) {
    face->SetLocalScale({0.5f, 0.5f, 0.5f});
  } else if (oldStatus) {
    Vector3 p;
    if (FaceLocalPosition(newBody->name, oldStatus->Sex, oldStatus->HeadPos, p)) face->SetLocalPosition(p);
  }
  face->SetLocalRotation(engine::Quaternion::identity());
  return true;
}

// The old body is released first, then the new one is placed, activated and bound. Gameplay input
// is allowed on it only after town manager, camera and health display point to it.
void CharaMakeDummy::ChangeChara(GameObject* newChara, int charaNum) {
  SystemManager* sm = SystemManager::Instance.get();
  if (!sm || !newChara) return;
  GameObject* old = gameObject();

  // The placeholder lets go of the controls.
  SetEnabledIf<pc::PlayerInput>(old, false);
  pc::EventHandler::ExecuteEvent<bool>(old, "OnAllowGameplayInput", false);
  SetEnabledIf<pc::ControllerHandler>(old, false);
  SetEnabledIf<pc::InventoryHandler>(old, false);
  auto* oldAnim = old->GetComponent<engine::Animator>();
  if (oldAnim) oldAnim->cullingMode = engine::AnimatorCullingMode::CullUpdateTransforms;
  old->SetTag("Character 1");
  // Held in a local because m_Character is overwritten below, while the place of the new body is
  // still copied from this one.
  GameObject* current = sm->m_Character.get();
  if (current)
    if (auto* rb = current->GetComponent<engine::Rigidbody>()) rb->SetIsKinematic(true);
  auto* oldStatus = old->GetComponent<CharacterStatus>();
  if (auto* look = old->GetComponent<packages::ik::LookAtIK>(); look && oldStatus && oldStatus->LookAt)
    look->SetEnabled(true);

  if (current) {
    newChara->transform()->SetLocalPosition(current->transform()->localPosition());
    newChara->transform()->SetLocalRotation(current->transform()->localRotation());
  }
  newChara->SetActive(true);
  newChara->SetTag("Player");
  // Switching the scheduler off and on restarts it while the new body is already active and tagged
  // as the player.
  if (pc::Scheduler* sch = pc::Scheduler::Instance.get()) {
    sch->SetEnabled(false);
    sch->SetEnabled(true);
  }

  sm->m_Character = newChara;
  // These links are looked up on the new body and become null where it lacks the component, so
  // nothing keeps pointing at the old body's parts.
  sm->m_CharacterController = newChara->GetComponent<pc::RigidbodyCharacterController>();
  sm->m_CharacterInventory = newChara->GetComponent<pc::Inventory>();
  sm->m_CharacterAnimatorMonitor = newChara->GetComponent<pc::AnimatorMonitor>();
  pc::CameraController* cam = sm->m_CameraController.get();
  if (cam) cam->InitializeCharacter(newChara);
  if (charaNum >= 0) {
    if (sm->ChangeCharacter.size() <= static_cast<size_t>(charaNum))
      sm->ChangeCharacter.resize(static_cast<size_t>(charaNum) + 1);
    sm->ChangeCharacter[static_cast<size_t>(charaNum)] = newChara;
  }

  SetEnabledIf<packages::ik::LookAtIK>(newChara, false);
  if (auto* monitor = newChara->GetComponent<pc::AnimatorMonitor>()) monitor->PlayDefaultStates();
  if (cam) cam->ImmediatePosition();
  sm->m_CharacterStatus = newChara->GetComponent<CharacterStatus>();
  auto* anim = newChara->GetComponent<engine::Animator>();
  if (anim) anim->cullingMode = engine::AnimatorCullingMode::AlwaysAnimate;

  // The agent is switched off here only together with a bridge; a body without one keeps its agent
  // as it was.
  if (newChara->GetComponent<pc::NavMeshAgentBridge>()) {
    SetEnabledIf<pc::NavMeshAgentBridge>(newChara, false);
    SetEnabledIf<engine::NavMeshAgent>(newChara, false);
  }
  SetEnabledIf<CharacterAI>(newChara, false);
  SetEnabledIf<pc::PlayerInput>(newChara, true);
  SetEnabledIf<pc::ControllerHandler>(newChara, true);

  if (cam) cam->Deactivate();
  if (auto* hud = sm->m_HealthMonitor.get()) hud->Attach(newChara);
  sm->CameraStateReset();
  sm->GetSkinnedMeshRenderer();
  sm->m_Fly = newChara->GetComponent<pc::Fly>();
  newChara->SetActive(true);

  // The player's one blob shadow replaces the body's own.
  if (Transform* root = SystemManager::GetRoot(newChara)) {
    GameObject* shadow = sm->BlobShadow.get();
    // Inactive projectors are searched too. The shared shadow may already hang under this root, so
    // its own projector is skipped, and the loop ends after one other has been destroyed.
    for (engine::Projector* own : root->gameObject()->GetComponentsInChildren<engine::Projector>(true)) {
      if (shadow && own->transform()->IsChildOf(shadow->transform())) continue;
      engine::Destroy(own->gameObject());
      break;
    }
    if (shadow) {
      // m_CharacterStatus is already the new body's, bound above. A stature of 165 puts the shadow
      // 1.65 above the root, as does a missing record; the quarter turn about x points it
      // downwards.
      const float stature = sm->m_CharacterStatus ? sm->m_CharacterStatus->Stature : 165.0f;
      shadow->transform()->SetParent(root, false);
      shadow->transform()->SetLocalPosition({0, stature / 100.0f, 0});
      shadow->transform()->SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
      shadow->transform()->SetLocalScale({0, 0, 0});
    }
  } else {
    engine::Debug::Log("見つからない");
  }

  pc::EventHandler::ExecuteEvent<bool>(newChara, "OnAllowGameplayInput", true);
  // The new body is handed to physics only when the old one's animator is on; otherwise its
  // kinematic state is left alone.
  if (oldAnim && oldAnim->enabled())
    if (auto* rb = newChara->GetComponent<engine::Rigidbody>()) rb->SetIsKinematic(false);
  SetEnabledIf<pc::ControllerHandler>(newChara, true);

  if (GameObject* texts = sm->m_AbilityIndicatorTexts.get())
    for (Transform* t : texts->transform()->children())
      if (t->gameObject()->activeSelf()) t->gameObject()->SetActive(false);
}

// Weapons are read back only when the save manager's LoadFlag is set; the placeholder is destroyed
// in any case.
void CharaMakeDummy::WeaponLoadAndDestroyInvoke() {
  if (SaveGameManager* save = SaveGameManager::Instance.get(); save && save->LoadFlag) save->LoadHasWeapon(CharaNum);
  if (StudentManager* students = StudentManager::Instance.get()) students->WeaponShopCheck();
  engine::Destroy(gameObject());
}

// The delay is handed to the save manager, because this object is destroyed right away and could
// not run a delayed call of its own.
void CharaMakeDummy::WeaponLoadAndDestroy() {
  if (SaveGameManager* save = SaveGameManager::Instance.get()) save->WeaponReflectAfter(1.0f);
  engine::Destroy(gameObject());
}

}  // namespace game
