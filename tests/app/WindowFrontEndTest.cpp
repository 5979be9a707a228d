// The window front end against a real X server (Xvfb with Mesa's software
// renderer in CI): what it draws, read back from the framebuffer, and what
// window events reach the game through the engine's input.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/window/KeyBindings.h"
#include "app/window/WindowFrontEnd.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "packages/touch/TouchButton.h"
#include "packages/touch/TouchControls.h"
#include "packages/touch/TouchStick.h"
#include "stb_image.h"
#include "tests/support/Support.h"

using namespace engine;
using app::Image8;
using app::WindowFrontEnd;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

// An X server for the suite: the one in DISPLAY, else a private Xvfb.
class XServer {
 public:
  bool Ensure(std::string& why) {
    const char* d = std::getenv("DISPLAY");
    if (d && *d) return true;
    int fds[2];
    if (pipe(fds) != 0) {
      why = "no pipe for Xvfb";
      return false;
    }
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
      close(fds[0]);
      why = "cannot start Xvfb";
      return false;
    }
    char buf[32] = {};
    ssize_t n = read(fds[0], buf, sizeof(buf) - 1);
    close(fds[0]);
    if (n <= 0) {
      why = "Xvfb is not installed or did not start (the xvfb package gives it)";
      Stop();
      return false;
    }
    std::string display = ":" + std::string(buf, static_cast<size_t>(n));
    while (!display.empty() && (display.back() == '\n' || display.back() == ' ')) display.pop_back();
    setenv("DISPLAY", display.c_str(), 1);
    return true;
  }
  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
  }
  ~XServer() { Stop(); }

 private:
  pid_t pid_ = -1;
};

XServer* g_server = nullptr;
WindowFrontEnd* g_window = nullptr;
std::string g_skip;

struct Rgb {
  int r = 0, g = 0, b = 0;
};

Rgb Pixel(const Image8& img, int x, int y) {
  const uint8_t* p = img.At(std::clamp(x, 0, img.width - 1), std::clamp(y, 0, img.height - 1));
  return {p[0], p[1], p[2]};
}

int Distance(const Rgb& a, const Rgb& b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

Rgb ToRgb(const Color& c) {
  auto ch = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {ch(c.r), ch(c.g), ch(c.b)};
}

// Pixels in a window rectangle (y down) further than `tolerance` from `base`.
int CountDifferent(const Image8& img, int x0, int y0, int x1, int y1, const Rgb& base, int tolerance) {
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x)
      if (Distance(Pixel(img, x, y), base) > tolerance) ++n;
  return n;
}

// Window rectangle (y down) of a UI object.
struct Box {
  int x0, y0, x1, y1;
};
Box ScreenBox(GameObject* go) {
  Rect r;
  EXPECT_TRUE(RectTransformUtility::GetScreenRect(RectTransform::Ensure(go), r));
  return {static_cast<int>(r.xMin()), Screen::height() - static_cast<int>(r.yMax()), static_cast<int>(r.xMax()),
          Screen::height() - static_cast<int>(r.yMin())};
}

// What the game reads during a frame (one-frame input is gone after it).
class InputProbe : public Behaviour {
 public:
  bool jumpDown = false, spaceDown = false;
  Vector2 stick;
  float horizontal = 0;
  void Update() override {
    jumpDown = packages::touch::TouchControls::GetButtonDown("Jump");
    spaceDown = Input::GetKeyDown(KeyCode::Space);
    stick = packages::touch::TouchControls::GetStick("CF2_MoveJoyStick");
    horizontal = Input::GetAxisRaw("Horizontal");
  }
};

class WindowFrontEndTest : public testing_support::EngineTest {
 public:
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card in CI: the dummy device still runs
    g_server = new XServer();
    std::string why;
    if (!g_server->Ensure(why)) {
      g_skip = "no X server could be started: " + why;
      return;
    }
    app::WindowSettings ws;
    ws.width = kWidth;
    ws.height = kHeight;
    ws.hidden = true;
    g_window = new WindowFrontEnd(app::Options{}, ws);
    if (!g_window->Open()) {
      g_skip = "the X server gives no OpenGL 3.3 core context";
      delete g_window;
      g_window = nullptr;
    }
  }
  static void TearDownTestSuite() {
    if (g_window) g_window->Close();
    delete g_window;
    g_window = nullptr;
    delete g_server;
    g_server = nullptr;
  }

 protected:
  void SetUp() override {
    if (!g_window) GTEST_SKIP() << g_skip;
    EngineTest::SetUp();
    Screen::SetResolution(kWidth, kHeight, false);
    RenderSettings::ResetToDefaults();
  }

  // Frames as the runner's window mode runs them: events, the engine's frame, drawing.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      ASSERT_TRUE(g_window->BeginFrame());
      Engine::Get().Tick(1.0f / 30.0f);
      g_window->EndFrame();
    }
  }
  Image8 Shot() { return g_window->Capture(); }

  Camera* MakeCamera(const Vector3& pos, const Vector3& euler) {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition(pos);
    go->transform()->SetRotation(Quaternion::Euler(euler));
    Camera* c = go->AddComponent<Camera>();
    c->farClipPlane = 500;
    return c;
  }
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
  GameObject* MakeCanvas() {
    GameObject* es = GameObject::Create("EventSystem");
    es->AddComponent<EventSystem>();
    GameObject* go = GameObject::Create("HUD");
    go->AddComponent<Canvas>();
    go->AddComponent<CanvasScaler>();
    return go;
  }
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
  // Window point (y down) of an engine screen point.
  static void PushMouse(Uint32 type, const Vector2& screen, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    int x = static_cast<int>(screen.x), y = kHeight - static_cast<int>(screen.y);
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.button = button;
      e.button.x = x;
      e.button.y = y;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
    }
    SDL_PushEvent(&e);
  }
  static void PushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  }
};

// Captures from here on also show up in a test's output folder when asked.
void MaybeSave(const Image8& img, const std::string& name) {
  if (const char* dir = std::getenv("QM_WINDOW_TEST_SHOTS")) {
    std::string err;
    app::Screenshot::WritePng(img, std::string(dir) + "/" + name + ".png", err);
  }
}

TEST_F(WindowFrontEndTest, ContextIsOpenGl33CoreAndLogsItsRenderer) {
  const std::string& v = g_window->window().version();
  int major = 0, minor = 0;
  ASSERT_EQ(std::sscanf(v.c_str(), "%d.%d", &major, &minor), 2) << v;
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
  Image8 empty = Shot();
  clock->text = "07:21";
  Frames(2);
  Image8 img = Shot();
  MaybeSave(img, "scene");
  ASSERT_EQ(img.width, kWidth);
  ASSERT_EQ(img.height, kHeight);

  // Sky: tint x 2 over the clear-sky base, as a tinted skybox shows it.
  Color base = app::SceneRenderer::SkyBase();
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
  GameObject* near = MakeBox("Near", {-3, 1, 10}, Color::white());
  GameObject* small = MakeBox("SmallFar", {0, 1, 25}, Color::white(), 2);
  small->SetLayer(smallLayer);
  GameObject* beyond = MakeBox("Beyond", {4, 1, 80}, Color::white(), 6);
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
  float f = RenderSettings::FogFactor(Vector3::Distance(cam->transform()->position(), {-3, 1, 9.5f}));
  EXPECT_NEAR(fogged.r, 255 * f, 25);
  EXPECT_GT(fogged.b, fogged.r);
}

TEST_F(WindowFrontEndTest, LampsThatAreOnLightTheirSurroundings) {
  MakeCamera({0, 1, -6}, {0, 0, 0});
  RenderSettings::ambientMode = AmbientMode::Flat;
  RenderSettings::SetAmbientLight(Color{0.05f, 0.05f, 0.05f, 1});
  MakeBox("Wall", {0, 1, 2}, Color::white(), 3);
  GameObject* lamp = GameObject::Create("StreetLamp");
  lamp->transform()->SetPosition({0, 1, -1});
  Light* l = lamp->AddComponent<Light>();
  l->type = LightType::Point;
  l->range = 8;
  l->color = Color{1, 0.8f, 0.5f, 1};
  l->intensity = 2;
  lamp->SetActive(false);
  Frames(1);
  Rgb dark = Pixel(Shot(), kWidth / 2, kHeight / 2);
  lamp->SetActive(true);
  Frames(16);  // the light list refreshes within a quarter second
  Rgb lit = Pixel(Shot(), kWidth / 2, kHeight / 2);
  EXPECT_GT(lit.r, dark.r + 80);
  EXPECT_GT(lit.r, lit.b);
  EXPECT_EQ(g_window->scene().stats().pointLights, 1);
}

TEST_F(WindowFrontEndTest, MaterialOffsetAndHueGiveVariantsTheirOwnColour) {
  auto a = Material::Create("Standard", "ClothA");
  a->SetColor(Color::white());
  auto b = Material::Create("Standard", "ClothB");
  b->CopyPropertiesFromMaterial(*a);
  b->SetMainTextureOffset({0.25f, 0.5f});
  EXPECT_EQ(ToRgb(app::SceneRenderer::SurfaceColor(a.get())).r, 255);
  EXPECT_GT(Distance(ToRgb(app::SceneRenderer::SurfaceColor(a.get())), ToRgb(app::SceneRenderer::SurfaceColor(b.get()))),
            30);
  auto eye = Material::Create("Standard", "Eye");
  eye->SetColor(Color::red());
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
  Vector3 mid = cam->WorldToScreenPoint({1.2f, 0.9f, 0});
  Rgb limb = Pixel(img, static_cast<int>(mid.x), kHeight - static_cast<int>(mid.y));
  EXPECT_GT(limb.g, 150) << "the limb from hips to head";
  EXPECT_LT(limb.r, 100);
  Vector3 left = cam->WorldToScreenPoint({-1.2f, 0.9f, 0});
  EXPECT_LE(Distance(Pixel(img, static_cast<int>(left.x), kHeight - static_cast<int>(left.y)), Rgb{0, 0, 0}), 2);
}

TEST_F(WindowFrontEndTest, JapaneseTextUsesTheFontsOwnGlyphs) {
  MakeCamera({0, 1, -5}, {0, 0, 0})->clearFlags = CameraClearFlags::SolidColor;
  GameObject* hud = MakeCanvas();
  Text* t = Label(hud, "Greeting", "", {0, 0}, {400, 80}, 36);
  Frames(1);
  Image8 blank = Shot();
  Box b = ScreenBox(t->gameObject());
  Rgb bg = Pixel(blank, b.x0 + 2, b.y0 + 2);
  t->text = "おはよう、学校";
  Frames(3);  // a glyph the atlas lacks comes with the next rebuild
  Image8 ja = Shot();
  MaybeSave(ja, "japanese");
  int inked = CountDifferent(ja, b.x0, b.y0, b.x1, b.y1, bg, 80);
  EXPECT_GT(inked, 300);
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
  auto* jump = jumpImg->gameObject()->AddComponent<packages::touch::TouchButton>();
  jump->controlName = "Jump";
  Image* stickImg = Widget<Image>(hud, "CF2_MoveJoyStick", {-220, -80}, {120, 120});
  stickImg->gameObject()->AddComponent<packages::touch::TouchStick>();
  Frames(2);
  Image8 img = Shot();
  MaybeSave(img, "keys");
  Box jb = ScreenBox(jumpImg->gameObject());
  // "Space" is drawn in the button's corner.
  EXPECT_GT(CountDifferent(img, jb.x0, jb.y0, jb.x0 + 45, jb.y0 + 25, Rgb{77, 77, 77}, 60), 15);
  EXPECT_GE(g_window->ui().stats().keyLabels, 1);

  auto* probe = GameObject::Create("Player")->AddComponent<InputProbe>();
  PushKey(SDL_KEYDOWN, SDLK_SPACE);
  PushKey(SDL_KEYDOWN, SDLK_w);
  PushKey(SDL_KEYDOWN, SDLK_d);
  Frames(1);
  EXPECT_TRUE(probe->jumpDown);
  EXPECT_TRUE(probe->spaceDown);
  EXPECT_NEAR(probe->stick.x, 0.7071f, 1e-3f);
  EXPECT_NEAR(probe->stick.y, 0.7071f, 1e-3f);
  EXPECT_GT(probe->horizontal, 0.0f) << "the keys also drive the engine's own axes";
  Frames(1);
  EXPECT_FALSE(probe->jumpDown);
  EXPECT_TRUE(packages::touch::TouchControls::GetButton("Jump"));
  PushKey(SDL_KEYUP, SDLK_SPACE);
  PushKey(SDL_KEYUP, SDLK_w);
  PushKey(SDL_KEYUP, SDLK_d);
  Frames(2);
  EXPECT_FALSE(packages::touch::TouchControls::GetButton("Jump"));
  EXPECT_EQ(packages::touch::TouchControls::GetStick("CF2_MoveJoyStick"), Vector2{});
}

TEST_F(WindowFrontEndTest, TypingGoesToTheFocusedInputField) {
  GameObject* hud = MakeCanvas();
  Image* box = Widget<Image>(hud, "NameField", {0, 0}, {300, 50});
  InputField* field = box->gameObject()->AddComponent<InputField>();
  Text* label = Label(box->gameObject(), "Text", "", {0, 0}, {280, 44}, 24);
  field->textComponent = label;
  Frames(1);
  Vector2 centre{kWidth / 2.0f, kHeight / 2.0f};
  PushMouse(SDL_MOUSEBUTTONDOWN, centre);
  PushMouse(SDL_MOUSEBUTTONUP, centre);
  Frames(3);
  ASSERT_TRUE(field->isFocused());
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::snprintf(e.text.text, sizeof(e.text.text), "%s", "はなこ");
  SDL_PushEvent(&e);
  Frames(2);
  PushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
  PushKey(SDL_KEYUP, SDLK_BACKSPACE);
  Frames(2);
  EXPECT_EQ(field->text(), "はな");
  // While typing, letters do not steer.
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
}

TEST_F(WindowFrontEndTest, AudioVoicesCarryTheMixerVolumes) {
  ASSERT_TRUE(g_window->audio().isOpen()) << "the dummy SDL audio driver always opens";
  GameObject* go = GameObject::Create("Music");
  go->AddComponent<AudioListener>();
  auto* src = go->AddComponent<AudioSource>();
  auto mixer = AudioMixer::Default();
  src->outputAudioMixerGroup = mixer->FindGroup("BGM");
  src->SetClip(AudioClip::Create("bgm_town", 60.0f, "sound_bgm"));
  src->loop = true;
  src->volume = 0.5f;
  src->Play();
  Frames(1);
  auto voices = g_window->audio().voices();
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_EQ(voices[0].clip, "bgm_town");
  EXPECT_NEAR(voices[0].gain, 0.5f, 1e-4f);
  mixer->SetFloat("BGMVolume", AudioMixer::VolumeToDecibels(0.0f));
  Frames(1);
  voices = g_window->audio().voices();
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
  auto path = std::filesystem::temp_directory_path() / ("qm-shot-" + std::to_string(getpid()) + ".png");
  std::string err;
  ASSERT_TRUE(app::Screenshot::WritePng(Shot(), path.string(), err)) << err;
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &n, 3);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
  EXPECT_LE(Distance({data[0], data[1], data[2]}, Rgb{255, 128, 0}), 2);
  stbi_image_free(data);
  std::filesystem::remove(path);
  EXPECT_FALSE(app::Screenshot::WritePng(Image8{}, path.string(), err));
}

}  // namespace
