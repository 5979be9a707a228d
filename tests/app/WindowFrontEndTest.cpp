// The window front end against a real X server (Xvfb with Mesa's software
// renderer in CI): what it draws, read back from the framebuffer, and what
// window events reach the game through the engine's input.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/window/GlApi.h"
#include "app/window/KeyBindings.h"
#include "app/window/WindowFrontEnd.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "packages/touch/TouchButton.h"
#include "packages/touch/TouchControls.h"
#include "packages/touch/TouchPad.h"
#include "packages/touch/TouchStick.h"
#include "stb_image.h"
#include "tests/support/Support.h"
#include "tests/support/WindowTest.h"

using namespace engine;
using app::Image8;
using app::WindowFrontEnd;
using window_test::CountDifferent;
using window_test::Distance;
using window_test::Pixel;
using window_test::PushKey;
using window_test::Rgb;
using window_test::ToRgb;

namespace {

// Opens one hidden window on an X server for the whole suite and runs small hand-built scenes
// through it. A test makes its objects with the fixture's helpers, queues SDL events, calls Frames
// and then reads pixels from Shot or game-side input from an InputProbe. Events must be queued
// before the Frames call that is to see them, because BeginFrame takes them in ahead of the
// engine's tick. Engine points have y up and image rows count down from the top, so most pixel
// lookups turn y over with kHeight.
constexpr int kWidth = 640;
constexpr int kHeight = 360;

window_test::XServer* g_server = nullptr;
WindowFrontEnd* g_window = nullptr;
// Empty while all is well, otherwise the reason that SetUp gives when it skips a test.
std::string g_skip;

// Window rectangle (y down) of a UI object.
struct Box {
  int x0, y0, x1, y1;
};
// With y turned over, yMax becomes the top edge: at a screen height of 360, a rectangle from y 100
// to 140 gives y0 = 220 and y1 = 260. The casts drop fractions. The result is in engine pixels,
// which match window pixels only while Screen has the window's size.
Box ScreenBox(GameObject* go) {
  Rect r;
  EXPECT_TRUE(RectTransformUtility::GetScreenRect(RectTransform::Ensure(go), r));
  return {static_cast<int>(r.xMin()), Screen::height() - static_cast<int>(r.yMax()), static_cast<int>(r.xMax()),
          Screen::height() - static_cast<int>(r.yMin())};
}

// What the game reads during a frame (one-frame input is gone after it).
class InputProbe : public Behaviour {
 public:
  // Each Update overwrites these, so a test sees the last frame that Frames ran and no sum over
  // frames. A one-frame press that arrives in the first of two frames reads false again
  // afterwards.
  bool jumpDown = false, spaceDown = false, jumpHeld = false, wHeld = false;
  Vector2 stick;
  float horizontal = 0, lookX = 0, lookY = 0, pointerX = 0;
  void Update() override {
    jumpDown = packages::touch::TouchControls::GetButtonDown("Jump");
    jumpHeld = packages::touch::TouchControls::GetButton("Jump");
    spaceDown = Input::GetKeyDown(KeyCode::Space);
    wHeld = Input::GetKey(KeyCode::W);
    stick = packages::touch::TouchControls::GetStick("CF2_MoveJoyStick");
    horizontal = Input::GetAxisRaw("Horizontal");
    lookX = packages::touch::TouchControls::GetAxis("Mouse X");
    lookY = packages::touch::TouchControls::GetAxis("Mouse Y");
    // Comes from the engine's own axis, while lookX is what the touch controls report under the
    // same axis name. The two can differ within one frame.
    pointerX = Input::GetAxisRaw("Mouse X");
  }
};

class WindowFrontEndTest : public testing_support::EngineTest {
 public:
  // The server and window are made once and live on from test to test. Tests that push a key or
  // button down also push its release, so that nothing held is handed to the next one.
  static void SetUpTestSuite() {
    g_server = new window_test::XServer();
    g_skip = window_test::StartDisplay(*g_server);
    if (!g_skip.empty()) return;
    app::WindowSettings ws;
    ws.width = kWidth;
    ws.height = kHeight;
    ws.hidden = true;
    g_window = new WindowFrontEnd(app::Options{}, ws);
    if (!g_window->Open()) {
      // A missing context becomes a skip reason instead of a failure. The pointer has to go back
      // to null, since SetUp looks at nothing else to decide whether to skip.
      g_skip = "the X server gives no OpenGL 3.3 core context";
      delete g_window;
      g_window = nullptr;
    }
  }
  static void TearDownTestSuite() {
    // The window is a client of the X server, so it goes first. It is null when the suite was
    // skipped; delete accepts that, the Close call needs the check.
    if (g_window) g_window->Close();
    delete g_window;
    g_window = nullptr;
    delete g_server;
    g_server = nullptr;
  }

 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp at once: the base class set-up is not reached and the test
    // body does not run, but gtest still calls TearDown.
    if (!g_window) GTEST_SKIP() << g_skip;
    EngineTest::SetUp();
    // Resolution, fog and ambient light are global and several tests change them. Setting them
    // afresh here keeps the tests independent of their order.
    Screen::SetResolution(kWidth, kHeight, false);
    RenderSettings::ResetToDefaults();
  }

  // Frames as the runner's window mode runs them: events, the engine's frame, drawing.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // A failed ASSERT leaves only this helper, not the calling test, so the test is marked as
      // failed while the lines after its Frames call still run.
      ASSERT_TRUE(g_window->BeginFrame());
      // The step is fixed and does not follow the wall clock: 16 frames are always about 0.53
      // seconds of game time, however slowly the software renderer draws.
      Engine::Get().Tick(1.0f / 30.0f);
      g_window->EndFrame();
    }
  }
  Image8 Shot() { return g_window->Capture(); }

  // With zero angles the camera looks along +z, so scenes put what it should see at a larger z
  // than the camera's own.
  Camera* MakeCamera(const Vector3& pos, const Vector3& euler) {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition(pos);
    go->transform()->SetRotation(Quaternion::Euler(euler));
    Camera* c = go->AddComponent<Camera>();
    c->farClipPlane = 500;
    return c;
  }
  // The box is centred on pos, so the face toward a camera at smaller z lies at pos.z - size / 2.
  // A box of size 1 at z = 10 shows its face at 9.5, a distance the fog test relies on.
  GameObject* MakeBox(const std::string& name, const Vector3& pos, const Color& color, float size = 1.0f) {
    GameObject* go = CreatePrimitive(PrimitiveType::Box);
    go->name = name;
    go->transform()->SetPosition(pos);
    go->transform()->SetLocalScale({size, size, size});
    auto mat = Material::Create("Standard", name);
    mat->SetColor(color);
    go->GetComponent<MeshRenderer>()->SetSharedMaterial(mat);
    return go;
  }
  Light* MakeSun(const Color& color) {
    GameObject* go = GameObject::Create("Sun");
    go->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
    Light* l = go->AddComponent<Light>();
    l->type = LightType::Directional;
    l->color = color;
    RenderSettings::sun = l;
    return l;
  }
  void MakeSky(const Color& tint) {
    auto sky = Material::Create("Skybox/6 Sided", "Sky");
    sky->SetColor("_Tint", tint);
    RenderSettings::skybox = sky;
  }
  // Call it once per test, since each call also makes an EventSystem. In a 640 by 360 window the
  // scaler gives half scale, so a widget of 160 by 60 canvas units covers 80 by 30 pixels.
  GameObject* MakeCanvas() {
    GameObject* es = GameObject::Create("EventSystem");
    es->AddComponent<EventSystem>();
    GameObject* go = GameObject::Create("HUD");
    go->AddComponent<Canvas>();
    go->AddComponent<CanvasScaler>();
    return go;
  }
  // Anchors and pivot all sit in the middle, so anchoredPos is the offset from the parent's
  // centre, y up, in canvas units. The component goes on last and finds its rectangle already laid
  // out.
  template <class T>
  T* Widget(GameObject* canvas, const std::string& name, const Vector2& anchoredPos, const Vector2& size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(canvas->transform(), false);
    RectTransform* rt = RectTransform::Ensure(go);
    rt->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, {anchoredPos.x, anchoredPos.y, 0});
    return go->AddComponent<T>();
  }
  Text* Label(GameObject* parent, const std::string& name, const std::string& text, const Vector2& pos,
              const Vector2& size, int fontSize) {
    Text* t = Widget<Text>(parent, name, pos, size);
    t->text = text;
    t->fontSize = fontSize;
    t->color = Color::white();
    t->alignment = TextAnchor::MiddleCenter;
    return t;
  }
  // At an engine screen point of the test's window.
  static void PushMouse(Uint32 type, const Vector2& screen, Uint8 button = SDL_BUTTON_LEFT) {
    // The points are window pixels with y up. They equal the engine's screen points only at full
    // resolution; the half-resolution test has to double them first.
    window_test::PushMouse(type, screen, kHeight, button);
  }
};

// Captures from here on also show up in a test's output folder when asked.
void MaybeSave(const Image8& img, const std::string& name) {
  // Without the variable nothing is written. A failed write does not affect the test, as err is
  // not looked at.
  if (const char* dir = std::getenv("QM_WINDOW_TEST_SHOTS")) {
    std::string err;
    app::Screenshot::WritePng(img, std::string(dir) + "/" + name + ".png", err);
  }
}

TEST_F(WindowFrontEndTest, ContextIsOpenGl33CoreAndLogsItsRenderer) {
  const std::string& v = g_window->window().version();
  int major = 0, minor = 0;
  ASSERT_EQ(std::sscanf(v.c_str(), "%d.%d", &major, &minor), 2) << v;
  // Joins the two numbers into one so they compare in a single step: version 4.5 gives 45, which
  // passes, and 3.2 gives 32, which does not.
  EXPECT_GE(major * 10 + minor, 33) << v;
  EXPECT_FALSE(g_window->window().renderer().empty());
  std::cout << "[ renderer ] " << g_window->window().renderer() << " / " << v << std::endl;
}

TEST_F(WindowFrontEndTest, SceneShowsSkyTintBoxAndHudClock) {
  Camera* cam = MakeCamera({0, 1.5f, -8}, {0, 0, 0});
  MakeSky(Color::FromRGB255(127, 60, 70));  // the town's five o'clock sky
  MakeSun(Color::FromRGB255(240, 233, 214));
  GameObject* ground = CreatePrimitive(PrimitiveType::Plane);
  ground->transform()->SetLocalScale({10, 1, 10});
  GameObject* box = MakeBox("RedBox", {0, 1, 0}, Color{0.9f, 0.1f, 0.1f, 1}, 2.0f);
  GameObject* hud = MakeCanvas();
  Text* clock = Label(hud, "m_CanvasTimeText", "", {500, 150}, {200, 50}, 32);
  Frames(3);
  // The reference shot with an empty text. It proves later that the clock's rectangle holds plain
  // sky until there are glyphs in it.
  Image8 empty = Shot();
  clock->text = "07:21";
  Frames(2);
  Image8 img = Shot();
  MaybeSave(img, "scene");
  ASSERT_EQ(img.width, kWidth);
  ASSERT_EQ(img.height, kHeight);
  EXPECT_GT(window_test::DistinctColours(img), 3) << "not a blank frame";

  // Sky: tint x 2 over the clear-sky base, as a tinted skybox shows it.
  Color base = app::SceneRenderer::SkyBase();
  // The doubled tint is about 0.996 for red, 0.47 for green and 0.55 for blue. Red stays almost at
  // the base colour while the other two are roughly halved, which gives the reddish sky.
  Rgb sky = ToRgb({base.r * 127 / 255.0f * 2, base.g * 60 / 255.0f * 2, base.b * 70 / 255.0f * 2});
  EXPECT_LE(Distance(Pixel(img, kWidth / 2, 2), sky), 3);
  EXPECT_LE(Distance(Pixel(img, 5, 5), sky), 3);
  EXPECT_GT(Pixel(img, kWidth / 2, 2).r, Pixel(img, kWidth / 2, 2).g);

  // The box, lit: red where it projects.
  Vector3 p = cam->WorldToScreenPoint(box->transform()->position() + Vector3{0, 0, -1.0f});
  Rgb boxPx = Pixel(img, static_cast<int>(p.x), kHeight - static_cast<int>(p.y));
  EXPECT_GT(boxPx.r, boxPx.g + 60) << boxPx.r << "," << boxPx.g << "," << boxPx.b;
  EXPECT_GT(boxPx.r, 60);
  // Ground below the horizon is not sky.
  EXPECT_GT(Distance(Pixel(img, 20, kHeight - 5), sky), 20);

  // The clock's text region: sky without the text, glyphs with it.
  Box b = ScreenBox(clock->gameObject());
  // At half scale the rectangle spans rows of about 92 to 118, above the level camera's horizon at
  // row 180, so only sky lies behind it. The tight limit of 8 allows for small rounding; the 60
  // used for the second shot counts only pixels that a glyph clearly covers.
  EXPECT_EQ(CountDifferent(empty, b.x0, b.y0, b.x1, b.y1, sky, 8), 0);
  EXPECT_GT(CountDifferent(img, b.x0, b.y0, b.x1, b.y1, sky, 60), 40);
  EXPECT_GT(g_window->scene().stats().visible, 1);
  EXPECT_TRUE(g_window->scene().stats().sun);
}

TEST_F(WindowFrontEndTest, BackgroundFollowsClearFlags) {
  Camera* cam = MakeCamera({0, 1, -5}, {0, 0, 0});
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color{0.1f, 0.6f, 0.2f, 1};
  Frames(1);
  EXPECT_LE(Distance(Pixel(Shot(), 10, 10), ToRgb(cam->backgroundColor)), 2);
  // Relies on SetUp having reset RenderSettings, so that no skybox from an earlier test is left.
  cam->clearFlags = CameraClearFlags::Skybox;  // no skybox material: the plain sky
  Frames(1);
  EXPECT_LE(Distance(Pixel(Shot(), 10, 10), ToRgb(app::SceneRenderer::SkyBase())), 2);
  cam->gameObject()->SetActive(false);  // no camera: black under the UI
  Frames(1);
  EXPECT_LE(Distance(Pixel(Shot(), 10, 10), Rgb{0, 0, 0}), 1);
}

TEST_F(WindowFrontEndTest, FogFarClipAndLayerCullDistancesHideWhatTheCameraWouldNotShow) {
  Camera* cam = MakeCamera({0, 1, 0}, {0, 0, 0});
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color::black();
  cam->farClipPlane = 60;
  const int smallLayer = 9;
  cam->layerCullDistances[smallLayer] = 15;
  auto screenOf = [&](GameObject* go) {
    Vector3 s = cam->WorldToScreenPoint(go->transform()->position());
    return std::pair<int, int>{static_cast<int>(s.x), kHeight - static_cast<int>(s.y)};
  };
  // Near is inside both limits. SmallFar, at 25, is well within the far clip of 60, so only its
  // layer's limit of 15 can hide it. Beyond has its front face at 80 - 3 = 77, past the far clip,
  // and is large enough to be plain to see if it were drawn.
  GameObject* near = MakeBox("Near", {-3, 1, 10}, Color::white());
  GameObject* small = MakeBox("SmallFar", {0, 1, 25}, Color::white(), 2);
  small->SetLayer(smallLayer);
  GameObject* beyond = MakeBox("Beyond", {4, 1, 80}, Color::white(), 6);
  // Flat white ambient light without a sun shows surfaces in about their own colour from every
  // side. That is what lets tests compare pixels with fixed numbers.
  RenderSettings::SetAmbientLight(Color::white());
  RenderSettings::ambientMode = AmbientMode::Flat;
  Frames(2);
  Image8 img = Shot();
  auto [nx, ny] = screenOf(near);
  auto [sx, sy] = screenOf(small);
  auto [bx, by] = screenOf(beyond);
  EXPECT_GT(Pixel(img, nx, ny).r, 200);
  EXPECT_LE(Distance(Pixel(img, sx, sy), Rgb{0, 0, 0}), 2) << "past its layer's cull distance";
  EXPECT_LE(Distance(Pixel(img, bx, by), Rgb{0, 0, 0}), 2) << "past the far clip";

  // Linear fog: halfway to its end the box is half fog colour.
  RenderSettings::fog = true;
  RenderSettings::fogMode = FogMode::Linear;
  RenderSettings::fogColor = Color{0, 0, 1, 1};
  RenderSettings::fogStartDistance = 0;
  RenderSettings::fogEndDistance = 20;
  Frames(1);
  Rgb fogged = Pixel(Shot(), nx, ny);
  // From the camera at (0, 1, 0) to the box's front face is about 9.96, so the linear factor is
  // (20 - 9.96) / 20, about 0.5, and red should be near 128. Blue stays full, because the white
  // box and the blue fog both carry it.
  float f = RenderSettings::FogFactor(Vector3::Distance(cam->transform()->position(), {-3, 1, 9.5f}));
  EXPECT_NEAR(fogged.r, 255 * f, 25);
  EXPECT_GT(fogged.b, fogged.r);
}

TEST_F(WindowFrontEndTest, LowerRenderResolutionIsScaledToTheWindow) {
  // The game's quality setting picks the resolution it draws at, as on a phone.
  Screen::SetResolution(kWidth / 2, kHeight / 2, true);
  Camera* cam = MakeCamera({0, 0, -4}, {0, 0, 0});
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color{0, 0, 0.5f, 1};
  RenderSettings::ambientMode = AmbientMode::Flat;
  RenderSettings::SetAmbientLight(Color::white());
  MakeBox("Centre", {0, 0, 0}, Color{1, 1, 0, 1});
  GameObject* hud = MakeCanvas();
  Button* button = Widget<Image>(hud, "Corner", {-120, 70}, {80, 40})->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Frames(2);
  Image8 img = Shot();
  // The game draws at 320 by 180 here, yet Capture still returns the window's own size, so the
  // pixel positions below are window pixels.
  ASSERT_EQ(img.width, kWidth) << "read back at the window's size";
  Rgb centre = Pixel(img, kWidth / 2, kHeight / 2);
  EXPECT_GT(centre.r, 200);
  EXPECT_GT(centre.g, 200);
  EXPECT_LE(Distance(Pixel(img, 3, 3), ToRgb(cam->backgroundColor)), 2);
  // The bottom-right corner matters: a picture copied without scaling would fill only a quarter of
  // the window and leave some corner without the background.
  EXPECT_LE(Distance(Pixel(img, kWidth - 3, kHeight - 3), ToRgb(cam->backgroundColor)), 2);
  // The button drawn where the game laid it out, and a click there reaches it.
  Rect r;
  ASSERT_TRUE(RectTransformUtility::GetScreenRect(button->transform()->GetComponent<RectTransform>(), r));
  // Engine pixels are two window pixels wide and high here. A button centre at engine point (130,
  // 107) becomes window column 260 and row 360 - 214 = 146.
  int wx = static_cast<int>(r.center().x * 2), wy = kHeight - static_cast<int>(r.center().y * 2);
  EXPECT_GT(Pixel(img, wx, wy).r, 200) << "the white button, scaled";
  // PushMouse wants y up again, so the row is turned back. Press and release are queued together,
  // and the extra frames afterwards give the click time to get through.
  PushMouse(SDL_MOUSEBUTTONDOWN, {static_cast<float>(wx), static_cast<float>(kHeight - wy)});
  PushMouse(SDL_MOUSEBUTTONUP, {static_cast<float>(wx), static_cast<float>(kHeight - wy)});
  Frames(3);
  EXPECT_EQ(clicks, 1);
}

TEST_F(WindowFrontEndTest, AnOffscreenSizeTheDriverRefusesIsAskedForOnce) {
  GLint most = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &most);
  ASSERT_GT(most, 0);
  // A renderer of its own, working in the window's current GL context. The size memory under test
  // therefore starts out empty and does not touch the window's renderer.
  app::SceneRenderer renderer;
  std::string error;
  ASSERT_TRUE(renderer.Init(error)) << error;
  testing_support::LogCapture log;
  // Too wide for any render buffer: each frame falls back to the window's size.
  for (int i = 0; i < 3; ++i) renderer.Draw(most + 1, 16, kWidth, kHeight);
  EXPECT_EQ(log.Count("no offscreen target"), 1);
  renderer.Shutdown();
  // glGetError hands out one flag per call. The loop empties whatever the refused buffer left in
  // the shared context, so that later tests do not pick it up.
  while (glGetError() != GL_NO_ERROR) {
  }
}

TEST_F(WindowFrontEndTest, BackFacesAreNotDrawn) {
  Camera* cam = MakeCamera({0, 0, -3}, {0, 0, 0});
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color::black();
  RenderSettings::ambientMode = AmbientMode::Flat;
  RenderSettings::SetAmbientLight(Color::white());
  // A quad faces -z: toward this camera.
  GameObject* facing = CreatePrimitive(PrimitiveType::Quad);
  facing->transform()->SetPosition({-1, 0, 0});
  GameObject* away = CreatePrimitive(PrimitiveType::Quad);
  away->transform()->SetPosition({1, 0, 0});
  // Turned half round, the quad shows its back to the camera. Flat ambient light reaches both
  // sides alike, so only culling can leave this place black.
  away->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
  Frames(1);
  Image8 img = Shot();
  auto at = [&](GameObject* go) {
    Vector3 p = cam->WorldToScreenPoint(go->transform()->position());
    return Pixel(img, static_cast<int>(p.x), kHeight - static_cast<int>(p.y));
  };
  EXPECT_GT(at(facing).r, 150);
  EXPECT_LE(Distance(at(away), Rgb{0, 0, 0}), 2);
}

TEST_F(WindowFrontEndTest, LampsThatAreOnLightTheirSurroundings) {
  MakeCamera({0, 1, -6}, {0, 0, 0});
  RenderSettings::ambientMode = AmbientMode::Flat;
  RenderSettings::SetAmbientLight(Color{0.05f, 0.05f, 0.05f, 1});
  // The wall is 3 deep, so its front face lies at z = 0.5, just 1.5 from the lamp and well inside
  // the lamp's range of 8.
  MakeBox("Wall", {0, 1, 2}, Color::white(), 3);
  GameObject* lamp = GameObject::Create("StreetLamp");
  lamp->transform()->SetPosition({0, 1, -1});
  Light* l = lamp->AddComponent<Light>();
  l->type = LightType::Point;
  l->range = 8;
  l->color = Color{1, 0.8f, 0.5f, 1};
  l->intensity = 2;
  // The lamp starts inactive so that the first shot gives the dark value to compare with; ambient
  // light alone lights the wall then.
  lamp->SetActive(false);
  Frames(1);
  Rgb dark = Pixel(Shot(), kWidth / 2, kHeight / 2);
  lamp->SetActive(true);
  Frames(16);  // the light list refreshes within a quarter second
  Rgb lit = Pixel(Shot(), kWidth / 2, kHeight / 2);
  EXPECT_GT(lit.r, dark.r + 80);
  // The lamp's colour has twice as much red as blue, and on a white wall that shows directly.
  EXPECT_GT(lit.r, lit.b);
  EXPECT_EQ(g_window->scene().stats().pointLights, 1);
}

TEST_F(WindowFrontEndTest, MaterialOffsetAndHueGiveVariantsTheirOwnColour) {
  auto a = Material::Create("Standard", "ClothA");
  a->SetColor(Color::white());
  auto b = Material::Create("Standard", "ClothB");
  // The copy differs from ClothA in its texture offset alone, so the distance in colour measured
  // below can only come from the offset. No frame is drawn here; SurfaceColor works from the
  // material by itself.
  b->CopyPropertiesFromMaterial(*a);
  b->SetMainTextureOffset({0.25f, 0.5f});
  EXPECT_EQ(ToRgb(app::SceneRenderer::SurfaceColor(a.get())).r, 255);
  EXPECT_GT(Distance(ToRgb(app::SceneRenderer::SurfaceColor(a.get())), ToRgb(app::SceneRenderer::SurfaceColor(b.get()))),
            30);
  auto eye = Material::Create("Standard", "Eye");
  eye->SetColor(Color::red());
  // Hue 120 is green at full saturation and value, so the red base colour set above must hardly
  // show any more.
  eye->SetFloat("_Hue", 120);
  eye->SetFloat("_Sat", 1);
  eye->SetFloat("_Val", 1);
  Rgb green = ToRgb(app::SceneRenderer::SurfaceColor(eye.get()));
  EXPECT_GT(green.g, 200);
  EXPECT_LT(green.r, 40);
}

TEST_F(WindowFrontEndTest, SkinnedBodyWithoutMeshIsDrawnAtItsBones) {
  Camera* cam = MakeCamera({0, 1, -4}, {0, 0, 0});
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color::black();
  RenderSettings::ambientMode = AmbientMode::Flat;
  RenderSettings::SetAmbientLight(Color::white());
  GameObject* body = GameObject::Create("Body");
  auto* smr = body->AddComponent<SkinnedMeshRenderer>();
  auto mat = Material::Create("Standard", "Skin");
  mat->SetColor(Color{0.2f, 0.9f, 0.2f, 1});
  smr->SetSharedMaterial(mat);
  GameObject* hips = GameObject::Create("Hips");
  hips->transform()->SetParent(body->transform(), false);
  hips->transform()->SetLocalPosition({1.2f, 0.2f, 0});
  GameObject* head = GameObject::Create("Head");
  head->transform()->SetParent(hips->transform(), false);
  head->transform()->SetLocalPosition({0, 1.4f, 0});
  smr->bones = {hips->transform(), head->transform()};
  smr->rootBone = hips->transform();
  smr->SetLocalBounds(Bounds({0, 0.7f, 0}, {1, 2, 1}));
  Frames(2);
  Image8 img = Shot();
  // The head hangs on the hips, which puts it at y = 0.2 + 1.4 = 1.6 in the world. The sample at
  // 0.9 is halfway between the two bones, where there is neither joint, only the limb drawn
  // between them.
  Vector3 mid = cam->WorldToScreenPoint({1.2f, 0.9f, 0});
  Rgb limb = Pixel(img, static_cast<int>(mid.x), kHeight - static_cast<int>(mid.y));
  EXPECT_GT(limb.g, 150) << "the limb from hips to head";
  EXPECT_LT(limb.r, 100);
  // The mirrored point on the other side has no bone near it and must stay black, which rules out
  // a shape that simply fills the view.
  Vector3 left = cam->WorldToScreenPoint({-1.2f, 0.9f, 0});
  EXPECT_LE(Distance(Pixel(img, static_cast<int>(left.x), kHeight - static_cast<int>(left.y)), Rgb{0, 0, 0}), 2);
}

TEST_F(WindowFrontEndTest, SkinnedMeshFollowsItsBones) {
  Camera* cam = MakeCamera({0, 1, -5}, {0, 0, 0});
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color::black();
  RenderSettings::ambientMode = AmbientMode::Flat;
  RenderSettings::SetAmbientLight(Color::white());
  // A box skinned to one bone, bound where the bone rests (the origin).
  auto mesh = Mesh::CreatePrimitiveMesh(PrimitiveType::Box);
  std::vector<BoneWeight> weights(static_cast<size_t>(mesh->vertexCount()));
  // The full weight goes to one bone, so the whole box moves rigidly with it. The list needs one
  // entry per vertex.
  for (auto& w : weights) w.weight0 = 1;
  mesh->SetBoneWeights(weights);
  // An identity bind pose means the mesh was bound with the bone at the origin. A vertex then ends
  // up at the bone's transform applied to its own position, which puts the box's centre at (1.5,
  // 1, 0) once the bone is moved below.
  mesh->SetBindposes({Matrix4x4(1.0f)});
  GameObject* body = GameObject::Create("Body");
  GameObject* bone = GameObject::Create("Hand");
  bone->transform()->SetParent(body->transform(), false);
  auto* smr = body->AddComponent<SkinnedMeshRenderer>();
  smr->SetSharedMesh(mesh);
  smr->bones = {bone->transform()};
  // Bounds of 6 units reach 3 to each side, so the box stays inside them after its bone has moved
  // and is not culled by mistake.
  smr->SetLocalBounds(Bounds({0, 0, 0}, {6, 6, 6}));
  auto mat = Material::Create("Standard", "Skin");
  mat->SetColor(Color{0.9f, 0.6f, 0.1f, 1});
  smr->SetSharedMaterial(mat);
  bone->transform()->SetLocalPosition({1.5f, 1, 0});
  Frames(2);
  Image8 img = Shot();
  auto at = [&](const Vector3& w) {
    Vector3 p = cam->WorldToScreenPoint(w);
    return Pixel(img, static_cast<int>(p.x), kHeight - static_cast<int>(p.y));
  };
  EXPECT_GT(at({1.5f, 1, 0}).r, 200) << "the box went with its bone";
  EXPECT_LE(Distance(at({0, 0, 0}), Rgb{0, 0, 0}), 2) << "not left at the rest pose";
  EXPECT_EQ(g_window->scene().stats().skinned, 1);
}

TEST_F(WindowFrontEndTest, JapaneseTextUsesTheFontsOwnGlyphs) {
  MakeCamera({0, 1, -5}, {0, 0, 0})->clearFlags = CameraClearFlags::SolidColor;
  GameObject* hud = MakeCanvas();
  Text* t = Label(hud, "Greeting", "", {0, 0}, {400, 80}, 36);
  Frames(1);
  Image8 blank = Shot();
  Box b = ScreenBox(t->gameObject());
  // The background colour is read just inside the text's rectangle while the text is empty, so no
  // glyph can be in the way.
  Rgb bg = Pixel(blank, b.x0 + 2, b.y0 + 2);
  t->text = "おはよう、学校";
  Frames(3);  // a glyph the atlas lacks comes with the next rebuild
  Image8 ja = Shot();
  MaybeSave(ja, "japanese");
  int inked = CountDifferent(ja, b.x0, b.y0, b.x1, b.y1, bg, 80);
  EXPECT_GT(inked, 300);
  // Seven question marks stand against seven Japanese characters. The number of glyphs is the same
  // in both shots, so a large difference has to come from their shapes.
  t->text = "???????";
  Frames(1);
  Image8 fallback = Shot();
  // The font's kana are not the fallback glyph.
  int differ = 0;
  for (int y = b.y0; y < b.y1; ++y)
    for (int x = b.x0; x < b.x1; ++x)
      if (Distance(Pixel(ja, x, y), Pixel(fallback, x, y)) > 80) ++differ;
  EXPECT_GT(differ, 200);
}

TEST_F(WindowFrontEndTest, MouseClickOnAButtonReachesItsListeners) {
  GameObject* hud = MakeCanvas();
  Button* button = Widget<Image>(hud, "StartButton", {-100, 0}, {160, 60})->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Frames(1);
  Box b = ScreenBox(button->gameObject());
  // Turns the y-down box back into a point with y up, which is what PushMouse takes.
  Vector2 centre{(b.x0 + b.x1) * 0.5f, kHeight - (b.y0 + b.y1) * 0.5f};
  PushMouse(SDL_MOUSEBUTTONDOWN, centre);
  Frames(1);
  EXPECT_EQ(Input::touchCount(), 1) << "the left button is a finger";
  PushMouse(SDL_MOUSEBUTTONUP, centre);
  Frames(2);
  EXPECT_EQ(clicks, 1);
  // A click beside it does nothing.
  PushMouse(SDL_MOUSEBUTTONDOWN, {centre.x + 200, centre.y});
  PushMouse(SDL_MOUSEBUTTONUP, {centre.x + 200, centre.y});
  Frames(3);
  EXPECT_EQ(clicks, 1);
}

TEST_F(WindowFrontEndTest, KeysPressHudButtonsMoveTheStickAndShowOnTheButtons) {
  Camera* cam = MakeCamera({0, 1, -5}, {0, 0, 0});
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color::black();
  GameObject* hud = MakeCanvas();
  Image* jumpImg = Widget<Image>(hud, "CF2_ButtonJump", {200, -80}, {90, 90});
  jumpImg->color = Color{0.3f, 0.3f, 0.3f, 1};
  // The button is looked up by its controlName. The stick below has none set and is looked up by
  // its object's name, CF2_MoveJoyStick.
  auto* jump = jumpImg->gameObject()->AddComponent<packages::touch::TouchButton>();
  jump->controlName = "Jump";
  Image* stickImg = Widget<Image>(hud, "CF2_MoveJoyStick", {-220, -80}, {120, 120});
  stickImg->gameObject()->AddComponent<packages::touch::TouchStick>();
  Frames(2);
  Image8 img = Shot();
  MaybeSave(img, "keys");
  Box jb = ScreenBox(jumpImg->gameObject());
  // "Space" is drawn on the button's top-right corner.
  EXPECT_GT(CountDifferent(img, jb.x1 - 45, jb.y0, jb.x1, jb.y0 + 12, Rgb{77, 77, 77}, 60), 15);
  EXPECT_GE(g_window->ui().stats().keyLabels, 1);

  auto* probe = GameObject::Create("Player")->AddComponent<InputProbe>();
  PushKey(SDL_KEYDOWN, SDLK_SPACE);
  PushKey(SDL_KEYDOWN, SDLK_w);
  PushKey(SDL_KEYDOWN, SDLK_d);
  Frames(1);
  EXPECT_TRUE(probe->jumpDown);
  EXPECT_TRUE(probe->spaceDown);
  // W and D together point up and right, and the stick's length is held to 1, so each part is 1 /
  // sqrt(2), about 0.7071.
  EXPECT_NEAR(probe->stick.x, 0.7071f, 1e-3f);
  EXPECT_NEAR(probe->stick.y, 0.7071f, 1e-3f);
  EXPECT_GT(probe->horizontal, 0.0f) << "the keys also drive the engine's own axes";
  Frames(1);
  // The second frame has no new key event: the "down" edge is over while the button itself still
  // counts as held.
  EXPECT_FALSE(probe->jumpDown);
  EXPECT_TRUE(packages::touch::TouchControls::GetButton("Jump"));
  PushKey(SDL_KEYUP, SDLK_SPACE);
  PushKey(SDL_KEYUP, SDLK_w);
  PushKey(SDL_KEYUP, SDLK_d);
  Frames(2);
  EXPECT_FALSE(packages::touch::TouchControls::GetButton("Jump"));
  EXPECT_EQ(packages::touch::TouchControls::GetStick("CF2_MoveJoyStick"), Vector2{});
}

TEST_F(WindowFrontEndTest, OnlyAFingerMovesThePointer) {
  auto* probe = GameObject::Create("Player")->AddComponent<InputProbe>();
  Frames(1);
  // A hovering mouse: on the phone there is no pointer without a finger.
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.x = 300;
  m.motion.y = 200;
  // The event reports a movement of 300 pixels but no pressed button, so a front end that passed
  // on plain mouse motion would show up in pointerX.
  m.motion.xrel = 300;
  SDL_PushEvent(&m);
  Frames(1);
  EXPECT_EQ(probe->pointerX, 0.0f);
  // With the button down it is a finger dragging.
  PushMouse(SDL_MOUSEBUTTONDOWN, {100, 100});
  // The press gets a frame of its own, so the finger already rests at x = 100 when the motion
  // arrives. The next frame then sees exactly 150 - 100 = 50 pixels.
  Frames(1);
  PushMouse(SDL_MOUSEMOTION, {150, 100});
  Frames(1);
  EXPECT_NEAR(probe->pointerX, 50 * Input::GetAxisScale("Mouse X"), 1e-3f);
  PushMouse(SDL_MOUSEBUTTONUP, {150, 100});
  Frames(1);
}

TEST_F(WindowFrontEndTest, RightDragLooksThroughTheLookPad) {
  GameObject* hud = MakeCanvas();
  Image* padImg = Widget<Image>(hud, "CF2_LookTrackpad", {150, 0}, {300, 300});
  padImg->color = Color{1, 1, 1, 0.1f};
  padImg->gameObject()->AddComponent<packages::touch::TouchPad>();
  auto* probe = GameObject::Create("Player")->AddComponent<InputProbe>();
  Frames(1);
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_RIGHT;
  // This point lies outside the pad, which covers columns of about 320 to 470. The right button
  // works the look pad from anywhere in the window.
  e.button.x = 100;
  e.button.y = 100;
  SDL_PushEvent(&e);
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.x = 140;
  m.motion.y = 90;
  m.motion.xrel = 40;
  m.motion.yrel = -10;
  m.motion.state = SDL_BUTTON_RMASK;
  SDL_PushEvent(&m);
  Frames(1);
  // 40 pixels right and 10 up, in canvas units (the canvas is at half scale), times the pad's sensitivity.
  EXPECT_NEAR(probe->lookX, 40 * 2 * 0.1f, 1e-3f);
  // SDL counts y downward, so yrel = -10 is a move up and has to come out positive: 10 * 2 * 0.1 =
  // 2.
  EXPECT_NEAR(probe->lookY, 10 * 2 * 0.1f, 1e-3f);
  Frames(1);
  EXPECT_EQ(probe->lookX, 0.0f) << "a still mouse looks nowhere";
  e.type = SDL_MOUSEBUTTONUP;
  SDL_PushEvent(&e);
  Frames(1);
  EXPECT_EQ(probe->lookX, 0.0f);
  // Find returns a general control. The cast gives null if it is missing or of another kind, and
  // the assertion stops the test before pad is used.
  auto* pad = dynamic_cast<packages::touch::TouchPad*>(packages::touch::TouchControls::Find("CF2_LookTrackpad"));
  ASSERT_NE(pad, nullptr);
  EXPECT_FALSE(pad->pressed()) << "letting go of the button lets go of the pad";
}

TEST_F(WindowFrontEndTest, GamePadMovesTheStickAndPressesButtons) {
  GameObject* hud = MakeCanvas();
  Widget<Image>(hud, "CF2_ButtonJump", {200, -80}, {90, 90})
      ->gameObject()
      ->AddComponent<packages::touch::TouchButton>()
      ->controlName = "Jump";
  Widget<Image>(hud, "CF2_MoveJoyStick", {-220, -80}, {120, 120})
      ->gameObject()
      ->AddComponent<packages::touch::TouchStick>();
  auto* probe = GameObject::Create("Player")->AddComponent<InputProbe>();
  // The hidden test window never has focus; SDL drops pad input then unless told otherwise.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  // With the full number of axes and buttons, SDL's controller constants can serve directly as
  // indices on the virtual pad.
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Test Pad";
  int index = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(index, 0) << SDL_GetError();
  // The test needs its own handle to set the pad's axes and buttons; the front end learns of the
  // pad through the event alone.
  SDL_Joystick* js = SDL_JoystickOpen(index);
  ASSERT_NE(js, nullptr) << SDL_GetError();
  testing_support::LogCapture logs;
  Frames(2);  // the pad arrives as an "added" event
  EXPECT_TRUE(logs.Contains("game pad connected: Test Pad"));
  // 32767 is the largest axis value and must arrive as 1.0. Values set on a virtual pad become
  // events at SDL's next joystick update, so two frames are run before looking.
  SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickSetVirtualButton(js, SDL_CONTROLLER_BUTTON_A, 1);
  Frames(2);
  EXPECT_NEAR(probe->stick.x, 1.0f, 1e-3f);
  EXPECT_NEAR(probe->stick.y, 0.0f, 1e-3f);
  EXPECT_NEAR(probe->horizontal, 1.0f, 1e-3f) << "the game's own axis too";
  EXPECT_TRUE(probe->jumpHeld);
  // 3000 of 32767 is about 0.09. The stick must read exactly zero for it, not merely a small
  // number.
  SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_LEFTX, 3000);  // inside the dead zone
  SDL_JoystickSetVirtualButton(js, SDL_CONTROLLER_BUTTON_A, 0);
  Frames(2);
  EXPECT_EQ(probe->stick, Vector2{});
  EXPECT_FALSE(probe->jumpHeld);
  // The handle is closed before the device goes away. The last frame lets the front end take in
  // the removal while this test is still running.
  SDL_JoystickClose(js);
  SDL_JoystickDetachVirtual(index);
  Frames(1);
}

TEST_F(WindowFrontEndTest, WorldSpaceCanvasIsDrawnWhereTheCameraSeesIt) {
  Camera* cam = MakeCamera({0, 1, -5}, {0, 0, 0});
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color::black();
  // A name tag over a head: a world-space canvas half a metre wide.
  GameObject* tagGo = GameObject::Create("NameTag");
  Canvas* canvas = tagGo->AddComponent<Canvas>();
  canvas->SetRenderMode(RenderMode::WorldSpace);
  RectTransform::Ensure(tagGo)->SetSizeDelta({50, 20});
  tagGo->transform()->SetPosition({1.5f, 2, 0});
  // At 0.01 per unit, the canvas of 50 by 20 units becomes 0.5 by 0.2 in the world.
  tagGo->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
  GameObject* plate = GameObject::Create("Plate");
  plate->transform()->SetParent(tagGo->transform(), false);
  // Anchors at opposite corners with a size of zero stretch the plate over the whole canvas, so
  // the canvas centre sampled below is certain to lie on it.
  RectTransform::Ensure(plate)->SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0, 0});
  plate->AddComponent<Image>()->color = Color{0, 1, 0, 1};
  Frames(2);
  Image8 img = Shot();
  Vector3 at = cam->WorldToScreenPoint({1.5f, 2, 0});
  Rgb c = Pixel(img, static_cast<int>(at.x), kHeight - static_cast<int>(at.y));
  EXPECT_GT(c.g, 200);
  EXPECT_LT(c.r, 50);
  Vector3 off = cam->WorldToScreenPoint({-1.5f, 2, 0});
  EXPECT_LE(Distance(Pixel(img, static_cast<int>(off.x), kHeight - static_cast<int>(off.y)), Rgb{0, 0, 0}), 2);
}

TEST_F(WindowFrontEndTest, DraggingTheMouseMovesASlider) {
  GameObject* hud = MakeCanvas();
  Slider* slider = Widget<Image>(hud, "SliderBGM", {0, 0}, {400, 40})->gameObject()->AddComponent<Slider>();
  slider->SetValue(0.0f);
  Frames(1);
  Box b = ScreenBox(slider->gameObject());
  const float y = kHeight - (b.y0 + b.y1) * 0.5f;
  // Starts just inside the left end, where the value is close to 0, so the result has to come from
  // the drag.
  PushMouse(SDL_MOUSEBUTTONDOWN, {static_cast<float>(b.x0 + 2), y});
  Frames(1);
  // The slider is 200 pixels wide, from about 220 to 420. The motions run in steps of 10 from 230
  // to the middle at 320 and are all queued into one frame; the last position has to win.
  for (int x = b.x0 + 10; x <= (b.x0 + b.x1) / 2; x += 10) PushMouse(SDL_MOUSEMOTION, {static_cast<float>(x), y});
  Frames(1);
  PushMouse(SDL_MOUSEBUTTONUP, {static_cast<float>((b.x0 + b.x1) / 2), y});
  Frames(1);
  EXPECT_NEAR(slider->value(), 0.5f, 0.05f);
}

TEST_F(WindowFrontEndTest, TypingGoesToTheFocusedInputField) {
  GameObject* hud = MakeCanvas();
  Image* box = Widget<Image>(hud, "NameField", {0, 0}, {300, 50});
  InputField* field = box->gameObject()->AddComponent<InputField>();
  Text* label = Label(box->gameObject(), "Text", "", {0, 0}, {280, 44}, 24);
  // The field shows its text through this label, which has to be assigned by hand as the field and
  // its label are separate objects.
  field->textComponent = label;
  Frames(1);
  Vector2 centre{kWidth / 2.0f, kHeight / 2.0f};
  PushMouse(SDL_MOUSEBUTTONDOWN, centre);
  PushMouse(SDL_MOUSEBUTTONUP, centre);
  Frames(3);
  ASSERT_TRUE(field->isFocused());
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // SDL's text buffer has a fixed size, hence the bounded copy. The three kana take nine bytes of
  // UTF-8 and the closing zero.
  std::snprintf(e.text.text, sizeof(e.text.text), "%s", "はなこ");
  SDL_PushEvent(&e);
  Frames(2);
  PushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
  PushKey(SDL_KEYUP, SDLK_BACKSPACE);
  Frames(2);
  // Backspace has to take off a whole character, three bytes here. Removing a single byte would
  // leave broken UTF-8.
  EXPECT_EQ(field->text(), "はな");
  // While typing, letters do not steer.
  Widget<Image>(hud, "CF2_MoveJoyStick", {-220, -80}, {120, 120})
      ->gameObject()
      ->AddComponent<packages::touch::TouchStick>();
  auto* probe = GameObject::Create("Player")->AddComponent<InputProbe>();
  PushKey(SDL_KEYDOWN, SDLK_w);
  Frames(1);
  EXPECT_EQ(probe->stick, Vector2{});
  EXPECT_FALSE(probe->wHeld);
  // W is let go before the edit ends, so the press further down is a fresh one and not a key still
  // held from typing.
  PushKey(SDL_KEYUP, SDLK_w);
  // Return ends the edit; then W walks again.
  PushKey(SDL_KEYDOWN, SDLK_RETURN);
  PushKey(SDL_KEYUP, SDLK_RETURN);
  Frames(2);
  EXPECT_FALSE(field->isFocused());
  PushKey(SDL_KEYDOWN, SDLK_w);
  Frames(1);
  EXPECT_TRUE(probe->wHeld);
  EXPECT_NEAR(probe->stick.y, 1.0f, 1e-3f);
  PushKey(SDL_KEYUP, SDLK_w);
  Frames(1);
}

TEST_F(WindowFrontEndTest, AudioVoicesCarryTheMixerVolumes) {
  ASSERT_TRUE(g_window->audio().isOpen()) << "the dummy SDL audio driver always opens";
  GameObject* go = GameObject::Create("Music");
  go->AddComponent<AudioListener>();
  auto* src = go->AddComponent<AudioSource>();
  auto mixer = AudioMixer::Default();
  src->outputAudioMixerGroup = mixer->FindGroup("BGM");
  // A clip of 60 seconds that also loops cannot run out during the few frames of this test.
  src->SetClip(AudioClip::Create("bgm_town", 60.0f, "sound_bgm"));
  src->loop = true;
  src->volume = 0.5f;
  src->Play();
  Frames(1);
  auto voices = g_window->audio().voices();
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_EQ(voices[0].clip, "bgm_town");
  // The source's 0.5 arrives unchanged, so the mixer group adds no damping of its own at this
  // point.
  EXPECT_NEAR(voices[0].gain, 0.5f, 1e-4f);
  mixer->SetFloat("BGMVolume", AudioMixer::VolumeToDecibels(0.0f));
  Frames(1);
  voices = g_window->audio().voices();
  // A silenced voice stays in the list with a gain of 0; only Stop takes it out.
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_NEAR(voices[0].gain, 0.0f, 1e-4f);
  src->Stop();
  Frames(1);
  EXPECT_TRUE(g_window->audio().voices().empty());
}

TEST_F(WindowFrontEndTest, ScreenshotIsAPngOfTheLastFrame) {
  Camera* cam = MakeCamera({0, 1, -5}, {0, 0, 0});
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color{1, 0.5f, 0, 1};
  Frames(2);
  // The process id in the name keeps test processes that run side by side from overwriting each
  // other's file.
  auto path = std::filesystem::temp_directory_path() / ("qm-shot-" + std::to_string(getpid()) + ".png");
  std::string err;
  ASSERT_TRUE(app::Screenshot::WritePng(Shot(), path.string(), err)) << err;
  int w = 0, h = 0, n = 0;
  // The final 3 asks for RGB whatever the file holds, so the first three bytes are the top-left
  // pixel. The buffer belongs to the test and is released with stbi_image_free.
  unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &n, 3);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
  EXPECT_LE(Distance({data[0], data[1], data[2]}, Rgb{255, 128, 0}), 2);
  stbi_image_free(data);
  std::filesystem::remove(path);
  // An image without pixels must be refused with false instead of being written as an empty file.
  EXPECT_FALSE(app::Screenshot::WritePng(Image8{}, path.string(), err));
}

}  // namespace
