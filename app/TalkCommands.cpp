/*
 * Lets a script talk to a character by number and reports the state of the conversation. Talk
 * refuses bad requests first, then stands the player before the target and runs frames until the
 * town's own probe picks that character, and only then presses the real button. TalkDump reads the
 * same partner, GiveChara, from the player's status. Both reach the town through
 * SystemManager::Instance, which may be null.
 */
#include "app/TalkCommands.h"

#include <string>

#include "app/PressCommands.h"
#include "app/Runner.h"
#include "characters/CharacterStatus.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "packages/controller/CameraController.h"
#include "packages/controller/Health.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/TalkManager.h"

namespace app {

namespace {

using game::CharacterStatus;
using game::SystemManager;

// How far in front of the character the player stands to talk.
constexpr float kTalkDistance = 1.5f;
// Frames the town's probe gets to find the character in front (it looks every fifth frame).
constexpr int kProbeFrames = 40;

// Returns the first match or null. The player's own body is skipped, so a script cannot make the
// player talk to itself.
CharacterStatus* FindCharacter(long long n, const engine::GameObject* player) {
  for (CharacterStatus* st : engine::FindObjectsOfType<CharacterStatus>(false))
    if (st->ID == n && st->gameObject() != player) return st;
  return nullptr;
}

// A Health component decides alone when there is one: health 0 with HP 50 counts as dead. HP
// matters only for bodies without Health.
bool Dead(const CharacterStatus& st) {
  if (auto* h = st.GetComponent<packages::controller::Health>()) return h->currentHealth() <= 0;
  return st.HP <= 0;
}

// The player's body stands kTalkDistance in front of `target`, facing it.
void StandBefore(engine::GameObject* player, engine::GameObject* target) {
  engine::Transform* t = target->transform();
  engine::Vector3 ahead = t->forward();
  ahead.y = 0;
  // A target looking straight up or down has no horizontal direction left to normalize, so the
  // world's +Z is used instead.
  ahead = ahead.sqrMagnitude() > 1e-6f ? ahead.normalized() : engine::Vector3{0, 0, 1};
  const engine::Vector3 at = t->position() + ahead * kTalkDistance;
  const engine::Quaternion facing = engine::Quaternion::LookRotation(ahead * -1.0f);
  // A body with the controller is moved through it, after stopping, so that leftover movement does
  // not carry it away from the spot.
  if (auto* c = player->GetComponent<packages::controller::RigidbodyCharacterController>()) {
    c->StopMovement();
    c->SetPosition(at);
    c->SetRotation(facing);
  } else {
    player->transform()->SetPositionAndRotation(at, facing);
  }
}

// talk N: the player steps in front of character N and presses Talk.
void Talk(Runner& r, const ScriptLine& l) {
  long long n = 0;
  if (!ParseInt(l.args[0], n)) return ScriptFail(l, "needs a character number");
  SystemManager* sm = SystemManager::Instance.get();
  engine::GameObject* player = sm ? sm->m_Character.get() : nullptr;
  if (!player || !sm->m_CharacterStatus) return ScriptFail(l, "there is no player body");
  CharacterStatus* st = FindCharacter(n, player);
  if (!st) {
    engine::Debug::LogWarning("Script talk: no body for character " + l.args[0] + "; nothing changes");
    return ScriptFail(l, "no body for character " + l.args[0]);
  }
  if (Dead(*st)) {
    engine::Debug::LogWarning("Script talk: character " + l.args[0] + " is dead; nothing changes");
    return ScriptFail(l, "character " + l.args[0] + " is dead");
  }
  // Checked before the player is moved, so a refused command leaves the positions as they were.
  if (sm->isWaitingSentaku) return ScriptFail(l, "a menu or choice list is open");
  engine::GameObject* target = st->gameObject();
  // The place is set anew before every frame, since the target may walk or turn meanwhile. With a
  // look every fifth frame, 40 frames give the probe about 8 chances.
  for (int i = 0; i < kProbeFrames; ++i) {
    StandBefore(player, target);
    if (auto* cam = sm->m_CameraController.get()) cam->ImmediatePosition();
    r.RunFrames(1);
    engine::GameObject* button = sm->CF2_ButtonTalk.get();
    if (sm->m_CharacterStatus->GiveChara.get() == target && button && button->activeInHierarchy()) break;
  }
  // Only the partner is checked here; whether the button can be pressed is left to PressButton.
  if (sm->m_CharacterStatus->GiveChara.get() != target)
    return ScriptFail(l, "character " + l.args[0] + " cannot be talked to from in front");
  PressButton(r, l, "CF2_ButtonTalk");
}

}  // namespace

// Without a town the result is an empty object, with no "talk" key.
nlohmann::json TalkDump() {
  nlohmann::json j = nlohmann::json::object();
  SystemManager* sm = SystemManager::Instance.get();
  if (!sm) return j;
  nlohmann::json talk;
  const CharacterStatus* player = sm->m_CharacterStatus.get();
  engine::GameObject* partner = player ? player->GiveChara.get() : nullptr;
  const auto* ps = partner ? partner->GetComponent<CharacterStatus>() : nullptr;
  talk["target"] = ps ? nlohmann::json(ps->ID) : nlohmann::json();
  // The liking both ways: the partner's for the player, and the player's for the partner.
  const auto like = [](const CharacterStatus* of, const CharacterStatus* for_) {
    // Likability is indexed by the other character's ID. An ID outside the list, such as 3 in a
    // list of 3, gives null instead of a read past the end.
    if (!of || !for_ || for_->ID < 0 || static_cast<size_t>(for_->ID) >= of->Likability.size())
      return nlohmann::json();
    return nlohmann::json(of->Likability[static_cast<size_t>(for_->ID)]);
  };
  talk["like"] = like(ps, player);
  talk["playerLike"] = like(player, ps);
  nlohmann::json menu = nlohmann::json::array();
  // Stays an empty array while the talk canvas is closed; otherwise the active buttons appear in
  // command order, 1 to 9.
  if (engine::GameObject* canvas = sm->m_CanvasTalk.get(); canvas && canvas->activeInHierarchy())
    for (int c = 1; c <= 9; ++c) {
      engine::Transform* b = canvas->transform()->Find(game::TalkManager::CommandName(c));
      if (b && b->gameObject()->activeInHierarchy()) menu.push_back(game::TalkManager::CommandName(c));
    }
  talk["menu"] = menu;
  const game::TalkManager* tm = game::TalkManager::Instance.get();
  talk["reply"] = tm ? tm->LastReply : std::string();
  j["talk"] = talk;
  return j;
}

void RegisterTalkCommands() { RegisterCommand("talk", {1, 1, Talk}); }

}  // namespace app
