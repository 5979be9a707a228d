// The school chimes, the background music choice and the battle list.
#include "core/SoundManager.h"
#include "core/SystemManager.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/ui/Text.h"
#include "interface/CanvasInfoManager.h"
#include "packages/controller/Health.h"
#include "people/CharacterAI.h"
#include "places/DanceTrigger.h"
#include "engine/core/Hook.h"
#include "engine/core/Debug.h"

namespace game {

namespace {

// Rings the school chimes, picks the background music and keeps a list of opponents per played
// character. BattleCntAdd starts the battle music when a list has entries and no battle is on, and
// hands back to Play_BGM_Main when the list is empty, unless the dance show is running.
// Play_BGM_Main chooses by place first and by time second, and compares with Sound_BGM_MainID so
// that repeated calls don't restart a theme.
void PlayBgm(const char* clip) {
  if (auto* soundManager = engine::Required(SoundManager::Instance, "SoundManager")) soundManager->PlayBgm(clip);
}

// While the dance show runs its own music stays on.
bool DanceShowRunning() { return DanceTrigger::Instance && DanceTrigger::Instance->gameObject()->activeInHierarchy(); }

}  // namespace

void SystemManager::Play_chime() {
  if (auto* soundManager = engine::Required(SoundManager::Instance, "SoundManager"))
    soundManager->PlaySe("chime_longs");
}

void SystemManager::ChimeCheck() {
  static constexpr const char* kChimes[] = {"08:30", "08:40", "09:40", "10:30", "10:40", "11:30",
                                            "11:40", "12:30", "13:10", "14:00", "14:10", "15:00"};
  for (int i = 0; i < 12; ++i) {
    // chimeFlag holds the index rung last, so a chime sounds once however often this runs within
    // its minute: at 08:30 the first call rings and stores 0, and the next finds 0 and passes on.
    if (TimeStr.find(kChimes[i]) == std::string::npos || chimeFlag == i) continue;
    Play_chime();
    chimeFlag = i;
    // After the last lesson the school's side ways close (the dusk bands open them again).
    if (i == 11)
      for (size_t k = 0; k < NavMeshObstacleAfterSchool.size() && k < 2; ++k)
        if (auto* o = NavMeshObstacleAfterSchool[k].get()) o->SetEnabled(true);
    return;
  }
}

void SystemManager::Play_BGM_Morning() {
  // Morning, afternoon and battle 1 share one clip, so the id and not the clip tells which theme
  // is on.
  Sound_BGM_MainID = BGM_MainID::main_Morning;
  PlayBgm("audiostock_67673s");
}
void SystemManager::Play_BGM_Afternoon() {
  Sound_BGM_MainID = BGM_MainID::main_Afternoon;
  PlayBgm("audiostock_67673s");
}
void SystemManager::Play_BGM_AfterSchool() {
  Sound_BGM_MainID = BGM_MainID::main_AfterShool;
  PlayBgm("dance_song_short");
}
void SystemManager::Play_BGM_Yuenchi() {
  Sound_BGM_MainID = BGM_MainID::Yuenchi;
  PlayBgm("audiostock_113067s");
}
void SystemManager::Play_BGM_TeddyShow() { PlayBgm("audiostock_137981s"); }
void SystemManager::Play_BGM_Battle1() {
  Sound_BGM_MainID = BGM_MainID::Battle1;
  PlayBgm("audiostock_67673s");
}
void SystemManager::Play_BGM_BattleUFO() {
  Sound_BGM_MainID = BGM_MainID::BattleUFO;
  PlayBgm("audiostock_113067s");
}

void SystemManager::PlayBGM_FromID(int id) {
  if (id == 8) Play_BGM_BattleUFO();
  if (id == 7) Play_BGM_Battle1();
}

void SystemManager::Play_BGM_Main() {
  // Not the Yuenchi box of NowPlace: the music's box is a little smaller.
  if (Mx > -266.43f && Mx < -61.2f && Mz > -226.6f && Mz < -6.1f) {
    if (Sound_BGM_MainID != BGM_MainID::Yuenchi) Play_BGM_Yuenchi();
    return;
  }
  // Tested from the latest time down: 50000 isn't above 54000 but is above 43200, so it gets the
  // afternoon theme. At 25200 or less no branch fits and the music stays as it is.
  if (GameTime > 54000) {
    if (Sound_BGM_MainID != BGM_MainID::main_AfterShool) Play_BGM_AfterSchool();
  } else if (GameTime > 43200) {
    if (Sound_BGM_MainID != BGM_MainID::main_Afternoon) Play_BGM_Afternoon();
  } else if (GameTime > 25200) {
    if (Sound_BGM_MainID != BGM_MainID::main_Morning) Play_BGM_Morning();
  }
}

void SystemManager::PauseDanceBGM() {
  if (DanceShowRunning()) DanceTrigger::Instance->BGMPause();
}

void SystemManager::ResumeDanceBGM() {
  if (DanceShowRunning()) DanceTrigger::Instance->BGMResume();
}

void SystemManager::BattleCntAdd(engine::GameObject* body, bool add) {
  if (m_CharaNum < 0 || m_CharaNum >= static_cast<int>(BattleObj.size()) || m_CharaNum >= 6) {
    engine::Debug::LogWarning("SystemManager: no battle list for character " + std::to_string(m_CharaNum));
    return;
  }
  if (body && body->CompareTag("Player")) return;
  auto& list = BattleObj[m_CharaNum].List;
  auto fallen = [](engine::GameObject* go) {
    float health = 0;
    // A null entry counts as fallen; a body whose health can't be read doesn't.
    return !go || (BodyHealth(go, health) && health <= 0);
  };
  bool changed = false;
  bool found = false;
  if (body) {
    for (size_t i = 0; i < list.size();) {
      engine::GameObject* e = list[i].get();
      if (e == body) {
        found = true;
        if (!add) {
          list.erase(list.begin() + static_cast<long>(i));
          changed = true;
        }
        break;
      }
      // Removal also clears fallen entries met before the body. With a fallen A, then B and C,
      // removing B drops A and B and stops there, leaving a count of 1 without a look at C.
      if (!add && fallen(e)) {
        list.erase(list.begin() + static_cast<long>(i));
        changed = true;
        continue;
      }
      ++i;
    }
  } else {
    for (size_t i = 0; i < list.size();) {
      engine::GameObject* e = list[i].get();
      auto* brain = e ? e->GetComponent<CharacterAI>() : nullptr;
      // The fallen test must stay first: it is true for null, so e->transform() isn't reached
      // without an object.
      if (fallen(e) || (brain && !brain->isAttacker()) || e->transform()->position().y < -200) {
        list.erase(list.begin() + static_cast<long>(i));
        changed = true;
        continue;
      }
      ++i;
    }
  }
  int count = static_cast<int>(list.size());
  if (add && body && !found) {
    list.emplace_back(body);
    changed = true;
    count = static_cast<int>(list.size());
  }
  if (count < 0) count = 0;
  BattleCnt[m_CharaNum] = count;
  // Adding a body that is already listed changes nothing and leaves the text alone; a null body
  // rewrites it regardless.
  if (changed || !body)
    if (auto* info = engine::Required(CanvasInfoManager::Instance, "CanvasInfoManager"))
      if (auto* text = info->Text_Enemy.get()) text->text = std::to_string(count);
  // BattleMode lets the music start on the step into battle, so further opponents don't restart
  // it.
  if (!BattleMode && count > 0) {
    BattleMode = true;
    if (!DanceShowRunning()) Play_BGM_Battle1();
  }
  if (count <= 0) {
    if (!DanceShowRunning()) Play_BGM_Main();
    BattleMode = false;
  }
}

}  // namespace game
