/*
 * Turns collisions into damage, sound and speech. Each contact passes cheap filters first, then
 * may knock off a segway rider, then plays a sound and lines at a limited rate, and only at the
 * end is tested for speed and driving before the base class deals the damage. The originator set
 * by SetAttacker is shared by the last two steps: it gets the credit and does the talking.
 */
#include "vehicles/CarAttack.h"

#include <cmath>

#include "characters/RagdollGenerater.h"
#include "characters/SegwayRide.h"
#include "core/Localize.h"
#include "core/SaveGameManager.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "packages/controller/RideableObject.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "packages/vehicle/VehicleController.h"
#include "people/ChatEvent.h"
#include "vehicles/AICarDriver.h"
#include "vehicles/SegwayController.h"
#include "visibility/IsRendered.h"
#include "engine/math/Random.h"
#include "engine/core/Time.h"

namespace game {

namespace {

// The Japanese text doubles as the lookup key and is shown as it stands when there is no Localize.
// Police lines and apologies are looked up with FindDamage, insults with FindChat, so a new line
// belongs in the matching table.
const char* const kPoliceLines[] = {"車を止めろ！ひくぞ！", "あきらめろ！はねるぞ！", "交通ルールを守りましょう！"};
const char* const kInsults[] = {"何やってんだテメー！", "どこに目つけてんだー！", "ふざけんじゃねーぞ！",
                                "ジャマだ！どけ！",     "オラオラァーッ！",       "前見て走れコノヤロー！",
                                "チッ！",               "しばくぞゴルァ！"};
const char* const kApologies[] = {"おっと、ごめんね。",   "ごめん、わざとじゃないんだ。", "あはは、ぶつけちゃった。",
                                  "あーあ、ぶつけちゃったねえ！", "ごめん、気にしないで！", "ごめん、忘れて！",
                                  "平気平気、でしょ！？", "あはは、ごめんね。",           "ただのかすり傷だよ。"};
struct Scream {
  const char* text;
  float seconds;
};
const Scream kScreams[] = {{"ちゃんと運転して！", 2}, {"ちょっと、何してんの！？", 2}, {"ぎゃっ！停めて―！！", 2},
                           {"何てことすんの！？", 2}, {"ヒィー！！", 3}};
// The passenger's bubble sits this low inside the car.
constexpr float kPassengerBubbleY = -0.5f;

template <size_t N>
const char* Draw(const char* const (&table)[N]) {
  // N is deduced from the array and the upper bound is exclusive, so a table can grow without a
  // change here.
  return table[engine::Random::Range(0, static_cast<int>(N))];
}

}  // namespace

void CarAttack::RegisterMethods(engine::MethodTable& m) { m.Add("PassengerChat", &CarAttack::PassengerChat); }

void CarAttack::Start() {
  m_Colliders.clear();
  for (auto* c : GetComponentsInChildren<engine::Collider>(true)) m_Colliders.emplace_back(c);
  // Decided by the object's name, so renaming the car's object changes which lines its driver
  // speaks.
  isAIPatocar = gameObject()->name.find("Car(AI)") != std::string::npos;
  if (!m_VehicleController) m_VehicleController = GetComponent<packages::vehicle::VehicleController>();
  if (!m_Rigidbody) m_Rigidbody = GetComponent<engine::Rigidbody>();
  if (!m_RidableObject) m_RidableObject = GetComponent<packages::controller::RideableObject>();
  // Only a rideable object gets the character controller, so the moving test in DamageAllowed
  // applies to it alone.
  if (m_RidableObject && !m_RigidbodyCC)
    m_RigidbodyCC = GetComponent<packages::controller::RigidbodyCharacterController>();
  if (!m_IsRender) m_IsRender = GetComponentInChildren<IsRendered>(true);
}

engine::GameObject* CarAttack::GetAttacker() const {
  // A parked car is its own originator.
  return m_Originator ? m_Originator.get() : gameObject();
}

// Null makes the car its own attacker again but leaves m_ChatEvent as it was; ChatOFF is what
// drops that.
void CarAttack::SetAttacker(engine::GameObject* gobj) {
  m_Originator = gobj;
  if (gobj) m_ChatEvent = gobj->GetComponent<ChatEvent>();
}

// Two separate switches: a car can stay solid while its ramming is off.
void CarAttack::AttackSwitch(bool m_on, bool col_on) {
  ON = m_on;
  for (auto& c : m_Colliders)
    if (engine::Collider* col = c.get()) col->SetEnabled(col_on);
}

void CarAttack::ChatOFF() {
  if (ChatEvent* passenger = Passenger_ChatEvent.get()) passenger->ChatOffsetY = PassengerChatOffsetYBU;
  Passenger_ChatEvent.reset();
  m_ChatEvent.reset();
}

bool CarAttack::OnScreen() const {
  const IsRendered* seen = m_IsRender.get();
  return !seen || seen->isRendered;
}

bool CarAttack::DamageAllowed(float sqrSpeed) const {
  if (AlwaysON) return true;
  // Both sides are squared, so 3.0 stands for a relative speed of about 1.73.
  if (sqrSpeed < kMinDamage) return false;
  // A controller the AI driver has taken over has no throttle of its own: the driver's speed counts instead.
  if (const auto* ctl = m_VehicleController.get(); ctl && !ctl->externalDrive) {
    if (const engine::Rigidbody* rb = m_Rigidbody.get(); rb && rb->isKinematic()) return false;
    // The absolute value lets reversing count: throttle -0.5 can do damage, 0.05 can't.
    if (std::fabs(ctl->throttleInput) <= kCoastThrottle) return false;
  }
  if (const AICarDriver* driver = m_AICarDriver.get(); driver && driver->GetCurrentSpeed() < kMinAISpeed) return false;
  if (m_RidableObject && m_RigidbodyCC && !m_RigidbodyCC->isMoving()) return false;
  return true;
}

std::string CarAttack::DriverLine() const {
  const Localize* loc = Localize::Instance.get();
  if (isAIPatocar) {
    const char* key = Draw(kPoliceLines);
    return loc ? loc->FindDamage(key) : key;
  }
  const SaveGameManager* save = SaveGameManager::Instance.get();
  // The player apologises only while the CarInsult setting is off; any other driver who is not
  // police insults.
  const bool insult = (save && save->CarInsult) || !isPlayer;
  const char* key = insult ? Draw(kInsults) : Draw(kApologies);
  if (!loc) return key;
  return insult ? loc->FindChat(key) : loc->FindDamage(key);
}

void CarAttack::OnCollisionEnter(const engine::Collision& c) {
  engine::GameObject* other = c.gameObject();
  if (!other || !c.collider) return;
  const SaveGameManager* save = SaveGameManager::Instance.get();
  if (save && !save->FriendlyFire && other->CompareTag("Character 1")) return;
  // AlwaysON skips this test and those in DamageAllowed, but not the friendly fire, ON or layer
  // tests.
  if (!AlwaysON && !OnScreen()) return;
  if (!enabled() || !ON) return;
  // Layer 8 tests bit 256; the default mask has all bits set and lets every layer through.
  if (!(m_AttackLayer & (1 << other->layer()))) return;

  // Comes before the speed test, so even a slow touch throws the rider off.
  if (other->CompareTag("Segway")) {
    auto* segway = other->GetComponent<SegwayController>();
    if (segway && segway->enabled())
      if (engine::GameObject* rider = segway->RidingCharacter.get()) {
        if (auto* cc = rider->GetComponent<packages::controller::RigidbodyCharacterController>())
          if (auto* ride = cc->GetAbility<SegwayRide>()) ride->StopAbility(true);
        if (auto* ragdoll = rider->GetComponentInChildren<RagdollGenerater>()) ragdoll->RagdollON(kSegwayRagdollTime);
        if (auto* rb = rider->GetComponent<engine::Rigidbody>())
          rb->AddForce({0, 10, 0}, engine::ForceMode::Impulse);
      }
  }

  const float now = engine::Time::time();
  // After a sound at 10.0 s, a contact at 10.3 is silent and one at 10.6 sounds. The lines sit
  // inside this test, so they share its interval and need an impact sound to be set.
  if (m_DefaultImpactSound && now - FrameCnt > kSoundInterval) {
    FrameCnt = now;
    const SoundManager* sound = SoundManager::Instance.get();
    engine::AudioSource::PlayClipAtPoint(m_DefaultImpactSound, other->transform()->position(),
                                         sound ? sound->volume.se : 1.0f);
    if (engine::GameObject* driver = m_Originator.get()) {
      if (c.collider->gameObject()->CompareTag("Car")) {
        if (!m_ChatEvent) m_ChatEvent = driver->GetComponent<ChatEvent>();
        if (ChatEvent* chat = m_ChatEvent.get()) chat->Chat(DriverLine(), 8, 3);
      }
      // Called by name, so the string has to match the entry in RegisterMethods. The passenger may
      // have left within that second, hence the null test in PassengerChat.
      Invoke("PassengerChat", 1.0f);
    }
  }

  // The amount is the squared speed, so doubling the speed from 5 to 10 raises it from 25 to 100.
  // It is stored before Collide, which is not passed an amount.
  m_DamageAmount = c.relativeVelocity.sqrMagnitude();
  if (!DamageAllowed(m_DamageAmount)) return;
  // A collision may list no contacts; the other object's position and an upward normal stand in.
  const engine::Vector3 point = c.contacts.empty() ? other->transform()->position() : c.contacts[0].point;
  const engine::Vector3 normal = c.contacts.empty() ? engine::Vector3::up() : c.contacts[0].normal;
  Collide(GetAttacker(), c.transform(), point, normal, m_DestroyOnCollision);
}

void CarAttack::PassengerChat() {
  ChatEvent* passenger = Passenger_ChatEvent.get();
  if (!passenger) return;
  // Saves the passenger's own offset only once; a second scream would otherwise save the lowered
  // value over it.
  if (passenger->ChatOffsetY != kPassengerBubbleY) {
    PassengerChatOffsetYBU = passenger->ChatOffsetY;
    passenger->ChatOffsetY = kPassengerBubbleY;
  }
  // The 5 is the number of rows in kScreams and has to change with it.
  const Scream& s = kScreams[engine::Random::Range(0, 5)];
  const Localize* loc = Localize::Instance.get();
  passenger->Chat(loc ? loc->FindDamage(s.text) : s.text, 8, s.seconds);
}

}  // namespace game
