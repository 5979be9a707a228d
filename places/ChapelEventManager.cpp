/*
 * Stages a timed wedding and a bell that can be shot down. CharacterBeginCheck compares game time
 * and player position, then starts a routine that spawns couple and guests over several frames, or
 * calls CharacterHide once the time is over. Showed guards against a second show, and the
 * component's enabled state decides whether Update checks for the clear. The bell is separate:
 * damage lowers its health, and at zero its rigidbody is released.
 */
#include "places/ChapelEventManager.h"

#include "characters/CharacterRespawner.h"
#include "characters/CharacterStatus.h"
#include "characters/Sit.h"
#include "characters/SitObject.h"
#include "core/SaveGameManager.h"
#include "core/TrophyManager.h"
#include "engine/core/Hook.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/CharacterAI.h"
#include "people/ChatEvent.h"
#include "visibility/IsRendered.h"

namespace game {

namespace {
constexpr int kTrophyWedding = static_cast<int>(Trophy::ID::Event_Wedding1);

void SetGreeting(engine::GameObject* body, const std::string& text) {
  // Empty text returns early, which leaves the greeting the body already has.
  if (text.empty() || !body) return;
  if (auto* chat = body->GetComponentInChildren<ChatEvent>(true)) chat->str_Aisatu = text;
}

bool OnScreen(const engine::GameObject* body) {
  const CharacterStatus* st = body ? body->GetComponent<CharacterStatus>() : nullptr;
  const IsRendered* r = st ? st->m_IsRendered.get() : nullptr;
  // A missing body, status or render tracker counts as off screen, so a couple that is gone cannot
  // block CharacterHide.
  return r && r->isRendered;
}
}  // namespace

void ChapelEventManager::Awake() {
  engine::ClaimInstance(this, Instance);
  // ResetCharacter uses these places later, when the handles point at the spawned couple instead.
  if (const engine::GameObject* b = Hanayome.get()) PosYome = b->transform()->position();
  if (const engine::GameObject* g = Hanamuko.get()) PosMuko = g->transform()->position();
  // No clear check until a show.
  SetEnabled(false);
}

// Runs only while the component is enabled: Awake turns it off, and the show routine turns it on
// when everybody is placed.
void ChapelEventManager::Update() { ClearCheck(4, 20, kTrophyWedding); }

void ChapelEventManager::CharacterBeginCheck() {
  const float t = GameTime();
  // Times are seconds of the day: 18 * 3600 = 64800 and 21 * 3600 = 75600.
  if (InWindow(t, 64800, 75600)) {
    // Nothing here sets the flag back, so the notice is given once and not on every check within
    // the window.
    if (!EventBegined) {
      EventBegined = true;
      Notice("ウエディングチャペルで挙式!", "\n18:00-21:00", kTrophyWedding);
    }
    float x, y, z;
    // The show waits until the player is inside this box; x 300, y 6, z -100 is in, while the same
    // spot at y 5 is not. There is no upper limit on y.
    if (!Showed && PlayerPosition(x, y, z) && x > 250.0f && x < 321.0f && y > 5.9f && z > -229.0f && z < -54.0f)
      CharacterShow();
  } else if (Showed) {
    // CharacterHide may refuse and leave Showed set, which brings the next check back to this
    // branch.
    CharacterHide();
  }
}

void ChapelEventManager::CharacterShow() { StartShow(CharacterShowRoutine()); }

void ChapelEventManager::SetCoupleSide(engine::GameObject* body) {
  const SaveGameManager* save = engine::Required(SaveGameManager::Instance, "SaveGameManager");
  // A missing save manager counts as friendly fire off, giving the "Enemy" tag and layer 30.
  const bool friendlyFire = save && save->FriendlyFire;
  body->SetTag(friendlyFire ? "Character 1" : "Enemy");
  body->SetLayer(friendlyFire ? 31 : 30);
}

void ChapelEventManager::SeatGuest(engine::GameObject* guest, SitObject* seat) {
  if (!seat) return;
  if (auto* st = guest->GetComponent<CharacterStatus>()) st->MySeat = seat;
  Sit* sit = guest->GetComponent<Sit>();
  if (!sit) return;
  // The seat has to be set before the ability is started below, so that Sit starts with its seat
  // known.
  sit->SetSitObject(seat);
  if (auto* cc = guest->GetComponent<packages::controller::RigidbodyCharacterController>()) cc->TryStartAbility(sit);
}

engine::Routine ChapelEventManager::CharacterShowRoutine() {
  // Set before the first wait; otherwise a check made during the pauses would start a second show.
  Showed = true;
  // The couple keeps the place its templates give it.
  engine::GameObject* bride = SpawnBody(LoadTemplate(HanayomeFilePath), nullptr, nullptr, 1);
  Hanayome = bride;
  if (bride) SetCoupleSide(bride);
  co_await engine::WaitForSeconds{0.01f};
  engine::GameObject* groom = SpawnBody(LoadTemplate(HanamukoFilePath), nullptr, nullptr, 0);
  Hanamuko = groom;
  if (groom) SetCoupleSide(groom);
  co_await engine::WaitForSeconds{0.01f};
  // The bodies are read again through their handles, since either may have gone during the waits.
  TrackHealth(Hanayome.get());
  TrackHealth(Hanamuko.get());

  // Guests: the first from its template, the others copies of it. Greetings
  // and seats exist only for as many markers as the tables hold.
  const engine::Handle<engine::GameObject> man0 = SpawnBody(LoadTemplate(SanretuManfilePath), nullptr, nullptr, 0);
  // The first guest is also the source of the copies, so it is held by handle and tested on each
  // turn: if it goes during a wait, the loop ends.
  for (size_t i = 0; i < PosMan.size() && man0; ++i) {
    engine::GameObject* guest = i == 0 ? man0.get() : SpawnBody(man0.get(), nullptr, nullptr, -1);
    if (!guest) break;
    Man.push_back(guest);
    if (const engine::Transform* m = PosMan[i].get()) guest->transform()->SetPositionAndRotation(m->position(), m->rotation());
    guest->SetActive(true);
    // Markers may outnumber the tables. With 8 greetings, the guest at index 8 is still placed but
    // gets no greeting from here.
    if (i < SanretuManTxt.size()) SetGreeting(guest, SanretuManTxt[i]);
    if (i < SitObjMan.size()) SeatGuest(guest, SitObjMan[i].get());
    co_await engine::WaitForSeconds{0.1f};
  }
  const engine::Handle<engine::GameObject> woman0 =
      SpawnBody(LoadTemplate(SanretuWomanFilePath), nullptr, nullptr, 1);
  size_t mate = 0;
  for (size_t j = 0; j < PosWoman.size() && woman0; ++j) {
    engine::GameObject* guest = j == 0 ? woman0.get() : SpawnBody(woman0.get(), nullptr, nullptr, -1);
    if (!guest) break;
    Woman.push_back(guest);
    if (const engine::Transform* m = PosWoman[j].get())
      guest->transform()->SetPositionAndRotation(m->position(), m->rotation());
    if (!SanretuWomanMate.empty()) {
      if (engine::Transform* mesh = guest->transform()->Find("Model/Mesh1"))
        if (auto* r = mesh->gameObject()->GetComponent<engine::Renderer>()) r->SetMaterial(SanretuWomanMate[mate]);
      // The index wraps round: three materials go out as 0, 1, 2, 0. It moves on even when a guest
      // has no mesh to dress.
      mate = (mate + 1) % SanretuWomanMate.size();
    }
    guest->SetActive(true);
    if (j < SanretuWomanTxt.size()) SetGreeting(guest, SanretuWomanTxt[j]);
    if (j < SitObjWoman.size()) SeatGuest(guest, SitObjWoman[j].get());
    co_await engine::WaitForSeconds{0.1f};
  }
  EventBegined = true;
  // The clear check starts only now, with the couple tracked and the guest loops finished.
  SetEnabled(true);
}

void ChapelEventManager::CharacterHide() {
  // Not while the couple is in sight: the next check tries again.
  if (OnScreen(Hanayome.get()) || OnScreen(Hanamuko.get())) return;
  // The routine is stopped before the bodies are removed, so it cannot go on adding guests to
  // lists that are being cleared.
  StopShow();
  // Off the battle list too, so the enemy count and the battle music do not linger.
  HideBodies(true, 0.0f);
  Hanayome = nullptr;
  Hanamuko = nullptr;
  Man.clear();
  Woman.clear();
  // Cleared last and only on a completed hide, which allows a new show.
  Showed = false;
}

void ChapelEventManager::ResetCharacter() {
  struct One {
    engine::GameObject* body;
    const engine::Vector3& at;
    const char* line;
  } couple[] = {{Hanayome.get(), PosYome, "邪魔するものには死を！"}, {Hanamuko.get(), PosMuko, "二人の愛は、誰にも邪魔させない！"}};
  for (const One& c : couple) {
    // After a hide there is no couple to reset.
    if (!c.body) continue;
    auto* ai = c.body->GetComponent<CharacterAI>();
    if (ai) ai->ChangeMoveMode(CharacterAI::MoveMode::Idle);
    SetGreeting(c.body, c.line);
    if (auto* rs = c.body->GetComponent<CharacterRespawner>()) rs->SpawnLocal(c.at, engine::Quaternion::identity());
    if (ai) {
      ai->CharaView(true);
      if (engine::GameObject* mesh = ai->Mesh_.get()) mesh->SetActive(true);
      if (engine::GameObject* root = ai->Root.get()) root->SetActive(true);
    }
    if (auto* cc = c.body->GetComponent<packages::controller::RigidbodyCharacterController>()) {
      cc->TryStopAllAbilities();
      // The controller is given the place as well as the respawner, after its abilities have been
      // stopped.
      cc->SetPosition(c.at);
    }
  }
}

void ChapelBellFallTriger::Damage(float amount, const engine::Vector3& position, const engine::Vector3& force,
                                  float radius, engine::GameObject* attacker, engine::GameObject* hitGameObject) {
  // The base class has to take the damage first, because FallStart reads the health that is left.
  CharacterHealth::Damage(amount, position, force, radius, attacker, hitGameObject);
  FallStart();
}

void ChapelBellFallTriger::FallStart() {
  if (currentHealth() > 0) return;
  // Dropping all constraints frees the body to move; until then a hit that leaves health above
  // zero changes nothing here.
  if (auto* rb = GetComponent<engine::Rigidbody>()) rb->SetConstraints(engine::RigidbodyConstraints::None);
  Fall = true;
}

void ChapelBellFallTriger::OnCollisionEnter(const engine::Collision&) {
  SoundPlay();
  // A contact alone does not bring the bell down: FallStart still returns while health is left.
  if (!Fall) FallStart();
}

}  // namespace game
