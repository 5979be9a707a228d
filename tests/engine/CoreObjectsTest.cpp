/*
 * Checks the object model: rotations, transform trees, searches by name, tag and type, cloning,
 * templates, component lookup, scene loading, layer names and text assets. Most tests build a
 * small tree, act on it and read the result back at once; those about work put off to the end of a
 * frame step a frame in between. Handles stand in for raw pointers where an object may be
 * destroyed or where a clone must point at its own parts. The small components at the top count
 * callbacks or serve as distinct types to look up.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/core/TransformEpoch.h"
#include "tests/support/Support.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::LogCapture;

namespace {

class Marker : public Behaviour {
 public:
  int value = 0;
  Handle<GameObject> child;       // points inside the template: follows the clone
  Handle<GameObject> outside;     // points outside: stays
  // Handles inside a container must follow the clone as well, one by one.
  std::vector<Handle<Transform>> bones;
  // Cloning copies this count with the rest of the state, so a clone reads its source's count plus
  // one for its own Awake.
  int awakes = 0;
  void Awake() override { ++awakes; }
};

class Other : public Behaviour {};

// Looks itself and a sibling up while it goes away.
class Watcher : public Behaviour {
 public:
  // Static, because the counts are read after the component is gone. The test sets them to zero
  // first.
  static inline int seenSelf = 0, seenOther = 0;
  void OnDestroy() override {
    if (GetComponent<Watcher>() == this) ++seenSelf;
    if (GetComponent<Other>()) ++seenOther;
  }
};

// Each N is a type of its own, which gives the lookup test many component types without writing
// each one out.
template <int N>
class Kind : public Behaviour {};

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

using CoreObjects = EngineTest;

TEST_F(CoreObjects, EulerConventionAndDirections) {
  struct Case {
    Vector3 euler;
    Vector3 forward;
  } cases[] = {
      {{0, 90, 0}, {1, 0, 0}},    // yaw right
      {{0, -90, 0}, {-1, 0, 0}},
      {{90, 0, 0}, {0, -1, 0}},   // pitch down
      {{0, 180, 0}, {0, 0, -1}},
  };
  // Angles are in degrees about x, y and z, and forward is (0, 0, 1). A yaw of 90 turns it to (1,
  // 0, 0).
  for (auto& c : cases) ExpectNear(Quaternion::Euler(c.euler) * Vector3::forward(), c.forward);
  // Z first, then X, then Y.
  Quaternion q = Quaternion::Euler(30, 45, 60);
  // The rightmost factor acts first, so a product written Y, X, Z applies Z, then X, then Y.
  Quaternion manual = Quaternion::AngleAxis(45, Vector3::up()) * Quaternion::AngleAxis(30, Vector3::right()) *
                      Quaternion::AngleAxis(60, Vector3::forward());
  EXPECT_TRUE(q == manual);
  // The trip through a quaternion and back loses some precision, so this allows a hundredth of a
  // degree.
  ExpectNear(q.eulerAngles(), {30, 45, 60}, 1e-2f);
  // Angles come back as positive values: -10 reads as 350.
  ExpectNear(Quaternion::Euler(-10, 0, 0).eulerAngles(), {350, 0, 0}, 1e-2f);
  ExpectNear(Quaternion::LookRotation({1, 0, 0}) * Vector3::forward(), {1, 0, 0});
}

TEST_F(CoreObjects, HierarchyWorldAndLocal) {
  auto* p = GameObject::Create("p");
  auto* c = GameObject::Create("c");
  p->transform()->SetPosition({10, 0, 0});
  p->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  p->transform()->SetLocalScale({2, 2, 2});
  c->transform()->SetParent(p->transform(), false);
  c->transform()->SetLocalPosition({0, 0, 1});
  // The local (0, 0, 1) is scaled by 2 to (0, 0, 2), turned by the 90 degree yaw to (2, 0, 0) and
  // moved by the parent's (10, 0, 0), giving (12, 0, 0).
  ExpectNear(c->transform()->position(), {12, 0, 0});
  ExpectNear(c->transform()->forward(), {1, 0, 0});
  // Keep the world pose when reparenting to the root.
  c->transform()->SetParent(nullptr, true);
  ExpectNear(c->transform()->position(), {12, 0, 0});
  // Without a parent, the local scale has to take over the factor 2 that the parent supplied.
  ExpectNear(c->transform()->localScale(), {2, 2, 2});
  // And back under, again keeping it.
  c->transform()->SetParent(p->transform(), true);
  ExpectNear(c->transform()->localPosition(), {0, 0, 1});
  c->transform()->SetPosition({10, 5, 0});
  // The child is 5 above its parent; the yaw leaves y alone and the scale of 2 halves it to 2.5.
  ExpectNear(c->transform()->localPosition(), {0, 2.5f, 0});
  ExpectNear(p->transform()->InverseTransformPoint(p->transform()->TransformPoint({1, 2, 3})), {1, 2, 3});
}

// Moving the top of a chain (shallow, around the depth where marking changes
// method, and far deeper) moves every level: new stamps, fresh world poses, and
// each watched level listed once.
TEST_F(CoreObjects, MovingTheTopMarksEveryLevelOfAChain) {
  for (int depth : {1, 3, 48, 49, 50, 51, 300}) {
    std::vector<Transform*> chain;
    // A depth of d gives d + 1 links, so even depth 1 has a level below the top.
    for (int i = 0; i <= depth; ++i) {
      auto* go = GameObject::Create("link");
      if (!chain.empty()) go->transform()->SetParent(chain.back(), false);
      go->transform()->SetLocalPosition({0, 1, 0});
      chain.push_back(go->transform());
      // A side branch at every level.
      auto* side = GameObject::Create("side");
      side->transform()->SetParent(go->transform(), false);
      side->transform()->SetLocalPosition({1, 0, 0});
    }
    // Each link sits 1 above its parent, and the first at y = 1, so depth 3 ends at y = 4. Reading
    // the pose here also means that a stale one would show after the move.
    ExpectNear(chain.back()->position(), {0, static_cast<float>(depth + 1), 0});
    std::vector<uint64_t> before;
    for (Transform* t : chain) before.push_back(t->changeStamp());
    const uint64_t sideBefore = chain.back()->GetChild(0)->changeStamp();
    // Building the chain moved transforms too; the list must hold only what the move below adds.
    MovedTransforms().clear();
    // Only the chain is watched. The side branches move as well but must not be listed, which is
    // why the list has to be exactly as long as the chain.
    for (Transform* t : chain) WatchMove(t);
    // Cleared on every level, so that true afterwards can only come from the move.
    for (Transform* t : chain) t->hasChanged = false;
    chain[0]->SetPosition({5, 0, 0});
    for (size_t i = 0; i < chain.size(); ++i) {
      EXPECT_GT(chain[i]->changeStamp(), before[i]) << depth << " level " << i;
      EXPECT_TRUE(chain[i]->hasChanged) << depth << " level " << i;
      EXPECT_EQ(std::count(MovedTransforms().begin(), MovedTransforms().end(), chain[i]), 1)
          << depth << " level " << i;
    }
    EXPECT_EQ(MovedTransforms().size(), chain.size()) << depth;
    // The top went from y = 1 to y = 0, so the bottom is now at depth, not depth + 1. The side
    // branch adds 1 on x, giving 6.
    ExpectNear(chain.back()->position(), {5, static_cast<float>(depth), 0});
    EXPECT_GT(chain.back()->GetChild(0)->changeStamp(), sideBefore) << depth;
    ExpectNear(chain.back()->GetChild(0)->position(), {6, static_cast<float>(depth), 0});
    MovedTransforms().clear();
    // Takes the whole chain and its side branches along, so the next depth starts afresh.
    DestroyImmediate(chain[0]->gameObject());
  }
}

// The moved list is filled last child first, each transform before its own
// children, however deep the tree; each move adds one to every stamp below.
TEST_F(CoreObjects, MovedTransformsAreListedInTheSameOrderAtAnyDepth) {
  for (int depth : {2, 40}) {
    // A spine of `depth` links; at the top and at the bottom two leaves and a
    // twig with a leaf of its own.
    auto* root = GameObject::Create("root");
    std::vector<Transform*> spine{root->transform()};
    for (int i = 0; i < depth; ++i) {
      auto* go = GameObject::Create("link");
      go->transform()->SetParent(spine.back(), false);
      spine.push_back(go->transform());
    }
    auto add = [](Transform* parent, const char* name) {
      auto* go = GameObject::Create(name);
      go->transform()->SetParent(parent, false);
      return go->transform();
    };
    struct Fork {
      Transform *a, *twig, *twigLeaf, *b;
    };
    auto fork = [&](Transform* at) {
      // Children are added in the order a, twig, b; the expected list below depends on it.
      Fork f{add(at, "a"), nullptr, nullptr, nullptr};
      f.twig = add(at, "twig");
      f.twigLeaf = add(f.twig, "twigLeaf");
      f.b = add(at, "b");
      return f;
    };
    // The top fork comes after the spine's first link among the root's children.
    const Fork top = fork(root->transform());
    const Fork low = fork(spine.back());
    std::vector<Transform*> all;
    std::vector<Transform*> stack{root->transform()};
    // Collects every transform of the tree without recursion. This only pairs each one with its
    // earlier stamp; the expected order is written out separately from the forks.
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      all.push_back(t);
      for (Transform* c : t->children()) stack.push_back(c);
    }
    std::vector<uint64_t> before;
    for (Transform* t : all) before.push_back(t->changeStamp());
    MovedTransforms().clear();
    for (Transform* t : all) WatchMove(t);
    root->transform()->SetPosition({1, 2, 3});
    // The root's children are the first link, a, twig, b. Taken from the last, that gives b, twig
    // with its leaf, a, and then the spine down to its end, where the lower fork follows the same
    // pattern.
    std::vector<Transform*> want{root->transform(), top.b, top.twig, top.twigLeaf, top.a};
    for (size_t i = 1; i < spine.size(); ++i) want.push_back(spine[i]);
    for (Transform* t : {low.b, low.twig, low.twigLeaf, low.a}) want.push_back(t);
    EXPECT_EQ(MovedTransforms(), want) << depth;
    // Exactly one more, not merely greater: a transform marked twice in a single move would fail
    // here.
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i]->changeStamp(), before[i] + 1) << depth << " " << i;
    // Nothing below the root has an offset of its own, so the deepest leaf lands where the root
    // was put.
    ExpectNear(low.twigLeaf->position(), {1, 2, 3});
    MovedTransforms().clear();
    DestroyImmediate(root);
  }
}

TEST_F(CoreObjects, LookAtRotateAndCycleGuard) {
  auto* a = GameObject::Create("a");
  a->transform()->LookAt(Vector3{0, 0, -5});
  // Seen from the origin, the target lies along -z; the further yaw of 90 turns that to -x.
  ExpectNear(a->transform()->forward(), {0, 0, -1});
  a->transform()->Rotate({0, 90, 0});
  ExpectNear(a->transform()->forward(), {-1, 0, 0});
  auto* b = GameObject::Create("b");
  b->transform()->SetParent(a->transform());
  LogCapture log;
  // a is already the parent of b, so this would close a loop. The call is refused with a log line
  // and a stays at the root.
  a->transform()->SetParent(b->transform());
  EXPECT_EQ(a->transform()->parent(), nullptr);
  EXPECT_TRUE(log.Contains("descendant"));
}

TEST_F(CoreObjects, FindByNamePathTagAndChildren) {
  auto* root = GameObject::Create("Root");
  auto* mid = GameObject::Create("Fukidashi");
  auto* leaf = GameObject::Create("ChatText");
  mid->transform()->SetParent(root->transform());
  leaf->transform()->SetParent(mid->transform());
  leaf->SetTag("Player");
  leaf->AddComponent<Marker>();
  EXPECT_EQ(root->transform()->Find("Fukidashi/ChatText"), leaf->transform());
  EXPECT_EQ(root->transform()->Find("ChatText"), nullptr);  // direct children only
  EXPECT_EQ(root->transform()->FindDeep("ChatText"), leaf->transform());
  EXPECT_EQ(GameObject::Find("ChatText"), leaf);
  EXPECT_EQ(GameObject::Find("Root/Fukidashi/ChatText"), leaf);
  EXPECT_EQ(GameObject::FindWithTag("Player"), leaf);
  EXPECT_NE(root->GetComponentInChildren<Marker>(), nullptr);
  // The search upwards begins at the object itself.
  EXPECT_EQ(leaf->GetComponentInParent<Marker>(), leaf->GetComponent<Marker>());
  // Switching off the middle object hides the leaf from searches although the leaf's own flag is
  // still on. Passing true includes inactive objects.
  mid->SetActive(false);
  EXPECT_EQ(GameObject::Find("ChatText"), nullptr);  // only active objects
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<Marker>(true), nullptr);
  EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
  EXPECT_NE(FindObjectOfType<Marker>(true), nullptr);
  EXPECT_EQ(root->transform()->Find("Fukidashi/ChatText"), leaf->transform());  // paths see inactive ones
}

TEST_F(CoreObjects, InstantiateClonesStateRemapsInnerHandlesAndIsIndependent) {
  auto* outsider = GameObject::Create("outsider");
  auto* src = GameObject::Create("Body");
  auto* bone = GameObject::Create("root");
  bone->transform()->SetParent(src->transform());
  bone->transform()->SetLocalPosition({0, 1, 0});
  src->SetTag("Enemy");
  src->SetLayer(9);
  auto* m = src->AddComponent<Marker>();
  m->value = 42;
  // child and bones point into the tree being cloned and must be redirected to the copies; outside
  // points beyond it and must stay the same.
  m->child = bone;
  m->outside = outsider;
  m->bones = {bone->transform()};
  bone->AddComponent<Other>()->SetEnabled(false);

  GameObject* clone = Instantiate(src);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->name, "Body(Clone)");
  EXPECT_EQ(clone->tag(), "Enemy");
  EXPECT_EQ(clone->layer(), 9);
  auto* cm = clone->GetComponent<Marker>();
  ASSERT_NE(cm, nullptr);
  EXPECT_EQ(cm->value, 42);
  // The source woke once, so the clone starts with a copied 1 and its own Awake makes it 2.
  EXPECT_EQ(cm->awakes, m->awakes + 1);  // copied state, then its own Awake
  Transform* cbone = clone->transform()->Find("root");
  ASSERT_NE(cbone, nullptr);
  // Only the top object gets the "(Clone)" suffix; those below keep their names, so path lookups
  // work in the clone too.
  EXPECT_EQ(cbone->gameObject()->name, "root");
  EXPECT_EQ(cm->child.get(), cbone->gameObject());
  EXPECT_EQ(cm->outside.get(), outsider);
  ASSERT_EQ(cm->bones.size(), 1u);
  EXPECT_EQ(cm->bones[0].get(), cbone);
  EXPECT_FALSE(cbone->GetComponent<Other>()->enabled());
  ExpectNear(cbone->localPosition(), {0, 1, 0});

  // Changes the clone in two places and then checks that the source kept its values.
  cm->value = 7;
  cbone->SetLocalPosition({5, 5, 5});
  EXPECT_EQ(m->value, 42);
  ExpectNear(bone->transform()->localPosition(), {0, 1, 0});

  GameObject* placed = Instantiate(src, Vector3{1, 2, 3}, Quaternion::Euler(0, 90, 0));
  ExpectNear(placed->transform()->position(), {1, 2, 3});
  // Cloning through a component returns the copy's component, not the source's.
  Marker* justComponent = Instantiate(m);
  ASSERT_NE(justComponent, nullptr);
  EXPECT_NE(justComponent, m);
  EXPECT_EQ(justComponent->value, 42);
}

TEST_F(CoreObjects, TemplatesNeverWakeAndCloneWakes) {
  // The function given here builds the template on loading; the result is kept and handed out
  // again by the second Load.
  Resources::Register("Test/Thing", [] {
    auto* go = GameObject::Create("Thing");
    go->AddComponent<Marker>()->value = 3;
    return go;
  });
  GameObject* t = Resources::Load("Test/Thing");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->isTemplate());
  // AddComponent inside the builder did not run Awake, as the object is a template.
  EXPECT_EQ(t->GetComponent<Marker>()->awakes, 0);
  EXPECT_EQ(Resources::Load("Test/Thing"), t);  // built once
  EXPECT_EQ(GameObject::Find("Thing"), nullptr);  // not in the scene
  GameObject* c = Instantiate(t);
  EXPECT_FALSE(c->isTemplate());
  // The template's count is 0, so the clone shows just its own Awake.
  EXPECT_EQ(c->GetComponent<Marker>()->awakes, 1);
  EXPECT_EQ(c->GetComponent<Marker>()->value, 3);
  LogCapture log;
  EXPECT_EQ(Resources::Load("Test/Missing"), nullptr);
  EXPECT_TRUE(log.Contains("Test/Missing"));
  // Destroying a template is refused with a log line, and t stays usable for the checks below.
  Destroy(t);
  EXPECT_TRUE(log.Contains("template"));
  // Not even at once: a template that lost a component would hand out clones without it.
  DestroyImmediate(t->GetComponent<Marker>());
  EXPECT_TRUE(log.Contains("template's component"));
  ASSERT_NE(t->GetComponent<Marker>(), nullptr);
  EXPECT_NE(Instantiate(t)->GetComponent<Marker>(), nullptr);
}

TEST_F(CoreObjects, GetComponentFollowsAddsAndDestroys) {
  GameObject* go = GameObject::Create("looked-up");
  // A miss, then the component arrives.
  EXPECT_EQ(go->GetComponent<Marker>(), nullptr);
  // The lookup just before found nothing; that answer must not outlast the arrival of the
  // component.
  auto* m = go->AddComponent<Marker>();
  EXPECT_EQ(go->GetComponent<Marker>(), m);
  // Several components will match the base class later on; the one added first wins.
  EXPECT_EQ(go->GetComponent<Behaviour>(), m);  // first match by base class
  // More kinds than it keeps in mind: every answer stays right.
  auto* k0 = go->AddComponent<Kind<0>>();
  auto* k1 = go->AddComponent<Kind<1>>();
  auto* k2 = go->AddComponent<Kind<2>>();
  auto* k3 = go->AddComponent<Kind<3>>();
  auto* k4 = go->AddComponent<Kind<4>>();
  // Ten types are asked for in turn, three of them absent, and the rounds repeat so that each
  // answer is asked for again after all the others.
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(go->GetComponent<Kind<0>>(), k0);
    EXPECT_EQ(go->GetComponent<Kind<1>>(), k1);
    EXPECT_EQ(go->GetComponent<Kind<2>>(), k2);
    EXPECT_EQ(go->GetComponent<Kind<3>>(), k3);
    EXPECT_EQ(go->GetComponent<Kind<4>>(), k4);
    EXPECT_EQ(go->GetComponent<Kind<5>>(), nullptr);
    EXPECT_EQ(go->GetComponent<Kind<6>>(), nullptr);
    EXPECT_EQ(go->GetComponent<Marker>(), m);
    EXPECT_EQ(go->GetComponent<Other>(), nullptr);
    EXPECT_EQ(go->GetComponent<Transform>(), go->transform());
  }
  // Destroyed at once: gone, and the next match by base class is found.
  DestroyImmediate(m);
  EXPECT_EQ(go->GetComponent<Marker>(), nullptr);
  // With the Marker gone, k0 is the earliest added component that matches.
  EXPECT_EQ(go->GetComponent<Behaviour>(), k0);
  // Destroyed at the end of the frame: still there until then.
  Destroy(k0);
  // Destroy waits for the end of the frame, so lookups keep finding k0 until the step.
  EXPECT_EQ(go->GetComponent<Kind<0>>(), k0);
  Step();
  EXPECT_EQ(go->GetComponent<Kind<0>>(), nullptr);
  EXPECT_EQ(go->GetComponent<Behaviour>(), k1);
  // A clone answers with its own components.
  GameObject* copy = Instantiate(go);
  EXPECT_NE(copy->GetComponent<Kind<1>>(), nullptr);
  // The copy must not answer with a component remembered from its source.
  EXPECT_NE(copy->GetComponent<Kind<1>>(), k1);
  EXPECT_EQ(copy->GetComponent<Kind<1>>()->gameObject(), copy);
  // Components look each other up while their object goes.
  Watcher::seenSelf = Watcher::seenOther = 0;
  go->AddComponent<Watcher>();
  // Looked up while absent, then added, so that the Watcher's lookup would notice an outdated
  // miss.
  EXPECT_EQ(go->GetComponent<Other>(), nullptr);
  go->AddComponent<Other>();
  Destroy(go);
  Step();
  // One each: the copy was made before the Watcher was added, so only this object has one. Both
  // lookups must still succeed inside OnDestroy.
  EXPECT_EQ(Watcher::seenSelf, 1);
  EXPECT_EQ(Watcher::seenOther, 1);
}

TEST_F(CoreObjects, DontDestroyOnLoadSurvivesSceneLoad) {
  SceneManager::Register("A", [] { GameObject::Create("fromA"); });
  SceneManager::Register("B", [] { GameObject::Create("fromB"); });
  SceneManager::LoadSceneNow("A");
  auto* keep = GameObject::Create("keep");
  DontDestroyOnLoad(keep);
  auto* child = GameObject::Create("keepChild");
  // The child is not marked itself; it survives because its parent does.
  child->transform()->SetParent(keep->transform());
  Handle<GameObject> hk(keep), hc(child);
  // Kept as a handle because the object goes with its scene, and the handle must then read null.
  Handle<GameObject> ha(GameObject::Find("fromA"));
  ASSERT_TRUE(ha);
  SceneManager::LoadScene("B");
  EXPECT_EQ(SceneManager::GetActiveScene().name, "A");  // at the end of the frame
  Step(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "B");
  EXPECT_FALSE(ha);
  EXPECT_TRUE(hk);
  EXPECT_TRUE(hc);
  EXPECT_NE(GameObject::Find("fromB"), nullptr);
}

TEST_F(CoreObjects, AsyncLoadReportsProgressAndHoldsActivation) {
  SceneManager::Register("Start", [] {});
  SceneManager::Register("Town", [] { GameObject::Create("town"); });
  SceneManager::LoadSceneNow("Start");
  auto op = SceneManager::LoadSceneAsync("Town");
  op->allowSceneActivation = false;
  // Starts below any progress value, so the first comparison passes.
  float last = -1;
  for (int i = 0; i < 10; ++i) {
    Step(1);
    EXPECT_GE(op->progress, last);
    last = op->progress;
  }
  // While activation is held, progress stops at 0.9 and the scene's function does not run, however
  // many frames pass.
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(GameObject::Find("town"), nullptr);
  op->allowSceneActivation = true;
  // One frame after the release is enough to finish the load and make the new scene active.
  Step(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Town");
  EXPECT_NE(GameObject::Find("town"), nullptr);
}

TEST_F(CoreObjects, UnknownSceneIsLoggedAndNothingChanges) {
  SceneManager::Register("Here", [] { GameObject::Create("here"); });
  SceneManager::LoadSceneNow("Here");
  LogCapture log;
  SceneManager::LoadScene("Nowhere");
  // A load is carried out at the end of the frame, so the step gives it the chance to take effect
  // before the checks.
  Step(1);
  EXPECT_TRUE(log.Contains("Nowhere"));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Here");
  EXPECT_NE(GameObject::Find("here"), nullptr);
}

TEST_F(CoreObjects, LayersByName) {
  LayerMask::SetLayerName(8, "Player");
  LayerMask::SetLayerName(9, "Ragdoll");
  EXPECT_EQ(LayerMask::NameToLayer("Ragdoll"), 9);
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  // One bit for each layer: 256 for layer 8 plus 512 for layer 9 makes 768.
  EXPECT_EQ(LayerMask::GetMask({"Player", "Ragdoll"}), (1 << 8) | (1 << 9));
  EXPECT_EQ(LayerMask::LayerToName(0), "Default");
  // The names are not tied to this test's objects, so they are put back for the tests that follow.
  LayerMask::ResetNames();
}

TEST_F(CoreObjects, TextAssetsStayInsideTheDataFolder) {
  LogCapture log;
  EXPECT_FALSE(Resources::LoadText("../CMakeLists").has_value());
  // A missing file yields an empty optional and a log line with its name.
  EXPECT_FALSE(Resources::LoadText("Text/DoesNotExist").has_value());
  EXPECT_TRUE(log.Contains("DoesNotExist"));
  // A rooted path would replace the data folder rather than go below it.
  const std::filesystem::path outside =
      std::filesystem::temp_directory_path() / ("quillmere-outside-" + std::to_string(::getpid()));
  // The file really exists, so an empty result below comes from the path being refused and not
  // from a missing file. The process id in its name keeps test processes running side by side
  // apart.
  std::ofstream(outside.string() + ".txt") << "not game data";
  EXPECT_FALSE(Resources::LoadText(outside.string()).has_value());
  std::filesystem::remove(outside.string() + ".txt");
}
