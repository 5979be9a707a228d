/*
 * Checks when components receive their callbacks and how switching, creating and destroying
 * objects changes that. The test components append strings such as "r:Update" to the shared
 * g_events, and the tests step frames and then compare the order or number of entries. The fixture
 * empties g_events before each test; a test that cares only about later events clears it again
 * itself. Where an object may be gone, a Handle is kept, because it then reads null. The last test
 * runs a long table of frames in which each row builds on the one before.
 */
#include <gtest/gtest.h>

#include <functional>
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
  // Read at the moment of each callback. A test that renames the component after AddComponent
  // finds Awake and OnEnable under "r" and the later events under the new name.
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
  // Lower numbers run earlier: -100 comes before components without an ExecutionOrder, and 100
  // after them.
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
      // Set before the child is made, so later Updates create no second one.
      spawned = true;
      auto* r = GameObject::Create("child")->AddComponent<Recorder>();
      (void)r;
    }
  }
  bool spawned = false;
};

int Count(const std::string& e) {
  int n = 0;
  // The comparison adds 1 for a match and 0 otherwise; the whole string must be equal.
  for (auto& s : g_events) n += s == e;
  return n;
}

int IndexOf(const std::string& e) {
  for (size_t i = 0; i < g_events.size(); ++i)
    if (g_events[i] == e) return static_cast<int>(i);
  // A missing event gives -1, which sorts before every real index. An order check that must also
  // prove the event happened needs a check for 0 or more first.
  return -1;
}

class Lifecycle : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Cleared after the base set-up, so the test starts from an empty list whatever that set-up
    // does.
    g_events.clear();
  }
};

}  // namespace

TEST_F(Lifecycle, AwakeAndEnableAtOnceStartBeforeAnyUpdate) {
  auto* a = GameObject::Create("a")->AddComponent<Recorder>();
  a->tagName = "a";
  // Still under "r": both callbacks ran inside AddComponent, before the name was set.
  EXPECT_EQ(g_events, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  auto* b = GameObject::Create("b")->AddComponent<Recorder>();
  b->tagName = "b";
  // Drops the wake events so that the indexes below refer to this one frame.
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
  // The child wakes inside the spawner's Update, but its Start and first Update wait for the next
  // frame.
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
    // Holds Awake and OnEnable back until the scope closes. Without it both would run inside
    // AddComponent and record "r" instead of "built".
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
  // Creation order alone would give Late, Plain, Early, Plain.
  EXPECT_EQ(g_events, (std::vector<std::string>{"Early", "Plain", "Plain", "Late"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivation) {
  auto* go = GameObject::Create("go");
  go->SetActive(false);
  go->AddComponent<Recorder>();
  // Two whole frames pass and not even Awake runs, as the object was inactive when the component
  // was added.
  Step(2);
  EXPECT_TRUE(g_events.empty());
  go->SetActive(true);
  // Activation runs both callbacks at once, without a frame step; Start still waits for the next
  // frame.
  EXPECT_EQ(g_events, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  Step(1);
  EXPECT_EQ(Count("r:Start"), 1);
  go->SetActive(false);
  EXPECT_EQ(g_events.back(), "r:OnDisable");
  Step(1);
  // The one Update comes from the frame in which the object was active.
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
  // Enabled again so that the OnDisable expected below can only come from the parent being
  // switched off.
  r->SetEnabled(true);
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  // The child's own flag is untouched by its parent; only activeInHierarchy takes the parents into
  // account.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(g_events.back(), "r:OnDisable");
}

TEST_F(Lifecycle, DestroyAtEndOfFrameAndHandlesReadNull) {
  auto* go = GameObject::Create("doomed");
  auto* r = go->AddComponent<Recorder>();
  Handle<GameObject> hgo(go);
  Handle<Recorder> hr(r);
  // Object, component and transform each get a handle, since all three must read null once the
  // object goes.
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
  // With the time scale at 0 the delay does not run down, so the object outlives this run although
  // it is longer than the delay of 1.0. Back at scale 1, a run of 1.1 is enough.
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
  // Only the component goes; its object stays usable.
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  LogCapture log;
  Destroy(go->transform());
  EXPECT_TRUE(log.Contains("Can't destroy Transform"));
}

namespace {

// Records its Update and LateUpdate; `onUpdate` runs once, inside the next Update.
class Switcher : public Behaviour {
 public:
  std::string tagName = "s";
  std::function<void()> onUpdate;
  void Update() override {
    g_events.push_back(tagName + ":Update");
    if (onUpdate) {
      // Moved out and cleared before the call. The callback therefore runs once, and the function
      // being executed lives in a local, not in a member that could change or vanish under it. A
      // moved-from std::function has no specified content, hence the explicit nullptr.
      auto f = std::move(onUpdate);
      onUpdate = nullptr;
      f();
    }
  }
  void LateUpdate() override { g_events.push_back(tagName + ":LateUpdate"); }
};

// Joins the tags of the events of one phase, in order. With a:Update, b:Update and a:LateUpdate
// recorded, "Update" gives "a b".
std::string Ran(const std::string& phase) {
  std::string out;
  for (const std::string& e : g_events) {
    const size_t colon = e.find(':');
    // Compares everything after the colon, so LateUpdate is not taken for Update.
    if (colon == std::string::npos || e.compare(colon + 1, std::string::npos, phase) != 0) continue;
    if (!out.empty()) out += ' ';
    out += e.substr(0, colon);
  }
  return out;
}

}  // namespace

// Quiet frames in between switches: whatever becomes able to run, from outside
// the frame or from a callback in it, runs when it would have on the first frame.
TEST_F(Lifecycle, SwitchedComponentsRunAgainAfterQuietFrames) {
  auto make = [](const std::string& name) {
    auto* s = GameObject::Create(name)->AddComponent<Switcher>();
    s->tagName = name;
    return s;
  };
  Switcher* a = make("a");
  Switcher* b = make("b");
  GameObject* parent = GameObject::Create("parent");
  Switcher* c = make("c");
  // Placed under a parent so that c can be switched off in two ways: through its parent and
  // through its own object.
  c->transform()->SetParent(parent->transform());
  Switcher* d = make("d");
  // Filled in by a callback in the table below and used by a later row, so it must outlive both.
  Switcher* e = nullptr;
  // Switching an empty object on and off makes the frame after it start from
  // a state in which the switched-off components cannot run.
  GameObject* other = GameObject::Create("other");
  auto toggle = [other] {
    other->SetActive(false);
    other->SetActive(true);
  };
  // Gets the starts out of the way; the loop clears these events before its first row.
  Step(1);

  // One row: what to do before the frame, then the tags expected in Update and in LateUpdate.
  struct Frame {
    std::function<void()> before;
    const char* update;
    const char* late;
  };
  // State carries over from row to row, so a row added or removed changes what the later ones must
  // expect. Callbacks go by the place in the order: when b enables a, a's turn in Update has
  // passed, giving "b c d", but LateUpdate is still to come and gives "a b c d". When d disables
  // a, a has already updated and misses only LateUpdate.
  const std::vector<Frame> frames = {
      {nullptr, "a b c d", "a b c d"},
      {nullptr, "a b c d", "a b c d"},
      {[&] { b->SetEnabled(false); }, "a c d", "a c d"},
      {toggle, "a c d", "a c d"},
      {nullptr, "a c d", "a c d"},
      // Switched on by an earlier one: runs in the same frame.
      {[&] { a->onUpdate = [&] { b->SetEnabled(true); }; }, "a b c d", "a b c d"},
      {nullptr, "a b c d", "a b c d"},
      {[&] { parent->SetActive(false); }, "a b d", "a b d"},
      {toggle, "a b d", "a b d"},
      {nullptr, "a b d", "a b d"},
      // Switched on by a later one: its Update waits for the next frame, its LateUpdate does not.
      {[&] { d->onUpdate = [&] { parent->SetActive(true); }; }, "a b d", "a b c d"},
      {nullptr, "a b c d", "a b c d"},
      {[&] { d->onUpdate = [&] { a->SetEnabled(false); }; }, "a b c d", "b c d"},
      {toggle, "b c d", "b c d"},
      {nullptr, "b c d", "b c d"},
      {[&] { b->onUpdate = [&] { a->SetEnabled(true); }; }, "b c d", "a b c d"},
      {nullptr, "a b c d", "a b c d"},
      {[&] { c->gameObject()->SetActive(false); }, "a b d", "a b d"},
      {toggle, "a b d", "a b d"},
      {[&] { c->gameObject()->SetActive(true); }, "a b c d", "a b c d"},
      {[&] { b->SetEnabled(false); }, "a c d", "a c d"},
      {toggle, "a c d", "a c d"},
      {[&] { b->SetEnabled(true); }, "a b c d", "a b c d"},
      // Made in a callback: starts and runs from the next frame on.
      {[&] { b->onUpdate = [&] { e = make("e"); }; }, "a b c d", "a b c d"},
      {nullptr, "a b c d e", "a b c d e"},
      {[&] { DestroyImmediate(b); }, "a c d e", "a c d e"},
      {nullptr, "a c d e", "a c d e"},
      {[&] { d->onUpdate = [&] { DestroyImmediate(e->gameObject()); }; }, "a c d", "a c d"},
      {nullptr, "a c d", "a c d"},
  };
  for (size_t i = 0; i < frames.size(); ++i) {
    g_events.clear();
    if (frames[i].before) frames[i].before();
    Step(1);
    EXPECT_EQ(Ran("Update"), frames[i].update) << "frame " << i;
    EXPECT_EQ(Ran("LateUpdate"), frames[i].late) << "frame " << i;
  }
}
