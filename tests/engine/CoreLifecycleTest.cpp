#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "tests/support/Support.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::LogCapture;

namespace {

std::vector<std::string> g_events;

class Recorder : public Behaviour {
 public:
  std::string tagName = "r";
  void Awake() override { g_events.push_back(tagName + ":Awake"); }
  void OnEnable() override { g_events.push_back(tagName + ":OnEnable"); }
  void Start() override { g_events.push_back(tagName + ":Start"); }
  void Update() override { g_events.push_back(tagName + ":Update"); }
  void FixedUpdate() override { g_events.push_back(tagName + ":FixedUpdate"); }
  void LateUpdate() override { g_events.push_back(tagName + ":LateUpdate"); }
  void OnDisable() override { g_events.push_back(tagName + ":OnDisable"); }
  void OnDestroy() override { g_events.push_back(tagName + ":OnDestroy"); }
};

class Early : public Behaviour {
 public:
  static constexpr int ExecutionOrder = -100;
  void Update() override { g_events.push_back("Early"); }
};
class Late : public Behaviour {
 public:
  static constexpr int ExecutionOrder = 100;
  void Update() override { g_events.push_back("Late"); }
};
class Plain : public Behaviour {
 public:
  void Update() override { g_events.push_back("Plain"); }
};

class Spawner : public Behaviour {
 public:
  void Update() override {
    if (!spawned) {
      spawned = true;
      auto* r = GameObject::Create("child")->AddComponent<Recorder>();
      (void)r;
    }
  }
  bool spawned = false;
};

int Count(const std::string& e) {
  int n = 0;
  for (auto& s : g_events) n += s == e;
  return n;
}

int IndexOf(const std::string& e) {
  for (size_t i = 0; i < g_events.size(); ++i)
    if (g_events[i] == e) return static_cast<int>(i);
  return -1;
}

class Lifecycle : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_events.clear();
  }
};

}  // namespace

TEST_F(Lifecycle, AwakeAndEnableAtOnceStartBeforeAnyUpdate) {
  auto* a = GameObject::Create("a")->AddComponent<Recorder>();
  a->tagName = "a";
  EXPECT_EQ(g_events, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  auto* b = GameObject::Create("b")->AddComponent<Recorder>();
  b->tagName = "b";
  g_events.clear();
  Step(1);
  // Both starts come before either update.
  ASSERT_GE(IndexOf("b:Start"), 0);
  EXPECT_LT(IndexOf("a:Start"), IndexOf("a:Update"));
  EXPECT_LT(IndexOf("b:Start"), IndexOf("a:Update"));
  EXPECT_LT(IndexOf("a:Update"), IndexOf("a:LateUpdate"));
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
  GameObject::Create("spawner")->AddComponent<Spawner>();
  Step(1);
  EXPECT_EQ(Count("r:Awake"), 1);
  EXPECT_EQ(Count("r:Start"), 0);
  EXPECT_EQ(Count("r:Update"), 0);
  Step(1);
  EXPECT_EQ(Count("r:Start"), 1);
  EXPECT_EQ(Count("r:Update"), 1);
}

TEST_F(Lifecycle, DeferredAwakeLetsBuildersSetFieldsFirst) {
  Recorder* r = nullptr;
  {
    DeferredAwakeScope scope;
    r = GameObject::Create("x")->AddComponent<Recorder>();
    r->tagName = "built";
    EXPECT_TRUE(g_events.empty());
  }
  EXPECT_EQ(g_events, (std::vector<std::string>{"built:Awake", "built:OnEnable"}));
}

TEST_F(Lifecycle, ExecutionOrderThenCreationOrder) {
  GameObject::Create("l")->AddComponent<Late>();
  GameObject::Create("p1")->AddComponent<Plain>();
  GameObject::Create("e")->AddComponent<Early>();
  GameObject::Create("p2")->AddComponent<Plain>();
  Step(1);
  EXPECT_EQ(g_events, (std::vector<std::string>{"Early", "Plain", "Plain", "Late"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivation) {
  auto* go = GameObject::Create("go");
  go->SetActive(false);
  go->AddComponent<Recorder>();
  Step(2);
  EXPECT_TRUE(g_events.empty());
  go->SetActive(true);
  EXPECT_EQ(g_events, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  Step(1);
  EXPECT_EQ(Count("r:Start"), 1);
  go->SetActive(false);
  EXPECT_EQ(g_events.back(), "r:OnDisable");
  Step(1);
  EXPECT_EQ(Count("r:Update"), 1);
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdateButParentDeactivationReachesChildren) {
  auto* parent = GameObject::Create("p");
  auto* child = GameObject::Create("c");
  child->transform()->SetParent(parent->transform());
  auto* r = child->AddComponent<Recorder>();
  Step(1);
  r->SetEnabled(false);
  EXPECT_EQ(g_events.back(), "r:OnDisable");
  Step(1);
  EXPECT_EQ(Count("r:Update"), 1);
  r->SetEnabled(true);
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(g_events.back(), "r:OnDisable");
}

TEST_F(Lifecycle, DestroyAtEndOfFrameAndHandlesReadNull) {
  auto* go = GameObject::Create("doomed");
  auto* r = go->AddComponent<Recorder>();
  Handle<GameObject> hgo(go);
  Handle<Recorder> hr(r);
  Handle<Transform> ht(go->transform());
  Step(1);
  Destroy(go);
  EXPECT_TRUE(hgo);  // still there until the frame ends
  Step(1);
  EXPECT_FALSE(hgo);
  EXPECT_FALSE(hr);
  EXPECT_FALSE(ht);
  EXPECT_EQ(hr.get(), nullptr);
  EXPECT_GT(IndexOf("r:OnDestroy"), IndexOf("r:OnDisable"));
  // A new object never revives an old handle.
  GameObject::Create("fresh");
  EXPECT_FALSE(hgo);
}

TEST_F(Lifecycle, DestroyingParentTakesChildrenAndDelayedDestroyWaitsScaledTime) {
  auto* parent = GameObject::Create("p");
  auto* child = GameObject::Create("c");
  child->transform()->SetParent(parent->transform());
  Handle<GameObject> hc(child);
  Destroy(parent);
  Step(1);
  EXPECT_FALSE(hc);

  auto* later = GameObject::Create("later");
  Handle<GameObject> hl(later);
  Destroy(later, 1.0f);
  Time::SetTimeScale(0);
  RunFor(2.0f, 0.1f);
  EXPECT_TRUE(hl);
  Time::SetTimeScale(1);
  RunFor(1.1f, 0.1f);
  EXPECT_FALSE(hl);
}

TEST_F(Lifecycle, DestroyComponentOnly) {
  auto* go = GameObject::Create("go");
  auto* r = go->AddComponent<Recorder>();
  Handle<Recorder> hr(r);
  Destroy(r);
  Step(1);
  EXPECT_FALSE(hr);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  LogCapture log;
  Destroy(go->transform());
  EXPECT_TRUE(log.Contains("Can't destroy Transform"));
}
