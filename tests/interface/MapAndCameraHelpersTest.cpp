// The map's labels over bodies, the camera helpers (orbiting by the look pad,
// easing toward a target) and the web pages the title opens (the shipped
// links, strictly read, and the bug-report address by language).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/SystemManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "interface/CameraLookAtTargetFreeze.h"
#include "interface/CameraRotate.h"
#include "interface/MapCamera.h"
#include "interface/WebLinks.h"
#include "packages/touch/TouchControls.h"
#include "packages/touch/TouchPad.h"
#include "tests/support/Support.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// Compares by the length of the difference, so the tolerance covers the three axes together, and
// prints both vectors on failure.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
  EXPECT_LT((a - b).magnitude(), tol) << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                      << ", " << b.z << ")";
}

// Adds nothing to the engine fixture. It gives the tests a suite name of their own, and the link
// tests further down reuse it under an alias.
class CameraHelpersTest : public testing_support::EngineTest {};

TEST_F(CameraHelpersTest, LabelsOverBodiesAreOffWhileTheMapIsOpenAndComeBackAsTheyWere) {
  auto* sm = engine::GameObject::Create("SystemManager")->AddComponent<game::SystemManager>();
  sm->BattleObj.resize(6);
  sm->LoverObj.resize(6);
  sm->m_Character = engine::GameObject::Create("Player");
  auto* map = engine::GameObject::Create("MapCamera")->AddComponent<game::MapCamera>();
  map->MarkEnemy = engine::GameObject::Create("MarkEnemy");
  engine::GameObject* shown = engine::GameObject::Create("Bubbles");
  engine::GameObject* off = engine::GameObject::Create("Names");
  off->SetActive(false);
  // The list mixes an object that is on with one that is off. Closing the map must bring back the
  // state each had before, not simply switch everything on.
  map->HideWhileOpen = {shown, off};
  Step(1);
  // Two fighters; one of their marks is destroyed by someone else between openings.
  for (int i = 0; i < 2; ++i) sm->BattleObj[static_cast<size_t>(sm->m_CharaNum)].List.emplace_back(
      engine::GameObject::Create("Fighter"));
  map->Show(true);
  EXPECT_FALSE(shown->activeSelf());
  EXPECT_FALSE(off->activeSelf());
  ASSERT_EQ(map->MarkEnemys.size(), 2u);
  map->Show(false);
  EXPECT_TRUE(shown->activeSelf()) << "back as it was";
  EXPECT_FALSE(off->activeSelf()) << "one that was off stays off";
  // The marks are kept after closing for use at the next opening, so one of them can be destroyed
  // in the meantime. Counting entries alone would still give 2 here; the map has to notice the
  // dead one and replace it.
  engine::DestroyImmediate(map->MarkEnemys[0].get());
  map->Show(true);
  ASSERT_EQ(map->MarkEnemys.size(), 2u) << "a lost mark is made again";
  for (const auto& m : map->MarkEnemys) EXPECT_TRUE(m);
}

TEST_F(CameraHelpersTest, CameraRotateOrbitsItsParentByTheLookPad) {
  engine::GameObject* padObj = engine::GameObject::Create("CF2_LookTrackpad");
  engine::RectTransform::Ensure(padObj);
  auto* pad = padObj->AddComponent<packages::touch::TouchPad>();
  pad->controlName = "LookPad";
  // A scale of 1 on both axes passes the stick values through unchanged, so the expected angles
  // can be worked out from the case's own numbers.
  packages::touch::TouchControls::SetAxisScale("Mouse X", 1);
  packages::touch::TouchControls::SetAxisScale("Mouse Y", 1);

  // The rows cover yaw alone, pitch alone, both together with the roll cleared, and a pad at rest
  // that must not move the camera.
  const struct {
    float x, y;
    bool zrotate;
  } cases[] = {{1, 0, true}, {0, 1, true}, {-0.5f, 0.75f, false}, {0, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    engine::GameObject* pivot = engine::GameObject::Create("Pivot");
    pivot->transform()->SetPosition({3, 1, 2});
    engine::GameObject* camObj = engine::GameObject::Create("Orbit");
    camObj->transform()->SetParent(pivot->transform(), false);
    camObj->transform()->SetLocalPosition({0, 0, -10});
    auto* orbit = camObj->AddComponent<game::CameraRotate>();
    orbit->Zrotate = c.zrotate;
    // The stick is set through the pad's control name, which is why the pad was named first. The
    // result is asserted, because an unknown name would leave the camera still for the wrong
    // reason.
    ASSERT_TRUE(packages::touch::TouchControls::SetStick("LookPad", c.x, c.y));
    Step(1);
    // The step may already have turned the camera, so the starting position and the right axis are
    // read after it. The single FixedUpdate below is then the only movement measured.
    const Vector3 before = camObj->transform()->position();
    const Vector3 right = camObj->transform()->right();
    const float dt = engine::Time::deltaTime();
    orbit->FixedUpdate();
    const Vector3 pivotAt{3, 1, 2};
    ExpectNear(orbit->targetPos, pivotAt);
    // The yaw turns around the world's up axis first, and the pitch then turns around the camera's
    // right axis as the yaw left it; the other order ends elsewhere. The rate is 50 degrees a
    // second at full stick, with the sign reversed for y. At a dt of 0.02, x = 1 turns by 1
    // degree.
    const Vector3 afterYaw = pivotAt + Quaternion::AngleAxis(c.x * dt * 50, Vector3::up()) * (before - pivotAt);
    const Vector3 rightAfterYaw = Quaternion::AngleAxis(c.x * dt * 50, Vector3::up()) * right;
    const Vector3 expected =
        pivotAt + Quaternion::AngleAxis(c.y * dt * -50, rightAfterYaw) * (afterYaw - pivotAt);
    ExpectNear(camObj->transform()->position(), expected);
    EXPECT_NEAR((camObj->transform()->position() - pivotAt).magnitude(), 10, 1e-3f) << "it keeps its distance";
    if (!c.zrotate) {
      const float roll = camObj->transform()->localEulerAngles().z;
      // Angles run from 0 to 360, so a tiny negative roll reads as almost 360. Taking the smaller
      // of the two distances makes 359.9999 count as 0.0001.
      EXPECT_NEAR(std::min(roll, 360 - roll), 0, 1e-3f) << "the roll is cleared";
    }
    engine::DestroyImmediate(pivot);
  }
}

TEST_F(CameraHelpersTest, LookAtTargetEasesTowardTheTargetAndItsOffsetsWithoutOvershooting) {
  engine::GameObject* camObj = engine::GameObject::Create("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->AddComponent<engine::Camera>();
  engine::GameObject* target = engine::GameObject::Create("Target");
  target->transform()->SetPosition({10, 0, 0});
  auto* look = engine::GameObject::Create("Framer")->AddComponent<game::CameraLookAtTargetFreeze>();
  look->target = target->transform();
  Step(1);

  const struct {
    float speed;
    Vector3 offset;
    float y, z;
    // The goal is the target's position plus the offset vector plus the separate y and z offsets.
    // In the second row the vector is zero and the two single values alone give (10, 0.8, -0.5).
    Vector3 goal;
  } cases[] = {{0.5f, {0, 0, -2}, 0, 0, {10, 0, -2}},
               {0.8f, {}, 0.8f, -0.5f, {10, 0.8f, -0.5f}},
               {5000, {0, 1, 0}, 0, 0, {10, 1, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    camObj->transform()->SetPosition({0, 0, 0});
    camObj->transform()->SetRotation(Quaternion::identity());
    look->speed = c.speed;
    look->Zoom_offset = c.offset;
    look->Zoom_offset_y = c.y;
    look->Zoom_offset_z = c.z;
    ExpectNear(look->Goal(), c.goal);
    const float dt = engine::Time::deltaTime();
    look->FixedUpdate();
    // One update covers the share speed * dt of the way, held to 1. At a dt of 0.02, a speed of
    // 0.5 covers 0.01, so x goes from 0 to 0.1. The speed of 5000 would give 100 and is cut to 1,
    // which lands on the goal instead of beyond it.
    const float t = std::min(1.0f, c.speed * dt);
    ExpectNear(camObj->transform()->position(), c.goal * t);
    // Turned to the target from where it stood.
    ExpectNear(camObj->transform()->forward(), Vector3{1, 0, 0});
  }
  // Without a target the update must leave the camera where it is.
  look->target = {};
  camObj->transform()->SetPosition({1, 2, 3});
  look->FixedUpdate();
  ExpectNear(camObj->transform()->position(), {1, 2, 3});
}

using WebLinksTest = CameraHelpersTest;

TEST_F(WebLinksTest, TheShippedLinksReadAndBadFilesAreRefusedNamingTheField) {
  const game::WebLinks& shipped = game::WebLinks::Shipped();
  // rfind with position 0 looks only at the very start, so 0 means that the address begins with
  // this text.
  EXPECT_EQ(shipped.storePage.rfind("https://", 0), 0u);
  EXPECT_EQ(shipped.bugReportForm.back(), '=') << "the form's address ends in its own query";
  EXPECT_FALSE(shipped.appId.empty());

  // The braces are left out so that the first bad case can add a field to otherwise valid content.
  // Its failure is then due to the extra field alone.
  const std::string good = R"("app_id": "a.b", "store_page": "https://s.example/x", "bug_report_form": "https://b.example/?a=")";
  EXPECT_NO_THROW(game::WebLinks::Parse("{" + good + "}", "links.json"));
  const struct {
    std::string text;
    const char* message;
  } bad[] = {
      {"{" + good + R"(, "extra": 1})", "unknown field \"extra\""},
      {R"({"app_id": "a.b", "store_page": "https://s.example/x"})", "missing \"bug_report_form\""},
      {R"({"app_id": "a b", "store_page": "https://s.example/x", "bug_report_form": "https://b.example/?a="})",
       "\"app_id\""},
      {R"({"app_id": "a.b", "store_page": "ftp://s.example/x", "bug_report_form": "https://b.example/?a="})",
       "\"store_page\": not an http or https address"},
      {R"({"app_id": "a.b", "store_page": "https://s.example/x", "bug_report_form": "https://b.example/ ?a="})",
       "\"bug_report_form\": holds a blank"},
      {R"({"app_id": 3, "store_page": "https://s.example/x", "bug_report_form": "https://b.example/?a="})",
       "\"app_id\": not a text"},
      {"{", "not valid JSON"},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.text);
    // A try block is used because the text of the error matters too: it must begin with the file's
    // name and contain the expected fragment. An error of another type is not caught here and
    // fails the test.
    try {
      game::WebLinks::Parse(b.text, "links.json");
      ADD_FAILURE() << "accepted";
    } catch (const game::WebLinksError& e) {
      const std::string what = e.what();
      EXPECT_EQ(what.rfind("links.json", 0), 0u) << what;
      EXPECT_NE(what.find(b.message), std::string::npos) << what;
    }
  }
}

// The base already ends in its own query, so the game's id is joined on directly. The language
// part is added for English in either spelling and left out entirely for Japanese or an empty
// name. In the version, a blank becomes %20 and '&' becomes %26, since a bare '&' would begin a
// new query value.
TEST_F(WebLinksTest, TheBugReportAddressCarriesTheGameAndTheEnglishLanguageOnly) {
  const std::string base = "https://b.example/form?app=";
  const struct {
    const char* language;
    const char* version;
    std::string expected;
  } cases[] = {
      {"English", "1.0.0", base + "q.game&ver=1.0.0&free=free&lang=eng"},
      {"English (UK)", "1.0.0", base + "q.game&ver=1.0.0&free=free&lang=eng"},
      {"Japanese", "1.0.0", base + "q.game&ver=1.0.0&free=free"},
      {"", "1.0.0", base + "q.game&ver=1.0.0&free=free"},
      // A version with a blank or '&' stays one query value.
      {"Japanese", "1.0 beta&x", base + "q.game&ver=1.0%20beta%26x&free=free"},
  };
  for (const auto& c : cases) EXPECT_EQ(game::BugReportUrl(base, "q.game", c.version, c.language), c.expected) << c.language;
}

}  // namespace
