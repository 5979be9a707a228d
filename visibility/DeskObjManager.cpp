/*
 * Supplies props and puts them where a character or seat needs them. GetObj turns a kind into a
 * template name, the name into a slot of Templates, and the slot into a pooled object. It then
 * picks a local place from the kind, the holder's body and the anchor's name. GetObjType goes the
 * other way, from an object's name to a kind. The dumbbell in HideDanberu is separate: it is one
 * fixed object that is shown, hidden and moved, never pooled here.
 */
#include "visibility/DeskObjManager.h"

#include "characters/CharacterStatus.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Instance.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "packages/controller/ObjectPool.h"
#include "places/ItemSub.h"
#include "visibility/ParticleManager.h"

namespace game {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using T = DeskObjManager::Type;

// Claimed in Awake and released in OnDestroy, so it can be empty outside that span.
engine::Handle<DeskObjManager> DeskObjManager::Instance;

namespace {

// Position i here names slot i of Templates, so both must be reordered together. The list has to
// fill the array: a missing entry would be a null pointer, and Template compares a string with
// each one.
constexpr std::array<const char*, DeskObjManager::kTemplateCount> kTemplates = {
    "Enpitu",     "Book",         "Note",          "SmartPhone",       "Hasi",       "Knife",
    "Fork",       "Spoon",        "Bentou",        "Onigiri",          "Sandwich",   "YakisobaPan",
    "Coffee",     "Greentea",     "MelonSodaGlass", "OrangeJuiceGlass", "ColaGlass",  "CoffeeCafelatte",
    "CoffeeCappuccino", "CoffeeBlack", "BlackTea", "ShortCake",        "CheeseCake", "Macaron",
    "HamburgSet", "Neapolitan",   "CurryAndRice",  "Pizza",            "Danberu",    "KabanBoy",
    "KabanGirl"};

// Kind by name: the first template (in this order) that the name contains.
constexpr std::pair<const char*, T> kTypeByName[] = {
    {"Enpitu", T::Enpitu}, {"SmartPhone", T::SmartPhone}, {"Note", T::Note}, {"Book", T::Book},
    {"Onigiri", T::Onigiri}, {"Bentou", T::Bentou}, {"Sandwich", T::Sandwich}, {"YakisobaPan", T::YakisobaPan},
    {"Coffee", T::Coffee}, {"Greentea", T::Greentea}, {"Hasi", T::Hasi}, {"Knife", T::Knife}, {"Fork", T::Fork},
    {"Spoon", T::Spoon}, {"Danberu", T::Danberu}, {"CoffeeBlack", T::CoffeeCup},
    {"CoffeeCafelatte", T::CafelatteCup}, {"CoffeeCappuccino", T::CaptinoCup}, {"BlackTea", T::TeaCup},
    {"ColaGlass", T::ColaGlass}, {"MelonSodaGlass", T::MeronSodaGlass}, {"OrangeJuiceGlass", T::OrangeJuiceGlass},
    {"CheeseCake", T::CheeseCake}, {"ShortCake", T::ShortCake}, {"Macaron", T::Macaron},
    {"HamburgSet", T::Hamburg}, {"CurryAndRice", T::Curry}, {"Neapolitan", T::Napori}, {"Pizza", T::Pizza}};

// Case-sensitive match anywhere in the name, so "Pizza 2" still counts as Pizza.
bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// A prop's place relative to its anchor.
struct Place {
  Vector3 p;
  // Euler angles in degrees.
  Vector3 r;
};

// The body keys of the holder above the anchor.
struct Keys {
  // Taken from the anchor's own name, not from the character's.
  bool mixamo = false;
  bool outfit = false;  // a body whose outfit has hand places of its own
  bool child = false;
  bool girl = false;
};

// Collects what GetObj needs to know about the holder. `trm` must not be null. When no
// CharacterStatus sits above the anchor, as with plain furniture, `child` stays false while
// `mixamo` and `girl` are still set.
Keys BodyKeys(Transform* trm, int sex) {
  Keys k;
  k.mixamo = Has(trm->gameObject()->name, "mixamo");
  k.girl = sex == 1;
  if (CharacterStatus* st = trm->gameObject()->GetComponentInParent<CharacterStatus>()) {
    std::string body = st->gameObject()->name;
    // The body mesh's name is preferred over the character object's name when there is a mesh.
    if (auto* mesh = st->m_SkinnedMeshBody.get()) body = mesh->gameObject()->name;
    for (const char* o : {"nekoS", "Swim", "Gym", "onepi", "brausu", "Hakutyo", "enji"}) k.outfit = k.outfit || Has(body, o);
    k.child = Has(body, "Child");
  }
  return k;
}

// Decides two things in GetObj: whether the prop's collider is off, and whether a drink takes its
// hand place or its table place.
bool IsHand(const std::string& n) { return Has(n, "Hand") || Has(n, "wrist"); }

}  // namespace

const std::array<const char*, DeskObjManager::kTemplateCount>& DeskObjManager::TemplateNames() { return kTemplates; }

void DeskObjManager::Awake() { engine::ClaimInstance(this, Instance); }

void DeskObjManager::OnDestroy() {
  engine::ReleaseInstance(this, Instance);
}

// Null has two causes: the name is not in the table, or its slot was left empty.
GameObject* DeskObjManager::Template(const std::string& name) const {
  for (size_t i = 0; i < kTemplates.size(); ++i)
    if (name == kTemplates[i]) return Templates[i].get();
  return nullptr;
}

// The number of a kind is not a slot index: Book is kind 2 but sits in slot 1. The way from kind
// to slot therefore goes through the name. Some names differ from their kind, such as CoffeeCup
// with "CoffeeBlack", and both fork kinds share one template.
std::string DeskObjManager::TemplateOf(Type t) {
  switch (t) {
    case T::Enpitu: return "Enpitu";
    case T::SmartPhone: return "SmartPhone";
    case T::Book: return "Book";
    case T::Note: return "Note";
    case T::Bentou: return "Bentou";
    case T::Onigiri: return "Onigiri";
    case T::Sandwich: return "Sandwich";
    case T::YakisobaPan: return "YakisobaPan";
    case T::Coffee: return "Coffee";
    case T::Greentea: return "Greentea";
    case T::Hasi: return "Hasi";
    case T::Knife: return "Knife";
    case T::Fork: case T::ForkLeft: return "Fork";
    case T::MeronSodaGlass: return "MelonSodaGlass";
    case T::OrangeJuiceGlass: return "OrangeJuiceGlass";
    case T::ColaGlass: return "ColaGlass";
    case T::Danberu: return "Danberu";
    case T::Spoon: return "Spoon";
    case T::CoffeeCup: return "CoffeeBlack";
    case T::CaptinoCup: return "CoffeeCappuccino";
    case T::CafelatteCup: return "CoffeeCafelatte";
    case T::ShortCake: return "ShortCake";
    case T::CheeseCake: return "CheeseCake";
    case T::Hamburg: return "HamburgSet";
    case T::Napori: return "Neapolitan";
    case T::Curry: return "CurryAndRice";
    case T::Macaron: return "Macaron";
    case T::Pizza: return "Pizza";
    case T::TeaCup: return "BlackTea";
    case T::KabanBoy: return "KabanBoy";
    case T::KabanGirl: return "KabanGirl";
    default: return "";
  }
}

// Book is the answer for a null object and for a name that matches nothing, so a caller can't tell
// those from a real book.
DeskObjManager::Type DeskObjManager::GetObjType(GameObject* gobj) {
  if (!gobj) return T::Book;
  const std::string& name = gobj->name;
  // The order of the table decides when several parts fit: "NoteBook" gives Note, because Note is
  // listed before Book.
  for (const auto& [part, type] : kTypeByName)
    if (Has(name, part)) return type;
  return T::Book;
}

// Accepts both ways of naming a side, as in "LeftHand" and "Hand_L". Null is neither left nor
// right.
bool DeskObjManager::isTrmLeft(Transform* trm) {
  return trm && (Has(trm->gameObject()->name, "Left") || Has(trm->gameObject()->name, "_L"));
}

bool DeskObjManager::isTrmRight(Transform* trm) {
  return trm && (Has(trm->gameObject()->name, "Right") || Has(trm->gameObject()->name, "_R"));
}

void DeskObjManager::ShowDanbel(bool show) {
  if (GameObject* d = HideDanberu.get()) d->SetActive(show);
}

// Takes over the world position and rotation without parenting, so the dumbbell does not follow
// `trm` afterwards. Whether it is shown stays as it was.
void DeskObjManager::WarpDanbel(Transform* trm) {
  GameObject* d = HideDanberu.get();
  if (d && trm) d->transform()->SetPositionAndRotation(trm->position(), trm->rotation());
}

// With `mobj` given, neither template nor pool is used, but `m_type` still chooses the place. With
// `ParentSet` the prop hangs on the anchor and moves with it; otherwise it is only put at the
// anchor's position.
GameObject* DeskObjManager::GetObj(Transform* trm, Type m_type, bool ParentSet, int sex, GameObject* mobj) {
  if (!trm) return nullptr;
  GameObject* obj = mobj;
  if (!obj) {
    GameObject* tpl = Template(TemplateOf(m_type));
    if (!tpl) {
      engine::Debug::LogWarning("DeskObjManager: no template for prop kind " + std::to_string(static_cast<int>(m_type)));
      return nullptr;
    }
    obj = packages::controller::ObjectPool::Instantiate(tpl, trm->position(), trm->localRotation());
  }
  // The prop may have been used before, so its cover is reset on every supply.
  if (auto* item = obj->GetComponent<ItemSub>()) item->ResetCover();
  // Only a prop with a child of this name gets steam, and the effect is made at that child.
  if (Transform* steam = obj->transform()->Find("YugePos"))
    if (auto* pm = engine::Required(ParticleManager::Instance, "ParticleManager"))
      pm->MakeParticle(steam->gameObject(), ParticleManager::Ptype::Yuge, true);
  const std::string anchor = trm->gameObject()->name;
  const bool hand = IsHand(anchor);
  // Set both ways, because a prop that was in a hand last time may now go on a table and needs its
  // collider back.
  if (auto* col = obj->GetComponent<engine::Collider>()) col->SetEnabled(!hand);
  if (ParentSet) {
    // Parenting comes first, since the places below are local to the anchor.
    obj->transform()->SetParent(trm, false);
    // Stays zero for a kind without a case below, and for a dumbbell whose anchor has no known
    // side: the prop then sits at the anchor's origin.
    Place place{{}, {}};
    const Keys k = BodyKeys(trm, sex);
    switch (m_type) {
      case T::Enpitu:
        place = k.girl ? Place{{0.0869f, 0.0171f, 0.0653f}, {217.57f, 0, 0}}
                       : Place{{0.1353f, 0.0275f, 0.0877f}, {-137.825f, -7.174f, -3.6659f}};
        break;
      case T::SmartPhone: place = {{-0.153f, -0.053f, 0.06f}, {-154.56f, -7.9829f, 7.4949f}}; break;
      case T::Book: place = {{-0.384f, 0.397f, 0.375f}, {0, 90, 0}}; break;
      case T::Note:
        // Has is case-sensitive, so both spellings of the blue chair are listed.
        place = (Has(anchor, "Group 2906") || Has(anchor, "officechairblue") || Has(anchor, "officechairBlue"))
                    ? Place{{0.108f, 0.398f, 0.735f}, {0, 0, 0}}
                    : Place{{-0.2122f, 0.7428f, 0.0831f}, {0, -90, 0}};
        break;
      case T::Bentou: place = {{-0.4332f, 0.7208f, 0.097f}, {0, 0, 0}}; break;
      case T::Hasi:
        place = {k.girl ? Vector3{0.1746f, -0.1564f, -0.0492f} : Vector3{0.2169f, -0.1319f, -0.0377f},
                 {-137.825f, -7.174f, -116.83f}};
        break;
      case T::Onigiri: case T::Sandwich: case T::YakisobaPan:
        place = {k.girl ? Vector3{0.07f, -0.03f, 0.05f} : Vector3{0.09f, -0.04f, 0.06f}, {0, 90, 90}};
        break;
      case T::Coffee: case T::Greentea: place = {{0.077f, 0, -0.037f}, {90, 0, 0}}; break;
      case T::Knife:
        // The mixamo test comes before sex, so such hands share one place for both sexes.
        place = k.mixamo ? Place{{0.09f, 0.1f, 0.02f}, {-90, 0, 90}}
                : k.girl ? Place{{0.27f, 0.03f, 0.11f}, {-117.537f, 3.359f, 147.127f}}
                         : Place{{0.3242f, 0.0317f, 0.1314f}, {-117.537f, 3.359f, 147.127f}};
        break;
      case T::Fork: case T::ForkLeft: case T::Spoon:
        // Mirror image of the knife: x and the y and z angles change sign, as 0.3242 and 147.127
        // become -0.3242 and -147.127. The side of the anchor is not checked, so the kind alone
        // decides.
        place = k.mixamo ? Place{{-0.09f, 0.1f, 0.02f}, {-90, 0, -90}}
                : k.girl ? Place{{-0.27f, 0.03f, 0.11f}, {-117.537f, -3.359f, -147.127f}}
                         : Place{{-0.3242f, 0.0317f, 0.1314f}, {-117.537f, -3.359f, -147.127f}};
        break;
      case T::Danberu:
        // Only a hand of a known side holds the dumbbell.
        if (isTrmLeft(trm)) {
          place = k.mixamo ? Place{{-0.08f, 0.12f, 0.03f}, {-90, 0, 0}}
                  : k.girl ? Place{{-0.22f, -0.14f, 0.13f}, {-99.538f, -115.126f, 22.28799f}}
                           : Place{{-0.268f, -0.164f, 0.157f}, {-99.538f, -115.126f, 22.28799f}};
        } else if (isTrmRight(trm)) {
          // Mirrors the left hand: x and the y and z angles swap sign, while height, depth and the
          // x angle stay. A change on one side needs its counterpart on the other.
          place = k.mixamo ? Place{{0.08f, 0.12f, 0.03f}, {-90, 0, 0}}
                  : k.girl ? Place{{0.22f, -0.14f, 0.13f}, {-99.538f, 115.126f, -22.28799f}}
                           : Place{{0.268f, -0.164f, 0.157f}, {-99.538f, 115.126f, -22.28799f}};
        }
        break;
      case T::Hamburg: place = {{0.776f, 0.41f, -0.2f}, {0, 90, 0}}; break;
      case T::Napori: place = {{0.835f, 0.41f, -0.194f}, {0, 90, 0}}; break;
      case T::Curry: place = {{0.821f, 0.41f, -0.496f}, {0, 0, 0}}; break;
      case T::Macaron: place = {{0.855f, 0.41f, -0.206f}, {0, 90, 0}}; break;
      case T::Pizza: place = {{0.791f, 0.41f, -0.12f}, {0, 90, 0}}; break;
      // The kind picks the bag's model, but `sex` picks its place, so callers have to pass both in
      // agreement.
      case T::KabanBoy: case T::KabanGirl:
        engine::Debug::Log("KabanObj");
        if (k.mixamo)
          place = k.girl ? Place{{0.265f, 0.36f, 0.537f}, {65.304f, 12.909f, 193.711f}}
                         : Place{{0.265f, 0.389f, 0.472f}, {114.696f, -167.091f, 13.711f}};
        else
          place = k.girl ? Place{{0.3223729f, -0.66f, -0.259052f}, {13.73f, -95.923f, 0.633f}}
                         : Place{{0.3223734f, -0.61f, -0.2590554f}, {13.73f, -95.9234f, 0.633f}};
        break;
      case T::MeronSodaGlass: case T::OrangeJuiceGlass: case T::ColaGlass:
        place = {{0.8808f, 0.41f, -0.259f}, {0, 90, 0}};
        // In a hand, the table place above is replaced. Child is tested first, so a child's body
        // on a mixamo skeleton takes the child place.
        if (hand)
          place = k.child    ? Place{{0.0255f, -0.0588f, -0.1637f}, {0, 90, 106.346f}}
                  : k.mixamo ? Place{{0.1426f, 0.0547f, -0.0222f}, {16.33f, 2.592f, 90.729f}}
                  : k.girl   ? Place{{0.06f, -0.05f, -0.02f}, {0, 90, 95}}
                             : Place{{0.08f, -0.06f, -0.03f}, {0, 90, 95}};
        break;
      case T::CoffeeCup: case T::CaptinoCup: case T::CafelatteCup: case T::TeaCup:
        place = {{0.885f, 0.4187f, -0.278f}, {0, 90, 0}};
        // Same order of tests as for the glasses, with slightly different offsets.
        if (hand)
          place = k.child    ? Place{{0.025f, -0.05f, -0.15f}, {0, 90, 106.346f}}
                  : k.mixamo ? Place{{0.14f, 0.05f, -0.02f}, {16.33f, 2.592f, 90.729f}}
                  : k.girl   ? Place{{0.06f, -0.045f, -0.02f}, {0, 90, 95}}
                             : Place{{0.08f, -0.055f, -0.03f}, {0, 90, 95}};
        break;
      case T::ShortCake: place = {{0.8178f, 0.41f, -0.166f}, {0, 90, 0}}; break;
      case T::CheeseCake: place = {{0.8198f, 0.41f, -0.173f}, {0, 90, 0}}; break;
      default: break;
    }
    const bool cake = m_type == T::ShortCake || m_type == T::CheeseCake;
    // Café seats adjust the place after the switch because most kinds shift its result. Here a
    // Hamburg at (0.776, 0.41, -0.2) ends at (0.061, 0.385, 0.8) with no rotation. Pizza and curry
    // ignore the earlier place altogether.
    if (Has(anchor, "kissatenisu")) {
      if (m_type == T::Pizza)
        place = {{0.076f, 0.385f, 1.09f}, {0, 90, 0}};
      else if (m_type == T::Curry)
        place = {{0.35f, 0.385f, 0.75f}, {0, -90, 0}};
      else
        place = {{place.p.x - 0.715f, 0.385f, place.p.z + (cake ? 0.8f : 1.0f)}, {0, 0, 0}};
    } else if (Has(anchor, "counterchair")) {
      // The counter is higher, so y becomes 1.065 for every kind. The same Hamburg ends at (0.626,
      // 1.065, 0.465), turned by 90 degrees.
      if (m_type == T::Macaron)
        place = {{0.8f, 1.065f, 0.46f}, {0, 90, 0}};
      else if (m_type == T::Pizza)
        place = {{0.67f, 1.065f, 0.46f}, {0, 90, 0}};
      else if (m_type == T::Curry)
        place = {{0.66f, 1.065f, 0.15f}, {0, 0, 0}};
      else if (cake)
        place = {{0.68f, 1.065f, 0.48f}, {0, 90, 0}};
      else
        place = {{place.p.x - 0.15f, 1.065f, place.p.z + 0.665f}, {0, 90, 0}};
    }
    obj->transform()->SetLocalPositionAndRotation(place.p, Quaternion::Euler(place.r));
  } else {
    // Only the position is set, so a given `mobj` keeps its rotation.
    obj->transform()->SetPosition(trm->position());
  }
  // Activated last, so the prop does not appear at its previous place first.
  obj->SetActive(true);
  return obj;
}

}  // namespace game
