/*
 * Turns bare markers and volumes of the built town into playable props by hanging components,
 * primitive shapes and colliders on them. BuildTownLessons indexes the objects under "Town" by
 * name once, then runs one build step per activity against that index. A step whose main marker is
 * absent leaves its prop out without logging. The managers get their targets here through their
 * public fields, and many of those targets start inactive. The last two steps look up bodies in
 * the "StudentManager" object, so the town's people have to be built before this runs.
 */
#include "content/TownLessons.h"

#include <map>
#include <string>
#include <vector>

#include "content/TownScene.h"
#include "content/Widgets.h"
#include "core/SystemManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "packages/controller/Health.h"
#include "characters/CharacterStatus.h"
#include "people/ChatEvent.h"
#include "people/SchoolItagakiManager.h"
#include "people/StudentManager.h"
#include "places/AnkouAI.h"
#include "places/BombEnterTrigger.h"
#include "places/JetAoiTrophyTrigger.h"
#include "places/KateikaManager.h"
#include "places/OodamaManager.h"
#include "places/SegwaySentakuStart.h"
#include "places/SyogaibutuBomb.h"
#include "places/SyogaibutuManager.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr float kAnkouHealth = 30;
// Mei Okamoto of class 2-2, shown at every student count, offers the course.
constexpr size_t kCourseOfferIndex = 5;
// Aoi Inoue, who awards the "Jet run with Aoi" trophy.
constexpr int kJetAoiNumber = 10;
constexpr float kAnkouSense = 1.8f;
// The board walk's frame: stops left of the board read x < -10, right of it x > -5.
constexpr float kWalkFrameScale = 0.25f;
// With the scale of 0.25, a stop's local x is (world x - board x - 1.8) / 0.25. So x = -10 lies
// 0.7 left of the board's centre and x = -5 lies 0.55 right of it. Changing the scale or this
// offset moves both limits.
const Vector3 kWalkFrameOffset{1.8f, 0, 0};

// Lives for one build. It keeps a reference to the layout and raw pointers to the town's objects,
// so neither may go away while a step runs.
class Lessons {
 public:
  explicit Lessons(const TownLayout& layout) : layout_(layout) {
    // Without a "Town" object the index stays empty and each Find gives null. For a repeated name,
    // emplace keeps the first object met.
    if (GameObject* town = GameObject::Find("Town"))
      for (Transform* t : town->GetComponentsInChildren<Transform>(true)) byName_.emplace(t->gameObject()->name, t->gameObject());
  }

  GameObject* Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
  }
  // The markers of one point array, by index, up to the first missing one.
  std::vector<GameObject*> Array(const std::string& array) const {
    std::vector<GameObject*> byIndex;
    for (const TownLayout::Point& p : layout_.points) {
      if (p.array != array || p.index < 0) continue;
      // Points may come in any order, so the list grows to fit each index and the slots between
      // stay null. When two points share an index, the later one replaces the earlier.
      if (byIndex.size() <= static_cast<size_t>(p.index)) byIndex.resize(static_cast<size_t>(p.index) + 1, nullptr);
      byIndex[static_cast<size_t>(p.index)] = Find(p.name);
    }
    std::vector<GameObject*> out;
    // A null slot ends the result: with markers at 0, 1 and 3 the caller gets 0 and 1. Positions
    // in the result therefore always equal the layout's indices.
    for (GameObject* go : byIndex) {
      if (!go) break;
      out.push_back(go);
    }
    return out;
  }
  // The volumes whose names start with `prefix`, in layout order.
  std::vector<GameObject*> Volumes(const std::string& prefix) const {
    std::vector<GameObject*> out;
    // rfind with position 0 tests only the start of the name. A volume that has no object in the
    // town is skipped, so a result's position need not match the number in its name.
    for (const TownLayout::Volume& v : layout_.volumes)
      if (v.name.rfind(prefix, 0) == 0)
        if (GameObject* go = Find(v.name)) out.push_back(go);
    return out;
  }
  // Gives the layout's own record, for data the scene object does not carry here, such as num and
  // size. The pointer reaches into the layout and is null for an unknown name.
  const TownLayout::Volume* Volume(const std::string& name) const {
    for (const TownLayout::Volume& v : layout_.volumes)
      if (v.name == name) return &v;
    return nullptr;
  }

  void HomeEconomics();
  void Blackboard();
  void Course();
  void BallGame(game::SystemManager* sm);
  static void CourseOffer();
  static void JetAoi();

 private:
  const TownLayout& layout_;
  std::map<std::string, GameObject*> byName_;
};

GameObject* Child(GameObject* parent, const std::string& name) {
  GameObject* go = GameObject::Create(name);
  // Passing false keeps the local values, so a new child sits exactly at its parent's origin and
  // follows its rotation and scale.
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

// Adds just the visible shape. Colliders are added or adjusted separately by each step, so the two
// sizes have to be kept in agreement by hand.
void Paint(GameObject* go, engine::PrimitiveType shape, const Vector3& size, const Color& color) {
  auto* r = go->AddComponent<engine::MeshRenderer>();
  r->SetPrimitive(shape, size);
  r->material()->SetColor(color);
}

void Lessons::HomeEconomics() {
  // The room's manager sits on this volume, so without it no plates, fish or cutlery are made.
  GameObject* volume = Find("KateikaEatVolume");
  if (!volume) return;
  auto* room = volume->AddComponent<game::KateikaManager>();
  if (auto* box = volume->GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
  int i = 0;
  for (GameObject* plate : Array("Ankous")) {
    Paint(Child(plate, "Plate"), engine::PrimitiveType::Cylinder, {0.5f, 0.02f, 0.5f}, Color::FromRGB255(245, 245, 240));
    GameObject* fish = Child(plate, "AnkouFish_" + std::to_string(i++));
    fish->SetTag("Enemy");
    fish->transform()->SetLocalPosition({0, 0.12f, 0});
    Paint(fish, engine::PrimitiveType::Sphere, {0.35f, 0.22f, 0.45f}, Color::FromRGB255(90, 80, 70));
    auto* rb = fish->AddComponent<engine::Rigidbody>();
    rb->SetMass(2);
    // Kinematic and with all constraints frozen, the fish rests on its plate and is not moved by
    // gravity or pushes.
    rb->SetIsKinematic(true);
    rb->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    fish->AddComponent<engine::BoxCollider>()->SetSize({0.35f, 0.22f, 0.45f});
    // Each fish has three colliders: the solid box of its drawn size, this wide trigger sphere,
    // and a small capsule that starts disabled.
    auto* sense = fish->AddComponent<engine::SphereCollider>();
    sense->SetIsTrigger(true);
    sense->SetRadius(kAnkouSense);
    auto* latched = fish->AddComponent<engine::CapsuleCollider>();
    latched->SetRadius(0.15f);
    latched->SetEnabled(false);
    fish->AddComponent<packages::controller::Health>()->m_MaxHealth = kAnkouHealth;
    fish->AddComponent<game::AnkouAI>();
    room->Ankous.emplace_back(fish);
  }
  // Counted from the fish really made, so a layout with fewer plates gives a matching goal.
  room->clearMax = static_cast<int>(room->Ankous.size());
  // Here the markers themselves become the cutlery, while a plate and its fish are new children of
  // their marker.
  auto cutlery = [&](const char* array, std::vector<engine::Handle<GameObject>>& set, const Vector3& size) {
    for (GameObject* at : Array(array)) {
      Paint(at, engine::PrimitiveType::Box, size, Color::FromRGB255(200, 200, 205));
      set.emplace_back(at);
    }
  };
  cutlery("KnifeFork", room->KnifeFork, {0.12f, 0.01f, 0.2f});
  cutlery("Hashi", room->Hashi, {0.02f, 0.01f, 0.22f});
  cutlery("Spoon", room->Spoon, {0.04f, 0.01f, 0.16f});
}

void Lessons::Blackboard() {
  const std::vector<GameObject*> anchors = Array("ItagakiPos");
  GameObject* board = Find("Blackboard2_2");
  // Array stops at the first gap, so a single missing anchor makes the count wrong and the whole
  // board is left out. This test also keeps the indexing of ItagakiPos below within its kAnchors
  // slots.
  if (!board || anchors.size() != game::SchoolItagakiManager::kAnchors) return;
  // Kept out of the room so the board can be wiped while nobody looks.
  GameObject* go = GameObject::Create("SchoolItagakiManager");
  auto* boards = go->AddComponent<game::SchoolItagakiManager>();
  for (size_t i = 0; i < anchors.size(); ++i) {
    // Passing true keeps the world position, so the anchors stay at the board while their parent
    // changes.
    anchors[i]->transform()->SetParent(go->transform(), true);
    boards->ItagakiPos[i] = anchors[i]->transform();
  }
  // Each stop's writing: group -> set (put at the stop's anchor) -> line -> chalk.
  for (auto [subject, group] : {std::pair{"Sugaku", &boards->Itagaki_Sugaku}, std::pair{"Eigo", &boards->Itagaki_Eigo},
                                std::pair{"Kokugo", &boards->Itagaki_Kokugo}}) {
    GameObject* g = Child(go, std::string("Itagaki_") + subject);
    *group = g;
    // Sets are numbered from 0 and the first missing number ends the subject, so a gap hides the
    // chalk after it.
    for (int k = 0;; ++k) {
      GameObject* chalk = Find(std::string("Itagaki_") + subject + "_" + std::to_string(k));
      if (!chalk) break;
      GameObject* set = Child(g, "Set_" + std::to_string(k));
      GameObject* line = Child(set, "Line");
      // Odd lines hang 0.15 lower than even ones: k = 0 gives 0, k = 1 gives -0.15, k = 2 gives 0
      // again.
      line->transform()->SetLocalPosition({0, -0.15f * static_cast<float>(k % 2), 0});
      chalk->transform()->SetParent(line->transform(), false);
      // The chalk gives up its marker's own place and takes that of its line, so moving the set
      // moves the writing with it.
      chalk->transform()->SetLocalPositionAndRotation(Vector3::zero(), engine::Quaternion::identity());
      Paint(chalk, engine::PrimitiveType::Box, {1.6f, 0.08f, 0.01f}, Color::FromRGB255(250, 250, 245));
      chalk->SetActive(false);
    }
  }
  GameObject* left = Find("ItagakiWalk_L");
  GameObject* frame = Child(go, "ItagakiWalk");
  const Vector3 at = board->transform()->position() + kWalkFrameOffset;
  // Taking the height from the left stop gives that stop a local y of 0. Without the stop, the
  // board's height is used.
  frame->transform()->SetPosition({at.x, left ? left->transform()->position().y : at.y, at.z});
  // The scale has to be set before the stops are attached below: they keep their world position,
  // and their local x is worked out from the frame as it is then.
  frame->transform()->SetLocalScale(Vector3::one() * kWalkFrameScale);
  for (const char* stop : {"ItagakiWalk_L", "ItagakiWalk_R"})
    if (GameObject* s = Find(stop)) s->transform()->SetParent(frame->transform(), true);
}

void Lessons::Course() {
  GameObject* go = GameObject::Create("SyogaibutuManager");
  auto* course = go->AddComponent<game::SyogaibutuManager>();
  if (GameObject* start = Find("SegwayStartTrigger")) {
    start->AddComponent<game::SegwayStartTrigger>();
    course->StartTrigger = start;
  }
  for (GameObject* p : Array("StartPoint")) course->StartPoint.emplace_back(p);
  for (GameObject* b : Volumes("SegwayBaria_")) {
    // The volume must carry a BoxCollider. Its size is also used for the drawn box, so what is
    // seen and what blocks agree.
    auto* box = b->GetComponent<engine::BoxCollider>();
    box->SetIsTrigger(false);
    Paint(b, engine::PrimitiveType::Box, box->size(), Color::FromRGB255(230, 120, 40));
    b->SetActive(false);
    course->Baria.emplace_back(b);
  }
  for (GameObject* m : Volumes("SegwayJirai_")) {
    m->GetComponent<engine::BoxCollider>()->SetIsTrigger(false);
    Paint(m, engine::PrimitiveType::Cylinder, {1, 0.1f, 1}, Color::FromRGB255(60, 60, 60));
    // Set off by the players and what they ride, not by townspeople walking the ground.
    m->AddComponent<game::BombEnterTrigger>()->m_AttackLayer = (1 << TownLayers::Player) | (1 << TownLayers::Vehicle);
    // Barriers, mines, check points and the bomb are handed to the manager switched off. An object
    // left active here would stand in the town from the start.
    m->SetActive(false);
    course->Jirai.emplace_back(m);
  }
  for (GameObject* c : Volumes("SegwayCheck_")) {
    c->AddComponent<game::SyogaibutuCheckPoint>();
    Paint(c, engine::PrimitiveType::Cylinder, {1.2f, 3, 1.2f}, Color{0.3f, 0.9f, 0.4f, 0.5f});
    c->SetActive(false);
    course->CheckPoint.emplace_back(c);
  }
  for (GameObject* p : Array("BombPoint")) course->BombPoint.emplace_back(p->transform());
  if (GameObject* at = Find("SegwayBomb")) {
    GameObject* bomb = Child(at, "Bomb");
    Paint(bomb, engine::PrimitiveType::Sphere, {0.4f, 0.4f, 0.4f}, Color::FromRGB255(30, 30, 30));
    // Radius 0.2 is half of the drawn 0.4. The giant ball below keeps the same relation with 2.5
    // and 5.
    bomb->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
    bomb->AddComponent<engine::Rigidbody>()->SetMass(1);
    bomb->AddComponent<game::SyogaibutuBomb>();
    bomb->SetActive(false);
    course->Bomb = bomb;
  }
}

void Lessons::BallGame(game::SystemManager* sm) {
  GameObject* go = GameObject::Create("OodamaManager");
  auto* ball = go->AddComponent<game::OodamaManager>();
  if (GameObject* start = Find("OodamaStartTrigger")) {
    start->AddComponent<game::OodamaStartTrigger>();
    ball->StartTrigger = start;
  }
  // The same "StartPoint" markers serve the segway course, so moving one shifts the start of both
  // games.
  for (GameObject* p : Array("StartPoint")) ball->StartPoint.emplace_back(p);
  for (const char* name : {"OodamaGoal_A", "OodamaGoal_B"})
    if (GameObject* g = Find(name)) {
      const TownLayout::Volume* v = Volume(name);
      // The layout's num picks the goal's side by a plain cast, so it must be a value of GoalAB.
      // With no volume record it falls back to 0.
      g->AddComponent<game::SoccerGoalTrigger>()->goal = static_cast<game::SoccerGoalTrigger::GoalAB>(v ? v->num : 0);
      Paint(g, engine::PrimitiveType::Box, v ? v->size : Vector3::one(), Color{1, 1, 1, 0.25f});
    }
  if (GameObject* at = Find("OodamaBall")) {
    GameObject* b = Child(at, "Oodama");
    Paint(b, engine::PrimitiveType::Sphere, {5, 5, 5}, Color::FromRGB255(220, 60, 60));
    b->AddComponent<engine::SphereCollider>()->SetRadius(2.5f);
    b->AddComponent<engine::Rigidbody>()->SetMass(40);
  }
  // The ball game works without a system manager in this build step; just the score display is
  // left out.
  if (!sm) return;
  GameObject* canvas = widgets::Canvas("CanvasScore", 2);
  GameObject* panel = widgets::Panel(canvas, "ScorePanel", {0.5f, 1}, {200, 60}, {0, -60}, Color{0, 0, 0, 0.45f});
  // The manager is given the panel, not the canvas, and it is the panel that starts hidden. The
  // canvas itself stays active.
  sm->m_CanvasScore = panel;
  sm->m_CanvasScoreText = widgets::Label(panel, "ScoreText", {0.5f, 0.5f}, {200, 60}, {0, 0}, "0 - 0", 30);
  panel->SetActive(false);
}

// The roster, before its first frame has published it.
game::StudentManager* Roster() {
  // Found by the name BuildTownPeople gives the object. The result is null when the people have
  // not been built.
  GameObject* go = GameObject::Find("StudentManager");
  return go ? go->GetComponent<game::StudentManager>() : nullptr;
}

// The course offer sits on the talk menu's extra command of the classmate.
void Lessons::CourseOffer() {
  game::StudentManager* roster = Roster();
  game::StudentManager::Bodies* cls = roster ? roster->GetStudentsObj(2, 2) : nullptr;
  // The size test comes before the indexing, and an empty slot gives null. Either way the offer is
  // quietly dropped.
  GameObject* body = cls && cls->size() > kCourseOfferIndex ? (*cls)[kCourseOfferIndex].get() : nullptr;
  auto* chat = body ? body->GetComponent<game::ChatEvent>() : nullptr;
  if (!chat) return;
  auto* offer = body->AddComponent<game::SegwaySentakuStart>();
  chat->TalkOther = "セグウェイコース";
  chat->str_SentakuTitie = "セグウェイの障害物コース、一緒にやらない？";
  chat->str_Sentaku = {"OK", "やめとく"};
  // The callback may outlive the component, so it holds a handle and looks it up at each answer.
  // Once the component is gone, an answer does nothing.
  engine::Handle<game::SegwaySentakuStart> h(offer);
  chat->m_EventSentaku = [h](int answer) {
    if (auto* o = h.get()) o->EventSentakuSet(answer);
  };
}

void Lessons::JetAoi() {
  game::StudentManager* roster = Roster();
  if (!roster) return;
  // Goes by the status ID rather than by slot, skips empty slots, and stops at the first match so
  // that one body at most gets the trigger.
  for (int c : {11, 12, 21, 22, 31, 32})
    for (const auto& b : *roster->GetClassBodies(c))
      if (GameObject* body = b.get())
        if (auto* st = body->GetComponent<game::CharacterStatus>(); st && st->ID == kJetAoiNumber) {
          body->AddComponent<game::JetAoiTrophyTrigger>();
          return;
        }
}

}  // namespace

void BuildTownLessons(const TownLayout& layout, game::SystemManager* sm) {
  Lessons lessons(layout);
  lessons.HomeEconomics();
  lessons.Blackboard();
  lessons.Course();
  lessons.BallGame(sm);
  lessons.CourseOffer();
  lessons.JetAoi();
}

}  // namespace content
