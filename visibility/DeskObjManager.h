#pragma once
// The town's supplier of small props: pencils, phones, books on desks, food
// and drinks in hands and on tables, cutlery, café cups and cakes, the
// dumbbell and the school bags. A prop of a kind is taken from the pool and
// placed at an anchor (a hand bone, a seat, a table point) by kind, by the
// holder's sex and model family and by the anchor's name.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class DeskObjManager : public engine::Behaviour {
 public:
  enum class Type : int {
    Enpitu = 0,
    SmartPhone = 1,
    Book = 2,
    Note = 3,
    Bentou = 4,
    Onigiri = 5,
    Sandwich = 6,
    YakisobaPan = 7,
    Coffee = 8,
    Greentea = 9,
    Hasi = 10,
    Knife = 11,
    Fork = 12,
    CoffeeDesk = 13,
    GreenteaDesk = 14,
    MeronSodaGlass = 15,
    OrangeJuiceGlass = 16,
    ColaGlass = 17,
    Danberu = 18,
    Spoon = 19,
    CoffeeCup = 20,
    CaptinoCup = 21,
    CafelatteCup = 22,
    ShortCake = 23,
    CheeseCake = 24,
    Hamburg = 25,
    Napori = 26,
    Curry = 27,
    Macaron = 28,
    Pizza = 29,
    TeaCup = 30,
    ForkLeft = 31,
    KabanBoy = 32,
    KabanGirl = 33,
    None = 34,
  };
  static constexpr int kTemplateCount = 31;
  // The template names, in the order of the template fields.
  static const std::array<const char*, kTemplateCount>& TemplateNames();

  static engine::Handle<DeskObjManager> Instance;

  // The templates by name (Enpitu ... KabanGirl); an empty one cannot be supplied.
  std::array<engine::Handle<engine::GameObject>, kTemplateCount> Templates;
  engine::Handle<engine::GameObject> HideDanberu;
  engine::Handle<engine::Transform> DanberuPosKickBoxing, DanberuPosBoku;

  void Awake() override;
  void OnDestroy() override;

  engine::GameObject* Template(const std::string& name) const;
  // The template name of a kind; "" for CoffeeDesk, GreenteaDesk and None.
  static std::string TemplateOf(Type t);
  // A prop of the kind at the anchor (or `mobj` placed there); null when the
  // kind has no template and no object is given.
  engine::GameObject* GetObj(engine::Transform* trm, Type m_type, bool ParentSet, int sex, engine::GameObject* mobj);
  static Type GetObjType(engine::GameObject* gobj);
  static bool isTrmLeft(engine::Transform* trm);
  static bool isTrmRight(engine::Transform* trm);
  void ShowDanbel(bool show);
  void WarpDanbel(engine::Transform* trm);
  void WarpDanbelBoku() { WarpDanbel(DanberuPosBoku.get()); }
  void WarpDanbelKickBoxing() { WarpDanbel(DanberuPosKickBoxing.get()); }
};

}  // namespace game
