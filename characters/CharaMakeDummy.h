#pragma once
// A player placeholder in the town: a complete character standing in for the
// body the character maker made. In the town's first frame it has the maker
// build that body, moves its own settings onto it and swaps it in; a second
// later the saved weapons are given back and the placeholder goes.
//
// ChangeStart is the one body swap: the outfit change uses it too, with the
// current player body as the one being replaced.
#include <string>

#include "engine/animation/HumanBodyBones.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace game {

class CharacterStatus;

class CharaMakeDummy : public engine::Behaviour {
 public:
  // 0 the boy, 1 the girl; on the outfit road the played character's number.
  int CharaNum = 0;
  // The build has run (it runs once).
  bool Initialize = false;
  // The bone that carries the face.
  engine::HumanBodyBones HeadBone = engine::HumanBodyBones::Head;

  void Update() override;
  static void RegisterMethods(engine::MethodTable& m);

  // Moves this body's settings onto `new_Character` and swaps it in.
  void ChangeStart(engine::GameObject* new_Character);
  // Binds `new_Character` as the controlled body.
  void ChangeChara(engine::GameObject* new_Character, int CharaNum);
  // A second after the first-frame build: saved weapons back, shop check, placeholder gone.
  void WeaponLoadAndDestroyInvoke();
  // End of an outfit change: the weapons follow a second later, the old body goes now.
  void WeaponLoadAndDestroy();

  // The jet pack's local position on the new body: `name` is the new body's,
  // `onSpine` whether it hangs on the spine bone (no chest bones), `oldPosition`
  // its local position on the old body.
  static engine::Vector3 JetPackLocalPosition(const std::string& name, bool onSpine,
                                              const engine::Vector3& oldPosition);
  // The face's local position on the new body by its name and the character's
  // sex; false leaves the face where it is.
  static bool FaceLocalPosition(const std::string& name, int sex, const engine::Vector3& headPos,
                                engine::Vector3& out);

 private:
  void MoveJetPack(engine::GameObject* oldBody, engine::GameObject* newBody);
  void CopyAbilities(engine::GameObject* oldBody, engine::GameObject* newBody);
  void CopyHealth(engine::GameObject* oldBody, engine::GameObject* newBody);
  // The outfit road's face move; false when the old body has no head or face.
  bool MoveFace(engine::GameObject* oldBody, engine::GameObject* newBody, const CharacterStatus* oldStatus);
};

}  // namespace game
