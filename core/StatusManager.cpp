/*
 * Fills and shows a panel about one character, and freezes the game while it is open. ShowStatus
 * writes the texts, raises the town manager's choice wait and sets the time scale to 0. Close only
 * records an answer; once the wait has been lowered, Update hides the panel and lets time run
 * again. The helpers at the top tolerate missing texts, panels and translations, so an incomplete
 * scene still shows the rest.
 */
#include "core/StatusManager.h"

#include <cmath>
#include <cstdio>

#include "characters/CharacterStatus.h"
#include "core/Localize.h"
#include "core/SystemManager.h"
#include "core/TSVReader.h"
#include "engine/ui/Text.h"
#include "engine/core/Instance.h"
#include "packages/controller/Health.h"
#include "people/StudentManager.h"
#include "engine/core/Hook.h"
#include "engine/core/Time.h"
#include "engine/core/Debug.h"

namespace game {

namespace {

void Set(const engine::Handle<engine::Text>& t, const std::string& s) {
  if (engine::Text* text = t.get()) text->text = s;
}

void Show(engine::GameObject* go, bool on) {
  // Calls SetActive only on a real change, so repeated calls with the same state do nothing.
  if (go && go->activeSelf() != on) go->SetActive(on);
}

void ShowText(const engine::Handle<engine::Text>& t, bool on) {
  if (engine::Text* text = t.get()) Show(text->gameObject(), on);
}

std::string Number(float v) {
  char s[32];
  // Seven significant digits without trailing zeros: 12.5 gives "12.5" and 3 gives "3".
  std::snprintf(s, sizeof s, "%.7g", v);
  return s;
}

bool Japanese() { return Localize::Instance && Localize::Instance->IsJapanese(); }

// Without a Localize instance the key itself is shown.
std::string Key(const std::string& key) { return Localize::Instance ? Localize::Instance->FindKey(key) : key; }

std::string Name(const std::string& name) { return Localize::Instance ? Localize::Instance->FindName(name) : name; }

// The changed name of a switchable body, or empty.
std::string ChangedName(size_t body) {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  engine::GameObject* go = sm && body < sm->ChangeCharacter.size() ? sm->ChangeCharacter[body].get() : nullptr;
  auto* p = go ? go->GetComponent<CharacterStatus>() : nullptr;
  // Empty means no changed name, and NumberName then falls back to the name list.
  return p && p->NameChange ? p->Name : std::string();
}

}  // namespace

void StatusManager::RegisterMethods(engine::MethodTable& m) { m.Add("Close", &StatusManager::Close); }

void StatusManager::Awake() {
  engine::ClaimInstance(this, Instance);
  Show(StatusPanel.get(), false);
}

// The tests run from the highest threshold down, so their order matters. With the starting
// thresholds 70, 50, 30 and 1, a value of 55 fails the first and stops at the second. Below zero,
// -10 still belongs to the first negative step, -11 to the second and -21 to the last.
std::string StatusManager::RelationshipKey(int like) {
  if (like >= SystemManager::LikeLover) return "恋人";
  if (like >= SystemManager::LikeCloseFriend) return "親友";
  if (like >= SystemManager::LikeFriend) return "友人";
  if (like >= SystemManager::LikeAcquaintance) return "知り合い";
  if (like == 0) return "他人";
  if (like >= -10) return "ボコボコにしたい";
  if (like >= -20) return "殺したい";
  return "消したい";
}

std::string StatusManager::NumberName(int n) {
  // The two seats the switchable bodies stand in for carry their changed names.
  if (n == 8 || n == 48) {
    // Number 8 reads switchable body 1, and number 48 reads body 0.
    const std::string changed = ChangedName(n == 8 ? 1 : 0);
    if (!changed.empty()) return changed;
  }
  return TSVReader::CharacterName(n, Japanese());
}

void StatusManager::ShowStatus(engine::GameObject* body) {
  auto* p = body ? body->GetComponent<CharacterStatus>() : nullptr;
  if (!p) {
    engine::Debug::LogWarning("StatusManager.ShowStatus: no status record on " + (body ? body->name : std::string("nothing")));
    return;
  }
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");

  // A record with ID -1 or a changed name shows its own name through the translation; others are
  // looked up by number.
  Set(textName, p->ID == -1 || p->NameChange ? Name(p->Name) : TSVReader::CharacterName(p->ID, Japanese()));
  const std::string room = StudentManager::GetClassroomStringFromClassNum(p->ClassRoom);
  Set(textClassroom, room);
  Show(textClasRoomTitle.get(), !room.empty());

  float life = static_cast<float>(p->HP);
  // The live health component takes precedence over the stored HP, and the fraction is cut: 99.6
  // shows as 99.
  if (auto* h = p->m_Health.get()) life = h->currentHealth();
  Set(textLife, std::to_string(static_cast<int>(std::floor(life))));
  Set(textMood, std::to_string(p->isMood));
  Set(textMoney, "￥" + std::to_string(p->Money));
  Set(textCondition, std::to_string(p->Condition));
  Set(textHungry, std::to_string(p->Hungry));
  Set(textIntelligence, Number(p->Intelligence));
  Set(textWantEat, p->WantEat);
  Set(textArmStrength, Number(p->ArmStrength));
  Set(textLegStrength, Number(p->LegStrength));

  // The relationship toward the player, except on the player's own record.
  const bool self = sm && sm->m_Character.get() == body;
  CharacterStatus* player = sm ? sm->m_CharacterStatus.get() : nullptr;
  const int playerID = player ? player->ID : -1;
  // The player's ID indexes the record's likability list, so it must lie inside that list;
  // otherwise the relationship line and its title are hidden.
  const bool known = playerID >= 0 && static_cast<size_t>(playerID) < p->Likability.size();
  const bool relation = !self && known;
  if (relation) Set(textRelationship, Key(RelationshipKey(p->Likability[static_cast<size_t>(playerID)])));
  ShowText(textRelationship, relation);
  Show(textRelationshipTitle.get(), relation);

  // Most liked and most hated: the first number with the highest positive
  // and the lowest negative likability.
  int liked = -1, hated = -1, best = 0, worst = 0;
  // Bounded by the list's own size as well, so a short list is never read past its end.
  const int count = std::min<int>(sm ? sm->MaxCharacter : CharacterStatus::kCharacterCount,
                                  static_cast<int>(p->Likability.size()));
  for (int n = 0; n < count; ++n) {
    const int v = p->Likability[static_cast<size_t>(n)];
    // The strict comparison keeps the first of equals: for 0, 40, 75, 75, -5 the liked number is 2
    // and the hated one 4.
    if (v > best) best = v, liked = n;
    if (v < worst) worst = v, hated = n;
  }
  // The liked line also needs the lover threshold, so a best of 69 leaves it empty at the starting
  // value of 70. The hated line takes any negative value. Number 0 is not shown in either.
  Set(textLike, liked > 0 && best >= SystemManager::LikeLover ? NumberName(liked) : std::string());
  Set(textHate, hated > 0 ? NumberName(hated) : std::string());

  if (p->TimeCharmON) {
    std::string charms;
    const struct {
      int value;
      const char* key;
    } list[] = {{p->TimeCharmRecoverUp, "回復量増加"},
                {p->TimeCharmLikabilityUp, "好感度増加"},
                {p->TimeCharmDamageDown, "ダメージ減"},
                {p->TimeCharmBarrier, "バリア"}};
    for (const auto& c : list)
      if (c.value > 0) charms += "[" + Key(c.key) + "]";
    Set(textCharm, charms);
  } else {
    // Clears the charms of the character shown before.
    Set(textCharm, "");
  }
  Show(textCharmTitle.get(), p->TimeCharmON);

  Show(StatusPanel.get(), true);
  shown_ = true;
  if (sm) {
    // The old answer is wiped before the wait begins, so an earlier choice cannot close this
    // panel.
    sm->ChoiceSentakusi = -1;
    sm->isWaitingSentaku = true;
  }
  engine::Time::SetTimeScale(0);
}

void StatusManager::Close() {
  if (!shown_) return;
  // The main loop sees the answer, closes the wait, and the panel follows.
  if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager")) sm->ChoiceSentakusi = 0;
}

void StatusManager::Update() {
  if (!shown_) return;
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  // The panel stays while the wait is up. Without a town manager there is no wait, and the panel
  // closes at the next Update.
  if (sm && sm->isWaitingSentaku) return;
  shown_ = false;
  Show(StatusPanel.get(), false);
  engine::Time::SetTimeScale(1);
  if (sm) sm->SousaCanvasActive(true);
}

}  // namespace game
