// Sky, sun, interior light, lamps and fog by the time of day.
#include "core/SaveGameManager.h"
#include "core/SystemManager.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "vehicles/CarManager.h"

namespace game {

// Turns the clock into sky tint, sun colour, lamps and fog. LightBandCheck finds the band of the
// hour and, when its number differs from the last one, sets new targets; LightFadeStep then moves
// the sun and sky towards them frame by frame. Two coroutines light the lamps one per frame and
// give up when day is reached. RoomLight takes over the sun's target while the player is in a lit
// room and hands it back on leaving.
engine::Color SystemManager::GetSkyboxTimeColor() const {
  const float t = GameTime;
  // Read from the latest hour down, so the first bound below the clock wins: 62000 (17:13) fails
  // 64800, passes 61200 and gives SkyboxColor1700. Bounds are exclusive.
  if (t > 68400) return SkyboxColor1900;
  if (t > 64800) return SkyboxColor1800;
  if (t > 61200) return SkyboxColor1700;
  if (t > 59400) return SkyboxColor1630;
  if (t > 57600) return SkyboxColor1600;
  if (t > 25200) return SkyboxColor0700;
  if (t > 21600) return SkyboxColor1630;
  if (t > 19800) return SkyboxColor1700;
  if (t > 18000) return SkyboxColor1800;
  if (t > 14400) return SkyboxColor1900;
  return SkyboxColor0700;
}

// Steps at the same hours as GetSkyboxTimeColor, so a moved bound belongs in both. LightReset and
// RoomLight use it to return to the colour of the hour.
engine::Color SystemManager::GetLightTimeColor() const {
  const float t = GameTime;
  if (t > 68400) return ColorLight1900;
  if (t > 64800) return ColorLight1800;
  if (t > 61200) return ColorLight1700;
  if (t > 59400) return ColorLight1630;
  if (t > 57600) return ColorLight1600;
  if (t > 25200) return ColorLight0700;
  if (t > 21600) return ColorLight1630;
  if (t > 19800) return ColorLight1700;
  if (t > 18000) return ColorLight1800;
  if (t > 14400) return ColorLight1900;
  return ColorLight0700;
}

namespace {

void SetActive(const engine::Handle<engine::GameObject>& h, bool on) {
  if (engine::GameObject* go = h.get()) go->SetActive(on);
}

}  // namespace

void SystemManager::LightBandCheck() {
  // After 20:00 the routine sets isMidnightOn, which stops the next check from starting another.
  // With MidnightFog off it ends before that, so the check asks again and the setting can still
  // take effect that evening.
  if (GameTime > 72000 && !isMidnightOn) StartCoroutine(Lights_MidnightStart());
  struct Band {
    float after;
    int number;
    const engine::Color* sun;
  };
  const Band bands[] = {
      {68400, 5, &ColorLight1900}, {64800, 4, &ColorLight1800}, {61200, 3, &ColorLight1700},
      {59400, 2, &ColorLight1630}, {57600, 1, &ColorLight1600}, {25200, 0, &ColorLight0700},
      {21600, 1, &ColorLight1600}, {19800, 2, &ColorLight1630}, {18000, 3, &ColorLight1700},
      {14400, 4, &ColorLight1800},
  };
  for (const Band& b : bands) {
    // The table runs from late to early, so the first row passed is the band in force.
    if (!(GameTime > b.after)) continue;
    // A return, not a continue: the rows below are passed as well, and one of them would be
    // applied instead. For the same reason neighbouring bands need different numbers, though dawn
    // and dusk may share one.
    if (b.number == skyboxID) return;
    skyboxID = b.number;
    LightUpDown(*b.sun, 0.1f);
    SkyBoxChange = true;
    SkyBoxChangeColor = GetSkyboxTimeColor();
    SkyBoxChangeSpeed = 0.5f;
    const bool dusk = b.after == 68400 || b.after == 64800;
    if (dusk) {
      // The school's side ways open again for the evening.
      engine::NavMeshObstacle* first = NavMeshObstacleAfterSchool.empty() ? nullptr : NavMeshObstacleAfterSchool[0].get();
      // The first obstacle speaks for the pair: if it is enabled, the first two are switched off.
      // Later entries are not touched.
      if (first && first->enabled())
        for (size_t k = 0; k < NavMeshObstacleAfterSchool.size() && k < 2; ++k)
          if (auto* o = NavMeshObstacleAfterSchool[k].get()) o->SetEnabled(false);
      if (b.after == 64800) {
        // The wheel light has to be on before the routine starts, because the routine ends when it
        // finds that light off.
        SetActive(YuenchiKanranLight, true);
        StartCoroutine(Lights_NightStart());
      }
    } else if (b.after == 14400) {
      // Morning: every lamp goes out and the night fog lifts.
      SetActive(YuenchiKanranLight, false);
      for (const auto& lamp : Lights_Night) SetActive(lamp, false);
      for (const auto& lamp : Lights_Midnight) SetActive(lamp, false);
      if (auto* carManager = engine::Required(CarManager::Instance, "CarManager"))
        SetActive(carManager->SpotLight, false);
      SetActive(CF2_CarLight, false);
      engine::RenderSettings::fog = false;
      // Cleared so that the coming evening can start the midnight lamps again and FogOFF works by
      // day.
      isMidnightOn = false;
    }
    return;
  }
  // Until 04:00 no band applies and nothing changes.
}

engine::Routine SystemManager::Lights_NightStart() {
  for (size_t i = 0;; ++i) {
    if (i >= Lights_Night.size()) co_return;
    // The wheel lights going out (the morning reset) ends the round; a scene
    // without them lights the streets all the same.
    if (engine::GameObject* wheel = YuenchiKanranLight.get(); wheel && !wheel->activeSelf()) co_return;
    // Ends the round if the clock lands in the day, for example after a time jump; the lamps not
    // yet reached stay off.
    if (GameTime > 14400 && GameTime < 64800) co_return;
    SetActive(Lights_Night[i], true);
    co_await engine::NextFrame{};
  }
}

engine::Routine SystemManager::Lights_MidnightStart() {
  SaveGameManager* save = engine::Required(SaveGameManager::Instance, "SaveGameManager");
  if (!save || !save->MidnightFog) co_return;
  // Set before the first wait, so that a light check during the round does not start a second one.
  isMidnightOn = true;
  for (size_t i = 0;; ++i) {
    if (i >= Lights_Midnight.size()) {
      // Fog comes only after the last lamp, so a round cut short by day leaves the fog alone.
      NightFog(true);
      if (DriveModeNow) SetActive(CF2_CarLight, true);
      co_return;
    }
    if (!(GameTime >= 72000 || GameTime <= 14400)) co_return;  // daytime reached: no fog
    SetActive(Lights_Midnight[i], true);
    co_await engine::NextFrame{};
  }
}

// A lamp under a hidden parent does not count, even if its own switch is on.
int SystemManager::LampsOnCount() const {
  int n = 0;
  auto lit = [&](const engine::Handle<engine::GameObject>& h) {
    if (const engine::GameObject* go = h.get(); go && go->activeInHierarchy()) ++n;
  };
  for (const auto& lamp : Lights_Night) lit(lamp);
  for (const auto& lamp : Lights_Midnight) lit(lamp);
  lit(YuenchiKanranLight);
  return n;
}

void SystemManager::LightFadeStep(float deltaTime) {
  if (!LightChange) return;
  if (engine::Light* sun = m_light.get()) {
    if (sun->color != LightChangeColor) {
      // Each frame covers a share of the gap that is left, so the fade slows near the target: at
      // speed 0.5 and a frame of 0.02 s the share is 1 percent.
      sun->color = sun->color + (LightChangeColor - sun->color) * (deltaTime * LightChangeSpeed);
      if (sun->color == LightChangeColor) LightChange = false;
    }
  }
  // The sky only moves while the sun does.
  if (SkyBoxChange && skyboxMaterial_Morning) {
    engine::Color tint = skyboxMaterial_Morning->GetColor("_Tint");
    if (tint != SkyBoxChangeColor) {
      tint = tint + (SkyBoxChangeColor - tint) * (deltaTime * SkyBoxChangeSpeed);
      skyboxMaterial_Morning->SetColor("_Tint", tint);
      if (tint == SkyBoxChangeColor) SkyBoxChange = false;
    }
  }
}

// Only sets the target. A fade under way is redirected from the colour it has reached, without a
// jump.
void SystemManager::LightUpDown(const engine::Color& color, float speed) {
  LightChange = true;
  LightChangeColor = color;
  LightChangeSpeed = speed;
}

void SystemManager::LightReset(float speed) {
  LightUpDown(GetLightTimeColor(), speed);
  LightChanged = false;
}

// Switching off leaves colour, mode and distance as they are, since switching on writes them
// again. Linear fog is complete at its end distance, so beyond 70 the view is black.
void SystemManager::NightFog(bool on) {
  engine::RenderSettings::fog = on;
  if (!on) return;
  engine::RenderSettings::fogColor = engine::Color::black();
  engine::RenderSettings::fogMode = engine::FogMode::Linear;
  engine::RenderSettings::fogEndDistance = 70;
}

void SystemManager::FogOFF() {
  if (!isMidnightOn) engine::RenderSettings::fog = false;
}

// Goes by the clock alone, from after 20:00 to before 4:00, whereas isMidnightOn also depends on
// the MidnightFog setting.
bool SystemManager::isMidnight() const { return GameTime < 14400 || GameTime > 72000; }

void SystemManager::RoomLight() {
  struct Box {
    float x0, x1, y0, y1, z0, z1;
  };
  // The lit interiors; bounds included.
  static constexpr Box kRooms[] = {
      {-44.13f, -5.3f, -1, 13.58f, 163.86f, 176.22f},  {-19.91f, -12.4f, -1, 3.23f, -30.908f, -15.42f},
      {93.57f, 104.27f, 0, 3.35f, -30.54f, -21.15f},   {104.125f, 107.19f, 0, 3.35f, -27.175f, -21.295f},
      {276, 285.19f, 8.6f, 13.4f, -203.44f, -186.12f}, {113.16f, 124.45f, -1, 3.369f, -101.14f, -86.9f},
      {182, 189.5f, -1, 3.48f, -58.51f, -52.45f},
  };
  for (const Box& b : kRooms) {
    if (Mx >= b.x0 && Mx <= b.x1 && My >= b.y0 && My <= b.y1 && Mz >= b.z0 && Mz <= b.z1) {
      LightRoomON = true;
      // Set again on each call inside, because LightBandCheck runs earlier in the frame and may
      // have put in the colour of the hour.
      LightUpDown(ColorLight0700, 1);
      return;
    }
  }
  // The flag makes the return happen once, on the first call outside. Without it the slow fade of
  // the hour would be overwritten each frame.
  if (LightRoomON) {
    LightUpDown(GetLightTimeColor(), 1);
    LightChanged = false;
    LightRoomON = false;
  }
}

}  // namespace game
