/*
 * Runs one sushi order as a sequence of steps numbered by frame. EventSusiSet arms it with an
 * answer, then Update pays in step 0, shows the set in step 2, serves in step 4 and waits just
 * over a second in steps 1, 3 and 5. The step after that gives the player's action back and closes
 * the order. A refused payment or an unknown answer goes straight to SentakuClose, which resets
 * the state for the next order.
 */
#include "places/EventSusiya.h"

#include "characters/CharacterStatus.h"
#include "characters/GenericAction.h"
#include "characters/Sit.h"
#include "characters/SitObject.h"
#include "core/Localize.h"
#include "core/SoundManager.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "people/ChatEvent.h"
#include "places/SusiEatTrigger.h"
#include "engine/core/Hook.h"
#include "engine/core/Time.h"
#include "engine/core/Debug.h"

namespace game {

namespace {

constexpr int kTrophySushiyaEat = 16;

// Without a Localize instance the key itself serves as the text.
std::string Key(const std::string& k) { return Localize::Instance ? Localize::Instance->FindKey(k) : k; }
std::string ChatText(const std::string& k) { return Localize::Instance ? Localize::Instance->FindChat(k) : k; }

void Show(const engine::Handle<engine::GameObject>& h, bool on) {
  if (engine::GameObject* go = h.get()) go->SetActive(on);
}

void EnableCollider(engine::Transform* t, bool on) {
  if (!t) return;
  if (auto* c = t->gameObject()->GetComponent<engine::Collider>()) c->SetEnabled(on);
}

}  // namespace

int EventSusiya::Price(int answer) {
  switch (answer) {
    case Tokujou:
      return 2800;
    case Jou:
      return 2000;
    case Nami:
      return 1200;
    case Prank:
      // The upper bound of the integer draw is exclusive, so the 1 added lets PrankPriceMax itself
      // come up. Each call draws anew, which is why Pay calls this once and uses the stored value
      // for both the check and the charge.
      return engine::Random::Range(PrankPriceMin, PrankPriceMax + 1);
    default:
      return 0;
  }
}

void EventSusiya::Start() {
  if (!m_ChatEvent) m_ChatEvent = GetComponent<ChatEvent>();
  if (!m_CharacterStatus) m_CharacterStatus = GetComponent<CharacterStatus>();
}

void EventSusiya::EventSusiSet(int answer) {
  isEventSusiSet = true;
  isEventSentaku = answer;
  EventFrame = 0;
}

void EventSusiya::SentakuClose() {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (sm) sm->CameraReset();
  // Back to step 0, so that the next order begins with Pay.
  frame = 0;
  isEventSusiSet = false;
  isEventSentaku = 0;
  EventFrame = 0;
  if (sm) sm->SousaCanvasActive(true);
}

void EventSusiya::EventExitShop() {
  for (auto* h : {&SusiSet_TokuJou, &SusiSet_Jou, &SusiSet_Nami, &SusiSet_WasabiGunkan, &SusiSet_WasabiYama,
                  &SusiSet_SakanaHone, &SusiSetAll, &SusiSet_Susigeta})
    Show(*h, false);
}

void EventSusiya::Update() {
  if (!isEventSusiSet) return;
  // Only answers 1 to 4 are orders. Anything else closes the list with nothing charged, still
  // returning the camera and the controls.
  if (isEventSentaku <= 0 || isEventSentaku > Prank) {
    SentakuClose();
    return;
  }
  switch (frame) {
    case 0:
      Pay();
      break;
    case 1:
    case 3:
    case 5:
      EventFrame += engine::Time::deltaTime();
      if (EventFrame > 1.0f) {
        EventFrame = 0;
        ++frame;
      }
      break;
    case 2:
      Show(SusiSetAll, true);
      EventFrame = 0;
      frame = 3;
      break;
    case 4:
      Serve();
      break;
    // Reached with frame at 6, after the last wait. Pay switched the player's action off, and it
    // has to come back on before the order closes.
    default: {
      SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
      if (engine::GameObject* body = sm ? sm->m_Character.get() : nullptr)
        if (auto* action = body->GetComponent<GenericAction>()) action->SetEnabled(true);
      SentakuClose();
      break;
    }
  }
}

void EventSusiya::Pay() {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  // Frame stays 0 here, so the next Update tries the payment again.
  if (!sm) return;
  value = Price(isEventSentaku);
  CharacterStatus* player = sm->m_CharacterStatus.get();
  engine::GameObject* body = sm->m_Character.get();
  // Used only before the money is taken, so a refusal has nothing to give back.
  auto refuse = [&](const std::string& message) {
    sm->MessageAdd(message);
    if (auto* sound = engine::Required(SoundManager::Instance, "SoundManager")) sound->PlaySe("buis");
    sm->ChoiceSentakusi = 0;
    SentakuClose();
  };
  // Having exactly the price is enough: 1200 buys Nami.
  if (!player || player->Money < value) return refuse(Key("You dont have enough money"));
  // Served on the player's seat: an answer from a player who has stood up is not sold.
  Sit* sit = body ? body->GetComponent<Sit>() : nullptr;
  SitObject* seat = sit && sit->IsActive() ? sit->m_SitObject.get() : nullptr;
  engine::Transform* spot = SusiPosition.empty() ? nullptr : SusiPosition[0].get();
  // A missing body leaves seat null too, so past this check body can be used without another test.
  if (!seat || !spot) {
    engine::Debug::LogWarning("EventSusiya: an order with no seat to serve at; nothing sold");
    return refuse(Key("Sit down to order."));
  }
  sm->MoneyAddPay(-value, true, body);
  if (auto* action = body->GetComponent<GenericAction>()) action->SetEnabled(false);
  // The eating volume stays off while the food is being prepared; Serve turns it on again.
  EnableCollider(spot, false);
  spot->SetParent(seat->transform(), false);
  // Offsets are in the seat's space, so the spot has to be its child first. A seat with SeizaPose
  // uses its own placement.
  spot->SetLocalPosition(seat->SeizaPose ? engine::Vector3{0.395f, 0.385f, -0.386f}
                                         : engine::Vector3{0.226f, 0.405f, -0.42f});
  spot->SetLocalRotation(engine::Quaternion::Euler(0, 180, 0));
  sm->CameraChangeLookatTarget(spot, 0.8f, 0.8f);
  sm->ChatNewText(gameObject(), ChatText("あいよ！少々お待ちを！"), 0, 4, 15, nullptr);
  frame = 1;
  // Drawn once, from 1 to 3, and kept for Serve, which picks the dish by it two waits later.
  if (isEventSentaku == Prank) rnd = engine::Random::Range(1, 4);
}

void EventSusiya::Serve() {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  Show(SusiSet_Susigeta, true);
  if (!SusiPosition.empty()) EnableCollider(SusiPosition[0].get(), true);
  SusiEatTrigger* seatTrigger = m_SusiEatTrigger.get();
  using T = SusiEatTrigger::Type;
  // One kind is chosen along with the visible dish and then written to both the seat trigger and
  // the player's status, so the two agree with what is on the counter. Answer 4 with rnd 2, for
  // instance, shows the wasabi gunkan and stores WasabiGunkan.
  T kind = T::Nami;
  auto say = [&](const std::string& key) {
    if (sm) sm->ChatNewText(gameObject(), ChatText(key), 0, 10, 15, nullptr);
  };
  if (isEventSentaku != Prank) {
    say("へい、おまちどうさま！");
    Show(SusiSet_Susi, true);
    if (isEventSentaku == Tokujou) {
      Show(SusiSet_TokuJou, true);
      kind = T::Tokujou;
    } else if (isEventSentaku == Jou) {
      Show(SusiSet_Jou, true);
      kind = T::Jou;
    } else {
      Show(SusiSet_Nami, true);
      kind = T::Nami;
    }
  } else {
    Show(SusiSet_Susi, true);
    if (rnd == 1) {
      str = "へい、ワサビ山盛りです！";
      Show(SusiSet_WasabiYama, true);
      kind = T::WasabiYamamori;
    } else if (rnd == 2) {
      str = "へい、ワサビ軍艦です！";
      Show(SusiSet_WasabiGunkan, true);
      kind = T::WasabiGunkan;
    } else {
      str = "へい、魚の骨です！";
      Show(SusiSet_SakanaHone, true);
      kind = T::SakanaHone;
    }
    say(str);
    // Only the prank dishes clear this trophy; the three regular courses do not.
    if (auto* trophies = engine::Required(TrophyManager::Instance, "TrophyManager"))
      trophies->MissionClear(kTrophySushiyaEat);
  }
  if (seatTrigger) seatTrigger->type = kind;
  if (CharacterStatus* player = sm ? sm->m_CharacterStatus.get() : nullptr) player->Event_EatType = kind;
  EventFrame = 0;
  frame = 5;
}

}  // namespace game
