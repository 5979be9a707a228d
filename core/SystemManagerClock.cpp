// The game clock and calendar, and the head-up clock and money line.
#include <cstdio>
#include <limits>

#include "characters/CharacterStatus.h"
#include "core/SystemManager.h"
#include "engine/ui/Text.h"
#include "interface/CanvasInfoManager.h"

namespace game {

namespace {

// The day count stops at the top of an int instead of wrapping (and "Day " + day + 1 still fits).
void NextDay(int& day) {
  if (day < std::numeric_limits<int>::max() - 1) ++day;
}

}  // namespace

void SystemManager::ClockStep(float deltaTime) {
  GameTime += deltaTime * GameTimeSpeed;
  if (GameTime > kDayLength) {
    ++week;
    GameTime -= kDayLength;
    NextDay(day);
    if (week == 7) week = 0;
  }
}

void SystemManager::TimeTextRedraw() {
  const int t = static_cast<int>(GameTime);
  const int money = m_CharacterStatus ? m_CharacterStatus->Money : 0;
  char hhmm[16];
  std::snprintf(hhmm, sizeof hhmm, "%02d:%02d", t / 3600, (t % 3600) / 60);
  strb.clear();
  strb += "Day ";
  strb += std::to_string(day + 1);
  strb += " - ";
  strb += hhmm;
  strb += " ￥ ";
  strb += std::to_string(money);
  TimeStr = strb;
  if (auto* text = m_CanvasTimeText.get()) text->text = TimeStr;
}

void SystemManager::NextTime() {
  static constexpr float kStops[] = {3600,  7200,  10800, 14400, 18000, 21600, 27000, 31200,
                                     34800, 38400, 42000, 45000, 47400, 51000, 54000, 57600,
                                     61200, 64800, 68400, 72000, 75600, 79200, 82800};
  for (float stop : kStops) {
    if (stop > GameTime) {
      GameTime = stop;
      return;
    }
  }
  // From 23:00 on the jump goes to midnight of the next day.
  GameTime = 0;
  NextDay(day);
  if (++week == 7) week = 0;
}

void SystemManager::AItime_UpdateFlagON() {
  if (auto* canvasInfoManager = engine::Required(CanvasInfoManager::Instance, "CanvasInfoManager"))
    canvasInfoManager->MessageProcessingShow(true);
  mesProcessTime = 3;
  AItimeUpdate.fill(true);
}

void SystemManager::TimePlus() {
  // No day roll here: the next clock step does it.
  GameTime += 59;
  FrameCnt = 0;
  AItime_UpdateFlagON();
}

}  // namespace game
