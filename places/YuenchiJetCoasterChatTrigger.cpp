/*
 * Makes riders react when their seat passes a point of the ride. OnTriggerEnter filters the
 * collider and gathers the speakers, Speak looks up each one's CharacterStatus, and CheerFor,
 * which touches no object state, picks the reaction from ride type, point number and sex. Speak
 * then applies it as chat, voice, face and mood.
 */
#include "places/YuenchiJetCoasterChatTrigger.h"

#include <vector>

#include "characters/CharacterStatus.h"
#include "characters/SitObject.h"
#include "core/Localize.h"
#include "core/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "packages/ik/LookAtIK.h"
#include "people/ChatEvent.h"

namespace game {

using Cheer = YuenchiJetCoasterChatTrigger::Cheer;

// Unlisted points and the rides without cases return the default Cheer, which does nothing. A sex
// of neither 0 nor 1 leaves a picked line empty, yet flags set beside it stay set: JetCoaster
// point 11 with sex -1 has no line but smile and mood 2.
Cheer YuenchiJetCoasterChatTrigger::CheerFor(Type type, int snum, int sex) {
  const bool girl = sex == 1, boy = sex == 0;
  Cheer c;
  auto pick = [&](const char* g, const char* b) { c.line = girl ? g : (boy ? b : ""); };
  auto done = [&](Cheer& x) {
    pick("あー、楽しかった！", "楽しかったな！");
    x.smile = true;
    x.mood = 2;
  };
  switch (type) {
    case Type::JetCoaster:
      switch (snum) {
        case 0: pick("しゅっぱつー！", "よし、行くぞ！"); break;
        case 1: pick("のぼるよー！", "ふはは！"); break;
        case 3: pick("くるーくるよー！！", "おぉうー！！"); break;
        case 4:
          c.line = "ほんぎゃぇぃー！！";
          c.voice = girl;
          break;
        case 8: c.line = "またのぼるー！？"; break;
        case 9:
          pick("おそらがぎゃくになったよ！あはは！", "うおぉー！");
          c.smile = girl;
          break;
        case 10: c.line = "ひっひっふー！"; break;
        case 11: done(c); break;
        default: break;
      }
      break;
    case Type::Balloon:
    case Type::FreeFall:
      if (snum == 0) {
        pick("たかーい！", "おお、高いなー。");
        c.lookAtOff = true;
      } else if (snum == 11) {
        done(c);
        c.faceNeutral = true;
      } else if (snum == 1 && type == Type::FreeFall) {
        pick("きゃーっ！！", "うおぉーっ！");
        c.voice = girl;
        c.smile = true;
        c.mouthOpen = true;
      }
      break;
    case Type::CoffeeCup:
    case Type::SwanBoat:
      break;
  }
  return c;
}

void YuenchiJetCoasterChatTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  engine::GameObject* body = other->gameObject();
  SitObject* seat = body->GetComponentInParent<SitObject>();
  // The balloon accepts any body, seated or not; the other rides need an occupied seat on the Sit
  // layer.
  if (mType != Type::Balloon) {
    static const int sitLayer = engine::LayerMask::NameToLayer("Sit");
    if (body->layer() != sitLayer || !seat || !seat->isSitting()) return;
  }
  std::vector<ChatEvent*> speakers;
  // A seat speaks for each ChatEvent below it; a body without a seat speaks only for itself.
  if (seat)
    speakers = seat->GetComponentsInChildren<ChatEvent>();
  else if (ChatEvent* own = body->GetComponent<ChatEvent>())
    speakers.push_back(own);
  for (ChatEvent* chat : speakers) Speak(chat->gameObject());
}

void YuenchiJetCoasterChatTrigger::Speak(engine::GameObject* speaker) const {
  CharacterStatus* st = speaker->GetComponent<CharacterStatus>();
  const Cheer c = CheerFor(mType, Snum, st ? st->Sex : -1);
  if (!c.line.empty())
    if (ChatEvent* chat = speaker->GetComponent<ChatEvent>())
      if (Localize* loc = engine::Required(Localize::Instance, "Localize")) chat->Chat(loc->FindChat(c.line), ChatDistance);
  if (c.voice)
    if (SoundManager* sound = engine::Required(SoundManager::Instance, "SoundManager")) sound->PlayVoice(ScreamVoice);
  if (!st) return;
  // Balloon and free fall set both reset and smile at point 11, so the reset is called first and
  // the smile after it.
  if (c.faceNeutral) st->SetShapeReset();
  if (c.smile) st->SetShapeSmile(0);
  if (c.mouthOpen) st->SetShapeMouthOpen(0);
  if (c.lookAtOff)
    if (auto* ik = st->lookatIK.get()) ik->SetEnabled(false);
  if (c.mood) st->AddMood(c.mood);
}

}  // namespace game
