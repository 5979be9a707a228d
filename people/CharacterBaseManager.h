#pragma once
// Swaps a student's body for an outfit body (gym, swim, ballet, club wear) and
// back. The character keeps its identity, brain, lines and timetable; the face
// travels with it. One outfit body per in-class index serves that index in
// every class; the track and boys' baseball wear come from templates.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/animation/HumanBodyBones.h"

namespace game {

class CharacterBaseManager : public engine::Behaviour {
 public:
  enum class Cloth : int {
    SeihukuA = 0,
    SeihukuB = 1,
    Swim = 2,
    Dougi = 3,
    Pajama = 4,
    Baske = 5,
    BaseBall = 6,
    Ballet = 7,
    Soccer = 8,
    Tennis = 9,
    Gym = 10,
    Rikujo = 11,
  };
  using Bodies = std::vector<engine::Handle<engine::GameObject>>;

  static inline engine::Handle<CharacterBaseManager> Instance;

  // By in-class index: girls 0..7, boys (index - 8).
  Bodies MobBody_GirlA, MobBody_GirlB, MobBody_GirlSwim, MobBody_GirlBaske, MobBody_GirlBaseBall, MobBody_GirlBallet,
      MobBody_GirlGym;
  Bodies MobBody_BoyA, MobBody_BoyB, MobBody_BoySwim, MobBody_BoyBaske, MobBody_BoyBallet, MobBody_BoyGym;

  static constexpr const char* MobBody_GirlRikujoFilePath = "Character/2_rikujo_new (1)";
  static constexpr const char* MobBody_BoyRikujoFilePath = "Character/rikujo_otoko_new (1)";
  static constexpr const char* MobBody_BoyBaseBallFilePath = "Character/yakyu_otoko_new (1)";
  // The templates, loaded on first use.
  engine::Handle<engine::GameObject> MobBody_GirlRikujoObj, MobBody_BoyRikujoObj, MobBody_BoyBaseBallObj;
  engine::HumanBodyBones HeadBone = engine::HumanBodyBones::Head;

  // Makes the outfit body of a kind for an in-class index when its slot is
  // empty (the scene fills it; null leaves the slot empty).
  std::function<engine::GameObject*(Cloth cloth, int sex, int index)> MakeOutfitBody;

  void Awake() override;

  // Changes the character on `gobj` into `cloth`, or back into `RestoreObj`
  // when given. True when the change was made.
  bool ChangeCloth(engine::GameObject* gobj, Cloth cloth, engine::GameObject* RestoreObj = nullptr);

  static const char* ClothName(Cloth cloth);
  // The face's local position on a new body, by cloth and sex (1 girl);
  // false for a cloth that keeps the record's head position.
  static bool FaceOffset(Cloth cloth, int sex, engine::Vector3& out);
  // The shared outfit body array of a cloth and sex, or null (templates and
  // cloths without a body).
  Bodies* OutfitArray(Cloth cloth, int sex);

 private:
  engine::GameObject* ChooseBody(Cloth cloth, int sex, int index);
  engine::GameObject* TemplateBody(const char* path, engine::Handle<engine::GameObject>& tmpl, int sex, int index);
  // Bodies made from a template, one per template and in-class index, reused
  // on every later change instead of making a new one each time.
  std::map<std::pair<std::string, int>, engine::Handle<engine::GameObject>> m_TemplateBodies;
};

}  // namespace game
