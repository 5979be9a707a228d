/*
 * Swaps the body of the played character when it walks into a room and rearms the room when it
 * walks out. Enter works on the slot of the current character number: it skips a body already
 * wearing the costume, loads the new one if the slot is empty, lets CharaMakeDummy do the swap,
 * then has Relink point guards and fighters at the new body. Names tie the steps together, both
 * for recognising a worn costume and for finding the old body's place among guards. Changed blocks
 * a second swap until Leave clears it.
 */
#include "characters/ChangeClothTrigger.h"

#include "characters/Carry.h"
#include "characters/CharaMakeDummy.h"
#include "characters/CharacterStatus.h"
#include "characters/RagdollGenerater.h"
#include "core/SoundManager.h"
#include "core/SystemManager.h"
#include "engine/physics/Collider.h"
#include "people/CharacterAI.h"
#include "engine/core/Hook.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace game {

using engine::GameObject;

// Cuts at the first slash only: "CharaPlayerGirl/Body" gives "Body", while "a/b/c" gives "b/c".
std::string ChangeClothTrigger::NameStem(const std::string& path) {
  const size_t slash = path.find('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Keeps ChangedName index for index with ObjFileName; both are read by character number.
void ChangeClothTrigger::Awake() {
  ChangedName.clear();
  for (const std::string& p : ObjFileName) ChangedName.push_back(NameStem(p));
}

namespace {
GameObject* PlayerBodyOf(engine::Collider* other) {
  if (!other || other->isTrigger()) return nullptr;
  GameObject* go = other->gameObject();
  // The tag is read from the collider's own object, so an untagged child collider of the player
  // does not count.
  if (go->tag() != "Player") return nullptr;
  return go;
}
}  // namespace

void ChangeClothTrigger::OnTriggerEnter(engine::Collider* other) {
  GameObject* body = PlayerBodyOf(other);
  if (!body) return;
  // A limp body that falls or is thrown into the room keeps its clothes.
  if (auto* rag = body->GetComponent<RagdollGenerater>(); rag && rag->isRagDoll) return;
  Enter(body);
}

void ChangeClothTrigger::Enter(GameObject* player) {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm) return;
  const int c = sm->m_CharaNum;
  // Folder has entries for characters 0 and 1 only, so other numbers are turned away before they
  // are used as an index.
  if (c < 0 || c > 1 || Changed[static_cast<size_t>(c)]) return;
  const size_t ci = static_cast<size_t>(c);
  // Either list may be shorter than the character number needs: with one entry and character 1 it
  // grows to two, the new one empty.
  if (ObjFileName.size() <= ci) ObjFileName.resize(ci + 1);
  if (ChangedName.size() <= ci) ChangedName.resize(ci + 1);
  // An empty stem would match every body: such a room only changes nothing.
  if (!ChangedName[ci].empty() && player->name.find(ChangedName[ci]) != std::string::npos) return;
  // A person carried on the shoulder is put down first: it would go with the old body.
  if (auto* carry = player->GetComponent<Carry>(); carry && carry->IsActive()) carry->StopAbility(true);
  if (SoundManager* snd = engine::Required(SoundManager::Instance, "SoundManager")) snd->PlaySe(kEnterSe);

  if (!ClothObj[ci]) {
    if (Restore && ci < sm->m_CharacterFileName.size() && !sm->m_CharacterFileName[ci].empty()) {
      // A restoring room builds the path from the saved name: "CharaPlayerBoy/" and "Body" give
      // "CharaPlayerBoy/Body", with the stem "Body" for the name check on later visits.
      ObjFileName[ci] = std::string(Folder[ci]) + sm->m_CharacterFileName[ci];
      ChangedName[ci] = NameStem(ObjFileName[ci]);
    }
    if (!ObjFileName[ci].empty()) {
      if (GameObject* model = engine::Resources::Load(ObjFileName[ci]))
        ClothObj[ci] = engine::Instantiate(model);
      else
        engine::Debug::LogError("ChangeClothTrigger: no body \"" + ObjFileName[ci] + "\"");
    }
  }
  // Copied before the swap, because Relink still needs the old name when the old body may be gone.
  const std::string oldName = player->name;
  // Those fighting the old body, taken before the swap ends their fights with it.
  std::vector<engine::Handle<GameObject>> fighters;
  if (ci < sm->BattleObj.size()) fighters = sm->BattleObj[ci].List;
  auto* dummy = player->GetComponent<CharaMakeDummy>();
  if (!dummy) dummy = player->AddComponent<CharaMakeDummy>();
  dummy->SetEnabled(false);  // its first-frame build must not run
  dummy->CharaNum = c;
  if (GameObject* cloth = ClothObj[ci].get()) dummy->ChangeStart(cloth);

  // Read again after the swap; the player argument still means the body that walked in.
  GameObject* p = sm->m_Character.get();
  if (p) Relink(p, oldName, fighters);
  if (Restore && p && ci < sm->m_CharacterFacePos.size())
    if (auto* st = p->GetComponent<CharacterStatus>())
      if (engine::Transform* head = st->Headtrm.get())
        if (engine::Transform* face = head->Find("face")) face->SetLocalPosition(sm->m_CharacterFacePos[ci]);
  // Also set when no body could be loaded, so the room does not try again until the character has
  // left.
  Changed[ci] = true;
}

// Mends three kinds of links: those guarding p, the one p itself guards, and those fighting the
// old body.
void ChangeClothTrigger::Relink(GameObject* p, const std::string& oldName,
                                const std::vector<engine::Handle<GameObject>>& fighters) {
  auto* status = p->GetComponent<CharacterStatus>();
  if (status)
    for (auto& h : status->DefenderChara)
      if (GameObject* d = h.get())
        if (auto* ai = d->GetComponent<CharacterAI>()) {
          ai->DefendCharacter = p;
          // Only guards that are following or chasing get a new target to walk to; in other modes
          // just the guarded person changes.
          if (ai->isMoveMode == CharacterAI::MoveMode::Defend || ai->isMoveMode == CharacterAI::MoveMode::Chase)
            ai->Agent_Target = p->transform();
        }
  if (auto* own = p->GetComponent<CharacterAI>(); own && own->DefendHuman)
    if (GameObject* guarded = own->DefendCharacter.get())
      if (auto* gs = guarded->GetComponent<CharacterStatus>())
        for (auto& slot : gs->DefenderChara)
          if (!slot || slot->name == oldName) {
            // Takes the first slot that is free or still carries the old body's name, then stops,
            // so the new body fills one slot only.
            slot = p;
            break;
          }
  for (const auto& h : fighters)
    if (GameObject* f = h.get())
      if (auto* ai = f->GetComponent<CharacterAI>()) {
        // Drops the old attackers first, so that the new body is set on a cleared record.
        ai->AttackerReset();
        ai->SetAttacker0(p);
      }
}

void ChangeClothTrigger::OnTriggerExit(engine::Collider* other) {
  if (!PlayerBodyOf(other)) return;
  Leave();
}

void ChangeClothTrigger::Leave() {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm || sm->m_CharaNum > 1 || sm->m_CharaNum < 0) return;
  // Hidden before the lists are walked, so a room named in its own NextTrigger ends up visible.
  // One named in both lists ends up hidden, as HideTrigger comes last.
  gameObject()->SetActive(false);
  Changed[static_cast<size_t>(sm->m_CharaNum)] = false;
  for (auto& h : NextTrigger)
    if (GameObject* g = h.get()) g->SetActive(true);
  for (auto& h : HideTrigger)
    if (GameObject* g = h.get()) g->SetActive(false);
}

}  // namespace game
