/*
 * Reads the town's breakable pieces and gang posts from JSON and turns them into scene objects
 * wired to the managers that use them. Parse walks the document with a Fields reader per object,
 * collecting error texts and dropping faulty entries, so a layout with errors can still be partly
 * usable. BuildTownBreakEvents loads that layout, logs the errors and builds from what is left.
 * What happens on breaking is left to HouseBreak and BuildingBreakManager, which receive the
 * bodies, posts and debris. The "Town" object has to exist before the build, because the gate
 * leaves are looked up in it by name.
 */
#include "content/TownBreakEvents.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "content/TownFightKit.h"
#include "content/TownScene.h"
#include "core/SystemManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/JsonDepth.h"
#include "people/ChatEvent.h"
#include "places/BeachBBQManager.h"
#include "places/BuildingBreakManager.h"
#include "places/HouseBreak.h"
#include "places/KoumonGateManager.h"
#include "places/RidingClubManager.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using nlohmann::json;

namespace {

// One object of the file: fields are taken by name, and any left at the end is unknown.
class Fields {
 public:
  // The json and the error list are held by reference, so both must outlive the reader. A value
  // that is not an object fails right here, which keeps Take from looking up a key in, say, a
  // number.
  Fields(const json& j, std::string where, std::vector<std::string>& errors) : j_(j), where_(std::move(where)), errors_(errors) {
    if (!j_.is_object()) Fail("not an object");
  }
  bool ok() const { return ok_; }
  // Records just the first failure of a reader; later ones are silent, so one mistake does not set
  // off a chain of follow-up messages. Nothing sets ok_ back to true.
  void Fail(const std::string& why) {
    if (ok_) errors_.push_back(where_ + ": " + why);
    ok_ = false;
  }
  // Notes the key as known even when it is absent, then returns a pointer into the parsed
  // document, valid as long as that document is. The contains check must stay before the lookup,
  // since operator[] on a const json is undefined for a missing key. Null means absent or failed;
  // ok() tells which.
  const json* Take(const char* key, bool required) {
    if (!ok_) return nullptr;
    taken_.insert(key);
    if (!j_.contains(key)) {
      if (required) Fail(std::string("\"") + key + "\" is missing");
      return nullptr;
    }
    return &j_[key];
  }
  std::string Text(const char* key) {
    const json* v = Take(key, true);
    if (!v) return "";
    if (!v->is_string() || v->get<std::string>().empty()) Fail(std::string("\"") + key + "\" must be a non-empty text");
    return ok_ ? v->get<std::string>() : "";
  }
  // An absent flag is a plain false without an error, while 1 or "true" in quotes is refused, not
  // converted.
  bool Flag(const char* key) {
    const json* v = Take(key, false);
    if (!v) return false;
    if (!v->is_boolean()) Fail(std::string("\"") + key + "\" must be true or false");
    return ok_ && v->get<bool>();
  }
  Vector3 Vec(const json& v, const std::string& what) {
    if (!v.is_array() || v.size() != 3) {
      Fail(what + " must be three numbers");
      return {};
    }
    float f[3];
    for (int i = 0; i < 3; ++i) {
      if (!v[i].is_number() || !std::isfinite(v[i].get<double>())) {
        Fail(what + " must be three finite numbers");
        return {};
      }
      f[i] = v[i].get<float>();
    }
    return {f[0], f[1], f[2]};
  }
  // An empty result covers both an absent and a bad value, so a caller who must tell them apart
  // looks at ok().
  std::optional<Vector3> Vec(const char* key, bool required) {
    const json* v = Take(key, required);
    if (!v) return std::nullopt;
    Vector3 out = Vec(*v, std::string("\"") + key + "\"");
    if (!ok_) return std::nullopt;
    return out;
  }
  std::vector<Vector3> Vecs(const char* key) {
    std::vector<Vector3> out;
    const json* v = Take(key, false);
    if (!v) return out;
    if (!v->is_array()) {
      Fail(std::string("\"") + key + "\" must be a list of positions");
      return out;
    }
    // A bad entry still adds a zero vector before the loop stops, so the list means something only
    // while ok() holds. Parse empties the gang's lists for that reason.
    for (size_t i = 0; i < v->size() && ok_; ++i) out.push_back(Vec((*v)[i], std::string("\"") + key + "\"[" + std::to_string(i) + "]"));
    return out;
  }
  const json* List(const char* key) {
    const json* v = Take(key, false);
    if (v && !v->is_array()) {
      Fail(std::string("\"") + key + "\" must be a list");
      return nullptr;
    }
    return v;
  }
  // Call it after the last Take: a valid field not yet taken would be reported as unknown. After a
  // failure it does nothing, because Take stops noting keys then and good fields would look
  // unknown.
  void Finish() {
    if (!ok_) return;
    for (auto it = j_.begin(); it != j_.end(); ++it)
      if (!taken_.count(it.key())) {
        Fail("unknown field \"" + it.key() + "\"");
        return;
      }
  }

 private:
  const json& j_;
  std::string where_;
  std::vector<std::string>& errors_;
  std::set<std::string> taken_;
  bool ok_ = true;
};

int KindOf(const std::string& s) {
  if (s == "worker") return game::BuildingBreakManager::Worker;
  if (s == "member") return game::BuildingBreakManager::Member;
  if (s == "boss") return game::BuildingBreakManager::Boss;
  return -1;
}

GameObject* Child(GameObject* parent, const std::string& name) {
  GameObject* go = GameObject::Create(name);
  if (parent) go->transform()->SetParent(parent->transform(), false);
  return go;
}

void Paint(GameObject* go, const Vector3& size, const Color& color) {
  auto* r = go->AddComponent<engine::MeshRenderer>();
  r->SetPrimitive(engine::PrimitiveType::Box, size);
  r->material()->SetColor(color);
}

// The position is set in world space after parenting, so the post lands on the file's coordinates
// wherever its parent stands.
GameObject* Post(GameObject* parent, const std::string& name, const Vector3& at) {
  GameObject* go = Child(parent, name);
  go->transform()->SetPosition(at);
  return go;
}

// A fighter of the gang or a worker: a town body with fists, a voice and a shout.
GameObject* FighterBody(const std::string& name, const Color& color) {
  GameObject* body = MakeCharacterBody(name, {0, 0, 0}, 0, 0, 0, color, "Enemy");
  AddTownFightKit(body);
  body->AddComponent<game::ChatEvent>();
  return body;
}

}  // namespace

bool BreakLayout::Parse(const std::string& text, const std::string& file, BreakLayout& out,
                        std::vector<std::string>& errors) {
  out = BreakLayout{};
  json root;
  std::string why;
  if (engine::ParseJsonLimited(text, 16, root, why) != engine::JsonParse::Ok) {
    errors.push_back(file + ": not JSON within 16 levels" + (why.empty() ? "" : ": " + why));
    return false;
  }
  // Success is judged by growth of the list, so errors the caller already had in it do not make
  // this parse fail.
  const size_t before = errors.size();
  Fields top(root, file, errors);
  if (const json* pieces = top.List("pieces")) {
    std::set<std::string> names;
    for (size_t i = 0; i < pieces->size(); ++i) {
      Fields f((*pieces)[i], file + ": pieces[" + std::to_string(i) + "]", errors);
      Piece p;
      p.name = f.Text("name");
      // The name is claimed before the other fields are checked. A piece dropped later for a bad
      // size still holds its name, and a second piece with that name is refused too.
      if (f.ok() && !names.insert(p.name).second) f.Fail("the name \"" + p.name + "\" is used twice");
      p.center = f.Vec("center", true).value_or(Vector3{});
      p.size = f.Vec("size", true).value_or(Vector3{1, 1, 1});
      if (f.ok() && (p.size.x <= 0 || p.size.y <= 0 || p.size.z <= 0)) f.Fail("\"size\" must be positive");
      // Parts are on the 0 to 255 scale and lose their fraction: 127.9 becomes 127. Without the
      // field the piece keeps its default gray.
      if (auto c = f.Vec("color", false)) p.color = Color::FromRGB255(int(c->x), int(c->y), int(c->z));
      p.gang = f.Flag("gang");
      if (const json* people = f.List("people"))
        for (size_t k = 0; k < people->size() && f.ok(); ++k) {
          Fields pf((*people)[k], file + ": pieces[" + std::to_string(i) + "] \"" + p.name + "\" people[" +
                                      std::to_string(k) + "]", errors);
          Person person;
          person.at = pf.Vec("at", true).value_or(Vector3{});
          const std::string kind = pf.Text("kind");
          person.kind = KindOf(kind);
          if (pf.ok() && person.kind < 0) pf.Fail("\"kind\" must be worker, member or boss, not \"" + kind + "\"");
          person.sniper = pf.Flag("sniper");
          pf.Finish();
          // One bad person costs the whole piece: the reader pf has logged the detail, this adds a
          // second message for the piece, and the loop ends.
          if (!pf.ok()) f.Fail("a person of it is wrong");
          p.people.push_back(person);
        }
      f.Finish();
      if (f.ok()) out.pieces.push_back(std::move(p));
    }
  }
  if (const json* gang = top.Take("gang", false)) {
    Fields g(*gang, file + ": gang", errors);
    out.members = g.Vecs("members");
    out.boss = g.Vec("boss", false);
    out.reinforcements = g.Vecs("reinforcements");
    g.Finish();
    // The gang is all or nothing: one bad reinforcement post also clears the members and the boss.
    // The pieces read above stay.
    if (!g.ok()) {
      out.members.clear();
      out.reinforcements.clear();
      out.boss.reset();
    }
  }
  top.Finish();
  return errors.size() == before;
}

bool BreakLayout::Load(const std::string& resourcePath, BreakLayout& out, std::vector<std::string>& errors) {
  auto text = engine::Resources::LoadText(resourcePath);
  if (!text) {
    out = BreakLayout{};
    errors.push_back(resourcePath + " not found in the data folder");
    return false;
  }
  std::string file = engine::Resources::ResolveDataFile(resourcePath);
  return Parse(*text, file.empty() ? resourcePath : file, out, errors);
}

void RegisterBreakEventTemplates() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::Resources::Register("Enemy/sagyouin", [] { return FighterBody("sagyouin", Color::FromRGB255(230, 160, 40)); });
}

void BuildTownBreakEvents(game::SystemManager* sm) {
  RegisterBreakEventTemplates();
  BreakLayout layout;
  std::vector<std::string> errors;
  // The result is not needed here: whatever parsed well is built, and a missing file leaves an
  // empty layout, so the managers are still made.
  BreakLayout::Load("town/breakables", layout, errors);
  for (const std::string& e : errors) engine::Debug::LogError("breakables: " + e);

  GameObject* root = GameObject::Create("BreakEvents");
  GameObject* managerGo = Child(root, "BuildingBreakManager");
  auto* bbm = managerGo->AddComponent<game::BuildingBreakManager>();
  // The gang's bodies live under the town's enemy group, which the hostile switch turns off.
  GameObject* group = sm ? sm->CharacterEnemy.get() : nullptr;
  GameObject* member = FighterBody("Momogumi", Color::FromRGB255(240, 130, 170));
  GameObject* boss = FighterBody("MomogumiKumityo", Color::FromRGB255(170, 40, 90));
  for (GameObject* t : {member, boss}) {
    t->transform()->SetParent(group ? group->transform() : root->transform(), false);
    t->SetActive(false);
  }
  // The slots use the same kind numbers that KindOf returns and CharaNum carries below. The
  // worker's slot is not filled here; his body is registered as "Enemy/sagyouin" instead.
  bbm->CharaObj[game::BuildingBreakManager::Member] = member;
  bbm->CharaObj[game::BuildingBreakManager::Boss] = boss;
  for (size_t i = 0; i < layout.members.size(); ++i)
    bbm->MomogumiPoints.emplace_back(Post(root, "MomogumiPoints_" + std::to_string(i), layout.members[i])->transform());
  for (size_t i = 0; i < layout.reinforcements.size(); ++i)
    bbm->MomogumiAddPoints.emplace_back(
        Post(root, "MomogumiAddPoints_" + std::to_string(i), layout.reinforcements[i])->transform());
  if (layout.boss) {
    bbm->KumityouMomoPoints = Post(root, "KumityouMomoPoints", *layout.boss)->transform();
    // The boss's tower.
    GameObject* tower = Child(root, "KumityouTower");
    // The tower reaches from the ground to the boss's post: at y = 6 it is 6 high with its centre
    // at 3. The minimum keeps a post at or below ground from giving a flat or negative box.
    const float h = std::max(0.5f, layout.boss->y);
    tower->transform()->SetPosition({layout.boss->x, h / 2, layout.boss->z});
    tower->AddComponent<engine::BoxCollider>()->SetSize({3, h, 3});
    Paint(tower, {3, h, 3}, Color::FromRGB255(120, 110, 110));
  }
  Child(root, "MomogumiAtackStart")->AddComponent<game::Event_MomogumiAtackStart>();

  for (const BreakLayout::Piece& p : layout.pieces) {
    GameObject* piece = Child(root, p.name);
    piece->transform()->SetPosition(p.center);
    piece->AddComponent<engine::BoxCollider>()->SetSize(p.size);
    Paint(piece, p.size, p.color);
    auto* hb = piece->AddComponent<game::HouseBreak>();
    hb->MomogumiShow = p.gang;
    // The debris: four blocks that tumble down where the piece stood.
    GameObject* debris = Child(root, p.name + "Debris");
    // Debris hangs under the root, not under the piece, so switching the piece off does not hide
    // it as well.
    debris->transform()->SetPosition(p.center);
    const Vector3 block{p.size.x / 2, p.size.y / 2, p.size.z / 2};
    for (int k = 0; k < 4; ++k) {
      GameObject* b = Child(debris, "Block" + std::to_string(k));
      // A two by two grid: k % 2 picks the column and the integer k / 2 the row. For a piece 4
      // wide, block.x is 2 and the centres lie at -1 and +1; at 0.9 scale the blocks are 1.8 wide,
      // which leaves a gap of 0.2 so that the bodies do not start out overlapping.
      b->transform()->SetLocalPosition({(k % 2 - 0.5f) * block.x, (k / 2 - 0.5f) * block.y, 0});
      b->AddComponent<engine::BoxCollider>()->SetSize(block * 0.9f);
      b->AddComponent<engine::Rigidbody>()->SetMass(40);
      Paint(b, block * 0.9f, p.color);
    }
    debris->SetActive(false);
    hb->ObjRigidbody = debris;
    hb->EnemyON = !p.people.empty();
    // Three parallel lists: index k must mean the same person in EnemyPoint, isSniper and
    // CharaNum, so add to all of them together.
    for (size_t k = 0; k < p.people.size(); ++k) {
      hb->EnemyPoint.emplace_back(Post(root, p.name + "_Enemy" + std::to_string(k), p.people[k].at)->transform());
      hb->isSniper.push_back(p.people[k].sniper);
      hb->CharaNum.push_back(p.people[k].kind);
    }
  }

  // The school gate's leaves: the one on the +x side opens toward +x.
  GameObject* town = GameObject::Find("Town");
  auto leaf = [town](const std::string& name) -> GameObject* {
    if (!town) return nullptr;
    // Passing true includes inactive children, so a hidden leaf is found as well. The name must
    // match exactly, and the first match wins.
    for (engine::Transform* t : town->GetComponentsInChildren<engine::Transform>(true))
      if (t->gameObject()->name == name) return t->gameObject();
    return nullptr;
  };
  if (GameObject* east = leaf("KoumonGateDoorR"), *west = leaf("KoumonGateDoorL"); east && west) {
    auto* gate = Child(root, "KoumonGateManager")->AddComponent<game::KoumonGateManager>();
    // The letters cross over: DoorL takes the leaf named R. Matching them by letter would give
    // both leaves the opposite side.
    gate->DoorL = east;
    gate->DoorR = west;
    gate->SlideLimit = 4.0f;
    // Open through the school day: from the first walk to school to after the clubs.
    gate->gameObject()->AddComponent<game::KoumonGateHours>();
  }

  Child(root, "BeachBBQManager")->AddComponent<game::BeachBBQManager>();
  Child(root, "RidingClubManager")->AddComponent<game::RidingClubManager>();
}

}  // namespace content
