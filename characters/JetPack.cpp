/*
 * Turns a body's flight into the unfolding of a case and the burning of a flame. JetPackFlight
 * compares each physics step with the last and calls the other two: at take-off the case opens
 * and, once fully open, lights the flame; at landing the flame dies down and, when its tween
 * completes, tells the case to fold. The flame's state field is what keeps a loop from being
 * restarted on each step. Without a case the flame is lit directly.
 */
#include "characters/JetPack.h"

#include <cmath>

#include "core/Localize.h"
#include "core/SoundManager.h"
#include "core/SystemManager.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "packages/controller/Fly.h"
#include "packages/touch/TouchButton.h"
#include "people/CharacterAI.h"
#include "packages/tween/DOTween.h"
#include "packages/tween/ShortcutExtensions.h"
#include "engine/core/Hook.h"
#include "engine/core/Time.h"
#include "engine/core/Debug.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
namespace tw = packages::tween;

namespace {
void PlaySe(const char* name) {
  if (SoundManager* s = engine::Required(SoundManager::Instance, "SoundManager")) s->PlaySe(name);
}
}  // namespace

// ---- case ----

void JetPackOpenClose::Start() {
  if (!m_skin) m_skin = GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
}

void JetPackOpenClose::OpenStart() {
  SetEnabled(true);
  Open = true;
  Close = false;
  value = 0;
}

// Unlike OpenStart this keeps value, so a case that is half open folds from where it stands
// instead of jumping to full weight first.
void JetPackOpenClose::CloseStart() {
  SetEnabled(true);
  Open = false;
  Close = true;
}

// Touches the blend shape alone: scale and the Open and Close flags stay as they are.
void JetPackOpenClose::Reset() {
  value = 0;
  if (auto* skin = m_skin.get()) skin->SetBlendShapeWeight(0, 0);
}

// With a step of 0.02 s the rate is 6, so opening passes 100 on the 17th step (17 * 6 = 102) and
// lights the flame there, while the scale has gone from 0 to 1 in four steps. Closing runs in
// order: the weight falls to 0 first, and then the scale shrinks by 0.25 a step.
void JetPackOpenClose::FixedUpdate() {
  // The weight moves with the step's time; the scale by a quarter per step.
  const float rate = engine::Time::deltaTime() * 100 * 3;
  Transform* t = transform();
  if (Open) {
    const float s = t->localScale().x;
    if (s < 1) t->SetLocalScale(t->localScale() + Vector3(0.25f, 0.25f, 0.25f));
    else t->SetLocalScale({1, 1, 1});
    value += rate;
    if (value > 100) {
      Open = false;
      value = 100;
      if (auto* fire = m_JetPackFire.get()) fire->AnimeStart();
    }
    if (auto* skin = m_skin.get()) skin->SetBlendShapeWeight(0, value);
  } else if (Close) {
    value -= rate;
    if (value > 0) {
      if (auto* skin = m_skin.get()) skin->SetBlendShapeWeight(0, value);
    } else {
      value = 0;
      if (auto* skin = m_skin.get()) skin->SetBlendShapeWeight(0, 0);
      if (t->localScale().x > 0) t->SetLocalScale(t->localScale() - Vector3(0.25f, 0.25f, 0.25f));
      if (t->localScale().x <= 0) {
        t->SetLocalScale({0, 0, 0});
        Close = false;
      }
    }
  }
  // The component switches itself off when idle, which is why OpenStart and CloseStart must enable
  // it again.
  if (!Open && !Close) SetEnabled(false);
}

// ---- flame ----

void JetPackFire::Awake() {
  // The rest positions are taken before any tween moves the flames; lighting and the strong loop
  // return to them, and AnimeStop lifts the flames 0.1 above them.
  m_JetFirePosition = transform()->localPosition();
  if (GameObject* l = jetL.get()) jetLpos = l->transform()->localPosition();
  if (GameObject* r = jetR.get()) jetRpos = r->transform()->localPosition();
  state = state_OFF;
  BothJetAnime = static_cast<bool>(jetL);
}

void JetPackFire::Start() {
  // A flame first woken by its lighting stays lit.
  if (state == state_OFF) gameObject()->SetActive(false);
}

void JetPackFire::OnDestroy() { seq.Kill(); }

// Killing the old sequence also drops its completion callback, so a flame restarted while dying
// down is not switched off by the earlier AnimeStop.
void JetPackFire::NewSequence() {
  seq.Kill();
  seq = tw::DOTween::Sequence();
  seq.SetLink(gameObject());
}

void JetPackFire::AnimeStart() {
  gameObject()->SetActive(true);
  if (BothJetAnime) {
    if (GameObject* l = jetL.get()) l->SetActive(true);
    if (GameObject* r = jetR.get()) r->SetActive(true);
  }
  AnimeWeekLoop();
  PlaySe("fireburst1");
}

// Coming from off, the flame grows to its weak size and then starts to shake; a single Jet1 flame
// reaches 0.8 in 0.2 s. Coming from strong it just shrinks back, without a new shake. The state is
// set to weak at once, not when the tween ends, so Observe does not call this again on the next
// step.
void JetPackFire::AnimeWeekLoop() {
  const bool lighting = state == state_OFF || state == state_ON;
  NewSequence();
  auto flame = [&](Transform* t, const Vector3& home, float size, float time, float punch) {
    if (!t) return;
    if (lighting) {
      // The shake is a tween outside seq, so NewSequence does not end it; it has to be killed
      // through its transform.
      tw::DOKill(t);
      seq.Insert(0, tw::DOLocalMove(t, home, 0));
      seq.Insert(0, tw::DOScaleY(t, size, time));
      seq.Insert(0, tw::DOScaleZ(t, size, time));
      // An endless shake of its own, killed with the flame.
      seq.InsertCallback(time, [t, punch] {
        tw::DOPunchPosition(t, {0, punch, 0}, 100, 10, 1).SetLoops(-1).SetLink(t->gameObject());
      });
    } else if (jetType == JetType::Jet1) {
      seq.Join(tw::DOScaleY(t, 0.8f, 0.2f));
      seq.Join(tw::DOScaleZ(t, 0.99f, 0.2f));
    } else {
      seq.Join(tw::DOScaleY(t, 2.8f, 2.2f));
      seq.Join(tw::DOScaleZ(t, 2.99f, 2.2f));
    }
  };
  if (jetType == JetType::Jet1 && !BothJetAnime) {
    flame(transform(), m_JetFirePosition, 0.8f, 0.2f, 0.03f);
  } else if (jetType == JetType::Jet1) {
    flame(jetL ? jetL->transform() : nullptr, jetLpos, 0.8f, 0.2f, 0.03f);
    flame(jetR ? jetR->transform() : nullptr, jetRpos, 0.8f, 0.2f, 0.03f);
  } else if (jetType == JetType::Foot) {
    flame(jetL ? jetL->transform() : nullptr, jetLpos, 1.2f, 0.6f, 0.06f);
    flame(jetR ? jetR->transform() : nullptr, jetRpos, 1.2f, 0.6f, 0.06f);
  }
  state = state_Weak;
}

// Jet1 flames grow to 1 in 0.2 s, Foot flames to 4.3 in 2 s, both at their rest position.
void JetPackFire::AnimeStrongLoop() {
  NewSequence();
  state = state_Strong;
  auto flame = [&](Transform* t, const Vector3& home, float size, float time) {
    if (!t) return;
    tw::DOKill(t);  // the weak flame's shake
    seq.Join(tw::DOScale(t, size, time));
    seq.Join(tw::DOLocalMove(t, home, 0));
  };
  if (!Sides()) {
    flame(transform(), m_JetFirePosition, 1, 0.2f);
  } else {
    const float size = jetType == JetType::Jet1 ? 1 : 4.3f, time = jetType == JetType::Jet1 ? 0.2f : 2;
    flame(jetL ? jetL->transform() : nullptr, jetLpos, size, time);
    flame(jetR ? jetR->transform() : nullptr, jetRpos, size, time);
  }
}

// The tweens run side by side, so the longest sets the moment of completion: the 0.4 s lift for
// Jet1, the 1 s shrink for Foot. Until then the state keeps its burning value.
void JetPackFire::AnimeStop() {
  engine::Debug::Log("AnimeStop");
  PlaySe("fireboo1");
  NewSequence();
  auto flame = [&](Transform* t, const Vector3& home, float z, float time) {
    if (!t) return;
    tw::DOKill(t);
    seq.Join(tw::DOLocalMove(t, home + Vector3(0, 0.1f, 0), 0.4f));
    seq.Join(tw::DOScaleZ(t, z, time));
  };
  if (!Sides()) {
    flame(transform(), m_JetFirePosition, 0.72f, 0.2f);
  } else {
    const bool jet1 = jetType == JetType::Jet1;
    flame(jetL ? jetL->transform() : nullptr, jetLpos, jet1 ? 0.72f : 1.2f, jet1 ? 0.2f : 1);
    flame(jetR ? jetR->transform() : nullptr, jetRpos, jet1 ? 0.72f : 1.2f, jet1 ? 0.2f : 1);
  }
  seq.OnComplete([this] { JetFireDissapear(); });
}

// With side flames the effect object itself stays active and just the two flames are hidden. The
// case is told to fold last, after the flame is gone.
void JetPackFire::JetFireDissapear() {
  engine::Debug::Log("JetFireDis");
  if (Sides()) {
    if (GameObject* l = jetL.get()) l->SetActive(false);
    if (GameObject* r = jetR.get()) r->SetActive(false);
  } else {
    gameObject()->SetActive(false);
  }
  state = state_OFF;
  seq.Kill();
  if (JetPackOpenClose* pack = m_JetPack.get()) pack->CloseStart();
}

// ---- flight ----

void JetPackFlight::SetJetPack(JetPackFire* fire, JetPackOpenClose* pack) {
  m_JetPackFire = fire;
  m_JetPack = pack;
}

// The last position is refreshed on the ground as well, so a flight's first displacement is
// measured from the step before and not from where the previous flight ended.
void JetPackFlight::FixedUpdate() {
  // The pack rides on the body's back: the flight is the body's.
  auto* fly = GetComponentInParent<packages::controller::Fly>();
  if (!fly) return;
  const Vector3 here = fly->transform()->position();
  const Vector3 moved = here - m_LastPosition;
  m_LastPosition = here;
  m_Body = fly->gameObject();
  Observe(fly->m_Flying, moved);
}

void JetPackFlight::RegisterMethods(engine::MethodTable& m) {
  // The name must match the string given to Invoke in FlightStarted, or the zoom button would not
  // return to toggle mode.
  m.Add("ToggleAutoOFfInvoke", &JetPackFlight::ToggleAutoOFfInvoke);
}

namespace {
packages::touch::TouchButton* ZoomButton(SystemManager* sm) {
  GameObject* go = sm ? sm->CF2_ButtonZoom.get() : nullptr;
  return go ? go->GetComponent<packages::touch::TouchButton>() : nullptr;
}
}  // namespace

void JetPackFlight::FlightStarted(GameObject* body) {
  if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager")) {
    sm->CameraStateReset();
    if (auto* zoom = ZoomButton(sm)) {
      zoom->SetToggle(false);
      Invoke("ToggleAutoOFfInvoke", kZoomToggleDelay);
    }
    // Remembering the body limits the hint to its first flight; a second flight of the same body
    // skips it, a different body sees it again.
    if (body && m_FliedBody.get() != body) {
      m_FliedBody = body;
      const Localize* loc = engine::Required(Localize::Instance, "Localize");
      sm->MessageAdd(loc ? loc->FindKey(kHintKey) : std::string(kHintKey));
    }
  }
  // A body with an AI component has that component's gravity switched off for the flight;
  // FlightStopped turns it back on.
  if (body)
    if (auto* ai = body->GetComponent<CharacterAI>()) ai->UseGravity = false;
}

void JetPackFlight::FlightStopped(GameObject* body) {
  if (body)
    if (auto* ai = body->GetComponent<CharacterAI>()) ai->UseGravity = true;
}

void JetPackFlight::ToggleAutoOFfInvoke() {
  if (auto* zoom = ZoomButton(engine::Required(SystemManager::Instance, "SystemManager"))) zoom->SetToggle(true);
}

// The take-off step returns early, leaving the lighting to the case or to AnimeStart, and a
// landing is acted on once because m_WasFlying is cleared. Later flying steps choose between the
// weak and strong loops.
void JetPackFlight::Observe(bool flying, const Vector3& d) {
  JetPackFire* fire = m_JetPackFire.get();
  JetPackOpenClose* pack = m_JetPack.get();
  if (flying && !m_WasFlying) {
    m_WasFlying = true;
    FlightStarted(m_Body.get());
    if (pack) {
      pack->OpenStart();
    } else if (fire) {
      fire->AnimeStart();
    }
    return;
  }
  if (!flying) {
    if (m_WasFlying) {
      if (fire) fire->AnimeStop();
      FlightStopped(m_Body.get());
    }
    m_WasFlying = false;
    return;
  }
  if (!fire) return;
  // An exact comparison works because a finished fold sets the scale to exactly 0.
  if (pack && pack->transform()->localScale().x == 0) pack->OpenStart();
  // The limit applies per axis and per step: at 0.02 s it equals 0.5 units a second. A move of
  // (0.006, 0.006, 0) counts as still, (0.02, 0, 0) as moving.
  const bool still = std::fabs(d.x) < 0.01f && std::fabs(d.y) < 0.01f && std::fabs(d.z) < 0.01f;
  if (still) {
    if (fire->state != JetPackFire::state_Weak) fire->AnimeWeekLoop();
  } else if (fire->state != JetPackFire::state_Strong) {
    fire->AnimeStrongLoop();
  }
}

}  // namespace game
