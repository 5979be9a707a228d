// One frame of the window front end on a town-sized scene at 1280x720: 2,000
// boxes (blocks, props on a short cull distance), 150 walking bodies, a sun,
// fog, eight lamps and a HUD of twenty buttons with a clock. The frame is the
// runner's window frame: events, the engine's frame (the animators posing the
// bodies from their curves), drawing the scene and the UI, presenting.
// "draw_ms" is the drawing alone (to glFinish).
//
// The skinned case walks the game's own player bodies (22 bones, skinned on
// the GPU) with faces and hair, each animator running the walk cycle.
//
// Needs an X server; without DISPLAY it runs itself again under xvfb-run.
// Under Xvfb, Mesa's llvmpipe does the drawing; the target is under 20 ms.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/window/WindowFrontEnd.h"
#include "content/CharacterModels.h"
#include "engine/animation/Animation.h"
#include "engine/Engine.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "packages/touch/TouchButton.h"
#include "packages/touch/TouchStick.h"

namespace {

using namespace engine;

constexpr int kBoxes = 2000;
constexpr int kBodies = 150;

// One walker's circle on the ground: Animate places root at radius from centre, at an angle that
// starts from phase.
struct Body {
  Transform* root = nullptr;
  Vector3 centre;
  float radius = 0, phase = 0;
};

// The pointers are to objects in the engine's scene, so a Town is used only between Build and the
// Reset that ends RunTown.
struct Town {
  std::vector<Body> bodies;
  Text* clock = nullptr;
  int frame = 0;
};

// Null when the window could not be opened; RunTown tests for that before anything else.
std::unique_ptr<app::WindowFrontEnd> g_window;

std::shared_ptr<Material> Colour(const std::string& name, const Color& c) {
  auto m = Material::Create("Standard", name);
  m->SetColor(c);
  return m;
}

// pos is the middle of the box: a prop 0.8 high goes at y = 0.4 to stand on the ground at 0.
GameObject* Box(const Vector3& pos, const Vector3& size, const std::shared_ptr<Material>& m, int layer = 0) {
  GameObject* go = GameObject::Create("Prop");
  go->transform()->SetPosition(pos);
  auto* r = go->AddComponent<MeshRenderer>();
  r->SetPrimitive(PrimitiveType::Box, size);
  r->SetSharedMaterial(m);
  go->SetLayer(layer);
  return go;
}

GameObject* Attach(const std::string& path, Transform* parent) {
  GameObject* t = Resources::Load(path);
  if (!t) return nullptr;
  GameObject* go = Instantiate(t, parent, false);
  return go;
}

void AddBody(Town& t, bool skinned, int i) {
  static const Color kClothes[] = {{0.27f, 0.43f, 0.78f, 1}, {0.9f, 0.43f, 0.59f, 1}, {0.2f, 0.2f, 0.25f, 1},
                                   {0.85f, 0.85f, 0.8f, 1}};
  Body b;
  // These draws come before the skinned branch, so both cases ask for the same places from the
  // same seed. Braces evaluate left to right, which fixes x before z.
  b.centre = {Random::Range(-80.0f, 80.0f), 0, Random::Range(-20.0f, 120.0f)};
  b.radius = Random::Range(2.0f, 8.0f);
  b.phase = Random::Range(0.0f, 6.28f);
  if (skinned) {
    const bool girl = i % 2 == 1;
    GameObject* go = Attach(girl ? "CharaPlayerGirl/kuribaraItokoBody(Player" : "CharaPlayerBoy/Boku(Player", nullptr);
    go->name = "Student" + std::to_string(i);
    b.root = go->transform();
    auto* anim = go->GetComponent<Animator>();
    // A rig without a head bone simply goes without face and hair.
    if (Transform* head = anim->GetBoneTransform(HumanBodyBones::Head)) {
      Attach(girl ? "CharaMakeFace/Girl/FaceGirl0" : "CharaMakeFace/Boy/FaceBoy0", head);
      Attach(girl ? "CharaMakeHair/Girl/HairGirl00" : "CharaMakeHair/Boy/HairBoy00", head);
    }
    anim->Play("Movement", 0, 0.0f);
    anim->Play("Movement", 1, 0.0f);
    // Has to agree with the speed Animate moves the root at, or the feet would slide over the
    // ground.
    anim->SetFloat("ForwardMovement", 0.5f);  // 2 m/s
  } else {
    GameObject* go = GameObject::Create("Student" + std::to_string(i));
    b.root = go->transform();
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetPrimitive(PrimitiveType::Capsule, {0.6f, 0.8f, 0.6f});
    r->SetSharedMaterial(Colour("Clothes" + std::to_string(i % 4), kClothes[i % 4]));
  }
  t.bodies.push_back(b);
}

// The benchmark library may call a case several times while it looks for an iteration count, so
// each call starts from an empty engine and the same seed. Random is drawn for blocks, then props,
// then bodies; a new draw in between moves everything after it.
Town Build(bool skinnedBodies) {
  Engine::Get().Reset();
  Random::InitState(11);
  Screen::SetResolution(1280, 720, false);
  Town t;
  LayerMask::SetLayerName(9, "SmallProps");

  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  camGo->transform()->SetPosition({0, 3.0f, -30});
  camGo->transform()->SetRotation(Quaternion::Euler(8, 0, 0));
  Camera* cam = camGo->AddComponent<Camera>();
  cam->farClipPlane = 300;
  // Layer 9 is the one the props are put on below. They are scattered as far as z = 260, about 290
  // m from the camera, so this limit and not the far plane drops the distant ones.
  cam->layerCullDistances[9] = 60;

  GameObject* sunGo = GameObject::Create("Directional Light");
  sunGo->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
  Light* sun = sunGo->AddComponent<Light>();
  sun->type = LightType::Directional;
  sun->color = Color::FromRGB255(240, 233, 214);
  RenderSettings::sun = sun;
  auto sky = Material::Create("Skybox/6 Sided", "Sky");
  sky->SetColor("_Tint", Color::FromRGB255(127, 131, 135));
  RenderSettings::skybox = sky;
  RenderSettings::fog = true;
  RenderSettings::fogMode = FogMode::Linear;
  RenderSettings::fogColor = Color{0.75f, 0.8f, 0.85f, 1};
  // Linear fog is complete at 250 m, 50 m before the far plane, so objects fade out before they
  // are clipped.
  RenderSettings::fogEndDistance = 250;
  for (int i = 0; i < 8; ++i) {
    GameObject* lamp = GameObject::Create("StreetLamp");
    // Even lamps stand left and odd ones right of the middle street, 12 m apart along it: lamp 0
    // at (-6, 4, -20), lamp 7 at (6, 4, 64).
    lamp->transform()->SetPosition({(i % 2 ? 6.0f : -6.0f), 4, static_cast<float>(i) * 12.0f - 20});
    Light* l = lamp->AddComponent<Light>();
    l->type = LightType::Point;
    l->range = 12;
    l->color = Color{1, 0.85f, 0.6f, 1};
  }

  std::vector<std::shared_ptr<Material>> mats;
  // Twelve hues in even steps of 1/12; the boxes share these materials by index instead of
  // creating their own.
  for (int i = 0; i < 12; ++i)
    mats.push_back(Colour("Mat" + std::to_string(i), Color::HSVToRGB(static_cast<float>(i) / 12.0f, 0.35f, 0.85f)));
  // Centred 0.05 below zero with a height of 0.1, so its top is exactly y = 0, where the walkers'
  // roots move.
  Box({0, -0.05f, 50}, {400, 0.1f, 400}, Colour("Ground", {0.45f, 0.5f, 0.42f, 1}));
  int made = 1;
  // Blocks along streets, then props.
  for (int gx = -5; gx <= 5 && made < 220; ++gx) {
    for (int gz = 0; gz < 20 && made < 220; ++gz, ++made) {
      // The middle column stays open for the camera at x = 0. Its neighbours are centred at x =
      // -16 and 16 and are 10 wide, so nothing built here comes nearer than 11 m to the middle
      // line.
      if (gx == 0) continue;
      float h = Random::Range(4.0f, 18.0f);
      Box({gx * 16.0f, h * 0.5f, gz * 14.0f}, {10, h, 10}, mats[static_cast<size_t>(made) % mats.size()]);
    }
  }
  // Continues the count from 220 to 1,999, which gives 1,780 props.
  for (; made < kBoxes; ++made) {
    Vector3 p{Random::Range(-90.0f, 90.0f), 0.4f, Random::Range(-25.0f, 260.0f)};
    Box(p, {0.8f, 0.8f, 0.8f}, mats[static_cast<size_t>(made) % mats.size()], 9);
  }

  for (int i = 0; i < kBodies; ++i) AddBody(t, skinnedBodies, i);

  // The HUD.
  GameObject* es = GameObject::Create("EventSystem");
  es->AddComponent<EventSystem>();
  GameObject* hud = GameObject::Create("CanvasUserController");
  hud->AddComponent<Canvas>();
  hud->AddComponent<CanvasScaler>();
  // Both anchors are the same point, so the size is fixed, and pos runs from that point to the
  // widget's centre. The clock, 300 by 60 at (-170, -40) from the top right corner, ends 20 units
  // from the right edge and 10 below the top.
  auto widget = [&](const std::string& name, const Vector2& anchor, const Vector2& size, const Vector2& pos) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(hud->transform(), false);
    RectTransform::Ensure(go)->SetLayout(anchor, anchor, {0.5f, 0.5f}, size, {pos.x, pos.y, 0});
    return go;
  };
  GameObject* clockGo = widget("m_CanvasTimeText", {1, 1}, {300, 60}, {-170, -40});
  t.clock = clockGo->AddComponent<Text>();
  t.clock->fontSize = 34;
  t.clock->alignment = TextAnchor::MiddleRight;
  GameObject* stick = widget("CF2_MoveJoyStick", {0, 0}, {220, 220}, {170, 170});
  stick->AddComponent<Image>()->color = Color{1, 1, 1, 0.2f};
  stick->AddComponent<packages::touch::TouchStick>();
  const char* names[] = {"CF2_ButtonJump",   "CF2_ButtonAction", "CF2_ButtonCrouch", "CF2_ButtonFire",
                         "CF2_ButtonZoom",   "CF2_ButtonThrow",  "CF2_ButtonReload", "CF2_ButtonTalk",
                         "CF2_ButtonBuy",    "CF2_ButtonCamera", "CF2_ButtonRadar",  "CF2_ButtonTrophy",
                         "CF2_ButtonHelp",   "CF2_Setting",      "CF2_ButtonDive",   "CF2_ButtonJetPack",
                         "CF2_ButtonWeapon", "CF2_ButtonPut",    "CF2_CarLight",     "CF2_ButtonSiren"};
  for (int i = 0; i < 20; ++i) {
    // Four to a row, filled leftwards from the bottom right corner and then upwards; i / 4 must
    // stay an integer division. Button 5 is column 1 of row 1: (-180, 135).
    GameObject* b = widget(names[i], {1, 0}, {90, 60}, {-80.0f - (i % 4) * 100.0f, 60.0f + (i / 4) * 75.0f});
    b->AddComponent<Image>()->color = Color{1, 1, 1, 0.35f};
    b->AddComponent<packages::touch::TouchButton>();
    GameObject* label = GameObject::Create("Text");
    label->transform()->SetParent(b->transform(), false);
    RectTransform::Ensure(label)->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {90, 60}, {0, 0, 0});
    Text* text = label->AddComponent<Text>();
    // Drops the four characters "CF2_", so "CF2_ButtonJump" reads "ButtonJump". A name shorter
    // than four characters would make substr throw.
    text->text = std::string(names[i]).substr(4);
    text->fontSize = 16;
    text->alignment = TextAnchor::MiddleCenter;
  }
  return t;
}

// User plus system time of all the process's threads since it started, so only the difference of
// two readings means anything. With several threads busy it can grow faster than the clock on the
// wall.
double ProcessCpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// Time is counted in frames of 1/30 s, the step RunTown gives to Tick, so the walk is the same
// however long a frame really takes.
void Animate(Town& t) {
  ++t.frame;
  float time = static_cast<float>(t.frame) / 30.0f;
  for (Body& b : t.bodies) {
    // Round the circle at the walk's 2 m/s, facing the way it goes.
    float a = b.phase + time * 2.0f / b.radius;
    b.root->SetPosition(b.centre + Vector3{std::cos(a) * b.radius, 0, std::sin(a) * b.radius});
    // The direction is the derivative of the position above, hence a unit vector along the circle.
    b.root->SetRotation(Quaternion::LookRotation({-std::sin(a), 0, std::cos(a)}));
  }
  // The clock starts at 07:21 and gains a minute every 30 frames, so the text is set each frame
  // but changes only on every thirtieth.
  int minutes = 7 * 60 + 21 + t.frame / 30;
  char buf[16];
  std::snprintf(buf, sizeof(buf), "%02d:%02d", (minutes / 60) % 24, minutes % 60);
  t.clock->text = buf;
}

void RunTown(benchmark::State& state, bool skinned) {
  if (!g_window) {
    state.SkipWithError("no window (no X server or no OpenGL 3.3 core context)");
    return;
  }
  Town t = Build(skinned);
  for (int i = 0; i < 5; ++i) {  // warm-up: uploads and the font atlas
    Animate(t);
    g_window->BeginFrame();
    Engine::Get().Tick(1.0f / 30.0f);
    g_window->EndFrame();
  }
  double drawMs = 0, tickMs = 0;
  // Read after the warm-up, so uploads made there are not charged to the measured frames.
  const double cpuStart = ProcessCpuMs();
  for (auto _ : state) {
    Animate(t);
    auto t0 = std::chrono::steady_clock::now();
    g_window->BeginFrame();
    Engine::Get().Tick(1.0f / 30.0f);
    // tick_ms covers BeginFrame and the engine's frame; Animate and EndFrame lie outside it,
    // though the benchmark's own time includes them.
    auto t1 = std::chrono::steady_clock::now();
    g_window->EndFrame();
    // Read straight after EndFrame, so it belongs to the frame just drawn.
    drawMs += g_window->lastDrawMs();
    tickMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
  }
  // Taken after the loop and not summed, so these counts describe the scene at the end of the run,
  // while the times above are averages.
  const auto& s = g_window->scene().stats();
  state.counters["draw_ms"] = drawMs / static_cast<double>(std::max<int64_t>(1, state.iterations()));
  // CPU of every thread (the renderer's workers too): the work a frame costs,
  // whatever else the machine is doing.
  state.counters["cpu_ms_all_threads"] =
      (ProcessCpuMs() - cpuStart) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
  state.counters["tick_ms"] = tickMs / static_cast<double>(std::max<int64_t>(1, state.iterations()));
  state.counters["visible"] = s.visible;
  state.counters["instances"] = s.instances;
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["skinned"] = s.skinned;
  state.counters["lamps"] = s.pointLights;
  state.SetLabel(g_window->window().renderer());
  Engine::Get().Reset();
}

void BM_TownSkinnedBodies(benchmark::State& state) { RunTown(state, true); }
void BM_TownCapsuleBodies(benchmark::State& state) { RunTown(state, false); }
// At 20 ms a frame, three seconds give about 150 frames to average over.
BENCHMARK(BM_TownSkinnedBodies)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_TownCapsuleBodies)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
  const char* display = std::getenv("DISPLAY");
  // The variable set below marks the second run, so a process started by xvfb-run does not start
  // another one even if DISPLAY is still empty.
  if ((!display || !*display) && !std::getenv("QM_BENCH_NO_XVFB")) {
    // Once more under a virtual X server of 1280x720.
    std::vector<char*> args = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
                               const_cast<char*>("-screen 0 1280x720x24 -nolisten tcp")};
    // argv[0] goes along as the command for xvfb-run to start, followed by the benchmark flags,
    // which Initialize has not yet taken out.
    for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    setenv("QM_BENCH_NO_XVFB", "1", 1);
    execvp("xvfb-run", args.data());
    // execvp returns only when it fails. The run then goes on, and without a window each case
    // reports itself as skipped.
    std::cerr << "no DISPLAY and no xvfb-run: the benchmark needs an X server\n";
  }
  // The final 0 keeps a driver the user has already chosen. It has to be set before the window
  // front end opens.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  Debug::SetConsole(false);
  app::WindowSettings ws;
  ws.hidden = true;
  content::RegisterCharacterModels();
  g_window = std::make_unique<app::WindowFrontEnd>(app::Options{}, ws);
  if (!g_window->Open()) g_window.reset();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_window) g_window->Close();
  // Destroyed here rather than with the other globals after main returns.
  g_window.reset();
  return 0;
}
