#pragma once
// The pool of crowd placeholders: made at start, each standing in for one
// hidden member once placed; the placed ones are updated one per frame in turn.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace game {

class IsRenderedDummy;

class CharacterPointManager : public engine::Behaviour {
 public:
  static constexpr int PoolSize = 151;

  static inline engine::Handle<CharacterPointManager> Instance;

  std::string Setumei;
  engine::Handle<engine::GameObject> Dummy;  // the placeholder template
  std::vector<engine::Handle<engine::GameObject>> DummyObj;
  std::vector<engine::Handle<IsRenderedDummy>> m_IsRenderedDummy;
  int DummyCnt = -1;
  int UpdateCnt = 0;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Places placeholder gid for mobObj and returns it; with no mobObj, removes placeholder gid.
  engine::GameObject* Add(engine::GameObject* mobObj, int gid);
};

}  // namespace game
