/*
 * Deals damage to or heals a character chosen by number, and reports the played body's health and
 * the kill count. hit and heal both find their target through TargetHealth, which writes the
 * failure line itself, so they just stop on null. The damage goes through the target's Health
 * component with the played body as attacker.
 */
#include "app/FightCommands.h"

#include <string>

#include "app/Runner.h"
#include "characters/CharacterStatus.h"
#include "core/SaveGameManager.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "packages/controller/Health.h"

namespace app {

namespace {

using game::CharacterStatus;
using game::SystemManager;
using packages::controller::Health;

// The push each kind of hit gives, in the direction from the attacker to the body.
struct HitKind {
  const char* name;
  // Multiplies a direction of length 1, so this is the full strength of the push; 0 gives none.
  float force;
};
// The first entry is what hit uses when no kind is given, so the order matters.
constexpr HitKind kKinds[] = {{"fist", 2.0f}, {"gun", 1.0f}, {"fire", 0.0f}, {"kick", 4.0f}};
// Where on the body a hit lands, above its feet.
constexpr float kHitHeight = 1.0f;

engine::GameObject* PlayerBody() {
  SystemManager* sm = SystemManager::Instance.get();
  return sm ? sm->m_Character.get() : nullptr;
}

// Returns the first body with that ID, or null. The search runs anew on each call, so no pointer
// is kept between script lines.
CharacterStatus* FindCharacter(long long n) {
  for (CharacterStatus* st : engine::FindObjectsOfType<CharacterStatus>(false))
    if (st->ID == n) return st;
  return nullptr;
}

// The health of character N, or null after logging and failing the line.
Health* TargetHealth(const ScriptLine& l, long long n) {
  // The messages quote args[0], so a command using this must have the character number as its
  // first argument.
  CharacterStatus* st = FindCharacter(n);
  if (!st) {
    engine::Debug::LogWarning("Script " + l.command + ": no body for character " + l.args[0]);
    ScriptFail(l, "no body for character " + l.args[0]);
    return nullptr;
  }
  Health* h = st->GetComponent<Health>();
  if (!h) {
    engine::Debug::LogWarning("Script " + l.command + ": the body of character " + l.args[0] + " has no health");
    ScriptFail(l, "the body of character " + l.args[0] + " has no health");
  }
  return h;
}

// The played body hits character N as a weapon of that kind would.
void Hit(Runner&, const ScriptLine& l) {
  long long n = 0;
  float damage = 0;
  if (!ParseInt(l.args[0], n)) return ScriptFail(l, "needs a character number");
  if (!ParseFloat(l.args[1], damage) || damage < 0) return ScriptFail(l, "needs a damage of 0 or more");
  // Two arguments mean the first kind. Once a third is given the pointer starts at null, so a name
  // missing from the table is refused rather than treated as a fist.
  const HitKind* kind = &kKinds[0];
  if (l.args.size() > 2) {
    kind = nullptr;
    for (const HitKind& k : kKinds)
      if (l.args[2] == k.name) kind = &k;
    if (!kind) return ScriptFail(l, "the kind is fist, gun, fire or kick");
  }
  engine::GameObject* attacker = PlayerBody();
  if (!attacker) return ScriptFail(l, "there is no player body");
  Health* health = TargetHealth(l, n);
  if (!health) return;
  engine::Transform* body = health->transform();
  const engine::Vector3 at = body->position() + engine::Vector3{0, kHitHeight, 0};
  // With the attacker at the origin and the body at (3, 0, 4), this becomes (0.6, 0, 0.8), and a
  // kick pushes with (2.4, 0, 3.2). Height is dropped to keep the push level.
  engine::Vector3 away = body->position() - attacker->transform()->position();
  away.y = 0;
  // When both stand on nearly the same spot there is no direction to normalise, so the target's
  // own forward is used.
  away = away.sqrMagnitude() > 1e-6f ? away.normalized() : body->forward();
  health->Damage(damage, at, away * kind->force, 0.0f, attacker, health->gameObject());
}

void Heal(Runner&, const ScriptLine& l) {
  long long n = 0;
  float amount = 0;
  if (!ParseInt(l.args[0], n)) return ScriptFail(l, "needs a character number");
  if (!ParseFloat(l.args[1], amount) || amount < 0) return ScriptFail(l, "needs an amount of 0 or more");
  if (Health* health = TargetHealth(l, n)) health->Heal(amount);
}

}  // namespace

// Keys are left out, not set to null, when the body, its health or the save manager is missing.
nlohmann::json FightDump() {
  nlohmann::json j = nlohmann::json::object();  // never null: the dump line merges it
  if (engine::GameObject* body = PlayerBody())
    if (const Health* h = body->GetComponent<Health>()) {
      j["health"] = h->currentHealth();
      j["shield"] = h->currentShield();
    }
  if (const game::SaveGameManager* save = game::SaveGameManager::Instance.get()) j["kills"] = save->KillCnt;
  return j;
}

void RegisterFightCommands() {
  RegisterCommand("hit", {2, 3, Hit});
  RegisterCommand("heal", {2, 2, Heal});
}

}  // namespace app
